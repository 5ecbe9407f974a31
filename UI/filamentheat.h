#ifndef UI_FILAMENTHEAT_H
#define UI_FILAMENTHEAT_H

#include <atomic>
#include <functional>

// The nozzle reading of the filament pages: hot from 2 below to 19 above
// the set temperature, abnormal above 290.
namespace filamentheat {

enum class Reading { Heating, Hot, Abnormal };

Reading classify(int nozzle, int setTemp);

// The start of every tick of a filament worker: reads the nozzle and its
// target from the main window, hands both to `show` and keeps the reading
// in `current`. True when the tick ends here: the nozzle is (or was once)
// abnormal; `onAbnormal` runs the first time, after `abnormal` is set.
bool readNozzle(int setTemp, int* current, std::atomic<bool>* abnormal, const std::function<void(int, int)>& show,
                const std::function<void()>& onAbnormal);

}  // namespace filamentheat

#endif
