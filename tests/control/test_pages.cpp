// The control menu, the jog page and the home page against the simulated board.
#include "tests/control/controltest.h"

#include "UI/buildprint.h"
#include "UI/control.h"
#include "UI/home.h"
#include "UI/loadfilament.h"
#include "UI/manual.h"
#include "UI/preheatlist.h"
#include "UI/unloadfilament.h"
#include "buzzer/buzzer.h"
#include "sim/BoardSim.h"
#include "tests/support/sharedboard.h"
#include "tests/support/watchdog.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>

using namespace controltest;
using namespace mwtest;
using namespace widgettest;

namespace {

QTableWidget* table(QWidget* page)
{
    return page->findChild<QTableWidget*>("tableWidget");
}

QString labelText(QWidget* page, const char* name)
{
    // The lookup is not checked, so the page must have a QLabel of that name.
    return page->findChild<QLabel*>(name)->text();
}

QAbstractButton* buttonOf(QWidget* page, const char* name)
{
    return page->findChild<QAbstractButton*>(name);
}

// Compares the rendered pixels of column 2 with the resource. The null check keeps a missing
// resource file from matching a row that shows no icon.
bool rowShowsIcon(QTableWidget* t, int row, const char* file)
{
    const QImage shown = t->item(row, 2)->icon().pixmap(42, 42).toImage();
    const QImage expected = QIcon(QStringLiteral(":/Resource/icon/") + file).pixmap(42, 42).toImage();
    return !expected.isNull() && shown == expected;
}

// ---- control menu ----

using ControlMenu = ControlTest;

// Opening sends M17 first and then the command for the stored choice, so a stored "true" gives M17
// twice. A missing key behaves like a stored "false": M18, and the closed icon.
TEST_F(ControlMenu, OpeningSwitchesTheMotorsAsLastChosen)
{
    patientReplies();
    start();
    struct Case {
        const char* stored;  // nullptr: no key
        const char* second;
        const char* icon;
    };
    for (const Case& c : {Case{nullptr, "M18", "close.png"}, Case{"true", "M17", "open.png"},
                          Case{"false", "M18", "close.png"}}) {
        SCOPED_TRACE(c.stored ? c.stored : "no key");
        // The case without a key has to come first, because the later cases write the key into the
        // same config.
        if (c.stored)
            config()->setMotorStatus(std::string(c.stored) == "true");
        board().clearRecord();
        Control* menu = new Control(nullptr);
        menu->show();
        EXPECT_EQ(sent(), (std::vector<std::string>{"M17", c.second}));
        EXPECT_TRUE(rowShowsIcon(table(menu), 1, c.icon));
        EXPECT_EQ(config()->getMotorStatus(), std::string(c.second) == "M17");
        EXPECT_EQ(labelText(menu, "show"), "1/1");
        for (const char* hidden : {"up", "down", "show"})
            EXPECT_FALSE(menu->findChild<QWidget*>(hidden)->isVisible()) << hidden;
        EXPECT_EQ(table(menu)->rowCount(), 6);

        board().clearRecord();
        menu->close();
        // Lets work queued by the close run, so that a late command would still show up in the
        // record.
        waitMs(0);
        EXPECT_TRUE(sent().empty()) << "closing the menu sends nothing";
    }
}

// Nothing is stored here, so the menu opens with the motors off. The first tap therefore sends M17
// and stores true, and the second sends M18 and stores false.
TEST_F(ControlMenu, TwoMotorTapsSwitchOffAndOnAndLeaveTheStoredChoice)
{
    patientReplies();
    start();
    Control* menu = new Control(nullptr);
    menu->show();
    board().clearRecord();
    pressRow(table(menu), 1);
    // The second press has to wait for the guard, or it could be swallowed as a repeat of the
    // first.
    ASSERT_TRUE(waitForGuardRelease());
    waitMs(20);
    EXPECT_TRUE(config()->getMotorStatus());
    EXPECT_TRUE(rowShowsIcon(table(menu), 1, "open.png"));
    pressRow(table(menu), 1);
    ASSERT_TRUE(waitForGuardRelease());
    EXPECT_EQ(sent(), (std::vector<std::string>{"M17", "M18"}));
    EXPECT_FALSE(config()->getMotorStatus());
    EXPECT_TRUE(rowShowsIcon(table(menu), 1, "close.png"));
    menu->close();
}

// The motor switch flips only with the board's answer: on a silent board it
// stays as it was, shown and stored.
TEST_F(ControlMenu, MotorSwitchOnASilentBoardStaysAsItWas)
{
    config()->setMotorStatus(false);
    start();
    Control* menu = new Control(nullptr);
    menu->show();
    // The board goes silent only after the menu is shown, so the opening commands are answered and
    // the tap is the exchange that fails.
    board().setSilent(true);
    board().clearRecord();
    pressRow(table(menu), 1);
    ASSERT_TRUE(waitForGuardRelease());
    EXPECT_FALSE(config()->getMotorStatus());
    EXPECT_TRUE(rowShowsIcon(table(menu), 1, "close.png"));
    board().setSilent(false);
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    // The board is back in contact and its motors are still off, so the unanswered switch-on did
    // not take effect late, behind the page's back.
    EXPECT_FALSE(board().motorsOn());

    pressRow(table(menu), 1);
    ASSERT_TRUE(waitForGuardRelease());
    EXPECT_TRUE(config()->getMotorStatus());
    EXPECT_TRUE(rowShowsIcon(table(menu), 1, "open.png"));
    EXPECT_TRUE(board().motorsOn());
    menu->close();
}

// Row 1 is left out of the table because it switches the motors and opens no page. Each page is
// looked up through its static instance pointer, which has to be null before the press.
TEST_F(ControlMenu, EachRowOpensItsPageOnceOnPress)
{
    start();
    Control* menu = new Control(nullptr);
    menu->show();
    struct Row {
        int row;
        std::function<QWidget*()> page;
    };
    const Row rows[] = {
        {0, [] { return static_cast<QWidget*>(Manual::instManual); }},
        {2, [] { return static_cast<QWidget*>(Home::instHome); }},
        {3, [] { return static_cast<QWidget*>(LoadFilament::instLoadFilament); }},
        {4, [] { return static_cast<QWidget*>(UnloadFilament::instUnloadFilament); }},
        {5, [] { return static_cast<QWidget*>(PreheatList::instPreheatList); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        ASSERT_TRUE(waitForGuardRelease());
        ASSERT_EQ(r.page(), nullptr);
        pressRow(table(menu), r.row);  // no release: the press alone opens it
        QWidget* opened = r.page();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        // With the guard released, the second press is a real one; the page pointer must still be
        // the same, so the open page is neither replaced nor doubled.
        ASSERT_TRUE(waitForGuardRelease());
        pressRow(table(menu), r.row);
        EXPECT_EQ(r.page(), opened);
        EXPECT_EQ(QApplication::topLevelWidgets().count(opened), 1);
        opened->close();
        waitMs(0);
    }
    menu->close();
}

// ---- jog page ----

using JogPage = ControlTest;

// Each arrow sends one long move at the press, and the release cuts it short with M112 before M114
// asks where the head stopped. Note the signs: Yp moves towards negative Y and Ym towards positive
// Y, while X and Z follow their names.
TEST_F(JogPage, EachArrowSendsItsMoveAndTheReleaseStopsAndReadsThePosition)
{
    patientReplies();
    start();
    Manual* page = new Manual(nullptr);
    page->show();
    const std::pair<const char*, const char*> arrows[] = {
        {"Xm", "G1 X-245 F2000"}, {"Xp", "G1 X245 F2000"}, {"Yp", "G1 Y-235 F2000"},
        {"Ym", "G1 Y235 F2000"},  {"Zp", "G1 Z270 F300"},  {"Zm", "G1 Z-270 F300"},
    };
    for (const auto& [name, move] : arrows) {
        SCOPED_TRACE(name);
        board().clearRecord();
        press(buttonOf(page, name));
        // The 30 ms hold is far below the 5000 ms safety time, so the stop seen here comes from
        // the release.
        waitMs(30);
        release(buttonOf(page, name));
        EXPECT_EQ(sent(), (std::vector<std::string>{move, "M112", "M114"}));
    }
    // The labels show where the head stopped.
    const std::pair<const char*, sim::Axis> labels[] = {
        {"labelX", sim::Axis::X}, {"labelY", sim::Axis::Y}, {"labelZ", sim::Axis::Z}};
    for (const auto& [name, axis] : labels) {
        const QString text = labelText(page, name);
        EXPECT_TRUE(text.contains(QRegularExpression("^[XYZ]: -?\\d+\\.\\d\\d$"))) << text.toStdString();
        // mid(3) skips the axis letter, colon and space, so "X: 12.50" yields 12.5. Rounding to
        // two decimals can be off by 0.005, which the tolerance of 0.006 just covers.
        EXPECT_NEAR(text.mid(3).toDouble(), board().position(axis), 0.006) << name;
    }
    page->close();
}

// Each axis is read on its own: in "ok X:abc Y:4 Z" the bad X and the bare Z become 0.00 while Y
// still reads 4.00. The double nearest to 1.255 lies slightly below it, so -1.255 shows as -1.25.
// The silent case follows one that left Y at 4.00, so its zeros show that an old position is not
// kept.
TEST_F(JogPage, PositionLabelsReadTheReply)
{
    start();
    Manual* page = new Manual(nullptr);
    page->show();
    struct Case {
        const char* reply;  // nullptr: the board stays silent
        const char* x;
        const char* y;
        const char* z;
    };
    for (const Case& c : {Case{"ok X:12.5 Y:3 Z:0.3 A:1", "X: 12.50", "Y: 3.00", "Z: 0.30"},
                          Case{"ok X:7 Y:-1.255 Z:10 A:0", "X: 7.00", "Y: -1.25", "Z: 10.00"},
                          Case{"ok", "X: 0.00", "Y: 0.00", "Z: 0.00"},
                          Case{"ok X:abc Y:4 Z", "X: 0.00", "Y: 4.00", "Z: 0.00"},
                          Case{nullptr, "X: 0.00", "Y: 0.00", "Z: 0.00"}}) {
        SCOPED_TRACE(c.reply ? c.reply : "silent");
        // The press comes before the reply is scripted or the board silenced, so the jog move
        // itself goes out normally and the changed answer meets the M114 of the release.
        press(buttonOf(page, "Xp"));
        if (c.reply) {
            board().scriptReply("M114", c.reply);
        } else {
            board().setSilent(true);
        }
        release(buttonOf(page, "Xp"));
        // The board may answer again already, because the release returns only after the labels
        // have been settled.
        board().setSilent(false);
        EXPECT_EQ(labelText(page, "labelX"), c.x);
        EXPECT_EQ(labelText(page, "labelY"), c.y);
        EXPECT_EQ(labelText(page, "labelZ"), c.z);
    }
    page->close();
}

TEST_F(JogPage, AHeldArrowStopsAtTheSafetyTimeAndAgainAtTheRelease)
{
    patientReplies();
    // Shortened before the window and the page are built, so that the page works with 300 ms
    // instead of the fixture's 5000.
    mutableTimings().jogSafetyStopMs = 300;
    start();
    Manual* page = new Manual(nullptr);
    page->show();
    board().clearRecord();
    QElapsedTimer held;
    held.start();
    press(buttonOf(page, "Yp"));
    // Three commands mean the move, the M112 and the M114 have arrived, all without a release.
    ASSERT_TRUE(waitUntil([] { return sent().size() >= 3; }));
    // A coarse timer may fire a little early, never at two thirds.
    EXPECT_GE(held.elapsed(), 200) << "stopped before the safety time";
    EXPECT_EQ(sent(), (std::vector<std::string>{"G1 Y-235 F2000", "M112", "M114"}));
    // 400 ms is longer than the 300 ms interval, so a repeating timer would have added a second
    // stop by now.
    waitMs(400);
    EXPECT_EQ(sent().size(), 3u) << "the timer fires once per press";
    release(buttonOf(page, "Yp"));
    // The release sends its own stop and position request even though the timer has already
    // stopped the head.
    EXPECT_EQ(sent(), (std::vector<std::string>{"G1 Y-235 F2000", "M112", "M114", "M112", "M114"}));
    page->close();
}

TEST_F(JogPage, OpensWithTheMotorsOnAndBackStopsSwitchesOffAndReportsIdle)
{
    patientReplies();
    start();
    // A nonzero moveMode is set by hand so that the later check for 0 proves Back resets it.
    window->machineStatus = 0;
    window->moveMode = 2;
    Manual::instManual = new Manual(nullptr);
    Manual::instManual->show();
    EXPECT_EQ(sent(), (std::vector<std::string>{"M17", "M114"}));
    board().clearRecord();
    ASSERT_TRUE(waitForGuardRelease());
    tap(buttonOf(Manual::instManual, "back"));
    // Checked before events are processed again: the instance pointer is cleared within the tap
    // itself.
    EXPECT_EQ(Manual::instManual, nullptr);
    waitMs(0);
    // The stop has to precede M18, so that the motors are not switched off in the middle of a
    // move.
    EXPECT_EQ(sent(), (std::vector<std::string>{"M112", "M18"}));
    EXPECT_EQ(window->machineStatus, 0);
    EXPECT_EQ(window->moveMode, 0);
}

// The jog page must stop the head and switch the motors off before the print page switches them
// on. In the other order its M18 would cut the motors under a print that has begun.
TEST_F(JogPage, ASlicerPrintClosesItBeforeThePrintPageStarts)
{
    start();
    config()->setAdjustAngleStatus(true);
    Manual::instManual = new Manual(nullptr);
    // The QPointer follows the object itself and turns null when Qt deletes it, whereas instManual
    // is already cleared when the page closes.
    QPointer<Manual> jog = Manual::instManual;
    jog->show();
    board().clearRecord();
    slicerPrints(receivedJob("from_slicer.gcode"));
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    EXPECT_EQ(Manual::instManual, nullptr);
    const auto commands = sent();
    const long stop = indexOf(commands, "M112");
    const long off = indexOf(commands, "M18");
    const long printStart = indexOf(commands, "M17");
    // indexOf gives -1 for a missing command. With the stop known to be present, the two
    // comparisons below also prove that M18 and M17 were sent.
    ASSERT_GE(stop, 0);
    EXPECT_LT(stop, off);
    EXPECT_LT(off, printStart);
    EXPECT_EQ(window->machineStatus, 3);
    EXPECT_EQ(window->moveMode, 2);

    // Nothing of the jog page runs again when Qt deletes it.
    board().clearRecord();
    // Gives the deferred deletion time to happen. A second clean-up at that point would send M18
    // and reset the status 3 and mode 2 that now belong to the print.
    waitMs(50);
    EXPECT_TRUE(jog.isNull());
    EXPECT_EQ(count(sent(), "M18"), 0);
    EXPECT_EQ(window->machineStatus, 3);
    EXPECT_EQ(window->moveMode, 2);
    BuildPrint::instBuildPrint->close();
}

// ---- home page ----

using HomePage = ControlTest;

// Runs once with the buzzer on and once with it off, each time with a new window. Leaving is
// blocked until homing has finished, and then switches the motors off as the jog page does.
TEST_F(HomePage, HomesSetsTheOriginAndLetsTheUserLeaveOnlyThen)
{
    patientReplies();
    for (const bool buzzer : {true, false}) {
        SCOPED_TRACE(buzzer);
        config()->setBuzzerStatus(buzzer);
        start();
        // The player is a shared instance, so tunes requested in the earlier pass are cleared
        // before this one is counted.
        buzzerPlay::getInstance("pwm1")->clearRequestedTunesForTest();
        Home::instHome = new Home(nullptr);
        Home* page = Home::instHome;
        page->show();
        EXPECT_EQ(labelText(page, "label"), "Homing, please wait...");
        EXPECT_FALSE(buttonOf(page, "yes")->isEnabled());
        ASSERT_TRUE(waitUntil([page] { return buttonOf(page, "yes")->isEnabled(); }));
        EXPECT_EQ(labelText(page, "label"), "Homing completed");

        const auto commands = sent();
        ASSERT_FALSE(commands.empty());
        EXPECT_EQ(commands.front(), "M17");
        const long homing = indexOf(commands, "G1 X-300 F2000");
        const long zHome = indexOf(commands, "G1 Z-300 F100");
        const long absolute = indexOf(commands, "G90");
        // M17 holds index 0, so the first X homing move must come later than that; Z homing and
        // then G90 follow it.
        EXPECT_GT(homing, 0);
        EXPECT_GT(zHome, homing);
        EXPECT_GT(absolute, zHome);
        // G92 must come directly after G90, so that nothing moves between the switch to absolute
        // positions and the setting of the origin.
        EXPECT_EQ(indexOf(commands, "G92 X0 Y0 Z0 A0 B0"), absolute + 1);
        EXPECT_EQ(buzzerPlay::getInstance("pwm1")->requestedTunesForTest(),
                  buzzer ? std::vector<buzzerPlay::TuneId>{1} : std::vector<buzzerPlay::TuneId>{});

        window->machineStatus = 0;
        window->moveMode = 2;
        board().clearRecord();
        ASSERT_TRUE(waitForGuardRelease());
        tap(buttonOf(page, "yes"));
        waitMs(0);
        EXPECT_EQ(Home::instHome, nullptr);
        EXPECT_EQ(sent(), (std::vector<std::string>{"M112", "M18"}));
        EXPECT_EQ(window->moveMode, 0);
        // Dropping the window here lets the next pass start from a fresh one with the other buzzer
        // setting.
        window.reset();
    }
}

TEST_F(HomePage, ClosedWhileHomingEndsTheRunWithoutCallingBack)
{
    patientReplies();
    start();
    Home::instHome = new Home(nullptr);
    Home::instHome->show();
    // Waiting for the first X move makes sure the run is under way when the page is deleted.
    ASSERT_TRUE(board().waitForCommand("G1 X-300 F2000", testsupport::kHangLimit));
    delete Home::instHome;
    EXPECT_EQ(Home::instHome, nullptr);
    board().clearRecord();
    // The sequencer's own stop at its next poll, and nothing after it.
    ASSERT_TRUE(waitUntil([] { return count(sent(), "M112") == 1; }));
    // 300 ms is longer than the 10 ms poll and the 40 and 130 ms back-offs, so a run that was
    // still alive would have room to send its next step.
    waitMs(300);
    const auto commands = sent();
    EXPECT_EQ(indexOf(commands, "G90"), -1);
    EXPECT_EQ(indexOf(commands, "G1 Y-300 F2000"), -1);
}

// Homing that cannot end (a silent board, a stalled axis) says so and lets
// the user leave; Back stops the board, at once or when it answers again.
TEST_F(HomePage, HomingThatCannotEndSaysSoAndBackStopsTheBoard)
{
    // The run limit decides how long homing may go on before it is reported as failed, so 1500 ms
    // bounds the wait for the button in both cases.
    const machinetest::ScopedTiming limit(&Timings::homingRunLimitMs, 1500);
    struct Case {
        const char* name;
        bool silent;
        std::vector<std::string> afterBack;  // what reaches the board, status polls left out
    };
    const Case cases[] = {
        {"silent board", true, {"M112"}},  // the motors-off is not kept for the board's return
        {"stalled axis", false, {"M112", "M18"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The silent case keeps the quick window: the homing run's own
        // exchanges with the silent board would each wait the patient one out.
        if (!c.silent)
            patientReplies();
        start();
        if (c.silent)
            board().setSilent(true);
        else
            board().setMotionHold(true);
        Home::instHome = new Home(nullptr);
        // Back destroys the page, so the wait below needs a pointer that turns null by itself.
        QPointer<Home> page = Home::instHome;
        page->show();
        ASSERT_TRUE(waitUntil([&] { return buttonOf(page, "yes")->isEnabled(); })) << "no way out";
        EXPECT_EQ(labelText(page, "label"), "Homing failed");
        ASSERT_TRUE(waitForGuardRelease());
        // A position in the full record marks the tap, so commands that arrive after it can be
        // picked out without clearing anything.
        const std::size_t before = mwtest::received().size();
        // The tap has to land on the button itself, which shows that nothing lies on top of it.
        EXPECT_EQ(tapOnScreen(buttonOf(page, "yes")), buttonOf(page, "yes"));
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        // The board answers again only once the page is gone, so what arrives from here on was
        // kept for it without the page's help.
        board().setSilent(false);
        board().setMotionHold(false);
        ASSERT_TRUE(testsupport::boardHeardAgain(board()));
        waitMs(300);
        const auto all = mwtest::received();
        std::vector<std::string> after;
        // sent() drops M105 alone; M113 and M119 are polls too and would upset the exact
        // comparison.
        for (std::size_t i = before; i < all.size(); ++i)
            if (all[i] != "M105" && all[i] != "M113" && all[i] != "M119")
                after.push_back(all[i]);
        if (c.silent) {
            // The kept stop, and nothing else: a reply that a busy machine
            // delays past the quick window brings the link's second attempt.
            ASSERT_FALSE(after.empty());
            EXPECT_LE(after.size(), 2u);
            for (const std::string& command : after)
                EXPECT_EQ(command, "M112");
        } else {
            // A stalled axis still answers, so both commands get through exactly once and in
            // order.
            EXPECT_EQ(after, c.afterBack);
        }
        window.reset();
    }
}

// The same kind of request is made twice: while the home page is open it starts nothing and the
// status stays 0, and after the page is closed it opens the print page. The second half shows that
// the open page caused the refusal, not the job file.
TEST_F(HomePage, ASlicerPrintIsDroppedWhileItIsOpen)
{
    start();
    config()->setAdjustAngleStatus(true);
    Home::instHome = new Home(nullptr);
    Home::instHome->show();
    slicerPrints(receivedJob("during_homing.gcode"));
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    EXPECT_EQ(window->machineStatus, 0);
    // Homing has to finish first, so that the page is closed in its normal end state rather than
    // in the middle of a run.
    ASSERT_TRUE(waitUntil([] { return Home::instHome->findChild<QAbstractButton*>("yes")->isEnabled(); }));
    Home::instHome->close();
    waitMs(0);
    slicerPrints(receivedJob("after_homing.gcode"));
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    BuildPrint::instBuildPrint->close();
}

}  // namespace
