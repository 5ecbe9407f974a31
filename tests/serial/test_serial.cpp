#include "serial/Serial.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/printers.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"
#include "tests/support/watchdog.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <future>
#include <thread>


using namespace std::chrono_literals;

namespace {

const QString kNoPort;

class Link : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::useFastTimings();
        ASSERT_TRUE(board.start()) << board.errorString();
        link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
        ASSERT_NE(link, nullptr);
    }

    sim::BoardSim board{testsupport::sandboxRoot()};
    SerialObject* link = nullptr;
};

}  // namespace

TEST_F(Link, ImmediateExchangeFramesTheCommandAndReturnsTheReplyLine)
{
    board.scriptReply("M105", "T:25 /0 B:24 /0");
    EXPECT_EQ(link->serialCheckCode("M105"), "T:25 /0 B:24 /0\r\n");
    EXPECT_EQ(testsupport::receivedLines(board), (std::vector<std::string>{"~M105\r\n"}));
}

TEST_F(Link, LongestCommandIsWrittenWholeAndALongerOneNeverReachesTheBoard)
{
    const std::string longest(253, 'G');
    link->serialCheckCode(QString::fromStdString(longest));
    ASSERT_TRUE(board.waitForCommandCount(1, testsupport::kHangLimit));
    ASSERT_EQ(testsupport::receivedLines(board).size(), 1u);
    EXPECT_EQ(testsupport::receivedLines(board)[0].size(), 256u);

    // Refused at once: no reply can come, so there is no wait for one.
    mutableTimings().serialEmptyReadSleepMs = 1800000;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(link->serialCheckCode(QString(254, 'G')), "send failed.");
    EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(board.commandCount(), 1u);
}

TEST_F(Link, ReplyFramingUnderLineFaults)
{
    board.splitReplies(3);
    EXPECT_EQ(link->serialCheckCode("M117"), "ok 8\r\n");

    board.doubleNextReply("second line\r\n");
    EXPECT_EQ(link->serialCheckCode("M117"), "ok 8\r\nsecond line\r\n");

    board.scriptReply("M105", "T:25 /0 B:24 /0");
    board.nulInNextReply(4);
    EXPECT_EQ(link->serialCheckCode("M105"), "T:25");

    board.lineFeedBeforeNextReply();
    board.setReplyDelay(50ms);
    EXPECT_EQ(link->serialCheckCode("M117"), "\nok 8\r\n");
    board.setReplyDelay(0ms);

    board.longLineNextReply(512);
    EXPECT_EQ(link->serialCheckCode("M117"), "read data failed,please retry\n");
}

TEST_F(Link, SilentBoardFailsAfterTwoAttemptsThenTheReopenedPortWorks)
{
    board.setSilent(true);
    EXPECT_EQ(link->serialCheckCode("M105"), "send failed.");
    // Two attempts; the link's own probe of the silent board asks once more
    // as soon as the exchange has given up, and on a busy machine the board
    // may have taken that one too by now.
    std::vector<std::string> sent = board.commands();
    if (sent.size() == 3)
        sent.pop_back();
    EXPECT_EQ(sent, (std::vector<std::string>{"M105", "M105"})) << testing::PrintToString(board.commands());
    EXPECT_FALSE(link->boardAnswering());
    board.setSilent(false);
    ASSERT_TRUE(testsupport::answersWithin(link, testsupport::kHangLimit));
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
}

TEST_F(Link, ScreenNeverWaitsForASilentBoardAndStopAndHeatersOffReachItWhenItAnswersAgain)
{
    // The shipped read times, but silent attempts of about eleven minutes,
    // far longer than the hang bound, and a screen's bound of 31 s: six
    // exchanges that each waited for it would take over three minutes. Set
    // before the link's probe of the silent board reads them.
    mutableTimings() = Timings();
    mutableTimings().serialEmptyReadSleepMs = 1000;
    mutableTimings().serialMaxEmptyReads = 600;
    mutableTimings().guiLinkWaitMs = 31000;
    ASSERT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
    board.setSilent(true);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(link->serialCheckCode("M105"), "send failed.");
    EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs) << "the GUI thread waited for the board's own time-out";
    EXPECT_FALSE(link->boardAnswering());

    // From now on nothing of the screen's reaches the line; the machine-safe
    // commands are kept.
    const std::size_t mark = board.commandCount();
    timer.restart();
    EXPECT_EQ(link->serialCheckCode("M112"), "send failed.");
    EXPECT_EQ(link->serialSendCode("M140 S0"), "Send failed for parseResult.");
    EXPECT_EQ(link->serialSendCode("G1 X5 F3000"), "Send failed for parseResult.");
    EXPECT_EQ(link->serialSendCode("M104 S0 T0"), "Send failed for parseResult.");
    EXPECT_EQ(link->serialSendCode("M104 S200 T0"), "Send failed for parseResult.");
    EXPECT_EQ(link->serialCheckCode("M112"), "send failed.");
    EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs);
    for (const std::string& c : board.commandsFrom(mark))
        EXPECT_EQ(c, "M105") << "only the link's own question goes out while the board is silent";

    board.setSilent(false);
    ASSERT_TRUE(testsupport::answersWithin(link, testsupport::kHangLimit));
    std::vector<std::string> after;
    for (const std::string& c : board.commandsFrom(mark))
        if (c != "M105")
            after.push_back(c);
    EXPECT_EQ(after, (std::vector<std::string>{"M112", "M140 S0", "M104 S0 T0"}));
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
}

TEST_F(Link, OtherThreadsKeepTheirBoundsWhileTheScreenGivesUpBehindThem)
{
    // About 11 s per silent attempt: long against the screen's bound.
    mutableTimings().serialEmptyReadSleepMs = 1000;
    mutableTimings().serialMaxEmptyReads = 10;
    ASSERT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
    board.setSilent(true);
    std::atomic<bool> workerDone{false};
    auto worker = std::async(std::launch::async, [&] {
        const QString reply = link->serialCheckCode("M114");
        workerDone = true;
        return reply;
    });
    ASSERT_TRUE(board.waitForCommandCount(2, testsupport::kHangLimit));  // the worker's M114 is on the line
    EXPECT_EQ(link->serialCheckCode("M105"), "send failed.");
    EXPECT_FALSE(workerDone.load()) << "the screen waited for the other thread's exchange";
    EXPECT_FALSE(link->boardAnswering());
    EXPECT_EQ(worker.get(), "send failed.");
    // The worker made both of its attempts although the link knew the board silent.
    const std::vector<std::string> cmds = board.commands();
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::string("M114")), 2);
    board.setSilent(false);
    ASSERT_TRUE(testsupport::answersWithin(link, testsupport::kHangLimit));
}

// A sender that takes the line again as soon as it has let go of it (the
// print thread streaming a job) lets a waiting screen exchange go next: the
// status poll's "M105" follows at most the sender's exchange in flight and
// one it had begun to take, however many the sender could fit in meanwhile.
TEST_F(Link, ScreenExchangeGoesNextWhileASenderKeepsTheLineBusy)
{
    board.setAnswerInstantly(true);
    board.setMotionSpeedFactor(100000);
    board.setLineBytesPerSecond(11520);
    std::atomic<bool> stop{false};
    std::thread sender([&] {
        for (int i = 0; !stop; ++i)
            link->serialSendCode(QString("G1 X%1 Y%1 E%2 F12000").arg(i % 50).arg(i));
    });
    ASSERT_TRUE(board.waitForCommandCount(20, testsupport::kHangLimit));
    for (int round = 0; round < 20; ++round) {
        const std::size_t start = board.commandCount();
        ASSERT_TRUE(link->serialCheckCode("M105").startsWith("T:")) << round;
        const std::vector<std::string> cmds = board.commandsFrom(start);
        const auto poll = std::find(cmds.begin(), cmds.end(), std::string("M105"));
        ASSERT_NE(poll, cmds.end()) << round;
        EXPECT_LE(poll - cmds.begin(), 2) << "round " << round << ": the screen waited behind the sender";
        std::this_thread::sleep_for(20ms);
    }
    stop = true;
    sender.join();
    board.setLineBytesPerSecond(0);
}

TEST_F(Link, AfterCloseTheNextExchangeFailsAndTheOneAfterItWorks)
{
    link->serialClose();
    EXPECT_EQ(link->serialCheckCode("M105"), "send failed.");
    EXPECT_EQ(board.commandCount(), 0u);
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
}

TEST_F(Link, ClosingAndReopeningThePortWhileTheProberAsksASilentBoard)
{
    // Counted silent: the link's prober asks the board on the port again and
    // again from its own thread.
    board.setSilent(true);
    EXPECT_EQ(link->serialCheckCode("M105"), "send failed.");
    ASSERT_FALSE(link->boardAnswering());
    // The update page takes the port away and gives it back meanwhile, from
    // the screen's thread; each round waits for one more question of the
    // prober.
    for (int round = 0; round < 5; ++round) {
        const std::size_t asked = board.commandCount();
        link->serialClose();
        link->serialReopen();
        ASSERT_TRUE(board.waitForCommandCount(asked + 1, testsupport::kHangLimit)) << "round " << round;
    }
    board.setSilent(false);
    ASSERT_TRUE(testsupport::answersWithin(link, testsupport::kHangLimit));
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
}

TEST_F(Link, FlowControlWaitsForTheLineAndAFreeSlot)
{
    board.setSlotsStuckAtZero(true);
    EXPECT_EQ(link->serialSendCode("G1 X1 F6000"), "ok 0\r\n");

    std::atomic<bool> done{false};
    QString result;
    std::thread sender([&] {
        result = link->serialSendCode("G1 X2 F6000");
        done = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(done.load());
    const std::size_t before = board.commandCount();
    board.setSlotsStuckAtZero(false);
    sender.join();
    EXPECT_TRUE(result.startsWith("ok"));
    const std::vector<std::string> cmds = board.commands();
    ASSERT_GE(cmds.size(), before + 2);
    EXPECT_EQ(cmds[cmds.size() - 2], "M117");
    EXPECT_EQ(cmds.back(), "G1 X2 F6000");
}

TEST_F(Link, TwoSendersNeverOverfillTheBoardBuffer)
{
    board.setAnswerInstantly(true);
    board.setMotionSpeedFactor(200);
    auto send = [&](const char* axis) {
        for (int i = 0; i < 1000; ++i)
            link->serialSendCode(QString("G1 %1%2 F12000").arg(axis).arg(i % 50));
    };
    std::thread a(send, "X");
    std::thread b(send, "Y");
    a.join();
    b.join();
    EXPECT_EQ(board.overfillCount(), 0);
    std::size_t moves = 0;
    for (const std::string& c : board.commands())
        moves += c.rfind("G1 ", 0) == 0;
    EXPECT_EQ(moves, 2000u);
}

TEST_F(Link, LineHeldHighFailsTheSlotWaitWhileQueriesGoOn)
{
    board.setSlotsStuckAtZero(true);
    board.setGpioStuckHigh(true);
    link->serialSendCode("G1 X1");  // count now 0

    std::atomic<bool> done{false};
    QString result;
    std::thread sender([&] {
        result = link->serialSendCode("G1 X2");
        done = true;
    });
    int queries = 0;
    while (!done.load()) {
        EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
        ++queries;
    }
    sender.join();
    EXPECT_EQ(result, "statusCheck failed");
    EXPECT_GT(queries, 0);
    const std::vector<std::string> cmds = board.commands();
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::string("G1 X2")), 0);
}

TEST_F(Link, ZeroFreeSlotsWhileTheLineIsLowArePacedAndBounded)
{
    board.setSlotsReportedZero(true);
    link->serialSendCode("G1 X1");  // count now 0
    const std::size_t before = board.commandCount();
    QElapsedTimer timer;
    timer.start();
    auto send = std::async(std::launch::async, [this] { return link->serialSendCode("G1 X2"); });
    const bool ended = send.wait_for(testsupport::kHangLimit) == std::future_status::ready;
    board.clearFaults();
    ASSERT_TRUE(ended) << "the slot wait never gave up";
    EXPECT_EQ(send.get(), "statusCheck failed");

    const std::vector<std::string> cmds = board.commands();
    const long rounds = std::count(cmds.begin() + static_cast<long>(before), cmds.end(), std::string("M117"));
    const int maxPolls = timings().bufferFreeMaxPolls;
    EXPECT_GE(rounds, 2);
    EXPECT_LE(rounds, maxPolls + 2);
    // One poll period between two rounds at least.
    EXPECT_GE(timer.elapsed(), (rounds - 1) * timings().bufferFreePollMs);
    EXPECT_EQ(std::count(cmds.begin(), cmds.end(), std::string("G1 X2")), 0);
}

TEST_F(Link, TricklingPeerFailsTheAttemptInTimeAndTheLinkGoesOn)
{
    // A byte now and then without a line end must not hold the exchange (and
    // with it every other one) until 512 bytes have come.
    // The port may still be open on an earlier board's line: reach this one.
    for (int i = 0; i < 3 && !link->serialCheckCode("M105").startsWith("T:"); ++i) {
    }
    ASSERT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
    board.setTrickle(80ms);
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(link->serialCheckCode("M105"), "send failed.");
    const int perAttempt = 100 * timings().serialReadWaitDeciseconds * (timings().serialMaxEmptyReads + 1) +
                           timings().serialEmptyReadSleepMs * timings().serialMaxEmptyReads;
    // The one bound here below the hang bound: the 41 s it tells apart
    // cannot be made longer (the line's buffer and read wait fix it), and
    // the attempts end in well under a second.
    EXPECT_LT(timer.elapsed(), 2 * perAttempt + 30000) << "512 bytes take 41 s";
    board.setTrickle(0ms);
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
}

TEST_F(Link, ReportsPassedOverNeverStretchAnExchangeBeyondItsTwoAttempts)
{
    // A board that never answers a move but writes a temperature report
    // unasked, more often than one read waits: each report is passed over,
    // and the exchange still ends when its two attempts are spent.
    for (int i = 0; i < 3 && !link->serialCheckCode("M105").startsWith("T:"); ++i) {
    }
    ASSERT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
    board.setSilent(true);
    board.setUnsolicitedReports(std::chrono::milliseconds(std::max(10, 25 * timings().serialReadWaitDeciseconds)));

    // Off the screen's thread, with no bound but the link's own (as the
    // print streamer's exchanges run). The reports stop only at the
    // watchdog: an exchange still running then never ended by itself.
    std::promise<QString> reply;
    std::future<QString> ended = reply.get_future();
    std::thread sender([this, &reply] { reply.set_value(link->serialCheckCode("G1 X5")); });
    const bool endedWhileReporting = ended.wait_for(std::chrono::milliseconds(testsupport::kHangLimitMs)) == std::future_status::ready;
    board.setUnsolicitedReports(0ms);
    sender.join();
    EXPECT_TRUE(endedWhileReporting) << "the exchange outlived its two attempts";
    EXPECT_EQ(ended.get(), "send failed.");
    const std::vector<std::string> sent = board.commands();
    EXPECT_EQ(std::count(sent.begin(), sent.end(), std::string("G1 X5")), 2) << testing::PrintToString(sent);

    board.setSilent(false);
    ASSERT_TRUE(board.waitUntilIdle(testsupport::kHangLimit));
    std::this_thread::sleep_for(200ms);
    EXPECT_TRUE(link->serialCheckCode("M105").startsWith("T:"));
}

TEST_F(Link, BufferFreeLineIsNotInheritedByStartedTools)
{
    ASSERT_GE(SerialObject::m_gpioBufCheckFd, 0);
    EXPECT_NE(::fcntl(SerialObject::m_gpioBufCheckFd, F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(Link, ReplyWithoutADigitIsAParseFailureAndKeepsTheCount)
{
    board.scriptReply("M104", "ok");
    EXPECT_EQ(link->serialSendCode("M104 S200 T0"), "Send failed for parseResult.");
    // The count stayed at its last value, so the next command goes out at once.
    EXPECT_TRUE(link->serialSendCode("M140 S60").startsWith("ok"));
}

TEST(LinkParse, FirstRunOfDigitsIsTheSlotCount)
{
    struct Case {
        const char* reply;
        int ret;
        int count;
    } cases[] = {
        {"ok 7\r\n", 0, 7},
        {"T:25 /0 ok 3", 0, 25},
        {"free:-4", 0, 4},
        {"ok\r\n", -1, 99},
        {"", -1, 99},
    };
    testsupport::useFastTimings();
    sim::BoardSim board(testsupport::sandboxRoot());
    ASSERT_TRUE(board.start());
    SerialObject* link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
    ASSERT_NE(link, nullptr);
    for (const Case& c : cases) {
        int count = 99;
        EXPECT_EQ(link->parseResult(c.reply, count), c.ret) << c.reply;
        EXPECT_EQ(count, c.count) << c.reply;
    }
}

TEST(LinkInstance, UnopenableDeviceGivesNullAndIsTriedAgain)
{
    // Each try keeps the path it tried and sets the buffer-free line up.
    const QString missing = DevicePaths::path(QStringLiteral("/dev/ttyS9"));
    EXPECT_EQ(SerialObject::getInstance(missing, 131), nullptr);
    EXPECT_EQ(SerialObject::dev, missing);
    EXPECT_LT(SerialObject::m_gpioBufCheckFd, 0);

    sim::BoardSim board(testsupport::sandboxRoot());
    ASSERT_TRUE(board.start());
    EXPECT_EQ(SerialObject::getInstance(missing, 131), nullptr);
    EXPECT_GE(SerialObject::m_gpioBufCheckFd, 0);
    const std::string value = std::filesystem::canonical(board.gpioValuePath(131)).string();
    const int before = testsupport::descriptorsOpenOn(value);
    SerialObject* link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
    ASSERT_NE(link, nullptr);
    EXPECT_GE(SerialObject::m_gpioBufCheckFd, 0);
    // The earlier try's line descriptor was closed when the line was set up again.
    EXPECT_EQ(testsupport::descriptorsOpenOn(value), before);
    EXPECT_EQ(SerialObject::getInstance(kNoPort, 7), link);
    EXPECT_EQ(SerialObject::dev, DevicePaths::path("/dev/ttyS2"));
}
