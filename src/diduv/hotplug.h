#ifndef DIDUV_HOTPLUG_H
#define DIDUV_HOTPLUG_H

#include <functional>
#include <mutex>
#include <string>

namespace diduv {

// Watches for USB disks and network links coming and going and reports each
// change to one callback, on the monitor's own thread.
class HotPlug {
public:
    enum Event { DiskAdded, DiskRemoved, LinkUp, LinkDown };
    // The event and the kernel's name of the device ("sda1", "wlan0").
    using Callback = std::function<void(Event event, const std::string& device)>;

    // No thread and no callback yet.
    HotPlug();
    // Stops the monitor and releases the callback.
    ~HotPlug();

    // Starts monitoring with this callback: 0, or a negative error number
    // (-EBUSY while it runs already).
    int start(Callback callback);
    // Stops monitoring; 0.
    int stop();
    bool isRunning();

private:
    HotPlug(const HotPlug&) = delete;
    HotPlug& operator=(const HotPlug&) = delete;

    std::mutex m_mutex;
    Callback m_callback;
    bool m_running;
};

}  // namespace diduv

#endif
