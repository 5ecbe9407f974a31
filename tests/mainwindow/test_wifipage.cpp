// The Wi-Fi page over the fake Wi-Fi tools.
#include "tests/mainwindow/mainwindowtest.h"
#include "tests/support/fake_wifi.h"
#include "tests/support/screenshot.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/keyboard.h"
#include "UI/wifipage.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTableWidget>


using namespace mwtest;
using namespace widgettest;
namespace fw = testsupport::fakewifi;
using Lines = std::vector<std::string>;

namespace {

// One network of the fake scan. The level is written out as text, and the lock flag decides
// whether the cell gets its WPA2 lines.
struct Net {
    std::string ssid;
    int dbm;
    bool locked;
};

// Builds scan output as text, one cell per network, numbered from 1. Address and quality are the
// same in each cell, so name, level and lock are all that tell the networks apart. An empty list
// yields the header line alone. The name goes in unescaped and must not hold a double quote.
std::string scanTable(const std::vector<Net>& nets)
{
    std::string text = "wlan0     Scan completed :\n";
    int n = 1;
    for (const Net& net : nets) {
        text += "          Cell " + std::to_string(n++) + " - Address: 02:00:00:00:00:01\n"
                + "                    ESSID:\"" + net.ssid + "\"\n"
                + "                    Quality=40/70  Signal level=" + std::to_string(net.dbm) + " dBm\n";
        // An open network gets no IE lines at all; their absence is what marks it as open.
        if (net.locked)
            text += "                    IE: IEEE 802.11i/WPA2 Version 1\n"
                    "                        Authentication Suites (1) : PSK\n";
    }
    return text;
}

// Seven networks are one more than the six rows of a screen, so paging has something to show. They
// run from strongest to weakest, and the tests count rows in this order after moving the joined
// network to the top.
const std::vector<Net> kSeven{{"Home", -40, true},   {"Cafe", -50, false},  {"Office", -60, true},
                              {"Garden", -80, true}, {"Attic", -100, false}, {"Cellar", -110, true},
                              {"Faraway", -125, true}};

// Compares the drawn pixels at 42 by 42, since QIcon offers no comparison by content. A missing
// item is a mismatch, and so is a resource that draws nothing; otherwise two absent icons would
// count as equal.
bool iconIs(QTableWidgetItem* item, const char* name)
{
    if (!item)
        return false;
    const QImage shown = item->icon().pixmap(42, 42).toImage();
    const QImage expected = QIcon(QStringLiteral(":/Resource/icon/") + name).pixmap(42, 42).toImage();
    return !expected.isNull() && shown == expected;
}

// Gives an empty string when the overlay is missing or hidden, so a match with a text also proves
// that the overlay is on screen.
QString overlayText()
{
    OneLableDialog* overlay = OneLableDialog::instOneLableDialog;
    if (!overlay || !overlay->isVisible())
        return QString();
    return overlay->findChild<QLabel*>(QStringLiteral("label"))->text();
}

// A null dialog gives an empty string, so the comparison fails instead of the test crashing. The
// named label itself must exist in the dialog.
QString dialogText(QWidget* dialog, const char* label)
{
    return dialog ? dialog->findChild<QLabel*>(QString::fromLatin1(label))->text() : QString();
}

// Matches whole lines only: a command with an extra argument does not count.
bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class WifiPageTest : public MainWindowTest
{
protected:
    // The fake tools are reset and the timings shortened before the window is created, because the
    // window starts Wi-Fi by itself. Waiting for its startWIFI message keeps that start from
    // mixing with the mode a test sets next.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        fw::reset();
        Timings& t = mutableTimings();
        t.wifiScanRetryPauseMs = 10;
        // No attempt times out while a test runs.
        t.wifiMonitorCycleWaitMs = 3000;
        createWindow();
        ASSERT_TRUE(waitUntil([] { return MessageCapture::anyContains(QStringLiteral("startWIFI")); }));
        pollByHand();
        // A fixed address replaces the lookup, so results do not depend on the network of the
        // machine that runs the tests.
        MainWindow::setLocalIpSource([](const std::string&, std::string& ip) {
            ip = "192.168.1.5";
            return 0;
        });
    }
    // The page has no parent, so it is closed here, and one pass of the event loop lets the close
    // finish while the window still exists. The fake tools are reset last, after the base class
    // has torn down its part.
    void TearDown() override
    {
        if (WIFIPage::instWIFIPage)
            WIFIPage::instWIFIPage->close();
        waitMs(0);
        MainWindowTest::TearDown();
        fw::reset();
    }
    // Station mode with `joined` as the supplicant's current network.
    void station(const std::vector<Net>& nets, const std::string& joined = std::string())
    {
        // The first argument is how many scan tries find the radio busy before the table is
        // delivered; 0 answers at once.
        fw::setScan(0, scanTable(nets));
        // After the reset in SetUp this is the first known network, so it gets id 0. The forget
        // test relies on that id.
        if (!joined.empty())
            fw::addNetwork(joined, true);
        // Starting the station service and setting the mode are separate steps. The page decides
        // from networkMode whether it opens switched on, so both must be done before a page is
        // made.
        window->wifi->wifiStaStart();
        window->networkMode = 1;
    }
    // Showing the page starts the scan, and the overlay covers it until the scan ends. The short
    // wait lets the overlay appear first; without it the hidden overlay of the start could end the
    // wait too early. EXPECT is used because a function that returns a value cannot hold an
    // ASSERT.
    WIFIPage* openAndScan()
    {
        page = new WIFIPage(nullptr);
        page->show();
        waitMs(20);
        EXPECT_TRUE(waitUntil([] { return !OneLableDialog::instOneLableDialog->isVisible(); }));
        return page;
    }
    QTableWidget* table() { return page->findChild<QTableWidget*>(QStringLiteral("tableWidget")); }
    QToolButton* pageButton(const char* name) { return page->findChild<QToolButton*>(QString::fromLatin1(name)); }
    QString indicator() { return page->findChild<QLabel*>(QStringLiteral("show"))->text(); }
    // Column 1 holds the name and column 2 the icon. A missing cell gives an empty string, so this
    // can be polled while the table is still being filled.
    QString rowName(int row) { return table()->item(row, 1) ? table()->item(row, 1)->text() : QString(); }
    // Emits the signal directly, without a mouse event. Two calls on the same row with no wait
    // between them act as a double tap.
    void tapRow(int row) { emit table()->itemClicked(table()->item(row, 1)); }
    // One tap, acted on when the double-tap window has passed.
    void singleTap(int row)
    {
        tapRow(row);
        waitMs(700);
    }
    // The one-click guard swallows clicks until it is released, so tests call this before each
    // guarded press. The ASSERT leaves only this helper; a failure is recorded, but the calling
    // test runs on.
    void waitForGuard() { ASSERT_TRUE(waitForGuardRelease()); }

    // As a member it captures from the construction of the fixture, before SetUp waits for the
    // startWIFI message.
    MessageCapture messages;
    // The page that the helpers below the fixture's set-up work on. A test that does not call
    // openAndScan must assign it before using them, and it dangles once the page has closed.
    WIFIPage* page = nullptr;
};

// Office is third in the scan and moves to the top; the others keep their order. The first screen
// is Office, Home, Cafe, Garden, Attic, Cellar, and Faraway is left for the second.
TEST_F(WifiPageTest, StationModeListsSixNetworksAScreenWithTheJoinedOneOnTop)
{
    station(kSeven, "Office");
    openAndScan();
    ASSERT_EQ(table()->rowCount(), 6);
    EXPECT_EQ(indicator(), QStringLiteral("1/2"));
    EXPECT_TRUE(pageButton("down")->isEnabled());
    EXPECT_FALSE(pageButton("up")->isEnabled());
    // The joined row shows the tick in place of a signal icon, although Office is locked and has a
    // level of its own.
    EXPECT_TRUE(iconIs(table()->item(0, 2), "OK.png"));
    EXPECT_EQ(rowName(0), QStringLiteral("Office"));
    EXPECT_EQ(rowName(1), QStringLiteral("Home"));
    // The levels trace to icons as follows: -40 and -50 dBm give 04, -80 gives 03, -100 and -110
    // give 02, and Faraway's -125 on the next screen gives 01. Locked networks use the lock
    // variant of the same step.
    EXPECT_TRUE(iconIs(table()->item(1, 2), "WiFi_04_lock.png"));
    EXPECT_TRUE(iconIs(table()->item(2, 2), "WiFi_04.png"));
    EXPECT_TRUE(iconIs(table()->item(3, 2), "WiFi_03_lock.png"));
    EXPECT_TRUE(iconIs(table()->item(4, 2), "WiFi_02.png"));
    EXPECT_TRUE(iconIs(table()->item(5, 2), "WiFi_02_lock.png"));
    EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("label_2"))->isVisible());

    waitForGuard();
    emit pageButton("down")->pressed();
    ASSERT_EQ(table()->rowCount(), 1);
    EXPECT_EQ(rowName(0), QStringLiteral("Faraway"));
    EXPECT_TRUE(iconIs(table()->item(0, 2), "WiFi_01_lock.png"));
    EXPECT_EQ(indicator(), QStringLiteral("2/2"));
    EXPECT_TRUE(pageButton("up")->isEnabled());
    EXPECT_FALSE(pageButton("down")->isEnabled());
    // Emitting the signal reaches the handler although the button is disabled, so the handler's
    // own bound is tested. With the guard released first, the unchanged indicator cannot be the
    // result of a swallowed press.
    waitForGuard();
    emit pageButton("down")->pressed();  // the last screen stays
    EXPECT_EQ(indicator(), QStringLiteral("2/2"));
}

TEST_F(WifiPageTest, EmptyScanShowsOneEmptyScreen)
{
    station({});
    openAndScan();
    // Asserts what openAndScan only expects, so the empty table is not read while a scan is still
    // running.
    ASSERT_TRUE(waitUntil([] { return !OneLableDialog::instOneLableDialog->isVisible(); }));
    EXPECT_EQ(table()->rowCount(), 0);
    // No networks still count as one screen: the indicator reads 1/1, not 1/0.
    EXPECT_EQ(indicator(), QStringLiteral("1/1"));
    EXPECT_FALSE(pageButton("down")->isEnabled());
}

// Mode 1 is station mode; 0 and 2 both open the page switched off. The scan count is never reset
// in the loop, so it also covers the start of the window and the page of the previous round.
TEST_F(WifiPageTest, WifiOffOrAccessPointOpensSwitchedOffWithoutAScan)
{
    for (int mode : {0, 2}) {
        window->networkMode = mode;
        page = new WIFIPage(nullptr);
        page->show();
        waitMs(50);
        EXPECT_TRUE(waitUntil([this] { return page->findChild<QLabel*>(QStringLiteral("label_2"))->isVisible(); }));
        EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("No connect"));
        EXPECT_EQ(pageButton("back")->pos(), QPoint(92, 0));
        EXPECT_FALSE(pageButton("up")->isVisible());
        EXPECT_FALSE(pageButton("down")->isVisible());
        EXPECT_FALSE(page->findChild<QLabel*>(QStringLiteral("show"))->isVisible());
        EXPECT_EQ(fw::scanRuns(), 0);
        page->close();
        waitMs(0);
    }
}

TEST_F(WifiPageTest, SwitchTurnsStationModeOffAndOn)
{
    station(kSeven, "Home");
    openAndScan();
    // Set by hand so that there is an address for switching off to clear.
    window->ipAddress = QStringLiteral("192.168.1.5");
    waitForGuard();
    emit pageButton("switch_2")->clicked();
    EXPECT_EQ(window->networkMode, 0);
    EXPECT_TRUE(window->ipAddress.isEmpty());
    EXPECT_FALSE(config()->getWifiStationStatus());
    EXPECT_FALSE(window->wifi->staRunning());
    EXPECT_FALSE(table()->isVisible());

    // Back right after the switch is swallowed by the one-click guard (when
    // a slow machine has not released it already).
    if (OneTimesClicked()->isHasClicked()) {
        emit pageButton("back")->clicked();
        waitMs(0);
        ASSERT_EQ(WIFIPage::instWIFIPage, page);
    }

    // The access point is started and the hotspot and Ethernet flags are set, so that switching
    // station mode on has something to turn off. The checks below show that the three modes
    // exclude each other.
    window->wifi->wifiApStart();
    config()->setWifiHotspotStatus(true);
    config()->setEthernetStatus(true);
    // Starting the access point may run commands of its own; clearing the record leaves only what
    // the switch runs.
    fw::clearCommands();
    fw::setScan(0, scanTable(kSeven));
    waitForGuard();
    emit pageButton("switch_2")->clicked();
    EXPECT_EQ(window->networkMode, 1);
    EXPECT_TRUE(config()->getWifiStationStatus());
    EXPECT_FALSE(config()->getWifiHotspotStatus());
    EXPECT_FALSE(config()->getEthernetStatus());
    EXPECT_FALSE(window->wifi->apRunning());
    EXPECT_TRUE(window->wifi->staRunning());
    EXPECT_TRUE(contains(fw::commands(), "killall hostapd"));
    EXPECT_TRUE(contains(fw::commands(), "wpa_cli -i wlan0 enable_network all"));
    ASSERT_TRUE(waitUntil([this] { return table()->rowCount() == 6; }));
    EXPECT_GT(fw::scanRuns(), 0);
}

// What the print page does with the shared status overlay when it closes.
void closeSharedOverlayAsThePrintPageDoes()
{
    // The pointer is cleared by hand as well, so the Wi-Fi page finds no shared overlay and has to
    // make one.
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
    waitMs(0);
}

TEST_F(WifiPageTest, SharedOverlayClosedByAnotherPageIsMadeAnewForTheScanAndTheSwitch)
{
    station(kSeven, "Home");
    // Gone before the first scan starts.
    page = new WIFIPage(nullptr);
    page->show();
    closeSharedOverlayAsThePrintPageDoes();
    // Waits for the rows and not for the overlay, as openAndScan would: that wait reads through
    // the overlay pointer, which has just been set to null.
    ASSERT_TRUE(waitUntil([this] { return table()->rowCount() == 6; }));

    // Gone while the page is open (a print came and went over it), then
    // Wi-Fi off and on.
    closeSharedOverlayAsThePrintPageDoes();
    waitForGuard();
    emit pageButton("switch_2")->clicked();
    EXPECT_EQ(window->networkMode, 0);
    closeSharedOverlayAsThePrintPageDoes();
    waitForGuard();
    fw::setScan(0, scanTable(kSeven));
    emit pageButton("switch_2")->clicked();
    EXPECT_EQ(window->networkMode, 1);
    ASSERT_TRUE(waitUntil([this] { return table()->rowCount() == 6; }));
    // The scan after the switch has made a new overlay in place of the one closed above.
    ASSERT_NE(OneLableDialog::instOneLableDialog, nullptr);
}

// With Home joined the rows are Home, Cafe, Office, Garden, Attic, Cellar; the row numbers below
// follow from that.
TEST_F(WifiPageTest, TapsJoinNetworksAndReportTheOutcome)
{
    station(kSeven, "Home");
    openAndScan();

    // Two taps on different rows within the window: the second decides, and
    // a network that is not joined means nothing.
    tapRow(1);
    tapRow(2);
    waitMs(700);
    EXPECT_EQ(Keyboard::instKeyboard, nullptr);
    EXPECT_FALSE(OneLableDialog::instOneLableDialog->isVisible());

    // A locked network asks for a password, once.
    singleTap(2);  // Office
    ASSERT_NE(Keyboard::instKeyboard, nullptr);
    Keyboard* keyboard = Keyboard::instKeyboard;
    singleTap(3);
    EXPECT_EQ(Keyboard::instKeyboard, keyboard);
    // Seven characters are one short of the minimum of eight. The password must be refused before
    // anything is passed to the tools, so the input record stays empty.
    emit keyboard->sendData(QStringLiteral("1234567"));
    keyboard->close();
    ASSERT_TRUE(waitUntil([] { return OneButtonDialog::instOneButtonDialog != nullptr; }));
    EXPECT_EQ(dialogText(OneButtonDialog::instOneButtonDialog, "title"), QStringLiteral("Password is too short"));
    EXPECT_EQ(dialogText(OneButtonDialog::instOneButtonDialog, "label"), QStringLiteral("Password is\n less than 8 characters"));
    EXPECT_TRUE(fw::inputRecord().empty());
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    const std::string password = "pw-4411-secret";
    singleTap(2);
    ASSERT_NE(Keyboard::instKeyboard, nullptr);
    emit Keyboard::instKeyboard->sendData(QString::fromStdString(password));
    Keyboard::instKeyboard->close();
    ASSERT_TRUE(waitUntil([] { return fw::inputRecord().find("psk") != std::string::npos; }));
    EXPECT_EQ(overlayText(), QStringLiteral("Connecting..."));
    EXPECT_FALSE(table()->isEnabled());
    // Home took id 0 in station(), so Office becomes network 1. The password travels through the
    // tool's input; the checks below make sure it shows up neither in the log nor in a command
    // line, where other processes could read it.
    EXPECT_NE(fw::inputRecord().find("set_network 1 psk \"" + password + "\""), std::string::npos);
    EXPECT_FALSE(MessageCapture::anyContains(QString::fromStdString(password)));
    for (const std::string& line : fw::commands())
        EXPECT_EQ(line.find(password), std::string::npos);

    // Failure: overlay gone, table usable, a message.
    window->wifi->send_evt_wificonnect_failed(QStringLiteral("Office"));
    // No wait comes between the event and the checks, so the page has to react within the signal
    // itself.
    EXPECT_FALSE(OneLableDialog::instOneLableDialog->isVisible());
    EXPECT_TRUE(table()->isEnabled());
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(dialogText(OneButtonDialog::instOneButtonDialog, "title"), QStringLiteral("Connection failed"));
    EXPECT_EQ(dialogText(OneButtonDialog::instOneButtonDialog, "label"), QStringLiteral("This connection failed"));
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    // An open network joins without a keyboard; its success puts it on top.
    const int before = static_cast<int>(fw::networks().size());
    singleTap(1);  // Cafe
    EXPECT_EQ(Keyboard::instKeyboard, nullptr);
    EXPECT_EQ(static_cast<int>(fw::networks().size()), before + 1);
    EXPECT_NE(fw::inputRecord().find("set_network " + std::to_string(before) + " key_mgmt NONE"), std::string::npos);
    window->wifi->send_evt_wificonnect_success(QStringLiteral("Cafe"));
    EXPECT_EQ(rowName(0), QStringLiteral("Cafe"));
    EXPECT_TRUE(iconIs(table()->item(0, 2), "OK.png"));
    EXPECT_FALSE(OneLableDialog::instOneLableDialog->isVisible());

    // A tap on the joined network shows the address to give the slicer.
    window->ipAddress = QStringLiteral("192.168.1.5");
    singleTap(0);
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(dialogText(OneButtonDialog::instOneButtonDialog, "label"),
              QStringLiteral("SSID has been connected\n\n192.168.1.5:8899"));
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
    // Without an address the same dialog asks for a retry instead of showing the address and port.
    window->ipAddress.clear();
    singleTap(0);
    ASSERT_NE(OneButtonDialog::instOneButtonDialog, nullptr);
    EXPECT_EQ(dialogText(OneButtonDialog::instOneButtonDialog, "label"), QStringLiteral("SSID has been connected\n\nPlease retry"));
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);
}

TEST_F(WifiPageTest, ForgettingTheJoinedNetworkSurvivesAListRebuildDuringTheDialog)
{
    station(kSeven, "Home");
    openAndScan();
    ASSERT_EQ(rowName(0), QStringLiteral("Home"));
    window->ipAddress = QStringLiteral("192.168.1.5");
    config()->setWifiStationStatus(true);
    fw::clearCommands();

    QString title;
    QString text;
    // The second tap opens a dialog that blocks until it is answered, so the answer must be
    // scheduled before the taps. The timer fires inside the dialog's own event loop, and the texts
    // are kept in locals for checking afterwards.
    QTimer::singleShot(50, [&] {
        TwoButtonDialog* dialog = TwoButtonDialog::instTwoButtonDialog;
        ASSERT_NE(dialog, nullptr);
        title = dialogText(dialog, "title");
        text = dialogText(dialog, "label");
        // A joined-network event rebuilds the table while the dialog is open.
        window->wifi->send_evt_wificonnect_success(QStringLiteral("Home"));
        dialog->accept();
    });
    tapRow(0);
    tapRow(0);
    EXPECT_EQ(title, QStringLiteral("Forget SSID"));
    EXPECT_EQ(text, QStringLiteral("Forget SSID\nHome"));
    EXPECT_NE(rowName(0), QStringLiteral("Home"));
    // Seven networks less the forgotten Home leave six, which is exactly one screen, hence 1/1.
    EXPECT_EQ(table()->rowCount(), 6);
    EXPECT_EQ(indicator(), QStringLiteral("1/1"));
    EXPECT_TRUE(window->ipAddress.isEmpty());
    // Forgetting clears the stored station status, but the page stays in station mode.
    EXPECT_EQ(window->networkMode, 1);
    EXPECT_FALSE(config()->getWifiStationStatus());
    const Lines run = fw::commands();
    EXPECT_TRUE(contains(run, "wpa_cli disable_network 0"));
    EXPECT_TRUE(contains(run, "wpa_cli remove_network 0"));
    EXPECT_TRUE(contains(run, "wpa_cli save_config"));
    EXPECT_TRUE(contains(run, "killall -9 wpa_supplicant"));
    // Counts commands that begin with the program name and a space, so the killall line above is
    // not counted. Exactly one means the supplicant was restarted once.
    EXPECT_EQ(std::count_if(run.begin(), run.end(), [](const std::string& l) { return l.rfind("wpa_supplicant ", 0) == 0; }), 1);
    EXPECT_TRUE(window->wifi->staRunning());
    EXPECT_TRUE(fw::networks().empty());
}

TEST_F(WifiPageTest, JoinedNetworkDuringAScanLandsOnTopWithoutBlockingTheGuiThread)
{
    station(kSeven);
    openAndScan();
    ASSERT_TRUE(waitUntil([] { return !OneLableDialog::instOneLableDialog->isVisible(); }));

    // A slow scan: the radio is busy for a while.
    mutableTimings().wifiScanRetryPauseMs = 50;
    // Eight busy tries with a pause of 50 ms each stretch the scan to about 400 ms, long enough
    // for the event below to arrive in the middle of it.
    fw::setScan(8, scanTable(kSeven));
    fw::addNetwork("Garden", true);
    waitForGuard();
    emit pageButton("switch_2")->clicked();  // off
    waitForGuard();
    emit pageButton("switch_2")->clicked();  // on: a new scan
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&ticks] { ++ticks; });
    ticker.start(10);
    // Sent before the event loop runs again, so the new scan has no result yet. The page must
    // remember the name and put it on top when the rows arrive.
    window->wifi->send_evt_wificonnect_success(QStringLiteral("Garden"));
    ASSERT_TRUE(waitUntil([this] { return rowName(0) == QStringLiteral("Garden"); }));
    EXPECT_TRUE(iconIs(table()->item(0, 2), "OK.png"));
    // The ticker needs a free event loop. About 400 ms at 10 ms a tick allows some 40 ticks; a
    // scan that held the GUI thread would leave hardly any.
    EXPECT_GT(ticks, 20);
}

TEST_F(WifiPageTest, ClosingDuringAScanEndsItAndWaitsForIt)
{
    // A radio busy for every try: 20 tries would take 10 hours.
    mutableTimings().wifiScanRetryPauseMs = 1800000;
    station(kSeven);
    fw::setScan(100, scanTable(kSeven));
    page = new WIFIPage(nullptr);
    page->show();
    // Closing only after the first try has run means the scan thread is already at work and not
    // merely about to start.
    ASSERT_TRUE(waitUntil([] { return fw::scanRuns() >= 1; }));
    EXPECT_EQ(overlayText(), QStringLiteral("Scanning\u2026"));
    // The time covers both the close and the event pass after it, so it includes ending the scan
    // thread in the middle of a 30-minute pause.
    QElapsedTimer clock;
    clock.start();
    page->close();
    waitMs(0);
    EXPECT_EQ(WIFIPage::instWIFIPage, nullptr);
    EXPECT_LT(clock.elapsed(), testsupport::kHangLimitMs);
    const int runs = fw::scanRuns();
    waitMs(100);
    EXPECT_EQ(fw::scanRuns(), runs);  // the scan thread has ended
    EXPECT_LT(runs, 20);
}

// Pictures of the page's states for a look by eye (scripts/screenshots.sh).
class ScreenshotsWifiPage : public WifiPageTest
{
};

TEST_F(ScreenshotsWifiPage, States)
{
    SKIP_WITHOUT_SCREEN();
    // The short wait lets the page repaint before the picture is taken.
    auto save = [](const char* name) {
        waitMs(30);
        testsupport::saveScreenshot(QStringLiteral("wifi"), QString::fromLatin1(name));
    };

    // Three busy tries with 200 ms pauses keep the scanning overlay up for about 600 ms, enough to
    // picture it.
    mutableTimings().wifiScanRetryPauseMs = 200;
    station(kSeven, "Home");
    fw::setScan(3, scanTable(kSeven));
    page = new WIFIPage(nullptr);
    page->show();
    ASSERT_TRUE(waitUntil([] { return overlayText() == QStringLiteral("Scanning\u2026"); }));
    save("wifipage-scanning");
    ASSERT_TRUE(waitUntil([this] { return table()->rowCount() == 6; }));
    save("wifipage-on");
    waitForGuard();
    emit pageButton("down")->pressed();
    save("wifipage-second-screen");
    waitForGuard();
    // Back to the first screen, so that row 0 is Home and row 2 is Office for the taps below.
    emit pageButton("up")->pressed();

    window->ipAddress = QStringLiteral("192.168.1.5");
    singleTap(0);
    save("wifipage-dialog-connected");
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    singleTap(2);
    save("wifipage-keyboard");
    emit Keyboard::instKeyboard->sendData(QStringLiteral("short"));
    Keyboard::instKeyboard->close();
    ASSERT_TRUE(waitUntil([] { return OneButtonDialog::instOneButtonDialog != nullptr; }));
    save("wifipage-dialog-too-short");
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    // The page's own methods are called directly, so these states are reached without a real join
    // attempt.
    page->changeUIForWIFIConnecting();
    save("wifipage-connecting");
    page->changeUIForWIFIConnectFailed(QStringLiteral("Office"));
    save("wifipage-dialog-failed");
    OneButtonDialog::instOneButtonDialog->close();
    waitMs(0);

    // Scheduled before the double tap because the dialog blocks until answered; rejecting it keeps
    // Home joined.
    QTimer::singleShot(50, [&] {
        save("wifipage-dialog-forget");
        TwoButtonDialog::instTwoButtonDialog->reject();
    });
    tapRow(0);
    tapRow(0);

    waitForGuard();
    emit pageButton("switch_2")->clicked();
    save("wifipage-off");
}
