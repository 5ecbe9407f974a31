// The board simulator seen from the line: plain POSIX on <root>/dev/ttyS2,
// the way the touchscreen program talks to the board.
#include "sim/BoardSim.h"
#include "tests/support/sandbox.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// The program's side of the line: raw mode, flush before every request, a
// reply ends when a read ends in a line feed and at least 3 bytes are in.
class Line {
public:
    explicit Line(const std::string& path)
    {
        fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY);
        if (fd_ < 0)
            return;
        termios tio{};
        ::tcgetattr(fd_, &tio);
        tio.c_iflag &= ~ICRNL;
        tio.c_oflag &= ~ONLCR;
        tio.c_lflag &= ~(ICANON | ECHO);
        tio.c_cc[VMIN] = 0;
        tio.c_cc[VTIME] = 1;
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(fd_, TCSANOW, &tio);
    }
    ~Line()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    void writeRaw(const std::string& bytes) { ASSERT_EQ(::write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

    // Reads one reply; empty when none completes within `timeout`.
    std::string readReply(std::chrono::milliseconds timeout = testsupport::kHangLimit)
    {
        std::string reply;
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            char buf[512];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n > 0) {
                reply.append(buf, static_cast<std::size_t>(n));
                if (reply.size() >= 3 && reply.back() == '\n')
                    return reply;
            }
        }
        return std::string();
    }

    std::string request(const std::string& command, std::chrono::milliseconds timeout = testsupport::kHangLimit)
    {
        ::tcflush(fd_, TCIOFLUSH);
        writeRaw("~" + command + "\r\n");
        return readReply(timeout);
    }

    // Asks until the reply satisfies pred; the last reply.
    template <typename Pred>
    std::string requestUntil(const std::string& command, Pred pred, std::chrono::milliseconds timeout = testsupport::kHangLimit)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        std::string reply;
        do {
            reply = request(command);
            if (pred(reply))
                break;
            std::this_thread::sleep_for(20ms);
        } while (std::chrono::steady_clock::now() < deadline);
        return reply;
    }

private:
    int fd_ = -1;
};

class SimBoard : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(board.start()) << board.errorString();
        line = std::make_unique<Line>(board.devicePath());
        ASSERT_TRUE(line->isOpen());
    }

    std::string gpio131() const { return testsupport::readFile(board.gpioValuePath(131)); }

    sim::BoardSim board{testsupport::sandboxRoot()};
    std::unique_ptr<Line> line;
};

using SimFraming = SimBoard;
using SimFlowControl = SimBoard;
using SimMachine = SimBoard;
using SimFaults = SimBoard;
using SimRecord = SimBoard;

}  // namespace

TEST_F(SimFraming, EveryQueryGetsOneLineInTheBoardDialect)
{
    const struct {
        const char* command;
        const char* reply;
    } cases[] = {
        {"M105", "T:25 /0 B:25 /0\r\n"},
        {"M114", "ok X:0.00 Y:0.00 Z:0.00 A:0.00\r\n"},
        {"M119", "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\n"},
        {"M121", "ok F\r\n"},
        {"M122", "ok F\r\n"},
        {"M117", "ok 8\r\n"},
        {"M113", "ok T filament\r\n"},
        {"M901", "ok V:2.1.0\r\n"},
        {"M112", "ok 8\r\n"},
        {"M145", "ok 8\r\n"},
        {"M104 S0 T0", "ok 7\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(line->request(c.command), c.reply) << c.command;

    // The end-stop text the program keeps is characters 3 to 34.
    EXPECT_EQ(line->request("M119").substr(3, 32), "Endstop: X-max:0 Y-max:0 Z-max:0");
}

TEST_F(SimFraming, UnframedLinesAndTheWakeUpAreNotAnswered)
{
    line->writeRaw("M105\r\n");     // no tilde
    line->writeRaw("~M105\n");      // no carriage return
    line->writeRaw("~M103\r\n~M103\r\n~M103\r\n");
    line->writeRaw("~M117\r\n");
    EXPECT_EQ(line->readReply(), "ok 8\r\n");
    EXPECT_EQ(line->readReply(300ms), "");

    const std::vector<sim::RecordEntry> rec = board.record();
    ASSERT_EQ(rec.size(), 6u);
    EXPECT_EQ(rec[0].kind, sim::RecordEntry::Kind::Malformed);
    EXPECT_EQ(rec[0].raw, "M105\r\n");
    EXPECT_EQ(rec[1].kind, sim::RecordEntry::Kind::Malformed);
    EXPECT_EQ(board.commands(), (std::vector<std::string>{"M103", "M103", "M103", "M117"}));
}

TEST_F(SimFraming, LineSurvivesTheProgramClosingAndReopeningIt)
{
    EXPECT_EQ(line->request("M117"), "ok 8\r\n");
    for (int i = 0; i < 3; ++i) {
        line = std::make_unique<Line>(board.devicePath());
        ASSERT_TRUE(line->isOpen());
        EXPECT_EQ(line->request("M117"), "ok 8\r\n");
    }
}

// A paced line carries no more bytes a second than its baud rate allows (8N1:
// ten bits a byte), in each direction, back to back: no reply is complete
// before the request's and its own bytes could have passed. Without pacing
// the replies are the same.
TEST_F(SimFraming, PacedLineCarriesItsBytesAtTheBaudRate)
{
    using Clock = std::chrono::steady_clock;
    ASSERT_TRUE(board.control("baud 9600"));
    EXPECT_EQ(board.lineBytesPerSecond(), 960);
    const auto lineTime = [](std::size_t bytes) {
        return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bytes / 960.0));
    };

    const std::string fan = "M106 S255";
    auto start = Clock::now();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(line->request(fan), "ok 8\r\n");
    EXPECT_GE(Clock::now() - start, 5 * lineTime(fan.size() + 3 + 6));

    // Requests written at once arrive one behind the other: the last one's
    // reply waits for all of them.
    start = Clock::now();
    line->writeRaw("~M103\r\n~M103\r\n~M103\r\n~M117\r\n");
    EXPECT_EQ(line->readReply(), "ok 8\r\n");
    EXPECT_GE(Clock::now() - start, lineTime(4 * 7 + 6));

    ASSERT_TRUE(board.control("baud 0"));
    EXPECT_EQ(board.lineBytesPerSecond(), 0);
    EXPECT_EQ(line->request("M117"), "ok 8\r\n");
    std::string message;
    EXPECT_FALSE(board.control("baud fast", &message)) << message;
}

TEST_F(SimFlowControl, SlotsFillAndFreeAndTheLineFollows)
{
    board.setSlotCapacity(3);
    struct stat before {};
    ASSERT_EQ(::stat(board.gpioValuePath(131).c_str(), &before), 0);
    EXPECT_EQ(gpio131(), "0\n");

    // Long moves hold their slots.
    EXPECT_EQ(line->request("G1 X100 F10"), "ok 2\r\n");
    EXPECT_EQ(line->request("G1 Y100 F10"), "ok 1\r\n");
    EXPECT_EQ(gpio131(), "0\n");
    EXPECT_EQ(line->request("G1 Z100 F10"), "ok 0\r\n");
    EXPECT_EQ(gpio131(), "1\n");
    EXPECT_EQ(line->request("M117"), "ok 0\r\n");
    EXPECT_EQ(line->request("M121"), "ok T\r\n");
    // Switches act at once and take no slot, so they never overfill.
    EXPECT_EQ(line->request("M145"), "ok 0\r\n");
    EXPECT_TRUE(board.lightOn());
    EXPECT_EQ(board.overfillCount(), 0);
    // A buffered command with no slot free is a fault of the sender.
    EXPECT_EQ(line->request("M104 S200 T0"), "ok 0\r\n");
    EXPECT_EQ(board.overfillCount(), 1);

    // Stop empties the buffer.
    EXPECT_EQ(line->request("M112"), "ok 3\r\n");
    EXPECT_EQ(gpio131(), "0\n");

    // Slots free as the moves finish; a faster board speeds up the move under way too.
    line->request("G1 X10 F60");
    line->request("G1 X20 F60");
    line->request("G1 X30 F60");
    board.setMotionSpeedFactor(10000);
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_EQ(line->request("M117"), "ok 3\r\n");
    EXPECT_EQ(gpio131(), "0\n");

    // The value file is rewritten in place, never replaced.
    struct stat after {};
    ASSERT_EQ(::stat(board.gpioValuePath(131).c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, 2);
}

TEST_F(SimMachine, HomingDrivesOntoTheMinEndSwitchAndG92SetsThePosition)
{
    board.setMotionSpeedFactor(50);
    EXPECT_FALSE(board.endstopHit(sim::Axis::X));
    line->request("G1 X-300 F2000");
    const std::string stops = line->requestUntil("M119", [](const std::string& r) {
        return r.find("X-max:1") != std::string::npos;
    });
    EXPECT_EQ(stops, "ok Endstop: X-max:1 Y-max:0 Z-max:0\r\n");
    EXPECT_EQ(line->request("M112"), "ok 8\r\n");
    EXPECT_DOUBLE_EQ(board.machinePosition(sim::Axis::X), 0.0);

    // Backing off leaves the switch; relative moves add up.
    line->request("G92 X0 Y0 Z0 A0 B0");
    line->request("G91");
    line->request("G1 X5 F6000");
    line->request("G1 X2.5 Y1 E3");
    line->request("G90");
    line->request("G1 Z0.3");
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_EQ(line->request("M114"), "ok X:7.50 Y:1.00 Z:0.30 A:3.00\r\n");
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\n");
    EXPECT_EQ(line->request("M121"), "ok F\r\n");
}

TEST_F(SimMachine, DeployedProbeStopsTheDescentAtTheBed)
{
    board.setMotionSpeedFactor(100);
    board.setProbeSurface([](double x, double) { return 1.0 + x / 100.0; });
    for (sim::Axis axis : {sim::Axis::X, sim::Axis::Y, sim::Axis::Z})
        board.setMachinePosition(axis, 0.0);  // homed
    line->request("G92 X0 Y0 Z0 A0 B0");
    line->request("G1 Z20 F300");
    line->request("G1 X50 F4000");
    EXPECT_EQ(line->request("M141 T138").rfind("ok ", 0), 0u);
    EXPECT_TRUE(board.probeDeployed());
    EXPECT_EQ(board.servoAngle(), 138);
    line->request("G1 Z0 F200");
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_EQ(line->request("M114"), "ok X:50.00 Y:0.00 Z:1.50 A:0.00\r\n");

    // Stowed, the probe lets the head down to the switch.
    line->request("M142 T85");
    EXPECT_FALSE(board.probeDeployed());
    line->request("G1 Z0 F200");
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max:0 Y-max:1 Z-max:1\r\n");
}

TEST_F(SimMachine, DeployedProbeRestingOnTheBedClosesTheZEndStopSoZHomingEnds)
{
    board.setMotionSpeedFactor(100);
    ASSERT_TRUE(board.control("probe-grid 2 2 2 3 3 3 4 4 4"));
    board.setMachinePosition(sim::Axis::X, 54.0);
    board.setMachinePosition(sim::Axis::Y, 235.0);
    line->request("M141 T138");
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\n") << "open while above the bed";

    // The homing approach, its back-off and the slow approach again.
    line->request("G1 Z-300 F300");
    EXPECT_NE(line->requestUntil("M119", [](const std::string& r) { return r.find("Z-max:1") != std::string::npos; })
                  .find("Z-max:1"),
              std::string::npos);
    line->request("M112");
    EXPECT_NEAR(board.machinePosition(sim::Axis::Z), 2.0, 1e-6) << "held up by the probe";
    line->request("G1 Z300 F300");
    EXPECT_EQ(line->requestUntil("M119", [](const std::string& r) { return r.find("Z-max:0") != std::string::npos; }),
              "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\n");
    line->request("M112");
    line->request("G1 Z-300 F100");
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max:0 Y-max:0 Z-max:1\r\n");
    EXPECT_NEAR(board.machinePosition(sim::Axis::Z), 2.0, 1e-6);

    // Stowed, the probe closes nothing: the switch is at machine Z 0.
    line->request("M142 T85");
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\n");
    line->request("G1 Z-300 F300");
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_NEAR(board.machinePosition(sim::Axis::Z), 0.0, 1e-6);
}

TEST_F(SimMachine, ProbeGridGivesEachCalibrationPointItsHeightAndInterpolatesBetween)
{
    board.setMotionSpeedFactor(100);
    ASSERT_TRUE(board.control("probe-grid 1 2 3 4 5 6 7 8 9"));
    for (sim::Axis axis : {sim::Axis::X, sim::Axis::Y, sim::Axis::Z})
        board.setMachinePosition(axis, 0.0);
    line->request("G92 X0 Y0 Z0 A0 B0");
    line->request("M141 T138");
    // Snake order: back row rising X, middle row falling X, front row rising X;
    // then the middle of the cell of points 4, 5, 8 and 9.
    const struct { const char* move; const char* z; } cases[] = {
        {"G1 X54 Y235 F4000", "1.00"}, {"G1 X245 Y235 F4000", "3.00"}, {"G1 X245 Y140 F4000", "4.00"},
        {"G1 X54 Y140 F4000", "6.00"}, {"G1 X160 Y40 F4000", "8.00"}, {"G1 X202.5 Y90 F4000", "6.50"},
    };
    for (const auto& c : cases) {
        line->request("G1 Z20 F2000");
        line->request(c.move);
        line->request("G1 Z0 F2000");
        ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
        const std::string reply = line->request("M114");
        EXPECT_NE(reply.find(std::string(" Z:") + c.z + " "), std::string::npos) << c.move << ": " << reply;
    }
    ASSERT_TRUE(board.control("probe 2.5"));
    line->request("G1 Z20 F2000");
    line->request("G1 Z0 F2000");
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_NE(line->request("M114").find(" Z:2.50 "), std::string::npos);

    std::string status;
    ASSERT_TRUE(board.control("status", &status));
    EXPECT_NE(status.find("servo 138 deployed light off motors off G90"), std::string::npos) << status;
}

TEST_F(SimMachine, HoldAtACommandStopsTheHeadBeforeItWithTheRestQueued)
{
    ASSERT_TRUE(board.control("hold-at G1 X20"));
    for (const char* move : {"G1 X10 F6000", "G1 X20", "G1 X30"})
        line->request(move);
    // The head stands where the first move left it; M114 reports it there.
    const auto guard = std::chrono::steady_clock::now() + 60s;
    std::string at;
    while ((at = line->request("M114")) != "ok X:10.00 Y:0.00 Z:0.00 A:0.00\r\n" &&
           std::chrono::steady_clock::now() < guard)
        std::this_thread::sleep_for(5ms);
    EXPECT_EQ(at, "ok X:10.00 Y:0.00 Z:0.00 A:0.00\r\n");
    EXPECT_EQ(board.bufferedCommands(), (std::vector<std::string>{"G1 X20", "G1 X30"}));
    EXPECT_EQ(line->request("M121"), "ok T\r\n");
    ASSERT_TRUE(board.control("hold off"));
    ASSERT_TRUE(board.waitUntilIdle(60s));
    EXPECT_EQ(line->request("M114"), "ok X:30.00 Y:0.00 Z:0.00 A:0.00\r\n");
}

TEST_F(SimMachine, HeldMotionNeverComesToRestUntilTheStopAndGoesOnWhereItStoodWhenReleased)
{
    board.setMotionSpeedFactor(10);
    ASSERT_TRUE(board.control("hold on"));
    line->request("G1 X100 F6000");
    std::this_thread::sleep_for(300ms);  // ten times the move's length
    EXPECT_EQ(line->request("M121"), "ok T\r\n");
    EXPECT_EQ(line->request("M122"), "ok T\r\n");
    EXPECT_EQ(line->request("M114"), "ok X:0.00 Y:0.00 Z:0.00 A:0.00\r\n");
    ASSERT_TRUE(board.control("hold off"));
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    EXPECT_EQ(line->request("M114"), "ok X:100.00 Y:0.00 Z:0.00 A:0.00\r\n");

    // Held again: the stop empties the buffer and the board is at rest.
    board.setMotionHold(true);
    line->request("G1 X0 F6000");
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(line->request("M121"), "ok T\r\n");
    line->request("M112");
    EXPECT_EQ(line->request("M121"), "ok F\r\n");
    EXPECT_EQ(line->request("M114"), "ok X:100.00 Y:0.00 Z:0.00 A:0.00\r\n");
    board.setMotionHold(false);
}

TEST_F(SimMachine, HeatSpeedZeroHoldsTemperaturesWithoutCatchingUpLater)
{
    ASSERT_TRUE(board.control("heat-speed 0"));
    line->request("M104 S230 T0");
    ASSERT_TRUE(board.control("nozzle 249"));
    ASSERT_TRUE(board.control("bed 58"));
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(line->request("M105"), "T:249 /230 B:58 /0\r\n");
    // Released again, the heaters move on from where they were held: they
    // cool (2 and 0.5 degrees a second) no more than the time since allows.
    board.setHeatSpeedFactor(1);
    const auto released = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(100ms);
    const double nozzle = board.nozzleTemp();
    const double bed = board.bedTemp();
    const double since = std::chrono::duration<double>(std::chrono::steady_clock::now() - released).count();
    EXPECT_GT(nozzle, 249.0 - 2.0 * std::max(since, 0.5));
    EXPECT_GT(bed, 58.0 - 0.5 * std::max(since, 2.0));
}

TEST_F(SimMachine, HeatersApproachTheirTargetsAndRunawayOvershoots)
{
    board.setHeatSpeedFactor(100);
    line->request("M104 S200 T0");
    line->request("M140 S60");
    const std::string hot = line->requestUntil("M105", [](const std::string& r) { return r == "T:200 /200 B:60 /60\r\n"; });
    EXPECT_EQ(hot, "T:200 /200 B:60 /60\r\n");

    line->request("M104 S0 T0");
    board.setTemperatureRunaway(true);
    line->requestUntil("M105", [&](const std::string&) { return board.nozzleTemp() > 290; });
    EXPECT_GT(board.nozzleTemp(), 290);
    EXPECT_EQ(board.nozzleTarget(), 0);
}

TEST_F(SimFaults, RepliesGoWrongOnCommandAndRecover)
{
    board.dropReplies(1);
    EXPECT_EQ(line->request("M117", 500ms), "");
    EXPECT_EQ(line->request("M117"), "ok 8\r\n");

    board.garbageNextReply();
    const std::string noise = line->request("M105");
    EXPECT_EQ(noise.find_first_of("0123456789"), std::string::npos) << noise;
    EXPECT_NE(noise[0], 'T');

    board.splitReplies(3, 1, 30ms);
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\n");

    board.scriptReply("M105", "T:25 /-1 B:109 /0");
    EXPECT_EQ(line->request("M105"), "T:25 /-1 B:109 /0\r\n");
    EXPECT_EQ(line->request("M105"), "T:25 /0 B:25 /0\r\n");

    // Stuck at zero: the replies say full and the line stays high.
    board.setSlotsStuckAtZero(true);
    EXPECT_EQ(line->request("G92 E0"), "ok 0\r\n");
    EXPECT_EQ(gpio131(), "1\n");
    board.clearFaults();
    EXPECT_EQ(gpio131(), "0\n");

    // Silent: recorded but neither answered nor executed.
    board.setSilent(true);
    EXPECT_EQ(line->request("M145", 500ms), "");
    EXPECT_FALSE(board.lightOn());
    board.setSilent(false);
    EXPECT_EQ(line->request("M117"), "ok 8\r\n");
}

TEST_F(SimFaults, ControlLinesDriveTheSameFaults)
{
    std::string message;
    EXPECT_TRUE(board.control("script always M119 => ok Endstop: X-max: 1", &message)) << message;
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max: 1\r\n");
    EXPECT_EQ(line->request("M119"), "ok Endstop: X-max: 1\r\n");
    EXPECT_TRUE(board.control("unscript"));
    EXPECT_TRUE(board.control("inject stale\\r\\n"));
    EXPECT_EQ(line->readReply(), "stale\r\n");

    for (const char* bad : {"fly away", "drop x", "silent maybe", "script M105", "speed 0"})
        EXPECT_FALSE(board.control(bad, &message)) << bad;
}

TEST_F(SimRecord, ReceivedLinesAndTheResetPulseAreKeptWithTimes)
{
    // Earlier tests of this process appended to the same file.
    const std::size_t fileStart = testsupport::readFile(board.recordFilePath()).size();
    line->request("M105");
    line->request("G1 X5 F3000");
    line->writeRaw("noise\r\n");
    EXPECT_TRUE(board.waitForCommand("G1 X5 F3000", testsupport::kHangLimit));
    EXPECT_FALSE(board.waitForCommand("G1 X5 F3000", 50ms, 2));

    // The reset line pulses low, then high again.
    testsupport::writeFile(board.gpioValuePath(137), "0");
    std::this_thread::sleep_for(200ms);
    testsupport::writeFile(board.gpioValuePath(137), "1");
    ASSERT_TRUE(board.waitForResetPulse(testsupport::kHangLimit));
    EXPECT_EQ(board.resetPulseCount(), 1);
    EXPECT_EQ(line->request("M114"), "ok X:0.00 Y:0.00 Z:0.00 A:0.00\r\n");

    const std::vector<sim::RecordEntry> rec = board.record();
    ASSERT_GE(rec.size(), 5u);
    for (std::size_t i = 1; i < rec.size(); ++i)
        EXPECT_LE(rec[i - 1].timeMs, rec[i].timeMs);
    EXPECT_EQ(rec[3].kind, sim::RecordEntry::Kind::Event);
    EXPECT_EQ(rec[3].raw, "reset pulse");

    // The file form: "<ms> <command>", one line each.
    const std::string file = testsupport::readFile(board.recordFilePath());
    std::vector<std::string> texts;
    std::size_t at = fileStart;
    while (at < file.size()) {
        const std::size_t lf = file.find('\n', at);
        ASSERT_NE(lf, std::string::npos);
        const std::string entry = file.substr(at, lf - at);
        const std::size_t space = entry.find(' ');
        ASSERT_NE(space, std::string::npos) << entry;
        EXPECT_EQ(entry.find_first_not_of("0123456789"), space) << entry;
        texts.push_back(entry.substr(space + 1));
        at = lf + 1;
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"M105", "G1 X5 F3000", "! noise\\x0d\\x0a", "# reset pulse", "M114"}));
}
