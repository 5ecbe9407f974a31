// The print page's pause, resume, run-out, abort, end of job and
// over-temperature stop against the simulated board.
#include "tests/mainwindow/printpagetest.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/buildsetting.h"
#include "UI/printdetail.h"
#include "UI/unloadfilament.h"
#include "buzzer/buzzer.h"
#include "tests/support/corpus.h"
#include "tests/support/machinepagetest.h"
#include "tests/support/sharedboard.h"
#include "tests/support/screenshot.h"
#include "wifiDevice/myserver.h"

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QTimer>

#include <thread>

namespace {

using namespace printpagetest;

// A job that climbs to `z` and then travels in X for a while.
std::string jobAt(double z, int moves)
{
    std::string job = "M140 S60\nM104 S210\nG1 Z" + QString::number(z).toStdString() + " F600\n";
    for (int i = 0; i < moves; ++i)
        job += (i % 2 ? "G1 X0 F600\n" : "G1 X10 F600\n");
    return job;
}

std::vector<int> tunes()
{
    return buzzerPlay::getInstance("pwm1")->requestedTunesForTest();
}

bool played(int tune)
{
    const std::vector<int> all = tunes();
    return std::find(all.begin(), all.end(), tune) != all.end();
}

QString messageText()
{
    OneButtonDialog* m = OneButtonDialog::instOneButtonDialog;
    return m ? m->findChild<QLabel*>("label")->text() : QString();
}

// The commands from the first `first` on, polls left out.
std::vector<std::string> sentFrom(const std::string& first)
{
    const std::vector<std::string> sent = withoutPolls(received());
    const long at = indexOf(sent, first);
    return at < 0 ? std::vector<std::string>() : std::vector<std::string>(sent.begin() + at, sent.end());
}

bool startsWith(const std::vector<std::string>& all, const std::vector<std::string>& head)
{
    return all.size() >= head.size() && std::equal(head.begin(), head.end(), all.begin());
}

class PrintControl : public PrintPage
{
protected:
    void SetUp() override
    {
        PrintPage::SetUp();
        Timings& t = mutableTimings();
        for (const auto& [field, value] : kControlDelays) {
            savedControl.push_back(t.*field);
            t.*field = value;
        }
        buzzerPlay::getInstance("pwm1")->clearRequestedTunesForTest();
    }
    void TearDown() override
    {
        answerer.stop();
        PrintPage::TearDown();
        for (std::size_t i = 0; i < savedControl.size(); ++i)
            mutableTimings().*kControlDelays[i].first = savedControl[i];
    }

    // A page streaming `job` on a board that is already hot.
    LivePage streaming(const std::string& job, const char* name = "control.gcode")
    {
        createWindow();
        board().setNozzleTemp(210);
        board().setBedTemp(60);
        LivePage page = open(writeJob(name, job));
        EXPECT_TRUE(waitForStreaming(page));
        // A job line (whatever speed and Z offset it carries), not the start move.
        EXPECT_TRUE(waitForSent([](const std::string& c) {
            return c.rfind("G1 X10 ", 0) == 0 && c.find(" Y") == std::string::npos;
        }));
        // The status poll has seen the job's targets.
        EXPECT_TRUE(waitUntil([this] { return window->getTargetExtruderTemp() == 210; }));
        return page;
    }

    // A page heating a cold board, homed and at its start position.
    LivePage heating()
    {
        createWindow();
        LivePage page = open(writeJob("cold.gcode", jobAt(0.3, 50)));
        EXPECT_TRUE(waitForSent("G1 X10 Y10 F2000"));
        return page;
    }

    QToolButton* pageButton(LivePage page, const char* name) { return page->findChild<QToolButton*>(name); }

    void press(LivePage page, const char* name)
    {
        EXPECT_TRUE(waitForGuardRelease());
        tap(pageButton(page, name));
    }

    // Waits until the pause has parked the head and the page said so.
    bool waitForPauseDone(LivePage page, const int& pausedToHome)
    {
        return waitUntil([&] { return pausedToHome > 0 && pageButton(page, "play_pause")->isEnabled(); });
    }

    // A streaming page paused and resumed on a nozzle that cooled meanwhile
    // and whose heater never gets back to the target: the resume reheats on
    // and on.
    LivePage reheatingForever()
    {
        LivePage page = streaming(jobAt(5, 4000));
        int pausedToHome = 0;
        QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
        press(page, "play_pause");
        EXPECT_TRUE(waitForPauseDone(page, pausedToHome));
        board().setNozzleTemp(150);
        press(page, "play_pause");
        return page;
    }

    // Answers the next abort question with YES or NO once it is open.
    void answerQuestion(bool yes)
    {
        answerer.stop();
        answerer.disconnect();
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [this, yes] {
            TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog;
            if (!q || !q->isVisible() || OneTimesClicked()->isHasClicked())
                return;
            answerer.stop();
            tap(q->findChild<QToolButton*>(yes ? "ok" : "cancel"));
        });
        answerer.start();
    }

    // What every end of a job leaves behind.
    void expectJobRecordCleared()
    {
        SerialObject* link = SerialObject::getInstance(QString(), 131);
        PrintingAdjust adjust;
        link->getPrintingAdjust(adjust);
        EXPECT_EQ(adjust.printSpeed, 100);
        EXPECT_EQ(adjust.zOffset, 12);
        EXPECT_EQ(adjust.flow, 104);
        EXPECT_EQ(config()->getPrintSpeed(), 100);
        EXPECT_EQ(config()->getZOffset(), 12);
        EXPECT_EQ(config()->getPowerOffResumePrintTime(), 0);
        EXPECT_TRUE(config()->getPowerOffResumePrintFileName().empty());
        EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath(kResumeFile)));
    }

    // The commands every closed page sends last, and the status pair it leaves.
    // The heaters go off again behind the stop, which empties the buffer.
    void expectClosedPage()
    {
        const std::vector<std::string> sent = withoutPolls(received());
        ASSERT_GE(sent.size(), 7u);
        EXPECT_EQ(std::vector<std::string>(sent.end() - 7, sent.end()),
                  (std::vector<std::string>{"M18", "M112", "M140 S0", "M104 S0 T0", "M17 Y", "G92 E0", "M18"}));
        EXPECT_EQ(window->machineStatus, 0);
        EXPECT_EQ(window->moveMode, 0);
    }

    static constexpr std::pair<int Timings::*, int> kControlDelays[] = {
        {&Timings::printPageQuitMoveDelayMs, 10}, {&Timings::printPageRunOutWaitMs, 300},
        {&Timings::printPageCloseWaitMs, 100},    {&Timings::printMotionWaitMs, 10},
        {&Timings::printPausePollMs, 10},        {&Timings::printReheatPollMs, 10},
    };
    std::vector<int> savedControl;
    QTimer answerer;
};

// ---- pause and resume ----

TEST_F(PrintControl, PauseWhileStreamingParksAndResumeReheatsToTheSavedTargets)
{
    patientReplies();
    LivePage page = streaming(jobAt(12.2, 4000));
    int pausedToHome = 0;
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    QToolButton* playPause = pageButton(page, "play_pause");
    ASSERT_TRUE(waitUntil([] { return board().position(sim::Axis::Z) > 12.19; }));

    board().clearRecord();
    press(page, "play_pause");
    EXPECT_EQ(window->machineStatus, 3);
    EXPECT_EQ(window->moveMode, 1);
    EXPECT_FALSE(playPause->isEnabled());
    ASSERT_TRUE(waitForPauseDone(page, pausedToHome));
    // After the streamer's own lift to 15.2: up 10 more and to the middle.
    // The streamer lifts by 3 from where the head was, the page 10 more.
    const std::vector<std::string> all = received();
    const auto streamerLift = std::find_if(all.begin(), all.end(),
                                           [](const std::string& c) { return c.rfind("G1 Z", 0) == 0; });
    ASSERT_NE(streamerLift, all.end());
    EXPECT_EQ(*streamerLift, "G1 Z15.2");
    const double rested = QString::fromStdString(streamerLift->substr(4)).toDouble();
    const std::string pageLift = "G1 Z" + QString::number(rested + 10, 'g', 6).toStdString() + " F300";
    const long lift = indexOf(all, pageLift);
    ASSERT_GT(lift, 0) << pageLift;
    EXPECT_GT(indexOf(all, "M114", static_cast<std::size_t>(streamerLift - all.begin())), 0);
    EXPECT_EQ(all[lift + 1], "G1 X117 Y117 F2000");
    EXPECT_EQ(indexOf(all, "G90"), -1);
    EXPECT_GT(indexOf(all, "M121", static_cast<std::size_t>(lift)), lift);
    EXPECT_EQ(playPause->text(), QStringLiteral("Print"));
    EXPECT_TRUE(showsIcon(playPause, QStringLiteral(":/Resource/icon/Resume.png")));
    EXPECT_TRUE(played(6));
    EXPECT_EQ(page->getPrintState(), 2);
    ticks(5);
    EXPECT_EQ(pausedToHome, 1);

    // The bed target changed during the pause does not count.
    board().setBedTarget(45);
    board().clearRecord();
    press(page, "play_pause");
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
    EXPECT_TRUE(OneLableDialog::instOneLableDialog->isVisible());
    EXPECT_EQ(OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text(), QStringLiteral("Prepare to resume..."));
    ASSERT_TRUE(waitUntil([&] { return playPause->isEnabled(); }));
    EXPECT_TRUE(startsWith(withoutPolls(received()), {"M140 S60", "M104 S210 T0"}));
    EXPECT_EQ(playPause->text(), QStringLiteral("Pause"));
    EXPECT_TRUE(showsIcon(playPause, QStringLiteral(":/Resource/icon/Pause.png")));
    EXPECT_EQ(window->machineStatus, 3);
    EXPECT_EQ(window->moveMode, 2);
    EXPECT_FALSE(OneLableDialog::instOneLableDialog->isVisible());
    EXPECT_EQ(page->getPrintState(), 1);
}

TEST_F(PrintControl, AnM25LineInTheJobPausesLikeTheButton)
{
    std::string job = jobAt(5, 20) + "M25\n" + jobAt(5, 20);
    LivePage page = streaming(job);
    int pausedToHome = 0;
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    ASSERT_TRUE(waitForPauseDone(page, pausedToHome));
    EXPECT_EQ(page->getPrintState(), 2);
    EXPECT_TRUE(waitForSent("G1 X117 Y117 F2000"));
    EXPECT_EQ(window->moveMode, 1);
    EXPECT_EQ(pageButton(page, "play_pause")->text(), QStringLiteral("Print"));
}

TEST_F(PrintControl, PauseBeforeStreamingSwitchesTheHeatersOffAndResumeHeatsToTheJob)
{
    patientReplies();
    LivePage page = heating();
    board().clearRecord();
    press(page, "play_pause");
    ASSERT_TRUE(waitUntil([&] { return pageButton(page, "play_pause")->isEnabled(); }));
    EXPECT_TRUE(startsWith(withoutPolls(received()), {"M140 S0", "M104 S0 T0", "G1 X20 Y20 Z20"}));
    EXPECT_NE(indexOf(received(), "M121"), -1);

    // Hot enough, yet paused: nothing streams.
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus());
    board().clearRecord();
    press(page, "play_pause");
    EXPECT_TRUE(startsWith(withoutPolls(received()), {"M140 S60", "M104 S210 T0"}));
    EXPECT_TRUE(waitForStreaming(page));
}

TEST_F(PrintControl, PauseDuringHomingKeepsTheHeatersOffUntilResumed)
{
    patientReplies();
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    LivePage page = open(writeJob("homing.gcode", jobAt(0.3, 50)));
    ASSERT_TRUE(waitForSent("G1 X-300 F2000"));
    QMetaObject::invokeMethod(page, "printPause");
    ASSERT_TRUE(waitForSent("G1 X10 Y10 F2000"));
    const std::vector<std::string> afterHoming = sentFrom("G92 X0 Y0 Z0.00 A0 B0");
    EXPECT_TRUE(startsWith(afterHoming, {"G92 X0 Y0 Z0.00 A0 B0", "M140 S0", "M104 S0 T0"}));
    ticks(10);
    EXPECT_FALSE(page->getPrinterFileSendStatus());
    QMetaObject::invokeMethod(page, "printContinue");
    EXPECT_TRUE(waitForStreaming(page));
}

TEST_F(PrintControl, SlicerRequestsThatDoNotFitTheStateChangeNothing)
{
    patientReplies();
    createWindow();
    window->QuilletDeviceInit();
    myServer* server = window->slicerServer;
    const auto fromClientThread = [server](void (myServer::*signal)()) {
        std::thread client([server, signal] { (server->*signal)(); });
        client.join();
        waitMs(20);
    };
    LivePage page = open(writeJob("slicer.gcode", jobAt(0.3, 50)));
    ASSERT_TRUE(waitForSent("G1 X10 Y10 F2000"));

    fromClientThread(&myServer::sig_printresume);  // while printing
    EXPECT_EQ(page->getPrintState(), 1);
    fromClientThread(&myServer::sig_printpause);
    EXPECT_EQ(page->getPrintState(), 2);
    fromClientThread(&myServer::sig_printpause);  // while paused
    EXPECT_EQ(countReceived("G1 X20 Y20 Z20"), 1);
    fromClientThread(&myServer::sig_printresume);
    EXPECT_EQ(page->getPrintState(), 1);

    QPointer<BuildPrint> alive(page);
    board().clearRecord();
    fromClientThread(&myServer::sig_printcancel);
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
    EXPECT_TRUE(startsWith(withoutPolls(received()), {"M112", "M140 S0", "M104 S0 T0"}));
}

// ---- filament run-out ----

TEST_F(PrintControl, RunOutPausesAfterItsMessageAndResumeIsRefused)
{
    config()->setFilamentDetect(true);
    LivePage page = streaming(jobAt(5, 4000));
    int pausedToHome = 0;
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    board().setFilamentPresent(false);
    ASSERT_TRUE(waitUntil([] { return !messageText().isEmpty(); }));
    EXPECT_EQ(messageText(), QStringLiteral("No material detected. Please\nload material before resuming\nthe print."));
    EXPECT_TRUE(played(5));
    EXPECT_EQ(page->getPrintState(), 1) << "the pause comes after the wait";
    ASSERT_TRUE(waitForPauseDone(page, pausedToHome));
    EXPECT_EQ(page->getPrintState(), 2);

    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
    press(page, "play_pause");
    EXPECT_EQ(messageText(),
              QStringLiteral("Out of material.You can\nload more material to\ncontinue this print."));
    ticks(5);
    EXPECT_EQ(page->getPrintState(), 2);
    board().setFilamentPresent(true);
}

TEST_F(PrintControl, ASingleAbsentReadingShowsItsMessageButDoesNotPause)
{
    // One reading misread on a noisy line: the sensor, asked again after
    // the wait, reports the material, and the print goes on.
    config()->setFilamentDetect(true);
    LivePage page = streaming(jobAt(5, 4000));
    int pausedToHome = 0;
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    board().scriptReply("M113", "ok F filament");
    ASSERT_TRUE(waitUntil([] { return !messageText().isEmpty(); }));
    EXPECT_EQ(messageText(), QStringLiteral("No material detected. Please\nload material before resuming\nthe print."));
    EXPECT_TRUE(played(5));
    // The wait ends either way: the message goes, or the print pauses.
    ASSERT_TRUE(
        waitUntil([&] { return OneButtonDialog::instOneButtonDialog == nullptr || page->getPrintState() != 1; }));
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog, nullptr) << "the message goes once the material is seen again";
    ticks(10);
    EXPECT_EQ(page->getPrintState(), 1);
    EXPECT_EQ(pausedToHome, 0);
    EXPECT_TRUE(pageButton(page, "play_pause")->isEnabled());
}

TEST_F(PrintControl, PauseDuringTheRunOutWaitStaysPausedWhenTheMaterialComesBack)
{
    config()->setFilamentDetect(true);
    LivePage page = streaming(jobAt(5, 4000));
    int pausedToHome = 0;
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    board().setFilamentPresent(false);
    ASSERT_TRUE(waitUntil([] { return !messageText().isEmpty(); }));
    ASSERT_EQ(page->getPrintState(), 1);
    press(page, "play_pause");
    ASSERT_EQ(page->getPrintState(), 2);
    board().setFilamentPresent(true);
    ASSERT_TRUE(waitForPauseDone(page, pausedToHome));
    waitMs(timings().printPageRunOutWaitMs + 200);
    EXPECT_EQ(page->getPrintState(), 2) << "the end of the wait must not resume the print";
}

TEST_F(PrintControl, NoRunOutWithDetectionOffOrAFailedQuery)
{
    for (const bool detectionOff : {true, false}) {
        SCOPED_TRACE(detectionOff ? "detection off" : "query fails");
        config()->setFilamentDetect(!detectionOff);
        LivePage page = streaming(jobAt(5, 4000), detectionOff ? "off.gcode" : "failed.gcode");
        if (detectionOff)
            board().setFilamentPresent(false);
        else
            board().scriptReply("M113", "send failed.", -1);
        ticks(20);
        EXPECT_EQ(page->getPrintState(), 1);
        EXPECT_TRUE(messageText().isEmpty());

        int pausedToHome = 0;
        QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
        press(page, "play_pause");
        ASSERT_TRUE(waitForPauseDone(page, pausedToHome));
        press(page, "play_pause");
        EXPECT_EQ(page->getPrintState(), 1) << "resuming is not refused";
        EXPECT_TRUE(messageText().isEmpty());

        board().setFilamentPresent(true);
        board().clearScriptedReplies();
        stopStream();
        ASSERT_TRUE(waitUntil([] { return BuildPrint::instBuildPrint == nullptr; }));
        window.reset();
        waitMs(0);
    }
}

// ---- a request as the stream starts ----

// The page has handed the job over and its sender thread is held before its
// first line: a pause, an abort or the over-temperature stop given in that
// window is acted on once the thread goes on, and no job move follows it.
TEST_F(PrintControl, ARequestGivenAsTheStreamStartsIsActedOn)
{
    enum class Request { Pause, Abort, OverTemperature };
    for (const Request request : {Request::Pause, Request::Abort, Request::OverTemperature}) {
        SCOPED_TRACE(static_cast<int>(request));
        createWindow();
        board().setNozzleTemp(210);
        board().setBedTemp(60);
        int overs = 0;
        SerialObject* link = SerialObject::getInstance(QString(), 131);
        const QMetaObject::Connection over =
            QObject::connect(link, &SerialObject::printOver, [&overs] { ++overs; });
        int pausedToHome = 0;
        struct Release {
            ~Release() { BuildPrint::releaseSenderThreadForTest(); }
        } release;
        BuildPrint::holdNextSenderThreadForTest();
        LivePage page = open(writeJob("window.gcode", jobAt(5, 30)));
        QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
        ASSERT_TRUE(waitForStreaming(page));
        ASSERT_TRUE(BuildPrint::waitForHeldSenderThreadForTest(testsupport::kHangLimitMs));

        switch (request) {
        case Request::Pause:
            press(page, "play_pause");
            EXPECT_EQ(page->getPrintState(), 2);
            break;
        case Request::Abort:
            answerQuestion(true);
            press(page, "stop");
            ASSERT_TRUE(waitUntil([&] { return page.isNull() || page->getPrintState() == 3; }));
            break;
        case Request::OverTemperature:
            board().setNozzleTemp(291);
            ASSERT_TRUE(waitUntil([&] { return page.isNull() || page->getPrintState() == 3; }));
            break;
        }
        BuildPrint::releaseSenderThreadForTest();

        if (request == Request::Pause) {
            // Parked, or the stream ran through the pause to its end.
            ASSERT_TRUE(waitUntil([&] { return pausedToHome > 0 || streamsEnded.load() >= streamsStarted; }));
            EXPECT_GT(pausedToHome, 0) << "the pause was lost: the job streamed on to its end";
            if (pausedToHome > 0) {
                EXPECT_TRUE(waitForPauseDone(page, pausedToHome));
                EXPECT_EQ(page->getPrintState(), 2);
                EXPECT_TRUE(page->pauseAtRest());
            }
        } else {
            EXPECT_TRUE(waitUntil([&] { return page.isNull(); }));
            if (request == Request::OverTemperature) {
                EXPECT_GE(countReceived("M112"), 1);
            }
        }
        const std::vector<std::string> all = received();
        EXPECT_EQ(std::count_if(all.begin(), all.end(),
                                [](const std::string& c) {
                                    return c.rfind("G1 X10 ", 0) == 0 && c.find(" Y") == std::string::npos;
                                }),
                  0)
            << "job moves after the request";
        EXPECT_EQ(overs, 0) << "the job never ran to its end";

        board().setNozzleTemp(25);
        stopStream();
        QObject::disconnect(over);
        if (page)
            page->close();
        if (OneButtonDialog::instOneButtonDialog)
            OneButtonDialog::instOneButtonDialog->close();
        waitMs(0);
        window.reset();
        waitMs(0);
        board().clearRecord();
    }
}

// ---- abort ----

TEST_F(PrintControl, AbortDuringHeatingStopsAtOnceAndNoLeavesTheJobAlone)
{
    patientReplies();
    config()->setPowerOffResumePrintStatus(true);
    LivePage page = heating();
    setAdjust(150, 12, 104);
    QPointer<BuildPrint> alive(page);

    board().clearRecord();
    answerQuestion(false);
    press(page, "stop");
    waitMs(50);
    EXPECT_EQ(page->getPrintState(), 1);
    EXPECT_EQ(countReceived("M112"), 0);

    answerQuestion(true);
    press(page, "stop");
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
    const std::vector<std::string> sent = withoutPolls(received());
    EXPECT_TRUE(startsWith(sent, {"M112", "M140 S0", "M104 S0 T0"}));
    for (const std::string& c : sent)
        EXPECT_NE(c.rfind("G1 ", 0), 0u) << "no move: " << c;
    expectClosedPage();
    expectJobRecordCleared();
}

TEST_F(PrintControl, AbortWhileStreamingLiftsMovesAwayAndCloses)
{
    patientReplies();
    config()->setPowerOffResumePrintStatus(true);
    createWindow();
    window->QuilletDeviceInit();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    LivePage page = open(writeJob("abort.gcode", jobAt(5, 4000)));
    ASSERT_TRUE(waitForStreaming(page));
    ASSERT_TRUE(waitForSent("G1 X10 F600"));
    setAdjust(150, 12, 104);
    QPointer<BuildPrint> alive(page);

    // Held back until the overlay and the buttons were looked at.
    mutableTimings().printPageQuitMoveDelayMs = 300;
    board().clearRecord();
    answerQuestion(true);
    press(page, "stop");
    EXPECT_EQ(page->getPrintState(), 3);
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
    EXPECT_EQ(OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text(), QStringLiteral("Cancelling Build..."));
    for (const char* name : {"stop", "play_pause", "buildSetting"})
        EXPECT_FALSE(pageButton(page, name)->isEnabled()) << name;
    std::thread client([server = window->slicerServer] { emit server->sig_printresume(); });
    client.join();

    ASSERT_TRUE(waitForSent("G1 X0 F2000"));
    EXPECT_EQ(page->getPrintState(), 3);
    // The slot queries ("M117") of the flow control left out.
    std::vector<std::string> all = received();
    all.erase(std::remove(all.begin(), all.end(), std::string("M117")), all.end());
    const long m114 = indexOf(all, "M114", static_cast<std::size_t>(indexOf(all, "M104 S0 T0")));
    ASSERT_GT(m114, 0);
    EXPECT_EQ(std::vector<std::string>(all.begin() + m114 - 3, all.begin() + m114 + 2),
              (std::vector<std::string>{"M112", "M140 S0", "M104 S0 T0", "M114", "G90"}));
    // Ten above the job's 5 mm and its Z offset.
    EXPECT_EQ(all[m114 + 2].rfind("G1 Z15", 0), 0u) << all[m114 + 2];
    EXPECT_EQ(all[m114 + 2].substr(all[m114 + 2].size() - 5), " F300");
    EXPECT_EQ(all[m114 + 3], "G1 X0 F2000");
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
    expectClosedPage();
    expectJobRecordCleared();
}

// ---- the end of the job ----

TEST_F(PrintControl, EndOfJobPresentsTheBedAndLeavesItsMessage)
{
    patientReplies();
    config()->setPowerOffResumePrintStatus(true);
    setAdjust(150, 12, 104);
    LivePage page = streaming(jobAt(8, 30));
    QPointer<BuildPrint> alive(page);
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));

    // The end's heaters-off (the closed page sends its own after them).
    const std::vector<std::string> sent = withoutPolls(received());
    const std::vector<std::string> endHead = {"M140 S0", "M104 S0 T0", "G90"};
    const auto last = std::find_end(sent.begin(), sent.end(), endHead.begin(), endHead.end());
    ASSERT_NE(last, sent.end());
    const std::vector<std::string> end(last, sent.end());
    EXPECT_TRUE(startsWith(end, {"M140 S0", "M104 S0 T0", "G90", "G1 Z18.12 F300", "G1 X0 Y0 F2000", "G90",
                                 "G92 X0 Y0 A0", "G1 Y180 F3000"}))
        << testing::PrintToString(end);
    EXPECT_TRUE(played(1));
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_TRUE(OneButtonDialog::instOneButtonDialog->isVisible());
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog->findChild<QLabel*>("title")->text(),
              QStringLiteral("Build Completed"));
    EXPECT_EQ(messageText(), QStringLiteral("Build completed!"));
    expectClosedPage();
    expectJobRecordCleared();
}

// ---- the height for the lift ----

TEST_F(PrintControl, NoPositionReplyNeverLiftsTheHeadDown)
{
    struct Case {
        const char* when;
        const char* reply;
    };
    for (const Case& c : {Case{"pause", "send failed."}, Case{"quit", "ok X:n Y:n Z:n A:n"},
                          Case{"end", "send failed."}}) {
        SCOPED_TRACE(c.when);
        const std::string when = c.when;
        LivePage page = streaming(jobAt(30, when == "end" ? 30 : 4000), (when + ".gcode").c_str());
        QPointer<BuildPrint> alive(page);
        TraceCounter asked(QStringLiteral("no height in"));
        board().clearRecord();
        board().scriptReply("M114", c.reply, -1);
        if (when == "pause") {
            QMetaObject::invokeMethod(page, "printPause");
            EXPECT_TRUE(waitForSent("G1 X117 Y117 F2000"));
        } else if (when == "quit") {
            QMetaObject::invokeMethod(page, "printStop");
            EXPECT_TRUE(waitForSent("G1 X0 F2000"));
        } else {
            EXPECT_TRUE(waitForSent("G1 X0 Y0 F2000"));
        }
        EXPECT_GE(asked.count(), 4);
        for (const std::string& sent : received())
            EXPECT_NE(sent.rfind("G1 Z1", 0), 0u) << sent;
        board().clearScriptedReplies();
        stopStream();
        EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }) || alive->close());
        waitUntil([&] { return alive.isNull(); });
        window.reset();
        waitMs(0);
    }
}

TEST_F(PrintControl, PauseInARelativeStretchParksAbsoluteAndTheJobGoesOnInG91)
{
    // The job's own lift as a distance, then small relative moves.
    std::string job = jobAt(5, 20) + "G91\n";
    for (int i = 0; i < 4000; ++i)
        job += (i % 2 ? "G1 X-1 F600\n" : "G1 X1 F600\n");
    job += "G90\n";
    LivePage page = streaming(job);
    int pausedToHome = 0;
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    ASSERT_TRUE(waitForSent("G1 X-1 F600"));
    const double height = board().position(sim::Axis::Z);
    press(page, "play_pause");
    ASSERT_TRUE(waitForPauseDone(page, pausedToHome));
    // Parked at the middle of the bed and above the print, not 117 mm
    // further on.
    EXPECT_NEAR(board().position(sim::Axis::X), 117.0, 0.01);
    EXPECT_NEAR(board().position(sim::Axis::Y), 117.0, 0.01);
    EXPECT_GT(board().position(sim::Axis::Z), height + 12.9);
    const std::vector<std::string> atPause = withoutPolls(received());
    const long absolute = indexOf(atPause, "G90");
    ASSERT_GE(absolute, 0);
    EXPECT_LT(absolute, indexOf(atPause, "G1 X117 Y117 F2000"));

    board().clearRecord();
    press(page, "play_pause");
    // The restore's X move may read like a job line: the job goes on once a
    // job line follows the restored Z.
    bool zRestored = false;
    ASSERT_TRUE(waitForSent([&zRestored](const std::string& c) {
        zRestored = zRestored || c.rfind("G1 Z", 0) == 0;
        return zRestored && (c == "G1 X1 F600" || c == "G1 X-1 F600");
    })) << testing::PrintToString(withoutPolls(received()));
    const std::vector<std::string> resumed = withoutPolls(received());
    const long relative = indexOf(resumed, "G91");
    ASSERT_GE(relative, 0) << testing::PrintToString(resumed);
    // The job's lines follow the restore moves (X, Y, then Z; the X one may
    // read like a job line).
    const auto restoredZ = std::find_if(resumed.begin(), resumed.end(),
                                        [](const std::string& c) { return c.rfind("G1 Z", 0) == 0; });
    ASSERT_NE(restoredZ, resumed.end()) << testing::PrintToString(resumed);
    const auto jobLine = std::find_if(restoredZ, resumed.end(),
                                      [](const std::string& c) { return c == "G1 X1 F600" || c == "G1 X-1 F600"; });
    EXPECT_LT(relative, jobLine - resumed.begin());
    // The relative moves go on around the restored place, not from the park.
    EXPECT_TRUE(waitUntil([] { return board().position(sim::Axis::X) < 20.0; }));
}

TEST_F(PrintControl, AbortStaysInReachWhileAResumeReheats)
{
    patientReplies();
    const machinetest::ScopedTiming refresh(&Timings::overlayRefreshMs, 50);
    LivePage page = reheatingForever();
    QPointer<BuildPrint> alive(page);
    OneLableDialog* wait = OneLableDialog::instOneLableDialog;
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->findChild<QLabel*>()->text(), QStringLiteral("Prepare to resume..."));
    ticks(10);

    // The nozzle's temperature shows live through the wait as it climbs.
    QToolButton* nozzle = pageButton(page, "nozzle_status");
    ASSERT_NE(nozzle, nullptr);
    const QRect nozzleOnWait(wait->mapFromGlobal(nozzle->mapToGlobal(QPoint(0, 0))), nozzle->size());
    ASSERT_TRUE(waitUntil([&] { return nozzle->text().startsWith(QStringLiteral("150/")); }));
    waitMs(200);
    const QImage at150 = wait->grab(nozzleOnWait).toImage();
    board().setNozzleTemp(170);
    ASSERT_TRUE(waitUntil([&] { return nozzle->text().startsWith(QStringLiteral("170/")); }));
    EXPECT_TRUE(waitUntil([&] { return wait->grab(nozzleOnWait).toImage() != at150; }))
        << "the wait shows the temperature of when it came up";
    EXPECT_FALSE(pageButton(page, "play_pause")->isEnabled());
    board().clearRecord();

    answerQuestion(true);
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(pageButton(page, "stop"));
    // The stream ends without resuming; the page lifts, moves away and closes.
    ASSERT_TRUE(waitForSent("G1 X0 F2000"));
    const std::vector<std::string> sent = withoutPolls(received());
    EXPECT_TRUE(startsWith(sentFrom("M112"), {"M112", "M140 S0", "M104 S0 T0"}));
    EXPECT_EQ(indexOf(sent, "G1 X10 F600"), -1);
    EXPECT_EQ(indexOf(sent, "G1 X0 F600"), -1);
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
}

// A pause whose moves never end (a stalled axis: the board answers, never
// at rest) leaves Abort in reach after a few seconds, while streaming and
// before; Abort stops the board and switches the heaters off.
TEST_F(PrintControl, PauseThatNeverComesToRestPutsAbortInReach)
{
    patientReplies();
    const machinetest::ScopedTiming patience(&Timings::printPagePauseAbortMs, 1000);
    for (const bool streams : {true, false}) {
        SCOPED_TRACE(streams ? "streaming" : "heating");
        LivePage page = streams ? streaming(jobAt(5, 4000)) : heating();
        QPointer<BuildPrint> alive(page);
        board().setMotionHold(true);
        ASSERT_TRUE(waitForGuardRelease());
        tapAtScreenPosition(pageButton(page, "play_pause"));
        ASSERT_EQ(page->getPrintState(), 2);
        EXPECT_FALSE(pageButton(page, "stop")->isEnabled());
        ASSERT_TRUE(waitUntil([&] { return pageButton(page, "stop")->isEnabled(); })) << "Abort stays grey";
        EXPECT_FALSE(page->pauseAtRest());
        ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
        EXPECT_TRUE(OneLableDialog::instOneLableDialog->isVisible());
        EXPECT_EQ(OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text(),
                  QStringLiteral("Pausing...\nplease wait..."));

        board().clearRecord();
        answerQuestion(true);
        ASSERT_TRUE(waitForGuardRelease());
        tapAtScreenPosition(pageButton(page, "stop"));
        ASSERT_TRUE(waitForSent("M104 S0 T0"));
        EXPECT_TRUE(startsWith(sentFrom("M112"), {"M112", "M140 S0", "M104 S0 T0"}));
        board().setMotionHold(false);
        EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
        EXPECT_EQ(indexOf(withoutPolls(received()), "G1 X10 F600"), -1) << "the job went on";
        if (streams) {
            stopStream();
        }
        window.reset();
    }
}

// Every way out of the print page, Abort tapped where it shows or the
// over-temperature stop, leaves the board's own heater targets at 0: with
// the board free, or its motion held (a move that never ends) from before
// the stop until the page has gone. In this board's dialect "M112" empties
// the buffer, heaters-off queued before it included.
TEST_F(PrintControl, EveryWayOutLeavesTheBoardsHeatersOff)
{
    struct Row {
        const char* name;
        bool streams;
        bool overTemperature;
        bool held;
    };
    const Row rows[] = {
        {"abort while heating", false, false, false},
        {"abort while heating", false, false, true},
        {"abort while streaming", true, false, false},
        {"over-temperature while heating", false, true, false},
        {"over-temperature while heating", false, true, true},
        {"over-temperature while streaming", true, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.name) + (r.held ? ", motion held" : ""));
        LivePage page = r.streams ? streaming(jobAt(5, 4000), "waysout.gcode") : heating();
        QPointer<BuildPrint> alive(page);
        ASSERT_TRUE(waitUntil([] { return board().nozzleTarget() == 210 && board().bedTarget() == 60; }));
        if (r.held)
            board().setMotionHold(true);
        if (r.overTemperature) {
            board().setNozzleTemp(291);
        } else {
            answerQuestion(true);
            ASSERT_TRUE(waitForGuardRelease());
            tapAtScreenPosition(pageButton(page, "stop"));
        }
        ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }, testsupport::kHangLimitMs));
        board().setMotionHold(false);
        EXPECT_TRUE(waitUntil([] { return board().nozzleTarget() == 0 && board().bedTarget() == 0; },
                              testsupport::kHangLimitMs))
            << "the board keeps " << board().nozzleTarget() << "/" << board().bedTarget();
        if (r.streams)
            stopStream();
        board().setNozzleTemp(25);
        if (OneButtonDialog::instOneButtonDialog)
            OneButtonDialog::instOneButtonDialog->close();
        window.reset();
    }
}

// Abort while a move never ends (a stalled axis: the board answers, never
// at rest): "Cancelling Build..." with every button disabled, then, at the
// wait's bound, the page closes and says that the board did not finish
// stopping. The heaters go off once the board moves again, even when a stop
// meanwhile emptied the heaters-off waiting in its buffer.
TEST_F(PrintControl, AbortWhileAMoveNeverEndsClosesThePageSayingSo)
{
    const machinetest::ScopedTiming bound(&Timings::printPageStopRestLimitMs, 2000);
    LivePage page = streaming(jobAt(5, 4000));
    QPointer<BuildPrint> alive(page);
    board().setMotionHold(true);
    answerQuestion(true);
    ASSERT_TRUE(waitForGuardRelease());
    tapAtScreenPosition(pageButton(page, "stop"));
    ASSERT_TRUE(alive);
    EXPECT_EQ(page->getPrintState(), 3);
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
    EXPECT_EQ(OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text(), QStringLiteral("Cancelling Build..."));
    for (const char* name : {"stop", "play_pause", "buildSetting"})
        EXPECT_FALSE(pageButton(page, name)->isEnabled()) << name;

    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }, testsupport::kHangLimitMs))
        << "no way out while the move never ends; the board received "
        << testing::PrintToString(withoutPolls(received()));
    EXPECT_EQ(messageText(), QStringLiteral("The printer did not\nfinish stopping.\nPlease check the printer."));
    EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr) << "the overlay stays";

    // Another page's stop (each machine page sends one when it closes)
    // empties the buffer while the move still hangs.
    SerialObject::getInstance(QString(), 131)->serialCheckCode(QStringLiteral("M112"));
    board().setMotionHold(false);
    EXPECT_TRUE(waitUntil([] { return board().nozzleTarget() == 0 && board().bedTarget() == 0; },
                          testsupport::kHangLimitMs))
        << "the board keeps " << board().nozzleTarget() << "/" << board().bedTarget();
    // The watch ends once the status poll has read the targets at 0.
    EXPECT_TRUE(waitUntil([] { return !qApp->findChild<QTimer*>(QStringLiteral("keepHeatersOff")); }));
    stopStream();
}

// The board lost the page's heat-up (it was silent when the page sent it,
// or started afresh): the heat wait sends the job's targets again instead
// of waiting for ever at 0.
TEST_F(PrintControl, HeatWaitSendsTheTargetsAgainWhenTheBoardLostThem)
{
    patientReplies();
    LivePage page = heating();
    ASSERT_TRUE(waitUntil([this] { return window->getTargetExtruderTemp() == 210; }));
    board().setNozzleTarget(0);
    board().setBedTarget(0);
    board().clearRecord();
    ASSERT_TRUE(waitForSent("M104 S210 T0"));
    EXPECT_TRUE(startsWith(withoutPolls(received()), {"M140 S60", "M104 S210 T0"}));
    EXPECT_TRUE(waitUntil([this] { return window->getTargetExtruderTemp() == 210 && window->getTargetPlatformTemp() == 60; }));
    ticks(10);
    EXPECT_EQ(withoutPolls(received()).size(), 2u) << "sent again while the targets were back";
    page->close();
}

// A print whose homing cannot go on: opened on a silent board it keeps
// Abort in reach, homes once the board answers and heats to the job's
// targets that the silence swallowed; with an axis that never reaches its
// switch it says so, ends the start and switches the heaters off.
TEST_F(PrintControl, PrintWhoseHomingCannotGoOn)
{
    for (const bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent board" : "stalled axis");
        // The run after the silence homes in full, however busy the machine.
        const machinetest::ScopedTiming limit(&Timings::homingRunLimitMs, silent ? timings().homingRunLimitMs : 1500);
        createWindow();
        if (silent) {
            board().setSilent(true);
            ASSERT_TRUE(waitUntil([] { return !SerialObject::getInstance(QString(), 131)->boardAnswering(); }));
        } else {
            board().setMotionHold(true);
        }
        board().clearRecord();
        LivePage page = open(writeJob("nohoming.gcode", jobAt(0.3, 50)));
        if (silent) {
            ticks(20);
            ASSERT_TRUE(page) << "a short silence ended the print";
            EXPECT_TRUE(pageButton(page, "stop")->isEnabled()) << "no way out";
            board().setSilent(false);
            ASSERT_TRUE(waitForSent("G1 X10 Y10 F2000")) << "no homing after the silence";
            ASSERT_TRUE(waitForSent("M104 S210 T0")) << "the heat-up never came";
            const std::vector<std::string> sent = withoutPolls(received());
            EXPECT_LT(indexOf(sent, "G1 X-300 F2000"), indexOf(sent, "G1 X10 Y10 F2000"));
            EXPECT_NE(indexOf(sent, "M140 S60"), -1);
            page->close();
        } else {
            ASSERT_TRUE(waitUntil([&] { return page.isNull(); })) << "the page waits on";
            EXPECT_EQ(messageText(), QStringLiteral("Homing failed"));
            board().setMotionHold(false);
            const std::vector<std::string> sent = withoutPolls(received());
            EXPECT_TRUE(startsWith(sentFrom("M112"), {"M112"}));
            const long stop = indexOf(sent, "M112", static_cast<std::size_t>(indexOf(sent, "G1 X-300 F2000")));
            ASSERT_GE(stop, 0);
            for (const char* off : {"M140 S0", "M104 S0 T0"})
                EXPECT_GT(indexOf(sent, off, static_cast<std::size_t>(stop)), stop) << off;
            EXPECT_EQ(indexOf(sent, "G1 X10 Y10 F2000"), -1);
            if (OneButtonDialog::instOneButtonDialog)
                OneButtonDialog::instOneButtonDialog->close();
        }
        waitUntil([&] { return page.isNull(); });
        window.reset();
    }
}

TEST_F(PrintControl, ReplaceMaterialOpensTheUnloadPageOnceThePauseHasComeToRest)
{
    LivePage page = streaming(jobAt(5, 4000));
    press(page, "buildSetting");
    ASSERT_NE(BuildSetting::instBuildSetting, nullptr);
    QAbstractButton* replace = BuildSetting::instBuildSetting->findChild<QAbstractButton*>("btn_replaceMaterial");
    ASSERT_NE(replace, nullptr);
    answerQuestion(true);
    tap(replace);  // "Pause print job?" answered YES
    EXPECT_EQ(page->getPrintState(), 2);
    tap(replace);  // again while the pause is under way
    EXPECT_EQ(UnloadFilament::instUnloadFilament, nullptr);
    bool openedAtRest = false;
    // "Pausing..." stays up, on top, from the answer until the unload page opens.
    int withoutFeedback = 0;
    ASSERT_TRUE(waitUntil([&] {
        openedAtRest = page->pauseAtRest();
        if (UnloadFilament::instUnloadFilament)
            return true;
        OneLableDialog* wait = OneLableDialog::instOneLableDialog;
        if (!wait || !wait->isVisible()
            || wait->findChild<QLabel*>()->text() != QStringLiteral("Pausing...\nplease wait..."))
            ++withoutFeedback;
        return false;
    }));
    EXPECT_EQ(withoutFeedback, 0);
    EXPECT_TRUE(openedAtRest);
    EXPECT_GE(indexOf(received(), "G1 X117 Y117 F2000"), 0);
    UnloadFilament::instUnloadFilament->close();
    waitUntil([] { return UnloadFilament::instUnloadFilament == nullptr; });
}

TEST_F(PrintControl, CorpusEndCodeFromTheScreenWithAZOffsetRaisedDuringThePrint)
{
    REQUIRE_CORPUS_FILE(path, "duplo_tracks.gcode");
    // Thousands of exchanges compared line by line: a reply late on a busy
    // machine must not bring a line's second attempt.
    patientReplies();
    createWindow();
    // The job's own targets, reached: its M190 and M109 lines hold nothing up.
    board().setNozzleTemp(200);
    board().setBedTemp(50);
    board().setMotionSpeedFactor(2000);
    LivePage page = open(writeJob("duplo_tracks.gcode", testsupport::readFile(path)));
    ASSERT_TRUE(waitForStreaming(page));
    ASSERT_TRUE(waitForSent([](const std::string& c) { return c.rfind("G1 X", 0) == 0 && c.find(" E") != std::string::npos; }));

    // The user raises the Z offset in the adjust dialog.
    press(page, "buildSetting");
    ASSERT_NE(PrintDetail::instPrintDetail, nullptr);
    PrintDetail* adjust = PrintDetail::instPrintDetail;
    adjust->show();
    for (int i = 0; i < 5; ++i)
        tap(adjust->findChild<QToolButton*>("btnZInc"));
    tap(adjust->findChild<QToolButton*>("ok"));
    PrintingAdjust raised;
    SerialObject::getInstance(QString(), 131)->getPrintingAdjust(raised);
    ASSERT_NE(raised.zOffset, 0);
    adjust->hide();

    ASSERT_TRUE(waitForSent([](const std::string& c) { return c.rfind("G1 Y200", 0) == 0; }, 480000));
    const std::vector<std::string> sent = withoutPolls(received());
    const long relative = indexOf(sent, "G91");
    ASSERT_GT(relative, 0);
    ASSERT_LT(static_cast<std::size_t>(relative) + 5, sent.size());
    EXPECT_EQ(std::vector<std::string>(sent.begin() + relative, sent.begin() + relative + 5),
              (std::vector<std::string>{"G91", "G1 E-1 F300", "G1 Z+0.5 E-5 X-20 Y20 F9000", "G90", "G28 X0"}));
    // The print's height: the last absolute Z before the end code.
    double printHeight = 0;
    for (long i = 0; i < relative; ++i) {
        const std::string& c = sent[static_cast<std::size_t>(i)];
        const auto z = c.find(" Z");
        if (c.rfind("G1 ", 0) == 0 && z != std::string::npos)
            printHeight = std::strtod(c.c_str() + z + 2, nullptr);
    }
    EXPECT_GT(printHeight, 10.0);
    const std::string& present = sent[static_cast<std::size_t>(relative) + 5];
    ASSERT_EQ(present.rfind("G1 Y200 Z", 0), 0u) << present;
    EXPECT_GE(std::strtod(present.c_str() + 9, nullptr), printHeight + 0.5 - 0.001) << present;

    EXPECT_TRUE(waitUntil([] { return OneButtonDialog::instOneButtonDialog != nullptr; }));
    if (OneButtonDialog::instOneButtonDialog)
        OneButtonDialog::instOneButtonDialog->close();
}

// ---- the board's own commands in a job ----

TEST_F(PrintControl, TestgeometryFromTheScreenNeverMovesTheProbeOrSwitchesTheLight)
{
    // Its start and end code set a chamber target with "M141 S0", which
    // this board reads as "lower the probe".
    REQUIRE_CORPUS_FILE(path, "testgeometry.gcode");
    patientReplies();
    createWindow();
    board().setHeatSpeedFactor(200);
    board().setMotionSpeedFactor(2000);
    board().setLightOn(true);
    TraceCounter skipped(QStringLiteral("job line with the board's own"));
    LivePage page = open(writeJob("testgeometry.gcode", testsupport::readFile(path)));
    ASSERT_TRUE(waitForStreaming(page));
    const std::size_t streamStart = board().commandCount();
    ASSERT_TRUE(waitUntil([this] { return streamsEnded.load() >= streamsStarted; }, 480000));
    const std::vector<std::string> sent = board().commandsFrom(streamStart);
    for (const std::string& c : sent) {
        for (const char* own : {"M141", "M142", "M144", "M145"})
            EXPECT_NE(c.rfind(own, 0), 0u) << c;
    }
    EXPECT_FALSE(board().probeDeployed());
    EXPECT_TRUE(board().lightOn());
    EXPECT_EQ(skipped.count(), 1) << "logged once per job";
    // The rest of the file did reach the board: its last layer's moves and
    // its end code.
    EXPECT_GE(indexOf(sent, "M84 X Y E"), 0) << testing::PrintToString(std::vector<std::string>(
        sent.end() - std::min<std::size_t>(sent.size(), 20), sent.end()));
    EXPECT_TRUE(waitUntil([] { return OneButtonDialog::instOneButtonDialog != nullptr; }));
    if (OneButtonDialog::instOneButtonDialog)
        OneButtonDialog::instOneButtonDialog->close();
}

// ---- over-temperature ----

TEST_F(PrintControl, NozzleOverTheLimitStopsEverythingAtOnce)
{
    for (const char* when : {"heating", "question open", "streaming"}) {
        SCOPED_TRACE(when);
        const std::string w = when;
        LivePage page = w == "streaming" ? streaming(jobAt(5, 4000), "hot.gcode") : heating();
        QPointer<BuildPrint> alive(page);
        TraceCounter aborts(QStringLiteral("printStop"));
        buzzerPlay::getInstance("pwm1")->clearRequestedTunesForTest();
        board().clearRecord();
        if (w == "question open") {
            // The reading comes while the question's own loop runs.
            QTimer heat;
            heat.setInterval(10);
            QObject::connect(&heat, &QTimer::timeout, [&heat] {
                if (TwoButtonDialog::instTwoButtonDialog && TwoButtonDialog::instTwoButtonDialog->isVisible()) {
                    heat.stop();
                    board().setNozzleTemp(291);
                }
            });
            heat.start();
            press(page, "stop");
        } else {
            board().setNozzleTemp(291);
        }
        ASSERT_TRUE(waitForSent("M104 S0 T0"));
        // Right after the stop, before the abort's own stop (while streaming
        // the streamer stops the board after its line in flight).
        const std::vector<std::string> stop = sentFrom("M112");
        const long bedOff = indexOf(stop, "M140 S0");
        const long nozzleOff = indexOf(stop, "M104 S0 T0");
        EXPECT_EQ(bedOff, 1) << testing::PrintToString(stop);
        EXPECT_EQ(nozzleOff, 2);
        const long abortStop = indexOf(stop, "M112", 1);
        EXPECT_TRUE(abortStop < 0 || nozzleOff < abortStop) << testing::PrintToString(stop);
        EXPECT_EQ(messageText(), QStringLiteral("Abnormally print.\nPlease check the extruder."));
        EXPECT_TRUE(played(0));
        EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
        EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
        EXPECT_EQ(aborts.count(), 1);
        board().setNozzleTemp(25);
        stopStream();
        OneButtonDialog::instOneButtonDialog->close();
        window.reset();
        waitMs(0);
    }
}

TEST_F(PrintControl, DisplaysStopAfterTheOverTemperatureStop)
{
    LivePage page = streaming(jobAt(5, 4000));
    // The quit report is held back: the page stays while the stream stops.
    mutableTimings().printPageCloseWaitMs = 3600 * 1000;
    board().setNozzleTemp(291);
    ASSERT_TRUE(waitUntil([&] { return page->getPrintState() == 3; }));
    ticks(3);
    const QString shown = toolText(page, "nozzle_status");
    board().setNozzleTemp(295);
    ticks(10);
    EXPECT_EQ(toolText(page, "nozzle_status"), shown);
    board().setNozzleTemp(25);
}

TEST_F(PrintControl, OverTemperatureWhileStreamingStopsTheBoardAfterTheLastJobLine)
{
    patientReplies();
    LivePage page = streaming(jobAt(5, 4000), "slowhot.gcode");
    QPointer<BuildPrint> alive(page);
    // A slow board: the streamer waits for a free slot with its next line.
    board().setMotionSpeedFactor(1);
    waitMs(300);
    board().clearRecord();
    board().setNozzleTemp(291);
    ASSERT_TRUE(waitForSent("M104 S0 T0"));
    board().setMotionSpeedFactor(50);
    const std::vector<std::string> stop = sentFrom("M112");
    // The stop is the last of the job: the heaters go off right after it and
    // no job line follows.
    EXPECT_TRUE(startsWith(stop, {"M112", "M140 S0", "M104 S0 T0"})) << testing::PrintToString(stop);
    EXPECT_EQ(indexOf(stop, "G1 X10 F600"), -1) << testing::PrintToString(stop);
    EXPECT_EQ(indexOf(stop, "G1 X0 F600"), -1) << testing::PrintToString(stop);
    EXPECT_TRUE(waitUntil([&] { return alive.isNull(); }));
    const std::vector<std::string> all = sentFrom("M112");
    EXPECT_EQ(indexOf(all, "G1 X10 F600"), -1);
    EXPECT_EQ(indexOf(all, "G1 X0 F600"), -1);
    board().setNozzleTemp(25);
    stopStream();
    if (OneButtonDialog::instOneButtonDialog)
        OneButtonDialog::instOneButtonDialog->close();
}

// The print page while a resume reheats: the overlay leaves the button bar,
// with Abort, in reach.
class ScreenshotsPrintControl : public PrintControl
{
};

TEST_F(ScreenshotsPrintControl, ReheatingKeepsAbortInReach)
{
    SKIP_WITHOUT_SCREEN();
    BuildPrint* page = reheatingForever();
    ticks(5);
    const QImage screen(testsupport::saveScreenshot(QStringLiteral("printcontrol"), QStringLiteral("print-reheating")));
    // The tap that resumed leaves no button of the bar drawn in its pressed
    // red beneath the overlay.
    for (const char* name : {"stop", "play_pause", "buildSetting"}) {
        QToolButton* button = pageButton(page, name);
        const QColor face = screen.pixelColor(button->mapToGlobal(QPoint(6, button->height() / 2)));
        EXPECT_LT(face.red(), face.green() + 60) << name << " shows pressed: " << face.name().toStdString();
    }
}

// What the screen shows once the page gave up waiting for a stalled board.
TEST_F(ScreenshotsPrintControl, StopThatNeverComesToRest)
{
    SKIP_WITHOUT_SCREEN();
    const machinetest::ScopedTiming bound(&Timings::printPageStopRestLimitMs, 1000);
    LivePage page = streaming(jobAt(5, 4000));
    QPointer<BuildPrint> alive(page);
    board().setMotionHold(true);
    QMetaObject::invokeMethod(page, "printStop");
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }, testsupport::kHangLimitMs));
    waitMs(2000);
    testsupport::saveScreenshot(QStringLiteral("printcontrol"), QStringLiteral("print-stop-not-at-rest"));
    board().setMotionHold(false);
    EXPECT_TRUE(waitUntil([] { return !qApp->findChild<QTimer*>(QStringLiteral("keepHeatersOff")); }));
    stopStream();
}

}  // namespace
