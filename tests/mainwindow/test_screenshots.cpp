// Pictures of the home screen, of every page it can open and of every
// dialog over it, grabbed from the screen (scripts/screenshots.sh).
#include "tests/mainwindow/mainwindowtest.h"
#include "tests/mainwindow/printpagetest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/about.h"
#include "UI/abspreheat.h"
#include "UI/buildpreview.h"
#include "UI/buildprint.h"
#include "UI/control.h"
#include "UI/factorysetting.h"
#include "UI/home.h"
#include "UI/keyboard.h"
#include "UI/language.h"
#include "UI/leveling.h"
#include "UI/manual.h"
#include "UI/preheat.h"
#include "UI/printdetail.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/showtempsetting.h"
#include "UI/showdisk.h"
#include "UI/steeringenginedebug.h"
#include "UI/transmissionratio.h"
#include "UI/udiskandlocalmemory.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "tests/support/fake_wifi.h"
#include "tests/support/screenshot.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>

using namespace mwtest;
using namespace widgettest;

namespace {

// Puts the program into chosen states and saves pictures of the screen; the checks mostly guard
// the set-up, not the looks. Data comes from scripted temperature replies, stored settings and
// small job files, and slots are invoked by name to draw what timers would otherwise draw.
// Timings, settings and board replies are shared by everything that follows, so they are put back
// after use. savePrintControl() has to run inside savePrintPages(), which writes its job file and
// holds the print page's timers back.
class Screenshots : public MainWindowTest
{
protected:
    // Shows `widget` over the home screen, takes the picture of the screen
    // and closes the widget again (the home screen itself stays).
    void save(const QString& area, QWidget* widget, const QString& name)
    {
        // The widget may already be visible, as when several pictures are taken of one dialog;
        // show() then changes nothing.
        widget->show();
        testsupport::saveScreenshot(area, name);
        // The fixture owns the window and later pictures need it as their background, so it is
        // never closed here.
        if (widget != window.get())
            widget->close();
        // Runs the events left by the close, so that the old widget is gone from the next picture.
        waitMs(0);
    }
    void save(QWidget* widget, const QString& name) { save(QStringLiteral("mainwindow"), widget, name); }

    // The print page of `path` while it heats (nothing heats or homes: the
    // page's timers are held back by the caller).
    void saveHeatingPrintPage(const QString& area, const std::string& path, const char* name)
    {
        // A failed ASSERT returns from this helper only, and the calling test goes on with its
        // next picture.
        ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(path), false));
        // With the timers held back nothing else fills in the temperatures. Invoking the slot by
        // name works whatever its access level.
        QMetaObject::invokeMethod(BuildPrint::instBuildPrint, "showExtruderTemp");
        save(area, BuildPrint::instBuildPrint, QString::fromLatin1(name));
        waitMs(0);
    }

    // The print page heating, printing a "gx" job and a plain job, and the
    // message for a refused job file.
    void savePrintPages()
    {
        // A reference to the timings the program itself reads, so the values changed here are
        // saved first and restored at the end.
        Timings& t = mutableTimings();
        const int savedStartDelay = t.printPageStartDelayMs;
        const int savedTick = t.printPageTickMs;
        // An hour in milliseconds, far longer than the pictures take.
        t.printPageStartDelayMs = 3600 * 1000;  // the view only: nothing heats or homes
        t.printPageTickMs = 3600 * 1000;
        board().clearScriptedReplies();
        board().scriptReply("M105", "T:152 /210 B:48 /60", -1);
        // The direct connection runs the slot before the call returns, so the window knows the
        // scripted temperatures when the page opens. The result is false if the slot cannot be
        // invoked, hence the ASSERT.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));

        const std::string gxPath = testsupport::sandboxPath("/data/FlowerPot_0.2mm_PLA.gx");
        writeGxJob(gxPath);
        const std::string plainPath = testsupport::sandboxPath("/data/calibration_cube.gcode");
        testsupport::writeFile(plainPath, "M140 S60\nM104 S210\nG28\n");

        saveHeatingPrintPage(QStringLiteral("mainwindow"), gxPath, "page-buildprint-heating");

        // The earlier reply is removed first; from here on both heaters report that they have
        // reached their targets.
        board().clearScriptedReplies();
        board().scriptReply("M105", "T:210 /210 B:60 /60", -1);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
        const auto printing = [this](const std::string& path, const char* name) {
            // The page is opened as a resumed print, so the stored resume values have to be set
            // before openPage().
            config()->setPowerOffResumePrintTime(4020);
            config()->setPrintDetail(210, 60, 110, 15);
            ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(path), true));
            printpagetest::LivePage page = BuildPrint::instBuildPrint;
            // Enabled by hand so that the picture shows usable buttons although no print is
            // running.
            for (QToolButton* b : page->findChildren<QToolButton*>())
                b->setEnabled(true);
            // The argument type given by Q_ARG must match the slot's parameter, so the value has
            // to be a float; a double would make the call fail.
            QMetaObject::invokeMethod(page, "showPrintProgress", Q_ARG(float, 0.42f));
            QMetaObject::invokeMethod(page, "showExtruderTemp");
            save(page, name);
            waitMs(0);
        };
        printing(gxPath, "page-buildprint-printing-gx");
        printing(plainPath, "page-buildprint-printing-plain");

        // A refused file: the message is grabbed while its modal loop runs.
        const std::string badPath = testsupport::sandboxPath("/data/too_big.gcode");
        testsupport::writeFile(badPath, "M118 X300 Y300 Z10\nM104 S210\n");
        // openPage() does not return while its message is open, so the picture has to be taken
        // from inside the message's own event loop. The timer is therefore started before the call
        // and looks for the message every 20 ms.
        QTimer grab;
        grab.setInterval(20);
        QObject::connect(&grab, &QTimer::timeout, [this, &grab] {
            OneButtonDialog* message = OneButtonDialog::instOneButtonDialog;
            if (!message || !message->isVisible())
                return;
            // Stopped before the picture is taken, so that no second timeout can repeat it.
            grab.stop();
            testsupport::saveScreenshot(QStringLiteral("mainwindow"), QStringLiteral("dialog-file-format-error"));
            // Closing the message ends its loop and lets openPage() return.
            message->close();
        });
        grab.start();
        EXPECT_FALSE(BuildPrint::openPage(QString::fromStdString(badPath), false));
        waitMs(0);

        // Called before the timings are restored, because its pages must not start heating either.
        savePrintControl();

        // The reply the home screen test set up for a running machine, so that the pages after
        // this one show those temperatures again.
        board().clearScriptedReplies();
        board().scriptReply("M105", "T:205 /210 B:58 /60", -1);
        t.printPageStartDelayMs = savedStartDelay;
        t.printPageTickMs = savedTick;
    }

    // The print page paused, cancelling, with its adjust dialog, and the
    // out-of-material and over-temperature messages.
    void savePrintControl()
    {
        // The file was written by savePrintPages().
        const std::string path = testsupport::sandboxPath("/data/calibration_cube.gcode");
        config()->setPowerOffResumePrintTime(4020);
        ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(path), true));
        printpagetest::LivePage page = BuildPrint::instBuildPrint;
        QMetaObject::invokeMethod(page, "showPrintProgress", Q_ARG(float, 0.42f));
        QMetaObject::invokeMethod(page, "showExtruderTemp");
        QMetaObject::invokeMethod(page, "printPause");
        // The enabled button is the sign that the pause is complete; an earlier picture would show
        // the page halfway.
        ASSERT_TRUE(waitUntil([page] { return page->findChild<QToolButton*>("play_pause")->isEnabled(); }));
        // The picture is taken directly and not through save(), which would close the page that
        // the next pictures need.
        testsupport::saveScreenshot(QStringLiteral("mainwindow"), QStringLiteral("page-buildprint-paused"));

        PrintDetail* adjust = new PrintDetail(true, false, 0, nullptr);
        adjust->show();
        testsupport::saveScreenshot(QStringLiteral("mainwindow"), QStringLiteral("dialog-printdetail-over-page"));
        // Closes the dialog alone; the paused page stays underneath for the next picture.
        adjust->close();

        // Both are needed: with detection on and no filament, pressing play on the paused page
        // brings up the message instead of resuming.
        config()->setFilamentDetect(true);
        board().setFilamentPresent(false);
        QMetaObject::invokeMethod(page, "on_play_pause_pressed");
        testsupport::saveScreenshot(QStringLiteral("mainwindow"), QStringLiteral("dialog-out-of-material"));
        OneButtonDialog::instOneButtonDialog->close();
        // Put back so that later pages do not find the filament missing.
        board().setFilamentPresent(true);
        waitMs(0);

        // Cancelling would close the page after this wait. An hour keeps the cancelling view up
        // until the test closes the page itself.
        mutableTimings().printPageCloseWaitMs = 3600 * 1000;
        QMetaObject::invokeMethod(page, "slot_printQuit");
        testsupport::saveScreenshot(QStringLiteral("mainwindow"), QStringLiteral("page-buildprint-cancelling"));
        page->close();
        waitMs(0);
        // A newly made Timings holds the built-in value, so no copy had to be kept.
        mutableTimings().printPageCloseWaitMs = Timings().printPageCloseWaitMs;

        // A new page opened as a fresh print, since the cancelled one is closed.
        ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(path), false));
        board().clearScriptedReplies();
        // A reading of 292 against a target of 210 is what brings up the over-temperature message
        // once the page looks at the temperatures.
        board().scriptReply("M105", "T:292 /210 B:60 /60", -1);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
        QMetaObject::invokeMethod(BuildPrint::instBuildPrint, "showExtruderTemp");
        waitMs(0);
        testsupport::saveScreenshot(QStringLiteral("mainwindow"), QStringLiteral("dialog-over-temperature"));
        // The picture is taken whether or not the message came up, so there may be nothing to
        // close.
        if (OneButtonDialog::instOneButtonDialog)
            OneButtonDialog::instOneButtonDialog->close();
        waitMs(0);
    }
};

TEST_F(Screenshots, HomeScreenAndPages)
{
    // Stands first so that no window is made when there is no screen to grab.
    SKIP_WITHOUT_SCREEN();
    createWindow();
    save(window.get(), "home-start");

    // A running machine: temperatures, a USB disk and Wi-Fi with internet.
    pollByHand();
    board().scriptReply("M105", "T:205 /210 B:58 /60", -1);
    // Replaces the lookup of the machine's own address, so that the picture does not depend on the
    // network of the computer running the test.
    MainWindow::setLocalIpSource([](const std::string&, std::string& ip) {
        ip = "192.168.1.5";
        return 0;
    });
    window->networkMode = 1;
    window->setAssignIPToConnectedNetworkStatus(true);
    window->usbUp();
    // The flags above are only stored values; the update makes the home screen show them before
    // the picture.
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
    save(window.get(), "home-running");
    // Only this flag changes, so the two home pictures differ in the internet state alone.
    window->setAssignIPToConnectedNetworkStatus(false);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
    save(window.get(), "home-no-internet");

    save(new UDiskAndLocalMemory(nullptr), "page-udiskandlocalmemory");
    save(new Setting(nullptr), "page-setting");
    save(new Control(nullptr), "page-control");
    save(new Leveling(nullptr), "page-leveling");
    save(new Manual(nullptr), "page-manual");
    save(new Home(nullptr), "page-home");
    save(new Preheat(200, 60, nullptr), "page-preheat");
    save(new SteeringEngineDebug(nullptr), "page-steeringenginedebug");
    // The filament pages, the corner wizard and the Z calibration run the
    // machine: test_filament and test_levelling take their pictures.
    save(new About(nullptr), "page-about");
    save(new Language(nullptr), "page-language");
    save(new FactorySetting(nullptr), "page-factorysetting");
    save(new Update(false, nullptr), "page-update");
    save(new Scanner(QStringLiteral("/dev/input/event1"), nullptr), "page-scanner");
    save(new ShowDisk(FROM_LOCAL_MEMORY, nullptr), "page-showdisk");
    save(new BuildPreview(mwtest::jobFile("cube.gcode"), nullptr), "page-buildpreview");
    // Puts its timings and temperatures back, so the pages after it are taken under the same
    // conditions as those before.
    savePrintPages();
    save(new PrintDetail(true, false, 0, nullptr), "page-printdetail");
    save(new AdjustAngleDialog(QStringLiteral("Warning"), QStringLiteral("Adjust servo angle to \ncomplete program upgrade"),
                               QString(), nullptr),
         "dialog-adjustangle");
    save(new SendFileDialog(QStringLiteral("Receive file"), nullptr), "dialog-sendfile");
    save(new SendFileDialog(QStringLiteral("CRC ERROR"), nullptr), "dialog-sendfile-crc-error");
}

void pressButton(QWidget* root, const char* name)
{
    // setDown() changes only the look of the button and emits no pressed signal, so no handler
    // runs and the dialog stays open for its picture.
    root->findChild<QToolButton*>(name)->setDown(true);
}

// Every message dialog and the keyboard's pages over the home screen.
TEST_F(Screenshots, DialogsAndKeyboard)
{
    SKIP_WITHOUT_SCREEN();
    loadResources();
    createWindow();
    const QString area = QStringLiteral("dialogs");

    auto* two = new TwoButtonDialog("", "Are you sure you want to\ndelete this file?", "", "", nullptr);
    two->show();
    // Taken without save(), because the same dialog is needed again for the pressed picture.
    testsupport::saveScreenshot(area, "twobuttondialog");
    pressButton(two, "ok");
    save(area, two, "twobuttondialog-pressed");

    save(area, new OneButtonDialog("", "Mount USB disk failed!", "", nullptr), "onebuttondialog");
    save(area, new NoButtonDialog("Machine stoppage", "Please reboot the machine", nullptr), "nobuttondialog");

    auto* progress = new ProgressDialog("", "Copying...", nullptr);
    // The maximum comes first so that 420 is measured against 1000, which draws the bar at 42
    // percent.
    progress->setMax(1000);
    progress->setValue(420);
    save(area, progress, "progressdialog");

    save(area, new OneLableDialog("Scanning...", nullptr), "onelabledialog");

    // One keyboard goes through all of its pages. Each slot below starts from the page the one
    // before it left, so their order cannot be changed.
    auto* kb = new Keyboard(false, "name:Printer 1", nullptr);
    kb->show();
    testsupport::saveScreenshot(area, "keyboard-digits");
    QMetaObject::invokeMethod(kb, "on_letter_pressed");
    testsupport::saveScreenshot(area, "keyboard-letters-1");
    QMetaObject::invokeMethod(kb, "on_down_pressed");
    QMetaObject::invokeMethod(kb, "on_pushButton_cap_1_pressed");
    testsupport::saveScreenshot(area, "keyboard-letters-2-upper");
    QMetaObject::invokeMethod(kb, "on_sign_pressed");
    // Shows one key held down without typing its character.
    pressButton(kb, "pushButton_sign_at");
    testsupport::saveScreenshot(area, "keyboard-symbols-1");
    QMetaObject::invokeMethod(kb, "on_down_pressed");
    save(area, kb, "keyboard-symbols-2");

    // The first argument is given at construction, so the password form needs a keyboard of its
    // own.
    save(area, new Keyboard(true, "password:abc", nullptr), "keyboard-password");
}

// The home screen and the pages with the most text in each language; the
// environment's SCREENSHOT_LANGUAGES ("german,thai") narrows the list.
TEST_F(Screenshots, TextHeavyPagesInEveryLanguage)
{
    SKIP_WITHOUT_SCREEN();
    loadResources();
    namespace fw = testsupport::fakewifi;
    // The fake Wi-Fi state outlives a single test, so it is cleared both here and at the end.
    fw::reset();
    createWindow();
    pollByHand();
    waitMs(timings().wifiBringUpDelayMs + 50);  // past the Wi-Fi start
    // Laid out like the output of iwlist, with two networks of different strength; only the first
    // has a WPA2 line.
    fw::setScan(0, "wlan0     Scan completed :\n"
                   "          Cell 1 - Address: 02:00:00:00:00:01\n"
                   "                    ESSID:\"Home\"\n"
                   "                    Quality=40/70  Signal level=-40 dBm\n"
                   "                    IE: IEEE 802.11i/WPA2 Version 1\n"
                   "          Cell 2 - Address: 02:00:00:00:00:02\n"
                   "                    ESSID:\"Workshop\"\n"
                   "                    Quality=30/70  Signal level=-60 dBm\n");
    window->wifi->wifiStaStart();
    window->networkMode = 1;

    Timings& t = mutableTimings();
    // A full copy, so that one assignment at the end restores every timing at once.
    const Timings saved = t;
    t.printPageStartDelayMs = 3600 * 1000;  // the print page is only looked at
    t.printPageTickMs = 3600 * 1000;
    // Never cleared inside the loop, so the pages show the same temperatures in each language.
    board().scriptReply("M105", "T:152 /210 B:48 /60", -1);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
    const std::string job = testsupport::sandboxPath("/data/calibration_cube.gcode");
    testsupport::writeFile(job, "M140 S60\nM104 S210\nG28\n");

    const QStringList languages = testsupport::screenshotLanguages();
    // The translator is shared with the language page through a static pointer, so one is made
    // only if none exists yet.
    if (!Language::translator)
        Language::translator = new QTranslator(nullptr);
    for (const QString& code : languages) {
        SCOPED_TRACE(code.toStdString());
        // Must come before the pages are built, since they choose their fonts by it.
        config()->setPrinterLanguage(code.toStdString());  // pages with a font per language
        // Removed before the load and installed after it, so that the application announces the
        // language change only when the new texts are in place. For "german" the file loaded is
        // firmware_german.
        QCoreApplication::removeTranslator(Language::translator);
        ASSERT_TRUE(Language::translator->load(QStringLiteral(":/Resource/translations/firmware_") + code));
        QCoreApplication::installTranslator(Language::translator);
        // The window was built before the switch and has to set its texts again; the pages below
        // are created afterwards and need no such call.
        window->initView();
        // A folder for each language keeps pictures of the same name apart.
        const QString area = QStringLiteral("languages/") + code;
        save(area, window.get(), QStringLiteral("home"));
        save(area, new Setting(nullptr), QStringLiteral("page-setting"));
        save(area, new Control(nullptr), QStringLiteral("page-control"));
        save(area, new About(nullptr), QStringLiteral("page-about"));
        save(area, new Leveling(nullptr), QStringLiteral("page-leveling"));
        save(area, new ShowTempSetting(nullptr), QStringLiteral("page-temperature-list"));
        save(area, new ABSPreHeat(nullptr), QStringLiteral("page-abs-preset"));
        save(area, new TransmissionRatio(nullptr), QStringLiteral("page-steps-per-unit"));
        saveHeatingPrintPage(area, job, "page-buildprint");
        // The dialog is given finished text, so the translation is looked up here. The source text
        // must match the translation file exactly, line break included, or the English comes back.
        save(area,
             new TwoButtonDialog(QString(), QCoreApplication::translate("MainWindow", "Resume the uncompleted\nprint job?"),
                                 QCoreApplication::translate("MainWindow", "YES"),
                                 QCoreApplication::translate("MainWindow", "NO"), nullptr),
             QStringLiteral("dialog-question"));
        // The guarded pointer turns null when the page is destroyed, which is what the last wait
        // of the loop looks for.
        QPointer<WIFIPage> wifi = new WIFIPage(nullptr);
        wifi->show();
        waitMs(20);
        // The scanning message lies over the page. It may be either destroyed or just hidden once
        // the list is filled, so both count as gone.
        ASSERT_TRUE(waitUntil([] { return !OneLableDialog::instOneLableDialog || !OneLableDialog::instOneLableDialog->isVisible(); }));
        save(area, wifi, QStringLiteral("page-wifi"));
        waitUntil([&] { return wifi.isNull(); });
    }
    QCoreApplication::removeTranslator(Language::translator);
    // Loaded again but not installed: texts now come from the source strings, and the shared
    // translator is left holding English.
    Language::translator->load(QStringLiteral(":/Resource/translations/firmware_english"));
    config()->setPrinterLanguage("english");
    t = saved;
    fw::reset();
}

}  // namespace
