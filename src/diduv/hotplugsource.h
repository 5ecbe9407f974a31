#ifndef DIDUV_HOTPLUGSOURCE_H
#define DIDUV_HOTPLUGSOURCE_H

#include <memory>
#include <string>

namespace diduv {

// Where the hot-plug monitor's two event streams come from. On the printer
// they are the kernel's netlink sockets; the simulated device receives the
// same datagrams on sockets of its own.
class HotPlugEventSource {
public:
    enum Stream {
        LINK_EVENTS,    // network link changes (route netlink messages)
        DEVICE_EVENTS,  // kernel object events ("add@/devices/...")
    };

    virtual ~HotPlugEventSource() = default;

    // A socket that receives the stream's datagrams, ready to poll, or a
    // negated error number. The caller closes it.
    virtual int open(Stream stream) = 0;
    // Receives one datagram into buffer: its length, 0 for a datagram that is
    // to be ignored, or -1 with errno set.
    virtual int receive(int fd, void* buffer, unsigned int length) = 0;
};

// The kernel's netlink sockets, bound with a port id that the kernel picks.
// Datagrams that do not come from the kernel are ignored.
std::shared_ptr<HotPlugEventSource> netlinkEventSource();

// The source that monitors use when they start.
std::shared_ptr<HotPlugEventSource> hotPlugEventSource();

#ifdef SIMULATED_DEVICE
// Unix datagram sockets below the sandbox root: "/run/hotplug/link" and
// "/run/hotplug/uevent" (device paths). Anyone who may write there can send
// events, as a person does with scripts/usb.sh.
std::shared_ptr<HotPlugEventSource> sandboxEventSource();

// Simulated device only: the source for monitors started from now on
// (nullptr restores the sandbox sockets).
void setHotPlugEventSource(std::shared_ptr<HotPlugEventSource> source);
#endif

}  // namespace diduv

#endif
