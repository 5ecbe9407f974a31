#ifndef TESTS_SUPPORT_FAKE_USB_H
#define TESTS_SUPPORT_FAKE_USB_H

// USB disks for tests: kernel events fed through socket pairs, a mounter that
// records its calls, and the shell tools of the start-up disk search.

#include "diduv/hotplugsource.h"
#include "diduv/mounter.h"
#include "tests/support/watchdog.h"

#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport {

// Hands the hot-plug monitor one end of a socket pair per stream; the test
// writes datagrams into the other end.
class PairEventSource : public diduv::HotPlugEventSource {
public:
    ~PairEventSource() override;

    int open(Stream stream) override;
    int receive(int fd, void* buffer, unsigned int length) override;

    // Makes every later open() of the stream fail with this error number (0: succeed).
    void failOpen(Stream stream, int error);
    // The next receive() fails with this error number (ENOBUFS: a lost burst).
    void failNextReceive(int error);
    // Waits until the monitor has opened the stream (at most timeoutMs).
    bool waitOpened(Stream stream, int timeoutMs = testsupport::kHangLimitMs);
    // One datagram to the monitor's newest socket of the stream.
    bool send(Stream stream, const std::string& bytes);

private:
    std::mutex m_mutex;
    std::condition_variable m_opened;
    int m_peer[2] = {-1, -1};
    int m_error[2] = {0, 0};
    int m_receiveError = 0;
};

// The kernel's header line of a partition event, with a few of the
// KEY=VALUE lines that follow it ("add" or "remove", "sda1").
std::string partitionEvent(const std::string& action, const std::string& partition);

// The sandbox mounter that also records each call.
class RecordingMounter : public diduv::SandboxMounter {
public:
    struct MountCall {
        std::string source;
        std::string target;
        std::string type;
        unsigned long flags;
        std::string options;
        bool operator==(const MountCall& o) const
        {
            return source == o.source && target == o.target && type == o.type && flags == o.flags
                   && options == o.options;
        }
    };
    // What the main window's mount of a plugged partition asks for.
    static MountCall mediaMount(const std::string& partition);

    int mount(const std::string& source, const std::string& target, const std::string& fileSystemType,
              unsigned long flags, const std::string& options) override;
    int unmount(const std::string& target, int flags) override;

    std::vector<MountCall> mounts();
    std::vector<std::string> unmounts();
    // The flags of each unmount, in order.
    std::vector<int> unmountFlags();

private:
    std::mutex m_recordMutex;
    std::vector<MountCall> m_mounts;
    std::vector<std::string> m_unmounts;
    std::vector<int> m_unmountFlags;
};

void PrintTo(const RecordingMounter::MountCall& call, std::ostream* os);

// A folder that stands for a disk's partition in the sandbox ("<root>/dev/sda1").
std::string preparePartition(const std::string& partition);

// The start-up disk search's tools in the sandbox: a fake "fdisk" and "grep"
// as a link to the host's grep (it only reads).
void installUsbTools();

}  // namespace testsupport

#endif
