// The hot-plug monitor: kernel messages to events, the monitor thread's life,
// binding of the real netlink sockets, and mounting through the sandbox.

#include "diduv/hotplug.h"
#include "diduv/hotplugsource.h"
#include "diduv/mounter.h"
#include "tests/support/fake_usb.h"
#include "tests/support/sandbox.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

using diduv::HotPlug;
using diduv::HotPlugEventSource;
using testsupport::PairEventSource;

namespace {

// One reported callback in a form the tests can compare and print. Type and event are kept as
// plain ints, so an expected value can be written as a short braced list.
struct Event {
    int type;
    std::string name;
    int event;
    bool operator==(const Event& o) const { return type == o.type && name == o.name && event == o.event; }
};

// GoogleTest finds this operator through the argument's namespace, so it has to stay beside Event;
// without it a failed comparison prints raw bytes.
std::ostream& operator<<(std::ostream& os, const Event& e)
{
    return os << "(" << e.type << ", " << e.name << ", " << e.event << ")";
}

// Collects reported events from any thread.
class Recorder {
public:
    // The returned function keeps a plain pointer to this recorder and does not own it, so the
    // recorder has to outlive each call made through it.
    diduv::HotPlugCallback callback()
    {
        return [this](HotPlug::DeviceType type, const std::string& name, diduv::DeviceEvent event) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_events.push_back({type, name, event});
            m_changed.notify_all();
        };
    }
    // Returns a copy taken under the lock, so a test can compare the list while the monitor thread
    // is still adding to it.
    std::vector<Event> events()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    // Returns true once at least count events are in, counting those recorded before the call, and
    // false when the time runs out. More events than asked for also satisfy it, so tests that need
    // an exact number check the list afterwards.
    bool waitFor(size_t count, int timeoutMs = testsupport::kHangLimitMs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_events.size() >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
};

// Runs the parser on the calling thread, so its events are complete when it returns and no waiting
// is needed. An empty result means that the header was not reported.
std::vector<Event> matchHeader(const std::string& header)
{
    Recorder recorder;
    // Exactly the header's bytes: a read past them shows under AddressSanitizer.
    std::vector<char> bytes(header.begin(), header.end());
    diduv::matchDeviceEvent(bytes.data(), bytes.size(), recorder.callback());
    return recorder.events();
}

// Writes in the machine's own byte order, which is what netlink headers use. The copy avoids an
// unaligned store; the caller has to make sure that at + 4 lies within the vector.
void put32(std::vector<unsigned char>& b, size_t at, uint32_t v)
{
    std::memcpy(b.data() + at, &v, 4);
}

void put16(std::vector<unsigned char>& b, size_t at, uint16_t v)
{
    std::memcpy(b.data() + at, &v, 2);
}

// A route netlink link message: header, interface header, attributes.
std::vector<unsigned char> linkMessage(uint16_t type, uint32_t flags, const std::string& name, int master = -1)
{
    // The first 32 bytes are the 16-byte netlink header and the 16-byte interface header. The
    // message type therefore lies at offset 4, the interface flags at 16 + 8 = 24, and the first
    // attribute begins at 32.
    std::vector<unsigned char> m(32, 0);
    put16(m, 4, type);
    put32(m, 24, flags);
    auto attribute = [&m](uint16_t attributeType, const void* data, size_t length) {
        const size_t at = m.size();
        // The space taken is rounded up to a multiple of 4, as netlink aligns attributes. For
        // "wlan0" with its zero, 4 + 6 = 10 bytes of content take 12, and the two padding bytes
        // stay zero.
        m.resize(at + ((4 + length + 3) & ~size_t(3)), 0);
        // The length field holds the size before rounding, 10 in the "wlan0" example; a reader has
        // to round it up itself to find the next attribute.
        put16(m, at, static_cast<uint16_t>(4 + length));
        put16(m, at + 2, attributeType);
        std::memcpy(m.data() + at + 4, data, length);
    };
    // An empty name leaves the attribute out altogether instead of writing an empty one, which
    // gives the tests a message without a name. The + 1 takes the terminating zero along.
    if (!name.empty())
        attribute(IFLA_IFNAME, name.c_str(), name.size() + 1);
    // A negative master means no such attribute; 0 would still write one.
    if (master >= 0) {
        const uint32_t index = static_cast<uint32_t>(master);
        attribute(IFLA_MASTER, &index, 4);
    }
    // The total length comes last because each attribute makes the message longer. With only the
    // name "wlan0" it is 32 + 12 = 44.
    put32(m, 0, static_cast<uint32_t>(m.size()));
    return m;
}

std::vector<Event> walk(const std::vector<unsigned char>& bytes)
{
    Recorder recorder;
    diduv::walkLinkMessages(bytes.data(), bytes.size(), recorder.callback());
    return recorder.events();
}

// Text without a line break is returned whole, because find then gives npos and substr takes
// everything up to the end.
std::string firstLine(const std::string& path)
{
    std::string text = testsupport::readFile(path);
    return text.substr(0, text.find('\n'));
}

// Threads that this process's own code started: they carry the main thread's
// name, while Qt and the system libraries name theirs.
int ownThreads()
{
    // A new thread inherits the name of the thread that created it, so one that never renames
    // itself still matches here. The count includes the main thread and is useful for comparing
    // two moments, not as a number by itself.
    const std::string name = firstLine("/proc/self/comm");
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (firstLine(task.path().string() + "/comm") == name)
            ++n;
    }
    return n;
}

// Open sockets and event descriptors.
int socketsAndEvents()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With an error code, read_symlink returns an empty path instead of throwing when an entry
        // has gone since it was listed; such an entry matches neither test below and is not
        // counted.
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(entry.path(), ec).string();
        // The link targets look like "socket:[1234]" and "anon_inode:[eventfd]", so sockets are
        // recognised by their start and event descriptors by a part of the text.
        if (target.rfind("socket:", 0) == 0 || target.find("eventfd") != std::string::npos)
            ++n;
    }
    return n;
}

// The process-wide event source, for one test.
class SourceScope {
public:
    // Tests declare the scope before their monitor, so the monitor is destroyed first and does not
    // outlast the installed source. The destructor also runs when an ASSERT leaves the test early.
    explicit SourceScope(std::shared_ptr<HotPlugEventSource> source) { diduv::setHotPlugEventSource(std::move(source)); }
    ~SourceScope() { diduv::setHotPlugEventSource(nullptr); }
};

// Does for the process-wide mounter what SourceScope does for the event source. The test keeps its
// own shared pointer, so it can still question the mounter while it is installed.
class MounterScope {
public:
    explicit MounterScope(std::shared_ptr<diduv::Mounter> mounter) { diduv::setMounter(std::move(mounter)); }
    ~MounterScope() { diduv::setMounter(nullptr); }
};

// Interface flags: up, and carrier present (lower layer up).
const uint32_t kUp = 0x1;
// This bit decides the expected event for a new-link message: with it set the tests expect ADDED,
// and without it REMOVED, even if kUp is set.
const uint32_t kCarrier = 0x10000;

// Int copies of the enumerators, matching the field types of Event.
const int USB = HotPlug::DEVICE_USB_DISK;
const int NET = HotPlug::DEVICE_NET_IF;
const int ADDED = diduv::DEVICE_ADDED;
const int REMOVED = diduv::DEVICE_REMOVED;

}  // namespace

// Only "add" and "remove" for a numbered partition of a disk named sd plus one letter are expected
// to give an event. The other rows each change one thing: the action, a missing partition, a
// two-letter disk or another kind of device.
TEST(HotPlugParse, DeviceEventHeaders)
{
    // Ends at "block/", so each case adds only its disk and partition, as in "sda/sda1".
    const std::string usb = "/devices/platform/ehci/usb1/1-1/1-1:1.0/host0/target0:0:0/0:0:0:0/block/";
    const std::vector<std::pair<std::string, std::vector<Event>>> cases = {
        {"add@" + usb + "sda/sda1", {{USB, "sda1", ADDED}}},
        {"remove@" + usb + "sda/sda1", {{USB, "sda1", REMOVED}}},
        {"add@" + usb + "sdb/sdb12", {{USB, "sdb12", ADDED}}},
        {"add@" + usb + "sda", {}},                      // the whole disk
        {"change@" + usb + "sda/sda1", {}},
        {"bind@" + usb + "sda/sda1", {}},
        {"add@" + usb + "sdaa/sdaa1", {}},
        {"add@/devices/platform/mmc/mmc_host/mmc0/mmc0:0001/block/mmcblk0/mmcblk0p1", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchHeader(c.first), c.second) << c.first;

    // Only the header line counts; the KEY=VALUE lines after it do not.
    EXPECT_EQ(matchHeader(std::string("change@/devices/x", 17) + '\0' + "DEVPATH=add@/block/sda/sda1"),
              std::vector<Event>{});
    // The monitor tests below send messages built by this helper, so its format is first checked
    // here against the parser alone.
    EXPECT_EQ(matchHeader(testsupport::partitionEvent("add", "sdc3")), (std::vector<Event>{{USB, "sdc3", ADDED}}));
}

// In real use the callback runs on the monitor's thread, where an exception that escaped the
// thread function would end the process. The parser has to catch it and write a line with the
// exception's own text.
TEST(HotPlugParse, ExceptionsOfTheCallbackAreCaught)
{
    const std::string header = testsupport::partitionEvent("add", "sda1");
    // The parser is called directly on this thread, so its whole output falls between the start of
    // the capture and the moment it is taken.
    testing::internal::CaptureStderr();
    diduv::matchDeviceEvent(header.data(), header.size(),
                            [](HotPlug::DeviceType, const std::string&, diduv::DeviceEvent) {
                                throw std::runtime_error("receiver failed");
                            });
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("regex_search error, receiver failed"), std::string::npos) << err;
}

TEST(HotPlugParse, LinkMessages)
{
    // The first pair of checks shows that the carrier bit alone decides: carrier and up give
    // ADDED, up without carrier gives REMOVED.
    EXPECT_EQ(walk(linkMessage(RTM_NEWLINK, kCarrier | kUp, "wlan0")),
              (std::vector<Event>{{NET, "wlan0", ADDED}}));
    EXPECT_EQ(walk(linkMessage(RTM_NEWLINK, kUp, "wlan0")), (std::vector<Event>{{NET, "wlan0", REMOVED}}));
    // A deletion gives no event of its own, even with the carrier bit set.
    EXPECT_EQ(walk(linkMessage(RTM_DELLINK, kCarrier, "wlan0")), std::vector<Event>{});
    // Without a name attribute there is nothing to report the interface under, so the message is
    // passed over.
    EXPECT_EQ(walk(linkMessage(RTM_NEWLINK, kCarrier, "")), std::vector<Event>{});
    // With a master index the expected name is the interface name followed by that index in
    // digits, here "eth0" and 3.
    EXPECT_EQ(walk(linkMessage(RTM_NEWLINK, kCarrier, "eth0", 3)), (std::vector<Event>{{NET, "eth03", ADDED}}));

    // Several messages in one datagram, a deletion between them.
    std::vector<unsigned char> burst = linkMessage(RTM_NEWLINK, kCarrier, "eth0");
    // The messages can be joined without filler because each is already a multiple of 4 bytes
    // long; these three take 44 bytes each.
    for (const auto& m : {linkMessage(RTM_DELLINK, 0, "usb0"), linkMessage(RTM_NEWLINK, 0, "wlan0")})
        burst.insert(burst.end(), m.begin(), m.end());
    // The deletion in the middle is skipped without ending the walk, and the remaining events keep
    // the order of the datagram.
    EXPECT_EQ(walk(burst), (std::vector<Event>{{NET, "eth0", ADDED}, {NET, "wlan0", REMOVED}}));
}

// The length fields come from the received bytes, so the walk has to check them before it trusts
// them. A length of 0 would otherwise keep it on the same message for ever, and one that is too
// large would lead it past the buffer.
TEST(HotPlugParse, BrokenLengthsEndTheWalk)
{
    const std::vector<unsigned char> good = linkMessage(RTM_NEWLINK, kCarrier, "wlan0");
    // messageLength is written into the header's length field, while bytes is how much of the
    // message is really handed over; each row makes the two disagree or makes both too small.
    struct Case {
        const char* what;
        uint32_t messageLength;
        size_t bytes;
    };
    // The good message has 44 bytes. 15 is one less than the 16-byte header, 48 is 4 more than
    // what is there, 12 cuts the header itself, and 20 leaves 4 bytes where the interface header
    // needs 16.
    const Case cases[] = {
        {"length 0", 0, good.size()},
        {"length below the header", 15, good.size()},
        {"length beyond the bytes", static_cast<uint32_t>(good.size() + 4), good.size()},
        {"cut inside the header", static_cast<uint32_t>(good.size()), 12},
        {"no room for the interface header", 20, 20},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes(good.begin(), good.begin() + std::min(c.bytes, good.size()));
        // put32 needs four bytes to write to, so a shorter cut would be left as it is.
        if (bytes.size() >= 4)
            put32(bytes, 0, c.messageLength);
        // A second message after the broken one is never reached.
        EXPECT_EQ(walk(bytes), std::vector<Event>{}) << c.what;
    }

    // An attribute longer than its message ends the attribute walk.
    std::vector<unsigned char> bent = good;
    // Offset 32 is the length field of the first attribute. It now claims 200 bytes where 12 are
    // left, so the name is not read and no event comes.
    put16(bent, 32, 200);
    EXPECT_EQ(walk(bent), std::vector<Event>{});
    // A name without its terminating zero stops at the attribute's end.
    std::vector<unsigned char> unterminated = linkMessage(RTM_NEWLINK, kCarrier, "");
    const std::string name = "abcd";
    // Room for one attribute: 4 bytes of header and 4 letters, with no byte left for a terminating
    // zero. The message ends right there too, so reading on for a zero would leave the buffer.
    unterminated.resize(32 + 8);
    put16(unterminated, 32, 8);
    put16(unterminated, 34, IFLA_IFNAME);
    std::memcpy(unterminated.data() + 36, name.data(), 4);
    // The helper wrote 32 for the message without a name; unless this becomes 40, the new
    // attribute lies outside the message and is not seen.
    put32(unterminated, 0, static_cast<uint32_t>(unterminated.size()));
    EXPECT_EQ(walk(unterminated), (std::vector<Event>{{NET, "abcd", ADDED}}));
}

TEST(HotPlugMonitor, ReportsEventsFromItsThreadAndNoneAfterStop)
{
    auto source = std::make_shared<PairEventSource>();
    SourceScope scope(source);
    Recorder recorder;
    // Starts true and can only be turned false, by a callback that runs on the test's thread. It
    // is atomic because the callback writes it from the monitor's thread.
    std::atomic<bool> onMonitorThread{true};
    const std::thread::id testThread = std::this_thread::get_id();
    auto callback = recorder.callback();
    {
        HotPlug monitor;
        // The callback refers to locals of the test; they are declared outside this block, so the
        // monitor is gone before they are.
        ASSERT_EQ(monitor.start([&](HotPlug::DeviceType t, const std::string& n, diduv::DeviceEvent e) {
            if (std::this_thread::get_id() == testThread)
                onMonitorThread = false;
            callback(t, n, e);
        }), 0);
        // The sockets may open only after start() has returned, so sending has to wait until each
        // stream has its receiver.
        ASSERT_TRUE(source->waitOpened(HotPlugEventSource::DEVICE_EVENTS));
        ASSERT_TRUE(source->waitOpened(HotPlugEventSource::LINK_EVENTS));
        ASSERT_TRUE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent("add", "sda1")));
        const auto link = linkMessage(RTM_NEWLINK, kCarrier, "wlan0");
        ASSERT_TRUE(source->send(HotPlugEventSource::LINK_EVENTS, std::string(link.begin(), link.end())));
        // Both events have to arrive before stop(), otherwise a pending one could be lost with the
        // thread.
        ASSERT_TRUE(recorder.waitFor(2));
        EXPECT_EQ(monitor.stop(), 0);
        // Sockets are closed with the thread: nothing reaches the monitor now.
        EXPECT_FALSE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent("remove", "sda1")));
    }
    // Gives a stray late event time to show up; it would make the count below 3 instead of 2.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto events = recorder.events();
    ASSERT_EQ(events.size(), 2u);
    // The events come over two sockets and their order is not fixed, so each is searched for
    // instead of being compared by position.
    EXPECT_TRUE(std::find(events.begin(), events.end(), Event{USB, "sda1", ADDED}) != events.end());
    EXPECT_TRUE(std::find(events.begin(), events.end(), Event{NET, "wlan0", ADDED}) != events.end());
    EXPECT_TRUE(onMonitorThread);
}

TEST(HotPlugMonitor, SecondStartKeepsTheFirstCallbackAndStopWithoutStartIsFine)
{
    auto source = std::make_shared<PairEventSource>();
    SourceScope scope(source);
    HotPlug idle;
    // Stopping a monitor that was never started is a success, not an error.
    EXPECT_EQ(idle.stop(), 0);

    Recorder first;
    Recorder second;
    HotPlug monitor;
    ASSERT_EQ(monitor.start(first.callback()), 0);
    testing::internal::CaptureStderr();
    // The second start also returns 0; only the log line tells that its callback was not taken.
    EXPECT_EQ(monitor.start(second.callback()), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("already started"), std::string::npos);
    ASSERT_TRUE(source->waitOpened(HotPlugEventSource::DEVICE_EVENTS));
    ASSERT_TRUE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent("add", "sdb1")));
    // Waiting for the first recorder proves that the event was delivered, which gives the empty
    // second list its meaning.
    ASSERT_TRUE(first.waitFor(1));
    EXPECT_TRUE(second.events().empty());
}

TEST(HotPlugMonitor, DiskEventsStillComeWhenTheLinkSocketFails)
{
    auto source = std::make_shared<PairEventSource>();
    // Set before start(), because the monitor opens its sockets as part of starting up.
    source->failOpen(HotPlugEventSource::LINK_EVENTS, EADDRINUSE);
    SourceScope scope(source);
    Recorder recorder;
    HotPlug monitor;
    testing::internal::CaptureStderr();
    ASSERT_EQ(monitor.start(recorder.callback()), 0);
    ASSERT_TRUE(source->waitOpened(HotPlugEventSource::DEVICE_EVENTS));
    ASSERT_TRUE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent("add", "sda1")));
    ASSERT_TRUE(recorder.waitFor(1));
    // Stopped before the capture is taken, so that the monitor's thread has written its lines by
    // then.
    EXPECT_EQ(monitor.stop(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("bind to eth fd failed: Address already in use"), std::string::npos) << err;
    EXPECT_EQ(recorder.events(), (std::vector<Event>{{USB, "sda1", ADDED}}));
}

TEST(HotPlugMonitor, AFailedReadIsLoggedAndTheLoopGoesOn)
{
    auto source = std::make_shared<PairEventSource>();
    SourceScope scope(source);
    Recorder recorder;
    HotPlug monitor;
    ASSERT_EQ(monitor.start(recorder.callback()), 0);
    ASSERT_TRUE(source->waitOpened(HotPlugEventSource::DEVICE_EVENTS));
    testing::internal::CaptureStderr();
    // Set before anything is sent, so the read that the first datagram wakes is the one that
    // fails. ENOBUFS is what a netlink socket reports when its receive queue has overflowed.
    source->failNextReceive(ENOBUFS);
    ASSERT_TRUE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent("add", "sda1")));
    ASSERT_TRUE(source->send(HotPlugEventSource::DEVICE_EVENTS, testsupport::partitionEvent("add", "sdb1")));
    ASSERT_TRUE(recorder.waitFor(1));
    EXPECT_EQ(monitor.stop(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("read from usbfd failed: No buffer space available"), std::string::npos) << err;
    // The failed read costs the "sda1" event, and "sdb1" arriving shows that the loop survived.
    EXPECT_EQ(recorder.events(), (std::vector<Event>{{USB, "sdb1", ADDED}}));
}

TEST(HotPlugMonitor, StartStopRoundsLeaveNoDescriptorOrThread)
{
    auto source = std::make_shared<PairEventSource>();
    SourceScope scope(source);
    // One round first, so that lazily made objects exist before counting.
    {
        HotPlug warmUp;
        warmUp.start(Recorder().callback());
        source->waitOpened(HotPlugEventSource::DEVICE_EVENTS);
    }
    const int descriptors = socketsAndEvents();
    const int threads = ownThreads();
    HotPlug monitor;
    Recorder recorder;
    // The same object is started and stopped again and again, so this also checks that a stopped
    // monitor can be restarted. One leaked descriptor a round would add 50, far beyond the
    // allowance of 2 below.
    for (int round = 0; round < 50; ++round) {
        ASSERT_EQ(monitor.start(recorder.callback()), 0);
        EXPECT_EQ(monitor.stop(), 0);
    }
    EXPECT_EQ(ownThreads(), threads);
    // The source keeps one peer socket per stream.
    EXPECT_LE(socketsAndEvents(), descriptors + 2);
}

// Opens the kernel's sockets and reports what each open gave.
class ObservedNetlink : public HotPlugEventSource {
public:
    // The real open runs before the lock is taken, so a slow one does not block waitBoth(). Its
    // result goes back to the monitor unchanged.
    int open(Stream stream) override
    {
        const int fd = m_real->open(stream);
        std::lock_guard<std::mutex> lock(m_mutex);
        // The stream's value is used as the index, so the two streams have to be numbered 0 and 1.
        m_result[stream] = fd;
        // Failed opens count as well, so waitBoth() returns promptly even if the system refuses a
        // socket.
        m_opens++;
        m_changed.notify_all();
        return fd;
    }
    int receive(int fd, void* buffer, unsigned int length) override { return m_real->receive(fd, buffer, length); }
    // Fills in both results even when it returns false; they may then still be the initial 0, so
    // the return value has to be checked first. A negative result is an error number with its sign
    // turned.
    bool waitBoth(int& link, int& device)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const bool done = m_changed.wait_for(lock, testsupport::kHangLimit, [&] { return m_opens >= 2; });
        link = m_result[LINK_EVENTS];
        device = m_result[DEVICE_EVENTS];
        return done;
    }

private:
    std::shared_ptr<HotPlugEventSource> m_real = diduv::netlinkEventSource();
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_result[2] = {0, 0};
    int m_opens = 0;
};

TEST(HotPlugNetlink, BindsBesideAnotherRouteSocketAndIgnoresOtherSenders)
{
    const int other = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (other < 0)
        GTEST_SKIP() << "netlink sockets are not allowed here: " << std::strerror(errno);
    struct sockaddr_nl address;
    std::memset(&address, 0, sizeof address);
    address.nl_family = AF_NETLINK;
    // Netlink ids are unique within a protocol, and the process id is the one a program's first
    // socket usually gets. Taking it here forces the monitor's route socket to live with a
    // different id.
    address.nl_pid = static_cast<uint32_t>(::getpid());
    if (::bind(other, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) {
        // Saved at once, because close() may overwrite errno.
        const int error = errno;
        ::close(other);
        // Some other socket of this process already has the id: the case holds as well.
        if (error != EADDRINUSE)
            GTEST_SKIP() << "cannot bind a netlink socket: " << std::strerror(error);
    }

    auto source = std::make_shared<ObservedNetlink>();
    SourceScope scope(source);
    HotPlug monitor;
    testing::internal::CaptureStderr();
    ASSERT_EQ(monitor.start(Recorder().callback()), 0);
    int link = -1;
    int device = -1;
    const bool opened = source->waitBoth(link, device);
    // The monitor is stopped, the capture taken and the other socket closed before the first
    // ASSERT, so a failure does not leave them behind for later tests.
    EXPECT_EQ(monitor.stop(), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    ::close(other);
    ASSERT_TRUE(opened);
    // These two errors mean that the system does not offer the device stream at all, for instance
    // in a container, which is no fault of the monitor.
    if (device == -EPROTONOSUPPORT || device == -EPERM)
        GTEST_SKIP() << "kernel object events are not offered here";
    EXPECT_GE(link, 0) << std::strerror(-link);
    EXPECT_GE(device, 0) << std::strerror(-device);
    EXPECT_EQ(err.find("bind to"), std::string::npos) << err;

    // A datagram that another process sends straight to the socket is not
    // the kernel's and is ignored.
    const auto kernel = diduv::netlinkEventSource();
    // Opened without a monitor, so no other thread reads from it and the test can call receive()
    // itself.
    const int receiver = kernel->open(HotPlugEventSource::DEVICE_EVENTS);
    ASSERT_GE(receiver, 0);
    struct sockaddr_nl own;
    socklen_t ownLength = sizeof own;
    // Asks for the id that the socket was really given; the datagram below is addressed to it.
    ASSERT_EQ(::getsockname(receiver, reinterpret_cast<struct sockaddr*>(&own), &ownLength), 0);
    const int sender = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT);
    ASSERT_GE(sender, 0);
    // The content is a valid partition event, so only its sender can be the reason for ignoring
    // it. The kernel's own messages carry sender id 0, while this socket has an id of its own.
    const std::string forged = testsupport::partitionEvent("add", "sda1");
    struct sockaddr_nl to;
    std::memset(&to, 0, sizeof to);
    to.nl_family = AF_NETLINK;
    to.nl_pid = own.nl_pid;
    ASSERT_EQ(::sendto(sender, forged.data(), forged.size(), 0, reinterpret_cast<struct sockaddr*>(&to), sizeof to),
              static_cast<ssize_t>(forged.size()));
    char buffer[4096];
    // Ignoring the datagram gives 0, not a negative error, so the caller can tell it from a failed
    // read.
    EXPECT_EQ(kernel->receive(receiver, buffer, sizeof buffer), 0);
    ::close(sender);
    ::close(receiver);
}

TEST(HotPlugMount, MountsTheSandboxDiskAndRecordsIt)
{
    const std::string disk = testsupport::preparePartition("sda1");
    testsupport::writeFile(disk + "/cube.gcode", "G28\n");
    auto mounter = std::make_shared<testsupport::RecordingMounter>();
    MounterScope scope(mounter);
    // A leftover value, so that the check below shows that a failing lookup clears the output too.
    std::string where = "stale";

    EXPECT_EQ(HotPlug::getMountPoint("", where), -EINVAL);
    EXPECT_EQ(where, "");
    // An empty device name counts as success here, yet the mounter must not be called;
    // getMountPoint() refuses the same name with -EINVAL.
    EXPECT_EQ(HotPlug::mountDev("", "/media", "936"), 0);
    EXPECT_TRUE(mounter->mounts().empty());

    ASSERT_EQ(HotPlug::mountDev("sda1", "/media", "936"), 0);
    EXPECT_EQ(mounter->mounts(), std::vector<testsupport::RecordingMounter::MountCall>{
                                     testsupport::RecordingMounter::mediaMount("sda1")});
    EXPECT_TRUE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));
    EXPECT_EQ(HotPlug::getMountPoint("sda1", where), 0);
    EXPECT_EQ(where, "/media");
    // A device that is not mounted also gives 0; only the empty path tells it from a mounted one.
    EXPECT_EQ(HotPlug::getMountPoint("sdb1", where), 0);
    EXPECT_EQ(where, "");

    EXPECT_EQ(HotPlug::unmountDev("/media"), 0);
    EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));
    // Unmounting removes the view under /media but leaves the disk's own content alone.
    EXPECT_TRUE(testsupport::fileExists(disk + "/cube.gcode"));
    EXPECT_EQ(HotPlug::getMountPoint("sda1", where), 0);
    EXPECT_EQ(where, "");

    testing::internal::CaptureStderr();
    EXPECT_EQ(HotPlug::unmountDev("/media"), -EINVAL);
    // The error is set as a positive number and comes back from mountDev() with its sign turned.
    // One capture covers this and the unmount above, which fails because nothing is mounted any
    // more.
    mounter->setMountError(EINVAL);
    EXPECT_EQ(HotPlug::mountDev("sda1", "/media", "936"), -EINVAL);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("umount /media fail, Invalid argument"), std::string::npos) << err;
    EXPECT_NE(err.find("mount /dev/sda1 fail, errmsg (Invalid argument)"), std::string::npos) << err;
}

TEST(HotPlugMount, ADiskStillInUseIsDetachedNotLeftMounted)
{
    const std::string disk = testsupport::preparePartition("sda1");
    testsupport::writeFile(disk + "/cube.gcode", std::string(10000, 'c'));
    auto mounter = std::make_shared<testsupport::RecordingMounter>();
    MounterScope scope(mounter);
    ASSERT_EQ(HotPlug::mountDev("sda1", "/media", "936"), 0);

    // A copy holds a file on the disk: like the kernel, the simulated mounter
    // refuses a plain unmount and lets a lazy one through.
    const int held = ::open(testsupport::sandboxPath("/media/cube.gcode").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // Asks the mounter directly, to prove that the disk really is busy before unmountDev() has to
    // cope with it.
    EXPECT_EQ(mounter->unmount("/media", 0), -EBUSY);
    EXPECT_TRUE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));

    EXPECT_EQ(HotPlug::unmountDev("/media"), 0);
    // The last attempt must have been the lazy one, which takes the mount out of the tree at once
    // although a file is still open.
    EXPECT_EQ(mounter->unmountFlags().back(), MNT_DETACH);
    EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));
    std::string where = "stale";
    // The disk counts as unmounted although the descriptor is still open.
    EXPECT_EQ(HotPlug::getMountPoint("sda1", where), 0);
    EXPECT_EQ(where, "");
    // The holder reads on until it lets go; the next plug mounts afresh.
    char byte = 0;
    // A lazy unmount leaves open files usable, so the old descriptor still yields its byte.
    EXPECT_EQ(::read(held, &byte, 1), 1);
    ::close(held);
    EXPECT_EQ(HotPlug::mountDev("sda1", "/media", "936"), 0);
    EXPECT_TRUE(testsupport::fileExists(testsupport::sandboxPath("/media/cube.gcode")));
    // With the file closed, a plain unmount goes through, which shows that the earlier refusal
    // came from the holder alone.
    EXPECT_EQ(mounter->unmount("/media", 0), 0);
}
