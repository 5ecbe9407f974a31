// One pass of the status poll: temperatures, end stops for the slicer, the
// filament counter of the print page, the network state and the USB icon.
#include "tests/mainwindow/mainwindowtest.h"
#include "tests/support/fake_wifi.h"
#include "tests/support/screenshot.h"

#include "tests/mainwindow/printpagetest.h"

#include "Dialog/onelabledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/buildprint.h"
#include "UI/language.h"
#include "UI/manual.h"
#include "UpdateManager/updatemanager.h"
#include "tests/support/update_service.h"
#include "wifiDevice/myserver.h"
#include "ziduredido/endpoints.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QTranslator>

#include <filesystem>
#include <ostream>
#include <thread>

using namespace mwtest;
using namespace widgettest;

namespace {

using StatusPoll = MainWindowTest;

TEST_F(StatusPoll, TemperaturesShownRoundedAndReadableFromAnotherThread)
{
    createWindow();
    pollByHand();
    // A target of -1 is shown as 0 and a bed reading of 109 as 110, whereas the 58 of the second
    // reading further down stays 58.
    board().scriptReply("M105", "T:25 /-1 B:109 /0", -1);
    pollOnce();

    EXPECT_EQ(text("nozzle_status"), QStringLiteral("25/0℃"));
    EXPECT_EQ(text("platform_status"), QStringLiteral("110/0℃"));

    // Starts at -1, which is none of the expected values, so a getter that was not read cannot
    // pass unnoticed.
    int values[4] = {-1, -1, -1, -1};
    std::thread reader([&] {
        values[0] = window->getCurrentExtruderTemp();
        values[1] = window->getTargetExtruderTemp();
        values[2] = window->getCurrentPlatformTemp();
        values[3] = window->getTargetPlatformTemp();
    });
    // The join orders the thread's writes before the checks, so the array needs no lock of its
    // own.
    reader.join();
    EXPECT_EQ(values[0], 25);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(values[2], 110);
    EXPECT_EQ(values[3], 0);

    // The first scripted reply has to go before another one for the same command is set up.
    board().clearScriptedReplies();
    board().scriptReply("M105", "T:210 /215 B:58 /60");
    pollOnce();
    EXPECT_EQ(text("nozzle_status"), QStringLiteral("210/215℃"));
    EXPECT_EQ(text("platform_status"), QStringLiteral("58/60℃"));
}

struct FailureCase {
    const char* name;
    // Held as a function so that the fault is set off in the middle of the test and not when the
    // cases are registered, before there is a board set up for the test.
    std::function<void()> fault;
};

void PrintTo(const FailureCase& c, std::ostream* os)
{
    *os << c.name;
}

class TemperatureFailure : public MainWindowTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(TemperatureFailure, ShowsZeros)
{
    createWindow();
    pollByHand();
    // A good reading comes first, so that the zeros below are a change and not just the values the
    // window started with.
    board().scriptReply("M105", "T:200 /210 B:60 /60");
    pollOnce();
    ASSERT_EQ(text("nozzle_status"), QStringLiteral("200/210℃"));

    GetParam().fault();
    pollOnce();
    // Ends the fault before the checks, which read only what the window has already taken in.
    board().clearFaults();
    EXPECT_EQ(text("nozzle_status"), QStringLiteral("0/0℃"));
    EXPECT_EQ(text("platform_status"), QStringLiteral("0/0℃"));
    EXPECT_EQ(window->getCurrentExtruderTemp(), 0);
    EXPECT_EQ(window->getTargetPlatformTemp(), 0);
}

// The last argument names each test after its case. GoogleTest accepts only letters, digits and
// underscores there, so a new case name must keep to them.
INSTANTIATE_TEST_SUITE_P(
    StatusPoll, TemperatureFailure,
    ::testing::Values(FailureCase{"Garbage", [] { board().garbageNextReply(); }},
                      FailureCase{"SilentBoard", [] { board().setSilent(true); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST_F(StatusPoll, EndStopsAskedOnlyWhileTheSlicerHoldsControl)
{
    patientReplies();
    createWindow();
    pollByHand();
    board().clearRecord();
    pollOnce();
    EXPECT_EQ(countReceived("M119"), 0);

    // From here on the slicer counts as connected, which is what makes the poll ask for the end
    // stops. The passes before this and after slot_disconnected must send no M119.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "slot_connected"));
    EXPECT_EQ(MainWindow::machineConnectState, 0);
    // The leading "ok " is not kept: the stored text starts at "Endstop:".
    board().scriptReply("M119", "ok Endstop: X-max:0 Y-max:1 Z-max:0");
    pollOnce();
    EXPECT_EQ(countReceived("M119"), 1);
    {
        // The test reads the field directly and so takes the lock itself. The block ends before
        // the next pass, which deals with the same text.
        std::lock_guard<std::mutex> lock(window->temperatureMutex);
        EXPECT_EQ(window->endstopStatus, QStringLiteral("Endstop: X-max:0 Y-max:1 Z-max:0"));
    }

    // A short reply keeps the last text.
    board().scriptReply("M119", "ok");
    pollOnce();
    {
        std::lock_guard<std::mutex> lock(window->temperatureMutex);
        EXPECT_EQ(window->endstopStatus, QStringLiteral("Endstop: X-max:0 Y-max:1 Z-max:0"));
    }

    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "slot_disconnected"));
    board().clearRecord();
    pollOnce();
    EXPECT_EQ(countReceived("M119"), 0);
}

TEST_F(StatusPoll, CancelledPollSendsNothingMoreAndFreezesTheDisplays)
{
    // This test needs the window's own timer, so it does not poll by hand. Two M105 commands show
    // that the timer repeats.
    mutableTimings().statusPollMs = 30;
    createWindow();
    ASSERT_TRUE(waitUntil([] { return countReceived("M105") >= 2; }));
    const QString shown = text("nozzle_status");

    window->cancelUpdateStatus();
    waitMs(0);
    // Cleared only after the cancel, so that commands of earlier passes are not taken for late
    // ones.
    board().clearRecord();
    // If a pass still ran, the display would jump to 99 and give it away.
    board().scriptReply("M105", "T:99 /99 B:99 /99", -1);
    // More than thirteen poll periods of 30 ms, enough for a timer that was not stopped to show
    // itself.
    waitMs(400);
    EXPECT_TRUE(received().empty());
    EXPECT_EQ(text("nozzle_status"), shown);
}

// ---- filament counter ----

void setExtruderReading(float e)
{
    board().setPosition(sim::Axis::E, e);
}

// Each test starts with a print page open and a poll that runs only when called. The counter
// depends on the page: while it is open a pass asks for the extruder position, and the first pass
// after it has closed books the total.
class FilamentCounter : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        createWindow();
        pollByHand();
        openPrintPage();
    }
    void openPrintPage()
    {
        // The poll finds the page through this static pointer, so the helper sets it. The page has
        // no parent and goes away through closePrintPage.
        BuildPrint::instBuildPrint = new BuildPrint(mwtest::jobFile("cube.gcode"), false, nullptr);
        BuildPrint::instBuildPrint->show();
    }
    void closePrintPage()
    {
        BuildPrint::instBuildPrint->close();
        // The page is not gone as soon as close() returns. A pass before the pointer is null would
        // still see an open page.
        ASSERT_TRUE(waitUntil([] { return BuildPrint::instBuildPrint == nullptr; }));
    }
    // One pass with the board reporting extruder position e.
    void passAt(float e)
    {
        setExtruderReading(e);
        pollOnce();
    }
};

TEST_F(FilamentCounter, AdvancesInStepsOfMoreThan20mm)
{
    patientReplies();
    // Each reading is compared with the last one that was taken over. 15 is only 15 above 0 and is
    // skipped, 30 is taken, 45 is only 15 above 30 and is skipped, and 51 is 21 above 30 and is
    // taken.
    const float readings[] = {0, 15, 30, 45, 51};
    const float used[] = {0, 0, 30, 30, 51};
    for (int i = 0; i < 5; ++i) {
        passAt(readings[i]);
        EXPECT_FLOAT_EQ(window->filamentUsed, used[i]) << "reading " << readings[i];
    }
    // One query for each pass, also for the passes that leave the counter as it was.
    EXPECT_EQ(countReceived("M114"), 5);
}

TEST_F(FilamentCounter, WrapOfTheExtruderCoordinateAdds1000OnlyFromAbove900)
{
    passAt(950);
    // A drop from above 900 counts as a wrap: the offset grows by 1000 and 3 becomes the new last
    // position, but the total stays at 950 for now.
    passAt(3);
    EXPECT_FLOAT_EQ(window->filamentWrapOffset, 1000);
    EXPECT_FLOAT_EQ(window->filamentUsed, 950);
    // 24 is 21 above the last position of 3, enough for a step, so the total becomes 1000 + 24 =
    // 1024.
    passAt(24);
    EXPECT_FLOAT_EQ(window->filamentUsed, 1024);

    // From 500 back to 3 is no wrap.
    passAt(500);
    passAt(3);
    EXPECT_FLOAT_EQ(window->filamentWrapOffset, 1000);
    EXPECT_FLOAT_EQ(window->lastExtruderPosition, 3);
}

TEST_F(FilamentCounter, FailedPositionQueryChangesNothing)
{
    passAt(950);
    // The board's extruder stays at 950 mm; only the answers fail. Read as 0,
    // each would look like a wrap and add 1000 mm.
    for (auto fault : {std::function<void()>([] { board().scriptReply("M114", "#?!*garbage*&%"); }),
                       std::function<void()>([] { board().scriptReply("M114", "ok"); }),
                       std::function<void()>([] { board().setSilent(true); })}) {
        fault();
        pollOnce();
        board().clearFaults();
        // The serial side has to notice that the board is back before the next fault starts;
        // otherwise the next pass would still be under the effect of the silence.
        ASSERT_TRUE(waitUntil([] { return SerialObject::getInstance(QString(), 131)->boardAnswering(); }));
        EXPECT_FLOAT_EQ(window->filamentWrapOffset, 0);
        EXPECT_FLOAT_EQ(window->lastExtruderPosition, 950);
        EXPECT_FLOAT_EQ(window->filamentUsed, 950);
    }
    // 25 above the 950 that was kept, so the counter carries on from there as if the failed
    // queries had not happened.
    passAt(975);
    EXPECT_FLOAT_EQ(window->filamentUsed, 975);
}

TEST_F(FilamentCounter, ClosedPageAddsTheWholeMillimetresOnce)
{
    config()->setFilamentCumulative(0);
    const int before = config()->getFilamentCumulative();
    // Only whole millimetres are added to the stored total: 123.9 counts as 123.
    passAt(123.9f);
    EXPECT_FALSE(window->filamentSaved);
    closePrintPage();

    board().clearRecord();
    // The first pass after closing books the total, marks it as saved and no longer asks for the
    // position.
    pollOnce();
    EXPECT_EQ(config()->getFilamentCumulative(), before + 123);
    EXPECT_TRUE(window->filamentSaved);
    EXPECT_EQ(countReceived("M114"), 0);

    // Further passes find the total already saved, so it must not be added again. The counter and
    // the last position are back at 0 by then.
    pollOnce();
    pollOnce();
    EXPECT_EQ(config()->getFilamentCumulative(), before + 123);
    EXPECT_FLOAT_EQ(window->filamentUsed, 0);
    EXPECT_FLOAT_EQ(window->lastExtruderPosition, 0);

    // The next print counts from zero.
    openPrintPage();
    // 25 is a step only because the last position went back to 0; measured from the old 123.9 it
    // would be a drop.
    passAt(25);
    EXPECT_FLOAT_EQ(window->filamentUsed, 25);
}

// ---- network state ----

class NetworkState : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The address and the simulated Wi-Fi are in place before createStation makes the window,
        // whose start already uses them.
        setAddress("192.168.1.5");
        testsupport::fakewifi::reset();
        mutableTimings().networkResolverPauseMs = 20;
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        testsupport::fakewifi::reset();
    }
    void setAddress(const std::string& address, int result = 0)
    {
        // The values are captured by copy because the source is called long after this function
        // has returned. A negative result is a failed query and leaves ip untouched; an interface
        // other than wlan0 gets -19.
        MainWindow::setLocalIpSource([address, result](const std::string& ifName, std::string& ip) {
            if (ifName != "wlan0")
                return -19;
            if (result >= 0)
                ip = address;
            return result;
        });
    }
    // A station window whose Wi-Fi start has run.
    void createStation()
    {
        // Has to be set before the window is created, as the Wi-Fi start decides by it. That start
        // runs in the background, hence the wait for mode 1.
        config()->setWifiStationStatus(true);
        createWindow();
        ASSERT_TRUE(waitUntil([this] { return window->networkMode == 1; }));
        pollByHand();
    }
    bool wifiShows(const char* icon)
    {
        QToolButton* b = button("wifi_status");
        // A hidden button keeps its icon, so the icon alone would not prove that anything is
        // shown.
        return b->isVisible() && showsIcon(b, QStringLiteral(":/Resource/icon/") + icon);
    }
};

TEST_F(NetworkState, StationWithoutInternetThenWithItStartsTheFirstConnectionOnce)
{
    TraceCounter firstConnections(QStringLiteral("firstConnectedNetwork"));
    createStation();
    bool enableAll = false;
    // The whole argument list has to match, so a call that enables a single network does not
    // count.
    for (const auto& call : testsupport::fakeToolCalls("wpa_cli"))
        enableAll |= call == std::vector<std::string>{"-i", "wlan0", "enable_network", "all"};
    EXPECT_TRUE(enableAll);

    // There is a local address but no way out yet: the icon tells of no network and the pass asks
    // for the background check, whose result is awaited below.
    pollOnce();
    EXPECT_TRUE(wifiShows("top_WiFiNoNetwork.png"));
    EXPECT_FALSE(window->getNetworkConnectedStatus());
    EXPECT_EQ(window->ipAddress, QStringLiteral("192.168.1.5"));
    EXPECT_TRUE(window->getstartCheckConnectedNetPthreadFuncStatus());

    // The station associates and a name server answers.
    testsupport::fakewifi::setAssociated(true);
    testsupport::fakewifi::setPingLoss("8.8.8.8", 0);
    ASSERT_TRUE(waitUntil([this] { return window->getAssignIPToConnectedNetworkStatus(); }));
    EXPECT_FALSE(window->getstartCheckConnectedNetPthreadFuncStatus());

    pollOnce();
    EXPECT_TRUE(wifiShows("top_WiFi.png"));
    EXPECT_TRUE(window->getNetworkConnectedStatus());
    // The server comes up some time after the pass that found the connection, so its pointer has
    // to be waited for.
    ASSERT_TRUE(waitUntil([this] { return window->slicerServer != nullptr; }));
    myServer* server = window->slicerServer;

    // A new address asks for a new check but never repeats the first connection.
    setAddress("192.168.1.6");
    pollOnce();
    // With a resolver pause of 20 ms the new check may already be over when this line runs, so
    // either a pending request or a finished check is right.
    EXPECT_TRUE(window->getstartCheckConnectedNetPthreadFuncStatus() || window->getAssignIPToConnectedNetworkStatus());
    EXPECT_EQ(window->lastIpAddress, QStringLiteral("192.168.1.6"));
    pollOnce();
    waitMs(50);
    EXPECT_EQ(window->slicerServer, server);
    EXPECT_EQ(firstConnections.count(), 1);
}

TEST_F(NetworkState, FirstConnectionReportsTheVersionsOnceTheServerListens)
{
    testsupport::UpdateService service;
    ASSERT_TRUE(service.running());
    ziduredido::endpoints::setBaseUrls({service.baseUrl()});
    ziduredido::endpoints::setCaFile(testsupport::testCertificates().caFile);
    config()->setPrinterSerialNumber("SN-4711");
    // Two of the timings are changed for this test and put back from this copy at its end.
    const Timings saved = timings();
    mutableTimings().updateCheckTickUs = 1000;
    // The retry lies a minute away, so a second request within the test could only come from a
    // repeated first connection.
    mutableTimings().updateCheckRetryMs = 60000;
    // The name of this directory comes back as the "1.3.0" expected in the request body.
    testsupport::makeDirs(UpdateManager::programRoot() + "control/1.3.0");

    createStation();
    pollOnce();
    EXPECT_TRUE(service.requestsTo("/update").empty());
    testsupport::fakewifi::setAssociated(true);
    testsupport::fakewifi::setPingLoss("8.8.8.8", 0);
    ASSERT_TRUE(waitUntil([this] { return window->getAssignIPToConnectedNetworkStatus(); }));
    pollOnce();

    bool listeningAtCheck = false;
    ASSERT_TRUE(waitUntil([&] {
        if (service.requestsTo("/update").empty())
            return false;
        // Read in the same step that first sees the request; that step then ends the wait, so the
        // value is not overwritten later when the server might have caught up.
        listeningAtCheck = window->slicerServer && window->slicerServer->isListening();
        return true;
    }));
    EXPECT_TRUE(listeningAtCheck);
    const std::string body = service.requestsTo("/update").front().body;
    for (const char* part : {"SN-4711", "\"1.3.0\"", "\"1.0.0\"", "\"1.4.5\""})
        EXPECT_NE(body.find(part), std::string::npos) << part << " in " << body;

    // A later loss and return of the internet starts nothing again.
    window->setAssignIPToConnectedNetworkStatus(false);
    pollOnce();
    window->setAssignIPToConnectedNetworkStatus(true);
    pollOnce();
    waitMs(100);
    EXPECT_EQ(service.requestsTo("/update").size(), 1u);

    // The window goes first, because its background work may still use the timings, the addresses
    // and the local service that are put back or end after it.
    window.reset();
    mutableTimings().updateCheckTickUs = saved.updateCheckTickUs;
    mutableTimings().updateCheckRetryMs = saved.updateCheckRetryMs;
    ziduredido::endpoints::setBaseUrls({});
    ziduredido::endpoints::setCaFile("");
    std::filesystem::remove_all(UpdateManager::programRoot() + "control/1.3.0");
}

TEST_F(NetworkState, AccessPointAndWifiOffHideTheIconAndClearTheFlags)
{
    createStation();
    window->setAssignIPToConnectedNetworkStatus(true);
    pollOnce();
    ASSERT_TRUE(wifiShows("top_WiFi.png"));

    // Mode 2 is the access point. The pass hides the icon and withdraws both flags, including the
    // one set by hand above.
    window->networkMode = 2;
    pollOnce();
    EXPECT_FALSE(button("wifi_status")->isVisible());
    EXPECT_FALSE(window->getNetworkConnectedStatus());
    EXPECT_FALSE(window->getAssignIPToConnectedNetworkStatus());

    window->networkMode = 1;
    pollOnce();
    // Back in station mode the window does not return to the connected icon: the flag was cleared,
    // so the internet has to be found again first.
    EXPECT_TRUE(wifiShows("top_WiFiNoNetwork.png"));

    window->networkMode = 0;
    pollOnce();
    EXPECT_FALSE(button("wifi_status")->isVisible());
    // With the Wi-Fi off, in mode 0, the address is cleared as well.
    EXPECT_TRUE(window->ipAddress.isEmpty());
    EXPECT_FALSE(window->getNetworkConnectedStatus());
}

TEST_F(NetworkState, FailedAddressQueryHidesTheIconAndAnEmptyAddressChangesNothing)
{
    createStation();
    pollOnce();
    ASSERT_TRUE(wifiShows("top_WiFiNoNetwork.png"));

    setAddress(std::string());  // the query works but has no address
    pollOnce();
    EXPECT_TRUE(wifiShows("top_WiFiNoNetwork.png"));
    EXPECT_EQ(window->ipAddress, QStringLiteral("192.168.1.5"));

    // Unlike the empty address above, a negative result is a real failure: it hides the icon and
    // clears both the current and the last address.
    setAddress(std::string(), -99);
    pollOnce();
    EXPECT_FALSE(button("wifi_status")->isVisible());
    EXPECT_TRUE(window->ipAddress.isEmpty());
    EXPECT_TRUE(window->lastIpAddress.isEmpty());
    EXPECT_FALSE(window->getAssignIPToConnectedNetworkStatus());
}

TEST_F(StatusPoll, UsbIconFollowsTheDiskState)
{
    createWindow();
    pollByHand();
    pollOnce();
    EXPECT_FALSE(button("upan_status")->isVisible());
    window->usbUp();
    EXPECT_TRUE(window->getUDiskState());
    pollOnce();
    EXPECT_TRUE(button("upan_status")->isVisible());
    window->usbDown();
    pollOnce();
    EXPECT_FALSE(button("upan_status")->isVisible());
}

TEST_F(StatusPoll, FilamentSensorQuery)
{
    createWindow();
    pollByHand();
    struct Case {
        const char* reply;
        bool expected;
    };
    // Only the sensor's own "ok F filament" reads as absent: a reply of
    // another shape or noise tells nothing, and a run-out is never read from it.
    for (const Case& c : {Case{"ok T filament", true}, Case{"ok F filament", false}, Case{"ok  T", true},
                          Case{"Fail to read", true}, Case{"ok", true}, Case{"send failed.", true},
                          Case{"", true}, Case{"ok F", true}, Case{" ok F filament", false},
                          Case{"ok F filamentous", true}, Case{"#~x!\r\nok F filament", true}}) {
        // Each query gets its own scripted reply. A space in front of the sensor's answer is
        // ignored, but extra letters after it or a noise line before it make it unknown, which
        // reads as filament present.
        board().scriptReply("M113", c.reply);
        EXPECT_EQ(window->filamentCheckStatu(), c.expected) << c.reply;
    }
    // No scripted reply is left, so the simulated board answers by its own sensor state.
    board().setFilamentPresent(false);
    EXPECT_FALSE(window->filamentCheckStatu());
    board().setFilamentPresent(true);
    EXPECT_TRUE(window->filamentCheckStatu());
}

// ---- a board that does not answer ----

QString statusBarText(MainWindow* window)
{
    return window->findChild<QLabel*>(QStringLiteral("printerName"))->text();
}

bool boardAnswers()
{
    return SerialObject::getInstance(QString(), 131)->boardAnswering();
}

// Silences the board; true once the status bar tells it.
bool silenceTheBoard(MainWindow* window)
{
    // Needs a window whose poll runs on its own timer, as nothing here starts a pass. The wait
    // lasts until one of those passes has failed and changed the bar.
    board().setSilent(true);
    return waitUntil([window] { return statusBarText(window) == QStringLiteral("Board not answering"); },
                     testsupport::kHangLimitMs);
}

// Silent attempts of about eleven minutes each, far longer than the hang
// bound: a screen or a job that waits for the board cannot pass a test. Set
// before the threads that read them (the streamer) run.
void slowSilentAttempts()
{
    // 600 empty reads with a sleep of 1000 ms after each add up to 600 s of sleep alone for one
    // attempt.
    mutableTimings().serialEmptyReadSleepMs = 1000;
    mutableTimings().serialMaxEmptyReads = 600;
}

TEST_F(StatusPoll, SilentBoardIsToldInTheStatusBarUntilItAnswersAgain)
{
    config()->setPrinterName("Bench printer");
    createWindow();
    pollByHand();
    window->showPrinterName();
    ASSERT_EQ(statusBarText(window.get()), QStringLiteral("Bench printer"));
    board().setSilent(true);
    pollOnce();
    EXPECT_EQ(statusBarText(window.get()), QStringLiteral("Board not answering"));
    EXPECT_EQ(text("nozzle_status"), QStringLiteral("0/0℃"));
    board().setSilent(false);
    // The pass comes after this wait so that it already finds the board answering and can bring
    // the name back.
    ASSERT_TRUE(waitUntil(boardAnswers, testsupport::kHangLimitMs));
    pollOnce();
    EXPECT_EQ(statusBarText(window.get()), QStringLiteral("Bench printer"));
}

// A language chosen while the board is silent: the notice changes with the
// rest of the screen, and the printer's name comes back when it answers.
TEST_F(StatusPoll, SilentBoardNoticeFollowsANewLanguage)
{
    loadResources();
    // The language page loads into this shared translator, which need not exist yet when a test
    // runs by itself.
    if (!Language::translator)
        Language::translator = new QTranslator(nullptr);
    config()->setPrinterName("Bench printer");
    createWindow();
    pollByHand();
    board().setSilent(true);
    pollOnce();
    ASSERT_EQ(statusBarText(window.get()), QStringLiteral("Board not answering"));

    QPointer<Language> page = new Language(nullptr);
    page->loadLanguage(QStringLiteral("spanish"));
    page->close();
    EXPECT_EQ(statusBarText(window.get()), QStringLiteral("La placa no responde"));
    // Compared with the translation in force and not with a fixed word, so this shows that the
    // rest of the screen was updated too.
    EXPECT_EQ(text("showBuild"), QCoreApplication::translate("MainWindow", "Build"));

    board().setSilent(false);
    ASSERT_TRUE(waitUntil(boardAnswers, testsupport::kHangLimitMs));
    pollOnce();
    EXPECT_EQ(statusBarText(window.get()), QStringLiteral("Bench printer"));
    // The translator and the stored language outlive the window. They go back to English for the
    // tests that follow in the same process.
    QCoreApplication::removeTranslator(Language::translator);
    Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english"));
    config()->setPrinterLanguage("english");
}

TEST_F(StatusPoll, SilentBoardJogPageAnswersTapsAndTheStopReachesTheBoardLater)
{
    slowSilentAttempts();
    createWindow();
    QPointer<Manual> page = new Manual(nullptr);
    Manual::instManual = page;
    page->show();
    ASSERT_TRUE(silenceTheBoard(window.get()));
    // Marks where the board's record stood, so that only commands from the silent time onwards are
    // looked at below.
    const std::size_t before = received().size();

    // A watchdog, not a speed test: one silent attempt outlasts it.
    QElapsedTimer timer;
    timer.start();
    QToolButton* up = page->findChild<QToolButton*>(QStringLiteral("Zp"));
    // The tap goes to the button's place on the screen and the result is the widget that was hit,
    // so an overlay in front of the button would fail the check.
    EXPECT_EQ(tapOnScreen(up), up);
    EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs) << "the screen waited for the board";
    ASSERT_TRUE(waitForGuardRelease());
    QToolButton* back = page->findChild<QToolButton*>(QStringLiteral("back"));
    timer.restart();
    EXPECT_EQ(tapOnScreen(back), back);
    ASSERT_TRUE(waitUntil([&] { return page.isNull(); }, testsupport::kHangLimitMs));
    EXPECT_LT(timer.elapsed(), testsupport::kHangLimitMs);

    board().setSilent(false);
    ASSERT_TRUE(waitUntil(boardAnswers, testsupport::kHangLimitMs));
    const auto all = received();
    std::vector<std::string> after;
    // The M105 polls are dropped because their number depends on timing. What remains must be the
    // single stop.
    for (std::size_t i = before; i < all.size(); ++i)
        if (all[i] != "M105")
            after.push_back(all[i]);
    EXPECT_EQ(after, (std::vector<std::string>{"M112"})) << "the stop once, and no move of the silent time";
}

// A print page streaming a long job when the board goes silent.
class SilentBoardPrint : public printpagetest::PrintPage
{
protected:
    void TearDown() override
    {
        // The timer is stopped before the base class closes its windows, so that it cannot tap a
        // dialog during the teardown.
        answerer.stop();
        printpagetest::PrintPage::TearDown();
    }

    printpagetest::LivePage streamingThenSilent()
    {
        // Set before the window and the streamer exist, since their threads read these values.
        slowSilentAttempts();
        mutableTimings().printPageCloseWaitMs = 100;
        createWindow();
        // The board already has the temperatures the job asks for, 210 and 60, so the job gets to
        // its moves without a wait for heating.
        board().setNozzleTemp(210);
        board().setBedTemp(60);
        printpagetest::LivePage page =
            open(printpagetest::writeJob("silent.gcode", printpagetest::slowJob(210, 60, 4000)));
        EXPECT_TRUE(waitForStreaming(page));
        // A first move must have reached the board, so that the silence falls into a running job
        // and not into its start.
        EXPECT_TRUE(printpagetest::waitForSent("G1 X10 F600"));
        EXPECT_TRUE(silenceTheBoard(window.get()));
        return page;
    }

    QToolButton* pageButton(printpagetest::LivePage page, const char* name)
    {
        return page->findChild<QToolButton*>(name);
    }

    // Taps Pause where it shows; true once the pause, held up by the silent
    // board, has brought Abort within reach.
    bool pauseHeldUp(printpagetest::LivePage page)
    {
        QToolButton* pause = pageButton(page, "play_pause");
        EXPECT_TRUE(waitForGuardRelease());
        EXPECT_EQ(tapOnScreen(pause), pause);
        // The page changes to state 2 at the tap, before the board has answered anything.
        EXPECT_EQ(page->getPrintState(), 2);
        return waitUntil([&] { return pageButton(page, "stop")->isEnabled(); }, testsupport::kHangLimitMs);
    }

    // Taps Abort where it shows on the screen and answers YES. The page
    // tells it at once and, with the board still silent, the streamer lets
    // go of the job and the page closes. Returns where the board's record
    // stood at the tap.
    std::size_t abortWhileSilent(printpagetest::LivePage page)
    {
        answerer.setInterval(10);
        QObject::connect(&answerer, &QTimer::timeout, [this] {
            TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog;
            if (q && q->isVisible() && !OneTimesClicked()->isHasClicked()) {
                // Stopped before the tap for the same reason that the question is answered only
                // once: the tap may process events, and another tick would tap again.
                answerer.stop();
                tap(q->findChild<QToolButton*>(QStringLiteral("ok")));
            }
        });
        answerer.start();
        EXPECT_TRUE(waitForGuardRelease());
        // Taken before the tap, so nothing sent because of the abort can be missed. A job line may
        // still slip in behind this mark, which expectStopAndHeatersOffOnReturn allows for.
        const std::size_t atTap = received().size();
        // At the button's place: no overlay may cover it.
        printpagetest::tapAtScreenPosition(pageButton(page, "stop"));
        // The page may have closed already when this looks at it, so a null page is accepted as
        // well as state 3.
        EXPECT_TRUE(waitUntil([&] { return page.isNull() || page->getPrintState() == 3; }));
        EXPECT_TRUE(OneLableDialog::instOneLableDialog && OneLableDialog::instOneLableDialog->isVisible() &&
                    OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text() ==
                        QStringLiteral("Cancelling Build..."));

        // A watchdog only: one silent attempt of the streamer outlasts it.
        EXPECT_TRUE(waitUntil([&] { return page.isNull(); }, testsupport::kHangLimitMs))
            << "the page waited for the silent board";
        EXPECT_EQ(streamsEnded.load(), 1) << "the streamer let go of the job";
        // The board is still silent here, which proves that the page did not close because an
        // answer came after all.
        EXPECT_FALSE(boardAnswers());
        EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
        EXPECT_TRUE(window->isVisible());
        return atTap;
    }

    // Once the board answers again it gets the stop and then the heaters
    // off, in the order given; no job line follows the abort. The streamer
    // may have written its line in flight just before the tap, and the
    // board's record may take it only after the tap: that one line may come
    // first, nothing of the job after it.
    void expectStopAndHeatersOffOnReturn(std::size_t atTap)
    {
        board().setSilent(false);
        ASSERT_TRUE(waitUntil(boardAnswers, testsupport::kHangLimitMs));
        const auto all = received();
        // Cuts the record at the tap and leaves out the polls, whose number depends on timing.
        const std::vector<std::string> after =
            printpagetest::withoutPolls(std::vector<std::string>(all.begin() + static_cast<long>(atTap), all.end()));
        auto jobLine = [](const std::string& c) { return c == "G1 X10 F600" || c == "G1 X0 F600"; };
        // For G1 X0 F600, M112, M140 S0, M104 S0 T0 this is 1 and the comparison covers entries 1
        // to 3; without the late job line it is 0 and covers entries 0 to 2.
        const std::size_t inFlight = !after.empty() && jobLine(after.front()) ? 1 : 0;
        // Ends the helper if there are too few commands, as the range built below would otherwise
        // run past the end of the vector.
        ASSERT_GE(after.size(), inFlight + 3) << testing::PrintToString(after);
        EXPECT_EQ(std::vector<std::string>(after.begin() + static_cast<long>(inFlight),
                                           after.begin() + static_cast<long>(inFlight + 3)),
                  (std::vector<std::string>{"M112", "M140 S0", "M104 S0 T0"}))
            << testing::PrintToString(after);
        for (std::size_t i = inFlight; i < after.size(); ++i)
            EXPECT_FALSE(jobLine(after[i])) << "a job line after the abort: " << testing::PrintToString(after);
    }

    // Answers the abort question. It is a member and not a local so that TearDown can stop it even
    // if the question never came.
    QTimer answerer;
};

TEST_F(SilentBoardPrint, AbortIsActedOnAtOnceEndsTheJobAndStopAndHeatersOffArriveLater)
{
    printpagetest::LivePage page = streamingThenSilent();
    ASSERT_FALSE(page.isNull());
    // While the job is printing, Abort is enabled without a pause first, and the silence must not
    // have changed that.
    ASSERT_TRUE(pageButton(page, "stop")->isEnabled());
    const std::size_t atTap = abortWhileSilent(page);
    expectStopAndHeatersOffOnReturn(atTap);
}

TEST_F(SilentBoardPrint, PauseHeldUpByTheSilentBoardLeavesAbortInReachAndAbortEndsTheJob)
{
    printpagetest::LivePage page = streamingThenSilent();
    ASSERT_FALSE(page.isNull());
    // The pause cannot get through to the board: Abort comes within reach
    // while the overlay stays, and nothing else does.
    ASSERT_TRUE(pauseHeldUp(page));
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
    EXPECT_TRUE(OneLableDialog::instOneLableDialog->isVisible());
    EXPECT_EQ(OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text(),
              QStringLiteral("Pausing...\nplease wait..."));
    EXPECT_FALSE(pageButton(page, "play_pause")->isEnabled());
    EXPECT_FALSE(pageButton(page, "buildSetting")->isEnabled());
    // The pause was asked for but has not been completed, so the page must not report that it is
    // at rest.
    EXPECT_FALSE(page->pauseAtRest());

    const std::size_t atTap = abortWhileSilent(page);
    expectStopAndHeatersOffOnReturn(atTap);
}

// The print page while a pause waits for a silent board: the overlay leaves
// Abort in reach.
class ScreenshotsSilentBoardPrint : public SilentBoardPrint
{
};

TEST_F(ScreenshotsSilentBoardPrint, PauseHeldUpKeepsAbortInReach)
{
    // Stands in front of the slow setup, so that a run without a screen does not go through the
    // streaming first.
    SKIP_WITHOUT_SCREEN();
    printpagetest::LivePage page = streamingThenSilent();
    ASSERT_FALSE(page.isNull());
    ASSERT_TRUE(pauseHeldUp(page));
    // Gives the overlay and the newly enabled button time to be painted before the picture is
    // taken.
    waitMs(100);
    testsupport::saveScreenshot(QStringLiteral("printcontrol"), QStringLiteral("print-pause-silent-board"));
}

}  // namespace
