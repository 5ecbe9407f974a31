// Offscreen pictures of the home screen and of every page it can open,
// written to $SCREENSHOT_DIR (scripts/screenshots.sh sets it) for a look by eye.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/sendfiledialog.h"
#include "UI/about.h"
#include "UI/buildpreview.h"
#include "UI/buildprint.h"
#include "UI/control.h"
#include "UI/factorysetting.h"
#include "UI/home.h"
#include "UI/language.h"
#include "UI/leveling.h"
#include "UI/manual.h"
#include "UI/preheat.h"
#include "UI/printdetail.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/showdisk.h"
#include "UI/steeringenginedebug.h"
#include "UI/udiskandlocalmemory.h"
#include "UI/update.h"
#include "UI/wifipage.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QToolButton>

#include <cstdlib>

using namespace mwtest;
using namespace widgettest;

namespace {

QString outputDir()
{
    const char* dir = std::getenv("SCREENSHOT_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

class Screenshots : public MainWindowTest
{
protected:
    // The screen as the user sees it: the home screen behind, the widget on top.
    void save(QWidget* widget, const QString& name)
    {
        widget->show();
        waitMs(30);
        QPixmap screen(272, 480);
        QPainter painter(&screen);
        painter.drawPixmap(0, 0, window->grab());
        if (widget != window.get())
            painter.drawPixmap(widget->pos(), widget->grab());
        painter.end();
        const QString path = QDir(outputDir()).filePath(name + ".png");
        EXPECT_TRUE(screen.save(path)) << path.toStdString();
        if (widget != window.get())
            widget->close();
        waitMs(0);
    }

    // The print page heating, printing a "gx" job and a plain job, and the
    // message for a refused job file.
    void savePrintPages()
    {
        Timings& t = mutableTimings();
        const int savedStartDelay = t.printPageStartDelayMs;
        const int savedTick = t.printPageTickMs;
        t.printPageStartDelayMs = 3600 * 1000;  // the view only: nothing heats or homes
        t.printPageTickMs = 3600 * 1000;
        board().clearScriptedReplies();
        board().scriptReply("M105", "T:152 /210 B:48 /60", -1);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));

        std::string gx(60, '\0');
        const auto put32 = [&gx](int at, unsigned v) {
            for (int i = 0; i < 4; ++i)
                gx[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
        };
        put32(0x10, 60);
        put32(0x14, 60);
        put32(0x18, 60);
        put32(0x1C, 5400);
        const std::string gxPath = testsupport::sandboxPath("/data/FlowerPot_0.2mm_PLA.gx");
        testsupport::writeFile(gxPath, gx + "M140 S60\nM104 S210\nG28\n");
        const std::string plainPath = testsupport::sandboxPath("/data/calibration_cube.gcode");
        testsupport::writeFile(plainPath, "M140 S60\nM104 S210\nG28\n");

        ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(gxPath), false));
        QMetaObject::invokeMethod(BuildPrint::instBuildPrint, "showExtruderTemp");
        save(BuildPrint::instBuildPrint, "page-buildprint-heating");
        waitMs(0);

        board().clearScriptedReplies();
        board().scriptReply("M105", "T:210 /210 B:60 /60", -1);
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
        const auto printing = [this](const std::string& path, const char* name) {
            config()->setPowerOffResumePrintTime(4020);
            config()->setPrintDetail(210, 60, 110, 15);
            ASSERT_TRUE(BuildPrint::openPage(QString::fromStdString(path), true));
            BuildPrint* page = BuildPrint::instBuildPrint;
            for (QToolButton* b : page->findChildren<QToolButton*>())
                b->setEnabled(true);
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
        QTimer grab;
        grab.setInterval(20);
        QObject::connect(&grab, &QTimer::timeout, [this, &grab] {
            OneButtonDialog* message = OneButtonDialog::instOneButtonDialog;
            if (!message || !message->isVisible())
                return;
            grab.stop();
            QPixmap screen(272, 480);
            QPainter painter(&screen);
            painter.drawPixmap(0, 0, window->grab());
            painter.drawPixmap(message->pos(), message->grab());
            painter.end();
            EXPECT_TRUE(screen.save(QDir(outputDir()).filePath("dialog-file-format-error.png")));
            message->close();
        });
        grab.start();
        EXPECT_FALSE(BuildPrint::openPage(QString::fromStdString(badPath), false));
        waitMs(0);

        board().clearScriptedReplies();
        board().scriptReply("M105", "T:205 /210 B:58 /60", -1);
        t.printPageStartDelayMs = savedStartDelay;
        t.printPageTickMs = savedTick;
    }
};

TEST_F(Screenshots, HomeScreenAndPages)
{
    if (outputDir().isEmpty())
        GTEST_SKIP() << "SCREENSHOT_DIR not set";
    QDir().mkpath(outputDir());

    createWindow();
    save(window.get(), "home-start");

    // A running machine: temperatures, a USB disk and Wi-Fi with internet.
    pollByHand();
    board().scriptReply("M105", "T:205 /210 B:58 /60", -1);
    MainWindow::setLocalIpSource([](const std::string&, std::string& ip) {
        ip = "192.168.1.5";
        return 0;
    });
    window->networkMode = 1;
    window->setAssignIPToConnectedNetworkStatus(true);
    window->usbUp();
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
    save(window.get(), "home-running");
    window->setAssignIPToConnectedNetworkStatus(false);
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
    save(window.get(), "home-no-internet");

    save(new UDiskAndLocalMemory(nullptr), "page-udiskandlocalmemory");
    save(new Setting(nullptr), "page-setting");
    save(new Control(nullptr), "page-control");
    save(new Leveling(nullptr), "page-leveling");
    save(new Manual(nullptr), "page-manual");
    save(new Home(nullptr), "page-home");
    save(new Preheat(nullptr), "page-preheat");
    save(new SteeringEngineDebug(nullptr), "page-steeringenginedebug");
    // The filament pages, the corner wizard and the Z calibration run the
    // machine: test_filament and test_levelling take their pictures.
    save(new About(nullptr), "page-about");
    save(new Language(nullptr), "page-language");
    save(new FactorySetting(nullptr), "page-factorysetting");
    save(new Update(nullptr), "page-update");
    save(new Scanner(QStringLiteral("/dev/input/event1"), nullptr), "page-scanner");
    save(new ShowDisk(nullptr), "page-showdisk");
    save(new BuildPreview(mwtest::jobFile("cube.gcode"), nullptr), "page-buildpreview");
    savePrintPages();
    save(new PrintDetail(nullptr), "page-printdetail");
    WIFIPage* wifi = new WIFIPage(nullptr);
    wifi->addNetwork(QStringLiteral("Workshop"), true, true);
    wifi->addNetwork(QStringLiteral("Guest"), false, false);
    save(wifi, "page-wifipage");
    save(new AdjustAngleDialog(QStringLiteral("Warning"), QStringLiteral("Adjust servo angle to \ncomplete program upgrade"),
                               QString(), nullptr),
         "dialog-adjustangle");
    save(new SendFileDialog(QStringLiteral("Receive file"), nullptr), "dialog-sendfile");
    save(new SendFileDialog(QStringLiteral("CRC ERROR"), nullptr), "dialog-sendfile-crc-error");
}

}  // namespace
