#ifndef UI_MAINWINDOW_WINDOW_H
#define UI_MAINWINDOW_WINDOW_H

#include "diduv/hotplug.h"
#include "wifi/wifi.h"

#include <QMainWindow>
#include <QString>

#include <pthread.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>

class QTimer;
class SendFileDialog;
class SerialObject;
class Ui_MainWindow;
class UpdateManager;
class myServer;

// The home screen and the hub of the user interface. One frameless window
// fills the screen behind every page; it polls the board and the network once
// a second and holds the state that pages, worker threads and the slicer's
// print server read through MainWindow::instMainWindow.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The one main window; never cleared.
    static MainWindow* instMainWindow;
    // 0 while a desktop slicer holds control of the machine, 1 otherwise.
    static std::atomic<int> machineConnectState;

    // Machine status pair reported to the slicer: status 0 idle, 3 printing;
    // move mode 0 idle, 1 paused, 2 moving.
    std::atomic<int> machineStatus;
    std::atomic<int> moveMode;
    // The slicer's print server (null until the first internet check) and
    // the upload overlay it has shown (null when none is).
    myServer* slicerServer;
    SendFileDialog* sendFileDialog;
    WIFINAMESPACE::Wifi* wifi;
    // 0 Wi-Fi off, 1 station, 2 access point. Written by the Wi-Fi start and
    // the Wi-Fi page, read by the poll and the connectivity thread.
    std::atomic<int> networkMode;
    int printBuildTime;
    int printTimeUsed;
    bool printFileIsGxFile;

    // ---- board values, read from any thread ----
    int getCurrentExtruderTemp();
    int getTargetExtruderTemp();
    int getCurrentPlatformTemp();
    int getTargetPlatformTemp();
    float getPrintProgressValue();
    void setPrintBuildTime(int seconds);
    int setPrintTimeUsed(int seconds);
    int setprintFileIsGxFile(bool isGx);
    // False when the filament sensor reports no filament; true when it
    // reports filament or the query failed.
    bool filamentCheckStatu();

    // ---- USB part (UI/mainwindow_usb.cpp) ----
    bool getUDiskState();
    void usbUp();
    void usbDown();
    // Starts the search for a disk plugged in before start-up and the
    // hot-plug monitor; returns the monitor's start result.
    int usbEthMonitorInit();
    // A hot-plug event, on the monitor thread: mounts an added USB disk
    // partition on "/media", unmounts a removed one.
    void setHotPlugMsg(diduv::HotPlug::DeviceType type, const std::string& name, diduv::DeviceEvent event);
    void setStartUpMountPoint(QString mountPoint);

    // ---- network part (UI/mainwindow_network.cpp) ----
    // IPv4 address / hardware address ("AA:BB:CC:DD:EE:0F") of an interface;
    // 0, or -1 with `ip` / `mac` empty.
    int getLocalIp(std::string ifName, std::string& ip);
    int getLocalMac(std::string ifName, std::string& mac);
    void clearIpAddr();
    // Trace only; the Wi-Fi page calls them when it changes the mode.
    void setWiFiAndHotspotHide();
    void setCloudHide();
    bool getNetworkConnectedStatus();
    void setNetworkConnectedStatus(bool status);
    bool getAssignIPToConnectedNetworkStatus();
    void setAssignIPToConnectedNetworkStatus(bool status);
    bool getstartCheckConnectedNetPthreadFuncStatus();
    void setstartCheckConnectedNetPthreadFuncStatus(bool status);
    void firstConnectedNetwork();
    void QuilletDeviceInit();
    // One ping of a resolver ("ping -c 5 <address>"): true when at most 80%
    // of the packets were lost.
    bool pingCheckNetwork(std::string address);
    // Body of the endless connectivity thread; returns only when the window
    // is destroyed.
    void networkCheckLoop();
    // Where the station's address comes from. The device asks the kernel;
    // the simulated device can be given another source.
    using LocalIpSource = std::function<int(const std::string& ifName, std::string& ip)>;
#ifdef SIMULATED_DEVICE
    static void setLocalIpSource(LocalIpSource source);
#endif

    // ---- update part (UI/mainwindow_update.cpp) ----
    // The installed versions reported to the update manager, whose
    // periodic check then starts.
    void checkFirmwareVersion();
    // The latest version folder in dir (the same rule as the free function).
    QString getLatestVersionNumber(QString& dir);
    // Body of the first-connection thread: starts the print server on the
    // GUI thread, waits until it listens, then starts the update check.
    void firstConnectionStart();

    // Closes the open dialogs, the About page and the jog page before the
    // slicer's print page opens.
    void clearAgoState();

    // ---- busy pages (UI/mainwindow_busy.cpp) ----
    // The first set-up of the window's look.
    void initViewWindow();

signals:
    void sig_mountUsbError();
    void sig_usbUnmount();
    void sig_usbMount();

public slots:
    void artMachine();
    void initView();
    void showPrinterName();
    void cancelUpdateStatus();
    // Starts the status poll again after cancelUpdateStatus.
    void resumeUpdateStatus();
    void powerOffResumePrint();
    void dialogAdjustAngleShow(QString title, QString text);
    void adjustAngleDebugShow();
    void dialogOneButtonShow(QString title, QString text);
    void dialogShow(QString text);
    void dialogClose();
    void usbMountErrorDialogShow();

private slots:
    void updateStatus();
    void slo_jumpToPrint(QString dir, QString name);
    void slot_ThreadM23(QString path);
    void slot_connected();
    void slot_disconnected();
    void startScan();
    void on_showBuild_clicked();
    void on_showTool_clicked();
    void on_showLevel_clicked();
    void on_showControl_clicked();
    void startWIFI();
    void closeWIFIAp();
    void findTheLatestFirmware();

private:
    void openPrintPage(const QString& path);
    void updateFilamentCounter(bool printPageOpen);
    // The status bar's notice of a board that does not answer.
    void showBoardAnswering(bool answering);
    void updateNetworkState();
    void stopNetworkThread();
    // Ends the hot-plug monitor and the start-up disk search.
    void stopUsbThreads();
    friend void* startupSearchUdisk(void* mainWindow);

    Ui_MainWindow* ui;

public:
    diduv::HotPlug hotPlug;
    // Guards the four temperatures and endstopStatus.
    std::mutex temperatureMutex;

private:
    SerialObject* serial;
    std::mutex networkConnectedMutex;
    std::mutex assignIPMutex;
    std::mutex startCheckMutex;

public:
    UpdateManager* updateManager;
    pthread_t firstConnectionThread;

private:
    QTimer* statusTimer;

public:
    // Station address of "wlan0" as the poll last found it (empty: none).
    QString ipAddress;
    // The address for which the connectivity check was last requested.
    QString lastIpAddress;
    // 32 characters of the board's "M119" reply; copy it under temperatureMutex.
    QString endstopStatus;
    // A copy of endstopStatus, safe from any thread.
    QString getEndstopStatus();

    // Filament counter of the current print (millimetres).
    float filamentUsed;
    float filamentWrapOffset;
    float lastExtruderPosition;
    bool filamentSaved;

    // A USB disk is mounted on "/media".
    std::atomic<bool> uDiskState;

private:
    bool networkConnectedStatus;
    bool firstConnectionDone;
    bool assignIPToConnectedNetworkStatus;
    bool startCheckConnectedNetPthreadFuncStatus;

    int currentPlatformTemp;
    int targetPlatformTemp;
    int currentExtruderTemp;
    int targetExtruderTemp;

    // The connectivity thread and the boot-time USB search, joined when the
    // window goes away.
    pthread_t networkThread;
    bool networkThreadStarted;
    pthread_t usbSearchThread;
    bool usbSearchThreadStarted;
    std::atomic<bool> usbSearchStopRequested;
    std::mutex networkStopMutex;
    std::condition_variable networkStopCondition;
    bool networkStopRequested;
    bool artMachineStarted;
};

// The endless connectivity thread; its argument is the main window.
void* checkConnectedToNetworkPthread(void* mainWindow);

// The hot-plug monitor's callback: hands the event to the main window.
void hotplugStatusChangedCB(diduv::HotPlug::DeviceType type, const std::string& name, diduv::DeviceEvent event);
// The start-up disk search, one pass on its own thread; the argument is the
// main window.
void* startupSearchUdisk(void* mainWindow);

#endif
