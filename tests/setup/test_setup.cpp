// The probe servo page, the servo-angle prompt and the levelling menu on the
// shared simulated board, with the main window built.
#include "tests/support/machinepagetest.h"
#include "tests/support/screenshot.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/tempadajustdialog.h"
#include "UI/buildpreview.h"
#include "UI/buildprint.h"
#include "UI/holdstepper.h"
#include "UI/leveling.h"
#include "UI/platformlevel.h"
#include "UI/steeringenginedebug.h"
#include "UI/zcalibration.h"
#include "tests/support/watchdog.h"

#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <ostream>

using namespace machinetest;
using namespace mwtest;
using namespace widgettest;

namespace {

// A wrong object name fails the calling test with that name in the message. The expectation is
// non-fatal, so the null pointer is still returned and the test runs on.
QToolButton* toolButton(QWidget* page, const char* name)
{
    QToolButton* b = page->findChild<QToolButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

// Unlike toolButton, a wrong name is not reported here: the result is null and callers use it
// directly.
QLabel* label(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(name);
}

// A finger put down on the button and held, and lifted again later.
void pressOn(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    // sendEvent delivers the press before it returns, so the button has handled it by the next
    // line of the test. No release follows, which leaves the button held until liftFrom.
    QMouseEvent press(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
}

void liftFrom(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    // The buttons argument is NoButton because a release event reports the buttons still down
    // after it.
    QMouseEvent release(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// Counts only visible top-level windows of type T, so a second copy shows up even when the static
// instance pointer still names the first. A closed window that waits for its deletion is not
// counted.
template <typename T>
int openCount()
{
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        n += (qobject_cast<T*>(w) && w->isVisible()) ? 1 : 0;
    return n;
}

// Reads the label's own style sheet, not the painted colour, so a red inherited from a parent
// would not be seen.
bool isRed(QLabel* value)
{
    return value->styleSheet().contains("#C2172D");
}

// Commands from the first `from` on, queries left out.
std::vector<std::string> sentSince(const std::string& from)
{
    const auto sent = withoutQueries(received());
    const long i = lastIndexOf(sent, from);
    // A command that was not sent gives an empty vector, so the caller's comparison fails instead
    // of forming an iterator before the start.
    return i < 0 ? std::vector<std::string>() : std::vector<std::string>(sent.begin() + i, sent.end());
}

// Shared base for the tests that open the servo page. The page is created without a parent and
// disappears after it is closed, so tests hold it in a QPointer and wait for that to turn null.
class ServoPageTest : public MachinePageTest
{
protected:
    void TearDown() override
    {
        // The board outlives a single test, so a bed set by a parameter such as "probe-grid ..."
        // has to be taken back here or the next test would home on it.
        board().control("probe 0");
        MachinePageTest::TearDown();
    }
    // Held as a member so that the longer reply window lasts as long as the fixture object, from
    // before the page opens until after TearDown.
    const ScopedTiming m_replyWindow{&Timings::serialMaxEmptyReads, kPatientEmptyReads};
    SteeringEngineDebug* openPage()
    {
        // The caller fills the static pointer, as the constructor is not relied on for it. Closing
        // the page sets it back to null, which the first test below checks.
        SteeringEngineDebug::instSteeringEngineDebug = new SteeringEngineDebug(nullptr);
        SteeringEngineDebug::instSteeringEngineDebug->show();
        return SteeringEngineDebug::instSteeringEngineDebug;
    }
    // Homing has ended and the head is on its way to the parking point.
    bool parked()
    {
        // The probe goes down again in the same step that parks the head.
        return waitUntil(
            [] { return countReceived("G1 X115 F2000") > 0 && OneLableDialog::instOneLableDialog == nullptr; },
            30000);
    }
    // Takes the caller's QPointer by reference, because the deletion comes some time after close()
    // and is seen through that pointer. A page that has already gone counts as closed; a page that
    // does not go away in time gives false.
    bool closePage(QPointer<SteeringEngineDebug>& page)
    {
        if (page)
            page->close();
        return waitUntil([&] { return page.isNull(); });
    }
};

// ---- probe servo page ----

class ServoPageOverBed : public ServoPageTest, public ::testing::WithParamInterface<const char*>
{
};

// The parameter is the board command that sets the bed. Both beds must give the same command
// sequence and the same end position, so the expectations do not depend on the parameter.
TEST_P(ServoPageOverBed, FreshConfigurationLowersTheProbeHomesAndParksWithTheProbeDown)
{
    // The bed is set before the page opens because opening it starts the homing run. Clearing the
    // record afterwards makes the page's first command the front of the list checked below.
    ASSERT_TRUE(board().control(GetParam()));
    board().clearRecord();
    QPointer<SteeringEngineDebug> page = openPage();
    EXPECT_EQ(page->size(), QSize(272, 450));
    EXPECT_EQ(page->pos(), QPoint(0, 30));
    EXPECT_EQ(page->findChild<QWidget*>("widget")->geometry(), QRect(0, 395, 272, 55));
    EXPECT_EQ(label(page, "angle")->text(), QStringLiteral("138°"));
    EXPECT_EQ(label(page, "angle_3")->text(), QStringLiteral("85°"));
    EXPECT_FALSE(isRed(label(page, "angle")));
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
    EXPECT_TRUE(OneLableDialog::instOneLableDialog->isVisible());
    EXPECT_NE(OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text().indexOf("homing, please wait..."), -1);
    EXPECT_EQ(withoutQueries(received()).front(), "M141 T138") << "the probe goes down before homing";
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle(), 138);
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle1(), 85);
    // Reads the file itself, since the getters above would also pass if the defaults were held in
    // memory only.
    const std::string stored = testsupport::readFile(testsupport::sandboxPath("/opt/PROGRAM/config/config.json"));
    EXPECT_NE(stored.find("\"steeringEngineOffsetAngle\" : 138"), std::string::npos);
    EXPECT_NE(stored.find("\"steeringEngineOffsetAngle1\" : 85"), std::string::npos);

    ASSERT_TRUE(waitUntil([] { return countReceived("G1 X115 F2000") == 1; })) << "homing ends";
    // The lowering command is sent twice, once before homing and once after the move to X115.
    // Waiting for the second one makes the list below complete.
    ASSERT_TRUE(waitUntil([] { return countReceived("M141 T138") == 2; }));
    EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr);
    const auto sent = withoutQueries(received());
    EXPECT_TRUE(inOrder(sent, {"M141 T138", "G1 X-300 F2000", "G1 Y-300 F2000", "G1 Z-300 F300", "G1 Z-300 F100"}));
    // G92 makes the homed point 0,0,0 and G90 selects absolute moves, so G1 Z20 and G1 X115 must
    // end at Z 20 and X 115. Those are the positions checked on the board below.
    EXPECT_EQ(sentSince("G1 Z-300 F100"),
              (std::vector<std::string>{"G1 Z-300 F100", "M112", "M112", "G92 X0 Y0 Z0", "G90", "G1 Z20 F400",
                                        "G1 X115 F2000", "M141 T138"}));
    // The record shows what was sent, not what has been carried out, so position and servo angle
    // are read only once the board is idle.
    ASSERT_TRUE(board().waitUntilIdle(testsupport::kHangLimit));
    EXPECT_NEAR(board().position(sim::Axis::X), 115.0, 0.01);
    EXPECT_NEAR(board().position(sim::Axis::Z), 20.0, 0.01);
    EXPECT_TRUE(board().probeDeployed());
    EXPECT_EQ(board().servoAngle(), 138);
    // Lowering the probe while opening the page does not count as an adjustment; the flag turns
    // true only through one of the two Start buttons.
    EXPECT_FALSE(config()->getAdjustAngleStatus());

    board().clearRecord();
    // A tap made while the one-click guard is still held would be ignored, so the test waits for
    // it to be free.
    ASSERT_TRUE(waitForGuardRelease());
    tap(toolButton(page, "back"));
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    // Leaving by the back button sends M112 ahead of the stow command. The tests that call close()
    // through closePage expect the stow command alone.
    EXPECT_EQ(withoutQueries(received()), (std::vector<std::string>{"M112", "M142 T85"}));
    EXPECT_EQ(SteeringEngineDebug::instSteeringEngineDebug, nullptr);
    EXPECT_FALSE(board().probeDeployed());
}

// A flat bed at the switch, and a raised, uneven one on which the deployed
// probe holds the head up during Z homing.
INSTANTIATE_TEST_SUITE_P(ServoPage, ServoPageOverBed,
                         ::testing::Values("probe 0", "probe-grid 1.5 1.6 1.7 1.8 1.9 2.0 2.1 2.2 2.3"));

// Describes one angle of the page by object names and by the Config setter that preloads it, so a
// single test body can drive both rows.
struct Row {
    const char* minus;
    const char* plus;
    const char* value;
    int (Config::*store)(int);
};

// googletest finds this overload by argument type and prints the label name for a failing
// parameter instead of raw bytes.
void PrintTo(const Row& r, std::ostream* os)
{
    *os << r.value;
}

class ServoAngleRow : public ServoPageTest, public ::testing::WithParamInterface<Row>
{
};

TEST_P(ServoAngleRow, HoldingStepsOnePerRepeatStopsAtTheLimitAndTheOtherButtonFreesIt)
{
    const Row row = GetParam();
    // Has to be set before the page is built: the steppers keep the 20 ms they find then, and the
    // later change to 120 does not reach them. The 100 ms waits below equal five periods only at
    // 20 ms.
    mutableTimings().holdRepeatMs = 20;
    (config()->*row.store)(250);
    QPointer<SteeringEngineDebug> page = openPage();
    mutableTimings().holdRepeatMs = 120;
    QToolButton* plus = toolButton(page, row.plus);
    QToolButton* minus = toolButton(page, row.minus);
    std::vector<int> steps;
    // Listens to every stepper on the page, so a step on the other row would also land in the list
    // and break the comparison. The lambda holds the local vector by reference, which is why the
    // test closes the page before it ends.
    for (HoldStepper* s : page->findChildren<HoldStepper*>())
        QObject::connect(s, &HoldStepper::valueChanged, [&steps](int v) { steps.push_back(v); });

    pressOn(plus);
    // Starting from 250, five steps reach 255, where the button is disabled while the finger is
    // still on it.
    ASSERT_TRUE(waitUntil([&] { return !plus->isEnabled(); }));
    waitMs(100);  // five repeat periods more: none comes
    EXPECT_EQ(steps, (std::vector<int>{251, 252, 253, 254, 255}));
    EXPECT_EQ(label(page, row.value)->text(), QStringLiteral("255°"));
    // A disabled button gets no mouse release from Qt, so the hold has to end at the limit itself
    // and not wait for the finger to lift.
    for (HoldStepper* s : page->findChildren<HoldStepper*>())
        EXPECT_FALSE(s->isHeld());
    liftFrom(plus);
    EXPECT_EQ(label(page, row.value)->text(), QStringLiteral("255°")) << "a disabled button adds no step";

    // A tap is a press and a release with no repeat in between, and gives exactly one step: 255 to
    // 254. That step is also what enables the plus button again.
    tap(minus);
    EXPECT_TRUE(plus->isEnabled());
    EXPECT_EQ(label(page, row.value)->text(), QStringLiteral("254°"));

    // A short hold: the repeats and one more step at the release.
    steps.clear();
    pressOn(minus);
    ASSERT_TRUE(waitUntil([&] { return steps.size() >= 1; }));
    // The event loop does not run between this line and the release, so no further repeat can slip
    // in and upset the count.
    const std::size_t repeats = steps.size();
    liftFrom(minus);
    ASSERT_EQ(steps.size(), repeats + 1) << "one more step at the release";
    EXPECT_EQ(label(page, row.value)->text(), QString::number(steps.back()) + "°");
    // With one repeat the values go 254, 253 at the repeat and 252 at the release, which is 254 -
    // 1 - 1.
    EXPECT_EQ(steps.back(), 254 - static_cast<int>(repeats) - 1);
    waitMs(100);
    EXPECT_EQ(steps.size(), repeats + 1) << "release ends the repeat";
    closePage(page);
}

// The second row's buttons end in _2 but its value label is angle_3, so the names must not be
// derived from each other.
INSTANTIATE_TEST_SUITE_P(ServoPage, ServoAngleRow,
                         ::testing::Values(Row{"angleMinus", "anglePlus", "angle", &Config::setSteeringEngineOffsetAngle},
                                           Row{"angleMinus_2", "anglePlus_2", "angle_3",
                                               &Config::setSteeringEngineOffsetAngle1}));

// The downward value is red whenever it differs from the angle last sent to the servo. Steps
// change the labels only; sending and saving wait for a Start button.
TEST_F(ServoPageTest, DownwardValueIsRedAwayFromTheSentAngleAndStartDownwardSendsAndSavesBoth)
{
    QPointer<SteeringEngineDebug> page = openPage();
    ASSERT_TRUE(parked());
    QLabel* value = label(page, "angle");
    // The steps run against a reference of 138: 137 is red, back at 138 it is plain, 139 and 140
    // are red. The last tap is on the other row and must leave this label at 140 and still red.
    const struct { const char* button; const char* shown; bool red; } taps[] = {
        {"angleMinus", "137°", true}, {"anglePlus", "138°", false}, {"anglePlus", "139°", true},
        {"anglePlus", "140°", true},  {"anglePlus_2", "140°", true},
    };
    for (const auto& t : taps) {
        tap(toolButton(page, t.button));
        EXPECT_EQ(value->text(), QString::fromUtf8(t.shown)) << t.button;
        EXPECT_EQ(isRed(value), t.red) << t.button << " to " << t.shown;
    }
    EXPECT_EQ(label(page, "angle_3")->text(), QStringLiteral("86°"));
    // The upward value has no such marking: it now shows 86 while 85 is stored, yet it stays
    // plain.
    EXPECT_FALSE(isRed(label(page, "angle_3")));
    EXPECT_EQ(countReceived("M141 T140"), 0) << "steps send nothing";
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle(), 138) << "nor save anything";

    board().clearRecord();
    tap(toolButton(page, "angleChange"));
    // This button sends the downward angle only, although both angles are saved; the upward one
    // reaches the servo when the page is closed.
    EXPECT_EQ(withoutQueries(received()), std::vector<std::string>{"M141 T140"});
    EXPECT_FALSE(isRed(value));
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle(), 140);
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle1(), 86);
    EXPECT_TRUE(config()->getAdjustAngleStatus());
    EXPECT_EQ(board().servoAngle(), 140);

    // The new reference: a step away and back.
    tap(toolButton(page, "angleMinus"));
    // The reference has moved from 138 to 140, so 139 is now red and 140 plain.
    EXPECT_TRUE(isRed(value));
    tap(toolButton(page, "anglePlus"));
    EXPECT_FALSE(isRed(value));

    board().clearRecord();
    ASSERT_TRUE(closePage(page));
    // The stow command uses the 86 saved by the Start, not the 85 the page opened with.
    EXPECT_EQ(withoutQueries(received()), std::vector<std::string>{"M142 T86"});
}

struct StowCase {
    // Written to the configuration before the page opens; it may lie outside the 0 to 255 that the
    // servo command is limited to.
    int stored;
    const char* sent;
    // What the configuration holds after the upward Start. Closing without a Start leaves the
    // stored value instead.
    int saved;
};

void PrintTo(const StowCase& c, std::ostream* os)
{
    *os << c.stored;
}

class ServoStow : public ServoPageTest, public ::testing::WithParamInterface<StowCase>
{
};

// For a stored 300 the label shows 300°, closing sends M142 T255 and the setting stays 300. After
// the upward Start the setting is 255, while the label still reads 300°.
TEST_P(ServoStow, UpwardAngleReachesTheServoWithinRange)
{
    const StowCase c = GetParam();
    config()->setSteeringEngineOffsetAngle1(c.stored);
    const QString shown = QString::number(c.stored) + QStringLiteral("°");

    // Left without a Start: the stow command is limited, the setting untouched.
    QPointer<SteeringEngineDebug> page = openPage();
    EXPECT_EQ(label(page, "angle_3")->text(), shown);
    ASSERT_TRUE(parked());
    board().clearRecord();
    ASSERT_TRUE(closePage(page));
    EXPECT_EQ(withoutQueries(received()), std::vector<std::string>{c.sent});
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle1(), c.stored);
    EXPECT_FALSE(config()->getAdjustAngleStatus());

    // StartUpward sends and stores the limited angle; the label stays.
    page = openPage();
    // The record was cleared after the first run had parked, so this waits for the second run's
    // own move to X115 and is not satisfied by the old one.
    ASSERT_TRUE(parked());
    board().clearRecord();
    tap(toolButton(page, "angleChange_2"));
    EXPECT_EQ(withoutQueries(received()), std::vector<std::string>{c.sent});
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle1(), c.saved);
    // The upward Start leaves the downward angle at its default.
    EXPECT_EQ(config()->getSteeringEngineOffsetAngle(), 138);
    EXPECT_TRUE(config()->getAdjustAngleStatus());
    EXPECT_EQ(label(page, "angle_3")->text(), shown);
    board().clearRecord();
    ASSERT_TRUE(closePage(page));
    EXPECT_EQ(withoutQueries(received()), std::vector<std::string>{c.sent});
}

// One value above the range, one below it and one exactly on the upper limit, which must pass
// unchanged.
INSTANTIATE_TEST_SUITE_P(ServoPage, ServoStow,
                         ::testing::Values(StowCase{300, "M142 T255", 255}, StowCase{-5, "M142 T0", 0},
                                           StowCase{255, "M142 T255", 255}));

TEST_F(ServoPageTest, ClosingWhileHomingEndsTheRunAndStillRaisesTheProbe)
{
    QPointer<SteeringEngineDebug> page = openPage();
    // Picks a moment in the middle of the run: the Y move is out but the Z moves are not, so the
    // commands listed at the end must still be missing.
    ASSERT_TRUE(waitForSent("G1 Y-300 F2000"));
    board().clearRecord();
    ASSERT_TRUE(closePage(page));
    EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr);
    EXPECT_EQ(openCount<OneLableDialog>(), 0);
    EXPECT_EQ(withoutQueries(received()).front(), "M142 T85");
    // The first wait lets a poll that was already under way finish. The second spans ten more poll
    // periods, in which the number of M119 queries must not grow.
    waitMs(10 * timings().homingPollMs);
    const int polls = countReceived("M119");
    waitMs(10 * timings().homingPollMs);
    EXPECT_EQ(countReceived("M119"), polls) << "the homing run has ended";
    for (const char* c : {"G1 Z-300 F300", "G92 X0 Y0 Z0", "G1 X115 F2000", "M141 T138"})
        EXPECT_EQ(countReceived(c), 0) << c;
    EXPECT_FALSE(board().probeDeployed());
}

// ---- servo-angle prompt ----

class ServoPrompt : public ServoPageTest
{
protected:
    // A start of the machine: a new main window, its start-up step on a
    // short delay instead of two seconds.
    void restart()
    {
        // The old window is destroyed before the new one is built, so the two do not exist side by
        // side. The configuration is kept, which lets a test check what the next start makes of
        // the adjustment flag.
        window.reset();
        // The 100 ms apply to the window built on the next line. Afterwards the delay is ten
        // minutes again, which keeps the start-up step out of the way of the test.
        mutableTimings().resumeOfferDelayMs = 100;
        createWindow();
        mutableTimings().resumeOfferDelayMs = 600000;
    }
    // Gives null when the prompt does not appear in time, so callers assert on the result before
    // using it.
    AdjustAngleDialog* waitForPrompt()
    {
        waitUntil([] { return AdjustAngleDialog::instAdjustAngleDialog != nullptr; });
        return AdjustAngleDialog::instAdjustAngleDialog;
    }
    void expectPromptLooks(AdjustAngleDialog* prompt)
    {
        EXPECT_TRUE(prompt->isVisible());
        EXPECT_EQ(prompt->geometry(), QRect(0, 0, 272, 480));
        EXPECT_EQ(prompt->findChild<QWidget*>("widget")->geometry(), QRect(24, 168, 225, 145));
        // The text is split at its line break and the first line trimmed, as it carries a space
        // before the break. The size check is fatal because the next lines index both entries, but
        // it only leaves this helper, not the test.
        const QStringList lines = label(prompt, "label")->text().split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0].trimmed(), "Adjust servo angle to");
        EXPECT_EQ(lines[1], "complete program upgrade");
        EXPECT_EQ(label(prompt, "label")->geometry(), QRect(1, 1, 223, 81));
        EXPECT_EQ(toolButton(prompt, "ok")->text(), "OK");
        EXPECT_EQ(toolButton(prompt, "ok")->geometry(), QRect(62, 100, 100, 33));
        QLabel* title = label(prompt, "title");
        EXPECT_EQ(title->text(), "Warning");
        EXPECT_TRUE(title->size().isEmpty()) << "the title is never seen";
    }
    // Build on a preview page of a local job.
    void pressBuild()
    {
        // An open preview is used again, so repeated calls press Build on the same page.
        if (!BuildPreview::instBuildPreview) {
            BuildPreview::instBuildPreview = new BuildPreview(jobFile("servo.gcode"), nullptr);
            BuildPreview::instBuildPreview->show();
        }
        ASSERT_TRUE(waitForGuardRelease());
        tap(BuildPreview::instBuildPreview->findChild<QToolButton*>("btn_build"));
    }
};

TEST_F(ServoPrompt, StartUpAndBuildPromptUntilAStartAndOkOpensTheServoPageOnce)
{
    restart();
    EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog, nullptr) << "not before the delay";
    AdjustAngleDialog* prompt = waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    expectPromptLooks(prompt);
    // rfind with position 0 matches only at the start of the string, so this checks that no
    // command beginning with M142 was sent while the adjustment is outstanding.
    for (const std::string& c : received())
        EXPECT_NE(c.rfind("M142", 0), 0u) << c;

    // Two quick taps on OK: one servo page.
    ASSERT_TRUE(waitForGuardRelease());
    // Both taps are queued before either is handled, like a double tap that arrives faster than
    // the prompt can close.
    postTap(toolButton(prompt, "ok"));
    postTap(toolButton(prompt, "ok"));
    ASSERT_TRUE(waitUntil([] { return AdjustAngleDialog::instAdjustAngleDialog == nullptr; }));
    // Gives the second tap time to take effect, so that a second servo page would be there to be
    // counted.
    waitMs(50);
    ASSERT_NE(SteeringEngineDebug::instSteeringEngineDebug, nullptr);
    EXPECT_EQ(openCount<SteeringEngineDebug>(), 1);

    // Left without a Start: the flag stays false and the prompt comes back.
    QPointer<SteeringEngineDebug> page = SteeringEngineDebug::instSteeringEngineDebug;
    ASSERT_TRUE(parked());
    ASSERT_TRUE(waitForGuardRelease());
    tap(toolButton(page, "back"));
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_FALSE(config()->getAdjustAngleStatus());
    restart();
    prompt = waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    expectPromptLooks(prompt);
    prompt->close();
    // Lets the event loop run so that the closed prompt is gone before Build is pressed.
    waitMs(0);

    // Build on the preview shows it each time and starts nothing.
    for (int i = 0; i < 2; ++i) {
        pressBuild();
        ASSERT_NE(AdjustAngleDialog::instAdjustAngleDialog, nullptr) << i;
        expectPromptLooks(AdjustAngleDialog::instAdjustAngleDialog);
        // The prompt takes the place of the print: no print page may exist behind it.
        EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
        AdjustAngleDialog::instAdjustAngleDialog->close();
        waitMs(0);
    }
}

class ServoPromptAfterStart : public ServoPrompt, public ::testing::WithParamInterface<const char*>
{
};

// The parameter is the Start button to press. Either one alone must set the flag, although each
// sends only its own angle.
TEST_P(ServoPromptAfterStart, EitherStartEndsThePromptAtStartUpAndAtBuild)
{
    // Differs from the default of 85, so M142 T90 shows that the stored angle is used.
    config()->setSteeringEngineOffsetAngle1(90);
    restart();
    AdjustAngleDialog* prompt = waitForPrompt();
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(waitForGuardRelease());
    tap(toolButton(prompt, "ok"));
    // The tap on OK is handled before it returns, so the page is expected at once without a wait.
    QPointer<SteeringEngineDebug> page = SteeringEngineDebug::instSteeringEngineDebug;
    ASSERT_FALSE(page.isNull());
    ASSERT_TRUE(parked());
    tap(toolButton(page, GetParam()));
    EXPECT_TRUE(config()->getAdjustAngleStatus());
    ASSERT_TRUE(closePage(page));

    restart();
    EXPECT_TRUE(waitForSent("M142 T90"));
    waitMs(50);
    EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog, nullptr);

    pressBuild();
    EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog, nullptr);
    EXPECT_NE(BuildPrint::instBuildPrint, nullptr);
}

INSTANTIATE_TEST_SUITE_P(ServoPrompt, ServoPromptAfterStart, ::testing::Values("angleChange", "angleChange_2"));

// Needs neither board nor main window, so it runs without the fixture and builds the dialog
// directly.
TEST(ServoPromptForm, ButtonTextAndTexts)
{
    const struct { QString given; const char* shown; } cases[] = {
        {QString(), "OK"}, {QStringLiteral(""), "OK"}, {QStringLiteral("Set up"), "Set up"}};
    for (const auto& c : cases) {
        auto* prompt = new AdjustAngleDialog(QStringLiteral("Warning"), QStringLiteral("text"), c.given, nullptr);
        // The dialog registers itself in its constructor; the test does not assign the static
        // pointer as it does for the servo page.
        EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog, prompt);
        EXPECT_EQ(prompt->findChild<QToolButton*>("ok")->text(), c.shown);
        prompt->setLabelText(QStringLiteral("other"));
        prompt->setBtnText(QStringLiteral("Go"));
        EXPECT_EQ(prompt->findChild<QLabel*>("label")->text(), "other");
        EXPECT_EQ(prompt->findChild<QToolButton*>("ok")->text(), "Go");
        prompt->close();
        // The pointer is cleared after close() once the event loop has run, so each pass starts
        // with no prompt registered.
        waitMs(0);
        EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog, nullptr);
    }
}

// ---- levelling menu ----

class LevellingMenu : public ServoPageTest
{
protected:
    Leveling* openMenu()
    {
        Leveling::instLeveling = new Leveling(nullptr);
        Leveling::instLeveling->show();
        return Leveling::instLeveling;
    }
    // A finger put down on a row (rows act on the press).
    void pressRow(Leveling* menu, int row)
    {
        ASSERT_TRUE(waitForGuardRelease());
        QTableWidget* table = menu->findChild<QTableWidget*>("tableWidget");
        // visualItemRect gives viewport coordinates, which is why the event goes to the viewport
        // and not to the table. Only the press is sent, so a row that waited for the release would
        // not open.
        const QPoint at = table->visualItemRect(table->item(row, 1)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(table->viewport(), &press);
    }
    // Does not wait for the one-click guard, unlike pressRow: these presses have to count however
    // fast they follow one another.
    void pressHidden(Leveling* menu, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            tap(menu->findChild<QAbstractButton*>("btn_steeringEngine"));
    }
    // Answers the Z calibration's bed prompt with No.
    // (once the row's one-click guard is free again).
    void declineBedHeating()
    {
        // Must be started before the row is pressed. It polls from the event loop, so the answer
        // can come even while the press that raised the prompt has not returned. The window owns
        // the timer and removes it if no prompt appears.
        auto* timer = new QTimer(window.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [timer] {
            TempAdjustDialog* p = TempAdjustDialog::instTempAdjustDialog;
            if (!p || !p->isVisible() || OneTimesClicked()->isHasClicked())
                return;
            // Stopped before the tap, so that events handled during the tap cannot fire it a
            // second time.
            timer->stop();
            tap(p->findChild<QToolButton*>("cancel"));
        });
        timer->start();
    }
};

TEST_F(LevellingMenu, RowsOpenTheirPageOnceOnPress)
{
    QPointer<Leveling> menu = openMenu();
    EXPECT_EQ(menu->geometry(), QRect(0, 95, 272, 385));
    QTableWidget* table = menu->findChild<QTableWidget*>("tableWidget");
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 1)->text(), "Level");
    EXPECT_EQ(table->item(1, 1)->text(), "Z Calibration");
    EXPECT_FALSE(table->item(0, 2)->icon().isNull());

    pressRow(menu, 0);
    ASSERT_NE(PlatformLevel::instPlatformLevel, nullptr) << "a press is enough";
    PlatformLevel* corners = PlatformLevel::instPlatformLevel;
    pressRow(menu, 0);
    EXPECT_EQ(PlatformLevel::instPlatformLevel, corners);
    EXPECT_EQ(openCount<PlatformLevel>(), 1);
    // The raw pointer cannot show that the page was deleted; the QPointer turns null when that
    // happens.
    QPointer<PlatformLevel> watch(corners);
    corners->close();
    ASSERT_TRUE(waitUntil([&] { return watch.isNull(); }));

    declineBedHeating();
    pressRow(menu, 1);
    ASSERT_NE(ZCalibration::instZCalibration, nullptr);
    ZCalibration* z = ZCalibration::instZCalibration;
    // The second press must find the open calibration page and leave it in place, with neither a
    // new instance nor a second window.
    pressRow(menu, 1);
    EXPECT_EQ(ZCalibration::instZCalibration, z);
    EXPECT_EQ(openCount<ZCalibration>(), 1);
    EXPECT_FALSE(menu.isNull()) << "the menu stays open below";

    ASSERT_TRUE(waitForGuardRelease());
    tap(toolButton(menu, "back"));
    EXPECT_TRUE(waitUntil([&] { return menu.isNull(); }));
    EXPECT_EQ(Leveling::instLeveling, nullptr);
}

TEST_F(LevellingMenu, FifthHiddenPressOpensTheServoPageAndPressesWhileItIsOpenStillCount)
{
    QPointer<Leveling> menu = openMenu();
    EXPECT_EQ(menu->findChild<QWidget*>("btn_steeringEngine")->geometry(), QRect(190, 0, 81, 55));
    // Slow presses count all the same.
    for (int i = 0; i < 4; ++i) {
        pressHidden(menu);
        // A pause between presses shows that the count has no time limit: the four presses are
        // still remembered when the fifth comes.
        waitMs(150);
    }
    EXPECT_EQ(SteeringEngineDebug::instSteeringEngineDebug, nullptr);
    pressHidden(menu);
    QPointer<SteeringEngineDebug> page = SteeringEngineDebug::instSteeringEngineDebug;
    ASSERT_FALSE(page.isNull());

    // While it is open, quick presses count and open nothing.
    pressHidden(menu, 6);
    EXPECT_EQ(SteeringEngineDebug::instSteeringEngineDebug, page);
    EXPECT_EQ(openCount<SteeringEngineDebug>(), 1);
    ASSERT_TRUE(closePage(page));

    // The count is past five: the next press opens it again.
    pressHidden(menu);
    // This is the twelfth press, so the page opens at five or more, not at exactly five.
    EXPECT_NE(SteeringEngineDebug::instSteeringEngineDebug, nullptr);
}

TEST_F(LevellingMenu, FourHiddenPressesThenARowStartTheCountAgain)
{
    QPointer<Leveling> menu = openMenu();
    pressHidden(menu, 4);
    pressRow(menu, 0);
    // Shows that the row press really took effect, since it is what resets the count.
    ASSERT_NE(PlatformLevel::instPlatformLevel, nullptr);
    // Eight hidden presses in all, but only four since the row, so nothing opens yet. The next one
    // is the fifth since the reset.
    pressHidden(menu, 4);
    EXPECT_EQ(SteeringEngineDebug::instSteeringEngineDebug, nullptr) << "counted from 0 again";
    pressHidden(menu);
    EXPECT_NE(SteeringEngineDebug::instSteeringEngineDebug, nullptr);
}

}  // namespace

// ---- pictures ----

class Screenshots : public ServoPrompt
{
};

TEST_F(Screenshots, LevellingMenuServoPageAndPrompt)
{
    // Skips before any page is built, so a run without a screen does no work here.
    SKIP_WITHOUT_SCREEN();
    QPointer<Leveling> menu = new Leveling(nullptr);
    Leveling::instLeveling = menu;
    menu->show();
    testsupport::saveScreenshot("setup", "page-leveling");

    SteeringEngineDebug::instSteeringEngineDebug = new SteeringEngineDebug(nullptr);
    QPointer<SteeringEngineDebug> page = SteeringEngineDebug::instSteeringEngineDebug;
    page->show();
    // Taken before waiting for the park, so that the homing notice is still in the picture.
    testsupport::saveScreenshot("setup", "page-steeringengine-homing");
    ASSERT_TRUE(parked());
    // One step on each row gives 139 in red beside a plain 86, so the picture shows both styles.
    tap(page->findChild<QToolButton*>("anglePlus"));
    tap(page->findChild<QToolButton*>("anglePlus_2"));
    testsupport::saveScreenshot("setup", "page-steeringengine-changed");
    page->close();
    menu->close();
    waitMs(0);

    // Shown through the window directly, which needs neither a restart nor a particular state of
    // the adjustment flag.
    window->dialogAdjustAngleShow(QObject::tr("Warning"), QObject::tr("Adjust servo angle to \ncomplete program upgrade"));
    waitMs(50);
    testsupport::saveScreenshot("setup", "dialog-adjustangle");
}
