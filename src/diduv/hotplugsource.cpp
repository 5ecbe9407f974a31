/*
 * Supplies the sockets from which the hot-plug monitor reads its events. open() returns a bound
 * datagram descriptor or a negated error number, and receive() takes one datagram from it,
 * repeating the call when a signal interrupts it. The source objects keep no state, and the
 * descriptors belong to the caller. hotPlugEventSource() picks the implementation: netlink sockets
 * normally, or with SIMULATED_DEVICE the source that was set, else Unix sockets, with a mutex
 * around that choice.
 */
#include "diduv/hotplugsource.h"

#include "tools/devicepaths.h"

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace diduv {

namespace {

// A plug-in burst (USB device, interface, SCSI host and target, disk,
// partitions) does not fit a small socket queue; the kernel may clamp this.
const int kReceiveBufferBytes = 256 * 1024;

// For use right after a failed call: errno is saved first because close() may overwrite it.
int closeWithError(int fd)
{
    const int error = errno;
    ::close(fd);
    return -error;
}

class NetlinkEventSource : public HotPlugEventSource {
public:
    int open(Stream stream) override
    {
        const bool link = stream == LINK_EVENTS;
        const int fd = ::socket(AF_NETLINK, (link ? SOCK_RAW : SOCK_DGRAM) | SOCK_CLOEXEC,
                                link ? NETLINK_ROUTE : NETLINK_KOBJECT_UEVENT);
        if (fd < 0)
            return -errno;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
        struct sockaddr_nl address;
        std::memset(&address, 0, sizeof address);
        address.nl_family = AF_NETLINK;
        // Port id 0: the kernel gives a free one. The process id may already
        // belong to another route socket of this process.
        address.nl_pid = 0;
        // The field is a bit mask of multicast groups, so 1 joins the first group. Without a
        // membership the socket would get none of the kernel's broadcasts.
        address.nl_groups = link ? RTMGRP_LINK : 1;
        if (::bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) < 0)
            return closeWithError(fd);
        return fd;
    }

    int receive(int fd, void* buffer, unsigned int length) override
    {
        struct sockaddr_nl sender;
        ssize_t n;
        do {
            // recvfrom() overwrites this length, so it is set again for each attempt.
            socklen_t senderLength = sizeof sender;
            std::memset(&sender, 0, sizeof sender);
            n = ::recvfrom(fd, buffer, length, 0, reinterpret_cast<struct sockaddr*>(&sender), &senderLength);
        } while (n < 0 && errno == EINTR);
        if (n < 0)
            return -1;
        // Only the kernel (port id 0) speaks for devices and links.
        if (sender.nl_family != AF_NETLINK || sender.nl_pid != 0)
            return 0;
        return static_cast<int>(n);
    }
};

#ifdef SIMULATED_DEVICE
class SandboxEventSource : public HotPlugEventSource {
public:
    // The mkdir results are ignored since the directories may exist already; if one is really
    // missing, bind() fails and reports it.
    int open(Stream stream) override
    {
        const std::string dir = DevicePaths::path(std::string("/run/hotplug"));
        ::mkdir(DevicePaths::path(std::string("/run")).c_str(), 0755);
        ::mkdir(dir.c_str(), 0700);
        const std::string path = dir + (stream == LINK_EVENTS ? "/link" : "/uevent");
        struct sockaddr_un address;
        std::memset(&address, 0, sizeof address);
        address.sun_family = AF_UNIX;
        // Keeps one zero byte after the path: with a field of 108 bytes, a path of 107 fits and
        // one of 108 is refused.
        if (path.size() >= sizeof address.sun_path)
            return -ENAMETOOLONG;
        std::memcpy(address.sun_path, path.c_str(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return -errno;
        ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kReceiveBufferBytes, sizeof kReceiveBufferBytes);
        // A socket file left behind by an earlier run.
        ::unlink(path.c_str());
        if (::bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) < 0)
            return closeWithError(fd);
        return fd;
    }

    int receive(int fd, void* buffer, unsigned int length) override
    {
        ssize_t n;
        do {
            n = ::recv(fd, buffer, length, 0);
        } while (n < 0 && errno == EINTR);
        return static_cast<int>(n);
    }
};

// Created on first use, so it is ready even when called during static initialisation.
std::mutex& sourceMutex()
{
    static std::mutex m;
    return m;
}

// Callers must hold sourceMutex() while they use the returned reference.
std::shared_ptr<HotPlugEventSource>& chosenSource()
{
    static std::shared_ptr<HotPlugEventSource> source;
    return source;
}
#endif

}  // namespace

std::shared_ptr<HotPlugEventSource> netlinkEventSource()
{
    return std::make_shared<NetlinkEventSource>();
}

#ifdef SIMULATED_DEVICE
std::shared_ptr<HotPlugEventSource> sandboxEventSource()
{
    return std::make_shared<SandboxEventSource>();
}

void setHotPlugEventSource(std::shared_ptr<HotPlugEventSource> source)
{
    std::lock_guard<std::mutex> lock(sourceMutex());
    chosenSource() = std::move(source);
}

// Returns a shared pointer by value, so a monitor keeps its source alive even if another one is
// set meanwhile.
std::shared_ptr<HotPlugEventSource> hotPlugEventSource()
{
    std::lock_guard<std::mutex> lock(sourceMutex());
    if (chosenSource())
        return chosenSource();
    return sandboxEventSource();
}
#else
std::shared_ptr<HotPlugEventSource> hotPlugEventSource()
{
    return netlinkEventSource();
}
#endif

}  // namespace diduv
