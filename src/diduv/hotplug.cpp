/*
 * Runs a monitor thread that turns kernel datagrams about links and block devices into callback
 * calls, and mounts, unmounts and looks up partitions. start() stores the callback, the event
 * source and a wake descriptor before it creates the thread. hotPlugMonitor() polls that
 * descriptor and two sockets and hands each datagram to walkLinkMessages() or matchDeviceEvent(),
 * whose findings reach the callback through notifyChanged(). stop() writes to the wake descriptor
 * and joins the thread before it releases what they share. No lock guards these members, so
 * start() and stop() must not run at the same time.
 */
#include "diduv/hotplug.h"

#include "diduv/hotplugsource.h"
#include "diduv/mounter.h"
#include "tools/devicepaths.h"

#include <boost/regex.hpp>

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

// The do/while wrapper makes the macro a single statement, so it can stand unbraced between an if
// and its else, as in hotPlugMonitor().
#define HOTPLUG_DIAG(...)                                       \
    do {                                                        \
        std::fprintf(stderr, "src/HotPlug[%d]: ", __LINE__);    \
        std::fprintf(stderr, __VA_ARGS__);                      \
        std::fputc('\n', stderr);                               \
    } while (0)

namespace diduv {

namespace {

const std::size_t kMessageHeaderBytes = 16;   // netlink message header
const std::size_t kLinkHeaderBytes = 32;      // message header + interface header
const std::size_t kAttributeHeaderBytes = 4;
const uint16_t kNewLink = 16;
const uint16_t kAttributeName = 3;
const uint16_t kAttributeMaster = 10;
const uint32_t kLowerUp = 0x10000;            // carrier present
const unsigned int kReceiveBytes = 4096;

// Copied with memcpy because a position inside the byte buffer need not be aligned for the type.
// The value stays in host byte order, which is what netlink uses.
uint32_t read32(const unsigned char* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

uint16_t read16(const unsigned char* p)
{
    uint16_t v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Rounds up to the next multiple of 4, the padding between netlink messages and attributes: 10
// becomes 12, while 12 stays 12.
std::size_t align4(std::size_t n)
{
    return (n + 3) & ~static_cast<std::size_t>(3);
}

// Reports at most one event for one new-link message. The attributes are walked first because name
// and master may come in either order; a message with neither reports nothing.
void reportLink(const unsigned char* message, std::size_t length, const HotPlugCallback& report)
{
    if (length < kLinkHeaderBytes)
        return;
    const uint32_t flags = read32(message + kMessageHeaderBytes + 8);
    const DeviceEvent event = (flags & kLowerUp) ? DEVICE_ADDED : DEVICE_REMOVED;

    std::string name;
    bool hasMaster = false;
    int master = 0;
    const unsigned char* attribute = message + kLinkHeaderBytes;
    std::size_t left = length - kLinkHeaderBytes;
    while (left >= kAttributeHeaderBytes) {
        const std::size_t attributeLength = read16(attribute);
        const uint16_t type = read16(attribute + 2);
        // A length below the header size could keep the walk from advancing, and one above the
        // remaining bytes would read past the message. What was gathered up to here is still
        // reported.
        if (attributeLength < kAttributeHeaderBytes || attributeLength > left)
            break;
        const unsigned char* payload = attribute + kAttributeHeaderBytes;
        const std::size_t payloadLength = attributeLength - kAttributeHeaderBytes;
        if (type == kAttributeName) {
            // The search for the terminator stays inside the payload; a name without one takes the
            // whole payload.
            const void* end = std::memchr(payload, '\0', payloadLength);
            const std::size_t n = end ? static_cast<const unsigned char*>(end) - payload : payloadLength;
            name.assign(reinterpret_cast<const char*>(payload), n);
        } else if (type == kAttributeMaster && payloadLength >= 4) {
            hasMaster = true;
            master = static_cast<int>(read32(payload));
        }
        const std::size_t step = align4(attributeLength);
        // The last attribute may lack its padding: with 10 bytes left and a length of 10 the step
        // is 12, and the unsigned subtraction below would wrap around.
        if (step >= left)
            break;
        attribute += step;
        left -= step;
    }

    // With a master, its number is appended directly to the name: "eth0" with master 3 is reported
    // as "eth03". A receiver that compares interface names has to expect this form.
    if (hasMaster) {
        char text[128];
        std::snprintf(text, sizeof text, "%s%i", name.c_str(), master);
        report(HotPlug::DEVICE_NET_IF, text, event);
    } else if (!name.empty()) {
        report(HotPlug::DEVICE_NET_IF, name, event);
    }
}

int closeIfOpen(int fd)
{
    return fd >= 0 ? ::close(fd) : 0;
}

}  // namespace

void walkLinkMessages(const unsigned char* bytes, std::size_t length, const HotPlugCallback& report)
{
    std::size_t left = length;
    const unsigned char* message = bytes;
    while (left >= kMessageHeaderBytes) {
        // The length field counts the message header too, so a value under 16 is malformed and
        // ends the walk. A datagram can hold several messages: with 100 bytes left, a message of
        // 46 advances by 48 and leaves 52.
        const std::size_t messageLength = read32(message);
        if (messageLength < kMessageHeaderBytes || messageLength > left)
            break;
        if (read16(message + 4) == kNewLink)
            reportLink(message, messageLength, report);
        const std::size_t step = align4(messageLength);
        if (step >= left)
            break;
        message += step;
        left -= step;
    }
}

void matchDeviceEvent(const char* bytes, std::size_t length, const HotPlugCallback& report)
{
    // Only the text before the first zero byte is matched; the rest of the datagram is not looked
    // at.
    const void* end = length > 0 ? std::memchr(bytes, '\0', length) : nullptr;
    const std::string header = length > 0 ? std::string(bytes, end ? static_cast<const char*>(end) - bytes : length)
                                           : std::string();
    try {
        // Needs both the disk and the partition in the path: "add@/devices/x/block/sda/sda1"
        // yields "add" and "sda1", while the event of the whole disk, ending in "/block/sda", does
        // not match.
        const boost::regex expression("(add|remove)@.*/block/sd[a-z]{1}/(sd[a-z]{1}[0-9]+)");
        boost::smatch match;
        if (boost::regex_search(header, match, expression) && match[1].matched && match[2].matched) {
            const DeviceEvent event = match[1].str() == "add" ? DEVICE_ADDED : DEVICE_REMOVED;
            report(HotPlug::DEVICE_USB_DISK, match[2].str(), event);
        }
    } catch (const std::exception& e) {
        HOTPLUG_DIAG("regex_search error, %s", e.what());
    }
}

HotPlug::HotPlug()
    : m_thread(),
      m_started(false),
      m_wakeFd(-1)
{
}

HotPlug::~HotPlug()
{
    stop();
    m_callback = nullptr;
}

int HotPlug::start(const HotPlugCallback& callback)
{
    if (m_started) {
        HOTPLUG_DIAG("already started");
        return 0;
    }
    m_callback = callback;
    m_source = hotPlugEventSource();
    m_wakeFd = ::eventfd(0, EFD_CLOEXEC);
    if (m_wakeFd < 0) {
        // Saved first, because writing the diagnostic may change errno.
        const int error = errno;
        HOTPLUG_DIAG("create thread failed, %s", std::strerror(error));
        return -error;
    }
    // The thread reads the callback, source and wake descriptor without a lock, so they must be
    // set before this call. pthread_create returns its error number instead of setting errno.
    const int rc = ::pthread_create(&m_thread, nullptr, hotPlugMonitor, this);
    if (rc != 0) {
        HOTPLUG_DIAG("create thread failed, %s", std::strerror(rc));
        ::close(m_wakeFd);
        m_wakeFd = -1;
        return -rc;
    }
    m_started = true;
    return 0;
}

// Must not be called from the callback: that runs on the very thread which is joined here. After a
// stop the object can be started again with another callback.
int HotPlug::stop()
{
    if (!m_started)
        return 0;
    // The thread is woken rather than cancelled: a cancel inside the
    // callback could leave a lock of the receiver held.
    const uint64_t one = 1;
    ssize_t n;
    do {
        // The monitor never reads the counter, so the descriptor stays readable and the wake-up is
        // not lost when the thread has yet to reach its poll.
        n = ::write(m_wakeFd, &one, sizeof one);
    } while (n < 0 && errno == EINTR);
    ::pthread_join(m_thread, nullptr);
    ::close(m_wakeFd);
    m_wakeFd = -1;
    // Released only after the join, since the monitor uses the source through a plain reference.
    m_source.reset();
    m_started = false;
    return 0;
}

void HotPlug::notifyChanged(DeviceType type, const std::string& name, DeviceEvent event)
{
    if (m_callback)
        m_callback(type, name, event);
}

void* hotPlugMonitor(void* monitor)
{
    HotPlug* self = static_cast<HotPlug*>(monitor);
    HotPlugEventSource& source = *self->m_source;

    // Without the link socket the monitor still serves USB disks.
    const int linkFd = source.open(HotPlugEventSource::LINK_EVENTS);
    if (linkFd < 0)
        HOTPLUG_DIAG("bind to eth fd failed: %s", std::strerror(-linkFd));
    const int usbFd = source.open(HotPlugEventSource::DEVICE_EVENTS);
    // Without the device socket the thread ends at once, although start() has already returned 0.
    // stop() is still needed to join it and close the wake descriptor.
    if (usbFd < 0) {
        HOTPLUG_DIAG("bind to usb fd failed: %s", std::strerror(-usbFd));
        closeIfOpen(linkFd);
        return nullptr;
    }

    const HotPlugCallback report = [self](HotPlug::DeviceType type, const std::string& name, DeviceEvent event) {
        self->notifyChanged(type, name, event);
    };
    // One buffer serves both sockets. A longer datagram is cut to this size, and the parsers are
    // given only the received length.
    std::vector<unsigned char> buffer(kReceiveBytes);
    for (;;) {
        struct pollfd fds[3];
        fds[0] = {self->m_wakeFd, POLLIN, 0};
        fds[1] = {linkFd, POLLIN, 0};   // ignored by poll while negative
        fds[2] = {usbFd, POLLIN, 0};
        if (::poll(fds, 3, -1) < 0) {
            if (errno != EINTR)
                HOTPLUG_DIAG("poll error: %s", std::strerror(errno));
            continue;
        }
        // Checked before the sockets, so a stop request wins over events that are still queued.
        if (fds[0].revents != 0)
            break;
        if (fds[1].revents & POLLIN) {
            const int n = source.receive(linkFd, buffer.data(), kReceiveBytes);
            if (n > 0)
                walkLinkMessages(buffer.data(), static_cast<std::size_t>(n), report);
        }
        if (fds[2].revents & POLLIN) {
            // One datagram is taken per round; if more are queued, the next poll returns
            // immediately.
            const int n = source.receive(usbFd, buffer.data(), kReceiveBytes);
            if (n < 0)
                HOTPLUG_DIAG("read from usbfd failed: %s", std::strerror(errno));
            else if (n > 0)
                matchDeviceEvent(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(n), report);
        }
    }
    closeIfOpen(linkFd);
    closeIfOpen(usbFd);
    return nullptr;
}

int HotPlug::mountDev(const std::string& device, const std::string& directory, const std::string& codepage)
{
    if (device.empty())
        return 0;
    // The code page "437" gives "codepage=437,iocharset=utf8,shortname=mixed,errors=remount-ro";
    // the last option turns the file system read-only when it meets an error.
    const std::string options = "codepage=" + codepage + ",iocharset=utf8,shortname=mixed,errors=remount-ro";
    const int rc = mounter()->mount("/dev/" + device, directory, "vfat", 0, options);
    if (rc != 0)
        HOTPLUG_DIAG("mount /dev/%s fail, errmsg (%s)", device.c_str(), std::strerror(-rc));
    return rc;
}

int HotPlug::unmountDev(const std::string& directory)
{
    // Lazily: a copy that still holds a file there must not keep the disk
    // mounted after it was pulled, nor make the next plug mount over it.
    const int rc = mounter()->unmount(directory, MNT_DETACH);
    if (rc != 0)
        HOTPLUG_DIAG("umount %s fail, %s", directory.c_str(), std::strerror(-rc));
    return rc;
}

int HotPlug::getMountPoint(const std::string& device, std::string& mountPoint)
{
    // Cleared up front, so that the caller never sees an old value after an error or when the
    // device is not mounted.
    mountPoint.clear();
    if (device.empty())
        return -EINVAL;
    const std::string table = DevicePaths::path(std::string("/proc/mounts"));
    if (::access(table.c_str(), R_OK) != 0) {
        const int error = errno;
        HOTPLUG_DIAG("access %s fail, %s", table.c_str(), std::strerror(error));
        return -error;
    }
    std::ifstream in(table);
    if (!in) {
        // A failed stream open need not set errno, so EIO keeps the result from being 0.
        const int error = errno ? errno : EIO;
        HOTPLUG_DIAG("open %s fail, %s", table.c_str(), std::strerror(error));
        return -error;
    }
    const std::string wanted = "/dev/" + device;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::vector<std::string> fields;
        std::string word;
        while (words >> word)
            fields.push_back(word);
        if (fields.size() < 3)
            continue;
        // The whole field is compared, so "sda1" does not match "/dev/sda10". The second field is
        // the directory, and the first matching line wins.
        if (fields[0] == wanted) {
            mountPoint = fields[1];
            break;
        }
    }
    return 0;
}

}  // namespace diduv
