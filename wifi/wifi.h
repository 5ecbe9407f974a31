#ifndef WIFI_WIFI_H
#define WIFI_WIFI_H

#include "wifi/wifirecords.h"

#include <QList>
#include <QObject>
#include <QString>

#include <pthread.h>

#include <atomic>
#include <mutex>
#include <string>

class QTimer;

namespace WIFINAMESPACE {

// The Wi-Fi manager: station mode, the access point and the scan of the one
// wireless interface, all driven through the system's Wi-Fi tools, which run
// as argument vectors without a shell. The main window creates it once.
//
// Station mode has a monitor thread (Wifi_Monite) that follows the
// supplicant's events, times connection attempts, runs DHCP after each
// association, reports outcomes by the signals below (emitted on the monitor
// thread) and restarts station mode when the supplicant has gone away.
class Wifi : public QObject
{
    Q_OBJECT

public:
    // iwlistPath: the scan tool; ifName: the interface the scan names.
    Wifi(std::string iwlistPath, std::string ifName, QObject* parent = nullptr);
    // Ends the monitor thread, if any; runs no tool.
    ~Wifi() override;

    // ---- station mode ----
    // True when station mode runs afterwards; false when the monitor thread
    // could not be created.
    bool wifiStaStart();
    bool wifiStaStop();
    // 0 when the commands were sent; -1 when station mode is off, a value
    // holds a line break or no network id could be had.
    int wifiConnect(WifiInfo& info);
    int removeSsid(QString ssid);
    int wifiAutoConnect();
    // The network the supplicant uses now (rereads the list); "" for none.
    QString getCurConnect();
    // The network that was current at the last reread; then rereads.
    QString getDisConnect();
    // Rereads the configured networks: 0, -1 station off, -2 tool not
    // started, -3 read error (the list then keeps its last content).
    int HotPointManager();

    // ---- access point ----
    bool wifiApStart();
    bool wifiApStop();
    // Replaces name and WPA settings in the hostapd file; false (file
    // unchanged) when a value holds a line break or the file cannot be
    // written. Takes effect at the next start.
    bool wifiApConfig(const std::string& ssid, const std::string& password);
    // Removes temporary files that an interrupted wifiApConfig left beside
    // the hostapd file (the manager does it when it is created).
    static void removeApConfigLeftovers();

    // ---- scan (blocks up to 20 tool runs; never on the GUI thread) ----
    // 0, -1 tool not executable, -2 not started, -3 read error. A set
    // `cancel` ends the tries early (the owner of the scanning thread is
    // going away); what was read last is parsed as usual.
    int scan(QList<wifi_ap_t>& out, const std::atomic<bool>* cancel = nullptr);

    // ---- state ----
    bool staRunning() const { return WifiStaRunning; }
    bool apRunning() const { return WifiApRunning; }
    QList<wifi_ap_t> configuredNetworkList();
    // The idle-cycle budget of the attempt in progress (-1: none).
    int connectBudget();

signals:
    void evt_wificonnecting(QString ssid);
    void evt_wificonnect_success(QString ssid);
    void evt_wificonnect_failed(QString ssid);
    void evt_wifidisconnect(QString ssid);
    void evt_delay_start();

public slots:
    void send_evt_wificonnecting(QString ssid);
    void send_evt_wificonnect_success(QString ssid);
    void send_evt_wificonnect_failed(QString ssid);
    void send_evt_wifidisconnect(QString ssid);
    void send_evt_delay_start();

private slots:
    void slt_dhcp_check();

private:
    friend void* Wifi_Monite(void* wifi);

    // Monitor thread body: one session per station start on this thread.
    void monitorLoop();
    // One session: false when the monitor ends, true when station mode was
    // restarted on this thread and a new session follows.
    bool monitorSession();
    void handleAssociation();
    bool restartStation();
    // Waits ms or until a stop is requested; false on a stop.
    bool monitorPause(int ms);
    bool stopRequested() const { return monitorStopRequested; }
    // Asks the monitor to end and joins it; false when there was none.
    // Never called on the monitor thread.
    bool stopMonitor();
    bool onMonitorThread() const;
    void runCommand(const std::vector<std::string>& argv);
    // Forgets a failed network and lets the supplicant choose again.
    void connectFailed(const QString& ssid);

public:
    // Fields in the order of the manager's design.
    std::string iwlistPath;
    std::string interfaceName;
    std::atomic<bool> WifiStaRunning;
    std::atomic<bool> WifiApRunning;
    std::atomic<bool> dhcpTimedOut;

private:
    pthread_t monitorThread;
    int connectCountdown;
    QString connectingSsid;
    QList<wifi_ap_t> configuredNetworks;
    QTimer* dhcpTimer;
    std::mutex configuredNetworksLock;

    // The monitor's stop: a request flag and a pipe whose read end every wait
    // of the monitor watches. monitorMutex guards monitorThread and
    // monitorStarted (a thread created and not yet joined).
    std::mutex monitorMutex;
    bool monitorStarted;
    std::atomic<bool> monitorStopRequested;
    int monitorWake[2];
    // Set by a station start on the monitor thread itself (the restart).
    bool restartOnMonitor;
    // The manager whose monitor runs on the calling thread, if any.
    static thread_local const Wifi* monitorOfThisThread;
};

// The monitor thread's entry; its argument is the manager.
void* Wifi_Monite(void* wifi);

}  // namespace WIFINAMESPACE

#endif
