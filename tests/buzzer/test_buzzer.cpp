/*
 * Checks the buzzer player against its own tune table and against what its thread writes to the
 * nodes of a PWM channel inside the sandbox. The node files gather the writes one after another,
 * so a whole run can be compared as one string with what expectTune() works out from the table.
 * The player is a single object shared by the tests: the first getInstance() call fixes its
 * channel, and tunes queued while it cannot run are played after a later start that works.
 */
#include "buzzer/buzzer.h"
#include "tests/support/sandbox.h"
#include "tools/timings.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

using testsupport::readFile;
using testsupport::sandboxPath;
using testsupport::writeFile;

namespace {

const std::string kChip = "/sys/class/pwm/pwmchip0";
const std::string kChannel = kChip + "/pwm1";

std::string node(const std::string& name)
{
    return sandboxPath(kChannel + "/" + name);
}

// What the player writes for a tune: periods, duty cycles and enable switches.
struct Expected {
    std::string period;
    std::string duty;
    std::string enable;
};

// Appends to `e`, so calls must follow the order in which the tunes are played. A note of 1047 Hz
// gives the period 1000000000 / 1047 = 955109 and the duty 477554, both cut to whole numbers. A
// pause has a duration but no frequency and adds nothing; only an entry with both at zero ends the
// tune.
void expectTune(Expected& e, int id)
{
    for (const buzzerPlay::Note* n = buzzerPlay::voiceList[id]; n->frequency || n->duration; ++n) {
        if (n->frequency <= 0)
            continue;
        const int period = 1000000000 / n->frequency;
        e.period += std::to_string(period);
        e.duty += std::to_string(period / 2);
        e.enable += "10";
    }
}

// Tests the condition before the clock, so a condition that already holds succeeds without
// sleeping. False means that kHangLimit ran out.
template <typename Pred>
bool waitFor(Pred pred)
{
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Linux lists one directory entry per thread of the process here.
int threadCount()
{
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        (void)entry;
        ++n;
    }
    return n;
}

}  // namespace

TEST(BuzzerTunes, TableHoldsEightTunesOfTheRightLength)
{
    const int totals[8] = {1640, 1285, 2025, 2080, 3740, 1260, 1060, 3740};
    for (int id = 0; id < 8; ++id) {
        ASSERT_NE(buzzerPlay::voiceList[id], nullptr) << id;
        int total = 0;
        for (const buzzerPlay::Note* n = buzzerPlay::voiceList[id]; n->frequency || n->duration; ++n)
            total += n->duration;
        EXPECT_EQ(total, totals[id]) << "tune " << id;
    }
    // The table ends with a null entry, which the player test below queues as tune 8.
    EXPECT_EQ(buzzerPlay::voiceList[8], nullptr);
    EXPECT_EQ(buzzerPlay::voiceList[1][0].frequency, 3520);
    EXPECT_EQ(buzzerPlay::voiceList[0][0].frequency, 117);
}

TEST(BuzzerPlayer, OnePlayerKeepsItsFirstChannel)
{
    buzzerPlay* first = buzzerPlay::getInstance("pwm1");
    EXPECT_EQ(buzzerPlay::getInstance("pwm0"), first);
    EXPECT_NE(first, nullptr);
}

// The player is one per process, so its life is followed in order: missing
// nodes, a retry once they exist, then tunes in queue order.
TEST(BuzzerPlayer, RetriesMissingNodesThenPlaysQueuedTunesInOrder)
{
    Timings& t = mutableTimings();
    // Fast polling and notes cut to one percent keep the run short; the periods and duty cycles do
    // not depend on either.
    t.buzzerPollMs = 5;
    t.buzzerNotePercent = 1;
    buzzerPlay* player = buzzerPlay::getInstance("pwm1");
    ASSERT_FALSE(player->runningForTest());

    testsupport::makeDirs(sandboxPath(kChannel));
    writeFile(sandboxPath(kChip + "/export"), "");

    // Tunes queued before a working start wait for it.
    player->play(7);

    struct Missing {
        const char* absent;
        const char* report;
    };
    const Missing missing[] = {{"enable", "enable fd open failed\n"},
                               {"period", "period  fd open failed\n"},
                               {"duty_cycle", "Duty fd open failed\n"}};
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.absent);
        // Removes all three nodes and puts two back, so exactly one is absent whatever the round
        // before left behind.
        for (const char* name : {"enable", "period", "duty_cycle"}) {
            std::filesystem::remove(node(name));
            if (std::string(name) != m.absent)
                writeFile(node(name), "");
        }
        ::testing::internal::CaptureStderr();
        // start() succeeds even with a node absent: the thread finds the failure, reports it and
        // ends. The captured text is therefore read only after the thread has stopped, and before
        // the assertion, so that a failure does not leave the capture open.
        EXPECT_TRUE(player->start());
        const bool ended = waitFor([&] { return !player->runningForTest(); });
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended);
        EXPECT_NE(err.find(m.report), std::string::npos) << err;
    }

    for (const char* name : {"enable", "period", "duty_cycle"})
        writeFile(node(name), "");
    // Emptied again after the failed starts, so the "1" expected at the end can only come from the
    // start that works.
    writeFile(sandboxPath(kChip + "/export"), "");

    // Two starts run one thread.
    const int before = threadCount();
    EXPECT_TRUE(player->start());
    EXPECT_TRUE(player->start());
    EXPECT_EQ(threadCount(), before + 1);
    EXPECT_TRUE(player->runningForTest());

    player->play(0);
    player->play(8);   // the null entry: skipped
    player->play(42);  // no such tune: skipped
    player->play(6);

    // Tune 7 comes first: it was queued before the three failed starts and has to outlast them.
    Expected e;
    expectTune(e, 7);
    expectTune(e, 0);
    expectTune(e, 6);
    // Every note adds two characters to "enable", so its length tells when the last tune is done.
    // The pause after it gives surplus writes, such as a tune played for 8 or 42, time to show up
    // and break the exact comparisons.
    ASSERT_TRUE(waitFor([&] { return readFile(node("enable")).size() >= e.enable.size(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));

    EXPECT_EQ(readFile(sandboxPath(kChip + "/export")), "1");
    EXPECT_EQ(readFile(node("enable")), e.enable);
    EXPECT_EQ(readFile(node("period")), e.period);
    EXPECT_EQ(readFile(node("duty_cycle")), e.duty);
    // Spot checks of the arithmetic: 1047 Hz opens tune 7, 117 Hz tune 0, 3520 Hz tune 6.
    EXPECT_EQ(readFile(node("period")).rfind("955109955109", 0), 0u);
    // 1000000000 / 117 = 8547008, and half of that is 4273504.
    EXPECT_NE(readFile(node("period")).find("8547008"), std::string::npos);
    EXPECT_NE(readFile(node("duty_cycle")).find("4273504"), std::string::npos);
    EXPECT_NE(readFile(node("period")).find("284090284090"), std::string::npos);
    EXPECT_NE(readFile(node("duty_cycle")).find("142045142045"), std::string::npos);

    // After a stop the player can be started again.
    EXPECT_TRUE(player->stop());
    EXPECT_FALSE(player->runningForTest());
    // Emptied while the player is stopped, so the second run is compared on its own.
    for (const char* name : {"enable", "period", "duty_cycle"})
        writeFile(node(name), "");
    EXPECT_TRUE(player->start());
    player->play(1);
    e = Expected();
    expectTune(e, 1);
    ASSERT_TRUE(waitFor([&] { return readFile(node("enable")).size() >= e.enable.size(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(readFile(node("period")), e.period);
}
