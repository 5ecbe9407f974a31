// Board command helpers: temperature report, motion state, heater targets and
// the bounded substring routine that parses replies.
#include "serial/CStringTools.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"
#include "tools/devicepaths.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

const auto* const g_env = testsupport::addSharedBoard(sim::BoardSim::Options(), [] {
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/config"));
});

class Helpers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
        ASSERT_NE(link, nullptr);
        ASSERT_TRUE(testsupport::boardHeardAgain(board()));
        board().clearRecord();
    }
    void TearDown() override
    {
        board().clearFaults();
    }
    sim::BoardSim& board() { return testsupport::SharedBoardEnvironment::board(); }

    SerialObject* link = nullptr;
};

}  // namespace

TEST_F(Helpers, TemperatureReportSetsNozzleAndBedAndFailuresKeepThem)
{
    {
        const testsupport::PatientReplyWindow replyWindow;
        board().scriptReply("M105", "T:25 /0 B:24 /0");
        EXPECT_EQ(link->hostHeartCheckTemperature(), "T:25 /0 B:24 /0\r\n");
        EXPECT_EQ(link->currentNozzleTemp(), 25);
        EXPECT_EQ(link->currentBedTemp(), 24);
    }

    // A silent board: the link's failure text is handed back, nothing changes.
    board().setSilent(true);
    EXPECT_EQ(link->hostHeartCheckTemperature(), "send failed.");
    board().setSilent(false);
    // Heard again: the link's own question gets an answer.
    ASSERT_TRUE(testsupport::answersWithin(link, testsupport::kHangLimit));
    EXPECT_EQ(link->currentNozzleTemp(), 25);
    EXPECT_EQ(link->currentBedTemp(), 24);

    // Each scripted reply is the board's one answer to its exchange.
    const testsupport::PatientReplyWindow replyWindow;
    board().scriptReply("M105", "garbage 99");
    link->hostHeartCheckTemperature();
    EXPECT_EQ(link->currentNozzleTemp(), 25);

    // No blank after the first colon: the nozzle text cannot be cut (0), and
    // with fewer than five fields the bed reads 0 as well.
    board().scriptReply("M105", "T:31/0");
    link->hostHeartCheckTemperature();
    EXPECT_EQ(link->currentNozzleTemp(), 0);
    EXPECT_EQ(link->currentBedTemp(), 0);

    // The simulator's own report.
    board().setNozzleTemp(187);
    board().setBedTemp(55);
    link->hostHeartCheckTemperature();
    EXPECT_EQ(link->currentNozzleTemp(), 187);
    EXPECT_EQ(link->currentBedTemp(), 55);
}

TEST_F(Helpers, OversizedRepliesAreParsedWithinBounds)
{
    const testsupport::PatientReplyWindow replyWindow;
    // 600 bytes: more than the port takes for one line.
    board().scriptReply("M105", "T:" + std::string(598, '7'));
    EXPECT_EQ(link->hostHeartCheckTemperature(), "read data failed,please retry\n");

    // A long reply that fits: the nozzle field is far longer than any number.
    board().scriptReply("M105", "T:" + std::string(400, '8') + " /0 B:" + std::string(60, '9') + " /0");
    link->hostHeartCheckTemperature();
    EXPECT_EQ(link->currentNozzleTemp(), 0);  // not a number that fits an int
    EXPECT_EQ(link->currentBedTemp(), 0);

    board().scriptReply("M105", "T:" + std::string(480, ' ') + "x /0 B:40 /0");
    link->hostHeartCheckTemperature();
    EXPECT_EQ(link->currentNozzleTemp(), 0);
    EXPECT_EQ(link->currentBedTemp(), 40);
}

TEST_F(Helpers, ALateReplyOfAnotherCommandIsPassedOverForTheCommandsOwn)
{
    const testsupport::PatientReplyWindow replyWindow;
    // A reply that came in after its own exchange gave up arrives just before
    // the reply of the next command, whole or in pieces.
    struct Case {
        const char* command;
        const char* replies;  // what the board writes
        const char* read;     // what the exchange hands back
    };
    const Case cases[] = {
        {"M105", "ok 7\r\nT:25 /0 B:24 /0", "T:25 /0 B:24 /0\r\n"},
        {"M113", "T:200 /200 B:50 /50\r\nok T filament", "ok T filament\r\n"},
        {"M113", "ok 7\r\nok F filament", "ok F filament\r\n"},
        {"M114", "ok 6\r\nok X:1.00 Y:2.00 Z:3.00 A:4.00", "ok X:1.00 Y:2.00 Z:3.00 A:4.00\r\n"},
        {"M121", "ok Endstop: X-max:0 Y-max:0 Z-max:0\r\nok F", "ok F\r\n"},
        {"G4 P0", "ok T filament\r\nok 6", "ok 6\r\n"},
        {"G4 P0", "ok X:1.00 Y:2.00 Z:3.00 A:4.00\r\nok 6", "ok 6\r\n"},
        // The motion state and the filament sensor share "ok T" / "ok F";
        // the sensor's reply carries its word after them.
        {"M113", "ok F\r\nok T filament", "ok T filament\r\n"},
        {"M113", "ok T\r\nok F filament", "ok F filament\r\n"},
        {"M121", "ok T filament\r\nok F", "ok F\r\n"},
        // A stray line end or blank in front of a late reply.
        {"M113", "\rT:200 /200 B:50 /50\r\nok T filament", "ok T filament\r\n"},
        {"M113", " ok 7\r\nok T filament", "ok T filament\r\n"},
        // Replies of the command's own kind, or of no known kind, are read
        // as they come.
        {"G4 P0", "ok 3\r\nok 3", "ok 3\r\nok 3\r\n"},
        {"M121", "ok T", "ok T\r\n"},
        {"M105", "garbage 99", "garbage 99\r\n"},
        {"M104 S0", "ok", "ok\r\n"},
    };
    for (int pieces : {1, 3}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.command) + " / " + c.replies + " in " + std::to_string(pieces));
            board().scriptReply(c.command, c.replies);
            if (pieces > 1)
                board().splitReplies(pieces);
            EXPECT_EQ(link->serialCheckCode(QString::fromLatin1(c.command)).toStdString(), c.read);
        }
    }
    // The poll's reading of the temperatures is the board's own.
    board().scriptReply("M105", "ok 7\r\nT:31 /0 B:24 /0");
    link->hostHeartCheckTemperature();
    EXPECT_EQ(link->currentNozzleTemp(), 31);
}

TEST_F(Helpers, IsMovingOnlyWhenBothRepliesSayF)
{
    std::optional<testsupport::PatientReplyWindow> replyWindow(std::in_place);
    struct Case {
        const char* m122;
        const char* m121;
        bool moving;
    } cases[] = {
        {"ok F", "ok F", false},
        {"ok F", "ok T", true},
        {"ok T", "ok F", true},
        {"ok F", "ok", true},
        {"ok", "ok F", true},
    };
    for (const Case& c : cases) {
        board().scriptReply("M122", c.m122);
        board().scriptReply("M121", c.m121);
        EXPECT_EQ(link->isMoving(), c.moving) << c.m122 << " / " << c.m121;
    }
    // The simulator at rest, then with a move under way.
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));
    EXPECT_FALSE(link->isMoving());
    board().setMotionSpeedFactor(1);
    link->serialSendCode("G91");
    link->serialSendCode("G1 X20 F60");
    EXPECT_TRUE(link->isMoving());
    link->serialCheckCode("M112");
    link->serialSendCode("G90");
    board().setMotionSpeedFactor(1000);
    // A silent board counts as moving.
    replyWindow.reset();
    board().setSilent(true);
    EXPECT_TRUE(link->isMoving());
}

TEST_F(Helpers, HeaterHelpersSendTheirCommandsAndKeepTheTargets)
{
    const testsupport::PatientReplyWindow replyWindow;
    link->HeatingTolvane(210, 60);
    EXPECT_EQ(board().commands(), (std::vector<std::string>{"M140 S60", "M104 S210 T0"}));
    EXPECT_DOUBLE_EQ(link->printNeedTemp(), 210.0);
    EXPECT_EQ(link->platformTemp(), "60");

    board().clearRecord();
    link->Heating(195);
    link->HeatingPlatform(45);
    link->stopTolvaneHeating();
    EXPECT_EQ(board().commands(),
              (std::vector<std::string>{"M104 S195 T0", "M140 S45", "M140 S0", "M104 S0 T0"}));
    EXPECT_DOUBLE_EQ(link->printNeedTemp(), 195.0);
    EXPECT_EQ(link->platformTemp(), "45");

    // A refused command still leaves the new target in place.
    board().scriptReply("M104", "ok");
    link->Heating(230);
    EXPECT_DOUBLE_EQ(link->printNeedTemp(), 230.0);
}

TEST_F(Helpers, ParkAndStopSequences)
{
    const testsupport::PatientReplyWindow replyWindow;
    link->setSteerUpNum("85");
    link->slo_returnHome();
    EXPECT_EQ(board().commands(),
              (std::vector<std::string>{"M112", "G91", "G1 Z2 F600", "M142 T85", "G4 S1", "G162 Z F600",
                                        "G162 X Y- F2000", "M18"}));
    board().clearRecord();
    link->serialSendStopEverything();
    EXPECT_EQ(board().commands(),
              (std::vector<std::string>{"M112", "G162 Z F500", "M104 S0 T0", "G162 X Y- F2000"}));
    link->serialCheckCode("M112");
    link->serialSendCode("G90");
}

TEST(PickStrEndStr, CutsBetweenStartAndEndAndReportsBadInput)
{
    struct Case {
        const char* src;
        const char* start;
        const char* end;
        const char* result;   // null: error
        const char* message;  // what standard output shows
    } cases[] = {
        {"T:25 /0 B:24 /0", ":", " ", "25", ""},
        {"ok X:10.00 Y:20.00 Z:0.30 A:1", "Z:", " ", "0.30", ""},
        {"a b:25", ":", " ", nullptr, "Error input: no contains. \n"},  // the only blank is before
        {"T:25", ":", " ", nullptr, "Error input: no contains. \n"},
        {"ab", "ab", "b", nullptr, "Error paramenter: too long. \n"},
        {"xab c", "ab", "b", nullptr, "Error parameter: use error. \n"},
        {nullptr, ":", " ", nullptr, "Error parameter: NULL. \n"},
        {"T:25 ", nullptr, " ", nullptr, "Error parameter: NULL. \n"},
        {"a:", ":", ":", nullptr, "Error parameter: use error. \n"},
        {"::", ":", ":", nullptr, "Error parameter: use error. \n"},  // start and end alike
    };
    for (const Case& c : cases) {
        std::string dst = "untouched";
        ::testing::internal::CaptureStdout();
        const char* r = pickStrEndStr(c.src, c.start, c.end, dst);
        std::fflush(stdout);
        const std::string out = ::testing::internal::GetCapturedStdout();
        const std::string label = std::string(c.src ? c.src : "(null)");
        EXPECT_EQ(out, c.message) << label;
        if (c.result) {
            ASSERT_NE(r, nullptr) << label;
            EXPECT_EQ(dst, c.result) << label;
        } else {
            EXPECT_EQ(r, nullptr) << label;
            EXPECT_EQ(dst, "untouched") << label;
        }
    }

    // A substring far longer than any fixed buffer of the old routine.
    const std::string big = "X:" + std::string(5000, '1') + " tail";
    std::string dst;
    ASSERT_NE(pickStrEndStr(big.c_str(), "X:", " ", dst), nullptr);
    EXPECT_EQ(dst.size(), 5000u);
}

TEST(PickStrEndStr, SiblingRoutines)
{
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(seatStr("ok X:1", "X:"), 3);
    EXPECT_EQ(seatStr("ok", "okay"), -1);
    EXPECT_EQ(seatStr("ok", "X"), -1);
    std::string dst = "old";
    EXPECT_EQ(cutStr("ok X:1", "zz", dst, 2), nullptr);
    EXPECT_EQ(cutStr("ok X:1", "X:", dst, 9), nullptr);
    EXPECT_EQ(dst, "old");
    ASSERT_NE(cutStr("ok X:12345", "X:", dst, 3), nullptr);
    EXPECT_EQ(dst, "123");
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "Error : aim is too long.\nError : no aim string.\nError : There is no zz\n"
              "Error length input or aim is too long. \n");
}
