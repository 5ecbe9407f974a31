#ifndef UI_WIFIPAGE_PAGE_H
#define UI_WIFIPAGE_PAGE_H

#include "wifi/wifi.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <pthread.h>

#include <atomic>
#include <mutex>

class QTableWidgetItem;
class QTimer;
class Ui_WIFIPage;

// The Wi-Fi page: station mode on or off, the networks in range six to a
// screen, joining one (with a password typed on the keyboard) and forgetting
// the one joined. Scans run on a thread of the page; the list members are
// shared with it under listMutex, which is taken before the Wi-Fi manager's
// own lock and never held across a dialog or event processing.
class WIFIPage : public QDialog
{
    Q_OBJECT

public:
    explicit WIFIPage(QWidget* parent = nullptr);
    ~WIFIPage() override;

    // The open page; null when none is open (or while it is being torn down).
    static WIFIPage* instWIFIPage;

    // ---- scan thread ----
    void startInitWiFiList();
    void endInitWiFiListAndShow();

    // ---- list (listMutex held by the caller) ----
    void getWIFIList();
    void getShowList(int page);
    // GUI thread; takes listMutex itself.
    void showList();

signals:
    void sig_hideOneLableDialog();

public slots:
    void getInitWIFIList();
    void on_switch_2_clicked();
    void on_back_clicked();
    void hideOneLableDialog();
    void on_up_pressed();
    void on_down_pressed();
    void changeUIForWIFIConnected(QString ssid = QString());
    void itemDoClicked(QTableWidgetItem* item);
    void timerOut();
    void itemClicked(QTableWidgetItem* item);
    void itemDoubleClicked(QTableWidgetItem* item);
    void receiveData(QString text);
    void handleReceiveData();
    void changeUIForWIFIConnecting();
    void changeUIForWIFIConnectFailed(QString ssid);
    void connectedEapWifi();

private:
    bool closing() const { return instWIFIPage != this; }
    // Joins the previous scan thread, if any, and starts a new one.
    bool startScanThread();
    void joinScanThread();
    // Forgets the network `ssid`: its entry (found again by name) leaves the
    // list, the supplicant forgets it and station mode restarts.
    void forgetNetwork(const QString& ssid);
    void join();
    // Shows the next (+1) or previous (-1) screen, when there is one.
    void turnScreen(int step);
    void showSwitchOff();

    Ui_WIFIPage* ui;
    QList<WIFINAMESPACE::WifiInfo*> wifiInfoList;
    QList<WIFINAMESPACE::WifiInfo*> showWifiInfoList;
    QTableWidgetItem* pendingItem;
    int wifiSwitchOff;
    QList<WIFINAMESPACE::wifi_ap_t> apList;
    pthread_t scanThread;
    QString keyboardText;
    QString connectedSsid;
    WIFINAMESPACE::WifiInfo currentWifi;
    QTimer* clickTimer;
    WIFINAMESPACE::Wifi* wifi;
    std::atomic<bool> isScanning;
    bool isClickPending;
    bool isDoubleClicked;
    bool isClickHandled;
    int currentPage;
    int itemCountPerPage;
    int itemCount;
    std::mutex listMutex;

    // The paging buttons' states as the last getShowList computed them,
    // applied on the GUI thread.
    bool upEnabled;
    bool downEnabled;
    bool scanThreadStarted;
    // Set when the page goes away: a running scan stops retrying.
    std::atomic<bool> scanCancel;
};

// The scan thread's entry; its argument is the page.
void* initWiFiListPthread(void* page);

#endif
