// The main window's record of the USB disk: the search for a disk plugged in
// before start-up, mounting and unmounting on hot-plug events, and the state
// flag and signals that the pages follow.
#include "UI/mainwindow.h"

#include "Files/filecopy.h"
#include "tools/devicepaths.h"
#include "tools/toolrunner.h"

#include <QByteArray>
#include <QDebug>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace {

const char* const kMainwindowUsbTrace = "UI/mainwindow";
const char* const kMountDirectory = "/media";
const char* const kCodepage = "936";
const int kDiskCheckWaitMs = 30000;
const int kStopCheckMs = 100;

// Waits for a started process, at most limitMs (negative: no limit), and
// gives up early when a stop is requested. False when it did not finish.
bool waitForProcess(QProcess& process, int limitMs, const std::atomic<bool>& stop)
{
    if (!process.waitForStarted())
        return false;
    QElapsedTimer elapsed;
    elapsed.start();
    while (!stop.load()) {
        if (process.waitForFinished(kStopCheckMs))
            return true;
        if (process.state() == QProcess::NotRunning)
            return true;
        if (limitMs >= 0 && elapsed.elapsed() >= limitMs)
            break;
    }
    process.kill();
    process.waitForFinished();
    return false;
}

}  // namespace

bool MainWindow::getUDiskState()
{
    return uDiskState;
}

void MainWindow::usbUp()
{
    qCritical() << kMainwindowUsbTrace << "usbUp";
    // A copy to the disk that was cut off last time left its temporary file.
    filecopy::removeLeftovers(DevicePaths::path(kMountDirectory));
    uDiskState = true;
    emit sig_usbMount();
}

void MainWindow::usbDown()
{
    qCritical() << kMainwindowUsbTrace << "usbDown";
    uDiskState = false;
    emit sig_usbUnmount();
}

void MainWindow::setStartUpMountPoint(QString mountPoint)
{
    qCritical() << kMainwindowUsbTrace << "setStartUpMountPoint" << mountPoint;
    usbUp();
}

int MainWindow::usbEthMonitorInit()
{
    qCritical() << kMainwindowUsbTrace << "usbEthMonitorInit";
    // Copies into local storage that a power cut interrupted.
    filecopy::removeLeftovers(DevicePaths::path("/data"));
    if (!usbSearchThreadStarted) {
        usbSearchStopRequested = false;
        if (pthread_create(&usbSearchThread, nullptr, startupSearchUdisk, this) == 0)
            usbSearchThreadStarted = true;
        else
            qCritical() << kMainwindowUsbTrace << "usbEthMonitorInit" << "create startupSearchUdisk pthread error.";
    }
    return hotPlug.start(hotplugStatusChangedCB);
}

void MainWindow::stopUsbThreads()
{
    // The monitor first: its callback reaches this window.
    hotPlug.stop();
    if (usbSearchThreadStarted) {
        usbSearchStopRequested = true;
        pthread_join(usbSearchThread, nullptr);
        usbSearchThreadStarted = false;
    }
}

void MainWindow::setHotPlugMsg(diduv::HotPlug::DeviceType type, const std::string& name, diduv::DeviceEvent event)
{
    if (type != diduv::HotPlug::DEVICE_USB_DISK)
        return;
    if (event == diduv::DEVICE_REMOVED) {
        qCritical() << "usb mout remove ";
        // The pages let go of the disk before it goes away.
        usbDown();
        diduv::HotPlug::unmountDev(kMountDirectory);
    } else if (event == diduv::DEVICE_ADDED) {
        qCritical() << "usb mout path: " << QString::fromStdString("/dev/" + name);
        const int rc = diduv::HotPlug::mountDev(name, kMountDirectory, kCodepage);
        if (rc == 0) {
            usbUp();
        } else {
            qCritical() << kMainwindowUsbTrace << "setHotPlugMsg" << "mount error: " << rc;
            emit sig_mountUsbError();
        }
    }
}

void hotplugStatusChangedCB(diduv::HotPlug::DeviceType type, const std::string& name, diduv::DeviceEvent event)
{
    if (MainWindow* window = MainWindow::instMainWindow)
        window->setHotPlugMsg(type, name, event);
}

void* startupSearchUdisk(void* mainWindow)
{
    auto* window = static_cast<MainWindow*>(mainWindow);
    const std::atomic<bool>& stop = window->usbSearchStopRequested;

    // 1. The disks and partitions the system sees.
    FILE* pipe = ::popen("fdisk -l", "r");
    if (!pipe)
        return nullptr;
    QByteArray output;
    bool readFailed = false;
    char buffer[1024];
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, pipe);
        output.append(buffer, static_cast<int>(n));
        if (n < sizeof buffer) {
            readFailed = std::ferror(pipe) != 0;
            break;
        }
    }
    ::pclose(pipe);
    if (readFailed) {
        qCritical() << kMainwindowUsbTrace << "startupSearchUdisk" << "fread error";
        return nullptr;
    }

    // 2. The first USB disk or partition.
    static const QRegularExpression usbDevice(QStringLiteral("/dev/sd[a-z][0-9]{0,1}\\s"));
    const QRegularExpressionMatch match = usbDevice.match(QString::fromLocal8Bit(output));
    if (!match.hasMatch() || match.captured(0).isEmpty() || stop.load())
        return nullptr;
    const QString device = match.captured(0).trimmed();
    qCritical() << "list.at(0)=" << device;

    // 3. Mounted by the mount tool, the device as one argument.
    const QString mountDirectory = DevicePaths::path(kMountDirectory);
    const QStringList mountArguments{QStringLiteral("-t"), QStringLiteral("vfat"), QStringLiteral("-o"),
                                     QStringLiteral("codepage=936,iocharset=utf8"), DevicePaths::path(device),
                                     mountDirectory};
    if (ToolRunner::permitted(QStringLiteral("mount"), mountArguments)) {
        QProcess mount;
        mount.start(QStringLiteral("mount"), mountArguments);
        waitForProcess(mount, -1, stop);
    }
    if (stop.load())
        return nullptr;

    // 4. Whether a disk is mounted there now: the lines of "df" that name a
    // device and the mount directory.
    QByteArray mounted;
    if (ToolRunner::permitted(QStringLiteral("df"), {mountDirectory})) {
        QProcess check;
        check.start(QStringLiteral("df"), {mountDirectory});
        waitForProcess(check, kDiskCheckWaitMs, stop);
        if (stop.load())
            return nullptr;
        for (const QByteArray& line : check.readAllStandardOutput().split('\n')) {
            if (line.contains("/dev") && line.contains(kMountDirectory))
                mounted += line + '\n';
        }
    }
    if (!mounted.isEmpty()) {
        qCritical() << kMainwindowUsbTrace << "startupSearchUdisk" << "is not Empty";
        window->setStartUpMountPoint(QString::fromLatin1(kMountDirectory));
    } else {
        qCritical() << kMainwindowUsbTrace << "startupSearchUdisk" << "else isEmpty";
    }
    return nullptr;
}
