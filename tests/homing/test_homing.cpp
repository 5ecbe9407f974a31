#include "Execute/executegetserialobject.h"
#include "Execute/executereturnhome.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"
#include "tests/support/watchdog.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using sim::Axis;

namespace {

// Counts the callbacks and where they arrived.
struct Page : ReturnHomeListener {
    void checkReturnHomeDone() override
    {
        ++calls;
        if (QThread::currentThread() != QCoreApplication::instance()->thread())
            ++offGuiThread;
    }
    void returnHomeFailed() override { ++failures; }
    int calls = 0;
    int offGuiThread = 0;
    int failures = 0;
};

QStringList& messages()
{
    static QStringList list;
    return list;
}

QtMessageHandler previousHandler = nullptr;

void keepMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    messages().append(text);
    if (previousHandler)
        previousHandler(type, context, text);
}

// Runs the event loop, on which the sequencer lives, for a while.
void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// Runs the event loop until pred holds.
bool pumpUntil(const std::function<bool()>& pred, int timeoutMs = testsupport::kHangLimitMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!pred()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        waitMs(2);
    }
    return true;
}

std::vector<std::string> withoutPolls(const std::vector<std::string>& commands)
{
    std::vector<std::string> out;
    for (const std::string& c : commands)
        if (c != "M119")
            out.push_back(c);
    return out;
}

std::vector<sim::RecordEntry> commandEntries(const sim::BoardSim& board)
{
    std::vector<sim::RecordEntry> out;
    for (const sim::RecordEntry& e : board.record())
        if (e.kind == sim::RecordEntry::Kind::Command)
            out.push_back(e);
    return out;
}

std::size_t countOf(const std::vector<std::string>& commands, const std::string& text)
{
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), text));
}

// One axis: approach, contact ("M112"), back-off cut short by "M112", slow
// approach, second contact ("M112").
std::vector<std::string> axisSequence(const std::string& approach, const std::string& backOff,
                                      const std::string& slow)
{
    return {approach, "M112", backOff, "M112", slow, "M112"};
}

const std::vector<std::string> kX = axisSequence("G1 X-300 F2000", "G1 X300 F1000", "G1 X-300 F1000");
const std::vector<std::string> kY = axisSequence("G1 Y-300 F2000", "G1 Y300 F1000", "G1 Y-300 F1000");
const std::vector<std::string> kZ = axisSequence("G1 Z-300 F300", "G1 Z300 F300", "G1 Z-300 F100");

std::vector<std::string> concat(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One simulator for the whole program: the link keeps its port for the life
// of the process, as on the device.
class Homing : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        board = new sim::BoardSim(testsupport::sandboxRoot());
        ASSERT_TRUE(board->start()) << board->errorString();
        ASSERT_NE(SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131), nullptr);
        ASSERT_NE(ExecuteGetSerialObject()->serial(), nullptr);
        previousHandler = qInstallMessageHandler(keepMessage);
    }

    static void TearDownTestSuite()
    {
        qInstallMessageHandler(previousHandler);
        delete board;
        board = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(board, nullptr);
        mutableTimings() = Timings{};
        // Short back-offs keep the runs quick; one test runs them at full length.
        mutableTimings().homingBackOffXYMs = 60;
        mutableTimings().homingBackOffZMs = 150;
        board->clearFaults();
        board->setMotionSpeedFactor(1.0);
        // Heads a few millimetres from their end stops.
        board->setMachinePosition(Axis::X, 8);
        board->setMachinePosition(Axis::Y, 8);
        board->setMachinePosition(Axis::Z, 2);
        board->clearRecord();
        messages().clear();
        homing = ExecuteReturnHome();
        homing->setObject(nullptr);
    }

    void TearDown() override
    {
        // Leave no run behind for the next test.
        homing->setObject(nullptr);
        waitMs(3 * timings().homingPollMs);
        board->clearFaults();
        mutableTimings() = Timings{};
    }

    bool pumpUntilCalled(const Page& page, int timeoutMs = testsupport::kHangLimitMs)
    {
        return pumpUntil([&] { return page.calls > 0; }, timeoutMs);
    }

    static sim::BoardSim* board;
    CExecuteReturnHome* homing = nullptr;
    // Runs and modal messages that never end fail the test instead of hanging.
    testsupport::Watchdog watchdog;
};

sim::BoardSim* Homing::board = nullptr;

TEST_F(Homing, FullRunHomesXYThenZAtFullTimingsAndCallsBackOnce)
{
    mutableTimings() = Timings{};
    Page page;
    homing->setObject(&page);
    homing->returnHome(false);
    EXPECT_EQ(page.calls, 0);  // never from inside returnHome
    ASSERT_TRUE(pumpUntilCalled(page));
    const std::size_t afterRun = board->commandCount();
    waitMs(500);

    EXPECT_EQ(page.calls, 1);
    EXPECT_EQ(page.offGuiThread, 0);
    // Nothing follows the last contact, although every stop stays triggered.
    EXPECT_EQ(board->commandCount(), afterRun);
    EXPECT_TRUE(board->endstopHit(Axis::X));
    EXPECT_TRUE(board->endstopHit(Axis::Y));
    EXPECT_TRUE(board->endstopHit(Axis::Z));
    EXPECT_TRUE(messages().contains(QStringLiteral("zReturnHome completed")));
    EXPECT_FALSE(messages().contains(QStringLiteral("XYReturnHome completed")));
    homing->setObject(nullptr);

    const std::vector<std::string> commands = board->commands();
    EXPECT_EQ(withoutPolls(commands), concat({kX, kY, kZ}));

    // Each approach is followed by polls only, and each contact's "M112"
    // answers a poll. Polls come 100 ms apart; each back-off lasts its time.
    const std::vector<sim::RecordEntry> entries = commandEntries(*board);
    ASSERT_EQ(entries.size(), commands.size());
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const std::string& prev = entries[i - 1].command;
        const std::string& cur = entries[i].command;
        const std::int64_t gap = entries[i].timeMs - entries[i - 1].timeMs;
        if (cur == "M112" && prev.rfind("G1", 0) == 0) {
            const bool z = prev.find('Z') != std::string::npos;
            EXPECT_GE(gap, z ? 1300 - 5 : 400 - 5) << "back-off " << prev;
            EXPECT_LT(gap, (z ? 1300 : 400) + 5000) << "back-off " << prev;
        } else if (cur == "M112") {
            EXPECT_EQ(prev, "M119") << "entry " << i;
        } else if (cur == "M119" && prev == "M119") {
            EXPECT_GE(gap, 100 - 5) << "poll period at entry " << i;
        }
    }
    EXPECT_GE(countOf(commands, "M119"), 6u);
}

TEST_F(Homing, XYOnlyLeavesZAloneAndCallsBackAfterTheSecondYContact)
{
    Page page;
    homing->setObject(&page);
    homing->returnHome(true);
    ASSERT_TRUE(pumpUntilCalled(page));
    const std::size_t afterRun = board->commandCount();
    waitMs(300);

    EXPECT_EQ(page.calls, 1);
    EXPECT_EQ(page.offGuiThread, 0);
    EXPECT_EQ(board->commandCount(), afterRun);
    EXPECT_EQ(withoutPolls(board->commands()), concat({kX, kY}));
    for (const std::string& c : board->commands())
        EXPECT_EQ(c.find('Z'), std::string::npos) << c;
    EXPECT_DOUBLE_EQ(board->machinePosition(Axis::Z), 2.0);
    EXPECT_TRUE(messages().contains(QStringLiteral("XYReturnHome completed")));
    EXPECT_FALSE(messages().contains(QStringLiteral("zReturnHome completed")));
}

TEST_F(Homing, ClearingTheListenerDuringYStopsTheAxisWithoutCallbackAndALaterRunStartsFromX)
{
    board->setMachinePosition(Axis::Y, 200);  // a long Y approach
    Page page;
    homing->setObject(&page);
    homing->returnHome(false);
    ASSERT_TRUE(pumpUntil(
        [&] {
            const auto c = board->commands();
            return std::find(c.begin(), c.end(), "G1 Y-300 F2000") != c.end();
        },
        30000));
    waitMs(150);  // a few Y polls

    const std::size_t before = board->commandCount();
    homing->setObject(nullptr);
    QElapsedTimer sinceCancel;
    sinceCancel.start();
    ASSERT_TRUE(pumpUntil([&] { return board->commandCount() >= before + 2; }));
    // At the next poll, well before the axis reaches its end stop (its
    // position below); the bound only catches a hang.
    EXPECT_LT(sinceCancel.elapsed(), testsupport::kHangLimitMs);
    waitMs(400);

    std::vector<std::string> commands = board->commands();
    ASSERT_EQ(commands.size(), before + 2);
    EXPECT_EQ(commands[before], "M119");
    EXPECT_EQ(commands[before + 1], "M112");
    EXPECT_EQ(page.calls, 0);
    EXPECT_FALSE(board->isMoving());
    EXPECT_GT(board->machinePosition(Axis::Y), 1.0);
    EXPECT_EQ(withoutPolls(commands), concat({kX, {"G1 Y-300 F2000", "M112"}}));

    // A new run starts again from X with every flag cleared.
    board->setMachinePosition(Axis::Y, 8);
    board->setMachinePosition(Axis::X, 8);
    board->clearRecord();
    homing->setObject(&page);
    homing->returnHome(false);
    ASSERT_TRUE(pumpUntilCalled(page));
    waitMs(300);
    EXPECT_EQ(page.calls, 1);
    EXPECT_EQ(withoutPolls(board->commands()), concat({kX, kY, kZ}));
}

TEST_F(Homing, AxisAlreadyOnItsEndStopBacksOffWithinTheFirstPoll)
{
    board->setMachinePosition(Axis::X, 0);
    Page page;
    homing->setObject(&page);
    homing->returnHome(true);

    // returnHome has made the first X poll: contact, back-off, slow approach.
    EXPECT_EQ(board->commands(),
              (std::vector<std::string>{"G1 X-300 F2000", "M119", "M112", "G1 X300 F1000", "M112",
                                        "G1 X-300 F1000"}));
    EXPECT_EQ(page.calls, 0);

    ASSERT_TRUE(pumpUntilCalled(page));
    waitMs(300);
    EXPECT_EQ(page.calls, 1);
    EXPECT_EQ(withoutPolls(board->commands()), concat({kX, kY}));
}

TEST_F(Homing, WithoutListenerTheFirstPollStopsTheRun)
{
    struct Case {
        double xStart;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {50, {"G1 X-300 F2000", "M119", "M112"}},
        {0, {"G1 X-300 F2000", "M119", "M112", "G1 X300 F1000", "M112", "G1 X-300 F1000", "M112"}},
    };
    for (const Case& c : cases) {
        board->setMachinePosition(Axis::X, c.xStart);
        board->clearRecord();
        homing->returnHome(false);
        waitMs(400);
        EXPECT_EQ(board->commands(), c.expected) << "X at " << c.xStart;
    }
}

TEST_F(Homing, MalformedEndStopRepliesCountAsOpenAndTheRunKeepsPolling)
{
    // X sits on its stop, so a correctly read reply would trip at once.
    const std::string kMalformed[] = {
        "ok Endstop: X-max:0 Y-max:1 Z-max:1",  // the state digit
        "ok Endstop: x-max:1 Y-max:1 Z-max:1",  // case
        "ok Endstop: X-max: 1 Y-max:1 Z-max:1",  // a blank after the colon
        "ok Endstop:  X-max:1 Y-max:1 Z-max:1",  // an empty word shifts the rest
        "ok Endstop: Y-max:1 X-max:1",           // the text at another word
        "ok X-max:1",                            // too short
        "Z#%&!qwe",                              // noise
    };
    for (const std::string& reply : kMalformed) {
        board->setMachinePosition(Axis::X, 0);
        board->setMachinePosition(Axis::Y, 8);
        board->clearRecord();
        board->scriptReply("M119", reply, -1);
        Page page;
        homing->setObject(&page);
        homing->returnHome(true);
        // Polled on and on: three polls, however slow the machine.
        ASSERT_TRUE(pumpUntil([&] { return countOf(board->commands(), "M119") >= 3; })) << reply;
        const std::vector<std::string> polling = board->commands();
        EXPECT_EQ(withoutPolls(polling), (std::vector<std::string>{"G1 X-300 F2000"})) << reply;
        EXPECT_GE(countOf(polling, "M119"), 3u) << reply;

        // Once the board answers properly the run goes on to its end.
        board->clearScriptedReplies();
        EXPECT_TRUE(pumpUntilCalled(page)) << reply;
        EXPECT_EQ(page.calls, 1) << reply;
        EXPECT_EQ(withoutPolls(board->commands()), concat({kX, kY})) << reply;
        homing->setObject(nullptr);
    }
}

TEST_F(Homing, FailedEndStopExchangeCountsAsOpen)
{
    // A lost reply costs two short reads per attempt instead of ten.
    mutableTimings().serialMaxEmptyReads = 2;
    mutableTimings().serialEmptyReadSleepMs = 5;
    board->setMachinePosition(Axis::X, 40);
    Page page;
    homing->setObject(&page);
    homing->returnHome(true);
    ASSERT_EQ(board->commands(), (std::vector<std::string>{"G1 X-300 F2000", "M119"}));
    board->dropReplies(2);  // both attempts of the next poll: "send failed."

    ASSERT_TRUE(pumpUntilCalled(page));
    EXPECT_EQ(page.calls, 1);
    // The link asks a board that went unheard on its own ("M105") until it
    // answers again; the homing run's commands are the rest.
    std::vector<std::string> commands = board->commands();
    commands.erase(std::remove(commands.begin(), commands.end(), std::string("M105")), commands.end());
    EXPECT_EQ(withoutPolls(commands), concat({kX, kY}));
    // The failed poll was followed by further polls of X.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[1], "M119");
    EXPECT_EQ(commands[2], "M119");
    EXPECT_EQ(commands[3], "M119");
}

// A run that cannot end tells its page once and stops: a first move that
// the silent board never got, or axes that never reach their switches
// (stalled) within the run's bound. The page is never told from inside
// returnHome, the board gets the stop, and no poll or move follows.
TEST_F(Homing, RunThatCannotEndIsReportedOnceAndStopsTheBoard)
{
    mutableTimings().homingRunLimitMs = 1500;
    mutableTimings().linkProbeMs = 50;
    struct Case {
        const char* name;
        bool silent;
        std::vector<std::string> movesAfter;  // the moves the board sees
    };
    const Case cases[] = {
        // The approach is lost; the stop is kept for the board's return.
        {"silent board", true, {"M112"}},
        {"stalled axis", false, {"G1 X-300 F2000", "M112"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board->clearRecord();
        if (c.silent) {
            board->setSilent(true);
            // The link finds the board silent before the run starts.
            ExecuteGetSerialObject()->serial()->serialCheckCode(QStringLiteral("M105"));
            ASSERT_FALSE(ExecuteGetSerialObject()->serial()->boardAnswering());
        } else {
            board->setMotionHold(true);
        }
        Page page;
        homing->setObject(&page);
        QElapsedTimer run;
        run.start();
        homing->returnHome(false);
        EXPECT_EQ(page.failures, 0) << "told from inside returnHome";
        ASSERT_TRUE(pumpUntil([&] { return page.failures > 0; }));
        if (!c.silent) {
            EXPECT_GE(run.elapsed(), 1500) << "gave up before its bound";
        }
        board->setSilent(false);
        board->setMotionHold(false);
        ASSERT_TRUE(testsupport::answersWithin(ExecuteGetSerialObject()->serial(), testsupport::kHangLimit));
        const std::size_t settled = board->commandCount();
        waitMs(400);
        EXPECT_EQ(board->commandCount(), settled) << "the run went on";
        EXPECT_EQ(page.failures, 1);
        EXPECT_EQ(page.calls, 0);
        std::vector<std::string> moves = withoutPolls(board->commands());
        moves.erase(std::remove(moves.begin(), moves.end(), std::string("M105")), moves.end());
        EXPECT_EQ(moves, c.movesAfter);
        homing->setObject(nullptr);
    }
}

// With no link the accessor has told the user to reboot; a page that asks
// for homing then gets nothing sent and no callback, and nothing crashes.
// Runs in a fresh process so that the accessor is built without a link.
TEST(HomingWithoutLink, ReturnHomeSendsNothing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const testsupport::Watchdog watchdog("the accessor's message");
            CExecuteGetSerialObject::setLinkSource([]() -> SerialObject* { return nullptr; });
            QTimer answer;  // dismisses the accessor's modal message
            answer.setInterval(10);
            QObject::connect(&answer, &QTimer::timeout, [] {
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
            });
            answer.start();
            Page page;
            ExecuteReturnHome()->setObject(&page);
            ExecuteReturnHome()->returnHome(false);
            waitMs(300);
            ExecuteReturnHome()->setObject(nullptr);
            const bool clean = ExecuteGetSerialObject()->serial() == nullptr && page.calls == 0;
            std::error_code ec;
            std::filesystem::remove_all(testsupport::sandboxRoot(), ec);
            std::_Exit(clean ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
