// The print page against the simulated board: the job check through every
// opener, heating, homing, the start move, the start of the stream, resume
// after a power loss, the time count and what the page shows.
#include "tests/mainwindow/printpagetest.h"
#include "tests/support/sharedboard.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/buildprint.h"
#include "UI/buildsetting.h"
#include "UI/unloadfilament.h"
#include "wifiDevice/myserver.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include <atomic>
#include <filesystem>

using namespace mwtest;
using namespace widgettest;

namespace {

using namespace printpagetest;

// ---- the start of a new print ----

TEST_F(PrintPage, NewPrintHeatsHomesMovesToItsStartAndStreamsOnceHot)
{
    // The heating is stepped by hand here. The order of events is fixed by the board's
    // temperatures, which the test alone changes.
    patientReplies();
    createWindow();
    // Both values start well below the targets of 210 and 60, so the page can heat, home and move
    // to its start without the stream beginning.
    board().setNozzleTemp(200);
    board().setBedTemp(50);
    // The record is emptied after the window's own start-up commands, because the checks below
    // count positions from the first command the page sends.
    board().clearRecord();
    LivePage page = open(writeJob("start.gcode", slowJob(210, 60, 400)));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(window->machineStatus, 3);
    EXPECT_EQ(window->moveMode, 2);

    // The start move is the last step before the wait for heat. From here on only the temperatures
    // hold the stream back.
    ASSERT_TRUE(waitForSent("G1 X10 Y10 F2000"));
    // Homed and at the start: still too cold.
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus());
    // The stream needs both heaters within two degrees of their targets: 208 for 210 and 58 for
    // 60. The steps below bring one value to the limit while the other stays short of it.
    board().setNozzleTemp(209);
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus()) << "the bed is still at 50";
    board().setBedTemp(57);
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus());
    // The nozzle is lowered before the bed is raised. The other way round, a poll between the two
    // calls could see 209 and 58 and start the stream.
    board().setNozzleTemp(207);
    board().setBedTemp(58);
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus()) << "the nozzle is at 207";
    board().setNozzleTemp(208);
    ASSERT_TRUE(waitForStreaming(page));
    EXPECT_EQ(config()->getPowerOffResumePrintFileName(), page->printFilePath().toStdString());
    // A new job starts counting its build time from nothing.
    EXPECT_EQ(config()->getPowerOffResumePrintTime(), 0);
    EXPECT_TRUE(waitForSent("G1 X10 F600"));

    const std::vector<std::string> sent = withoutPolls(received());
    // The minimum keeps the range inside the record, so a short record shows up as a plain
    // mismatch instead of a read past the end.
    const std::vector<std::string> opening(sent.begin(), sent.begin() + std::min<std::size_t>(6, sent.size()));
    EXPECT_EQ(opening, (std::vector<std::string>{"M17", "M140 S0", "M104 S0 T0", "M142 T85", "M140 S60",
                                                  "M104 S210 T0"}));
    const long homingStart = indexOf(sent, "G1 X-300 F2000");
    // The six opening commands hold the indexes 0 to 5, so index 6 means that homing follows them
    // with nothing in between.
    ASSERT_EQ(homingStart, 6);
    EXPECT_GT(indexOf(sent, "G1 Z-300 F300"), homingStart);
    // After the homing run (which ends with its own "M112"): the origin.
    const long origin92 = indexOf(sent, "G92 X0 Y0 Z0.00 A0 B0");
    // A missing command has the index -1, which is not greater than any other index. The assertion
    // therefore stops the test before the iterator arithmetic below could leave the record.
    ASSERT_GT(origin92, indexOf(sent, "G1 Z-300 F100"));
    const std::vector<std::string> origin(sent.begin() + origin92 - 2, sent.begin() + origin92 + 3);
    EXPECT_EQ(origin, (std::vector<std::string>{"M112", "G90", "G92 X0 Y0 Z0.00 A0 B0", "G1 Z10 F300",
                                                 "G1 X10 Y10 F2000"}));
    // The configuration holds the job's targets for a resume.
    EXPECT_EQ(config()->getExtruderTemp(), 210);
    EXPECT_EQ(config()->getPlateTemp(), 60);
}

TEST_F(PrintPage, BedMeshSpreadSetsTheZOrigin)
{
    config()->setAutoSwitch(true);
    // The Z origin is the spread of the nine points, largest minus smallest. Here point 3 has 0.45
    // and point 1 has 0.10, which gives the Z0.35 expected in the G92.
    const float heights[9] = {0.10f, 0.20f, 0.45f, 0.30f, 0.25f, 0.15f, 0.12f, 0.33f, 0.40f};
    config()->setAutoPoint1(heights[0]);
    config()->setAutoPoint2(heights[1]);
    config()->setAutoPoint3(heights[2]);
    config()->setAutoPoint4(heights[3]);
    config()->setAutoPoint5(heights[4]);
    config()->setAutoPoint6(heights[5]);
    config()->setAutoPoint7(heights[6]);
    config()->setAutoPoint8(heights[7]);
    config()->setAutoPoint9(heights[8]);
    createWindow();
    open(writeJob("mesh.gcode", slowJob(210, 60, 10)));
    EXPECT_TRUE(waitForSent("G92 X0 Y0 Z0.35 A0 B0"));
}

TEST_F(PrintPage, NozzleTargetChangedDuringHeatingIsAdoptedWithinLimits)
{
    createWindow();
    // 209 would be hot enough for the job's own 210. If the page ignored the new target, the
    // stream would start early and the check after the start move would notice.
    board().setNozzleTemp(209);
    board().setBedTemp(60);
    LivePage page = open(writeJob("adopt.gcode", slowJob(210, 60, 400)));
    // A higher target set on the machine while it homes.
    ASSERT_TRUE(waitForSent("M104 S210 T0"));
    // The target is changed only after the page has sent its own M104, since that command would
    // set the target back to 210.
    board().setNozzleTarget(215);
    ASSERT_TRUE(waitForSent("G1 X10 Y10 F2000"));
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus()) << "waits for 213 now";
    // The two degree margin applies to the adopted target as well: 215 - 2 = 213.
    board().setNozzleTemp(213);
    EXPECT_TRUE(waitForStreaming(page));
}

TEST_F(PrintPage, TargetOf235OrWhileUnloadingIsNotAdopted)
{
    // The first pass sets a target of 235 with no unload page, the second a target of 215 with one
    // open. Each pass builds and takes down its own window, so nothing carries over.
    for (const bool unloading : {false, true}) {
        SCOPED_TRACE(unloading ? "unload page open" : "target 235");
        createWindow();
        board().setNozzleTemp(209);
        board().setBedTemp(60);
        if (unloading)
            UnloadFilament::instUnloadFilament = new UnloadFilament(false, nullptr);
        board().clearRecord();
        LivePage page = open(writeJob("keep.gcode", slowJob(210, 60, 400)));
        ASSERT_TRUE(waitForSent("M104 S210 T0"));
        // 215 is a target that the page adopts in the test before this one, so in the second pass
        // only the open unload page can make the difference.
        board().setNozzleTarget(unloading ? 215 : 235);
        // An adopted target would have the page wait for 233 or 213. The board stays at 209, so
        // the stream can start only if 210 was kept.
        EXPECT_TRUE(waitForStreaming(page)) << "209 is hot enough for 210";
        stopStream();
        // The pointer is checked because it turns null once the page has been deleted, which can
        // happen before this line.
        if (page)
            page->close();
        if (UnloadFilament::instUnloadFilament)
            UnloadFilament::instUnloadFilament->close();
        waitMs(0);
        window.reset();
        waitMs(0);
    }
}

TEST_F(PrintPage, ReplacingTheMaterialOfAPausedPrintOpensTheUnloadPageAtOnce)
{
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    LivePage page = open(writeJob("change.gcode", slowJob(210, 60, 400)));
    ASSERT_TRUE(waitForStreaming(page));
    page->printPause();
    ASSERT_EQ(page->getPrintState(), 2);
    // Paused: the head is parked and still.
    ASSERT_TRUE(waitUntil([&] { return page->pauseAtRest(); }));
    // The pop-up is created together with the print page and stays hidden, so the test only has to
    // show it.
    BuildSetting* popup = BuildSetting::instBuildSetting;
    ASSERT_NE(popup, nullptr);
    popup->show();
    popup->findChild<QPushButton*>("btn_replaceMaterial")->click();
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr) << "no question while paused";
    ASSERT_NE(UnloadFilament::instUnloadFilament, nullptr);
    EXPECT_TRUE(UnloadFilament::instUnloadFilament->isVisible());
    EXPECT_FALSE(popup->isVisible());
    stopStream();
    if (page)
        page->close();
    // The pages go away through the event loop and not inside close(), so both pointers are waited
    // for.
    waitUntil([&] { return page.isNull() && UnloadFilament::instUnloadFilament == nullptr; });
    EXPECT_EQ(UnloadFilament::instUnloadFilament, nullptr) << "the pop-up closes it with the print page";
}

TEST_F(PrintPage, ReplacingTheMaterialWhilePrintingPausesAndOpensTheUnloadPageOnceParked)
{
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    LivePage page = open(writeJob("change-printing.gcode", slowJob(210, 60, 400)));
    ASSERT_TRUE(waitForStreaming(page));
    QPointer<BuildSetting> popup = BuildSetting::instBuildSetting;
    ASSERT_TRUE(popup);
    popup->show();
    // The timer is armed before the click because click() does not return while the question is
    // open. It fires inside the dialog's own event loop and answers yes there.
    QTimer::singleShot(40, [] {
        if (TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog)
            q->accept();
    });
    popup->findChild<QPushButton*>("btn_replaceMaterial")->click();
    // The state is already 2 when the click returns, but the unload page comes later, once the
    // head is parked. That is why the next check waits.
    EXPECT_EQ(page->getPrintState(), 2);
    EXPECT_TRUE(waitUntil([] { return UnloadFilament::instUnloadFilament != nullptr; }))
        << "opens once the pause has parked the head";
    EXPECT_FALSE(popup->isVisible());
    stopStream();
    if (page)
        page->close();
    waitUntil([&] { return page.isNull() && UnloadFilament::instUnloadFilament == nullptr; });
}

// The light button of the print page's panel follows the board's answer:
// on a silent board it stays as it was, shown and stored.
TEST_F(PrintPage, PanelLightOnASilentBoardStaysAsItWas)
{
    createWindow();
    // Configuration, button and board all start with the light off, so a change in any one of them
    // can only come from a tap.
    config()->setLedStatus(false);
    LivePage page = open(writeJob("light.gcode", slowJob(210, 60, 20)));
    QPointer<BuildSetting> popup = BuildSetting::instBuildSetting;
    ASSERT_TRUE(popup);
    popup->show();
    QPushButton* light = popup->findChild<QPushButton*>("btn_light");
    ASSERT_FALSE(light->isChecked());
    board().setLightOn(false);
    board().setSilent(true);
    // The tap must come after the board has been found silent. Before that, the page would still
    // treat it as answering.
    ASSERT_TRUE(waitUntil([] { return !SerialObject::getInstance(QString(), 131)->boardAnswering(); }));
    // The widget hit by the tap is compared with the button, so the unchanged state below cannot
    // come from a tap that landed somewhere else.
    EXPECT_EQ(tapOnScreen(light), light);
    EXPECT_FALSE(light->isChecked());
    EXPECT_FALSE(config()->getLedStatus());
    board().setSilent(false);
    // The second tap needs a board that counts as answering again. The light is then still off, so
    // the first tap has had no late effect.
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    EXPECT_FALSE(board().lightOn());

    EXPECT_EQ(tapOnScreen(light), light);
    EXPECT_TRUE(light->isChecked());
    EXPECT_TRUE(config()->getLedStatus());
    EXPECT_TRUE(board().lightOn());
    page->close();
}

// ---- refusals ----

TEST_F(PrintPage, RefusedFileThroughEveryOpenerLeavesTheBoardAlone)
{
    createWindow();
    pollByHand();
    // This creates the print server object, whose signal the second opener emits.
    window->QuilletDeviceInit();
    // Beyond the bed, naming the second extruder, an upload cut short.
    const QString bad = writeJob("bad.gcode", "M118 X300 Y10 Z10\nM104 S210\n");
    const QString secondExtruder = writeJob("t1.gcode", "M118 X100 Y100 Z100 T1\nM104 S210\n");
    const QString cutShort = writeJob("cut.gcode", "; generated by kxslicer\nM104 S210\nG1 X1\n");
    config()->setPowerOffResumePrintStatus(true);

    // Answers every dialog that comes up: YES to the resume offer, OK to
    // the message, whose text is kept.
    QStringList messages;
    // The dialogs are answered from a timer because an opener may not return until its dialog has
    // been closed.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&messages] {
        // While the click guard is active a tap has no effect. Returning before the text is kept
        // stops the same message from being noted twice, which would break the comparison with a
        // list of one.
        if (OneTimesClicked()->isHasClicked())
            return;
        if (OneButtonDialog* m = OneButtonDialog::instOneButtonDialog) {
            if (m->isVisible() && m->isModal()) {
                messages << m->findChild<QLabel*>("label")->text();
                tap(m->findChild<QToolButton*>("ok"));
            }
        } else if (TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog) {
            if (q->isVisible())
                tap(q->findChild<QToolButton*>("ok"));
        }
    });
    answer.start();

    // The three ways into a print are the slot for a chosen file, the print server's signal and
    // the resume after a power loss. The resume also needs the stored file name and the resume
    // file, which its entry sets up itself.
    const std::vector<std::function<void()>> openers = {
        [&] { QMetaObject::invokeMethod(window.get(), "slo_jumpToPrint", Q_ARG(QString, QFileInfo(bad).path()),
                                        Q_ARG(QString, QStringLiteral("bad.gcode"))); },
        [&] { emit window->slicerServer->sig_startprint(secondExtruder); },
        [&] {
            config()->setPowerOffResumePrintFileName(cutShort.toStdString());
            testsupport::writeFile(testsupport::sandboxPath(kResumeFile), "1000");
            QMetaObject::invokeMethod(window.get(), "powerOffResumePrint");
        },
    };
    for (std::size_t i = 0; i < openers.size(); ++i) {
        SCOPED_TRACE(i);
        messages.clear();
        board().clearRecord();
        openers[i]();
        ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
        // The extra time lets a second message or a late command arrive, so that the exact
        // comparisons below would catch it.
        waitMs(50);
        EXPECT_EQ(messages, QStringList{QStringLiteral("File format error")});
        EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
        EXPECT_EQ(BuildSetting::instBuildSetting, nullptr);
        // An accepted job sets these two to 3 and 2, as the first test shows. Zero means the
        // refusal came before the window was marked as printing.
        EXPECT_EQ(window->machineStatus, 0);
        EXPECT_EQ(window->moveMode, 0);
        // The record is not filtered here, so a temperature poll would break this check too. This
        // is why polling is by hand in this test.
        for (const std::string& c : received())
            EXPECT_EQ(c.rfind("M142 T", 0), 0u) << "only the start-up servo step may be sent, not " << c;
        // The static pointer alone would miss a page that was shown without being registered
        // there, so the visible windows are searched as well.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible() && w->inherits("BuildPrint"));
    }
}

// ---- resume after a power loss ----

TEST_F(PrintPage, ResumeRestoresTheJobAndSkipsTheStartMove)
{
    patientReplies();
    std::string job = "M140 S60\nM104 S210\nG1 Z0.3 F600\n";
    // Long enough that the job is still running when the checks end.
    for (int n = 4; n <= 8000; ++n)
        job += "G1 X" + std::to_string(n % 2 ? 10 : 0) + " E" + std::to_string(n) + " F600\n";
    const QString path = writeJob("resume.gcode", job);
    config()->setPowerOffResumePrintStatus(true);
    config()->setPowerOffResumePrintFileName(path.toStdString());
    config()->setPowerOffResumePrintTime(4020);
    // The stored values return on the page: 210 and 60 as targets, 80 as the speed in percent and
    // 15 as a Z offset in hundredths, shown as 0.15.
    config()->setPrintDetail(210, 60, 80, 15);
    testsupport::writeFile(testsupport::sandboxPath(kResumeFile), "1000");
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    board().setPosition(sim::Axis::Z, 12.35);

    createWindow();
    // The call that offers the resume returns only after the question has been answered, so the
    // yes has to come from a timer running meanwhile.
    QTimer yes;
    yes.setInterval(10);
    QObject::connect(&yes, &QTimer::timeout, [] {
        TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog;
        if (q && q->isVisible() && !OneTimesClicked()->isHasClicked())
            tap(q->findChild<QToolButton*>("ok"));
    });
    yes.start();
    // The delay leaves time to read the labels and the nozzle target of 0 before the page begins
    // to heat.
    mutableTimings().printPageStartDelayMs = 200;
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "powerOffResumePrint"));
    yes.stop();
    LivePage page = BuildPrint::instBuildPrint;
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isResumePrint());
    // Shown before heating starts.
    EXPECT_EQ(label(page, "speed"), QStringLiteral("80%"));
    EXPECT_EQ(label(page, "zValue"), QStringLiteral("0.15"));
    EXPECT_EQ(board().nozzleTarget(), 0);

    ASSERT_TRUE(waitForStreaming(page));
    EXPECT_TRUE(waitForSent([](const std::string& c) { return c.find("E990 ") != std::string::npos; }));
    const std::vector<std::string> sent = withoutPolls(received());
    const long heat = indexOf(sent, "M104 S210 T0");
    ASSERT_GE(heat, 0);
    // The unfiltered record is needed here, because the M114 that matters is dropped along with
    // the polls.
    const std::vector<std::string> all = received();
    // The search starts at the heating command, so an earlier M114 is not taken. The assertion on
    // heat has shown that this command exists, which keeps the cast from turning -1 into a huge
    // index.
    const long m114 = indexOf(all, "M114", static_cast<std::size_t>(indexOf(all, "M104 S210 T0")));
    ASSERT_GE(m114, 0);
    // The head is raised by 10 from the height the board reports: 12.35 + 10 = 22.35. The lift
    // must directly follow the M114, before X and Y are homed.
    EXPECT_EQ(indexOf(all, "G1 Z22.35 F300", static_cast<std::size_t>(m114)), m114 + 1);
    EXPECT_GE(indexOf(sent, "G1 X-300 F2000"), 0);
    EXPECT_GE(indexOf(sent, "G1 Y-300 F2000"), 0);
    // Z is not homed on a resume, as the part already stands on the bed. The lift to Z10 and the
    // start move of a new job are left out as well.
    EXPECT_EQ(indexOf(sent, "G1 Z-300 F300"), -1);
    EXPECT_EQ(indexOf(sent, "G1 Z10 F300"), -1);
    EXPECT_EQ(indexOf(sent, "G1 X10 Y10 F2000"), -1);
    // Lines before the resume point are not sent again.
    for (const std::string& c : sent)
        EXPECT_EQ(c.find(" E500 "), std::string::npos) << c;
    EXPECT_EQ(page->getPrintBuildTime() >= 4020, true);
    // Counted on from the stored 1:07 (each tick of the page adds a second;
    // a busy machine may be past that minute by now).
    EXPECT_TRUE(waitUntil([&] {
        // Hours and minutes are compared as numbers, so padding does not matter. The label may lag
        // behind the page's counter but not run ahead of it, hence the two bounds.
        const QStringList hm = label(page, "buildTime").split(QLatin1Char(':'));
        const int minutes = hm.value(0).toInt() * 60 + hm.value(1).toInt();
        return hm.size() == 2 && minutes >= 4020 / 60 && minutes <= page->getPrintBuildTime() / 60;
    })) << label(page, "buildTime").toStdString();
}

// ---- time count and a sender thread that cannot start ----

TEST_F(PrintPage, PrintingSecondsAreCountedAndStored)
{
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    LivePage page = open(writeJob("count.gcode", slowJob(210, 60, 4000)));
    ASSERT_TRUE(waitForStreaming(page));
    // From here the test drives the page's loop itself, one call a second.
    mutableTimings().printPageTickMs = 3600 * 1000;
    // A tick already armed with the short interval may still fire, so the starting values are read
    // only after this wait.
    waitMs(30);
    const int before = config()->getPrinterTotalTime();
    const int start = page->getPrintBuildTime();
    for (int i = 0; i < 125; ++i)
        ASSERT_TRUE(QMetaObject::invokeMethod(page, "showExtruderTemp"));
    EXPECT_EQ(page->getPrintBuildTime(), start + 125);
    EXPECT_EQ(config()->getPowerOffResumePrintTime(), start + 125);
    EXPECT_LT(start, 5);
    // The total is kept in whole minutes. With a start below 5, the 125 calls end below 130 and so
    // pass only 60 and 120, which adds 2.
    EXPECT_EQ(config()->getPrinterTotalTime() - before, 2);
    EXPECT_EQ(config()->getPowerOffResumePrintFileName(), page->printFilePath().toStdString());
    EXPECT_EQ(window->printBuildTime, start + 125);
}

TEST_F(PrintPage, SenderThreadThatCannotStartEndsTheJob)
{
    patientReplies();
    config()->setPowerOffResumePrintStatus(true);
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    // The request is made just before the page opens and takes effect late: heating, homing and
    // the start move still run, and only then is the sender thread needed.
    BuildPrint::failNextThreadCreationForTest();
    LivePage page = open(writeJob("nothread.gcode", slowJob(210, 60, 10)));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([] { return BuildPrint::instBuildPrint == nullptr; }));
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog->findChild<QLabel*>("label")->text(),
              QStringLiteral("Print failed to start.\nPlease try again."));
    const std::vector<std::string> sent = withoutPolls(received());
    // Homing ends with an M112 of its own, so the search for the stopping one begins at the start
    // move.
    const long stop = indexOf(sent, "M112", static_cast<std::size_t>(indexOf(sent, "G1 X10 Y10 F2000")));
    ASSERT_GE(stop, 0);
    EXPECT_EQ(std::vector<std::string>(sent.begin() + stop, sent.begin() + stop + 3),
              (std::vector<std::string>{"M112", "M140 S0", "M104 S0 T0"}));
    EXPECT_EQ(indexOf(sent, "G1 X10 F600"), -1);
    // The resume data is cleared too, so a job that never streamed is not offered again at the
    // next start.
    EXPECT_TRUE(config()->getPowerOffResumePrintFileName().empty());
    EXPECT_EQ(config()->getPowerOffResumePrintTime(), 0);
    EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath(kResumeFile)));
    EXPECT_EQ(window->machineStatus, 0);
}

// ---- what the page shows ----

TEST_F(PrintPage, ShowsTemperaturesTimesAndProgress)
{
    createWindow();
    pollByHand();
    board().scriptReply("M105", "T:205 /210 B:58 /60", -1);
    // With polling by hand, this single pass is what brings the scripted 205/210 and 58/60 to the
    // window.
    pollOnce();
    mutableTimings().printPageStartDelayMs = 3600 * 1000;  // no heating: the view alone

    // The header is built with an explicit length because it is full of zero bytes, at which a
    // plain C string would end.
    std::string gx(60, '\0');
    gx[0x18] = 60;                      // G-code right after the header
    gx[0x14] = 60;
    gx[0x10] = 60;
    // The print time is stored low byte first: 3600 is 0x0E10, so 0x10 goes to 0x1C and 0x0E to
    // 0x1D.
    gx[0x1C] = static_cast<char>(3600 & 0xff);
    gx[0x1D] = static_cast<char>(3600 >> 8);
    LivePage page = open(writeJob("shown.gx", gx + "M104 S210\n"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(window->printTimeUsed, 3600);
    EXPECT_TRUE(window->printFileIsGxFile);
    QProgressBar* bar = page->findChild<QProgressBar*>("progressBar");
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(label(page, "printFileName"), QStringLiteral("shown.gx"));

    // Progress is set first and the tick then writes the labels from it. Half of 3600 seconds
    // remains, 1800 seconds, shown as 0:30.
    QMetaObject::invokeMethod(page, "showPrintProgress", Q_ARG(float, 0.5f));
    QMetaObject::invokeMethod(page, "showExtruderTemp");
    EXPECT_EQ(toolText(page, "nozzle_status"), QStringLiteral("205/210℃"));
    EXPECT_EQ(toolText(page, "platform_status"), QStringLiteral("58/60℃"));
    EXPECT_EQ(label(page, "remainTime"), QStringLiteral("0:30"));
    EXPECT_EQ(label(page, "buildTime"), QStringLiteral("0:0"));
    EXPECT_TRUE(page->findChild<QLabel*>("remainTime")->isVisible());

    // Progress slightly above 1 is held at 100 on the bar, and the remaining time stops at zero
    // instead of turning negative.
    QMetaObject::invokeMethod(page, "showPrintProgress", Q_ARG(float, 1.0005f));
    EXPECT_EQ(bar->value(), 100);
    QMetaObject::invokeMethod(page, "showExtruderTemp");
    EXPECT_EQ(label(page, "remainTime"), QStringLiteral("0:0"));
    // 0.001 is a tenth of a percent and would round down to 0, but the bar does not go below 1.
    QMetaObject::invokeMethod(page, "showPrintProgress", Q_ARG(float, 0.001f));
    EXPECT_EQ(bar->value(), 1);

    PrintingAdjust adjust;
    adjust.printSpeed = 120;
    adjust.zOffset = 15;
    page->updateSetParam(adjust);
    EXPECT_EQ(label(page, "speed"), QStringLiteral("120%"));
    EXPECT_EQ(label(page, "zValue"), QStringLiteral("0.15"));
    page->close();
    waitMs(0);

    // A plain file hides the remaining time; German uses small button text.
    config()->setPrinterLanguage("german");
    page = open(writeJob("plain.gcode", "M104 S210\n"));
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->findChild<QLabel*>("remainTime")->isVisible());
    EXPECT_FALSE(page->findChild<QLabel*>("remainTimelabel")->isVisible());
    EXPECT_FALSE(window->printFileIsGxFile);
    EXPECT_TRUE(page->findChild<QToolButton*>("stop")->styleSheet().contains("font: 11px"));
    // The start delay is still an hour, so the job has not begun and there is nothing to stop yet.
    EXPECT_FALSE(page->findChild<QToolButton*>("stop")->isEnabled());
}

// ---- the print server's free-space query ----

TEST(PrintServerFreeSpace, WorksWithoutAServer)
{
    EXPECT_EQ(myServer::check_free_space("/no/such/folder"), -1);
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    EXPECT_GT(myServer::check_free_space("/data"), 0);
    // The LL suffix makes the product 64 bits wide. 5368709120 does not fit into a 32-bit int.
    myServer::forceFreeSpace(5LL * 1024 * 1024 * 1024);
    EXPECT_EQ(myServer::check_free_space("/data"), 5LL * 1024 * 1024 * 1024);
    // The forced value belongs to the class and not to an object, so it would stay in effect for
    // later tests in the same process.
    myServer::unforceFreeSpace();
}

}  // namespace
