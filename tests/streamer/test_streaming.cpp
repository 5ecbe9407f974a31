// Job files streamed to the simulated board: what the board receives, the
// sigs, pause and resume, quit, print control from other threads and the
// power-loss fast-forward.
#include "tests/streamer/streamer_fixture.h"
#include "tests/support/corpus.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace streamertest;
using namespace std::chrono_literals;

namespace {

// Turns the literals into std::string, so EXPECT_EQ against the log compares text and not
// pointers. The order counts too: the names must stand in the order in which the signals came.
std::vector<std::string> events(std::initializer_list<const char*> names)
{
    return std::vector<std::string>(names.begin(), names.end());
}

// Builds a job file image: a 60-byte header that begins with "HEAD", then the thumbnail, then the
// G-code. An offsetOverride of 0 means "compute the true offset", so a file whose offset field is
// 0 can't be made with it.
std::string headerPrefixed(const std::string& gcode, std::uint32_t offsetOverride = 0)
{
    // The thumbnail holds text that must never reach the board.
    static const char kThumbnail[] = "M104 S999 T0\nG1 X99 Y99\n\x01\x02\xff;\n";
    // The explicit length takes in the control bytes and leaves out the literal's closing NUL.
    // That gives 29 bytes, so the G-code starts at 60 + 29 = 89.
    const std::string thumbnail(kThumbnail, sizeof kThumbnail - 1);
    std::string header(60, '\0');
    header.replace(0, 4, "HEAD");
    const std::uint32_t offset = offsetOverride ? offsetOverride : static_cast<std::uint32_t>(60 + thumbnail.size());
    // The offset is written as four bytes at 0x18 to 0x1b, lowest byte first: 89 becomes 59 00 00
    // 00 in hex.
    for (int i = 0; i < 4; ++i)
        header[0x18 + i] = static_cast<char>((offset >> (8 * i)) & 0xff);
    return header + thumbnail + gcode;
}

}  // namespace

// One job mixes lines that must pass with lines that must be dropped, and the whole list is
// compared, so a wrongly passed, missing or reordered line fails the test. The M107 at the end of
// the expected list isn't from the job, whose last line is the move to X20: the streamer sends it
// when a job ends.
TEST_F(Streamer, FixtureJobSendsExactlyTheExpectedLines)
{
    // The prefix is 12 characters long, so 12 + 37 + 1 = 50 and 12 + 38 + 1 = 51. The pair marks
    // the length limit: 50 characters still reach the board, 51 do not. The asserts guard the
    // arithmetic if the prefix is ever edited.
    const std::string fifty = "G1 X2 Y2 E0." + std::string(37, '0') + "1";
    const std::string fiftyOne = "G1 X3 Y3 E0." + std::string(38, '0') + "1";
    ASSERT_EQ(fifty.size(), 50u);
    ASSERT_EQ(fiftyOne.size(), 51u);
    const std::string path = writeJob("fixture.gcode", joinLines({
        "; generated for the test", "M107", "M104 S215 T0", "M140 S60", "M73 P50", "M710", "M18",
        "G161 Z", "G162 X Y", "G28", "G1 Z0.3 F600", "G1 X10 Y10 ; outer wall", "G1 X5 Y5 E0.5",
        "M106 S255", "M104 S215", "M109 S215", "M190 S60", "T0", "X5 Y5", "N120 G1 X5 Y5",
        fiftyOne, fifty, "", "G1 X20 Y20 F3000",
    }));
    startJob(path);
    ASSERT_TRUE(finishJob());

    EXPECT_EQ(jobCommands(), (std::vector<std::string>{
        "M107", "M104 S215 T0", "G28", "G1 Z0.3 F600", "G1 X10 Y10", "G1 X5 Y5 E0.5", "M106 S255", "M104 S215",
        "M109 S215", "M190 S60", "N120 G1 X5 Y5", fifty, "G1 X20 Y20 F3000", "M107",
    }));
    // The heat-up commands are read from the full record because jobCommands() leaves them out.
    EXPECT_EQ(board().commands().front(), "M104 S200 T0");  // the page's target, before any line
    EXPECT_EQ(board().commands()[1], "M140 S55");
    EXPECT_DOUBLE_EQ(link->printNeedTemp(), 215.0);
    EXPECT_EQ(sigs->events(), events({"printStart", "printOver"}));
    const std::vector<float> persents = sigs->persents();
    // An assert, not an expectation: back() on an empty vector below would be undefined behaviour.
    ASSERT_FALSE(persents.empty());
    EXPECT_LE(persents.size(), 101u);
    EXPECT_TRUE(std::is_sorted(persents.begin(), persents.end()));
    EXPECT_FLOAT_EQ(persents.back(), 1.0f);
    EXPECT_FALSE(link->isPrinterPrinting());
    EXPECT_FALSE(link->isAtPrinting());
}

// An empty file that exists is a valid job: it starts and ends normally. A file that can't be
// opened ends with printQuit instead, as UnusableJobFilesEndAsQuitWithoutHeating shows.
TEST_F(Streamer, EmptyJobHeatsAndEndsWithoutProgress)
{
    startJob(writeJob("empty.gcode", ""));
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(jobCommands(), (std::vector<std::string>{"M107"}));
    EXPECT_EQ(sigs->events(), events({"printStart", "printOver"}));
    EXPECT_TRUE(sigs->persents().empty());
}

TEST_F(Streamer, ProgressSignalsStayNearOneHundredPerJob)
{
    // 2000 lines against at most 101 signals means about one signal for twenty lines, so a signal
    // per line would fail at once. The lower bound of 90 leaves room for steps that come out a
    // little over 0.01.
    std::string job;
    for (int i = 0; i < 2000; ++i)
        job += "M106 S" + std::to_string(i % 256) + "\n";
    startJob(writeJob("progress.gcode", job));
    ASSERT_TRUE(finishJob());
    const std::vector<float> persents = sigs->persents();
    EXPECT_GE(persents.size(), 90u);
    EXPECT_LE(persents.size(), 101u);
    EXPECT_TRUE(std::is_sorted(persents.begin(), persents.end()));
    EXPECT_GT(persents.back(), 0.98f);  // a last step under 0.01 is not signalled
    // The end value is read from the link, since the last signal may stop just short of 1.
    EXPECT_FLOAT_EQ(link->printingPersent(), 1.0f);
}

// Speed 150 % makes F600 into F900 and F3000 into F4500; the offset of 20 counts hundredths, so
// Z0.3 becomes Z0.5. "G1 X5" then gets that height added, while the first move has no known height
// and passes without a Z word.
TEST_F(Streamer, SpeedAndZOffsetApplyAndANewJobStartsWithoutTheOldZ)
{
    link->setPrintingAdjust(PrintingAdjust{150, 20, 100});
    startJob(writeJob("first.gcode", joinLines({"G1 X1 Y1", "G1 Z0.3 F600", "G1 X5 F3000"})));
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(jobCommands(), (std::vector<std::string>{"G1 X1 Y1", "G1 Z0.5 F900", "G1 X5 F4500 Z0.5", "M107"}));

    // The adjustments stay in force for the second job, so Z1 becomes Z1.2, but the height is
    // forgotten. Had it been kept, the first line would go out as "G1 X1 Y1 Z0.5".
    board().clearRecord();
    startJob(writeJob("second.gcode", joinLines({"G1 X1 Y1", "G1 Z1", "G1 X2"})));
    ASSERT_TRUE(finishJob());
    // The full record is used here instead of jobCommands(), which also proves that the second job
    // heats up again.
    EXPECT_EQ(withoutQueries(board().commands()),
              (std::vector<std::string>{"M104 S200 T0", "M140 S55", "G1 X1 Y1", "G1 Z1.2", "G1 X2 Z1.2", "M107"}));
}

// If the offset were ignored, the thumbnail's "M104 S999 T0" would show up among the commands.
TEST_F(Streamer, HeaderPrefixedFilesStreamFromTheirGcodeOffset)
{
    for (const char* name : {"job.gx", "part.v2.gx", "job.hbxpak"}) {
        board().clearRecord();
        startJob(writeJob(name, headerPrefixed("G28\nG1 X1 Y1\n")));
        ASSERT_TRUE(finishJob()) << name;
        EXPECT_EQ(jobCommands(), (std::vector<std::string>{"G28", "G1 X1 Y1", "M107"})) << name;
        // A fresh log for the next file, so the signals of one run don't mix with those of
        // another.
        delete sigs;
        sigs = new SignalLog(link);
    }
}

TEST_F(Streamer, UnusableJobFilesEndAsQuitWithoutHeating)
{
    const std::string gcode = "G28\nG1 X1 Y1\n";
    const std::string whole = headerPrefixed(gcode);
    // 30 bytes still hold the offset field at 0x18, but the 60-byte header is cut off.
    writeJob("short.gx", whole.substr(0, 30));
    // The override changes only the offset field, so the file is still 102 bytes long and the
    // offset of 103 points one byte past its end.
    writeJob("past.gx", headerPrefixed(gcode, static_cast<std::uint32_t>(whole.size() + 1)));
    for (const char* name : {"missing.gx", "missing.gcode", "short.gx", "past.gx"}) {
        board().clearRecord();
        startJob(testsupport::sandboxPath(std::string("/data/") + name));
        ASSERT_TRUE(finishJob()) << name;
        // A lone printQuit: the job is turned down before printStart. The next check takes the
        // full record, so a heater command would be seen as well.
        EXPECT_EQ(sigs->events(), events({"printQuit"})) << name;
        EXPECT_TRUE(board().commands().empty()) << name;
        EXPECT_FALSE(link->isAtPrinting());
        delete sigs;
        sigs = new SignalLog(link);
    }
}

TEST_F(Streamer, QuitDuringHeatUpSendsNoJobLine)
{
    // The nozzle stays at 20 of 200 degrees, so the heat-up can't finish and only the quit can end
    // it.
    board().scriptReply("M105", "T:20 /200 B:55 /55", -1);
    startJob(writeJob("cold.gcode", "G28\nG1 X1\n"));
    // Seeing the temperature query proves that the job has reached the heat-up wait before the
    // quit is given.
    ASSERT_TRUE(board().waitForCommand("M105", testsupport::kHangLimit));
    link->slo_printingQuit();
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(jobCommands(), (std::vector<std::string>{"M107"}));
    // No printStart here: that signal comes only once the heat-up is done.
    EXPECT_EQ(sigs->events(), events({"printQuit"}));
    // The quit flag must be cleared by the end of the job, or it would carry over to the next one.
    EXPECT_FALSE(link->isThePrintingQuit());
}

TEST_F(Streamer, M25PausesParksAndResumesToTheRecordedPosition)
{
    startJob(writeJob("pause.gcode", joinLines({"G1 Z0.3 F600", "G1 X10 Y10 E1 F1200", "M25", "G1 X20 Y20 E2"})));
    ASSERT_TRUE(sigs->waitFor("readM25", testsupport::kHangLimit));
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));  // the position report is then the job's
    std::this_thread::sleep_for(100ms);
    // Nothing goes out while the streamer waits for the page.
    EXPECT_EQ(jobCommands(), (std::vector<std::string>{"G1 Z0.3 F600", "G1 X10 Y10 E1 F1200"}));

    // readM25 only asks for a pause; the retract, lift and heater commands go out once the page
    // answers with this call.
    link->slo_printingPause();
    ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
    EXPECT_TRUE(link->isThePrintingPause());
    // The count is taken after printPause, when the parking commands are out. The two target
    // changes must then add exactly two commands by the time the calls return.
    const std::size_t atPause = jobCommands().size();
    // While paused, target changes go out at once.
    link->printingAdjustNozzleTemp(230);
    link->printingAdjustPlatformTemp(60);
    EXPECT_EQ(jobCommands().size(), atPause + 2);

    link->slo_printingContinue();
    ASSERT_TRUE(finishJob());
    // The job stands at E1 and Z0.3. The retract goes 3 back to E-2 and the lift 3 up to Z3.3. On
    // resume, G92 E-2 states the retracted position again and G1 E1 gives the 3 back. The last
    // F1200 matters because "G1 X20 Y20 E2" has no feed of its own and would otherwise run at the
    // retract's 2000.
    EXPECT_EQ(jobCommands(), (std::vector<std::string>{
        "G1 Z0.3 F600", "G1 X10 Y10 E1 F1200",
        "G1 E-2 F2000", "G1 Z3.3", "M104 S0 T0", "M140 S0",           // retract, lift, heaters off
        "M104 S230 T0", "M140 S60",                                   // the page's changes while paused
        "M104 S230 T0", "M140 S60",                                   // reheat
        "G1 X10 F1200", "G1 Y10 F1200", "G1 Z0.3 F1200",              // restore
        "G92 E-2", "G1 E1 F2000",                                     // give back the retract
        "G1 F1200",                                                   // the job's feed again
        "G1 X20 Y20 E2", "M107",
    }));
    EXPECT_EQ(sigs->events(), events({"printStart", "readM25", "printPause", "printResume", "printOver"}));
    // M25 is acted on by the streamer and must not reach the board itself.
    EXPECT_EQ(indexOf(board().commands(), "M25"), -1);
}

// X and Y are restored with the very text the board reported, such as 10.00, and an axis it didn't
// report gets no move. Z falls back to the job's own 0.3, so the lift is Z3.3 in all three cases.
// The job has no X or Y moves, so those values can come only from the scripted M114 reply.
TEST_F(Streamer, PositionReplyWithoutUsableValuesNeverGivesAnEmptyMove)
{
    struct Case {
        const char* m114;
        std::vector<std::string> atPause;  // retract, lift and the heaters
        std::vector<std::string> restore;
    } cases[] = {
        // No Z: the lift starts from the job's own height, not from 0.
        {"ok X:10.00 Y:20.00 A:1.00", {"G1 E-2 F2000", "G1 Z3.3", "M104 S0 T0", "M140 S0"},
         {"G1 X10.00 F1200", "G1 Y20.00 F1200", "G1 Z0.3 F1200", "G92 E-2", "G1 E1 F2000", "G1 F1200"}},
        // Z that is no number, and no X at all: X is not restored.
        {"ok Y:20.00 Z:abc A:1.00", {"G1 E-2 F2000", "G1 Z3.3", "M104 S0 T0", "M140 S0"},
         {"G1 Y20.00 F1200", "G1 Z0.3 F1200", "G92 E-2", "G1 E1 F2000", "G1 F1200"}},
        // A position text far longer than a number.
        {"ok X:1.0000000000000000000000000000000000000000000000000000001 Y:2 Z:0.30 A:1",
         {"G1 E-2 F2000", "G1 Z3.3", "M104 S0 T0", "M140 S0"},
         {"G1 X1.0000000000000000000000000000000000000000000000000000001 F1200", "G1 Y2 F1200",
          "G1 Z0.3 F1200", "G92 E-2", "G1 E1 F2000", "G1 F1200"}},
    };
    for (const Case& c : cases) {
        board().clearRecord();
        // The reheat expected below is 200 and 55, so the targets are set before each case;
        // clearing the record afterwards keeps these commands out of the comparison.
        link->HeatingTolvane(200, 55);
        board().clearRecord();
        board().scriptReply("M114", c.m114);
        startJob(writeJob("m114.gcode", joinLines({"G1 Z0.3 F600", "G1 E1 F1200", "M25", "G1 E2"})));
        ASSERT_TRUE(sigs->waitFor("readM25", testsupport::kHangLimit));
        ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));
        link->slo_printingPause();
        ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
        link->slo_printingContinue();
        ASSERT_TRUE(finishJob());
        // Put together in the order of sending: the lines before M25, parking, reheating,
        // restoring, then the rest of the job.
        std::vector<std::string> expected = {"G1 Z0.3 F600", "G1 E1 F1200"};
        expected.insert(expected.end(), c.atPause.begin(), c.atPause.end());
        expected.insert(expected.end(), {"M104 S200 T0", "M140 S55"});
        expected.insert(expected.end(), c.restore.begin(), c.restore.end());
        expected.insert(expected.end(), {"G1 E2", "M107"});
        EXPECT_EQ(jobCommands(), expected) << c.m114;
        delete sigs;
        sigs = new SignalLog(link);
    }
}

TEST_F(Streamer, QuitWhilePausedEndsWithoutReheating)
{
    startJob(writeJob("quitpause.gcode", joinLines({"G1 Z0.3 F600", "G1 X1 E1 F1200", "M25", "G1 X2"})));
    ASSERT_TRUE(sigs->waitFor("readM25", testsupport::kHangLimit));
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));  // the position report is then the job's
    link->slo_printingPause();
    ASSERT_TRUE(sigs->waitFor("printPause", testsupport::kHangLimit));
    link->slo_printingQuit();
    ASSERT_TRUE(finishJob());
    const std::vector<std::string> cmds = jobCommands();
    // Comparing the last three commands shows that nothing, above all no reheat, comes between
    // switching the heaters off and the closing M107.
    EXPECT_EQ(std::vector<std::string>(cmds.end() - 3, cmds.end()),
              (std::vector<std::string>{"M104 S0 T0", "M140 S0", "M107"}));
    EXPECT_EQ(sigs->events(), events({"printStart", "readM25", "printPause", "printQuit"}));
    EXPECT_FALSE(link->isThePrintingQuit());
}

TEST_F(Streamer, QuitEndsTheMotionWaitOfASilentBoard)
{
    // Set before the job starts, so the whole run uses the changed limit.
    mutableTimings().serialMaxEmptyReads = quickEmptyReads;
    startJob(writeJob("silent.gcode", joinLines({"G1 Z0.3 F600", "G1 X1 E1 F1200", "M25", "G1 X2"})));
    ASSERT_TRUE(sigs->waitFor("readM25", testsupport::kHangLimit));
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));  // the position report is then the job's
    // With this answer to M122 the motion wait doesn't see the move as finished, so the pause
    // stays stuck in that wait.
    board().scriptReply("M122", "ok T", -1);
    link->slo_printingPause();
    // Waiting for the lift makes sure the parking moves are out before the board falls silent.
    ASSERT_TRUE(board().waitForCommand("G1 Z3.3", testsupport::kHangLimit));
    board().setSilent(true);
    std::this_thread::sleep_for(300ms);
    link->slo_printingQuit();
    // The signal has to arrive while the board is still silent. Only then is it turned on again,
    // so the commands that end the job get their answers.
    ASSERT_TRUE(sigs->waitFor("printQuit", testsupport::kHangLimit));
    board().setSilent(false);
    ASSERT_TRUE(finishJob());
    // There is no printPause, because the pause was cut off before it was complete.
    EXPECT_EQ(sigs->events(), events({"printStart", "readM25", "printQuit"}));
}

TEST_F(Streamer, TargetChangesWhileSendingFollowTheNextLineAndOnlyTheLastCounts)
{
    // Idle: at once.
    link->printingAdjustNozzleTemp(210);
    link->printingAdjustPlatformTemp(65);
    EXPECT_EQ(board().commands(), (std::vector<std::string>{"M104 S210 T0", "M140 S65"}));
    link->slo_printCtlInit();
    // Puts the targets back to the fixture's 200 and 55 after the idle changes; the cleared record
    // then holds only what the job sends.
    link->HeatingTolvane(200, 55);
    board().clearRecord();

    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " F6000");
    // Slow replies keep the job running while the three changes come in. They are switched off
    // again afterwards so the rest goes quickly.
    board().setReplyDelay(100ms);
    startJob(writeJob("adjust.gcode", joinLines(lines)));
    ASSERT_TRUE(board().waitForCommand("G1 X5 F6000", testsupport::kHangLimit));
    link->printingAdjustNozzleTemp(230);
    link->printingAdjustNozzleTemp(235);
    link->printingAdjustPlatformTemp(70);
    board().setReplyDelay(0ms);
    ASSERT_TRUE(finishJob());

    const std::vector<std::string> cmds = jobCommands();
    // 230 was replaced by 235 before it could go out, so only the later value may appear, and only
    // once.
    EXPECT_EQ(indexOf(cmds, "M104 S230 T0"), -1);
    const long nozzle = indexOf(cmds, "M104 S235 T0");
    ASSERT_GT(nozzle, 0);
    EXPECT_EQ(indexOf(cmds, "M104 S235 T0", nozzle + 1), -1);
    // The bed first, as the adjust dialog gives them.
    EXPECT_EQ(cmds[nozzle - 1], "M140 S70");
    // rfind with position 0 matches only at the start of the text, so this is a prefix test: a job
    // line must come right before the pair of target commands.
    EXPECT_EQ(cmds[nozzle - 2].rfind("G1 X", 0), 0u);
    // Line X5 was already out when the changes came, so the bed command can follow at +1 at the
    // earliest and the nozzle at +2.
    EXPECT_GE(nozzle, indexOf(cmds, "G1 X5 F6000") + 2);
    // Every job line went out once, in order.
    std::vector<std::string> jobLines;
    for (const std::string& c : cmds) {
        if (c.rfind("G1 X", 0) == 0)
            jobLines.push_back(c);
    }
    EXPECT_EQ(jobLines, lines);
}

// At 120 % F1000 becomes F1200, and the offset of -10 turns the height of 1 into 0.9. The X moves
// name no Z, so it is added to them. No line has an E word, so the flow of 95 shows only in the
// values read back.
TEST_F(Streamer, NewAdjustmentsTakeEffectFromTheNextLine)
{
    std::vector<std::string> lines = {"G1 Z1 F1000"};
    for (int i = 1; i <= 40; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " F1000");
    board().setReplyDelay(50ms);
    startJob(writeJob("speed.gcode", joinLines(lines)));
    ASSERT_TRUE(board().waitForCommand("G1 X5 F1000", testsupport::kHangLimit));
    link->setPrintingAdjust(PrintingAdjust{120, -10, 95});
    // Counted after the change but before the replies speed up, this limits how many lines can
    // still have gone out with the old values.
    const std::size_t seen = withoutQueries(board().commands()).size();
    board().setReplyDelay(0ms);
    ASSERT_TRUE(finishJob());

    PrintingAdjust back;
    link->getPrintingAdjust(back);
    EXPECT_EQ(back.printSpeed, 120);
    EXPECT_EQ(back.zOffset, -10);
    EXPECT_EQ(back.flow, 95);

    const std::vector<std::string> cmds = jobCommands();
    // One command more than the job has lines: the closing M107.
    ASSERT_EQ(cmds.size(), lines.size() + 1);
    std::size_t firstNew = 0;
    // Counts the leading commands that are still as in the file. At least six are expected, the Z
    // line and X1 to X5, since X5 had reached the board before the change.
    while (firstNew < lines.size() && cmds[firstNew] == lines[firstNew])
        ++firstNew;
    EXPECT_GE(firstNew, 6u);
    EXPECT_LE(firstNew, seen + 1);  // at most the line already on its way is unchanged
    // lines[0] is the Z move, so index i is also the X value of that line.
    for (std::size_t i = firstNew; i < lines.size(); ++i)
        EXPECT_EQ(cmds[i], "G1 X" + std::to_string(i) + " F1200 Z0.9");
}

TEST_F(Streamer, LinesRefusedByTheSlotWaitAreSentAgain)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 30; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " F6000");
    startJob(writeJob("stuck.gcode", joinLines(lines)));
    ASSERT_TRUE(board().waitForCommand("G1 X3 F6000", testsupport::kHangLimit));
    // With no free slot reported, the streamer's slot waits fail and lines are refused in the
    // middle of the job.
    board().setSlotsStuckAtZero(true);
    // Long enough for several slot waits to fail.
    std::this_thread::sleep_for(2s);
    board().setSlotsStuckAtZero(false);
    ASSERT_TRUE(finishJob());
    // The exact list catches both mistakes a retry could make: a refused line that is lost and a
    // line that is sent twice.
    std::vector<std::string> expected = lines;
    expected.push_back("M107");
    EXPECT_EQ(jobCommands(), expected);
    EXPECT_EQ(sigs->events(), events({"printStart", "printOver"}));
}

TEST_F(Streamer, ResumeNumberIsHandedOverFromLine41)
{
    config->setPowerOffResumePrintStatus(true);
    std::vector<std::string> lines;
    for (int i = 1; i <= 41; ++i)
        lines.push_back("G1 X" + std::to_string(i) + " F6000");
    lines.push_back("M25");
    // The blank after 41 ends the number, so the reply belongs to that one move. The M25 behind it
    // then holds the job, and no later line can replace the number.
    board().scriptReply("G1 X41 ", "ok 5");
    startJob(writeJob("resume.gcode", joinLines(lines)));
    ASSERT_TRUE(sigs->waitFor("readM25", testsupport::kHangLimit));
    const std::string file = testsupport::sandboxPath("/data/.resume_print_file");
    std::string number;
    const auto end = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    // The number is written in the background, so the file is polled. On a timeout the check below
    // shows what was read last.
    while (number != "27" && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(50ms);
        number = testsupport::readFile(file);
    }
    EXPECT_EQ(number, "27");
    link->slo_printingQuit();
    ASSERT_TRUE(finishJob());
    // Lets the background writer finish before the test ends.
    waitForResumeWriter();
}

TEST_F(Streamer, PowerLossFastForwardRestoresTheMachineAtTheResumeLine)
{
    config->setPowerOffResumePrintStatus(true);
    std::vector<std::string> lines;
    std::vector<std::string> expected;
    char buf[96];
    for (int i = 1; i <= 2000; ++i) {
        if (i % 100 == 0)
            std::snprintf(buf, sizeof buf, "G1 Z%.1f F600", i / 100 * 0.3);
        else if (i % 50 == 25)
            std::snprintf(buf, sizeof buf, "M104 S%d T0", 200 + (i / 50) % 5);
        else if (i % 10 == 3)
            std::snprintf(buf, sizeof buf, "M106 S%d", i % 256);
        else
            std::snprintf(buf, sizeof buf, "G1 X%d.5 Y%d.5 E%d F1800", i % 200, (i * 3) % 200, i);
        lines.push_back(buf);
        if (i < 990 && lines.back().rfind("M106", 0) == 0)
            expected.push_back(lines.back());
    }
    // The skipped part's last nozzle target (line 975) and the bed's as the
    // page set it; the head where line 990 starts, primed at rest, at the
    // job's feed rate; then line 990 draws its segment.
    ASSERT_EQ(lines[974], "M104 S204 T0");
    ASSERT_EQ(lines[988], "G1 X189.5 Y167.5 E989 F1800");
    ASSERT_EQ(lines[989], "G1 X190.5 Y170.5 E990 F1800");
    // G92 E989 sets the old extruder position, E986 pulls back 3 and E994 primes 5 past it, after
    // which G92 E989 sets it right again. G92 Z12.7 declares the head 10 above the layer at 2.7,
    // so the later G1 Z2.7 moves it down by 10.
    expected.insert(expected.end(), {"M104 S204 T0", "M140 S55", "G92 E989", "G1 E986 F2000", "G92 Z12.7",
                                     "G1 X189.5 F1800", "G1 Y167.5 F1800", "G1 Z2.7 F1800", "G1 E994 F2000",
                                     "G92 E989", "G1 F1800", lines[989], lines[990]});

    // Arms the fast-forward for the next job, so it has to come before startJob.
    link->setPoweroffResumePrint(1000);
    startJob(writeJob("resume2000.gcode", joinLines(lines)));
    ASSERT_TRUE(finishJob());
    const std::vector<std::string> cmds = jobCommands();
    // Guards the iterator range below; only the beginning and the last command are compared, not
    // the 1000 or so lines between.
    ASSERT_GE(cmds.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(cmds.begin(), cmds.begin() + expected.size()), expected);
    EXPECT_EQ(cmds.back(), "M107");
    EXPECT_EQ(sigs->events(), events({"printStart", "printOver"}));

    // Disarmed by reaching the point: the next job streams from its start.
    board().clearRecord();
    startJob(writeJob("after.gcode", "G1 X1\n"));
    ASSERT_TRUE(finishJob());
    EXPECT_EQ(jobCommands(), (std::vector<std::string>{"G1 X1", "M107"}));
    waitForResumeWriter();
}

TEST_F(Streamer, FastForwardTakesItsValuesFromMoveCommandsOnly)
{
    config->setPowerOffResumePrintStatus(true);
    struct Case {
        std::vector<std::string> lines;
        int saved;
        std::vector<std::string> expected;
    } cases[] = {
        // Comments hold letters and numbers of their own; layers change on
        // travel moves.
        {{"M82 ; absolute E", "G92 E0 ; zero", "G1 F1500 E3 ; prime Z25 E999 F0", ";LAYER:0 Z=25 F0 E500",
          "G0 F9000 X10 Y10 Z0.3", "G1 F1200 X20 Y10 E4.5", ";TYPE:WALL F0", "G0 F9000 X30 Y30 Z0.6",
          "G1 F1200 X40 Y30 E6 ; wall E900", "G1 X50 Y30 E7", "G1 X60 Y30 E8"},
         20,
         {"M104 S200 T0", "M140 S55", "G92 E6", "G1 E3 F2000", "G92 Z10.6", "G1 X40 F1200", "G1 Y30 F1200",
          "G1 Z0.6 F1200", "G1 E11 F2000", "G92 E6", "G1 F1200", "G1 X50 Y30 E7", "G1 X60 Y30 E8", "M107"}},
        // No feed rate in the file: the restore moves carry none, and the
        // prime's is not taken back.
        {{"G1 X1 Y1 Z0.2 E1", "G1 X2 Y2 E2", "G1 X3 Y3 E3"},
         12,
         {"M104 S200 T0", "M140 S55", "G92 E1", "G1 E-2 F2000", "G92 Z10.2", "G1 X1", "G1 Y1", "G1 Z0.2",
          "G1 E6 F2000", "G92 E1", "G1 X2 Y2 E2", "G1 X3 Y3 E3", "M107"}},
    };
    for (const Case& c : cases) {
        board().clearRecord();
        // Set again for each case, because reaching the resume point disarms it.
        link->setPoweroffResumePrint(c.saved);
        startJob(writeJob("forward.gcode", joinLines(c.lines)));
        ASSERT_TRUE(finishJob());
        EXPECT_EQ(jobCommands(), c.expected) << c.lines.front();
    }
    waitForResumeWriter();
}

TEST_F(Streamer, SlicerOutputReachesTheBoardClean)
{
    REQUIRE_CORPUS_FILE(small, "4113_fan_mover.gcode");
    REQUIRE_CORPUS_FILE(crlf, "FlowerPot.gcode");

    // The first 3000 lines of the CRLF file keep the test short.
    std::ifstream in(crlf, std::ios::binary);
    std::string head, line;
    // getline removes only the line feed, so adding it back restores the file's CRLF endings,
    // which the streamer then has to strip.
    for (int i = 0; i < 3000 && std::getline(in, line); ++i)
        head += line + "\n";
    const std::string headPath = writeJob("flowerpot-head.gcode", head);

    for (const std::string& path : {small, headPath}) {
        board().clearRecord();
        startJob(path);
        // A far longer limit than the other tests use, as thousands of lines are streamed here.
        ASSERT_TRUE(finishJob(std::chrono::seconds(720))) << path;
        const std::vector<std::string> cmds = jobCommands();
        EXPECT_GT(cmds.size(), 5u) << path;
        for (const std::string& c : cmds) {
            EXPECT_LE(c.size(), 50u) << c;
            EXPECT_EQ(c.find_first_of(";\r\n"), std::string::npos) << c;
            // M140 can be banned outright only because jobCommands() leaves out the bed target of
            // the heat-up.
            for (const char* banned : {"M140", "M18", "G161", "G162", "M73", "SET_"})
                EXPECT_EQ(c.find(banned), std::string::npos) << c;
        }
        EXPECT_EQ(sigs->events(), events({"printStart", "printOver"})) << path;
        // One line known from each file proves that its content was really streamed; the checks
        // above would also pass for output that had lost most of its lines.
        if (path == small)
            EXPECT_NE(indexOf(cmds, "G1 F15681"), -1);
        else
            EXPECT_NE(indexOf(cmds, "M104 S190 T0"), -1);
        delete sigs;
        sigs = new SignalLog(link);
    }
    EXPECT_EQ(board().overfillCount(), 0);
}
