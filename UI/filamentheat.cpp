/*
 * Sorts nozzle temperatures into heating, hot and abnormal, and gives filament workers one shared
 * step that reads, shows and checks the nozzle.
 */
#include "UI/filamentheat.h"

#include "UI/mainwindow.h"

namespace filamentheat {

namespace {
constexpr int kHotBelow = 2;
constexpr int kHotAbove = 19;
constexpr int kAbnormalAbove = 290;
}  // namespace

Reading classify(int nozzle, int setTemp)
{
    // Tested first, so it overrides the hot band. For a set temperature of 220, 218 to 239 is hot,
    // 240 to 290 still heating, 291 abnormal.
    if (nozzle > kAbnormalAbove)
        return Reading::Abnormal;
    if (nozzle >= setTemp - kHotBelow && nozzle <= setTemp + kHotAbove)
        return Reading::Hot;
    return Reading::Heating;
}

bool readNozzle(int setTemp, int* current, std::atomic<bool>* abnormal, const std::function<void(int, int)>& show,
                const std::function<void()>& onAbnormal)
{
    MainWindow* main = MainWindow::instMainWindow;
    *current = main ? main->getCurrentExtruderTemp() : 0;
    show(*current, main ? main->getTargetExtruderTemp() : 0);
    // Checked after show(), so the display keeps updating once the fault is latched.
    if (*abnormal)
        return true;
    if (classify(*current, setTemp) == Reading::Abnormal) {
        *abnormal = true;
        onAbnormal();
        return true;
    }
    return false;
}

}  // namespace filamentheat
