// The bed temperature prompt, the nine-point Z calibration and the corner
// levelling wizard against the simulated board.
#include "tests/support/machinepagetest.h"
#include "tests/support/screenshot.h"
#include "tests/support/sharedboard.h"

#include "Dialog/onelabledialog.h"
#include "Dialog/tempadajustdialog.h"
#include "Execute/executereturnhome.h"
#include "Execute/onetimesclicked.h"
#include "UI/language.h"
#include "UI/loadfilament.h"
#include "UI/manual.h"
#include "UI/platformlevel.h"
#include "UI/unloadfilament.h"
#include "UI/steeringenginedebug.h"
#include "UI/zcalibration.h"
#include "buzzer/buzzer.h"
#include "serial/SerialObject.h"
#include "tests/support/watchdog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTranslator>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <functional>

using namespace machinetest;
using namespace mwtest;
using namespace widgettest;

namespace {

// Finds a button at any depth below the page by its object name, or gives nullptr if there is
// none.
QToolButton* toolButton(QWidget* page, const char* name)
{
    return page->findChild<QToolButton*>(name);
}

// The label must exist, as its text is read without a check.
QString labelText(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(name)->text();
}

// ---- bed temperature prompt ----

class BedPrompt : public MachinePageTest
{
protected:
    // Calls the repeat slot by name, as if the hold timer had fired. The direct connection runs it
    // before the call returns, so the new value can be read at once. A failed ASSERT here leaves
    // only this helper, not the test that called it.
    void tick(TempAdjustDialog* prompt, int n)
    {
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(QMetaObject::invokeMethod(prompt, "slotPlatformCountTimeout", Qt::DirectConnection));
    }
    QString value(TempAdjustDialog* prompt) { return labelText(prompt, "platformTemp"); }
};

TEST_F(BedPrompt, HoldingStepsByOneThenByTenAndStopsAtTheLimits)
{
    // The test makes the repeat ticks itself; a long repeat keeps a slow
    // machine from adding one of its own.
    mutableTimings().holdRepeatMs = 60000;
    auto* prompt = new TempAdjustDialog(nullptr);
    QToolButton* plus = toolButton(prompt, "btnPlateInc");
    QToolButton* minus = toolButton(prompt, "btnPlateDec");

    // A press shorter than one repeat changes nothing.
    emit plus->pressed();
    // Far below the 60000 ms repeat, so no tick can fall into this press.
    waitMs(60);
    emit plus->released();
    waitMs(150);
    EXPECT_EQ(value(prompt), "60℃");

    emit plus->pressed();
    // The first 29 ticks add one degree each, 60 + 29 = 89. From the 30th on a tick adds ten,
    // giving 99 and 109, and the next is cut off at the limit of 110.
    const struct { int ticks; const char* shown; } up[] = {{29, "89℃"}, {1, "99℃"}, {1, "109℃"}, {1, "110℃"}};
    for (const auto& step : up) {
        tick(prompt, step.ticks);
        EXPECT_EQ(value(prompt), step.shown);
    }
    EXPECT_FALSE(plus->isEnabled());
    emit plus->released();

    emit minus->pressed();
    // The press alone brings the button back; no tick has run yet.
    EXPECT_TRUE(plus->isEnabled()) << "the other button comes back";
    emit minus->released();
    prompt->close();

    // A new prompt starts at 60 again, with both buttons free.
    prompt = new TempAdjustDialog(nullptr);
    minus = toolButton(prompt, "btnPlateDec");
    plus = toolButton(prompt, "btnPlateInc");
    emit minus->pressed();
    // The mirror of the way up: 60 - 29 = 31, then one step of ten to 21, and the next is cut off
    // at the lower limit of 20.
    const struct { int ticks; const char* shown; } down[] = {{29, "31℃"}, {1, "21℃"}, {1, "20℃"}};
    for (const auto& step : down) {
        tick(prompt, step.ticks);
        EXPECT_EQ(value(prompt), step.shown);
    }
    EXPECT_FALSE(minus->isEnabled());
    emit minus->released();
    emit plus->pressed();
    EXPECT_TRUE(minus->isEnabled());
    emit plus->released();
    prompt->close();
}

// Both answers run through the same steps, and only the return value and the bed command may
// differ.
TEST_F(BedPrompt, YesSendsTheBedTargetAndNoSendsNothing)
{
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        ASSERT_TRUE(waitForGuardRelease());
        // Without this the second pass would still find the M140 of the first.
        board().clearRecord();
        auto* prompt = new TempAdjustDialog(nullptr);
        QPointer<TempAdjustDialog> watch(prompt);
        // exec() does not return until the prompt is answered, so the tap is queued beforehand and
        // fires from the event loop that exec() runs.
        QTimer::singleShot(30, [prompt, yes] { tap(toolButton(prompt, yes ? "ok" : "cancel")); });
        EXPECT_EQ(prompt->exec(), yes ? 1 : 0);
        // The prompt goes away by itself after its answer, though not necessarily by the time
        // exec() returns.
        waitUntil([&] { return watch.isNull(); });
        EXPECT_EQ(TempAdjustDialog::instTempAdjustDialog, nullptr);
        const auto sent = withoutQueries(received());
        // indexOf gives -1 for a command that was not sent, so one line covers both answers. The
        // 60 is the value the prompt opens with.
        EXPECT_EQ(indexOf(sent, "M140 S60") >= 0, yes);
    }
}

// ---- nine-point Z calibration ----

const std::vector<std::string> kPointMoves = {
    "G1 X54 Y235 F4000", "G1 X160 Y235 F4000", "G1 X245 Y235 F4000", "G1 X245 Y140 F4000", "G1 X160 Y140 F4000",
    "G1 X54 Y140 F4000", "G1 X54 Y40 F4000",   "G1 X160 Y40 F4000",  "G1 X245 Y40 F4000",
};

// Starts every run with a Z offset of 35 and the mesh switched on. A finished calibration turns
// the offset to 0 and an abandoned one must leave both as they were, so the tests can tell the two
// apart.
class ZCalibrationRun : public MachinePageTest
{
protected:
    // Opens the page and answers its bed prompt.
    ZCalibration* open(bool heat)
    {
        // Armed before the page is made, so that the answer is ready at whatever moment of the
        // opening the prompt appears.
        whenReady([] { return TempAdjustDialog::instTempAdjustDialog && TempAdjustDialog::instTempAdjustDialog->isVisible(); },
                  [heat] { tap(toolButton(TempAdjustDialog::instTempAdjustDialog, heat ? "ok" : "cancel")); });
        // The static pointer is set here by the caller; the page's closing sets it back to
        // nullptr, which the tests check.
        ZCalibration::instZCalibration = new ZCalibration(nullptr);
        ZCalibration::instZCalibration->show();
        return ZCalibration::instZCalibration;
    }
    void SetUp() override
    {
        MachinePageTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running.
        ASSERT_TRUE(waitForGuardRelease());
        SerialObject* link = SerialObject::getInstance(QString(), 131);
        PrintingAdjust adjust;
        adjust.zOffset = 35;
        // The offset is held twice, live in the serial link and stored in the configuration, so
        // both are set to the same value.
        link->setPrintingAdjust(adjust);
        config()->setZOffset(35);
        config()->setAutoSwitch(true);
    }
    void TearDown() override
    {
        // The probe's setting belongs to the simulated board and not to the page, so closing the
        // page would not undo it.
        board().control("probe 0");
        MachinePageTest::TearDown();
    }

private:
    // Lasts as long as the fixture, and gtest makes a new fixture for each test, so the setting
    // covers SetUp, the body and TearDown.
    const ScopedTiming m_replyWindow{&Timings::serialMaxEmptyReads, kPatientEmptyReads};
};

TEST_F(ZCalibrationRun, HeatsProbesTheNinePointsAndSwitchesTheMeshOn)
{
    // Nine different heights, so that two points stored in each other's place would show.
    ASSERT_TRUE(board().control("probe-grid 0.11 0.12 0.13 0.14 0.15 0.16 0.17 0.18 0.19"));
    holdTemperatures(25, 58);
    board().scriptReply("M114", "ok X:54.00 Y:235.00", 1);  // one reply without a height
    QPointer<ZCalibration> page = open(true);
    ASSERT_TRUE(waitUntil([&] { return labelText(page, "showMessage") == "Heating, please wait...!58/60℃"; }));
    // Gives the page time to go on wrongly before the check that it has not.
    waitMs(100);
    EXPECT_EQ(indexOf(received(), "G1 Z-300 F300"), -1) << "58 of 60 keeps waiting";
    // One degree short of the target is enough: 58 of 60 waits and 59 goes on.
    holdTemperatures(25, 59);
    ASSERT_TRUE(waitUntil([&] { return labelText(page, "showMessage") == "Completed!"; }));
    // The message comes before the closing moves have all been sent, so they are waited for
    // separately.
    ASSERT_TRUE(waitForSent("G1 Z5 F400"));
    // The search starts at the lift to Z5, so only a move to Z0 after it counts. The index is
    // valid because the line above has already seen that lift.
    ASSERT_TRUE(waitForSent("G1 Z0 F300", 60000, static_cast<std::size_t>(indexOf(received(), "G1 Z5 F400"))));
    // The positions checked further down are meaningful only when the last move has ended.
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));
    waitMs(100);

    const auto sent = withoutQueries(received());
    // Covers the way up to the lowered probe: bed target, homing, zeroing, then the lift before
    // the probe comes out.
    EXPECT_TRUE(inOrder(sent, {"M112", "M140 S60", "G1 Z-300 F300", "M112", "G92 X0 Y0 Z0 A0 B0", "G90", "M17",
                               "G1 Z20 F300", "M141 T138"}));
    // Everything the board must get after the probe is out. Each point takes five commands: lift,
    // travel, motion check, descent, motion check. The points run in a winding line, left to right
    // at Y235, back at Y140 and left to right again at Y40. With the extra check and the four
    // closing commands that is 45 + 1 + 4 = 50.
    std::vector<std::string> expected;
    for (const std::string& move : kPointMoves)
        for (const std::string& c : {std::string("G1 Z20 F300"), move, std::string("M112"),
                                     std::string("G1 Z0 F200"), std::string("M112")})
            expected.push_back(c);
    // Point 1 asks for its height a second time, after another motion check.
    expected.insert(expected.begin() + 5, "M112");
    // The way out: the head lifts before the probe is raised, and only then travels home and comes
    // down.
    for (const char* c : {"G1 Z5 F400", "M142 T85", "G1 X0 Y0 F2000", "G1 Z0 F300"})
        expected.push_back(c);
    const long deploy = indexOf(sent, "M141 T138");
    ASSERT_GE(deploy, 0);
    // The whole tail is compared, so a command too many fails as well as a missing one.
    EXPECT_EQ(std::vector<std::string>(sent.begin() + deploy + 1, sent.end()), expected);
    // Nine points and one repeat make ten. Height requests are dropped from the filtered list, so
    // they are counted on the full record.
    EXPECT_EQ(countReceived("M114"), 10) << "the bad reply is asked again";

    const float heights[] = {config()->getAutoPoint1(), config()->getAutoPoint2(), config()->getAutoPoint3(),
                             config()->getAutoPoint4(), config()->getAutoPoint5(), config()->getAutoPoint6(),
                             config()->getAutoPoint7(), config()->getAutoPoint8(), config()->getAutoPoint9()};
    // The sum is rounded in float, so the comparison allows for that. Point 3, for example, is
    // 0.11 + 0.02 = 0.13.
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(heights[i], 0.11f + 0.01f * static_cast<float>(i)) << "point " << i + 1;
    EXPECT_TRUE(config()->getAutoSwitch());
    // The offset of 35 from SetUp gives way to 0, both in the stored value and, below, in the live
    // one.
    EXPECT_EQ(config()->getZOffset(), 0);
    PrintingAdjust live;
    SerialObject::getInstance(QString(), 131)->getPrintingAdjust(live);
    EXPECT_EQ(live.zOffset, 0);
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(toolButton(page, qPrintable(QStringLiteral("showCalibrationposition_%1").arg(i)))
                        ->styleSheet()
                        .contains("#C2172D"))
            << "marker " << i;
    EXPECT_NEAR(board().position(sim::Axis::X), 0.0, 0.01);
    EXPECT_NEAR(board().position(sim::Axis::Y), 0.0, 0.01);
    EXPECT_NEAR(board().position(sim::Axis::Z), 0.0, 0.01);
    EXPECT_FALSE(board().probeDeployed());
    EXPECT_EQ(board().bedTarget(), 60) << "the bed stays heated until the page closes";

    // Clears the run's commands so that the closing ones can be compared as a complete list.
    board().clearRecord();
    page->close();
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_EQ(withoutQueries(received()), (std::vector<std::string>{"M18", "M112", "M140 S0", "M142 T85"}));
    EXPECT_EQ(ZCalibration::instZCalibration, nullptr);
}

// Back, tapped where it shows at any stage, leaves the board's bed target at
// 0: with the board free, or its motion held (a move that never ends) from
// before the tap until the page has gone.
TEST_F(ZCalibrationRun, BackAtAnyStageLeavesTheBedOff)
{
    // One moment at which Back is tapped. `waitFor` is either the text of the page's message or,
    // when it begins with "G1 ", a command the board must have received.
    struct Row {
        const char* name;
        int bed;              // the bed's temperature, held
        const char* waitFor;  // the message or the command before the tap
        // Whether the board's motion is frozen before the tap.
        bool held;
    };
    // A bed held at 40 never reaches its target and keeps the page heating; one held at 60 lets
    // the run go straight on to probing.
    const Row rows[] = {
        {"while the bed heats", 40, "Heating, please wait...!40/60℃", false},
        {"while the bed heats", 40, "Heating, please wait...!40/60℃", true},
        {"while probing", 60, "G1 X54 Y235 F4000", false},
        {"while probing", 60, "G1 X54 Y235 F4000", true},
        {"after the calibration", 60, "Completed!", false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (r.held ? ", motion held" : ""));
        holdTemperatures(25, r.bed);
        // Otherwise the travel command of an earlier row would end this row's wait too soon.
        board().clearRecord();
        ASSERT_TRUE(waitForGuardRelease());
        QPointer<ZCalibration> page = open(true);
        const std::string waitFor = r.waitFor;
        // True when the text starts with "G1 ".
        if (waitFor.rfind("G1 ", 0) == 0) {
            ASSERT_TRUE(waitForSent(waitFor));
        } else {
            ASSERT_TRUE(waitUntil([&] { return labelText(page, "showMessage") == QString::fromStdString(waitFor); }));
        }
        // The target has to be on first, or finding it at 0 afterwards would prove nothing.
        ASSERT_EQ(board().bedTarget(), 60);
        if (r.held)
            board().setMotionHold(true);
        QToolButton* back = toolButton(page, "back");
        // tapOnScreen gives the widget that took the tap, so equality shows that nothing lies over
        // the button.
        EXPECT_EQ(tapOnScreen(back), back);
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        board().setMotionHold(false);
        // With motion held, the command that turns the bed off may reach the board only after the
        // release, so this waits for it.
        EXPECT_TRUE(waitUntil([] { return board().bedTarget() == 0; }, testsupport::kHangLimitMs))
            << "the board keeps " << board().bedTarget();
    }
}

TEST_F(ZCalibrationRun, EveryProbedPointIsMarkedThoughTheScreenFallsBehind)
{
    // The bed is at its target from the start, so probing follows without a wait for heat.
    holdTemperatures(25, 60);
    QPointer<ZCalibration> page = open(true);
    ASSERT_TRUE(waitForSent("G1 X54 Y235 F4000"));
    // The GUI thread is held up while the worker probes points 1 to 3 and
    // moves on to point 4: the markers' updates wait in its queue meanwhile.
    ASSERT_TRUE(board().waitForCommand("G1 X245 Y140 F4000", testsupport::kHangLimit));
    // This wait runs events again, and the updates queued for points 1 to 3 are delivered now.
    // None may be lost or replaced by a later one.
    ASSERT_TRUE(waitUntil([&] { return labelText(page, "showMessage") == "Completed!"; }));
    for (int i = 1; i <= 9; ++i)
        EXPECT_TRUE(toolButton(page, qPrintable(QStringLiteral("showCalibrationposition_%1").arg(i)))
                        ->styleSheet()
                        .contains("#C2172D"))
            << "marker " << i;
}

TEST_F(ZCalibrationRun, NoHeatingHomesAtOnceAndLeavingMidPointEndsTheRunFirst)
{
    QPointer<ZCalibration> page = open(false);
    ASSERT_TRUE(waitForSent("M141 T138"));
    EXPECT_EQ(labelText(page, "showMessage"), "Calibrating, please wait...");
    // The probe coming out shows that homing is over; the switch has to be off by then.
    EXPECT_FALSE(config()->getAutoSwitch()) << "cleared before homing";
    const auto before = withoutQueries(received());
    // No M140 with any value: the answer No must leave the bed alone altogether.
    EXPECT_FALSE(std::any_of(before.begin(), before.end(), [](const std::string& c) { return c.rfind("M140", 0) == 0; }));

    // The head never comes to rest: the worker keeps asking until the page goes.
    board().scriptReply("M121", "ok T", -1);
    ASSERT_TRUE(waitForSent("G1 X54 Y235 F4000"));
    // Several ticks, so that the worker is well inside its wait at point 1 when the page closes.
    waitMs(5 * timings().zCalibrationTickMs);
    page->close();
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    // Time for a worker that outlived the page to send something; the exact comparison below would
    // show it.
    waitMs(5 * timings().zCalibrationTickMs);
    const auto sent = withoutQueries(received());
    // The last M18 begins the closing sequence. Comparing from there to the end proves that no
    // command of the run comes after it.
    const long m18 = lastIndexOf(sent, "M18");
    ASSERT_GE(m18, 0);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + m18, sent.end()),
              (std::vector<std::string>{"M18", "M112", "M140 S0", "M142 T85"}));
    EXPECT_TRUE(config()->getAutoSwitch()) << "no new calibration: the mesh is used as before";
    EXPECT_EQ(config()->getZOffset(), 35);
    // The reply was scripted without a limit and stays with the board until it is cleared.
    board().clearScriptedReplies();
}

TEST_F(ZCalibrationRun, LeavingAfterSomePointsKeepsTheOlderMeshWhole)
{
    // None of the heights probed below is 0.5, so a single overwritten point is noticed.
    const std::array<float, 9> older{0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f};
    // Stores the nine heights, the switch and the offset in one call; 0 means it succeeded.
    ASSERT_EQ(config()->setAutoCalibration(older, true, 35), 0);
    ASSERT_TRUE(board().control("probe-grid 0.11 0.12 0.13 0.14 0.15 0.16 0.17 0.18 0.19"));
    QPointer<ZCalibration> page = open(false);
    // Points 1 and 2 are measured once the head is sent to point 3.
    ASSERT_TRUE(waitForSent("G1 X245 Y235 F4000"));
    page->close();
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    waitMs(5 * timings().zCalibrationTickMs);

    // A mesh is stored only whole: the older nine heights stay, switched on
    // as before.
    const float heights[] = {config()->getAutoPoint1(), config()->getAutoPoint2(), config()->getAutoPoint3(),
                             config()->getAutoPoint4(), config()->getAutoPoint5(), config()->getAutoPoint6(),
                             config()->getAutoPoint7(), config()->getAutoPoint8(), config()->getAutoPoint9()};
    for (int i = 0; i < 9; ++i)
        EXPECT_FLOAT_EQ(heights[i], 0.5f) << "point " << i + 1;
    EXPECT_TRUE(config()->getAutoSwitch());
    EXPECT_EQ(config()->getZOffset(), 35);
}

// Back before a new calibration is stored leaves the mesh switch as it was,
// on or off, also when homing never ends.
TEST_F(ZCalibrationRun, BackWithoutANewCalibrationPutsTheMeshSwitchBack)
{
    // Both settings are tried because the switch must return to its former value and not simply to
    // on.
    for (const bool before : {true, false}) {
        SCOPED_TRACE(before ? "mesh on" : "mesh off");
        config()->setAutoSwitch(before);
        // Set before the page opens, so that homing is already held when it begins.
        board().setMotionHold(true);  // homing never ends
        QPointer<ZCalibration> page = open(false);
        // The first sideways homing move shows that the run has begun and the switch has been
        // touched.
        ASSERT_TRUE(waitForSent("G1 X-300 F2000"));
        EXPECT_FALSE(config()->getAutoSwitch()) << "off while calibrating";
        QToolButton* back = toolButton(page, "back");
        ASSERT_TRUE(waitForGuardRelease());
        EXPECT_EQ(tapOnScreen(back), back);
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        board().setMotionHold(false);
        EXPECT_EQ(config()->getAutoSwitch(), before);
        // Stored as well: a fresh read of the file agrees.
        config()->reloadForTest();
        EXPECT_EQ(config()->getAutoSwitch(), before);
    }
}

// ---- corner levelling wizard ----

class CornerWizard : public MachinePageTest
{
protected:
    PlatformLevel* open()
    {
        // As with the calibration page, the caller sets the static pointer.
        PlatformLevel::instPlatformLevel = new PlatformLevel(nullptr);
        PlatformLevel::instPlatformLevel->show();
        return PlatformLevel::instPlatformLevel;
    }
    // Waits until the wizard has reached corner `n` (the tune of that corner).
    bool atCorner(int n)
    {
        // The wizard asks for tune 2 once at each corner, so the number of such requests is the
        // number of corners reached. Three of them mean corner 3. Requests are counted, not
        // sounds, and "at least" lets a late check still succeed.
        return waitUntil([n] {
            const auto tunes = buzzerPlay::getInstance("pwm1")->requestedTunesForTest();
            return std::count(tunes.begin(), tunes.end(), 2) >= n;
        });
    }
};

TEST_F(CornerWizard, VisitsTheFourCornersAndFinishesByHoming)
{
    config()->setBuzzerStatus(false);  // the corner tune sounds all the same
    QPointer<PlatformLevel> page = open();
    // The overlay is up as soon as the page opens, while homing runs.
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
    ASSERT_TRUE(atCorner(1));
    EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr) << "the overlay goes at the corner";
    // The probe is raised before the head goes down to home, and the head lifts to Z10 before it
    // travels to the first corner.
    EXPECT_TRUE(inOrder(withoutQueries(received()),
                        {"M112", "M17", "M142 T85", "G1 Z-300 F300", "M112", "G92 X0 Y0 Z0 A0", "G90", "G1 Z10 F300",
                         "G1 X18 Y12 F2000", "G1 Z0 F300"}));
    // The moves to corners 2, 3 and 4, hence the index `corner - 2` below. Corner 1 needs no tap
    // and is reached right after homing.
    const char* const corners[] = {"G1 X210 Y12 F2000", "G1 X210 Y212 F2000", "G1 X18 Y212 F2000"};
    for (int corner = 2; corner <= 4; ++corner) {
        // A tap takes a guard against double clicks for a while, so each OK waits for the one
        // before to wear off.
        ASSERT_TRUE(waitForGuardRelease());
        tap(toolButton(page, "ok"));
        ASSERT_TRUE(atCorner(corner)) << corner;
        // The record is not cleared between corners; the travel command ties the lift and the
        // descent to this corner.
        EXPECT_TRUE(inOrder(withoutQueries(received()), {"G1 Z10 F300", corners[corner - 2], "G1 Z0 F300"}));
    }
    EXPECT_EQ(toolButton(page, "ok")->text(), "Complete");
    EXPECT_FALSE(page->findChild<QWidget*>("widget")->isVisible()) << "no way back after corner 4";
    EXPECT_TRUE(page->findChild<QLabel*>("label_logo")->isVisible());

    ASSERT_TRUE(waitForGuardRelease());
    // Lifts and homing moves from earlier would otherwise satisfy the check of the finish.
    board().clearRecord();
    tap(toolButton(page, "ok"));
    // Read right after the tap without a wait: the text must change before the homing starts to
    // take time.
    EXPECT_EQ(labelText(page, "label"), "Calibration is stored. Extruder is homing...");
    EXPECT_EQ(page->findChild<QLabel*>("label")->pos(), QPoint(0, 112));
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_TRUE(inOrder(withoutQueries(received()), {"G1 Z10 F300", "G1 X-300 F2000", "G92 X0 Y0 Z0 A0", "G90",
                                                     "M112", "M18"}));
    EXPECT_EQ(window->machineStatus, 0);
}

// Covers the two places where the wizard waits for the head. In both the overlay must stay up and
// still let the Back button take its tap.
TEST_F(CornerWizard, BackStaysWithinReachWhileHomingOrACornerMoveNeverEnds)
{
    for (const bool homing : {true, false}) {
        SCOPED_TRACE(homing ? "homing" : "corner move");
        board().clearRecord();
        if (homing)
            board().setMotionHold(true);  // no axis ever reaches its switch
        QPointer<PlatformLevel> page = open();
        if (!homing) {
            ASSERT_TRUE(atCorner(1));
            ASSERT_TRUE(waitForGuardRelease());
            // Held only now, since homing and the first corner have to finish before the corner
            // move can get stuck.
            board().setMotionHold(true);
            tap(toolButton(page, "ok"));
            ASSERT_TRUE(waitForSent("G1 X210 Y12 F2000"));
        }
        // Three check intervals pass, so the overlay seen next belongs to a wait that has gone on
        // and not to one just begun.
        waitMs(3 * timings().levelMotionCheckMs);
        ASSERT_TRUE(waitUntil([] {
            return OneLableDialog::instOneLableDialog && OneLableDialog::instOneLableDialog->isVisible();
        })) << "the wait is shown";
        ASSERT_TRUE(page) << "the wait went on";
        QToolButton* back = toolButton(page, "back");
        ASSERT_TRUE(waitForGuardRelease());
        // The length of the record before the tap; everything from that index on is what Back
        // caused.
        const std::size_t before = received().size();
        EXPECT_EQ(tapOnScreen(back), back) << "the overlay took the tap";
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        EXPECT_TRUE(waitUntil([] { return OneLableDialog::instOneLableDialog == nullptr; }));
        board().setMotionHold(false);
        // With motion free again, a wait that survived the page would now go on to its next move,
        // and the checks below would see it.
        waitMs(3 * timings().levelMotionCheckMs);
        const auto all = received();
        // Both iterators come from the one copy in `all`; two calls of received() would not give a
        // matching pair.
        const auto after = withoutQueries(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()));
        EXPECT_TRUE(inOrder(after, {"M112", "M18"}));
        // Apart from queries, only the stop and the motors' release may follow, and no further
        // move.
        for (const std::string& c : after)
            EXPECT_TRUE(c == "M112" || c == "M18") << "after Back: " << c;
    }
}

// A board that goes silent under the wizard's wait is told there: the
// status bar's notice shows through the wait's dimming, and Back stops the
// board once it answers.
TEST_F(CornerWizard, ASilentBoardIsToldThroughTheWait)
{
    // Makes the overlay renew its picture every 50 ms in this test only; the old value returns
    // when the scope ends.
    const ScopedTiming refresh(&Timings::overlayRefreshMs, 50);
    board().clearRecord();
    QPointer<PlatformLevel> page = open();
    OneLableDialog* wait = OneLableDialog::instOneLableDialog;
    ASSERT_NE(wait, nullptr);
    ASSERT_TRUE(wait->isVisible());
    QLabel* bar = window->findChild<QLabel*>("printerName");
    // The status bar's place in the overlay's own coordinates, found by way of the screen, as the
    // two widgets have different parents.
    const QRect barOnWait(wait->mapFromGlobal(bar->mapToGlobal(QPoint(0, 0))), bar->size());
    // The reference picture, taken while the bar still shows its usual text.
    const QImage named = wait->grab(barOnWait).toImage();

    board().setSilent(true);
    ASSERT_TRUE(waitUntil([&] { return bar->text() == "Board not answering"; }));
    // The bar changes first and the overlay's copy follows at its next refresh, so the difference
    // is waited for.
    EXPECT_TRUE(waitUntil([&] { return wait->grab(barOnWait).toImage() != named; }))
        << "the wait shows the status bar as it was";

    QToolButton* back = toolButton(page, "back");
    ASSERT_TRUE(waitForGuardRelease());
    const std::size_t before = received().size();
    EXPECT_EQ(tapOnScreen(back), back);
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    // The page closed while nothing could reach the board. The stop has to arrive once it answers
    // again, so the record is read only after it has been heard.
    board().setSilent(false);
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    const auto all = received();
    EXPECT_TRUE(inOrder(withoutQueries(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end())),
                        {"M112"}));
}

TEST_F(CornerWizard, ServoPageBackStaysWithinReachWhileHomingNeverEnds)
{
    // Stalled, the board takes the stop and the probe's raise at once;
    // silent, both are kept for its return.
    for (const bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent board" : "stalled axis");
        board().clearRecord();
        board().setMotionHold(true);  // homing never ends
        QPointer<SteeringEngineDebug> page = new SteeringEngineDebug(nullptr);
        SteeringEngineDebug::instSteeringEngineDebug = page;
        page->show();
        waitMs(500);
        ASSERT_TRUE(waitUntil([] {
            return OneLableDialog::instOneLableDialog && OneLableDialog::instOneLableDialog->isVisible();
        }));
        if (silent) {
            board().setSilent(true);
            // Silence is noticed only after some time, so the test waits until the link itself
            // reports it before it taps Back.
            ASSERT_TRUE(waitUntil([&] { return !SerialObject::getInstance(QString(), 131)->boardAnswering(); }));
        }
        QToolButton* back = toolButton(page, "back");
        ASSERT_TRUE(waitForGuardRelease());
        const std::size_t before = received().size();
        EXPECT_EQ(tapOnScreen(back), back) << "the overlay took the tap";
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr);
        // Both are undone in either pass, so the next one starts with a working board.
        board().setMotionHold(false);
        board().setSilent(false);
        ASSERT_TRUE(testsupport::boardHeardAgain(board()));
        const auto all = received();
        const auto after = withoutQueries(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()));
        // The stop comes first and the probe is raised after it, whether they were sent at once or
        // kept.
        EXPECT_TRUE(inOrder(after, {"M112", "M142 T85"}));
    }
}

// Three things are tried while the head cannot arrive: a second tap in the same batch, a later
// tap, and closing the page.
TEST_F(CornerWizard, OkWhileMovingOrTappedTwiceQuicklyNeverBlocks)
{
    QPointer<PlatformLevel> page = open();
    ASSERT_TRUE(atCorner(1));
    board().scriptReply("M121", "ok T", -1);  // the next corner move never ends
    ASSERT_TRUE(waitForGuardRelease());
    // Two taps queued together: the second arrives while the first lets
    // events run, and must neither block nor move twice.
    postTap(toolButton(page, "ok"));
    postTap(toolButton(page, "ok"));
    waitMs(100);
    // Exactly one travel to corner 2 for two taps.
    EXPECT_EQ(countReceived("G1 X210 Y12 F2000"), 1);

    ASSERT_TRUE(waitForGuardRelease());
    // The guard is free again here, so it is the unfinished move alone that has to turn this tap
    // away.
    tap(toolButton(page, "ok"));
    EXPECT_FALSE(OneTimesClicked()->isHasClicked()) << "a tap while moving takes no guard";
    // This is the travel to corner 3, which must not start before corner 2 is reached.
    EXPECT_EQ(countReceived("G1 X210 Y212 F2000"), 0);

    board().clearRecord();
    page->close();
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_TRUE(inOrder(withoutQueries(received()), {"M112", "M18"}));
    EXPECT_EQ(window->machineStatus, 0);
    EXPECT_EQ(window->moveMode, 0);
    board().clearScriptedReplies();
}

TEST_F(CornerWizard, MotionChecksComeTwoSecondsAfterTheMoveThenEverySecond)
{
    // Sets the two intervals named in the test, which are too long to be used in every test.
    mutableTimings().levelFirstMotionCheckMs = 2000;
    mutableTimings().levelMotionCheckMs = 1000;
    // A single "still moving" reply makes the first check fail, so a second one has to follow and
    // the gap between them can be measured.
    board().scriptReply("M121", "ok T", 1);
    QPointer<PlatformLevel> page = open();
    ASSERT_TRUE(atCorner(1));
    long long moveSent = -1;
    std::vector<long long> checks;
    // The first descent to Z0 at F300 is the one at corner 1. Motion checks recorded before it
    // belong to earlier moves and are not collected. Reaching the corner means the checks for this
    // move are already in the record.
    for (const sim::RecordEntry& e : board().record()) {
        if (e.command == "G1 Z0 F300" && moveSent < 0)
            moveSent = e.timeMs;
        if (e.command == "M121" && moveSent >= 0)
            checks.push_back(e.timeMs);
    }
    // Times are the board's arrival times: a busy machine can hand the move
    // to the board late, so the bounds leave room for that latency while
    // still telling "2 s, then every second" from anything quicker.
    std::string timeline = "move at " + std::to_string(moveSent) + ", checks at";
    for (long long t : checks)
        timeline += " " + std::to_string(t);
    // Fatal, because the lines below read the first two entries.
    ASSERT_GE(checks.size(), 2u) << timeline;
    EXPECT_GE(checks[0] - moveSent, 1500) << timeline;
    EXPECT_GE(checks[1] - checks[0], 750) << timeline;
    page->close();
}

}  // namespace

// ---- pictures ----

class Screenshots : public MachinePageTest
{
};

TEST_F(Screenshots, LevellingPages)
{
    SKIP_WITHOUT_SCREEN();
    // The bed prompt over the Z calibration page, then the page heating,
    // probing and done.
    holdTemperatures(25, 41);
    // Keeps the head "moving" without end, so the run stays at point 1 while the pictures are
    // taken.
    board().scriptReply("M121", "ok T", -1);
    QPointer<ZCalibration> z;
    // Queued before the page is made, so that the prompt can be pictured and answered when it
    // comes up.
    QTimer::singleShot(60, [this] {
        testsupport::saveScreenshot("levelling", "dialog-tempadjust");
        tap(toolButton(TempAdjustDialog::instTempAdjustDialog, "ok"));
    });
    z = new ZCalibration(nullptr);
    ZCalibration::instZCalibration = z;
    z->show();
    ASSERT_TRUE(waitUntil([&] { return labelText(z, "showMessage").startsWith("Heating"); }));
    testsupport::saveScreenshot("levelling", "page-zcalibration-heating");
    // Reaching the target lets the page go from heating to probing.
    holdTemperatures(25, 60);
    ASSERT_TRUE(waitForSent("G1 X54 Y235 F4000"));
    waitMs(50);
    testsupport::saveScreenshot("levelling", "page-zcalibration-probing");
    // The run cannot leave point 1 here, so the finished page is staged: the other eight markers
    // take over the style of the first, and the message is set by hand.
    for (int i = 2; i <= 9; ++i)
        toolButton(z, qPrintable(QStringLiteral("showCalibrationposition_%1").arg(i)))
            ->setStyleSheet(toolButton(z, "showCalibrationposition_1")->styleSheet());
    z->findChild<QLabel*>("showMessage")->setText(QObject::tr("Completed!"));
    testsupport::saveScreenshot("levelling", "page-zcalibration-completed");
    z->close();
    waitUntil([&] { return z.isNull(); });
    // Cleared only when the page has gone; earlier, the waiting run would move on.
    board().clearScriptedReplies();

    // The wizard homing (with its overlay), at a corner, at corner 4 and finishing.
    QPointer<PlatformLevel> level = new PlatformLevel(nullptr);
    PlatformLevel::instPlatformLevel = level;
    level->show();
    testsupport::saveScreenshot("levelling", "page-platformlevel-homing");
    // The overlay disappears when the head reaches the corner.
    ASSERT_TRUE(waitUntil([] { return OneLableDialog::instOneLableDialog == nullptr; }));
    testsupport::saveScreenshot("levelling", "page-platformlevel-corner");
    for (int corner = 2; corner <= 4; ++corner) {
        ASSERT_TRUE(waitForGuardRelease());
        tap(toolButton(level, "ok"));
        ASSERT_TRUE(waitUntil([] { return OneLableDialog::instOneLableDialog == nullptr; }));
    }
    testsupport::saveScreenshot("levelling", "page-platformlevel-corner4");
    ASSERT_TRUE(waitForGuardRelease());
    tap(toolButton(level, "ok"));
    // Taken straight after the tap, before the closing homing ends and the page goes away.
    testsupport::saveScreenshot("levelling", "page-platformlevel-finishing");
    level->close();
}

TEST_F(Screenshots, WaitsAndWaysOutInEveryLanguage)
{
    SKIP_WITHOUT_SCREEN();
    // Pages that wait for the board, each with its wait on the screen; the
    // last picture of a language shows the status bar of a silent board.
    board().setMotionHold(true);
    // The temperatures stay where they are held, so the filament pages are pictured while they
    // still heat.
    holdTemperatures(100, 25);
    const QStringList languages = testsupport::screenshotLanguages();
    // The translator is shared through a static pointer and is made here only if nothing has made
    // it before.
    if (!Language::translator)
        Language::translator = new QTranslator(nullptr);
    for (const QString& code : languages) {
        SCOPED_TRACE(code.toStdString());
        const QString area = QStringLiteral("languages/") + code;
        // As the language page changes it: the pages and the status bar follow.
        {
            // Only its loadLanguage is needed; the language page itself is never shown.
            auto* chooser = new Language(nullptr);
            chooser->loadLanguage(code);
            delete chooser;
        }
        EXPECT_EQ(config()->getPrinterLanguage(), code.toStdString());
        // Each picture once the page shows what it is taken for (`ready`).
        auto shoot = [&](QWidget* page, const char* name, const std::function<bool()>& ready = [] { return true; }) {
            // The page may be destroyed while events run in the waits below, so it is closed only
            // if this pointer still holds it.
            QPointer<QWidget> alive(page);
            page->show();
            EXPECT_TRUE(waitUntil(ready)) << name;
            testsupport::saveScreenshot(area, QString::fromLatin1(name));
            // The wait's text fits its box, line by line.
            if (OneLableDialog* wait = OneLableDialog::instOneLableDialog) {
                QLabel* text = wait->findChild<QLabel*>(QStringLiteral("label"));
                // The text can have several lines and each is measured alone, as the width of the
                // whole string would say nothing about the fit.
                for (const QString& line : text->text().split(QLatin1Char('\n')))
                    EXPECT_LE(text->fontMetrics().horizontalAdvance(line), text->width()) << line.toStdString();
            }
            if (alive)
                alive->close();
            // The overlay is one shared instance, so the next page may open only when both this
            // page and its overlay have gone.
            waitUntil([&] { return alive.isNull() && OneLableDialog::instOneLableDialog == nullptr; });
        };
        SteeringEngineDebug* servo = new SteeringEngineDebug(nullptr);
        SteeringEngineDebug::instSteeringEngineDebug = servo;
        shoot(servo, "page-steeringenginedebug-homing");
        {
            // Homing that cannot end says so over the page, Back below.
            const ScopedTiming limit(&Timings::homingRunLimitMs, 300);
            SteeringEngineDebug* failed = new SteeringEngineDebug(nullptr);
            SteeringEngineDebug::instSteeringEngineDebug = failed;
            failed->show();
            // With motion held, homing runs into the 300 ms limit and the overlay changes to the
            // failure text. The inner block ends that limit before the next page, whose picture
            // has to show homing still under way.
            ASSERT_TRUE(waitUntil([] {
                OneLableDialog* wait = OneLableDialog::instOneLableDialog;
                return wait && wait->findChild<QLabel*>("label")->text() == CExecuteReturnHome::failedText();
            }));
            shoot(failed, "page-steeringenginedebug-homing-failed");
        }
        PlatformLevel* level = new PlatformLevel(nullptr);
        PlatformLevel::instPlatformLevel = level;
        shoot(level, "page-platformlevel-homing");
        LoadFilament::instLoadFilament = new LoadFilament(false, nullptr);
        shoot(LoadFilament::instLoadFilament, "page-loadfilament-heating");
        UnloadFilament::instUnloadFilament = new UnloadFilament(false, nullptr);
        shoot(UnloadFilament::instUnloadFilament, "page-unloadfilament-heating");
        // The jog page over a board that has gone silent: the status poll
        // says so in the bar.
        QLabel* bar = window->findChild<QLabel*>("printerName");
        // Looked up inside the loop, after the language has been loaded, so that it matches what
        // the bar shows in this language.
        const QString notice = QCoreApplication::translate("MainWindow", "Board not answering");
        board().setSilent(true);
        Manual* jog = new Manual(nullptr);
        Manual::instManual = jog;
        shoot(jog, "page-manual", [&] { return bar->text() == notice; });
        board().setSilent(false);
        // The usual text has to be back before the next language, or its picture of the silent
        // board could be taken too early.
        EXPECT_TRUE(waitUntil([&] { return bar->text() != notice; }));
        // The status bar's notice of a silent board fits where the name goes.
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(notice), bar->width()) << notice.toStdString();
    }
    // Leaves the program as later tests expect it: the translator out of use and holding English,
    // the stored language English, and the board free to move.
    QCoreApplication::removeTranslator(Language::translator);
    Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english"));
    config()->setPrinterLanguage("english");
    board().setMotionHold(false);
}
