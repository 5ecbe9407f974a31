// The settings list and the pages it opens: switches, language, About with
// the log export, factory reset, and the production scan screen.
#include "tests/mainwindow/mainwindowtest.h"
#include "tests/support/sharedboard.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/about.h"
#include "UI/factorysetting.h"
#include "UI/language.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/showtempsetting.h"
#include "UI/transmissionratio.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "diduv/mounter.h"
#include "tests/support/fake_wifi.h"
#include "tests/support/screenshot.h"
#include "tools/cmdprocess.h"
#include "tools/devicepaths.h"
#include "tools/diskspace.h"
#include "wifiDevice/myserver.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QTranslator>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

using namespace mwtest;
using namespace widgettest;
namespace fs = std::filesystem;

namespace {

// Answers the next confirmation with its "ok" or "cancel" button.
void answerConfirmation(QObject* owner, const char* buttonName)
{
    // Polls every 10 ms, because the question appears later than this call: the tests arm it first
    // and then make the press that raises the question. The timer belongs to `owner` and is
    // stopped but not deleted after the answer, so `owner` has to outlive the question.
    auto* timer = new QTimer(owner);
    timer->setInterval(10);
    // The lambda keeps the bare `buttonName` pointer until the dialog shows up, so the text has to
    // live that long; the callers pass string literals. The connection ends with the timer, which
    // is its sender.
    QObject::connect(timer, &QTimer::timeout, [timer, buttonName] {
        TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog;
        // Waiting for the dialog alone is not enough: while the press guard is held a tap would be
        // ignored, and with the timer already stopped nobody would answer. Both conditions are
        // therefore checked again on each tick.
        if (!q || !q->isVisible() || OneTimesClicked()->isHasClicked())
            return;
        // Stopped before the tap, so that a tick that comes in while the tap is being handled
        // cannot press the button a second time.
        timer->stop();
        tap(q->findChild<QToolButton*>(buttonName));
    });
    timer->start();
}

// Common ground for the settings tests: a main window on a fake board, with helpers that read a
// page by object name and press its table rows. It changes state that outlives a test, namely the
// static translator and the About refresh time, and `TearDown` puts both back.
class SystemPagesTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The translator is a static that stays alive between tests, so it is made once and then
        // reused. `TearDown` uses it without a null check and relies on this line.
        if (!Language::translator)
            Language::translator = new QTranslator(nullptr);
        // With 50 ms between refreshes the About tests see a network change within a short wait;
        // `TearDown` sets 1000 ms again.
        mutableTimings().aboutRefreshMs = 50;
        createWindow();
        pollByHand();
        // Past the Wi-Fi start, which sets the network mode.
        waitMs(timings().wifiBringUpDelayMs + 50);
        // Drops the commands sent while the window started, so that `received()` holds just what a
        // test itself causes.
        board().clearRecord();
    }
    void TearDown() override
    {
        // Tests may leave another language loaded or the translator installed. Loading English and
        // removing it here keeps later tests from reading translated texts; removing a translator
        // that is not installed merely returns false.
        Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english"));
        QCoreApplication::removeTranslator(Language::translator);
        MainWindowTest::TearDown();
        mutableTimings().aboutRefreshMs = 1000;
    }

    // The page is handed over through the static instance pointer and the fixture does not delete
    // it. Opening it also sends the light command that fits the stored light status, so tests that
    // count commands clear the record afterwards or expect that first one.
    Setting* openSettings()
    {
        Setting::instSetting = new Setting(nullptr);
        Setting::instSetting->show();
        return Setting::instSetting;
    }
    static QTableWidget* table(QWidget* page) { return page->findChild<QTableWidget*>("tableWidget"); }
    // Column 1 holds the text of a row. The settings list has just its current screen in the
    // table, so a row of the other screen is not found until the page is turned.
    static QStringList rowTexts(QWidget* page)
    {
        QStringList texts;
        for (int r = 0; r < table(page)->rowCount(); ++r)
            texts << table(page)->item(r, 1)->text();
        return texts;
    }
    static QToolButton* tool(QWidget* page, const char* name) { return page->findChild<QToolButton*>(name); }
    static QString label(QWidget* page, const char* name) { return page->findChild<QLabel*>(name)->text(); }
    // A press on the row showing `text` (after the guard of a former press).
    static void pressRow(QWidget* page, const QString& text)
    {
        // The ASSERTs leave this helper but not the calling test, which goes on with its own
        // checks. The row is searched by its shown text, so a test that runs in German has to pass
        // the German text.
        ASSERT_TRUE(waitForGuardRelease());
        const int row = rowTexts(page).indexOf(text);
        ASSERT_GE(row, 0) << text.toStdString();
        // The signal is emitted directly instead of sending a mouse event, so the row needs no
        // place on the screen and the page's slot still runs as for a press.
        emit table(page)->itemPressed(table(page)->item(row, 1));
    }
    // Icons cannot be compared with each other, so both are drawn at 42 x 42 and compared pixel by
    // pixel. The row must be on the current screen: for an unknown text the index is -1 and there
    // is no item to read.
    static bool rowIcon(QWidget* page, const QString& text, const char* icon)
    {
        const int row = rowTexts(page).indexOf(text);
        const QImage shown = table(page)->item(row, 2)->icon().pixmap(42, 42).toImage();
        return shown == QIcon(QStringLiteral(":/Resource/icon/") + icon).pixmap(42, 42).toImage();
    }
};

// ---------------------------------------------------------------------------
// Settings list

TEST_F(SystemPagesTest, SettingsListPagesSevenRowsAndTurnsOnlyWithinRange)
{
    // The eleven entries split into seven on the first screen and four on the second, which gives
    // "1/2" and "2/2".
    Setting* page = openSettings();
    const QStringList first{"Temperature", "Wi-Fi", "Language", "Transmission Ratio",
                            "Resume Print", "Filament Detect", "Light"};
    EXPECT_EQ(rowTexts(page), first);
    EXPECT_EQ(label(page, "show"), QStringLiteral("1/2"));
    EXPECT_FALSE(tool(page, "up")->isEnabled());
    EXPECT_TRUE(tool(page, "down")->isEnabled());
    // A disabled button swallows a tap, so the slot is invoked by name to show that it checks the
    // range itself and does not rely on the button state.
    QMetaObject::invokeMethod(page, "on_up_clicked");
    EXPECT_EQ(rowTexts(page), first);

    tap(tool(page, "down"));
    EXPECT_EQ(rowTexts(page), (QStringList{"Buzzer", "Factory Reset", "Info", "Upgrade"}));
    EXPECT_EQ(label(page, "show"), QStringLiteral("2/2"));
    EXPECT_TRUE(tool(page, "up")->isEnabled());
    EXPECT_FALSE(tool(page, "down")->isEnabled());
    QMetaObject::invokeMethod(page, "on_down_clicked");
    EXPECT_EQ(label(page, "show"), QStringLiteral("2/2"));
    // Factory Reset is row 1 of the second screen. It is neither a switch nor an entry with an
    // arrow, so its last column holds a blank and no icon.
    EXPECT_EQ(table(page)->item(1, 2)->text(), QStringLiteral(" "));
    EXPECT_TRUE(table(page)->item(1, 2)->icon().isNull());
}

// M144 goes with light off and M145 with light on. Opening the page with the status off sends
// M144, the first press M145 and the second M144 again, which is the order expected at the end.
TEST_F(SystemPagesTest, LightSwitchSendsItsCommandStoresAtOnceAndKeepsTheIconInStep)
{
    patientReplies();
    config()->setLedStatus(false);
    board().clearRecord();
    Setting* page = openSettings();
    EXPECT_EQ(received(), (std::vector<std::string>{"M144"}));
    EXPECT_TRUE(rowIcon(page, "Light", "close.png"));

    // The file is read right after each press, next to the value in memory: a switch that stored
    // its state later would pass the getter check but fail here. The searched text includes the
    // blanks around the colon as the file has them.
    const std::string configPath = testsupport::sandboxPath("/opt/PROGRAM/config/config.json");
    pressRow(page, "Light");
    EXPECT_TRUE(config()->getLedStatus());
    EXPECT_NE(testsupport::readFile(configPath).find("\"ledStatus\" : true"), std::string::npos);
    EXPECT_TRUE(rowIcon(page, "Light", "open.png"));
    pressRow(page, "Light");
    EXPECT_FALSE(config()->getLedStatus());
    EXPECT_NE(testsupport::readFile(configPath).find("\"ledStatus\" : false"), std::string::npos);
    EXPECT_TRUE(rowIcon(page, "Light", "close.png"));
    EXPECT_EQ(received(), (std::vector<std::string>{"M144", "M145", "M144"}));
    EXPECT_EQ(label(page, "show"), QStringLiteral("1/2"));
}

// With the board silent the light switch and the About page's board version
// show no success: the switch stays as it was, the version shows unknown.
TEST_F(SystemPagesTest, SilentBoardFlipsNoSwitchAndShowsNoVersion)
{
    // The folder names 3.2.1 and 1.0.7 are the last two parts of the version line. They exist here
    // so that the board's part is the single one left unknown, shown as "?".
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/kernel/3.2.1"));
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/library/1.0.7"));
    config()->setLedStatus(false);
    Setting* page = openSettings();
    // Silenced after the page is open, so the command sent on opening still gets its reply and the
    // press on the light row is the first to go unanswered.
    board().setSilent(true);
    pressRow(page, "Light");
    EXPECT_FALSE(config()->getLedStatus());
    EXPECT_TRUE(rowIcon(page, "Light", "close.png"));

    About* about = new About(nullptr);
    EXPECT_EQ(label(about, "labelFirmwareVersion"), QStringLiteral("v1.4.5-?-3.2.1-1.0.7"));
    about->close();

    board().setSilent(false);
    // The press below proves something only if the board answers again, so the test stops here
    // when the link does not recover. The light being still off then shows that the press made
    // during the silence had no late effect.
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
    EXPECT_FALSE(board().lightOn());
    pressRow(page, "Light");
    EXPECT_TRUE(config()->getLedStatus());
    EXPECT_TRUE(rowIcon(page, "Light", "open.png"));
    EXPECT_TRUE(board().lightOn());
    page->close();
}

TEST_F(SystemPagesTest, OtherSwitchesStoreTheirKeysWithoutBoardCommands)
{
    Setting* page = openSettings();
    // Opening the list has already sent a light command; without this the check for an empty
    // record would fail.
    board().clearRecord();
    pressRow(page, "Resume Print");
    pressRow(page, "Filament Detect");
    tap(tool(page, "down"));
    pressRow(page, "Buzzer");
    EXPECT_FALSE(config()->getPowerOffResumePrintStatus());
    EXPECT_FALSE(config()->getFilamentDetect());
    EXPECT_FALSE(config()->getBuzzerStatus());
    EXPECT_TRUE(rowIcon(page, "Buzzer", "close.png"));
    EXPECT_TRUE(received().empty());
    // Reads the settings from storage again, so the last check shows that the buzzer value was
    // written and not just held in memory.
    config()->reloadForTest();
    EXPECT_FALSE(config()->getBuzzerStatus());
}

// Walks through six entries that open a page. The page is turned down once, at the first case
// marked `secondScreen`, and not turned back, so cases of the first screen have to stand before
// those of the second.
TEST_F(SystemPagesTest, PageEntriesOpenTheirPageOnceAndRapidPressesAreIgnored)
{
    Setting* page = openSettings();
    struct Case {
        const char* text;
        bool secondScreen;
        std::function<QWidget*()> instance;
    };
    const std::vector<Case> cases{
        {"Temperature", false, [] { return ShowTempSetting::instShowTempSetting; }},
        {"Wi-Fi", false, [] { return WIFIPage::instWIFIPage; }},
        {"Language", false, [] { return Language::instLanguage; }},
        {"Transmission Ratio", false, [] { return TransmissionRatio::instTransmissionRatio; }},
        {"Info", true, [] { return About::instAbout; }},
        {"Upgrade", true, [] { return Update::instUpdate; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.secondScreen && label(page, "show") == QStringLiteral("1/2"))
            tap(tool(page, "down"));
        pressRow(page, c.text);
        QWidget* opened = c.instance();
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->isVisible());
        // `pressRow` waits for the guard, so this second press does reach the list. The same
        // pointer afterwards means that an open page is kept and not replaced by a new one.
        pressRow(page, c.text);
        EXPECT_EQ(c.instance(), opened);
        EXPECT_EQ(QApplication::topLevelWidgets().count(opened), 1);
    }
    // A press while the guard is held does nothing.
    Language::instLanguage->close();
    // Gives the event loop a turn so that the closed page can go and its instance pointer becomes
    // null; otherwise the last check would find the old page.
    waitMs(0);
    tap(tool(page, "up"));
    ASSERT_TRUE(waitForGuardRelease());
    // Takes the guard by hand. `pressRow` cannot be used for the next press, as it would first
    // wait for the guard to be released, so the signal is emitted for row 2, which is Language.
    OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
    emit table(page)->itemPressed(table(page)->item(2, 1));
    EXPECT_EQ(Language::instLanguage, nullptr);
}

// ---------------------------------------------------------------------------
// Language

TEST_F(SystemPagesTest, ChoosingALanguageTranslatesTheWindowAndTheListAtOnce)
{
    Setting* page = openSettings();
    pressRow(page, "Language");
    Language* language = Language::instLanguage;
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(rowTexts(language), (QStringList{QStringLiteral("中文"), "English", "deutsch",
                                               QStringLiteral("日本語"), QStringLiteral("français"),
                                               QStringLiteral("Español")}));
    // A marked row is told by the item type 1 in column 2. Qt fixes the type of a table item when
    // it is made, so moving the mark takes new items, and the rows are read afresh at each call.
    auto marked = [&] {
        QList<int> rows;
        for (int r = 0; r < table(language)->rowCount(); ++r) {
            if (table(language)->item(r, 2)->type() == 1)
                rows << r;
        }
        return rows;
    };
    EXPECT_EQ(marked(), QList<int>{1});

    int changed = 0;
    // Counts the signal the other pages translate themselves on. It is expected once per press,
    // also for the row that is already marked.
    QObject::connect(language, &Language::translatorChanged, [&changed] { ++changed; });
    emit table(language)->itemPressed(table(language)->item(2, 1));
    EXPECT_EQ(config()->getPrinterLanguage(), "german");
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(marked(), QList<int>{2});
    // The main window and the settings page behind are translated right away, while the language
    // page keeps its own "Back" text in this test.
    EXPECT_EQ(text("showTool"), QStringLiteral("Optionen"));
    EXPECT_EQ(text("showBuild"), QStringLiteral("Drucken"));
    EXPECT_EQ(rowTexts(page).first(), QStringLiteral("Temperatur"));
    EXPECT_EQ(tool(page, "back")->text(), QStringLiteral("Zurück"));
    EXPECT_EQ(tool(language, "back")->text(), QStringLiteral("Back"));

    // The marked row reloads and tells the pages again.
    emit table(language)->itemPressed(table(language)->item(2, 1));
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(marked(), QList<int>{2});

    emit table(language)->itemPressed(table(language)->item(1, 1));
    EXPECT_EQ(text("showTool"), QStringLiteral("Settings"));
    EXPECT_EQ(rowTexts(page).first(), QStringLiteral("Temperature"));
}

// Two cases outside the list of six languages: a stored one that has no row, and one without a
// translation file. In the second the name is stored and the signal sent all the same, and a
// single dialog names the file that could not be loaded.
TEST_F(SystemPagesTest, LanguageNotOfferedMarksNothingAndAMissingTranslationSaysWhichFile)
{
    config()->setPrinterLanguage("korean");
    Language* language = new Language(nullptr);
    for (int r = 0; r < table(language)->rowCount(); ++r)
        EXPECT_NE(table(language)->item(r, 2)->type(), 1) << r;

    // Has to exist before the load, because it collects the texts and titles of the dialogs that
    // come up meanwhile.
    DialogAnswerer answers;
    int changed = 0;
    QObject::connect(language, &Language::translatorChanged, [&changed] { ++changed; });
    language->loadLanguage(QStringLiteral("klingon"));
    EXPECT_EQ(config()->getPrinterLanguage(), "klingon");
    EXPECT_EQ(changed, 1);
    ASSERT_EQ(answers.texts.size(), 1);
    EXPECT_TRUE(answers.texts.first().contains("firmware_klingon")) << answers.texts.first().toStdString();
    EXPECT_FALSE(answers.titles.first().contains(QChar(3)));
    language->close();
}

// ---------------------------------------------------------------------------
// About

TEST(AboutTexts, BoardVersionAndFreeSpace)
{
    // The results fit taking the second part between single blanks and then what follows the
    // colon. "ok  V:2.1.0" has two blanks, so its second part is empty; "ok V" has no colon and
    // stays "V"; a line end after the version is dropped.
    const std::vector<std::pair<const char*, const char*>> versions{
        {"ok V:2.1.0", "2.1.0"}, {"ok", ""},          {"ok  V:2.1.0", ""}, {"ok V:", ""},
        {"ok V", "V"},           {"ok V:3.0 x", "3.0"}, {"ok V:2.1.0\r\n", "2.1.0"},
    };
    for (const auto& v : versions)
        EXPECT_EQ(About::boardVersionFromReply(QString::fromLatin1(v.first)), QString::fromLatin1(v.second)) << v.first;
    // Gigabytes are decimal here: 7500000000 / 1e9 gives 7.50, where a division by 1024 three
    // times would give 6.98.
    EXPECT_EQ(About::freeSpaceText(7500000000LL), QStringLiteral("7.50GB"));
    EXPECT_EQ(About::freeSpaceText(12000000000LL), QStringLiteral("12.00GB"));
    EXPECT_EQ(About::freeSpaceText(0), QStringLiteral("0.00GB"));
}

TEST_F(SystemPagesTest, AboutShowsVersionsUsageSpaceAndContact)
{
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/kernel/3.2.1"));
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/library/1.0.7"));
    config()->setPrinterTotalTime(150);
    config()->setPrinterSerialNumber("SN0042");
    // The forced value is in place just while the page is built, which is when the label gets its
    // text. It is taken back at once so that later readers see the real disk again.
    myServer::forceFreeSpace(7500000000LL);
    About* about = new About(nullptr);
    myServer::unforceFreeSpace();
    EXPECT_EQ(label(about, "labelMachineType"), QStringLiteral("Merrow Pro"));
    EXPECT_EQ(label(about, "labelFirmwareVersion"), QStringLiteral("v1.4.5-2.1.0-3.2.1-1.0.7"));
    // The total time is in minutes and whole hours are shown: 150 / 60 is 2.5 and becomes 2. The
    // two blanks belong to the expected text.
    EXPECT_EQ(label(about, "labelUsageCounter"), QStringLiteral("2  hours"));
    EXPECT_EQ(about->findChild<QPushButton*>("btn_serinalNo")->text(), QStringLiteral("SN0042"));
    EXPECT_EQ(label(about, "label_localMomery"), QStringLiteral("7.50GB"));
    EXPECT_EQ(label(about, "labelEmail"), QString::fromStdString(config()->getSupportEmail()));
    EXPECT_FALSE(label(about, "labelWebsite").isEmpty());
    about->close();

    // The setter adds to the stored total. 150 - 150 + 59 leaves 59 minutes, one short of an hour,
    // and so 0 hours.
    config()->setPrinterTotalTime(-150 + 59);
    // A negative size stands for a failed query; the label then stays empty instead of showing a
    // number.
    myServer::forceFreeSpace(-1);
    about = new About(nullptr);
    myServer::unforceFreeSpace();
    EXPECT_EQ(label(about, "labelUsageCounter"), QStringLiteral("0  hours"));
    EXPECT_TRUE(label(about, "label_localMomery").isEmpty());
    about->close();
}

// Free and available bytes differ by the blocks a file system keeps for the superuser. The page
// should show the available ones, as a user cannot fill the rest.
TEST_F(SystemPagesTest, AboutShowsTheSpaceAUserCanStillFill)
{
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    const double free = DiskSpace::freeBytes("/data/") / 1e9;
    const double available = DiskSpace::availableBytes("/data/") / 1e9;
    About* about = new About(nullptr);
    const QString shown = label(about, "label_localMomery");
    ASSERT_TRUE(shown.endsWith(QStringLiteral("GB"))) << shown.toStdString();
    const double gigabytes = shown.chopped(2).toDouble();
    // Other tests write meanwhile: allow for some change of the disk.
    EXPECT_NEAR(gigabytes, available, 0.1);
    // Checked only where the reserve is large enough to tell the two values apart. With a gap of
    // 0.5 GB and 0.1 GB allowed for drift, the shown value is still at least 0.4 below the free
    // space, which clears the limit of 0.3.
    if (free - available > 0.5) {
        EXPECT_GT(free - gigabytes, 0.3) << "the superuser's reserve is not counted";
    }
    about->close();
}

TEST_F(SystemPagesTest, AboutPagesAndFollowsTheNetworkWithinASecond)
{
    About* about = new About(nullptr);
    about->show();
    QWidget* one = about->findChild<QWidget*>("OnePageWidget");
    QWidget* two = about->findChild<QWidget*>("twoPageWidget");
    EXPECT_TRUE(one->isVisible());
    EXPECT_FALSE(two->isVisible());
    tap(tool(about, "down"));
    EXPECT_EQ(label(about, "label"), QStringLiteral("2/2"));
    EXPECT_FALSE(tool(about, "down")->isEnabled());
    EXPECT_TRUE(tool(about, "up")->isEnabled());
    EXPECT_TRUE(two->isVisible());
    EXPECT_FALSE(one->isVisible());
    tap(tool(about, "up"));
    EXPECT_EQ(label(about, "label"), QStringLiteral("1/2"));

    std::string mac;
    // The expected address comes from the window's own lookup, so the test does not depend on
    // whether the machine has a "wlan0".
    window->getLocalMac("wlan0", mac);
    window->setNetworkConnectedStatus(false);
    EXPECT_TRUE(waitUntil([&] { return label(about, "labelIpAddress") == QStringLiteral("No Network"); }));
    EXPECT_EQ(label(about, "labelMACAddress"), QString::fromStdString(mac));

    // Connected without an address yet: the lines keep their text.
    window->setNetworkConnectedStatus(true);
    window->ipAddress.clear();
    // Four refresh periods of 50 ms, enough for a wrong update to show up; a wait for a condition
    // would not do, as the text is meant to stay the same.
    waitMs(200);
    EXPECT_EQ(label(about, "labelIpAddress"), QStringLiteral("No Network"));
    window->ipAddress = QStringLiteral("192.168.1.23");
    EXPECT_TRUE(waitUntil([&] { return label(about, "labelIpAddress") == QStringLiteral("192.168.1.23:8899"); }));
    window->setNetworkConnectedStatus(false);
    EXPECT_TRUE(waitUntil([&] { return label(about, "labelIpAddress") == QStringLiteral("No Network"); }));

    // The worker ends when the page closes.
    QElapsedTimer clock;
    clock.start();
    // Deleted directly instead of closed, so that the destructor and the end of the worker happen
    // inside this call and the clock measures them.
    delete about;
    EXPECT_LT(clock.elapsed(), testsupport::kHangLimitMs);
}

// ---------------------------------------------------------------------------
// Log export

class LogExportTest : public SystemPagesTest
{
protected:
    // Lays out two log files as the source and clears what an earlier test may have left as the
    // target. The copy tool is absent at first, so each test that needs one has to put it in
    // place.
    void SetUp() override
    {
        SystemPagesTest::SetUp();
        testsupport::writeFile(testsupport::sandboxPath("/opt/PROGRAM/log/touchscreen.log"), "line one\n");
        testsupport::writeFile(testsupport::sandboxPath("/opt/PROGRAM/log/touchscreen.log.1"), "older\n");
        testsupport::makeDirs(testsupport::sandboxPath("/media"));
        fs::remove_all(testsupport::sandboxPath("/media/log"));
        // The entry may be a link to the system's `cp`; `fs::remove` takes away the link and
        // leaves the program it points to.
        fs::remove(cpPath());
    }
    void TearDown() override
    {
        fs::remove(cpPath());
        // Unmounts "/media", since the mounter's state would otherwise carry the disk into the
        // next test.
        diduv::mounter()->unmount("/media", 0);
        SystemPagesTest::TearDown();
    }
    // A USB disk (a folder of the sandbox) mounted on "/media", as the hot
    // plug handling leaves it.
    static void mountDisk()
    {
        // Starts from an empty disk folder, so that log files found there later come from the copy
        // under test and not from an earlier one.
        fs::remove_all(testsupport::sandboxPath("/dev/sdz1"));
        testsupport::makeDirs(testsupport::sandboxPath("/dev/sdz1"));
        ASSERT_EQ(diduv::mounter()->mount("/dev/sdz1", "/media", "vfat", 0, ""), 0);
    }
    static std::string cpPath() { return testsupport::sandboxPath("/bin/cp"); }
    // Puts a shell script in the place of `cp`. The old entry has to be gone first: where it is a
    // link to the system's program, a plain write would follow the link.
    static void installCp(const std::string& script)
    {
        testsupport::writeFile(cpPath(), script);
        ::chmod(cpPath().c_str(), 0755);
    }
    static void tapSerial(About* about, int times)
    {
        for (int i = 0; i < times; ++i)
            tap(about->findChild<QPushButton*>("btn_serinalNo"));
    }
    // Runs one export and returns the result texts once the runner is gone.
    QStringList exportOnce(About* about, DialogAnswerer& answers)
    {
        // The fifth tap starts the export. The wait ends when the process runner has cleared its
        // instance, and the further 50 ms let the result dialog come up and be recorded, also a
        // second one that should not be there.
        tapSerial(about, 5);
        EXPECT_TRUE(waitUntil([] { return CmdProcess::instCmdProcess == nullptr; }));
        waitMs(50);
        return answers.texts;
    }
};

// The taps run 4, 1, 4, 1. Nothing is shown after four, one text after five, still one after nine
// and a second after ten, so the count begins anew once the message was shown.
TEST_F(LogExportTest, FifthTapWithoutDiskSaysSoAndTheCountStartsAgain)
{
    About* about = new About(nullptr);
    DialogAnswerer answers;
    tapSerial(about, 4);
    waitMs(50);
    EXPECT_TRUE(answers.texts.isEmpty());
    tapSerial(about, 1);
    EXPECT_EQ(answers.texts, QStringList{"No USB flash disk detected!"});
    tapSerial(about, 4);
    waitMs(50);
    EXPECT_EQ(answers.texts.size(), 1);
    tapSerial(about, 1);
    EXPECT_EQ(answers.texts.size(), 2);
    about->close();
}

TEST_F(LogExportTest, CopiesTheLogFolderAndReportsCompleteOnce)
{
    // Links to the real program, which sits in "/bin" or "/usr/bin" depending on the system.
    fs::create_symlink(fs::exists("/bin/cp") ? "/bin/cp" : "/usr/bin/cp", cpPath());
    mountDisk();
    // The flag is set by hand because the test mounts through the mounter directly. The export
    // needs both: the flag to start at all and the mount table to report success.
    window->uDiskState = true;
    About* about = new About(nullptr);
    QStringList overlayTexts;
    // The "Copying..." overlay is gone again when `exportOnce` returns, so a 1 ms timer samples
    // its text while the copy runs.
    QTimer watch;
    watch.setInterval(1);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (OneLableDialog::instOneLableDialog)
            overlayTexts << OneLableDialog::instOneLableDialog->findChild<QLabel*>()->text();
    });
    watch.start();
    DialogAnswerer answers;
    EXPECT_EQ(exportOnce(about, answers), QStringList{"Copy complete!"});
    EXPECT_EQ(answers.titles, QStringList{"Copy"});
    EXPECT_TRUE(overlayTexts.contains("Copying..."));
    // Read from the disk's own folder and not through "/media", which proves that the files
    // reached the disk itself.
    EXPECT_EQ(testsupport::readFile(testsupport::sandboxPath("/dev/sdz1/log/touchscreen.log")), "line one\n");
    EXPECT_EQ(testsupport::readFile(testsupport::sandboxPath("/dev/sdz1/log/touchscreen.log.1")), "older\n");
    EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr);
    about->close();
}

TEST_F(LogExportTest, FailingKilledOrMissingCopyReportsFailedExactlyOnce)
{
    mountDisk();
    window->uDiskState = true;
    // Three ways to fail that a process runner reports differently: a nonzero exit code, an end by
    // signal (the shell kills itself through `$$`) and a program that cannot be started. The empty
    // script means that no file is installed.
    const std::vector<std::pair<const char*, std::string>> cases{
        {"exit code 1 (full disk)", "#!/bin/sh\nexit 1\n"},
        {"killed by a signal", "#!/bin/sh\nkill -9 $$\n"},
        {"no cp at all", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        fs::remove(cpPath());
        if (!c.second.empty())
            installCp(c.second);
        About* about = new About(nullptr);
        DialogAnswerer answers;
        EXPECT_EQ(exportOnce(about, answers), QStringList{"Copy failed!"});
        about->close();
        // Lets the closed page go before the next round builds a new one.
        waitMs(0);
    }
}

TEST_F(LogExportTest, APageClosedDuringTheCopyStillGetsTheResult)
{
    // The 0.3 s sleep keeps the copy running while the page is closed; the check for a null
    // instance shows that the page was gone before the result came.
    installCp("#!/bin/sh\n/bin/sleep 0.3\nexit 0\n");
    mountDisk();
    window->uDiskState = true;
    About* about = new About(nullptr);
    DialogAnswerer answers;
    tapSerial(about, 5);
    about->close();
    waitMs(0);
    EXPECT_EQ(About::instAbout, nullptr);
    EXPECT_TRUE(waitUntil([] { return CmdProcess::instCmdProcess == nullptr; }));
    EXPECT_EQ(answers.texts, QStringList{"Copy complete!"});
}

// A disk still marked as mounted after it was pulled (or one pulled during
// the copy): nothing may land in the bare "/media" folder on internal
// storage as if it were the disk, and the user reads "Copy failed!".
TEST_F(LogExportTest, NoDiskInTheMountTableMeansCopyFailed)
{
    fs::create_symlink(fs::exists("/bin/cp") ? "/bin/cp" : "/usr/bin/cp", cpPath());
    window->uDiskState = true;
    {
        // No disk is mounted in this block, just the flag is set. The export must notice this
        // before it writes, so no "log" folder may appear under "/media".
        SCOPED_TRACE("marked mounted, not in the mount table");
        About* about = new About(nullptr);
        DialogAnswerer answers;
        EXPECT_EQ(exportOnce(about, answers), QStringList{"Copy failed!"});
        EXPECT_FALSE(fs::exists(testsupport::sandboxPath("/media/log")));
        about->close();
        waitMs(0);
    }
    {
        SCOPED_TRACE("pulled while the copy runs");
        mountDisk();
        fs::remove(cpPath());
        // The script empties the mount table and still exits with 0. Success therefore cannot be
        // judged by the exit code alone; the table has to be looked at after the copy too.
        installCp("#!/bin/sh\n: > \"$SIM_ROOT/proc/mounts\"\nexit 0\n");
        About* about = new About(nullptr);
        DialogAnswerer answers;
        EXPECT_EQ(exportOnce(about, answers), QStringList{"Copy failed!"});
        about->close();
        waitMs(0);
    }
    {
        SCOPED_TRACE("pulled before the copy writes, the copy going on");
        // The block before emptied the mount table behind the mounter's back, so the mount is
        // undone properly before a new one is made.
        diduv::mounter()->unmount("/media", 0);
        mountDisk();
        fs::remove(cpPath());
        // The disk is taken away as the mounter does, then the real copy runs.
        auto tool = [](const std::string& name) { return (fs::exists("/bin/" + name) ? "/bin/" : "/usr/bin/") + name; };
        // In the sandbox a mount is a link, which is why `rm` without `-r` can take "/media" away;
        // a plain folder then stands in its place. `exec` runs the real copy with the arguments it
        // was given, so a target that leads through "/media" at that moment would fill the folder
        // checked below.
        installCp("#!/bin/sh\n" + tool("rm") + " \"$SIM_ROOT/media\" && " + tool("mkdir") + " \"$SIM_ROOT/media\""
                  + " && : > \"$SIM_ROOT/proc/mounts\" && exec " + tool("cp") + " \"$@\"\n");
        About* about = new About(nullptr);
        DialogAnswerer answers;
        EXPECT_EQ(exportOnce(about, answers), QStringList{"Copy failed!"});
        EXPECT_TRUE(fs::is_directory(testsupport::sandboxPath("/media")));
        EXPECT_TRUE(fs::is_empty(testsupport::sandboxPath("/media"))) << "written onto internal storage";
        about->close();
        waitMs(0);
    }
    {
        SCOPED_TRACE("pulled and another disk mounted in its place before the copy ends");
        mountDisk();
        fs::remove_all(testsupport::sandboxPath("/dev/sdy1"));
        testsupport::makeDirs(testsupport::sandboxPath("/dev/sdy1"));
        fs::remove(cpPath());
        // As the mounter does: the first disk taken away, the second mounted
        // and listed in the mount table; then the real copy runs.
        auto tool = [](const std::string& name) { return (fs::exists("/bin/" + name) ? "/bin/" : "/usr/bin/") + name; };
        // Here "/media" is listed in the mount table again, but for sdy1 instead of sdz1. A check
        // that looks just for the mount point would report success, so the device has to be
        // compared as well.
        installCp("#!/bin/sh\n" + tool("rm") + " \"$SIM_ROOT/media\" && " + tool("ln") + " -s \"$SIM_ROOT/dev/sdy1\""
                  + " \"$SIM_ROOT/media\" && echo '/dev/sdy1 /media vfat rw 0 0' > \"$SIM_ROOT/proc/mounts\""
                  + " && exec " + tool("cp") + " \"$@\"\n");
        About* about = new About(nullptr);
        DialogAnswerer answers;
        EXPECT_EQ(exportOnce(about, answers), QStringList{"Copy failed!"});
        // The second disk must stay empty although "/media" leads to it by the time the copy runs.
        EXPECT_TRUE(fs::is_empty(testsupport::sandboxPath("/dev/sdy1"))) << "the copy went onto the first disk";
        about->close();
        waitMs(0);
    }
}

// ---------------------------------------------------------------------------
// Factory reset

class FactoryResetTest : public SystemPagesTest
{
protected:
    void SetUp() override
    {
        SystemPagesTest::SetUp();
        // Fills the data folder with the kinds of entries a reset has to deal with: nested
        // folders, a name with blanks, a hidden file, a hidden folder and a link that leads out of
        // the folder.
        fs::remove_all(data());
        testsupport::makeDirs(data() + "/folder/inner");
        testsupport::writeFile(data() + "/job.gcode", "G28\n");
        testsupport::writeFile(data() + "/name with blanks.gx", "x");
        testsupport::writeFile(data() + "/folder/inner/deep.gcode", "x");
        testsupport::writeFile(data() + "/.resume_print_file", "12");
        testsupport::makeDirs(data() + "/.hidden");
        testsupport::writeFile(outside(), "keep me");
        // If the clearing followed links it would destroy the target, so the target lies outside
        // the folder and its content is checked afterwards.
        fs::create_symlink(outside(), data() + "/link");
        testsupport::fakewifi::reset();
        testsupport::fakewifi::addNetwork("home");
        ASSERT_EQ(testsupport::fakewifi::networks().size(), 1u);
        testsupport::writeFile(wifiFile(), "ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n\n"
                                           "network={\n\tssid=\"home\"\n\tkey_mgmt=NONE\n}\n");
        // The values from here on differ from those the reset brings, for example ratios 1, 2, 3,
        // 4 against 80, 80, 400, 93. A setting the reset forgot would therefore show.
        config()->setLedStatus(false);
        config()->setBuzzerStatus(false);
        config()->setFilamentDetect(false);
        config()->setPowerOffResumePrintStatus(false);
        config()->setAutoSwitch(true);
        config()->setTransmissionRatio(1, 2, 3, 4);
        config()->setPrinterLanguage("german");
    }
    static std::string data() { return testsupport::sandboxPath("/data"); }
    static std::string outside() { return testsupport::sandboxPath("/outside-target"); }
    static std::string wifiFile() { return testsupport::sandboxPath("/opt/wifi/wpa_supplicant.conf"); }
    // The supplicant calls other than the connectivity watch's "status".
    static std::vector<std::vector<std::string>> reconfigureCalls()
    {
        std::vector<std::vector<std::string>> calls;
        for (const auto& call : testsupport::fakeToolCalls("wpa_cli")) {
            if (call.empty() || call.back() != "status")
                calls.push_back(call);
        }
        return calls;
    }
    static std::vector<std::string> dataNames()
    {
        // Names of the top level only, sorted because a directory iterator gives no fixed order.
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(data()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(FactoryResetTest, NoChangesNothing)
{
    // Content and names are taken before the page opens and compared after the cancel, so a change
    // made before the question was answered would be found too.
    const std::string configBefore = testsupport::readFile(testsupport::sandboxPath("/opt/PROGRAM/config/config.json"));
    const std::string wifiBefore = testsupport::readFile(wifiFile());
    const auto namesBefore = dataNames();
    Setting* page = openSettings();
    tap(tool(page, "down"));
    answerConfirmation(page, "cancel");
    pressRow(page, "Factory Reset");
    waitMs(0);
    EXPECT_EQ(FactorySetting::instFactorySetting, nullptr);
    EXPECT_EQ(testsupport::readFile(testsupport::sandboxPath("/opt/PROGRAM/config/config.json")), configBefore);
    EXPECT_EQ(testsupport::readFile(wifiFile()), wifiBefore);
    EXPECT_EQ(dataNames(), namesBefore);
    EXPECT_EQ(label(page, "show"), QStringLiteral("2/2"));
}

TEST_F(FactoryResetTest, YesRestoresSettingsClearsDataAndForgetsNetworks)
{
    patientReplies();
    // Mode 1 is the one in which the reset tells the supplicant to read its file again; the test
    // with mode 2 expects no such call.
    window->networkMode = 1;
    QCoreApplication::installTranslator(Language::translator);
    Language::translator->load(QStringLiteral(":/Resource/translations/firmware_german"));
    // Sets the window's texts again from the loaded German file, so that the return to English
    // after the reset can be seen.
    window->initView();
    ASSERT_EQ(text("showTool"), QStringLiteral("Optionen"));
    Setting* page = openSettings();
    tap(tool(page, "down"));
    // Both records are cleared after the page opened, as opening it sends a light command; what
    // remains comes from the reset.
    board().clearRecord();
    testsupport::clearFakeToolCalls("wpa_cli");
    answerConfirmation(page, "ok");
    // The list was built under the German translation, so the row is found by its German text.
    pressRow(page, "Werkseinstellungen");
    waitMs(0);

    EXPECT_EQ(FactorySetting::instFactorySetting, nullptr);
    EXPECT_TRUE(config()->getLedStatus());
    EXPECT_TRUE(config()->getBuzzerStatus());
    EXPECT_TRUE(config()->getFilamentDetect());
    EXPECT_TRUE(config()->getPowerOffResumePrintStatus());
    EXPECT_FALSE(config()->getAutoSwitch());
    EXPECT_EQ(config()->getTransmissionRatioX(), 80);
    EXPECT_EQ(config()->getTransmissionRatioY(), 80);
    EXPECT_EQ(config()->getTransmissionRatioZ(), 400);
    EXPECT_EQ(config()->getTransmissionRatioE(), 93);
    EXPECT_EQ(config()->getPrinterLanguage(), "english");

    // Names that begin with a dot survive the clearing, file and folder alike; the job files, the
    // folder tree and the link are gone.
    EXPECT_EQ(dataNames(), (std::vector<std::string>{".hidden", ".resume_print_file"}));
    EXPECT_EQ(testsupport::readFile(outside()), "keep me");
    // The two lines ahead of the first network block stay, and the blank line after them goes with
    // the block.
    EXPECT_EQ(testsupport::readFile(wifiFile()), "ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n");
    EXPECT_EQ(reconfigureCalls(), (std::vector<std::vector<std::string>>{{"-i", "wlan0", "reconfigure"}}));
    EXPECT_TRUE(testsupport::fakewifi::networks().empty());

    EXPECT_EQ(text("showTool"), QStringLiteral("Settings"));
    EXPECT_EQ(label(page, "show"), QStringLiteral("2/2"));
    EXPECT_EQ(rowTexts(page).first(), QStringLiteral("Buzzer"));
    EXPECT_TRUE(rowIcon(page, "Buzzer", "open.png"));
    // One command for the whole reset: the light status goes from off to on, which needs M145.
    EXPECT_EQ(received(), std::vector<std::string>{"M145"});
}

TEST_F(FactoryResetTest, OutsideStationModeTheSupplicantIsNotCalled)
{
    window->networkMode = 2;
    testsupport::clearFakeToolCalls("wpa_cli");
    FactorySetting::instFactorySetting = new FactorySetting(nullptr);
    // No settings page is open here, so the window owns the timer.
    answerConfirmation(window.get(), "ok");
    FactorySetting::instFactorySetting->recoveryFactorySetting();
    waitMs(0);
    EXPECT_EQ(testsupport::readFile(wifiFile()), "ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n");
    EXPECT_TRUE(reconfigureCalls().empty());
}

TEST(FactoryResetData, RefusesAFolderOutsideTheSandbox)
{
    EXPECT_FALSE(FactorySetting::clearDataFolder(QStringLiteral("/tmp")));
    // Appending "x" gives a path that begins with the same characters as the sandbox root but is a
    // sibling of it: for a root "/a/box" it is "/a/boxx/data". A comparison of the beginning
    // without the separator would accept it.
    EXPECT_FALSE(FactorySetting::clearDataFolder(QString::fromStdString(testsupport::sandboxRoot() + "x/data")));
}

// ---------------------------------------------------------------------------
// Serial-number scan screen

class ScannerTest : public SystemPagesTest
{
protected:
    // A named pipe stands in for the input device, so a test can write key events and the page's
    // reader blocks as on a real device. An old pipe is removed first, since `mkfifo` fails on an
    // existing path.
    void SetUp() override
    {
        SystemPagesTest::SetUp();
        fs::remove(device());
        testsupport::makeDirs(testsupport::sandboxPath("/dev/input"));
        ASSERT_EQ(::mkfifo(device().c_str(), 0600), 0);
        fs::remove(testsupport::sandboxPath("/etc/MAC"));
    }
    void TearDown() override
    {
        // The writer is closed before the common teardown; a reader still waiting on the pipe then
        // gets end of file instead of blocking on.
        if (m_writer >= 0)
            ::close(m_writer);
        SystemPagesTest::TearDown();
        fs::remove(device());
    }
    static std::string device() { return testsupport::sandboxPath("/dev/input/event1"); }
    Scanner* open()
    {
        Scanner* s = new Scanner(QStringLiteral("/dev/input/event1"), nullptr);
        s->show();
        // Opened after the page on purpose: opening a pipe for writing with `O_NONBLOCK` fails
        // with ENXIO as long as no reader has it open. The check below thus also shows that the
        // page has opened its device.
        m_writer = ::open(device().c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_GE(m_writer, 0);
        return s;
    }
    void send(unsigned short type, unsigned short code, int value)
    {
        struct input_event e {};
        e.type = type;
        e.code = code;
        e.value = value;
        // An event goes out in a single write. It is far smaller than `PIPE_BUF`, so it reaches
        // the reader whole and not in pieces.
        ASSERT_EQ(::write(m_writer, &e, sizeof(e)), static_cast<ssize_t>(sizeof(e)));
    }
    // Value 1 is the press and 0 the release, as the kernel reports them; a character must be
    // taken from just one of the two.
    void key(unsigned short code)
    {
        send(EV_KEY, code, 1);
        send(EV_KEY, code, 0);
    }
    static QString shown(Scanner* s) { return s->findChild<QToolButton*>("lineEdit")->text(); }

    int m_writer = -1;
};

// Traced through: A, 1 and B add a character each, the shift and minus keys, the event of another
// type and the unknown code 300 add none, and the held 2 adds two. Enter then shows "A1B22".
TEST_F(ScannerTest, ShowsEachCodeEndedByEnterAndIgnoresOtherKeys)
{
    Scanner* s = open();
    EXPECT_EQ(s->start(), 1);
    EXPECT_EQ(s->findChild<QToolButton*>("showMACAddress")->text(), QStringLiteral("No ethernet mac found"));
    key(KEY_A);
    key(KEY_LEFTSHIFT);
    key(KEY_1);
    key(KEY_MINUS);
    send(EV_MSC, 4, 30);
    send(EV_KEY, 300, 1);
    key(KEY_B);
    send(EV_KEY, KEY_2, 1);
    // Value 2 is the kernel's repeat of a held key and counts as one more character, hence "22".
    send(EV_KEY, KEY_2, 2);
    send(EV_KEY, KEY_2, 0);
    key(KEY_ENTER);
    EXPECT_TRUE(waitUntil([&] { return shown(s) == QStringLiteral("A1B22"); })) << shown(s).toStdString();
    // An Enter with no characters before it must not replace the shown code by an empty one.
    key(KEY_ENTER);
    waitMs(100);
    EXPECT_EQ(shown(s), QStringLiteral("A1B22"));

    tap(s->findChild<QToolButton*>("ok"));
    EXPECT_EQ(config()->getPrinterSerialNumber(), "A1B22");
    EXPECT_TRUE(waitUntil([] { return Scanner::instScanner == nullptr; }));
}

TEST_F(ScannerTest, ShowsTheTrimmedMacAndClosesPromptlyWhileTheReaderWaits)
{
    // The first line is shown with the blanks around it removed; the second line must not appear.
    testsupport::writeFile(testsupport::sandboxPath("/etc/MAC"), " 00:11:22:33:44:55 \nsecond\n");
    Scanner* s = open();
    EXPECT_EQ(s->findChild<QToolButton*>("showMACAddress")->text(), QStringLiteral("MAC: 00:11:22:33:44:55"));
    tap(s->findChild<QToolButton*>("clear"));
    QElapsedTimer clock;
    clock.start();
    // No key was sent and the write end is still open, so the reader sits in its read when the
    // page closes. The emptied field is stored as an empty serial number.
    tap(s->findChild<QToolButton*>("ok"));
    waitMs(0);
    EXPECT_EQ(Scanner::instScanner, nullptr);
    // A reader left in its blocking read would hold the page for good.
    EXPECT_LT(clock.elapsed(), testsupport::kHangLimitMs);
    EXPECT_EQ(config()->getPrinterSerialNumber(), "");
}

// ---------------------------------------------------------------------------
// Pictures (scripts/screenshots.sh)

class ScreenshotsSystemPages : public ScannerTest
{
};

// Takes the pictures in one run, with values fixed beforehand so that they look the same each
// time. It does little checking and is skipped without a screen.
TEST_F(ScreenshotsSystemPages, SettingsLanguageAboutResetAndScan)
{
    SKIP_WITHOUT_SCREEN();
    loadResources();
    // The program starts with the translation of its language, English too
    // (it corrects the forms' texts).
    if (!Language::translator)
        Language::translator = new QTranslator(nullptr);
    ASSERT_TRUE(Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english")));
    QCoreApplication::installTranslator(Language::translator);
    const QString area = QStringLiteral("systempages");
    Setting* page = openSettings();
    testsupport::saveScreenshot(area, "setting-page1");
    tap(tool(page, "down"));
    testsupport::saveScreenshot(area, "setting-page2");
    // A row stays selected after its page closed: its arrow keeps its colours.
    page->findChild<QTableWidget*>()->selectRow(2);
    testsupport::saveScreenshot(area, "setting-page2-row-selected");
    page->findChild<QTableWidget*>()->clearSelection();

    config()->setPrinterLanguage("german");
    Language* language = new Language(nullptr);
    language->show();
    testsupport::saveScreenshot(area, "language-german-marked");
    language->close();
    // Back to English so that the stored language fits the loaded translation for the pictures
    // that follow.
    config()->setPrinterLanguage("english");

    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/kernel/3.2.1"));
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/library/1.0.7"));
    config()->setPrinterTotalTime(150);
    window->setNetworkConnectedStatus(true);
    window->ipAddress = QStringLiteral("192.168.1.23");
    About* about = new About(nullptr);
    about->show();
    // Two refresh periods of 50 ms, so that the address is on the page before its picture is
    // taken.
    waitMs(100);
    testsupport::saveScreenshot(area, "about-screen1");
    tap(tool(about, "down"));
    testsupport::saveScreenshot(area, "about-screen2");
    about->close();
    window->setNetworkConnectedStatus(false);

    // Does the work of `answerConfirmation` with a picture in between. It runs from a timer
    // because the question is up while the press below is still being handled; cancel then leaves
    // the data as it is.
    QTimer grab;
    grab.setInterval(20);
    QObject::connect(&grab, &QTimer::timeout, [&grab, area] {
        TwoButtonDialog* q = TwoButtonDialog::instTwoButtonDialog;
        if (!q || !q->isVisible() || OneTimesClicked()->isHasClicked())
            return;
        grab.stop();
        testsupport::saveScreenshot(area, "factoryreset-confirm");
        tap(q->findChild<QToolButton*>("cancel"));
    });
    grab.start();
    pressRow(page, "Factory Reset");
    waitMs(0);
    page->close();

    testsupport::writeFile(testsupport::sandboxPath("/etc/MAC"), "00:11:22:33:44:55\n");
    Scanner* scanner = open();
    for (unsigned short code : {KEY_S, KEY_N, KEY_2, KEY_0, KEY_2, KEY_6, KEY_A, KEY_B, KEY_ENTER})
        key(code);
    // Events are read behind the test's back, so the picture waits until the full code is on the
    // screen.
    ASSERT_TRUE(waitUntil([&] { return shown(scanner) == QStringLiteral("SN2026AB"); }));
    testsupport::saveScreenshot(area, "scanner-code");
    scanner->close();
    QCoreApplication::removeTranslator(Language::translator);
}

}  // namespace
