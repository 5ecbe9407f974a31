/*
 * Drives the printer's home screen and owns the services behind it: the serial link to the board,
 * the status timer, the update manager, Wi-Fi and the print server. The constructor sends the
 * stored settings to the board, then opens the scanner page or starts normal operation through
 * artMachine(). From there a timer calls updateStatus(), which polls the board and refreshes
 * temperatures, filament counter and network state on the GUI thread. The first confirmed
 * connection starts a helper thread that has the print server built on the GUI thread and then
 * checks the firmware. Shared temperatures sit behind temperatureMutex, the stop request behind
 * networkStopMutex.
 */
#include "UI/mainwindow.h"
#include "UI/iconpath.h"
#include "UI/mainwindow_busypages.h"

#include "Config/config.h"
#include "Dialog/adjustangledialog.h"
#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/sendfiledialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "Files/ResumePrintConfigSaveFile.h"
#include "UI/about.h"
#include "UI/buildprint.h"
#include "UI/control.h"
#include "UI/leveling.h"
#include "UI/loadfilament.h"
#include "UI/manual.h"
#include "UI/pageframe.h"
#include "UI/scanner.h"
#include "UI/setting.h"
#include "UI/steeringenginedebug.h"
#include "UI/udiskandlocalmemory.h"
#include "UI/unloadfilament.h"
#include "UI/update.h"
#include "UI/wifipage.h"
#include "UpdateManager/serialfirmware.h"
#include "UpdateManager/updatemanager.h"
#include "serial/BoardReplies.h"
#include "serial/SerialObject.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "ui_mainwindow.h"
#include "wifiDevice/myserver.h"

#include <QBrush>
#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QRegularExpression>
#include <QTimer>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A print request from the network must name a file the print server has
// received: resolved, a regular file directly inside the data folder.
bool isReceivedJobFile(const QString& path)
{
    // Hidden files in "/data" (the power-loss resume file) are no jobs.
    if (QFileInfo(path).fileName().startsWith(QLatin1Char('.')))
        return false;
    // Resolving follows links and "..", so a link inside the data folder is judged by its target.
    // A path that does not exist resolves to an empty string and is refused.
    const QString resolved = QFileInfo(path).canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile())
        return false;
    // The folder is resolved as well, or the comparison would fail whenever "/data" is itself
    // reached through a link. Comparing the parent folder for equality refuses subfolders:
    // "/data/sub/a.gx" has the parent "/data/sub".
    const QString dataDir = QDir(DevicePaths::path("/data")).canonicalPath();
    return !dataDir.isEmpty() && QFileInfo(resolved).absolutePath() == dataDir;
}


// ---- board replies ----

// The reply cut at every separator character, empty pieces dropped, the rest
// trimmed.
QStringList replySections(const QString& reply, const QRegularExpression& separators)
{
    // Dropping empty pieces means a run of separators such as ": " counts as one cut, so callers
    // can use fixed indexes.
    QStringList sections = reply.split(separators, Qt::SkipEmptyParts);
    // Trimming comes after the empty pieces are dropped: a piece holding only a line end becomes
    // an empty string but keeps its place in the list.
    for (QString& s : sections)
        s = s.trimmed();
    return sections;
}

// A missing section or one that is no number reads as 0.
int sectionInt(const QStringList& sections, int index)
{
    if (index < 0 || index >= sections.size())
        return 0;
    bool ok = false;
    // A decimal such as "210.5" is no integer to toInt, so it reads as 0 too.
    const int value = sections.at(index).toInt(&ok, 10);
    return ok ? value : 0;
}

// The extruder coordinate of a position report ("ok X:.. Y:.. Z:.. A:.."), or
// false when the reply is no position report (a failed exchange, noise).
bool extruderPosition(const QString& reply, float& position)
{
    static const QRegularExpression separators(QStringLiteral("[ :]"));
    const QStringList sections = replySections(reply, separators);
    // "ok X:1 Y:2 Z:3 A:4.5" is cut into ok, X, 1, Y, 2, Z, 3, A, 4.5: nine pieces, with the axis
    // letters at 1, 3 and 5 and the extruder value at 8.
    if (sections.size() < 9 || sections.at(1) != QLatin1String("X")
        || sections.at(3) != QLatin1String("Y") || sections.at(5) != QLatin1String("Z"))
        return false;
    bool ok = false;
    const float value = sections.at(8).toFloat(&ok);
    if (!ok)
        return false;
    // Written only on success, so after a false return the caller's variable still holds its
    // earlier value.
    position = value;
    return true;
}

// pthread_create needs a plain function, so the window travels as the untyped argument. The window
// must outlive the thread, which its destructor ensures by joining it.
void* firstConnectionPthread(void* mainWindow)
{
    static_cast<MainWindow*>(mainWindow)->firstConnectionStart();
    return nullptr;
}

}  // namespace

MainWindow* MainWindow::instMainWindow = nullptr;
// 0 while a slicer holds control, 1 otherwise. slot_connected() and slot_disconnected() switch it,
// and updateStatus() queries the end stops only while it is 0.
std::atomic<int> MainWindow::machineConnectState{1};

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent),
      machineStatus(0),
      moveMode(0),
      slicerServer(nullptr),
      sendFileDialog(nullptr),
      wifi(nullptr),
      networkMode(0),
      printBuildTime(0),
      printTimeUsed(0),
      printFileIsGxFile(false),
      ui(new Ui_MainWindow),
      serial(nullptr),
      updateManager(nullptr),
      firstConnectionThread(0),
      statusTimer(nullptr),
      filamentUsed(0.0f),
      filamentWrapOffset(0.0f),
      lastExtruderPosition(0.0f),
      filamentSaved(true),
      uDiskState(false),
      networkConnectedStatus(false),
      firstConnectionDone(false),
      assignIPToConnectedNetworkStatus(false),
      startCheckConnectedNetPthreadFuncStatus(false),
      currentPlatformTemp(0),
      targetPlatformTemp(0),
      currentExtruderTemp(0),
      targetExtruderTemp(0),
      networkThread(0),
      networkThreadStarted(false),
      usbSearchThread(0),
      usbSearchThreadStarted(false),
      usbSearchStopRequested(false),
      networkStopRequested(false),
      artMachineStarted(false)
{
    qCritical() << "UI/mainwindow" << "MainWindow";

    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint);
    instMainWindow = this;
    initViewWindow();

    serial = ExecuteGetSerialObject()->serial();

    if (serial) {
        const QString reply = serial->serialCheckCode(QStringLiteral("M119"));
        // The text kept is 32 characters after the first 3, so 35 is the shortest reply that fills
        // it. A shorter one leaves endstopStatus unchanged.
        if (reply.size() > 34) {
            std::lock_guard<std::mutex> lock(temperatureMutex);
            endstopStatus = reply.mid(3, 32);
        }
    }

    // Writes to a closed socket fail instead of ending the process.
    ::signal(SIGPIPE, SIG_IGN);

    wifi = new WIFINAMESPACE::Wifi("/sbin/iwlist", "wlan0", nullptr);

    updateManager = new UpdateManager();
    machineConnectState = 1;

    // Created idle: artMachine() starts it, so no status poll runs before normal operation. It has
    // no parent and is deleted in the destructor.
    statusTimer = new QTimer();

    Config* config = getConfigFile()->configFile();
    // A stored 0 counts as not set, so an offset of 0 does not survive a start.
    if (config->getSteeringEngineOffsetAngle() == 0)
        config->setSteeringEngineOffsetAngle(138);

    // With the default connection type the slot runs on this window's thread even if the signal is
    // emitted from a worker.
    connect(updateManager, SIGNAL(sig_findNewVersion()), this, SLOT(findTheLatestFirmware()));

    // Settings the board does not keep over a restart.
    if (serial) {
        serial->serialCheckCode(config->getLedStatus() ? QStringLiteral("M145") : QStringLiteral("M144"));
        serial->serialCheckCode(QStringLiteral("M92 X") + QString::number(config->getTransmissionRatioX()));
        serial->serialCheckCode(QStringLiteral("M92 Y") + QString::number(config->getTransmissionRatioY()));
        serial->serialCheckCode(QStringLiteral("M92 Z") + QString::number(config->getTransmissionRatioZ()));
        serial->serialCheckCode(QStringLiteral("M92 A") + QString::number(config->getTransmissionRatioE()));
        // Unlike the four ratios above, the B value is fixed here and not read from the
        // configuration.
        serial->serialCheckCode(QStringLiteral("M92 B93"));
    }

    connect(this, SIGNAL(sig_mountUsbError()), this, SLOT(usbMountErrorDialogShow()));

    // With the input device present, the scanner page opens once the event loop runs and
    // artMachine() is not called from here. Without it normal operation starts at once.
    if (QFile::exists(DevicePaths::path("/dev/input/event1")))
        QTimer::singleShot(1, this, SLOT(startScan()));
    else
        artMachine();
}

MainWindow::~MainWindow()
{
    qCritical() << "UI/mainwindow" << "~MainWindow";
    // Pages whose workers read this window or what it owns (the update
    // manager, the Wi-Fi manager, the temperatures) go first: their
    // destructors stop and join those workers.
    delete Update::instUpdate;
    delete LoadFilament::instLoadFilament;
    delete UnloadFilament::instUnloadFilament;
    delete WIFIPage::instWIFIPage;
    stopUsbThreads();
    // Has to come before the join below. The first-connection thread may be waiting for work
    // queued to the GUI thread, which is busy in this destructor; only the stop request set in
    // this call lets that wait end.
    stopNetworkThread();
    if (firstConnectionThread != 0)
        pthread_join(firstConnectionThread, nullptr);
    if (sendFileDialog)
        sendFileDialog->close();
    // The objects are deleted only after the threads above have been joined, so none of those
    // threads can still be using them.
    delete statusTimer;
    delete slicerServer;
    delete updateManager;
    delete wifi;
    delete ui;
    // Cleared only if it still names this window, so the entry of another window would be kept.
    if (instMainWindow == this)
        instMainWindow = nullptr;
}

void MainWindow::stopNetworkThread()
{
    // Also ends a first-connection start still waiting for the print server.
    {
        // The waiting thread tests the flag under this mutex. Setting it without the lock could
        // let the notification fall between that test and the sleep, and the wake-up would be
        // lost.
        std::lock_guard<std::mutex> lock(networkStopMutex);
        networkStopRequested = true;
    }
    networkStopCondition.notify_all();
    // Checked only after the stop request is out, because the first-connection wait must end even
    // when there is no network thread to join.
    if (!networkThreadStarted)
        return;
    pthread_join(networkThread, nullptr);
    // Joining the same thread twice is undefined, so the mark is cleared for a later call.
    networkThreadStarted = false;
}

// ---------------------------------------------------------------------------
// Start of normal operation

void MainWindow::artMachine()
{
    qCritical() << "UI/mainwindow" << "artMachine";
    // A second run would connect updateStatus() to the timer twice and overwrite the handle of the
    // running network thread.
    if (artMachineStarted)
        return;
    artMachineStarted = true;

    QTimer::singleShot(timings().wifiBringUpDelayMs, this, SLOT(startWIFI()));

    statusTimer->start(timings().statusPollMs);
    connect(statusTimer, SIGNAL(timeout()), this, SLOT(updateStatus()));

    usbEthMonitorInit();
    showPrinterName();

    QTimer::singleShot(timings().resumeOfferDelayMs, this, SLOT(powerOffResumePrint()));

    // Success is kept in a separate flag because a pthread_t has no portable value for "no
    // thread"; stopNetworkThread() joins only when the flag is set.
    if (pthread_create(&networkThread, nullptr, checkConnectedToNetworkPthread, this) != 0)
        qCritical() << "UI/mainwindow" << "artMachine" << __LINE__ << "create pthread error.";
    else
        networkThreadStarted = true;
}

void MainWindow::startScan()
{
    qCritical() << "UI/mainwindow" << "startScan";
    Scanner* scanner = new Scanner(QStringLiteral("/dev/input/event1"), nullptr);
    scanner->show();
}

// ---------------------------------------------------------------------------
// Accessors

int MainWindow::getCurrentExtruderTemp()
{
    // Each getter takes the lock for itself. Current and target read by two calls can therefore
    // come from two different polls.
    std::lock_guard<std::mutex> lock(temperatureMutex);
    return currentExtruderTemp;
}

int MainWindow::getTargetExtruderTemp()
{
    std::lock_guard<std::mutex> lock(temperatureMutex);
    return targetExtruderTemp;
}

int MainWindow::getCurrentPlatformTemp()
{
    std::lock_guard<std::mutex> lock(temperatureMutex);
    return currentPlatformTemp;
}

int MainWindow::getTargetPlatformTemp()
{
    std::lock_guard<std::mutex> lock(temperatureMutex);
    return targetPlatformTemp;
}

float MainWindow::getPrintProgressValue()
{
    return serial ? serial->printingPersent() : 0.0f;
}

void MainWindow::setPrintBuildTime(int seconds)
{
    printBuildTime = seconds;
}

int MainWindow::setPrintTimeUsed(int seconds)
{
    printTimeUsed = seconds;
    return 0;
}

int MainWindow::setprintFileIsGxFile(bool isGx)
{
    qCritical() << "UI/mainwindow" << "setprintFileIsGxFile" << (isGx ? "true" : "false");
    printFileIsGxFile = isGx;
    return 0;
}

// ---------------------------------------------------------------------------
// Status poll

void MainWindow::cancelUpdateStatus()
{
    qCritical() << "UI/mainwindow" << "cancelUpdateStatus";
    // Until resumeUpdateStatus() is called, the timer no longer refreshes temperatures, filament
    // counter, network state or icons, so the screen keeps its last values.
    statusTimer->stop();
    disconnect(statusTimer, SIGNAL(timeout()), this, SLOT(updateStatus()));
}

void MainWindow::resumeUpdateStatus()
{
    qCritical() << "UI/mainwindow" << "resumeUpdateStatus";
    // The unique connection lets this be called without a cancelUpdateStatus() before it: the slot
    // is not connected twice, and start() merely begins the interval anew.
    connect(statusTimer, SIGNAL(timeout()), this, SLOT(updateStatus()), Qt::UniqueConnection);
    statusTimer->start(timings().statusPollMs);
}

bool MainWindow::filamentCheckStatu()
{
    // Without a serial object there is no evidence of a run-out, so the answer is the same as for
    // filament present.
    if (!serial)
        return true;
    const QString reply = serial->serialCheckCode(QStringLiteral("M113"));
    // Only the sensor's own "absent" is a run-out: a query that failed, noise
    // or another command's reply tells nothing.
    return boardreply::filamentReading(reply) != boardreply::Filament::Absent;
}

void MainWindow::updateStatus()
{
    // Without a serial object the whole tick is skipped, the network state and the disk icon
    // included.
    if (!serial)
        return;

    // 1. Temperatures.
    static const QRegularExpression temperatureSeparators(QStringLiteral("[ :/]"));
    // Text shaped like "T0:210/220 B:60/65" gives T0, 210, 220, B, 60, 65: extruder current and
    // target at 1 and 2, platform current and target at 4 and 5. An empty reply makes all four
    // read as 0.
    const QStringList temps = replySections(serial->hostHeartCheckTemperature(), temperatureSeparators);
    {
        std::lock_guard<std::mutex> lock(temperatureMutex);
        targetExtruderTemp = sectionInt(temps, 2);
        if (targetExtruderTemp < 1)
            targetExtruderTemp = 0;
        currentExtruderTemp = sectionInt(temps, 1);
        currentPlatformTemp = sectionInt(temps, 4);
        // Only an exact 109 in the current value is changed. The getter and the display both see
        // 110 then, while the target is left as read.
        if (currentPlatformTemp == 109)
            currentPlatformTemp = 110;
        targetPlatformTemp = sectionInt(temps, 5);
    }

    // 2. End stops, for the slicer that holds control.
    if (machineConnectState == 0) {
        const QString reply = serial->serialCheckCode(QStringLiteral("M119"));
        if (reply.size() > 34) {
            std::lock_guard<std::mutex> lock(temperatureMutex);
            endstopStatus = reply.mid(3, 32);
        }
    }

    showBoardAnswering(serial->boardAnswering());

    // 3. Temperature displays. Only this thread writes the values.
    ui->nozzle_status->setText(QString::number(currentExtruderTemp) + QLatin1Char('/')
                               + QString::number(targetExtruderTemp) + QStringLiteral("℃"));
    ui->platform_status->setText(QString::number(currentPlatformTemp) + QLatin1Char('/')
                                 + QString::number(targetPlatformTemp) + QStringLiteral("℃"));

    // 4. Filament counter.
    updateFilamentCounter(BuildPrint::instBuildPrint != nullptr);

    // 5.-7. Network.
    updateNetworkState();

    // 8. USB disk icon.
    ui->upan_status->setVisible(uDiskState.load());

    // 9.
    update();
}

// Works in three phases over successive ticks. While the print page is open the counter follows
// the extruder; the first tick after it closes stores the total once; later ticks clear the
// counter for the next job. Storing has to come before clearing, or the total would be lost.
void MainWindow::updateFilamentCounter(bool printPageOpen)
{
    if (printPageOpen) {
        float e = 0.0f;
        // A failed exchange is no position: taken as 0 it would look like a
        // wrap of the extruder coordinate and add filament that never moved.
        if (extruderPosition(serial->serialCheckCode(QStringLiteral("M114")), e)) {
            // Measured from the last accepted position, not from the last tick, so small moves add
            // up. With 100 accepted, 110 changes nothing and 125 is taken; the total can lag
            // behind by up to 20.
            const float d = e - lastExtruderPosition;
            if (d > 20.0f) {
                lastExtruderPosition = e;
                filamentUsed = e + filamentWrapOffset;
            } else if (d < -20.0f) {
                // A fall from above 900 counts as a wrap of the coordinate at 1000. From 980 to 15
                // the offset grows by 1000 and 15 becomes the reference, so a later 40 gives 1040.
                // A fall from 500 to 15 moves only the reference.
                if (lastExtruderPosition - 900.0f > 0.000001f)
                    filamentWrapOffset += 1000.0f;
                lastExtruderPosition = e;
            }
        }
        // Set even when the position query failed, so closing the page still leads to one save.
        filamentSaved = false;
    } else if (!filamentSaved) {
        // The cast drops the fraction: 1040.7 is stored as 1040.
        getConfigFile()->configFile()->setFilamentCumulative(static_cast<int>(filamentUsed));
        filamentSaved = true;
    } else {
        filamentUsed = 0.0f;
        filamentWrapOffset = 0.0f;
        lastExtruderPosition = 0.0f;
    }
}

// networkMode decides where the address comes from: 1 reads it from wlan0, 2 leaves ipAddress as
// it is, 0 clears it. The steps after the switch work on whatever address is then held.
void MainWindow::updateNetworkState()
{
    switch (networkMode.load()) {
    case 1: {
        std::string ip;
        // A negative result drops the address and hides the icon. A call that succeeds with an
        // empty address matches neither branch, so the address, flags and icon stay as the last
        // tick left them.
        if (getLocalIp("wlan0", ip) < 0) {
            ipAddress.clear();
            setNetworkConnectedStatus(false);
            setAssignIPToConnectedNetworkStatus(false);
            ui->wifi_status->hide();
        } else if (!ip.empty()) {
            ipAddress = QString::fromStdString(ip);
            QString icon;
            // Having an address is not enough to count as connected; this flag must be set too.
            // Otherwise the icon shows Wi-Fi without a network.
            if (getAssignIPToConnectedNetworkStatus()) {
                setNetworkConnectedStatus(true);
                icon = ICON_PATH + QStringLiteral("top_WiFi.png");
            } else {
                setNetworkConnectedStatus(false);
                icon = ICON_PATH + QStringLiteral("top_WiFiNoNetwork.png");
            }
            ui->wifi_status->setIconSize(QSize(40, 40));
            ui->wifi_status->setIcon(QIcon(icon));
            ui->wifi_status->show();
        }
        break;
    }
    case 2:
        // Clearing the remembered address makes any address still held look new further down, so
        // in this mode the connection check is requested again on each tick.
        lastIpAddress.clear();
        setNetworkConnectedStatus(false);
        setAssignIPToConnectedNetworkStatus(false);
        ui->wifi_status->hide();
        break;
    case 0:
        ipAddress.clear();
        setNetworkConnectedStatus(false);
        setAssignIPToConnectedNetworkStatus(false);
        ui->wifi_status->hide();
        break;
    default:
        break;
    }

    // The mark is set before the call, so later ticks start no second thread, even if creating the
    // first one failed. There is only one handle for the destructor to join.
    if (!firstConnectionDone && !ipAddress.isEmpty() && getAssignIPToConnectedNetworkStatus()) {
        firstConnectionDone = true;
        firstConnectedNetwork();
    }

    if (!ipAddress.isEmpty()) {
        // The check is requested only when the address changes. Because the remembered address is
        // cleared when the connection goes, getting the same address back counts as a change.
        if (ipAddress != lastIpAddress) {
            lastIpAddress = ipAddress;
            setstartCheckConnectedNetPthreadFuncStatus(true);
        }
    } else {
        lastIpAddress.clear();
    }
}

// ---------------------------------------------------------------------------
// Home screen

void MainWindow::initViewWindow()
{
    qCritical() << "UI/mainwindow" << "initViewWindow";
    QPalette palette = this->palette();
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(QPixmap(ICON_PATH + QStringLiteral("bg1.png"))));
    setPalette(palette);
    uDiskState = false;
    ui->nozzle_status->show();
    ui->platform_status->show();
    // Both icons stay hidden until a status tick finds a disk or an address.
    ui->upan_status->hide();
    ui->wifi_status->hide();
}

// Looks the captions up in the translators installed at the time of the call, so a change of
// language needs another call.
void MainWindow::initView()
{
    qCritical() << "UI/mainwindow" << "initView";
    ui->showBuild->setText(QCoreApplication::translate("MainWindow", "Build"));
    ui->showTool->setText(QCoreApplication::translate("MainWindow", "Settings"));
    ui->showControl->setText(QCoreApplication::translate("MainWindow", "Control"));
    ui->showLevel->setText(QCoreApplication::translate("MainWindow", "Level"));
    // A silent board's notice in the status bar follows the language too.
    if (ui->printerName->property("boardNotice").toBool())
        ui->printerName->setText(tr("Board not answering"));
}

void MainWindow::showBoardAnswering(bool answering)
{
    // The status bar stays in sight above every page: a board that does not
    // answer is told there, in place of the printer's name.
    static const char* const kNotice = "boardNotice";
    if (!answering) {
        // Repeated on every silent tick, so a printer name written by showPrinterName() in the
        // meantime gives way to the notice at the next poll. The property on the label remembers
        // that the notice is showing.
        ui->printerName->setProperty(kNotice, true);
        ui->printerName->setStyleSheet(QStringLiteral("border: 0px;\ncolor:#FF5A5A;\nfont:16px;\n"));
        ui->printerName->setText(tr("Board not answering"));
    } else if (ui->printerName->property(kNotice).toBool()) {
        // Runs only on the change from silent to answering, which spares reading the name and
        // repainting on every normal tick.
        ui->printerName->setProperty(kNotice, false);
        ui->printerName->setStyleSheet(QStringLiteral("border: 0px;\ncolor:#FFFFFF;\nfont:16px;\n"));
        showPrinterName();
    }
}

void MainWindow::showPrinterName()
{
    qDebug() << "UI/mainwindow" << "showPrinterName";
    ui->printerName->setText(QString::fromStdString(getConfigFile()->configFile()->getPrinterName()));
    update();
}

// The four home buttons work alike: a click the guard refuses is dropped, and a page whose
// instance pointer is set is not opened again. The pointer doubles as the mark that the page is
// open.
void MainWindow::on_showBuild_clicked()
{
    qCritical() << "UI/mainwindow" << "on_showBuild_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    if (UDiskAndLocalMemory::instUDiskAndLocalMemory)
        return;
    UDiskAndLocalMemory::instUDiskAndLocalMemory = new UDiskAndLocalMemory(nullptr);
    UDiskAndLocalMemory::instUDiskAndLocalMemory->show();
}

void MainWindow::on_showTool_clicked()
{
    qCritical() << "UI/mainwindow" << "on_showTool_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    if (Setting::instSetting)
        return;
    Setting::instSetting = new Setting(nullptr);
    Setting::instSetting->show();
}

void MainWindow::on_showLevel_clicked()
{
    qCritical() << "UI/mainwindow" << "on_showLevel_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    qCritical() << "UI/mainwindow" << "on_showLevel_clicked";
    if (Leveling::instLeveling)
        return;
    Leveling::instLeveling = new Leveling(nullptr);
    Leveling::instLeveling->show();
}

void MainWindow::on_showControl_clicked()
{
    qCritical() << "UI/mainwindow" << "on_showControl_clicked";
    if (!PageFrame::takeClickGuard())
        return;
    if (Control::instControl)
        return;
    Control::instControl = new Control(nullptr);
    Control::instControl->show();
}

// ---------------------------------------------------------------------------
// Start-up servo step and power-loss resume offer

void MainWindow::powerOffResumePrint()
{
    Config* config = getConfigFile()->configFile();

    // The prompt is shown without waiting for an answer, so the resume question below can follow
    // while it is still open. In this case no angle is sent to the board.
    if (!config->getAdjustAngleStatus()) {
        dialogAdjustAngleShow(tr("Warning"), tr("Adjust servo angle to \ncomplete program upgrade"));
    } else {
        // Held within 0 to 255: a stored -5 is sent as "M142 T0" and 300 as "M142 T255".
        int angle = config->getSteeringEngineOffsetAngle1();
        if (angle < 1)
            angle = 0;
        else if (angle > 254)
            angle = 255;
        const QString command = QStringLiteral("M142 T") + QString::number(angle);
        if (serial)
            serial->serialCheckCode(command);
        qCritical() << "UI/mainwindow" << "powerOffResumePrint" << command << " T:" << angle;
    }

    // Both the setting and a stored file name are needed; an empty name means there is no
    // interrupted job.
    if (!config->getPowerOffResumePrintStatus() || config->getPowerOffResumePrintFileName().empty())
        return;

    qCritical() << "UI/mainwindow" << "powerOffResumePrint" << "Resume after power off.";

    // A job whose file is gone cannot be resumed: forget it without asking.
    const QString jobPath = QString::fromStdString(config->getPowerOffResumePrintFileName());
    if (!QFileInfo(jobPath).isFile()) {
        qWarning() << "UI/mainwindow" << "powerOffResumePrint" << "job file is gone, nothing to resume:" << jobPath;
        config->setPowerOffResumePrintFileName(std::string());
        FILESNAMESPACE::ResumePrintConfigSaveFile()->removeResumePrintConfigFile();
        return;
    }

    // A number below 1 leaves no point to resume from. Name and resume file are both dropped, so
    // the question does not come back at the next start.
    if (FILESNAMESPACE::ResumePrintConfigSaveFile()->getResumePrintNumber() < 1) {
        config->setPowerOffResumePrintFileName(std::string());
        FILESNAMESPACE::ResumePrintConfigSaveFile()->removeResumePrintConfigFile();
        return;
    }

    TwoButtonDialog* question = new TwoButtonDialog(QString(), tr("Resume the uncompleted\nprint job?"),
                                                    tr("YES"), tr("NO"), nullptr);
    // Registered before exec(), whose own event loop keeps timers and slots running, so
    // clearAgoState() can reach the dialog while the question is open.
    TwoButtonDialog::instTwoButtonDialog = question;
    if (question->exec() == QDialog::Accepted) {
        // The serial object gets the resume number before the page opens. The page is told by its
        // second argument that this is a resumed job; openPrintPage() passes false there.
        if (serial)
            serial->setPoweroffResumePrint(FILESNAMESPACE::ResumePrintConfigSaveFile()->getResumePrintNumber());
        BuildPrint::openPage(QString::fromStdString(config->getPowerOffResumePrintFileName()), true);
    } else {
        if (serial)
            serial->setPoweroffCancelPrint();
        // With the name empty, the early return above skips the offer at the next start.
        config->setPowerOffResumePrintFileName(std::string());
        FILESNAMESPACE::ResumePrintConfigSaveFile()->removeResumePrintConfigFile();
        config->setPrintDetail(200, 60, 100, 0);
    }
}

void MainWindow::dialogAdjustAngleShow(QString title, QString text)
{
    qCritical() << "UI/mainwindow" << "dialogAdjustAngleShow";
    // An earlier prompt is closed first, so the static pointer refers to the newest one.
    if (AdjustAngleDialog::instAdjustAngleDialog) {
        AdjustAngleDialog::instAdjustAngleDialog->close();
        AdjustAngleDialog::instAdjustAngleDialog = nullptr;
    }
    AdjustAngleDialog* prompt = new AdjustAngleDialog(title, text, QString(), nullptr);
    AdjustAngleDialog::instAdjustAngleDialog = prompt;
    prompt->show();
    // Closing the prompt is what leads on to the servo page. Connecting after show() loses
    // nothing, since show() returns before the user can act on the prompt.
    connect(prompt, SIGNAL(sig_closed()), this, SLOT(adjustAngleDebugShow()));
}

void MainWindow::adjustAngleDebugShow()
{
    qCritical() << "UI/mainwindow" << "adjustAngleDebugShow";
    if (SteeringEngineDebug::instSteeringEngineDebug)
        return;
    SteeringEngineDebug::instSteeringEngineDebug = new SteeringEngineDebug(nullptr);
    SteeringEngineDebug::instSteeringEngineDebug->show();
}

// ---------------------------------------------------------------------------
// Slicer print requests, transfer overlay and messages

void MainWindow::slot_ThreadM23(QString path)
{
    qCritical() << "UI/mainwindow" << "slot_ThreadM23" << path;
    if (!isReceivedJobFile(path)) {
        qWarning() << "UI/mainwindow" << "slot_ThreadM23" << "not a received job file, nothing opened:" << path;
        return;
    }
    if (const char* busy = openMachinePage()) {
        qWarning() << "UI/mainwindow" << "slot_ThreadM23" << "machine busy on page" << busy << ", print request dropped";
        return;
    }
    // Both checks come first, so a refused path or a busy machine leaves the recorded file time
    // alone.
    getConfigFile()->configFile()->updateFileModifyTime(path.toLocal8Bit().toStdString());
    openPrintPage(path);
}

void MainWindow::slo_jumpToPrint(QString dir, QString name)
{
    qCritical() << "UI/mainwindow" << "slo_jumpToPrint" << "str1=" << dir << "str2=" << name;
    // Whether the machine is free is decided in openPrintPage(), which drops the request if it is
    // not.
    openPrintPage(dir + QLatin1Char('/') + name);
}

void MainWindow::openPrintPage(const QString& path)
{
    if (machineStatus != 0)
        return;
    if (const char* busy = openMachinePage()) {
        qCritical() << "UI/mainwindow" << "openPrintPage" << "machine busy on page" << busy << ", print request dropped:" << path;
        return;
    }
    // Set before the page is built, so another request arriving in the meantime ends at the first
    // test above.
    machineStatus = 3;
    // Dialogs left open would otherwise stay around next to the new print page.
    clearAgoState();
    BuildPrint::openPage(path, false);
}

// Each pointer is cleared after its window is closed, because the pointers serve as "is open"
// marks. dialogOneButtonShow(), for one, would otherwise reuse the closed dialog instead of
// building a new one.
void MainWindow::clearAgoState()
{
    qCritical() << "UI/mainwindow" << "clearAgoState";
    if (NoButtonDialog::instNoButtonDialog) {
        NoButtonDialog::instNoButtonDialog->close();
        NoButtonDialog::instNoButtonDialog = nullptr;
    }
    if (OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog::instOneButtonDialog->close();
        OneButtonDialog::instOneButtonDialog = nullptr;
    }
    if (ProgressDialog::instProgressDialog) {
        ProgressDialog::instProgressDialog->close();
        ProgressDialog::instProgressDialog = nullptr;
    }
    if (TwoButtonDialog::instTwoButtonDialog) {
        TwoButtonDialog::instTwoButtonDialog->close();
        TwoButtonDialog::instTwoButtonDialog = nullptr;
    }
    if (About::instAbout) {
        About::instAbout->close();
        About::instAbout = nullptr;
    }
    if (Manual::instManual) {
        Manual::instManual->close();
        Manual::instManual = nullptr;
    }
}

void MainWindow::slot_connected()
{
    qCritical() << "UI/mainwindow" << "slot_connected";
    machineConnectState = 0;
}

void MainWindow::slot_disconnected()
{
    qCritical() << "UI/mainwindow" << "slot_disconnected";
    machineConnectState = 1;
    // A slicer that leaves during a transfer would otherwise leave the overlay on the screen.
    dialogClose();
}

void MainWindow::dialogShow(QString text)
{
    qCritical() << "UI/mainwindow" << "dialogShow";
    // Works as a toggle: a call while the overlay is open closes it and ignores the text.
    if (!sendFileDialog) {
        sendFileDialog = new SendFileDialog(text, nullptr);
        sendFileDialog->show();
        // Lets the overlay paint now instead of after the caller returns. Other pending events run
        // here too, so slots of this window can be entered before this call ends.
        QCoreApplication::processEvents();
    } else {
        sendFileDialog->close();
        sendFileDialog = nullptr;
    }
}

void MainWindow::dialogClose()
{
    qCritical() << "UI/mainwindow" << "dialogClose";
    // With no overlay open this does nothing, so the server's close signal and a disconnect may
    // both arrive.
    if (sendFileDialog) {
        sendFileDialog->close();
        sendFileDialog = nullptr;
    }
}

void MainWindow::dialogOneButtonShow(QString title, QString text)
{
    qCritical() << "UI/mainwindow" << "dialogOneButtonShow";
    if (!OneButtonDialog::instOneButtonDialog) {
        OneButtonDialog* message = new OneButtonDialog(title, text, QString(), nullptr);
        OneButtonDialog::instOneButtonDialog = message;
        message->show();
    } else {
        // An existing dialog gets only the new text; its title remains the one it was built with.
        OneButtonDialog::instOneButtonDialog->setLabelText(text);
        OneButtonDialog::instOneButtonDialog->show();
    }
}

void MainWindow::usbMountErrorDialogShow()
{
    dialogOneButtonShow(QString(), tr("USB Disk mount error!\nPlease try again."));
}

// ---------------------------------------------------------------------------
// First connection to the internet (the other network members live in
// UI/mainwindow_network.cpp)

void MainWindow::firstConnectedNetwork()
{
    qCritical() << "UI/mainwindow" << "firstConnectedNetwork";
    if (pthread_create(&firstConnectionThread, nullptr, firstConnectionPthread, this) != 0) {
        // A failed pthread_create leaves the handle undefined. The destructor takes 0 to mean that
        // there is nothing to join.
        firstConnectionThread = 0;
        qCritical() << "UI/mainwindow" << "firstConnectedNetwork" << "create pthread error";
    }
}

// Runs on the helper thread in three steps: queue the server start to the GUI thread, wait until
// it is done or a stop is requested, then check the firmware. The flag is shared by pointer
// because the queued call can outlast this function when a stop ends the wait early.
void MainWindow::firstConnectionStart()
{
    // The print server is a QObject that belongs to the GUI thread: it is
    // built there, and the update check starts only once it listens.
    auto serverStarted = std::make_shared<bool>(false);
    // Queued with this window as context, the call runs in the GUI thread's event loop, and Qt
    // discards it if the window is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this, serverStarted] {
            QuilletDeviceInit();
            {
                // Set under the mutex the waiter uses, so the notification cannot slip in between
                // its test and its sleep.
                std::lock_guard<std::mutex> lock(networkStopMutex);
                *serverStarted = true;
            }
            networkStopCondition.notify_all();
        },
        Qt::QueuedConnection);
    {
        std::unique_lock<std::mutex> lock(networkStopMutex);
        // The condition is tested before sleeping and after each wake-up, which covers a server
        // that started before the wait began as well as spurious wake-ups.
        networkStopCondition.wait(lock, [&] { return *serverStarted || networkStopRequested; });
        // Only a stop without a started server ends here; if both are true, the firmware check
        // still runs.
        if (!*serverStarted)
            return;
    }
    // Runs on the helper thread with the mutex already released, so a slow check holds up neither
    // the GUI nor stopNetworkThread()'s request.
    checkFirmwareVersion();
}

void MainWindow::QuilletDeviceInit()
{
    qCritical() << "UI/mainwindow" << "QuilletDeviceInit";
    // One server per window: a repeated call must not build a second one or connect the slots
    // twice.
    if (slicerServer)
        return;
    slicerServer = new myServer();
    connect(slicerServer, SIGNAL(sig_dialogClose()), this, SLOT(dialogClose()));
    connect(slicerServer, SIGNAL(sig_dialogShow(QString)), this, SLOT(dialogShow(QString)));
    connect(slicerServer, SIGNAL(sig_dialogOneButtonShow(QString, QString)), this,
            SLOT(dialogOneButtonShow(QString, QString)));
    // The path comes from the network, so it goes to the slot that tests for a received job file
    // before anything opens.
    connect(slicerServer, SIGNAL(sig_startprint(QString)), this, SLOT(slot_ThreadM23(QString)));
    connect(slicerServer, SIGNAL(sig_M601()), this, SLOT(slot_connected()));
    connect(slicerServer, SIGNAL(sig_M602()), this, SLOT(slot_disconnected()));
    connect(slicerServer, SIGNAL(sig_updatePrintName()), this, SLOT(showPrinterName()));
    // Started last, once the slots are connected, so no signal from an early client is missed.
    slicerServer->quilletServerStart();
}

