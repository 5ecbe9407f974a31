#ifndef DIDUV_HOTPLUG_H
#define DIDUV_HOTPLUG_H

#include <pthread.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace diduv {

enum DeviceEvent {
    DEVICE_ADDED = 0,    // partition appeared, or link has carrier
    DEVICE_REMOVED = 1,  // partition removed, or link without carrier
};

class HotPlugEventSource;

// Watches the kernel for USB disk partitions and network links coming and
// going, on a thread of its own, and reports each change to one callback
// (always on that thread). Also mounts and unmounts partitions.
class HotPlug {
public:
    enum DeviceType {
        DEVICE_USB_DISK = 0,  // a partition of a USB disk ("sda1")
        DEVICE_NET_IF = 1,    // a network interface ("wlan0")
    };

    // No thread, no callback.
    HotPlug();
    // Stops the thread, then releases the callback.
    ~HotPlug();

    // Stores the callback and starts the monitor thread: 0, or a negated
    // error number. A monitor that was started already keeps its callback
    // ("already started", 0).
    int start(const std::function<void(DeviceType, const std::string&, DeviceEvent)>& callback);
    // Ends the thread and waits for it: no callback runs once this returns.
    // 0 (also when nothing was started).
    int stop();
    // Calls the callback, when there is one (monitor thread only).
    void notifyChanged(DeviceType type, const std::string& name, DeviceEvent event);

    // Mounts "/dev/<device>" on directory as FAT with the given code page:
    // 0 (also for an empty device, which mounts nothing) or a negated error.
    static int mountDev(const std::string& device, const std::string& directory, const std::string& codepage);
    static int unmountDev(const std::string& directory);
    // Where "/dev/<device>" is mounted, from "/proc/mounts" (empty: not
    // mounted): 0, or a negated error number.
    static int getMountPoint(const std::string& device, std::string& mountPoint);

private:
    HotPlug(const HotPlug&) = delete;
    HotPlug& operator=(const HotPlug&) = delete;

    friend void* hotPlugMonitor(void* monitor);

    pthread_t m_thread;
    bool m_started;
    std::function<void(DeviceType, const std::string&, DeviceEvent)> m_callback;
    std::shared_ptr<HotPlugEventSource> m_source;
    // Written by stop() to wake the thread out of its poll.
    int m_wakeFd;
};

using HotPlugCallback = std::function<void(HotPlug::DeviceType, const std::string&, DeviceEvent)>;

// Body of the monitor thread; the argument is the HotPlug.
void* hotPlugMonitor(void* monitor);

// Calls `report` for every link change in the route netlink messages held by
// the bytes (new-link messages with a name or master; the event follows the
// carrier flag). Never reads past `length`.
void walkLinkMessages(const unsigned char* bytes, std::size_t length, const HotPlugCallback& report);

// Calls `report` when the kernel's header line at the start of a device-event
// datagram adds or removes a USB disk partition. Standard exceptions, also
// those of `report`, are caught and written as a diagnostic.
void matchDeviceEvent(const char* bytes, std::size_t length, const HotPlugCallback& report);

}  // namespace diduv

#endif
