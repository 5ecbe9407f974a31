// What the slicer's print server asks of the screen: the transfer overlay,
// failure messages, taking and releasing control, and print requests.
#include "tests/mainwindow/mainwindowtest.h"
#include "tests/mainwindow/printpagetest.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/about.h"
#include "UI/buildprint.h"
#include "UI/loadfilament.h"
#include "UI/platformlevel.h"
#include "UI/unloadfilament.h"
#include "UI/manual.h"
#include "UI/setting.h"
#include "wifiDevice/myserver.h"

#include <QLabel>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <thread>

using namespace mwtest;
using namespace widgettest;

namespace {

// Plays the slicer's part by emitting the print server's signals from another thread, then checks
// which dialogs and pages the window has opened or closed. SetUp() builds the window and its
// server, and each request goes through emitFromServerThread(), which returns after the window has
// had time to handle it. Results are read from the window's own pointers, the static instance
// pointers and the list of top-level widgets. Whether a print request is taken depends on
// machineStatus, on the open pages and on the path of the file.
class SlicerRequests : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        createWindow();
        // Creates the slicer server, so it has to follow createWindow(). The test keeps only a
        // borrowed pointer.
        window->QuilletDeviceInit();
        // A fatal failure in SetUp() keeps the test body from running with a null server.
        ASSERT_NE(window->slicerServer, nullptr);
        server = window->slicerServer;
    }
    // The server emits from its own threads; the window handles the signals
    // in that order once its loop runs.
    void emitFromServerThread(const std::function<void()>& emits)
    {
        // Emitting from another thread makes Qt queue the signals for the window's thread, just as
        // with the real server. The join ensures that all of them are queued, in order, before the
        // loop runs.
        std::thread t(emits);
        t.join();
        waitMs(20);
    }
    QString overlayText()
    {
        // A null string stands for no overlay, so a comparison with the expected text fails
        // instead of crashing.
        if (!window->sendFileDialog)
            return QString();
        return window->sendFileDialog->findChild<QLabel*>("label")->text();
    }
    int visibleOverlays()
    {
        int n = 0;
        // Counts what is really on screen, so an overlay that the window has lost track of is
        // found too. inherits() compares class names as text.
        for (QWidget* w : QApplication::topLevelWidgets())
            n += (w->isVisible() && w->inherits("SendFileDialog")) ? 1 : 0;
        return n;
    }

    myServer* server = nullptr;
};

TEST_F(SlicerRequests, UploadShowsTheOverlayAndItsEndRemovesIt)
{
    emitFromServerThread([this] { emit server->sig_dialogShow(QStringLiteral("Receive file")); });
    EXPECT_EQ(overlayText(), QStringLiteral("Receive file"));
    EXPECT_EQ(visibleOverlays(), 1);

    emitFromServerThread([this] { emit server->sig_dialogClose(); });
    EXPECT_EQ(window->sendFileDialog, nullptr);
    EXPECT_EQ(visibleOverlays(), 0);
}

TEST_F(SlicerRequests, ChecksumErrorReplacesTheOverlay)
{
    // All three signals are queued before the window handles the first, so this checks that a
    // close between two shows is not lost or reordered.
    emitFromServerThread([this] {
        emit server->sig_dialogShow(QStringLiteral("Receive file"));
        emit server->sig_dialogClose();
        emit server->sig_dialogShow(QStringLiteral("CRC ERROR"));
    });
    EXPECT_EQ(overlayText(), QStringLiteral("CRC ERROR"));
    EXPECT_EQ(visibleOverlays(), 1);
}

TEST_F(SlicerRequests, SecondShowWithoutCloseRemovesTheOverlayAndAThirdOpensOne)
{
    // A show while an overlay is up takes it away instead of opening another, so two in a row
    // leave none.
    emitFromServerThread([this] {
        emit server->sig_dialogShow(QStringLiteral("Receive file"));
        emit server->sig_dialogShow(QStringLiteral("Receive file"));
    });
    EXPECT_EQ(window->sendFileDialog, nullptr);
    EXPECT_EQ(visibleOverlays(), 0);

    // A third request opens a new one.
    emitFromServerThread([this] { emit server->sig_dialogShow(QStringLiteral("CRC ERROR")); });
    EXPECT_EQ(overlayText(), QStringLiteral("CRC ERROR"));
    EXPECT_EQ(visibleOverlays(), 1);
}

TEST_F(SlicerRequests, ControlTakenAndReleasedAndTheOverlayGoesWithTheConnection)
{
    // Taking control sets machineConnectState to 0, and releasing it below sets it back to 1.
    emitFromServerThread([this] {
        emit server->sig_M601();
        emit server->sig_dialogShow(QStringLiteral("Receive file"));
    });
    EXPECT_EQ(MainWindow::machineConnectState, 0);
    ASSERT_NE(window->sendFileDialog, nullptr);

    // No close signal is sent here, so the overlay can only have been removed by the release
    // itself.
    emitFromServerThread([this] { emit server->sig_M602(); });
    EXPECT_EQ(MainWindow::machineConnectState, 1);
    EXPECT_EQ(window->sendFileDialog, nullptr);
    EXPECT_EQ(visibleOverlays(), 0);
}

TEST_F(SlicerRequests, SecondFailureMessageReplacesTheTextOfTheFirst)
{
    emitFromServerThread([this] {
        emit server->sig_dialogOneButtonShow(QStringLiteral("Upload"), QStringLiteral("Disk full"));
        emit server->sig_dialogOneButtonShow(QStringLiteral("Other"), QStringLiteral("Write error"));
    });
    OneButtonDialog* message = OneButtonDialog::instOneButtonDialog;
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->findChild<QLabel*>("label")->text(), QStringLiteral("Write error"));
    // The open message is reused and only its text changes, so the title of the first failure
    // stays.
    EXPECT_EQ(message->findChild<QLabel*>("title")->text(), QStringLiteral("Upload"));
    int shown = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        shown += (w->isVisible() && w->inherits("OneButtonDialog")) ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

TEST_F(SlicerRequests, FailedUsbMountShowsItsMessage)
{
    // This signal belongs to the window and not to the server, but it takes the same way through
    // another thread.
    emitFromServerThread([this] { emit window->sig_mountUsbError(); });
    OneButtonDialog* message = OneButtonDialog::instOneButtonDialog;
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->findChild<QLabel*>("label")->text(), QStringLiteral("USB Disk mount error!\nPlease try again."));
    EXPECT_TRUE(message->findChild<QLabel*>("title")->text().isEmpty());
    EXPECT_EQ(message->findChild<QToolButton*>("ok")->text(), QStringLiteral("OK"));
}

TEST_F(SlicerRequests, PrintRequestClosesDialogsAndOpensThePrintPage)
{
    // Forgets earlier calls, so that the check at the end sees only what this request caused.
    testsupport::clearFakeToolCalls("touch");
    (new TwoButtonDialog(QString(), QStringLiteral("Delete?"), QString(), QString(), nullptr))->show();
    // The static pointer is set by hand because the constructor is called directly here; the
    // checks below read it.
    About::instAbout = new About(nullptr);
    About::instAbout->show();
    ProgressDialog* progress = new ProgressDialog(QString(), QStringLiteral("Copying"), nullptr);
    progress->show();
    Manual::instManual = new Manual(nullptr);
    Manual::instManual->show();
    Setting::instSetting = new Setting(nullptr);
    Setting::instSetting->show();

    emitFromServerThread([this] { emit server->sig_startprint(mwtest::jobFile("cube.gcode")); });

    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    EXPECT_EQ(BuildPrint::instBuildPrint->printFilePath(), mwtest::jobFile("cube.gcode"));
    EXPECT_FALSE(BuildPrint::instBuildPrint->isResumePrint());
    EXPECT_TRUE(BuildPrint::instBuildPrint->isVisible());
    // (machineStatus is back at 0 here: the closed jog page resets it, and
    // the print page sets it again once its print runs.)
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    EXPECT_EQ(About::instAbout, nullptr);
    EXPECT_EQ(ProgressDialog::instProgressDialog, nullptr);
    EXPECT_EQ(Manual::instManual, nullptr);
    // Other pages stay under the print page.
    ASSERT_NE(Setting::instSetting, nullptr);
    EXPECT_TRUE(Setting::instSetting->isVisible());

    // The received file is stamped so that the file list shows it first.
    const auto touches = testsupport::fakeToolCalls("touch");
    ASSERT_FALSE(touches.empty());
    // The outer back() is the latest call of the tool and the inner one its last argument, the
    // file.
    EXPECT_EQ(touches.back().back(), mwtest::jobFile("cube.gcode").toStdString());
}

TEST_F(SlicerRequests, PrintRequestWhileBusyChangesNothing)
{
    // A status other than 0 means the machine is busy. The dialog opened next must survive, which
    // shows that a refused request closes nothing on its way.
    window->machineStatus = 3;
    (new TwoButtonDialog(QString(), QStringLiteral("Delete?"), QString(), QString(), nullptr))->show();
    emitFromServerThread([this] { emit server->sig_startprint(mwtest::jobFile("cube.gcode")); });
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    ASSERT_NE(TwoButtonDialog::instTwoButtonDialog, nullptr);
    EXPECT_TRUE(TwoButtonDialog::instTwoButtonDialog->isVisible());
}

TEST_F(SlicerRequests, PrintRequestWhileAMachinePageRunsIsDroppedUntilItCloses)
{
    // Pages that drive the board themselves; their closing resets nothing
    // the request depends on.
    const std::vector<std::function<QWidget*()>> pages = {
        [] { return LoadFilament::instLoadFilament = new LoadFilament(false, nullptr); },
        [] { return UnloadFilament::instUnloadFilament = new UnloadFilament(false, nullptr); },
        [] { return PlatformLevel::instPlatformLevel = new PlatformLevel(nullptr); },
    };
    for (const auto& openPage : pages) {
        QPointer<QWidget> page = openPage();
        page->show();
        SCOPED_TRACE(page->metaObject()->className());
        emitFromServerThread([this] { emit server->sig_startprint(mwtest::jobFile("cube.gcode")); });
        // From the second round on, this also shows that a request dropped earlier is not carried
        // out once its page has closed.
        EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
        page->close();
        // close() may destroy the page only later, so the next round waits until it is really
        // gone.
        ASSERT_TRUE(waitUntil([&] { return page.isNull(); }));
    }
    // The same request now succeeds, so it was the open pages that stopped it before and not the
    // file.
    emitFromServerThread([this] { emit server->sig_startprint(mwtest::jobFile("cube.gcode")); });
    EXPECT_NE(BuildPrint::instBuildPrint, nullptr);
}

TEST_F(SlicerRequests, PrintRequestOutsideTheReceivedFilesOpensNothing)
{
    const std::string data = testsupport::sandboxPath("/data");
    // The file exists, so it can only be refused for lying in a subfolder.
    testsupport::writeFile(data + "/sub/x.gx", "G28\n");
    testsupport::writeFile(testsupport::sandboxPath("/etc/passwd"), "root:x:0:0\n");
    // The link lies directly in the data folder and has an ordinary job name; only following it
    // shows that it leads elsewhere.
    std::filesystem::create_symlink(testsupport::sandboxPath("/etc/passwd"), data + "/link.gx");
    testsupport::clearFakeToolCalls("touch");

    // In order: a path that climbs out of the folder, a file in a subfolder, a missing file, the
    // link, the folder itself and a file outside the sandbox.
    for (const std::string& path : {data + "/../etc/passwd", data + "/sub/x.gx", data + "/missing.gx",
                                    data + "/link.gx", data, std::string("/etc/passwd")}) {
        const QString request = QString::fromStdString(path);
        emitFromServerThread([this, request] { emit server->sig_startprint(request); });
        EXPECT_EQ(BuildPrint::instBuildPrint, nullptr) << path;
        // The status must stay 0, or the next path would be refused as busy and its own check
        // would prove nothing.
        EXPECT_EQ(window->machineStatus, 0) << path;
    }
    // A refused path must not be stamped either; this covers all the requests of the loop.
    EXPECT_TRUE(testsupport::fakeToolCalls("touch").empty());
}

TEST_F(SlicerRequests, PrintRequestWithThePrintPageOpenKeepsThatPage)
{
    // The page is built directly, without a request, so that it is already open when the request
    // arrives.
    BuildPrint::instBuildPrint = new BuildPrint(mwtest::jobFile("first.gcode"), false, nullptr);
    BuildPrint::instBuildPrint->show();
    printpagetest::LivePage page = BuildPrint::instBuildPrint;
    (new TwoButtonDialog(QString(), QStringLiteral("Delete?"), QString(), QString(), nullptr))->show();

    // The open page reports the machine as printing, so the request is
    // dropped as while busy.
    EXPECT_EQ(window->machineStatus, 3);
    emitFromServerThread([this] { emit server->sig_startprint(mwtest::jobFile("cube.gcode")); });
    // The file name is compared as well as the pointer, so a page that stayed but switched to the
    // new job would be noticed.
    EXPECT_EQ(BuildPrint::instBuildPrint, page);
    EXPECT_EQ(page->printFilePath(), mwtest::jobFile("first.gcode"));
    EXPECT_EQ(window->machineStatus, 3);
    EXPECT_NE(TwoButtonDialog::instTwoButtonDialog, nullptr);
}

}  // namespace
