// Print control while a job streams: a pause from the page's button, the
// moment queued target changes go out, the power-loss resume point of a
// job whose lines carry their own numbers, and where a pause or a resume
// puts the head back inside a relative stretch or after homing.
#include "sim/Machine.h"
#include "tests/streamer/streamer_fixture.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace streamertest;
using namespace std::chrono_literals;

TEST_F(Streamer, ButtonPauseStopsAfterTheNextLineAndRestoresItsPosition)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 200; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " Y" + std::to_string(i) + " Z0.3 E" + std::to_string(i) +
                        " F1200");
    board().setReplyDelay(30ms);
    startJob(writeJob("button.gcode", joinLines(lines)));
    ASSERT_TRUE(board().waitForCommand(lines[4], testsupport::kHangLimit));
    link->slo_printingPause();
    ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
    board().setReplyDelay(0ms);
    link->slo_printingContinue();
    ASSERT_TRUE(finishJob());

    const std::vector<std::string> cmds = jobCommands();
    const long retract = [&] {
        for (std::size_t i = 0; i < cmds.size(); ++i) {
            if (cmds[i].rfind("G1 E", 0) == 0 && cmds[i].find(" F2000") != std::string::npos)
                return static_cast<long>(i);
        }
        return -1L;
    }();
    ASSERT_GT(retract, 4);
    ASSERT_LT(retract + 14, static_cast<long>(cmds.size()));
    // Everything before the retract is job lines 1 to k; the last of them
    // decides the retract and the restore.
    const long k = retract;
    ASSERT_EQ(cmds[retract - 1], lines[k - 1]);
    EXPECT_EQ(cmds[retract], "G1 E" + std::to_string(k - 3) + " F2000");
    const std::vector<std::string> after(cmds.begin() + retract + 1, cmds.begin() + retract + 14);
    // The resume declares the retracted position and primes back to the
    // job's own before the next line, then gives back the job's feed rate.
    EXPECT_EQ(after, (std::vector<std::string>{
        "G1 Z3.3", "M104 S0 T0", "M140 S0", "M104 S200 T0", "M140 S55",
        "G1 X" + std::to_string(k) + " F1200", "G1 Y" + std::to_string(k) + " F1200", "G1 Z0.3 F1200",
        "G92 E" + std::to_string(k - 3), "G1 E" + std::to_string(k) + " F2000", "G1 F1200", lines[k],
        lines[k + 1]}));

    // Every job line went out once, in order.
    std::vector<std::string> jobLines;
    for (const std::string& c : cmds) {
        if (c.rfind("G1 X", 0) == 0 && c.find(" E") != std::string::npos)
            jobLines.push_back(c);
    }
    EXPECT_EQ(jobLines, lines);
    EXPECT_EQ(sigs->events(), (std::vector<std::string>{"printStart", "printPause", "printResume", "printOver"}));
}

TEST_F(Streamer, QueuedChangeSkipsTheM25LineAndFollowsAnEmptyOne)
{
    // At the M25 line the page queues a nozzle change and pauses; the change
    // is not sent at the M25 line but after the empty line that follows the
    // resume (dropped lines would not do).
    sigs->onSignal("readM25", [this] {
        link->printingAdjustNozzleTemp(230);
        link->slo_printingPause();
    });
    sigs->onSignal("printPause", [this] { link->slo_printingContinue(); });
    startJob(writeJob("queued.gcode",
                      joinLines({"G1 X1 Y1 Z0.3 E1 F1200", "M25", "", "M140 S1", "G1 X2 Y2 E2"})));
    ASSERT_TRUE(finishJob());

    const std::vector<std::string> cmds = jobCommands();
    ASSERT_GE(cmds.size(), 11u);
    EXPECT_EQ(cmds[0], "G1 X1 Y1 Z0.3 E1 F1200");
    EXPECT_EQ(cmds[1], "G1 E-2 F2000");  // no queued command in front of the pause
    EXPECT_EQ(std::vector<std::string>(cmds.end() - 11, cmds.end()),
              (std::vector<std::string>{"M104 S230 T0", "M140 S55",  // reheat to the new target
                                        "G1 X1 F1200", "G1 Y1 F1200", "G1 Z0.3 F1200", "G92 E-2", "G1 E1 F2000",
                                        "G1 F1200",
                                        "M104 S230 T0",  // the queued change, after the empty line
                                        "G1 X2 Y2 E2", "M107"}));
    EXPECT_EQ(sigs->events(),
              (std::vector<std::string>{"printStart", "readM25", "printPause", "printResume", "printOver"}));
}

TEST_F(Streamer, NumberedLinesResumeAtTheirOwnNumber)
{
    config->setPowerOffResumePrintStatus(true);
    std::vector<std::string> lines = {"; job start", "; numbered below"};
    for (int n = 1; n <= 30; ++n) {
        const std::string N = std::to_string(n);
        lines.push_back(n == 5 ? "N5 G1 Z0.3 F600" : "N" + N + " G1 X" + N + " Y" + N + " E" + N + " F1800");
    }
    // Saved 20: the job restarts at its own number 10 (file line 12), not at
    // file line 10.
    link->setPoweroffResumePrint(20);
    startJob(writeJob("numbered.gcode", joinLines(lines)));
    ASSERT_TRUE(finishJob());

    // The head returns to where line 10 starts: the end of line 9.
    std::vector<std::string> expected = {"M104 S200 T0", "M140 S55",      "G92 E9",        "G1 E6 F2000",
                                         "G92 Z10.3",    "G1 X9 F1800",   "G1 Y9 F1800",   "G1 Z0.3 F1800",
                                         "G1 E14 F2000", "G92 E9",        "G1 F1800"};
    expected.insert(expected.end(), lines.begin() + 11, lines.end());
    expected.push_back("M107");
    EXPECT_EQ(jobCommands(), expected);
    EXPECT_EQ(sigs->events(), (std::vector<std::string>{"printStart", "printOver"}));
    waitForResumeWriter();
}

namespace {

// A job with relative stretches, one of them holding an arc: every resume
// or pause inside them has to add their distances to where the last
// absolute move left the head.
const std::vector<std::string> kRelativeJob = {
    "G90", "M82", "G1 Z0.3 F3000", "G1 X50 Y50 F6000", "G1 X60 Y50 E1 F1200", "G91", "G1 X10 Y5 E0.5",
    "G1 X-4 Y8 Z0.2 E0.5", "G2 X5 Y5 I5 J0 E0.5", "G1 X3 E0.2", "G90", "G1 X100 Y100 E6", "G91",
    "G1 Y-12 E0.4", "G1 X7 Y3 E0.3", "G90", "G1 X110 Y95 E7.5",
};

// On the model machine: the job's lines from `resumed` of the commands the
// board received on (from `fileFrom` of the file) start where the file's
// lines start and end where they end.
void expectJobGoesOnFromTheFilesPosition(const std::vector<std::string>& machine, std::size_t resumed,
                                         const std::vector<std::string>& file, std::size_t fileFrom)
{
    ASSERT_EQ(machine.size() - resumed, file.size() - fileFrom);
    const std::vector<sim::ReplayStep> got = sim::replayMachine(machine);
    const std::vector<sim::ReplayStep> want = sim::replayMachine(file);
    for (const int axis : {0, 1, 2})
        ASSERT_NEAR(got[resumed].from[axis], want[fileFrom].from[axis], 0.01)
            << "axis " << axis << " where the job goes on: " << testing::PrintToString(machine);
    for (std::size_t i = 0; resumed + i < machine.size(); ++i) {
        ASSERT_EQ(machine[resumed + i], file[fileFrom + i]);
        for (const int axis : {0, 1, 2})
            EXPECT_NEAR(got[resumed + i].to[axis], want[fileFrom + i].to[axis], 0.01)
                << "axis " << axis << " after " << machine[resumed + i];
    }
}

}  // namespace

TEST_F(Streamer, PowerLossResumeInsideARelativeStretchRestoresTheFilesPosition)
{
    config->setPowerOffResumePrintStatus(true);
    // Each line from the first one with a known X and Y on.
    for (std::size_t line = 5; line <= kRelativeJob.size(); ++line) {
        SCOPED_TRACE("resume at line " + std::to_string(line) + ": " + kRelativeJob[line - 1]);
        link->setPoweroffResumePrint(static_cast<int>(line) + 10);
        board().clearRecord();
        delete sigs;
        sigs = new SignalLog(link);
        startJob(writeJob("relative.gcode", joinLines(kRelativeJob)));
        ASSERT_TRUE(finishJob());
        ASSERT_EQ(sigs->events(), (std::vector<std::string>{"printStart", "printOver"}));

        // The restore, then the job from the resume line to its end.
        std::vector<std::string> cmds = jobCommands();
        ASSERT_FALSE(cmds.empty());
        ASSERT_EQ(cmds.back(), "M107");
        cmds.pop_back();
        const std::size_t rest = kRelativeJob.size() - (line - 1);
        ASSERT_GT(cmds.size(), rest);
        // The machine as the power loss left it: the head where the file put
        // it before the resume line, lifted 10 mm by the page.
        std::vector<std::string> machine(kRelativeJob.begin(), kRelativeJob.begin() + static_cast<long>(line - 1));
        machine.insert(machine.end(), {"G91", "G1 Z10", "G90", "M82"});
        const std::size_t resumed = machine.size() + cmds.size() - rest;
        machine.insert(machine.end(), cmds.begin(), cmds.end());
        expectJobGoesOnFromTheFilesPosition(machine, resumed, kRelativeJob, line - 1);
    }
    waitForResumeWriter();
}

TEST_F(Streamer, PauseWithMovesQueuedRestoresWhereTheJobsLinesLeaveTheHead)
{
    // The board still has moves queued when the pause asks where the head
    // is: it holds before the first of them, and reports the head there.
    const struct {
        const char* name;
        std::vector<std::string> job;
        const char* holdAt;
    } cases[] = {
        {"inside a relative stretch", [] {
             std::vector<std::string> job = kRelativeJob;
             job.insert(job.begin() + 10, "M25");
             return job;
         }(), "G1 X-4 Y8"},
        {"right after homing",
         {"G90", "G1 X50 Y50 Z5 F6000", "G1 X60 Y50 E1 F1200", "G28", "M25", "G1 X10 Y10 Z0.3 F3000",
          "G1 X20 Y20 E2"},
         "G28"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> file = c.job;
        const auto m25 = std::find(file.begin(), file.end(), "M25");
        const std::size_t paused = static_cast<std::size_t>(m25 - file.begin());
        file.erase(m25);

        board().clearRecord();
        board().holdAt(c.holdAt);
        delete sigs;
        sigs = new SignalLog(link);
        sigs->onSignal("readM25", [this] { link->slo_printingPause(); });
        startJob(writeJob("queued.gcode", joinLines(c.job)));
        // The pause has asked and waits for the board to come to rest, which
        // stands before the held command.
        ASSERT_TRUE(board().waitForCommand("M122", 60s));
        const auto guard = std::chrono::steady_clock::now() + 60s;
        while (!board().motionHeld() && std::chrono::steady_clock::now() < guard)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(board().motionHeld());
        board().setMotionHold(false);
        ASSERT_TRUE(sigs->waitFor("printPause", 60s));
        link->slo_printingContinue();
        ASSERT_TRUE(finishJob());
        ASSERT_EQ(sigs->events(),
                  (std::vector<std::string>{"printStart", "readM25", "printPause", "printResume", "printOver"}));

        std::vector<std::string> cmds = jobCommands();
        ASSERT_FALSE(cmds.empty());
        ASSERT_EQ(cmds.back(), "M107");
        cmds.pop_back();
        ASSERT_GT(cmds.size(), file.size());
        ASSERT_TRUE(std::equal(file.begin(), file.begin() + static_cast<long>(paused), cmds.begin()));
        expectJobGoesOnFromTheFilesPosition(cmds, cmds.size() - (file.size() - paused), file, paused);
    }
}

namespace {

// Sets a timing for one test and puts the shipped test value back after it.
class TimingOverride
{
public:
    TimingOverride(int Timings::*field, int value) : m_field(field), m_saved(mutableTimings().*field)
    {
        mutableTimings().*field = value;
    }
    ~TimingOverride() { mutableTimings().*m_field = m_saved; }

private:
    int Timings::*m_field;
    int m_saved;
};

std::vector<std::string> jobMoves(const std::vector<std::string>& cmds)
{
    std::vector<std::string> out;
    for (const std::string& c : cmds) {
        if (c.rfind("G1 X", 0) == 0 && c.find(" Y") != std::string::npos)
            out.push_back(c);
    }
    return out;
}

}  // namespace

TEST_F(Streamer, PauseWhileALineIsRefusedRestoresTheLastLineTakenAndParksBeforeSignalling)
{
    // Slot waits fail quickly, so lines and pause commands are refused
    // until the board has room again.
    TimingOverride polls(&Timings::bufferFreeMaxPolls, 5);
    // The job gives no Z: the head starts at height 0 whatever an earlier
    // test left.
    board().setPosition(sim::Axis::Z, 0.0);
    // Long enough that the job is still running when the test makes the
    // board refuse lines, however far a busy machine's streamer got first.
    std::vector<std::string> lines;
    for (int i = 1; i <= 2000; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " Y" + std::to_string(i) + " E" + std::to_string(i) + " F1200");
    bool heatersOffFirst = false;
    sigs->onSignal("printPause", [&] {
        const std::vector<std::string> cmds = board().commands();
        heatersOffFirst = indexOf(cmds, "M104 S0 T0") >= 0 && indexOf(cmds, "M140 S0") >= 0;
    });
    startJob(writeJob("refused.gcode", joinLines(lines)));
    ASSERT_TRUE(board().waitForCommand(lines[4], testsupport::kHangLimit));
    board().setSlotsStuckAtZero(true);
    std::this_thread::sleep_for(300ms);  // a line is being refused and sent again
    link->slo_printingPause();
    std::this_thread::sleep_for(500ms);  // retract refused meanwhile
    EXPECT_FALSE(sigs->waitFor("printPause", 0ms));
    board().setSlotsStuckAtZero(false);
    ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
    EXPECT_TRUE(heatersOffFirst);
    link->slo_printingContinue();
    ASSERT_TRUE(finishJob());

    const std::vector<std::string> cmds = jobCommands();
    // Line k was the last one the board took before the pause.
    long retract = -1;
    for (std::size_t i = 0; i < cmds.size() && retract < 0; ++i) {
        if (cmds[i].find(" F2000") != std::string::npos)
            retract = static_cast<long>(i);
    }
    ASSERT_GE(retract, 5) << testing::PrintToString(cmds);
    ASSERT_LT(retract + 13, static_cast<long>(cmds.size()));
    const long k = retract;
    const std::string K = std::to_string(k);
    EXPECT_EQ(cmds[retract - 1], lines[k - 1]);
    EXPECT_EQ(cmds[retract], "G1 E" + std::to_string(k - 3) + " F2000");
    EXPECT_EQ(std::vector<std::string>(cmds.begin() + retract + 1, cmds.begin() + retract + 13),
              (std::vector<std::string>{"G1 Z3", "M104 S0 T0", "M140 S0", "M104 S200 T0", "M140 S55",
                                        "G1 X" + K + " F1200", "G1 Y" + K + " F1200", "G1 Z0 F1200",
                                        "G92 E" + std::to_string(k - 3), "G1 E" + K + " F2000", "G1 F1200",
                                        lines[k]}));
    EXPECT_EQ(jobMoves(cmds), lines);  // every job line once, in order
    EXPECT_EQ(sigs->events(), (std::vector<std::string>{"printStart", "printPause", "printResume", "printOver"}));
}

TEST_F(Streamer, NozzleChangeDuringTheReheatReachesTheBoardAndIsWaitedFor)
{
    sigs->onSignal("readM25", [this] { link->slo_printingPause(); });
    int resumedAt = 0;
    sigs->onSignal("printResume", [&] { resumedAt = link->currentNozzleTemp(); });
    startJob(writeJob("reheat.gcode", joinLines({"G1 X1 Y1 Z0.3 E1 F1200", "M25", "G1 X2 Y2 E2"})));
    ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
    board().setHeatSpeedFactor(20);  // a reheat that takes a few seconds
    board().setNozzleTemp(30);
    board().setBedTemp(55);
    const std::size_t before = board().commandCount();
    link->slo_printingContinue();
    ASSERT_TRUE(board().waitForCommand("M140 S55", 30s, before));  // the reheat has begun
    link->printingAdjustNozzleTemp(240);
    ASSERT_TRUE(board().waitForCommand("M104 S240 T0", 10s, before));
    ASSERT_TRUE(sigs->waitFor("printResume", testsupport::kHangLimit));
    EXPECT_GE(resumedAt, 238);
    EXPECT_DOUBLE_EQ(board().nozzleTarget(), 240.0);
    board().setHeatSpeedFactor(1000);
    ASSERT_TRUE(finishJob());
    link->slo_printCtlInit();
}

TEST_F(Streamer, NewJobStartsCleanAfterOneWithAHighTargetAndARestorePoint)
{
    sigs->onSignal("readM25", [this] { link->slo_printingPause(); });
    sigs->onSignal("printPause", [this] { link->slo_printingContinue(); });
    startJob(writeJob("hot.gcode", joinLines({"M104 S250 T0", "G1 X10 Y10 Z0.3 E5 F1200", "M25", "G1 X11 Y11 E6"})));
    ASSERT_TRUE(finishJob());
    ASSERT_EQ(sigs->events(),
              (std::vector<std::string>{"printStart", "readM25", "printPause", "printResume", "printOver"}));

    // The page sets the next job's targets; that job gives no X, Y, E or F
    // before its pause.
    delete sigs;
    sigs = new SignalLog(link);
    sigs->onSignal("readM25", [this] { link->slo_printingPause(); });
    sigs->onSignal("printPause", [this] { link->slo_printingContinue(); });
    link->HeatingTolvane(200, 55);
    board().clearRecord();
    board().scriptReply("M114", "ok X:30.00 Y:40.00 Z:0.30 A:0.00", -1);
    startJob(writeJob("clean.gcode", joinLines({"G1 Z0.3", "M25", "G1 Z0.4"})));
    ASSERT_TRUE(finishJob());
    const std::vector<std::string> cmds = withoutQueries(board().commands());
    EXPECT_EQ(cmds, (std::vector<std::string>{
        "M104 S200 T0", "M140 S55", "G1 Z0.3",
        "G1 E-3 F2000", "G1 Z3.3", "M104 S0 T0", "M140 S0", "M104 S200 T0", "M140 S55",
        "G1 X30.00", "G1 Y40.00", "G1 Z0.3", "G92 E-3", "G1 E0 F2000",  // no feed rate known: the board keeps its own
        "G1 Z0.4", "M107"}));
}

TEST_F(Streamer, LineRefusedForTheFlowControlLockIsSentAgain)
{
    TimingOverride lockWait(&Timings::gpioMutexWaitMs, 200);
    TimingOverride slotWait(&Timings::bufferFreeMaxPolls, 100000);
    std::vector<std::string> lines;
    for (int i = 1; i <= 10; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " Y1 F6000");

    // Another sender holds the flow-control lock while it waits for a slot.
    board().setSlotsStuckAtZero(true);
    link->serialSendCode("G4 P0");
    std::thread other([this] { link->serialSendCode("G4 P1"); });
    startJob(writeJob("locked.gcode", joinLines(lines)));
    std::this_thread::sleep_for(1s);  // several refusals of the first line
    board().setSlotsStuckAtZero(false);
    other.join();
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(jobMoves(jobCommands()), lines);
}
