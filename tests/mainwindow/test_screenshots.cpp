// Offscreen pictures of the home screen and of every page it can open,
// written to $SCREENSHOT_DIR (scripts/screenshots.sh sets it) for a look by eye.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/sendfiledialog.h"
#include "UI/about.h"
#include "UI/buildpreview.h"
#include "UI/buildprint.h"
#include "UI/control.h"
#include "UI/factorysetting.h"
#include "UI/home.h"
#include "UI/language.h"
#include "UI/leveling.h"
#include "UI/loadfilament.h"
#include "UI/manual.h"
#include "UI/platformlevel.h"
#include "UI/preheat.h"
#include "UI/printdetail.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/showdisk.h"
#include "UI/steeringenginedebug.h"
#include "UI/udiskandlocalmemory.h"
#include "UI/unloadfilament.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "UI/zcalibration.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>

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
    save(new PlatformLevel(nullptr), "page-platformlevel");
    save(new LoadFilament(false, nullptr), "page-loadfilament");
    save(new UnloadFilament(nullptr), "page-unloadfilament");
    save(new Preheat(nullptr), "page-preheat");
    save(new ZCalibration(nullptr), "page-zcalibration");
    save(new SteeringEngineDebug(nullptr), "page-steeringenginedebug");
    save(new About(nullptr), "page-about");
    save(new Language(nullptr), "page-language");
    save(new FactorySetting(nullptr), "page-factorysetting");
    save(new Update(nullptr), "page-update");
    save(new Scanner(QStringLiteral("/dev/input/event1"), nullptr), "page-scanner");
    save(new ShowDisk(nullptr), "page-showdisk");
    save(new BuildPreview(mwtest::jobFile("cube.gcode"), nullptr), "page-buildpreview");
    save(new BuildPrint(mwtest::jobFile("cube.gcode"), false, nullptr), "page-buildprint");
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
