// The preheat dialog and the material list against the simulated board.
#include "tests/control/controltest.h"

#include "UI/buildprint.h"
#include "UI/holdstepper.h"
#include "UI/preheat.h"
#include "UI/preheatlist.h"
#include "serial/SerialObject.h"
#include "tests/support/sharedboard.h"

#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

using namespace controltest;
using namespace mwtest;
using namespace widgettest;

namespace {

// The widget names of one heater's panel.
struct PanelNames {
    const char* minus;
    const char* plus;
    const char* value;
    // One button serves both ways. It reads Start while the heater is off and Cancel while it
    // runs, so the same tap either sends the on command or the off command.
    const char* start;
    // The current and target labels and the bar take the place of minus, plus and value while the
    // heater runs; they are hidden while it is idle.
    const char* current;
    const char* target;
    const char* bar;
    const char* on;   // the command for the started set-point
    const char* off;
};

// The on command carries the set-point, so it matches a dialog whose nozzle value is 200 when
// Start is tapped.
const PanelNames kNozzle{"extruderTempMinus", "extruderTempPlus", "extruderTemperature", "nozzleStart",
                         "showCurrentExtruder", "showTargetExtruder", "extruderProgressBar", "M104 S200 T0",
                         "M104 S0 T0"};
// S110 is the bed's upper limit. StartHeatsAndShowsTheTemperatureCancelSwitchesOff opens the bed
// at 100 and reaches this value with ten taps on plus.
const PanelNames kBed{"platformTempMinus", "platformTempPlus", "platformTemperature", "plateStart",
                      "showCurrentPlatform", "showTargetPlatform", "platformProgressBar", "M140 S110",
                      "M140 S0"};

// The helpers look widgets up through Preheat::instPreheat, so they need an open dialog; the
// pointer is null once a closed dialog has gone. A name that matches no widget gives a null
// pointer, which the tests use unchecked.
class PreheatTest : public ControlTest
{
protected:
    // The dialog is put into the static pointer before it is shown, since the helpers and tests
    // reach it there. The previous dialog should be closed and gone first, hence the close() and
    // waitMs(0) at the end of the loops below.
    Preheat* open(int nozzle, int bed)
    {
        Preheat::instPreheat = new Preheat(nozzle, bed, nullptr);
        Preheat::instPreheat->show();
        return Preheat::instPreheat;
    }
    QAbstractButton* button(const char* name) { return Preheat::instPreheat->findChild<QAbstractButton*>(name); }
    QLabel* label(const char* name) { return Preheat::instPreheat->findChild<QLabel*>(name); }
    QProgressBar* bar(const char* name) { return Preheat::instPreheat->findChild<QProgressBar*>(name); }
    // The red in the value's style sheet marks a set-point that differs from its reference: the
    // preset the dialog opened with, or the value last started.
    bool red(const char* name) { return label(name)->styleSheet().contains("#C2172D"); }
    // Waits until the click guard of an earlier tap is free, so that this tap counts. ASSERT_TRUE
    // returns from this helper alone: on a timeout the tap is skipped and the calling test runs on
    // with a recorded failure.
    void tapNow(const char* name)
    {
        ASSERT_TRUE(waitForGuardRelease());
        tap(button(name));
    }
};

TEST_F(PreheatTest, OpensWithTheMotorsOffAndTheSetPointsWithinTheirLimits)
{
    patientReplies();
    start();
    struct Case {
        int nozzle, bed;
        const char* nozzleText;
        const char* bedText;
        bool nozzleMinus, nozzlePlus, bedMinus, bedPlus;  // enabled
    };
    // The nozzle is kept within 20 to 260 and the bed within 20 to 110. A preset of 300 opens as
    // 260 with plus disabled, and a bed of 5 opens as 20 with minus disabled. The last row lies
    // inside both ranges, so all four buttons are enabled.
    for (const Case& c : {Case{300, 60, "260℃", "60℃", true, false, true, true},
                          Case{260, 110, "260℃", "110℃", true, false, true, false},
                          Case{20, 5, "20℃", "20℃", false, true, false, true},
                          Case{200, 60, "200℃", "60℃", true, true, true, true}}) {
        SCOPED_TRACE(c.nozzle);
        // Cleared before the dialog opens, so the record holds what opening it sends: M18, which
        // switches the stepper motors off.
        board().clearRecord();
        open(c.nozzle, c.bed);
        EXPECT_EQ(sent(), (std::vector<std::string>{"M18"}));
        EXPECT_EQ(label(kNozzle.value)->text(), QString::fromUtf8(c.nozzleText));
        EXPECT_EQ(label(kBed.value)->text(), QString::fromUtf8(c.bedText));
        EXPECT_EQ(button(kNozzle.minus)->isEnabled(), c.nozzleMinus);
        EXPECT_EQ(button(kNozzle.plus)->isEnabled(), c.nozzlePlus);
        EXPECT_EQ(button(kBed.minus)->isEnabled(), c.bedMinus);
        EXPECT_EQ(button(kBed.plus)->isEnabled(), c.bedPlus);
        for (const char* hidden : {kNozzle.current, kNozzle.target, kBed.current, kBed.target})
            EXPECT_FALSE(label(hidden)->isVisible()) << hidden;
        EXPECT_FALSE(bar(kNozzle.bar)->isVisible());
        // The event loop must run once for the closed dialog to go before the next case puts a new
        // one into the pointer.
        Preheat::instPreheat->close();
        waitMs(0);
    }
}

TEST_F(PreheatTest, HoldingPlusStepsByOneThenByTenAndStopsAtTheLimit)
{
    // A short repeat period keeps the long hold from 200 to 260 quick.
    mutableTimings().holdRepeatMs = 5;
    start();
    open(200, 60);
    // The dialog has several steppers and the nozzle's is picked by its value. That works because
    // the bed opens at 60, not 200.
    HoldStepper* nozzle = nullptr;
    for (HoldStepper* s : Preheat::instPreheat->findChildren<HoldStepper*>())
        if (s->value() == 200)
            nozzle = s;
    ASSERT_NE(nozzle, nullptr);
    std::vector<int> seen;
    QObject::connect(nozzle, &HoldStepper::valueChanged, [&seen](int v) { seen.push_back(v); });

    press(button(kNozzle.plus));
    // Plus is disabled when the limit is reached, which marks the end of the hold without a
    // release.
    ASSERT_TRUE(waitUntil([this] { return !button(kNozzle.plus)->isEnabled(); }));
    // From 200 the hold gives 29 steps of one, 201 to 229, and then steps of ten: 239, 249, 259.
    // The next would be 269, so it is cut to the limit of 260.
    std::vector<int> expected;
    for (int v = 201; v <= 229; ++v)
        expected.push_back(v);
    for (int v : {239, 249, 259, 260})
        expected.push_back(v);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(nozzle->isHeld()) << "the repeat stops at the limit";
    // Six repeat periods pass; a stepper still repeating would add values to seen in that time.
    waitMs(30);
    EXPECT_EQ(seen.size(), expected.size());
    EXPECT_EQ(Preheat::extruderSetTemp, 260);
    EXPECT_EQ(label(kNozzle.value)->text(), QString::fromUtf8("260℃"));

    // A hold released before a limit ends with one more step of the click.
    seen.clear();
    press(button(kNozzle.minus));
    // Three changes show that the repeat is running and not just the first step.
    ASSERT_TRUE(waitUntil([&seen] { return seen.size() >= 3; }));
    EXPECT_TRUE(button(kNozzle.plus)->isEnabled()) << "pressing minus frees plus";
    release(button(kNozzle.minus));
    // The last entry is the click that the release adds, the one before it the last value of the
    // hold. If the hold reached 257, the release gives 256.
    const int afterHold = seen.at(seen.size() - 2);
    EXPECT_EQ(seen.back(), afterHold - 1);
    EXPECT_FALSE(nozzle->isHeld());
}

TEST_F(PreheatTest, TapsStepByOneWithinTheLimitsAndShowChangedValuesInRed)
{
    start();
    // One above the lower limit, so a single tap on minus reaches 20 and disables the button.
    open(21, 60);
    EXPECT_FALSE(red(kNozzle.value));
    tapNow(kNozzle.minus);
    EXPECT_EQ(label(kNozzle.value)->text(), QString::fromUtf8("20℃"));
    EXPECT_FALSE(button(kNozzle.minus)->isEnabled());
    EXPECT_TRUE(red(kNozzle.value));
    tapNow(kNozzle.plus);
    EXPECT_EQ(label(kNozzle.value)->text(), QString::fromUtf8("21℃"));
    EXPECT_TRUE(button(kNozzle.minus)->isEnabled());
    EXPECT_FALSE(red(kNozzle.value)) << "back at the preset";

    // Two taps take the bed from 60 to 62. The nozzle's colour must not follow, as each value is
    // compared with its own reference.
    tapNow(kBed.plus);
    tapNow(kBed.plus);
    EXPECT_EQ(Preheat::platformSetTemp, 62);
    EXPECT_TRUE(red(kBed.value));
    EXPECT_FALSE(red(kNozzle.value));
    // Start makes the started value the new reference.
    tapNow(kBed.start);
    EXPECT_FALSE(red(kBed.value));
    // This tap is the Cancel. It brings minus and plus back, which are hidden while the heater
    // runs; the reference stays at 62, so the 61 after the next tap is red.
    tapNow(kBed.start);
    tapNow(kBed.minus);
    EXPECT_TRUE(red(kBed.value));
}

TEST_F(PreheatTest, StartHeatsAndShowsTheTemperatureCancelSwitchesOff)
{
    patientReplies();
    mutableTimings().preheatRefreshMs = 20;
    start();
    pollByHand();
    for (const PanelNames* p : {&kNozzle, &kBed}) {
        SCOPED_TRACE(p->start);
        open(200, 100);
        // Ten single steps take the bed from 100 to 110, the set-point in kBed.on.
        if (p == &kBed) {
            for (int i = 0; i < 10; ++i)
                tapNow(kBed.plus);
        }
        // The two temperatures differ so that a panel showing the other heater's reading is
        // caught.
        board().setNozzleTemp(31);
        board().setBedTemp(32);
        // The reading has to be in before Start is tapped, because the label is checked right
        // after the tap without waiting.
        pollOnce();
        const QString current = p == &kNozzle ? "31" : "32";
        // Cleared after the poll, so that the tap's own command is all that is compared.
        board().clearRecord();
        tapNow(p->start);
        EXPECT_EQ(sent(), (std::vector<std::string>{p->on}));
        EXPECT_TRUE(button(p->start)->isChecked());
        EXPECT_EQ(button(p->start)->text(), "Cancel");
        EXPECT_EQ(label(p->current)->text(), current);
        EXPECT_EQ(label(p->target)->text(), QString::fromUtf8(p == &kNozzle ? "/200℃" : "/110℃"));
        EXPECT_EQ(bar(p->bar)->minimum(), 0);
        // The bar runs from 0 to the set-point, so its fill is the share of the target reached.
        EXPECT_EQ(bar(p->bar)->maximum(), p == &kNozzle ? 200 : 110);
        for (const char* shown : {p->current, p->target})
            EXPECT_TRUE(label(shown)->isVisible()) << shown;
        EXPECT_TRUE(bar(p->bar)->isVisible());
        for (const char* hidden : {p->minus, p->plus})
            EXPECT_FALSE(button(hidden)->isVisible()) << hidden;
        EXPECT_FALSE(label(p->value)->isVisible());

        // Refreshed from the main window's poll.
        board().setNozzleTemp(151);
        board().setBedTemp(81);
        pollOnce();
        const int now = p == &kNozzle ? 151 : 81;
        // The dialog takes the polled value over on its own refresh period, here 20 ms, so the
        // label is waited for. The bar is set along with it.
        ASSERT_TRUE(waitUntil([&] { return label(p->current)->text() == QString::number(now); }));
        EXPECT_EQ(bar(p->bar)->value(), now);

        board().clearRecord();
        tapNow(p->start);
        EXPECT_EQ(sent(), (std::vector<std::string>{p->off}));
        EXPECT_FALSE(button(p->start)->isChecked());
        EXPECT_EQ(button(p->start)->text(), "Start");
        EXPECT_TRUE(label(p->value)->isVisible());
        EXPECT_FALSE(bar(p->bar)->isVisible());
        Preheat::instPreheat->close();
        waitMs(0);
    }
}

// Every way out of a running heater, tapped where it shows, leaves the
// board's own targets at 0: with the board free, or its motion held (a move
// that never ends) from before the tap until the tap is done.
TEST_F(PreheatTest, EveryWayOutLeavesTheBoardsTargetsAtZero)
{
    start();
    for (const bool held : {false, true}) {
        for (const char* way : {kNozzle.start, kBed.start, "back"}) {
            SCOPED_TRACE(std::string(way) + (held ? ", motion held" : ""));
            open(200, 60);
            tapNow(kNozzle.start);
            tapNow(kBed.start);
            // Both targets must have arrived on the board first; otherwise a target of 0
            // afterwards would prove nothing.
            ASSERT_TRUE(waitUntil([] { return board().nozzleTarget() == 200 && board().bedTarget() == 60; }));
            if (held)
                board().setMotionHold(true);
            tapNow(way);
            waitMs(0);  // a closed dialog goes
            board().setMotionHold(false);
            // These compare addresses, not text, which works because the loop takes way from the
            // same constants. Cancelling the nozzle gives nozzleOff true and bedOff false; Back
            // makes both true.
            const bool nozzleOff = way != kBed.start;
            const bool bedOff = way != kNozzle.start;
            EXPECT_TRUE(waitUntil(
                [&] {
                    // Checks both directions: a cancelled heater must be at 0 and the other must
                    // keep its target. After a nozzle Cancel, 0/60 passes and 0/0 does not.
                    return (board().nozzleTarget() == 0) == nozzleOff && (board().bedTarget() == 0) == bedOff;
                },
                testsupport::kHangLimitMs))
                << "the board has " << board().nozzleTarget() << "/" << board().bedTarget();
            // A Cancel leaves the dialog open with the other heater running, so Back has to end
            // that one too. After Back itself the pointer is already null.
            if (Preheat::instPreheat) {
                tapNow("back");
                EXPECT_TRUE(waitUntil([] { return board().nozzleTarget() == 0 && board().bedTarget() == 0; },
                                      testsupport::kHangLimitMs));
            }
            waitMs(0);
            EXPECT_EQ(Preheat::instPreheat, nullptr);
        }
    }
}

// Start tapped while the board is silent: the panel runs, and once the
// board answers again its own target is the set-point, which the silence
// swallowed. Cancel then switches the heater off.
TEST_F(PreheatTest, StartDuringASilenceHeatsOnceTheBoardAnswers)
{
    mutableTimings().preheatRefreshMs = 20;
    start();
    SerialObject* link = SerialObject::getInstance(QString(), 131);
    for (const PanelNames* p : {&kNozzle, &kBed}) {
        SCOPED_TRACE(p->start);
        // Reads the simulated board's own target rather than the dialog, which shows a running
        // panel even when the command never arrived.
        const auto target = [p] { return p == &kNozzle ? board().nozzleTarget() : board().bedTarget(); };
        open(200, 60);
        board().setSilent(true);
        // The tap has to come after the program itself has noticed the silence, not merely after
        // the board stopped replying.
        ASSERT_TRUE(waitUntil([link] { return !link->boardAnswering(); }));
        tapNow(p->start);
        EXPECT_EQ(button(p->start)->text(), "Cancel");
        EXPECT_EQ(target(), 0) << "the silent board took the target";
        board().setSilent(false);
        ASSERT_TRUE(testsupport::boardHeardAgain(board()));
        // No further tap is made here: the set-point must reach the board by itself once the link
        // is back.
        EXPECT_TRUE(waitUntil([&] { return target() == (p == &kNozzle ? 200 : 60); }, testsupport::kHangLimitMs))
            << "the board's target stays " << target();
        tapNow(p->start);
        EXPECT_TRUE(waitUntil([&] { return target() == 0; }, testsupport::kHangLimitMs));
        Preheat::instPreheat->close();
        waitMs(0);
    }
}

TEST_F(PreheatTest, ASecondStartTapWithinTheGuardIsIgnored)
{
    patientReplies();
    start();
    open(200, 60);
    board().clearRecord();
    tapNow(kNozzle.start);
    // A plain tap without the wait for the guard. If it counted it would act as Cancel: the text
    // would return to Start and M104 S0 T0 would follow in the record.
    tap(button(kNozzle.start));
    EXPECT_TRUE(button(kNozzle.start)->isChecked());
    EXPECT_EQ(button(kNozzle.start)->text(), "Cancel");
    EXPECT_EQ(sent(), (std::vector<std::string>{"M104 S200 T0"}));
}

TEST_F(PreheatTest, AHeaterSwitchesItselfOffAfterItsTime)
{
    patientReplies();
    mutableTimings().preheatAutoOffMs = 300;
    start();
    open(200, 60);
    tapNow(kNozzle.start);
    // The bed starts at least 150 ms after the nozzle, so with 300 ms for each heater there is a
    // span in which the nozzle is already off and the bed still on.
    waitMs(150);
    tapNow(kBed.start);
    board().clearRecord();
    ASSERT_TRUE(waitUntil([this] { return !button(kNozzle.start)->isChecked(); }));
    EXPECT_EQ(sent(), (std::vector<std::string>{"M104 S0 T0"}));
    EXPECT_EQ(button(kNozzle.start)->text(), "Start");
    EXPECT_TRUE(label(kNozzle.value)->isVisible());
    EXPECT_TRUE(button(kBed.start)->isChecked()) << "the panels are independent";
    ASSERT_TRUE(waitUntil([this] { return !button(kBed.start)->isChecked(); }));
    // The record was not cleared in between, so the bed's command follows the nozzle's.
    EXPECT_EQ(sent(), (std::vector<std::string>{"M104 S0 T0", "M140 S0"}));

    // A Cancel stops the timer.
    tapNow(kNozzle.start);
    tapNow(kNozzle.start);
    board().clearRecord();
    // Longer than the 300 ms of the switch-off, so a timer that outlived the Cancel would have
    // sent its command by now.
    waitMs(500);
    EXPECT_TRUE(sent().empty());
}

TEST_F(PreheatTest, TheSwitchOffLeavesTheHeatersToAPrintStartedMeanwhile)
{
    mutableTimings().preheatAutoOffMs = 400;
    start();
    config()->setAdjustAngleStatus(true);
    open(200, 60);
    tapNow(kNozzle.start);
    tapNow(kBed.start);
    // The print arrives while the preheat dialog is open and both switch-off timers are running.
    slicerPrints(receivedJob("while_preheating.gcode"));
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    waitMs(50);
    board().clearRecord();
    // The panels still go back to idle when their time is up; just the commands that would cool
    // the print's heaters are held back.
    ASSERT_TRUE(waitUntil([this] { return !button(kNozzle.start)->isChecked() && !button(kBed.start)->isChecked(); },
                          testsupport::kHangLimitMs));
    EXPECT_TRUE(label(kNozzle.value)->isVisible());
    // The print sends commands of its own, so the record is searched for the two switch-offs and
    // not compared as a whole.
    for (const std::string& c : sent()) {
        EXPECT_NE(c, "M104 S0 T0");
        EXPECT_NE(c, "M140 S0");
    }
    BuildPrint::instBuildPrint->close();
}

TEST_F(PreheatTest, BackSwitchesBothHeatersOff)
{
    patientReplies();
    start();
    open(200, 60);
    board().clearRecord();
    tapNow("back");
    waitMs(0);
    EXPECT_EQ(Preheat::instPreheat, nullptr);
    // Neither heater was started here, so Back sends both commands regardless. The comparison
    // includes the order, bed first.
    EXPECT_EQ(sent(), (std::vector<std::string>{"M140 S0", "M104 S0 T0"}));
}

// ---- material list ----

using MaterialList = ControlTest;

TEST_F(MaterialList, PressingARowOpensThePreheatDialogWithThatPreset)
{
    // A configuration file written before the presets existed.
    const std::string configPath = testsupport::sandboxPath("/opt/PROGRAM/config/config.json");
    testsupport::writeFile(configPath, "{\"general\": {\"motor\": false}}\n");
    // The file must be written before the reload, which makes the program take up a configuration
    // without any presets.
    config()->reloadForTest();
    start();
    struct Case {
        int row;
        int nozzle, bed;
        const char* nozzleKey;
        const char* bedKey;
    };
    for (const Case& c : {Case{0, 200, 60, "PLANozzleTemperature", "PLAPlatformTemperature"},
                          Case{1, 230, 100, "ABSNozzleTemperature", "ABSPlatformTemperature"}}) {
        SCOPED_TRACE(c.row);
        PreheatList::instPreheatList = new PreheatList(nullptr);
        PreheatList::instPreheatList->show();
        QTableWidget* rows = PreheatList::instPreheatList->findChild<QTableWidget*>("tableWidget");
        ASSERT_EQ(rows->rowCount(), 2);
        pressRow(rows, c.row);
        ASSERT_NE(Preheat::instPreheat, nullptr);
        Preheat* dialog = Preheat::instPreheat;
        EXPECT_EQ(Preheat::extruderSetTemp, c.nozzle);
        EXPECT_EQ(Preheat::platformSetTemp, c.bed);
        // The file written above held no preset keys, so finding them shows that the default
        // values were stored.
        const std::string stored = testsupport::readFile(configPath);
        EXPECT_NE(stored.find(c.nozzleKey), std::string::npos);
        EXPECT_NE(stored.find(c.bedKey), std::string::npos);

        // The other row, 1 for 0 and 0 for 1. While a dialog is open the press changes neither the
        // dialog nor its set-points.
        pressRow(rows, 1 - c.row);
        EXPECT_EQ(Preheat::instPreheat, dialog) << "no second dialog";
        EXPECT_EQ(Preheat::extruderSetTemp, c.nozzle);

        // The presets are read at the press.
        Preheat::instPreheat->close();
        waitMs(0);
        // Row 0 takes the PLA values in both cases, so 215/70 must appear there although the list
        // was built earlier. They are put back to 200/60 below for what follows.
        config()->setPLANozzleTemperature(215);
        config()->setPLAPlatformTemperature(70);
        pressRow(rows, 0);
        EXPECT_EQ(Preheat::extruderSetTemp, 215);
        EXPECT_EQ(Preheat::platformSetTemp, 70);
        config()->setPLANozzleTemperature(200);
        config()->setPLAPlatformTemperature(60);

        // The list takes its dialog with it, heaters untouched.
        board().clearRecord();
        PreheatList::instPreheatList->close();
        waitMs(0);
        EXPECT_EQ(Preheat::instPreheat, nullptr);
        EXPECT_EQ(PreheatList::instPreheatList, nullptr);
        EXPECT_TRUE(sent().empty());
    }
}

}  // namespace
