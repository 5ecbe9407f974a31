/*
 * Simulates USB disks on two sides: what the kernel reports and what gets mounted. PairEventSource
 * gives the monitor one end of a socket pair and keeps the other, through which send() passes
 * datagrams such as those built by partitionEvent(). RecordingMounter passes calls on to the
 * sandbox mounter and keeps a list of them for comparison. One mutex in each class guards its
 * state, so a test thread and the monitor's thread can use it together.
 */
#include "tests/support/fake_usb.h"

#include "tests/support/sandbox.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>

namespace testsupport {

PairEventSource::~PairEventSource()
{
    // Closes the test's ends; the descriptors that open() returned belong to its caller.
    for (int fd : m_peer) {
        if (fd >= 0)
            ::close(fd);
    }
}

int PairEventSource::open(Stream stream)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Errors are stored as positive numbers and returned negated, as for a failing socketpair()
    // below.
    if (m_error[stream] != 0)
        return -m_error[stream];
    int fds[2];
    // Datagram sockets keep message borders, so one send() arrives as one receive().
    if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, fds) != 0)
        return -errno;
    // A reopened stream replaces the old pair, so send() reaches the newest socket.
    if (m_peer[stream] >= 0)
        ::close(m_peer[stream]);
    m_peer[stream] = fds[1];
    m_opened.notify_all();
    return fds[0];
}

int PairEventSource::receive(int fd, void* buffer, unsigned int length)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The error is used up by one call. Reading a single byte is enough to drop the datagram,
        // because a datagram socket discards the part that does not fit.
        if (m_receiveError != 0) {
            errno = m_receiveError;
            m_receiveError = 0;
            // The datagram is gone, as the kernel's queue overflow loses it.
            char discard[1];
            ::recv(fd, discard, sizeof discard, 0);
            return -1;
        }
    }
    ssize_t n;
    do {
        // Runs after the lock is released: a receive() that blocks while holding it would keep
        // send() from delivering the datagram it waits for.
        n = ::recv(fd, buffer, length, 0);
    } while (n < 0 && errno == EINTR);
    return static_cast<int>(n);
}

void PairEventSource::failNextReceive(int error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_receiveError = error;
}

void PairEventSource::failOpen(Stream stream, int error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_error[stream] = error;
}

bool PairEventSource::waitOpened(Stream stream, int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The peer stays set after the first open, so this tells that the stream was opened at some
    // time, not that it is still in use.
    return m_opened.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_peer[stream] >= 0; });
}

bool PairEventSource::send(Stream stream, const std::string& bytes)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Nothing is queued for a stream that was not opened yet; call waitOpened() first.
    if (m_peer[stream] < 0)
        return false;
    return ::send(m_peer[stream], bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
}

std::string partitionEvent(const std::string& action, const std::string& partition)
{
    // The first three letters name the disk: "sda1" gives "sda".
    const std::string disk = partition.substr(0, 3);
    const std::string path = "/devices/platform/ehci/usb1/1-1/1-1:1.0/host0/target0:0:0/0:0:0:0/block/" + disk
                             + "/" + partition;
    std::string bytes = action + "@" + path;
    // A null byte ends the header and each line after it, the last one included.
    bytes += '\0';
    for (const std::string& line : {"ACTION=" + action, "DEVPATH=" + path, std::string("SUBSYSTEM=block"),
                                    "DEVNAME=" + partition, std::string("DEVTYPE=partition")}) {
        bytes += line;
        bytes += '\0';
    }
    return bytes;
}

int RecordingMounter::mount(const std::string& source, const std::string& target, const std::string& fileSystemType,
                            unsigned long flags, const std::string& options)
{
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        // Recorded before the mount is tried, so a failing mount is listed as well.
        m_mounts.push_back({source, target, fileSystemType, flags, options});
    }
    return SandboxMounter::mount(source, target, fileSystemType, flags, options);
}

int RecordingMounter::unmount(const std::string& target, int flags)
{
    // Recorded once it took effect: a test that sees the call sees its result.
    const int result = SandboxMounter::unmount(target, flags);
    std::lock_guard<std::mutex> lock(m_recordMutex);
    // Both lists grow under one lock, so the same index in each describes the same call.
    m_unmounts.push_back(target);
    m_unmountFlags.push_back(flags);
    return result;
}

std::vector<int> RecordingMounter::unmountFlags()
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return m_unmountFlags;
}

std::vector<RecordingMounter::MountCall> RecordingMounter::mounts()
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return m_mounts;
}

std::vector<std::string> RecordingMounter::unmounts()
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return m_unmounts;
}

RecordingMounter::MountCall RecordingMounter::mediaMount(const std::string& partition)
{
    // Must match the real call in every field, because operator== compares them all, the option
    // string included.
    return {"/dev/" + partition, "/media", "vfat", 0, "codepage=936,iocharset=utf8,shortname=mixed,errors=remount-ro"};
}

void PrintTo(const RecordingMounter::MountCall& call, std::ostream* os)
{
    *os << "mount(" << call.source << ", " << call.target << ", " << call.type << ", " << call.flags << ", "
        << call.options << ")";
}

std::string preparePartition(const std::string& partition)
{
    const std::string folder = sandboxPath("/dev/" + partition);
    makeDirs(folder);
    // The mount target is created along with the partition's folder, as mediaMount() names both.
    makeDirs(sandboxPath("/media"));
    return folder;
}

void installUsbTools()
{
    installFakeTool("fdisk");
    const std::string link = sandboxRoot() + "/bin/grep";
    for (const char* candidate : {"/usr/bin/grep", "/bin/grep"}) {
        if (std::filesystem::exists(candidate)) {
            std::error_code ec;
            // create_symlink() throws when the path exists, so a link from an earlier install has
            // to go first.
            std::filesystem::remove(link, ec);
            std::filesystem::create_symlink(candidate, link);
            return;
        }
    }
}

}  // namespace testsupport
