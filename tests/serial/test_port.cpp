// The termios port on its own, against the board simulator's line.
#include "serial/Serial.h"
#include "sim/BoardSim.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"
#include "tools/timings.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

const char kReadFailed[] = "read data failed,please retry\n";

class Port : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::useFastTimings();
        ASSERT_TRUE(board.start()) << board.errorString();
    }

    sim::BoardSim board{testsupport::sandboxRoot()};
};

}  // namespace

// A real UART starts in cooked mode: the port must make it raw itself and
// hand the line back as it found it.
TEST_F(Port, CookedLineIsMadeRawWhileOpenAndRestoredOnClose)
{
    const int peer = ::open(board.ptyPath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(peer, 0);
    termios cooked{};
    ASSERT_EQ(::tcgetattr(peer, &cooked), 0);
    cooked.c_iflag |= ICRNL;
    cooked.c_oflag |= OPOST | ONLCR;
    cooked.c_lflag |= ICANON | ECHO | ISIG | IEXTEN;
    ASSERT_EQ(::tcsetattr(peer, TCSANOW, &cooked), 0);

    Serial port(board.devicePath());
    EXPECT_EQ(port.errmsg(), "success");
    ASSERT_EQ(port.open(), 0) << port.errmsg();
    termios open{};
    ASSERT_EQ(::tcgetattr(peer, &open), 0);
    EXPECT_EQ(open.c_iflag & ICRNL, 0u);
    EXPECT_EQ(open.c_oflag & ONLCR, 0u);
    EXPECT_EQ(open.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(open.c_lflag & (ISIG | IEXTEN), static_cast<tcflag_t>(ISIG | IEXTEN));
    EXPECT_EQ(open.c_cc[VMIN], 0);
    EXPECT_EQ(open.c_cc[VTIME], timings().serialReadWaitDeciseconds);
    EXPECT_EQ(::cfgetispeed(&open), static_cast<speed_t>(B115200));
    EXPECT_EQ(::cfgetospeed(&open), static_cast<speed_t>(B115200));

    // The carriage return arrives as it was sent, and nothing is echoed back.
    ASSERT_EQ(port.send("M117"), 0);
    std::string reply;
    EXPECT_EQ(port.recv(reply), 6);
    EXPECT_EQ(reply, "ok 8\r\n");
    EXPECT_EQ(testsupport::receivedLines(board), (std::vector<std::string>{"~M117\r\n"}));

    // A second open keeps the descriptor it has.
    const int before = testsupport::descriptorsOpenOn(board.ptyPath());
    EXPECT_EQ(port.open(), 0);
    EXPECT_EQ(testsupport::descriptorsOpenOn(board.ptyPath()), before);

    ASSERT_EQ(port.close(), 0);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.close(), 0);
    termios restored{};
    ASSERT_EQ(::tcgetattr(peer, &restored), 0);
    EXPECT_EQ(restored.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
    EXPECT_EQ(restored.c_iflag & ICRNL, static_cast<tcflag_t>(ICRNL));

    // Reopening saves the settings as they are now, not those of the first open.
    restored.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    ASSERT_EQ(::tcsetattr(peer, TCSANOW, &restored), 0);
    ASSERT_EQ(port.open(), 0);
    ASSERT_EQ(port.close(), 0);
    termios again{};
    ASSERT_EQ(::tcgetattr(peer, &again), 0);
    EXPECT_EQ(again.c_lflag & IEXTEN, 0u);
    EXPECT_EQ(again.c_lflag & ICANON, static_cast<tcflag_t>(ICANON));
    ::close(peer);
}

TEST_F(Port, SendFramesTheCommandAndRefusesOverlongOnes)
{
    struct Case {
        std::string command;
        int result;
        std::string onTheLine;  // empty: nothing written
    } cases[] = {
        {"", 0, "~\r\n"},
        {"M105", 0, "~M105\r\n"},
        {std::string(253, 'G'), 0, "~" + std::string(253, 'G') + "\r\n"},
        {std::string(254, 'G'), -1, ""},
    };
    Serial port(board.devicePath());
    ASSERT_EQ(port.open(), 0) << port.errmsg();
    for (const Case& c : cases) {
        board.clearRecord();
        EXPECT_EQ(port.send(c.command), c.result) << c.command.size();
        // A marker behind it shows that everything before it has arrived.
        ASSERT_EQ(port.send("M103"), 0);
        ASSERT_TRUE(board.waitForCommand("M103", testsupport::kHangLimit));
        std::vector<std::string> lines = testsupport::receivedLines(board);
        ASSERT_FALSE(lines.empty());
        lines.pop_back();
        if (c.onTheLine.empty()) {
            EXPECT_TRUE(lines.empty()) << c.command.size();
            EXPECT_EQ(port.errmsg(), "message size is too long");
        } else {
            EXPECT_EQ(lines, std::vector<std::string>{c.onTheLine}) << c.command.size();
            EXPECT_LE(c.onTheLine.size(), 256u);
        }
    }
}

TEST_F(Port, IncompleteOrMissingRepliesGiveTheFailureText)
{
    Serial port(board.devicePath());
    ASSERT_EQ(port.open(), 0) << port.errmsg();
    std::string reply;

    // Under 512 bytes and never a line end: the wait runs out, no partial reply.
    board.scriptReply("M105", "T:25 /0 B:24", 1, true);
    ASSERT_EQ(port.tcflush(), 0);
    ASSERT_EQ(port.send("M105"), 0);
    EXPECT_EQ(port.recv(reply), -1);
    EXPECT_EQ(reply, kReadFailed);

    // 512 bytes without a line end: the count, with the failure text.
    board.longLineNextReply(512);
    ASSERT_EQ(port.tcflush(), 0);
    ASSERT_EQ(port.send("M117"), 0);
    EXPECT_EQ(port.recv(reply), 512);
    EXPECT_EQ(reply, kReadFailed);

    // Three bytes ending in a line feed are a whole reply.
    board.scriptReply("M119", "ok\n", 1, true);
    ASSERT_EQ(port.tcflush(), 0);
    ASSERT_EQ(port.send("M119"), 0);
    EXPECT_EQ(port.recv(reply), 3);
    EXPECT_EQ(reply, "ok\n");

    board.setSilent(true);
    ASSERT_EQ(port.tcflush(), 0);
    ASSERT_EQ(port.send("M105"), 0);
    reply = "stale";
    EXPECT_EQ(port.recv(reply), -1);
    EXPECT_EQ(reply, kReadFailed);
}

TEST_F(Port, ClosedPortFailsThroughTheSystemCalls)
{
    Serial port(board.devicePath());
    EXPECT_EQ(port.close(), 0);
    EXPECT_EQ(port.send("M105"), -1);
    EXPECT_EQ(port.errmsg(), std::strerror(EBADF));
    std::string reply;
    EXPECT_EQ(port.recv(reply), -1);
    EXPECT_EQ(reply, kReadFailed);
    EXPECT_NE(port.tcflush(), 0);
    EXPECT_EQ(board.commandCount(), 0u);

    Serial missing(testsupport::sandboxPath("/dev/ttyS9"));
    EXPECT_EQ(missing.open(), -1);
    EXPECT_EQ(missing.errmsg(), std::strerror(ENOENT));
    EXPECT_FALSE(missing.isOpen());
}

// The shipped read wait, once at full length: eleven one-second reads with a
// 100 ms pause after each of the first ten.
namespace {

// Descriptors of this process open on path.
std::set<int> descriptorsOn(const std::string& path)
{
    std::set<int> fds;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code linkError;
        if (std::filesystem::read_symlink(entry.path(), linkError) == path)
            fds.insert(std::stoi(entry.path().filename().string()));
    }
    return fds;
}

}  // namespace

TEST_F(Port, NonTerminalIsNotKeptOpenAndTheLineIsNotInherited)
{
    const std::string plain = testsupport::sandboxPath("/data/not-a-terminal");
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    testsupport::writeFile(plain, "");
    {
        Serial port(plain);
        EXPECT_EQ(port.open(), -1);
        EXPECT_FALSE(port.isOpen());
        EXPECT_EQ(testsupport::descriptorsOpenOn(plain), 0);
        EXPECT_EQ(port.open(), -1);  // tried afresh, not taken as open
        EXPECT_EQ(testsupport::descriptorsOpenOn(plain), 0);
    }

    const std::set<int> before = descriptorsOn(board.ptyPath());
    Serial port(board.devicePath());
    ASSERT_EQ(port.open(), 0) << port.errmsg();
    std::set<int> added = descriptorsOn(board.ptyPath());
    for (int fd : before)
        added.erase(fd);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NE(::fcntl(*added.begin(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(Port, SilentLineIsGivenUpAfterAboutTwelveSeconds)
{
    mutableTimings() = Timings();
    board.setSilent(true);
    Serial port(board.devicePath());
    ASSERT_EQ(port.open(), 0) << port.errmsg();
    ASSERT_EQ(port.send("M105"), 0);
    std::string reply;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(port.recv(reply), -1);
    EXPECT_GE(timer.elapsed(), 11000);
    EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs);
    EXPECT_EQ(reply, kReadFailed);
}
