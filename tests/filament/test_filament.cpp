// The filament load and unload pages against the simulated board: their
// command sequences, the temperature window, the abnormal temperature, the
// change of material during a paused print and what closing at any stage
// leaves behind.
#include "tests/support/watchdog.h"
#include "tests/support/machinepagetest.h"
#include "tests/support/screenshot.h"

#include "Dialog/twobuttondialog.h"
#include "UI/buildsetting.h"
#include "UI/loadfilament.h"
#include "UI/unloadfilament.h"
#include "buzzer/buzzer.h"
#include "Execute/executegetserialobject.h"
#include "serial/SerialObject.h"

#include <QElapsedTimer>

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace machinetest;
using namespace mwtest;
using namespace widgettest;

namespace {

const std::vector<std::string> kHeatersOff = {"M140 S0", "M104 S0 T0"};

// The label must exist under this object name, because the result of findChild() is used directly.
QString labelText(QWidget* page, const char* name)
{
    return page->findChild<QLabel*>(name)->text();
}

// Looks the button up by object name among the page's descendants; findChild() gives null when
// there is none.
QToolButton* toolButton(QWidget* page, const char* name)
{
    return page->findChild<QToolButton*>(name);
}

// Presses (and releases) a button whose handler reacts to the press.
void press(QToolButton* button)
{
    // The signals are emitted directly, without mouse events, so this does not show that the
    // button is visible or uncovered. Tests that need that use tapOnScreen().
    emit button->pressed();
    emit button->released();
}

// Answers the next two-button question with OK once it runs.
void answerNextQuestion(bool ok)
{
    // Has to be called before the press, which does not return until the question is answered. The
    // timer looks once after 50 ms: true accepts, false rejects, and with no question open nothing
    // happens.
    QTimer::singleShot(50, [ok] {
        if (TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog)
            ok ? q->accept() : q->reject();
    });
}

// After the last "M18": only queries and the closing commands, no run command.
void expectNothingOfTheRunAfterClosing(const std::vector<std::string>& closing)
{
    // Four ticks give a worker that is still running time to send something and be caught.
    waitMs(4 * timings().filamentTickMs);
    const auto sent = withoutQueries(received());
    // The last "M18" marks the closing, since a record may hold more than one. With "M18", "G92
    // E0", "M140 S0" and the unload list the check passes; a "G1 E10 F180" after the "M18" would
    // fail it.
    const long m18 = lastIndexOf(sent, "M18");
    // A failed ASSERT leaves this helper alone, not the calling test; it also keeps -1 out of the
    // unsigned index below.
    ASSERT_GE(m18, 0);
    for (std::size_t i = static_cast<std::size_t>(m18) + 1; i < sent.size(); ++i)
        EXPECT_NE(std::find(closing.begin(), closing.end(), sent[i]), closing.end()) << "after closing: " << sent[i];
}

// Opens the pages the way the tests need them: heap objects registered in their static pointer. A
// page deletes itself after closing, so the tests keep it in a QPointer and wait for that to
// become null.
class Filament : public MachinePageTest
{
protected:
    // The static pointer is set before show(), so it is valid as soon as the page is on the
    // screen. `paused` selects the change of material during a paused print.
    LoadFilament* openLoad(bool paused)
    {
        LoadFilament::instLoadFilament = new LoadFilament(paused, nullptr);
        LoadFilament::instLoadFilament->show();
        return LoadFilament::instLoadFilament;
    }
    // Same order as openLoad(); here `paused` decides whether the finished page offers btn_load.
    UnloadFilament* openUnload(bool paused)
    {
        UnloadFilament::instUnloadFilament = new UnloadFilament(paused, nullptr);
        UnloadFilament::instUnloadFilament->show();
        return UnloadFilament::instUnloadFilament;
    }
};

}  // namespace

// Follows the load from heating to the slow feed, then presses ok twice to show that a repeated
// press repeats the stop but does not close the page twice.
TEST_F(Filament, LoadHeatsHomesLiftsFeedsAndOkClosesWithHeatersOff)
{
    patientReplies();
    config()->setBuzzerStatus(true);
    // 240 lies in the feeding window of 228 to 249, so the heating is over at once and the
    // sequence can run through.
    holdTemperatures(240, 25);
    QPointer<LoadFilament> page = openLoad(false);
    // This is the last command of the sequence, so the record holds the whole run when the order
    // is checked.
    ASSERT_TRUE(waitForSent("G1 E900 F180"));
    EXPECT_TRUE(inOrder(withoutQueries(received()),
                        {"M104 S230 T0", "G1 Z-300 F300", "M112", "G92 X0 Y0 Z0", "G90", "G1 Z100 F400",
                         "G1 X10 F2000", "M112", "G92 E0", "G1 E350 F2000", "G1 E900 F180"}));
    // The page hears of the slow feed after the command went out, so the text is waited for.
    EXPECT_TRUE(waitUntil([&] { return toolButton(page, "close")->text() == "ok"; }));
    EXPECT_EQ(labelText(page, "label"), "Loading,about 1-2 minute\nPress ok when new color appears");
    const auto tunes = buzzerPlay::getInstance("pwm1")->requestedTunesForTest();
    // Tune 5 is asked for exactly once in a whole load.
    EXPECT_EQ(std::count(tunes.begin(), tunes.end(), 5), 1);

    // "ok" twice: the feed stops and the heaters go off behind the stop,
    // twice; the page closes once, 500 ms later, with the same pair.
    const std::size_t before = received().size();
    QElapsedTimer sincePress;
    sincePress.start();
    press(toolButton(page, "close"));
    press(toolButton(page, "close"));
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
    EXPECT_GE(sincePress.elapsed(), timings().filamentCloseDelayMs) << "closes only after the delay";
    const auto all = received();
    const auto after = withoutQueries(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()));
    // Two presses give two pairs and the closing gives the third, so "M140 S0" is counted three
    // times, while "M18" belongs to the closing and is counted once.
    EXPECT_EQ(std::count(after.begin(), after.end(), "M140 S0"), 3);
    EXPECT_EQ(std::count(after.begin(), after.end(), "M18"), 1);
    EXPECT_TRUE(inOrder(after, {"M112", "M140 S0", "M104 S0 T0", "M112", "M140 S0", "M104 S0 T0", "M112",
                                "M140 S0", "M104 S0 T0", "M18"}));
    // The commands may still be on their way through the board, so its targets are waited for.
    EXPECT_TRUE(waitUntil([] { return board().nozzleTarget() == 0 && board().bedTarget() == 0; }));
    EXPECT_EQ(LoadFilament::instLoadFilament, nullptr);
}

// Holds the move's end back through the answer to M121: as long as the board does not report rest,
// the fast feed must not start.
TEST_F(Filament, FastFeedWaitsForTheMove)
{
    config()->setBuzzerStatus(false);
    holdTemperatures(235, 25);
    board().scriptReply("M121", "ok T", -1);  // never at rest
    QPointer<LoadFilament> page = openLoad(false);
    ASSERT_TRUE(waitForSent("G1 X10 F2000"));
    // An absence cannot be waited for, so six ticks have to pass without the feed before it counts
    // as held back.
    waitMs(6 * timings().filamentTickMs);
    EXPECT_EQ(indexOf(received(), "G1 E350 F2000"), -1);
    board().clearScriptedReplies();
    ASSERT_TRUE(waitForSent("G1 E350 F2000"));
    // The button turns to "ok" with the slow feed, so during the fast feed it still reads Cancel.
    EXPECT_EQ(toolButton(page, "close")->text(), "Cancel");
    EXPECT_TRUE(buzzerPlay::getInstance("pwm1")->requestedTunesForTest().empty()) << "buzzer off";
}

// The cases sit on both sides of each limit: 227 is too cold, 228 and 249 feed, 250 and 290
// neither feed nor count as abnormal, and 291 is abnormal. Both pages must draw the same lines.
TEST_F(Filament, TemperatureWindowAndAbnormalLimitOnBothPages)
{
    const struct {
        int nozzle;
        bool hot;
        bool abnormal;
    } cases[] = {{227, false, false}, {228, true, false}, {249, true, false},
                 {250, false, false}, {290, false, false}, {291, false, true}};
    for (const bool unload : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(unload ? "unload " : "load ") + std::to_string(c.nozzle));
            holdTemperatures(c.nozzle, 25);
            board().clearRecord();
            // The cast gives both branches a common type; the two page classes do not convert to
            // each other.
            QPointer<QWidget> page = unload ? static_cast<QWidget*>(openUnload(false)) : openLoad(false);
            // The first command of the feed once the nozzle counts as hot.
            const std::string feed = unload ? "G1 E10 F180" : "G1 E350 F2000";
            // A feed that should come is waited for. One that should not come gets a fixed eight
            // ticks in which it would have shown up.
            if (c.hot)
                EXPECT_TRUE(waitForSent(feed));
            else
                waitMs(8 * timings().filamentTickMs);
            EXPECT_EQ(indexOf(received(), feed) >= 0, c.hot);
            // The two texts differ in the capital P, so each page is compared with its own.
            const QString abnormalText = unload ? "Abnormal temperature,\nPlease check the extruder."
                                                : "Abnormal temperature,\nplease check the extruder.";
            if (c.abnormal) {
                EXPECT_TRUE(waitUntil([&] { return labelText(page, "label") == abnormalText; }));
                EXPECT_TRUE(inOrder(withoutQueries(received()), {"M104 S230 T0", "M112", "M140 S0", "M104 S0 T0"}));
                // The button closes at once, with no question.
                press(toolButton(page, "close"));
                EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
                // An abnormal page has already stopped and switched the heaters off, so its button
                // must not raise the cancel question.
                EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
            } else {
                EXPECT_NE(labelText(page, "label"), abnormalText);
                page->close();
                // The page has to be gone before the next case clears the record, or its closing
                // commands would land in that record.
                waitUntil([&] { return page.isNull(); });
            }
        }
    }
}

// A normal unload, not during a print: push, long retract, then heaters off without any tap.
// Afterwards "back" must be the one way on, since btn_load belongs to a paused print.
TEST_F(Filament, UnloadPushesRetractsAndEndsWithBackOnly)
{
    config()->setBuzzerStatus(true);
    holdTemperatures(230, 25);
    QPointer<UnloadFilament> page = openUnload(false);
    ASSERT_TRUE(waitUntil([&] { return labelText(page, "label") == "Unloading completed"; }));
    // The heaters go off behind the second "M112", because that command empties the board's buffer
    // and would take a heaters-off queued before it along.
    EXPECT_TRUE(inOrder(withoutQueries(received()), {"M104 S230 T0", "M112", "G92 E0", "G1 E10 F180",
                                                     "G1 E-1000 F4000", "M112", "M140 S0", "M104 S0 T0"}));
    EXPECT_EQ(page->findChild<QLabel*>("label")->pos(), QPoint(0, 100));
    EXPECT_TRUE(toolButton(page, "back")->isVisible());
    EXPECT_FALSE(toolButton(page, "close")->isVisible());
    EXPECT_FALSE(toolButton(page, "btn_load")->isVisible());
    EXPECT_FALSE(page->findChild<QLabel*>("labelTip")->isVisible());
    const auto tunes = buzzerPlay::getInstance("pwm1")->requestedTunesForTest();
    EXPECT_EQ(std::count(tunes.begin(), tunes.end(), 5), 1);

    board().clearRecord();
    // A tap made while the one-click guard is held would be dropped and the page would stay.
    ASSERT_TRUE(waitForGuardRelease());
    tap(toolButton(page, "back"));
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
    // Closing switches the heaters off again after its own stop, though the finished unload has
    // already done so.
    EXPECT_TRUE(inOrder(withoutQueries(received()), {"M112", "M18", "G92 E0", "M140 S0", "M104 S0 T0"}));
}

TEST_F(Filament, AbnormalTemperatureDuringTheUnloadShowsAWayOut)
{
    holdTemperatures(230, 25);
    // With M121 answered as not at rest, the push does not finish, which leaves the page unloading
    // while the temperature changes.
    board().scriptReply("M121", "ok T", -1);
    QPointer<UnloadFilament> page = openUnload(false);
    ASSERT_TRUE(waitForSent("G1 E10 F180"));
    // The worker tells the page after the line went out.
    EXPECT_TRUE(waitUntil([&] { return labelText(page, "label").startsWith("Unloading"); }));
    EXPECT_TRUE(toolButton(page, "close")->isVisible()) << "Cancel while unloading";
    // 295 is above the limit of 290, so the running unload has to break off.
    holdTemperatures(295, 25);
    ASSERT_TRUE(waitUntil([&] { return labelText(page, "label").startsWith("Abnormal"); }));
    EXPECT_TRUE(toolButton(page, "close")->isVisible());
    EXPECT_FALSE(page->findChild<QLabel*>("label_2")->isVisible());
    press(toolButton(page, "close"));
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
    board().clearScriptedReplies();
}

// Two orders of events: an answer given while the page lives, and one that arrives after the page
// has closed under its own question.
TEST_F(Filament, CancelQuestionConfirmedOrAnsweredAfterThePageWentAway)
{
    // At 25 degrees the page stays in its heating stage, so no feed commands mix with those of the
    // cancel.
    holdTemperatures(25, 25);
    QPointer<UnloadFilament> page = openUnload(false);
    board().clearRecord();
    answerNextQuestion(true);
    press(toolButton(page, "close"));
    // Stop and heaters-off must be out as soon as the press returns; they do not wait for the
    // delayed close.
    EXPECT_TRUE(inOrder(withoutQueries(received()), {"M112", "M140 S0", "M104 S0 T0"}));
    EXPECT_TRUE(page) << "closes 500 ms after the answer";
    EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
    // The first three commands come from the answer and the other five from the page closing
    // itself later.
    EXPECT_TRUE(inOrder(withoutQueries(received()),
                        {"M112", "M140 S0", "M104 S0 T0", "M112", "M18", "G92 E0", "M140 S0", "M104 S0 T0"}));

    // The page closes while its question is open: the answer touches nothing.
    QPointer<LoadFilament> load = openLoad(false);
    // 20 ms comes before the 50 ms of the answer, so the page closes with the question open and
    // the answer finds its page closed. The button is not used after its pressed() for the same
    // reason.
    QTimer::singleShot(20, [&] { load->close(); });
    answerNextQuestion(true);
    emit toolButton(load, "close")->pressed();  // the button goes with its page
    waitUntil([&] { return load.isNull(); });
    EXPECT_TRUE(load.isNull());
}

// The unload page stays hidden behind the load page it opened, and both must go when the load is
// finished.
TEST_F(Filament, ChangeDuringAPausedPrintLoadsAndReturnsToThePrint)
{
    holdTemperatures(232, 25);
    QPointer<UnloadFilament> unload = openUnload(true);
    ASSERT_TRUE(waitUntil([&] { return toolButton(unload, "btn_load")->isVisible(); }));
    EXPECT_EQ(toolButton(unload, "btn_load")->pos(), QPoint(95, 280));

    board().clearRecord();
    tap(toolButton(unload, "btn_load"));
    QPointer<LoadFilament> load = LoadFilament::instLoadFilament;
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->isVisible());
    EXPECT_FALSE(unload->isVisible());
    ASSERT_TRUE(waitForSent("G1 E900 F180"));
    const auto sent = withoutQueries(received());
    // X and Y are homed, but Z is lifted by 10 in relative mode (G91) and absolute mode (G90) is
    // set again before the feed. The feed would otherwise run from the wrong kind of coordinates.
    EXPECT_TRUE(inOrder(sent, {"G1 X-300 F2000", "G1 Y-300 F2000", "M112", "G91", "G1 Z10 F400", "G90",
                               "G92 E0", "G1 E350 F2000"}));
    EXPECT_EQ(indexOf(sent, "G1 Z-300 F300"), -1) << "Z stays where the print left it";

    // Before the page has heard the slow feed start, the button still cancels.
    ASSERT_TRUE(waitUntil([&] { return toolButton(load, "close")->text() == "ok"; }));
    press(toolButton(load, "close"));
    // Ending the load closes the hidden unload page too, so nothing is left between the user and
    // the paused print.
    EXPECT_TRUE(waitUntil([&] { return load.isNull() && unload.isNull(); }));
    EXPECT_EQ(UnloadFilament::instUnloadFilament, nullptr);
    EXPECT_EQ(LoadFilament::instLoadFilament, nullptr);
}

// Closes the page directly, without its button, at each stage. A worker that outlived the page
// would send its next command behind the closing ones, and that is what the last check looks for.
TEST_F(Filament, ClosingAtAnyStageEndsTheWorkerBeforeTheClosingCommands)
{
    const std::vector<std::string> unloadClosing = {"M112", "M18", "G92 E0", "M140 S0", "M104 S0 T0"};
    // The load page homes from the start, beside the heating. The homing run
    // makes one last poll after the page went: an end stop met there still
    // gets its back-off and its (at once stopped) slow approach, and a second
    // contact starts the next axis, which that axis's first poll stops.
    const std::vector<std::string> loadClosing = {"M112",           "M18",           "G1 X300 F1000",
                                                  "G1 X-300 F1000", "G1 Y300 F1000", "G1 Y-300 F1000",
                                                  "G1 Z300 F300",   "G1 Z-300 F100", "G1 Y-300 F2000",
                                                  "G1 Z-300 F300"};
    // `waitFor` is the command that shows that the stage has been reached, and it also selects the
    // nozzle temperature in the loop.
    struct Stage {
        const char* name;
        bool unload;
        std::string waitFor;  // empty: close while heating
    };
    const Stage stages[] = {
        {"load heating", false, ""},         {"load homing", false, "G1 X-300 F2000"},
        {"load fast feed", false, "G1 E350 F2000"}, {"load slow feed", false, "G1 E900 F180"},
        {"unload heating", true, ""},        {"unload push", true, "G1 E10 F180"},
        {"unload retract", true, "G1 E-1000 F4000"},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        // 100 degrees keeps the page heating for the stages without a command to wait for; 240
        // lets the others run on to theirs.
        holdTemperatures(s.waitFor.empty() ? 100 : 240, 25);
        board().clearRecord();
        QPointer<QWidget> page = s.unload ? static_cast<QWidget*>(openUnload(false)) : openLoad(false);
        if (!s.waitFor.empty())
            ASSERT_TRUE(waitForSent(s.waitFor));
        else
            waitMs(3 * timings().filamentTickMs);
        page->close();
        // Waiting for the deletion makes sure the closing commands have been issued before the
        // record is judged.
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        expectNothingOfTheRunAfterClosing(s.unload ? unloadClosing : loadClosing);
    }
}

// ---- ways out ----

// The board's record from `from` on, queries left out.
std::vector<std::string> sentSince(std::size_t from)
{
    // The position counts queries as well, so the record is cut first and filtered afterwards.
    // Filtering first would shift the position.
    return withoutQueries(board().commandsFrom(from));
}

// The board stops reporting rest right after the named move was sent, so the worker is stuck
// waiting. The button must still be there, uncovered, and end the motion, the heating and the
// page.
TEST_F(Filament, EveryStepOfAMoveThatNeverEndsHasAWayOutOnTheScreen)
{
    const std::vector<std::string> unloadClosing = {"M112", "M18", "G92 E0", "M140 S0", "M104 S0 T0"};
    struct Stage {
        const char* name;
        bool unload;
        std::string waitFor;  // the move that never ends
        bool question;        // the button asks before it cancels
    };
    const Stage stages[] = {
        {"load lift", false, "G1 X10 F2000", true},
        {"load fast feed", false, "G1 E350 F2000", true},
        {"load slow feed", false, "G1 E900 F180", false},
        {"unload push", true, "G1 E10 F180", true},
        {"unload retract", true, "G1 E-1000 F4000", true},
    };
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.name);
        holdTemperatures(235, 25);
        board().clearRecord();
        QPointer<QWidget> page = s.unload ? static_cast<QWidget*>(openUnload(false)) : openLoad(false);
        ASSERT_TRUE(waitForSent(s.waitFor));
        // Set after the command has arrived, so that the earlier steps of the run could finish
        // normally.
        board().setMotionHold(true);  // the board never reports rest from here on
        waitMs(2 * timings().filamentTickMs);
        QToolButton* way = toolButton(page, "close");
        ASSERT_TRUE(waitUntil([&] { return way->isVisible(); })) << "no button on the screen";
        if (!s.question) {
            // The text decides what a tap does: "ok" closes without a question, Cancel asks.
            // Tapping too early would open a question nobody answers.
            ASSERT_TRUE(waitUntil([&] { return way->text() == "ok"; })) << "the slow feed never began";
        }
        ASSERT_TRUE(waitForGuardRelease());
        const std::size_t before = received().size();
        if (s.question)
            answerNextQuestion(true);
        // tapOnScreen() returns the widget that got the tap, so equality shows that nothing covers
        // the button.
        EXPECT_EQ(tapOnScreen(way), way);
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        board().setMotionHold(false);
        const auto after = sentSince(before);
        EXPECT_TRUE(inOrder(after, {"M140 S0", "M104 S0 T0"})) << "the heaters stay on";
        EXPECT_TRUE(inOrder(after, {"M112", "M18"})) << "the motion goes on";
        // For a load the heaters-off pair comes before the last "M18", so nothing but stop
        // commands is allowed after it. The unload page sends its pair behind "M18".
        expectNothingOfTheRunAfterClosing(s.unload ? unloadClosing : std::vector<std::string>{"M112", "M18"});
        // Read again because the check above waited four more ticks; a feed sent late by the
        // worker would be in this longer record.
        const auto all = sentSince(before);
        EXPECT_EQ(indexOf(all, "G1 E350 F2000"), -1);
        EXPECT_EQ(indexOf(all, "G1 E900 F180"), -1);
        EXPECT_EQ(indexOf(all, "G1 E-1000 F4000"), -1);
    }
}

// Every way out of a filament page, by a tap where its button shows, leaves
// the board's own heater targets at 0: the board answering and at rest, or
// its motion held (a move that never ends) until the page has gone. In this
// board's dialect "M112" empties the buffer, heaters-off queued before it
// included.
struct WayOut {
    const char* name;
    bool unload;
    int nozzle;               // the nozzle's temperature, held
    std::string waitFor;      // the command the page has sent before the tap
    const char* button;       // "close" or "back"
    bool question;            // answered YES
    bool held;                // the board's motion held from before the tap until the page is gone
};

// Takes one row of a table through opening, reaching the stage, tapping and closing. It judges the
// outcome by the board's targets and not by the commands sent.
class FilamentWaysOut : public Filament
{
protected:
    void leave(const WayOut& w)
    {
        SCOPED_TRACE(std::string(w.name) + (w.held ? ", motion held" : ""));
        holdTemperatures(w.nozzle, 25);
        // A bed target of 60 makes the final 0 mean something: the page itself does not heat the
        // bed, but must still leave it off.
        board().setBedTarget(60);
        board().clearRecord();
        QPointer<QWidget> page = w.unload ? static_cast<QWidget*>(openUnload(false)) : openLoad(false);
        ASSERT_TRUE(waitForSent(w.waitFor));
        QToolButton* way = toolButton(page, w.button);
        ASSERT_TRUE(waitUntil([&] { return way->isVisible(); })) << "no button on the screen";
        // The command goes out before the page changes its button, and these rows expect no
        // question, so the tap has to wait for "ok".
        if (w.waitFor == "G1 E900 F180") {
            ASSERT_TRUE(waitUntil([&] { return way->text() == "ok"; }));
        }
        // "M112" is also part of a normal run, so having seen it does not prove the abnormal
        // stage; the label does.
        if (w.nozzle > 290) {
            ASSERT_TRUE(waitUntil([&] { return labelText(page, "label").startsWith("Abnormal"); }));
        }
        // The std::string makes this a comparison of text; two char pointers would be compared by
        // address.
        if (w.button == std::string("back")) {
            ASSERT_TRUE(waitUntil([&] { return labelText(page, "label") == "Unloading completed"; }));
        }
        // Held after the waits above, since some of those stages are reached by moves that have to
        // end first.
        if (w.held)
            board().setMotionHold(true);
        ASSERT_TRUE(waitForGuardRelease());
        if (w.question)
            answerNextQuestion(true);
        EXPECT_EQ(tapOnScreen(way), way);
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        board().setMotionHold(false);
        // Looking at the targets catches a heaters-off that was sent but then thrown out of the
        // buffer by a following "M112", which the record of commands alone would not show.
        EXPECT_TRUE(waitUntil([] { return board().nozzleTarget() == 0 && board().bedTarget() == 0; },
                              testsupport::kHangLimitMs))
            << "the board keeps " << board().nozzleTarget() << "/" << board().bedTarget();
    }
};

// The cancel rows and the ok rows run with the motion free and held. At 100 degrees the page is
// still heating beside the homing, at 235 it feeds, and at 295 it is abnormal and closes without a
// question.
TEST_F(FilamentWaysOut, LoadPageLeavesTheHeatersOff)
{
    const WayOut ways[] = {
        {"cancel while heating and homing", false, 100, "G1 X-300 F2000", "close", true, false},
        {"cancel while heating and homing", false, 100, "G1 X-300 F2000", "close", true, true},
        {"cancel during the fast feed", false, 235, "G1 E350 F2000", "close", true, false},
        {"cancel during the fast feed", false, 235, "G1 E350 F2000", "close", true, true},
        {"ok during the slow feed", false, 235, "G1 E900 F180", "close", false, false},
        {"ok during the slow feed", false, 235, "G1 E900 F180", "close", false, true},
        {"close after an abnormal temperature", false, 295, "M112", "close", false, false},
    };
    for (const WayOut& w : ways)
        leave(w);
}

// The last two rows ask no question: after a finished unload the way out is "back", and after an
// abnormal temperature the close button acts at once.
TEST_F(FilamentWaysOut, UnloadPageLeavesTheHeatersOff)
{
    const WayOut ways[] = {
        {"cancel during the push", true, 235, "G1 E10 F180", "close", true, false},
        {"cancel during the push", true, 235, "G1 E10 F180", "close", true, true},
        {"cancel during the retract", true, 235, "G1 E-1000 F4000", "close", true, false},
        {"cancel during the retract", true, 235, "G1 E-1000 F4000", "close", true, true},
        {"back after the unload", true, 235, "G1 E-1000 F4000", "back", false, false},
        {"close after an abnormal temperature", true, 295, "M112", "close", false, false},
    };
    for (const WayOut& w : ways)
        leave(w);
}

// Homing that cannot end (an axis that never reaches its switch) says so,
// switches the heater off and leaves Cancel as the way out.
TEST_F(Filament, LoadWhoseHomingCannotEndSaysSoAndSwitchesTheHeaterOff)
{
    // Shortens the homing limit to 1500 ms, so the failure comes long before the test's own hang
    // limit.
    const ScopedTiming limit(&Timings::homingRunLimitMs, 1500);
    holdTemperatures(235, 25);
    // Set before the page opens, so even the first homing move does not end.
    board().setMotionHold(true);
    QPointer<LoadFilament> page = openLoad(false);
    ASSERT_TRUE(waitUntil([&] { return labelText(page, "label") == "Homing failed"; }));
    // Checked without a wait: the target must already be 0 by the time the page shows the failure.
    EXPECT_EQ(board().nozzleTarget(), 0) << "the heater stays on";
    board().setMotionHold(false);
    QToolButton* cancel = toolButton(page, "close");
    ASSERT_TRUE(waitForGuardRelease());
    const std::size_t before = received().size();
    // Unlike after an abnormal temperature, the button still asks here, so an answer must be
    // ready.
    answerNextQuestion(true);
    EXPECT_EQ(tapOnScreen(cancel), cancel);
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    const auto all = received();
    const auto after = withoutQueries(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()));
    EXPECT_TRUE(inOrder(after, {"M112", "M18"}));
    // Searches the whole record and not just the part after the tap, because the lift is the first
    // move after homing and would have come earlier.
    EXPECT_EQ(indexOf(withoutQueries(all), "G1 Z100 F400"), -1) << "the load went on";
}

// The page must go while the board is silent, and the stop must not be lost: it has to reach the
// board once it answers again.
TEST_F(Filament, SilentBoardLeavesTheWayOutAtOnceAndTheBoardGetsStopAndHeatersOffWhenItAnswers)
{
    // Silent attempts far longer than the hang bound (about 11 min each), so
    // a page that waits for the board cannot pass.
    const ScopedTiming sleep(&Timings::serialEmptyReadSleepMs, 1000);
    // 600 empty reads with 1000 ms of sleep each make 600 seconds of sleep in one attempt.
    const ScopedTiming reads(&Timings::serialMaxEmptyReads, 600);
    for (const bool unload : {false, true}) {
        SCOPED_TRACE(unload ? "unload" : "load");
        holdTemperatures(235, 25);
        board().clearRecord();
        QPointer<QWidget> page = unload ? static_cast<QWidget*>(openUnload(false)) : openLoad(false);
        ASSERT_TRUE(waitForSent(unload ? "G1 E10 F180" : "G1 E350 F2000"));
        // Silence starts after the feed command arrived, so the board is left with a move and a
        // hot nozzle that need ending.
        board().setSilent(true);
        // The status bar says so within the poll's bound.
        ASSERT_TRUE(waitUntil([&] { return window->findChild<QLabel*>("printerName")->text() == "Board not answering"; }));

        QToolButton* way = toolButton(page, "close");
        ASSERT_TRUE(waitForGuardRelease());
        QElapsedTimer timer;
        timer.start();
        answerNextQuestion(true);
        EXPECT_EQ(tapOnScreen(way), way);
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
        EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs) << "the page waited for the silent board";

        // Taken while the board is still silent, so whatever it receives on waking lies behind
        // this mark.
        const std::size_t before = received().size();
        board().setSilent(false);
        ASSERT_TRUE(waitUntil([] { return ExecuteGetSerialObject()->serial()->boardAnswering(); }));
        const auto after = sentSince(before);
        // The stop has to come first: "M112" empties the buffer and would discard a heaters-off
        // sent ahead of it.
        EXPECT_TRUE(inOrder(after, {"M112", "M140 S0", "M104 S0 T0"}));
        // A feed kept back during the silence must not be sent afterwards, when the page is gone
        // and the heaters are off.
        EXPECT_EQ(indexOf(after, "G1 E350 F2000"), -1);
        EXPECT_EQ(indexOf(after, "G1 E-1000 F4000"), -1);
        EXPECT_TRUE(waitUntil([&] { return window->findChild<QLabel*>("printerName")->text() != "Board not answering"; }));
    }
}

// ---- pictures ----

class Screenshots : public Filament
{
};

// Moves one page at a time into the state to be pictured by setting the temperatures and the M121
// answer, and lets each page go before the next opens.
TEST_F(Screenshots, FilamentPages)
{
    SKIP_WITHOUT_SCREEN();
    // 120 is below the window, so the page is still heating when the first picture is taken.
    holdTemperatures(120, 25);
    QPointer<LoadFilament> load = openLoad(false);
    waitMs(3 * timings().filamentTickMs);
    testsupport::saveScreenshot("filament", "page-loadfilament-heating");
    // 232 is inside the window; the same page now runs on to the slow feed, where its button reads
    // "ok".
    holdTemperatures(232, 25);
    ASSERT_TRUE(waitUntil([&] { return toolButton(load, "close")->text() == "ok"; }));
    testsupport::saveScreenshot("filament", "page-loadfilament-slowfeed");
    load->close();
    waitUntil([&] { return load.isNull(); });

    holdTemperatures(295, 25);
    QPointer<UnloadFilament> unload = openUnload(false);
    ASSERT_TRUE(waitUntil([&] { return labelText(unload, "label").startsWith("Abnormal"); }));
    testsupport::saveScreenshot("filament", "page-unloadfilament-abnormal");
    unload->close();
    waitUntil([&] { return unload.isNull(); });

    holdTemperatures(232, 25);
    // Keeps the push from finishing, so the unloading state lasts long enough for its picture.
    board().scriptReply("M121", "ok T", -1);
    unload = openUnload(true);
    ASSERT_TRUE(waitForSent("G1 E10 F180"));
    // The page changes its text after the command went out, so it gets a moment to catch up.
    waitMs(50);
    testsupport::saveScreenshot("filament", "page-unloadfilament-unloading");
    // Lets the board report rest again, which the unload needs to reach its end and show btn_load.
    board().clearScriptedReplies();
    ASSERT_TRUE(waitUntil([&] { return toolButton(unload, "btn_load")->isVisible(); }));
    testsupport::saveScreenshot("filament", "page-unloadfilament-completed-paused");
    unload->close();
    waitUntil([&] { return unload.isNull(); });

    // The print settings pop-up, light on and off.
    config()->setLedStatus(true);
    QPointer<BuildSetting> popup = new BuildSetting(false, 0, nullptr);
    popup->show();
    testsupport::saveScreenshot("filament", "popup-buildsetting-light-on");
    // The pop-up was built with the light setting on, so one click gives the picture with the
    // light off.
    popup->findChild<QPushButton*>("btn_light")->click();
    testsupport::saveScreenshot("filament", "popup-buildsetting-light-off");
    popup->close();
}
