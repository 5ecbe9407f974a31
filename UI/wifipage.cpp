/*
 * Lists the wireless networks in screens of six rows and joins or forgets the one tapped. A scan
 * thread fills the lists and signals the GUI thread, which then builds the table. wifiInfoList
 * owns the entries and showWifiInfoList borrows those of the current screen; both are shared
 * between the threads under listMutex, which is not recursive, so it must be released before
 * calling a method that locks it. Taps pass through a 600 ms timer that tells single from double
 * ones, and a join ends in one of two slots connected to the wifi object's signals.
 */
#include "UI/wifipage.h"
#include "UI/iconpath.h"

#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/onetimesclicked.h"
#include "UI/keyboard.h"
#include "UI/listpage.h"
#include "UI/mainwindow.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"
#include "ui_wifipage.h"

#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QPalette>
#include <QPixmap>
#include <QTableWidget>
#include <QTimer>

namespace {

const char* const kGuardStyle = "TOOLBUTTON_R25_STYLE";
// An internal marker, not a text for the user: getWIFIList and changeUIForWIFIConnected set it,
// and showList compares against it.
const QString kConnectedMark = QStringLiteral("connected");

QString signalIcon(const WIFINAMESPACE::WifiInfo& info)
{
    // The level is clamped to 0..3 and the file names count from 1: level 2 on a locked network
    // gives WiFi_03_lock.png, and level -5 on an open one WiFi_01.png.
    const int level = qBound(0, static_cast<int>(info.signalLevel()), 3);
    return ICON_PATH + QStringLiteral("WiFi_0%1%2.png")
                           .arg(level + 1)
                           .arg(info.locked() == WIFINAMESPACE::WIFI_OPEN ? QString() : QStringLiteral("_lock"));
}

}  // namespace

WIFIPage* WIFIPage::instWIFIPage = nullptr;

namespace {

// The shared status overlay. Other pages close and clear it when they go
// (the print page does), so it is looked up at each use and made anew,
// hidden, when it is gone.
OneLableDialog* statusOverlay()
{
    if (!OneLableDialog::instOneLableDialog) {
        OneLableDialog* overlay = new OneLableDialog(QString(), nullptr);
        overlay->hide();
    }
    return OneLableDialog::instOneLableDialog;
}

}  // namespace

WIFIPage::WIFIPage(QWidget* parent)
    : QDialog(parent),
      ui(new Ui_WIFIPage),
      pendingItem(nullptr),
      wifiSwitchOff(1),
      scanThread(),
      clickTimer(nullptr),
      wifi(nullptr),
      isScanning(false),
      isClickPending(false),
      isDoubleClicked(false),
      isClickHandled(false),
      currentPage(0),
      itemCountPerPage(6),
      itemCount(0),
      upEnabled(false),
      downEnabled(false),
      scanThreadStarted(false),
      scanCancel(false)
{
    qCritical() << "UI/wifipage" << "WIFIPage";
    ui->setupUi(this);
    // close() also deletes the page, so the destructor runs without the opener's help and no
    // member may be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::FramelessWindowHint);
    QPalette palette = this->palette();
    const QPixmap background(ICON_PATH + QStringLiteral("bg.png"));
    palette.setBrush(QPalette::All, QPalette::Window, QBrush(background));
    setPalette(palette);
    QPalette tablePalette = ui->tableWidget->palette();
    tablePalette.setBrush(QPalette::All, QPalette::Base, QBrush(background));
    ui->tableWidget->setPalette(tablePalette);
    move(0, 95);

    itemCountPerPage = 6;
    instWIFIPage = this;

    QTableWidget* table = ui->tableWidget;
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setRowCount(0);
    table->setColumnCount(4);
    table->horizontalHeader()->setMinimumSectionSize(0);
    // Columns 0 and 3 are margins, 1 holds the name and 2 the icon, 277 pixels in all.
    const int widths[] = {10, 212, 45, 10};
    for (int c = 0; c < 4; ++c)
        table->setColumnWidth(c, widths[c]);
    table->setIconSize(QSize(42, 42));
    table->setShowGrid(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    if (MainWindow::instMainWindow)
        wifi = MainWindow::instMainWindow->wifi;

    statusOverlay();

    // Mode 1 means that station mode is on. wifiSwitchOff is inverted: 0 stands for on.
    if (MainWindow::instMainWindow && MainWindow::instMainWindow->networkMode == 1) {
        ui->label_2->hide();
        wifiSwitchOff = 0;
        ui->switch_2->setIcon(QIcon(ICON_PATH + QStringLiteral("ON.png")));
        // The scan is put off to the event loop, so the constructor has made the timer and all
        // connections before it begins.
        QTimer::singleShot(1, this, SLOT(getInitWIFIList()));
    } else {
        statusOverlay()->hide();
        showSwitchOff();
    }

    keyboardText.clear();
    clickTimer = new QTimer();
    // Starting and stopping only stores the interval. No timeout can fire in between, since the
    // event loop does not run here.
    clickTimer->start(600);
    clickTimer->stop();
    connect(clickTimer, SIGNAL(timeout()), this, SLOT(timerOut()));
    connect(table, SIGNAL(itemClicked(QTableWidgetItem*)), this, SLOT(itemDoClicked(QTableWidgetItem*)));
    if (wifi) {
        connect(wifi, SIGNAL(evt_wificonnect_success(QString)), this, SLOT(changeUIForWIFIConnected(QString)));
        connect(wifi, SIGNAL(evt_wificonnect_failed(QString)), this, SLOT(changeUIForWIFIConnectFailed(QString)));
    }
    connect(this, SIGNAL(sig_hideOneLableDialog()), this, SLOT(hideOneLableDialog()));
}

// The scan thread works on this object, so it is cancelled and joined before anything is freed.
// The timer has no parent and must be deleted by hand.
WIFIPage::~WIFIPage()
{
    qCritical() << "UI/wifipage" << "~WIFIPage";
    scanCancel = true;
    joinScanThread();
    if (OneLableDialog::instOneLableDialog) {
        OneLableDialog::instOneLableDialog->close();
        OneLableDialog::instOneLableDialog = nullptr;
    }
    qDeleteAll(wifiInfoList);
    wifiInfoList.clear();
    // These pointers are borrowed from wifiInfoList and were freed with it, so they are only
    // dropped.
    showWifiInfoList.clear();
    delete clickTimer;
    delete ui;
    if (instWIFIPage == this)
        instWIFIPage = nullptr;
}

void WIFIPage::showSwitchOff()
{
    wifiSwitchOff = 1;
    ui->label_2->show();
    ui->tableWidget->clear();
    ui->tableWidget->setRowCount(0);
    ui->tableWidget->hide();
    ui->switch_2->setIcon(QIcon(ICON_PATH + QStringLiteral("OFF.png")));
    ui->back->move(92, 0);
    ui->up->hide();
    ui->down->hide();
    ui->show->hide();
}

// ---------------------------------------------------------------------------
// Scanning

void WIFIPage::joinScanThread()
{
    if (!scanThreadStarted)
        return;
    pthread_join(scanThread, nullptr);
    scanThreadStarted = false;
}

bool WIFIPage::startScanThread()
{
    joinScanThread();
    // Set before the thread exists. Set afterwards, it could overwrite the false written by a scan
    // that had already ended, and changeUIForWIFIConnected would then keep postponing its work.
    isScanning = true;
    if (pthread_create(&scanThread, nullptr, initWiFiListPthread, this) != 0) {
        isScanning = false;
        return false;
    }
    scanThreadStarted = true;
    return true;
}

void WIFIPage::getInitWIFIList()
{
    qCritical() << "UI/wifipage" << "getInitWIFIList";
    if (closing())
        return;
    OneLableDialog* overlay = statusOverlay();
    overlay->setLabelText(tr("Scanning\u2026"));
    overlay->show();
    QApplication::processEvents();
    // Handling events may have closed the page, so this is asked again before a thread is started
    // for it.
    if (closing())
        return;
    if (!startScanThread()) {
        qCritical() << "UI/wifipage" << "create initWiFIListPthread error";
        // Without a scan no signal will come to hide the overlay, so it is hidden here.
        if (OneLableDialog::instOneLableDialog)
            OneLableDialog::instOneLableDialog->hide();
    }
}

// Thread entry point. The page pointer stays valid for the whole run because the destructor joins
// the thread.
void* initWiFiListPthread(void* page)
{
    auto* wifiPage = static_cast<WIFIPage*>(page);
    wifiPage->startInitWiFiList();
    wifiPage->endInitWiFiListAndShow();
    return nullptr;
}

void WIFIPage::startInitWiFiList()
{
    qCritical() << "UI/wifipage" << "startInitWiFiList";
    if (wifi)
        wifi->scan(apList, &scanCancel);
    else
        apList.clear();
    std::lock_guard<std::mutex> lock(listMutex);
    getWIFIList();
    getShowList(currentPage);
}

void WIFIPage::endInitWiFiListAndShow()
{
    qCritical() << "UI/wifipage" << "endInitWiFiListAndShow";
    // Emitted from the scan thread and so queued: the widgets are updated on the GUI thread. By
    // then the lists are complete, as startInitWiFiList has returned.
    emit sig_hideOneLableDialog();
    isScanning = false;
}

void WIFIPage::hideOneLableDialog()
{
    qCritical() << "UI/wifipage" << "hideOneLableDialog";
    {
        std::lock_guard<std::mutex> lock(listMutex);
        ui->up->setEnabled(upEnabled);
        ui->down->setEnabled(downEnabled);
    }
    showList();
    if (OneLableDialog::instOneLableDialog)
        OneLableDialog::instOneLableDialog->hide();
    QApplication::processEvents();
}

// ---------------------------------------------------------------------------
// The list and its screens

void WIFIPage::getWIFIList()
{
    qDeleteAll(wifiInfoList);
    wifiInfoList.clear();
    showWifiInfoList.clear();
    connectedSsid = wifi ? wifi->getCurConnect().trimmed() : QString();
    qDebug() << "UI/wifipage" << "getWIFIList" << connectedSsid << apList.size();
    for (const WIFINAMESPACE::wifi_ap_t& ap : apList) {
        auto* entry = new WIFINAMESPACE::WifiInfo(WIFINAMESPACE::wifiInfoFromScan(ap));
        // The connected network goes to the front: with B connected, a scan of A, B, C becomes B,
        // A, C. The test for an empty name keeps a network without a name from matching when
        // nothing is connected.
        if (!connectedSsid.isEmpty() && connectedSsid == entry->ssid()) {
            entry->setConnect(kConnectedMark);
            wifiInfoList.prepend(entry);
        } else {
            wifiInfoList.append(entry);
        }
    }
}

// Selects the entries of one screen; the caller holds listMutex. It also runs on the scan thread,
// so it stores the button states in upEnabled and downEnabled and leaves the widgets to the GUI
// thread.
void WIFIPage::getShowList(int page)
{
    isClickHandled = true;
    pendingItem = nullptr;
    showWifiInfoList.clear();
    qCritical() << "UI/wifipage" << " WIFI item count per page: " << itemCountPerPage;
    itemCount = wifiInfoList.size();
    const int first = page * itemCountPerPage;
    const int remaining = itemCount - first;
    // With 14 networks, page 2 starts at 12, has 2 remaining and shows 2, with only Up enabled.
    // With 12, page 1 shows the last 6 and Down is off. A page past the end has a negative
    // remainder and shows none.
    const int count = remaining < itemCountPerPage ? qMax(remaining, 0) : itemCountPerPage;
    for (int i = 0; i < count; ++i)
        showWifiInfoList.append(wifiInfoList.at(first + i));
    upEnabled = page >= 1;
    downEnabled = remaining > itemCountPerPage;
    isClickHandled = true;
    pendingItem = nullptr;
}

void WIFIPage::showList()
{
    qCritical() << "UI/wifipage" << "showList";
    QTableWidget* table = ui->tableWidget;
    std::lock_guard<std::mutex> lock(listMutex);
    isClickHandled = true;
    // clear() deletes the table's items, so a tap still waiting for the timer must not keep its
    // pointer to one of them.
    pendingItem = nullptr;
    table->clear();
    table->setRowCount(showWifiInfoList.size());
    for (int row = 0; row < showWifiInfoList.size(); ++row) {
        const WIFINAMESPACE::WifiInfo& info = *showWifiInfoList.at(row);
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral(" ")));
        table->setRowHeight(row, 47);
        table->setItem(row, 1, new QTableWidgetItem(info.ssid()));
        qDebug() << info.ssid() << "is locked: " << info.locked() << " level:" << info.signalLevel()
                 << info.wifiMgmt();
        QTableWidgetItem* iconItem = nullptr;
        // Just the top row can show the connected mark, which is why the lists keep that network
        // first.
        if (row == 0 && info.connect() == kConnectedMark) {
            iconItem = new QTableWidgetItem(QString());
            iconItem->setIcon(ListPage::sameWhenSelected(QIcon(ICON_PATH + QStringLiteral("OK.png"))));
        } else {
            iconItem = new QTableWidgetItem(QStringLiteral(" "));
            iconItem->setIcon(ListPage::sameWhenSelected(QIcon(signalIcon(info))));
        }
        table->setItem(row, 2, iconItem);
    }
    // The number of screens is rounded up: 14 networks give 13 / 6 + 1 = 3, and 12 give 2. For an
    // empty list -1 / 6 is 0 in C++, so the text reads 1/1.
    ui->show->setText(QStringLiteral("%1/%2").arg(currentPage + 1).arg((itemCount - 1) / itemCountPerPage + 1));
    isClickHandled = true;
    pendingItem = nullptr;
}

void WIFIPage::on_down_pressed()
{
    qCritical() << "UI/wifipage" << "on_down_pressed";
    turnScreen(1);
}

void WIFIPage::on_up_pressed()
{
    qCritical() << "UI/wifipage" << "on_up_pressed";
    turnScreen(-1);
}

// Moves by step screens and ignores a step over either end: with 14 networks the valid targets are
// 0 to 2. An empty list allows target 0 alone, which is already the current one.
void WIFIPage::turnScreen(int step)
{
    if (closing() || OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, kGuardStyle);
    QApplication::processEvents();
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        const int target = currentPage + step;
        if (target >= 0 && target <= (itemCount - 1) / itemCountPerPage && target != currentPage) {
            currentPage = target;
            getShowList(currentPage);
            ui->up->setEnabled(upEnabled);
            ui->down->setEnabled(downEnabled);
            changed = true;
        }
    }
    if (changed)
        showList();
}

void WIFIPage::changeUIForWIFIConnected(QString ssid)
{
    qCritical() << "UI/wifipage" << "changeUIForWIFIConnected" << ssid;
    if (closing())
        return;
    // The joined network goes on top of the list the running scan is about
    // to deliver: look again shortly instead of blocking the GUI thread.
    if (isScanning) {
        // The page is the timer's context object, so the call is dropped if the page is deleted
        // before it fires.
        QTimer::singleShot(timings().wifiPageScanRecheckMs, this, [this, ssid] { changeUIForWIFIConnected(ssid); });
        return;
    }
    ui->tableWidget->setEnabled(true);
    bool listed = false;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        pendingItem = nullptr;
        isClickHandled = true;
        connectedSsid = ssid;
        if (!wifiInfoList.isEmpty()) {
            listed = true;
            // The former top entry first steps down one place, then the joined one moves up. With
            // A, B, C and C joined, the list becomes B, A, C and then C, B, A. With B joined, the
            // first step is enough.
            if (wifiInfoList.first()->ssid() != ssid && wifiInfoList.size() > 1)
                wifiInfoList.move(0, 1);
            for (int i = 0; i < qMin(itemCount, wifiInfoList.size()); ++i) {
                if (wifiInfoList.at(i)->ssid() == ssid) {
                    if (i > 0)
                        wifiInfoList.move(i, 0);
                    break;
                }
            }
            // Clears the mark on all other entries. If the joined name is not in the list, no
            // entry is marked.
            for (int i = 0; i < wifiInfoList.size(); ++i)
                wifiInfoList.at(i)->setConnect(i == 0 && wifiInfoList.at(i)->ssid() == ssid ? kConnectedMark
                                                                                             : QString());
            isClickHandled = true;
            pendingItem = nullptr;
            currentPage = 0;
            getShowList(0);
            ui->up->setEnabled(upEnabled);
            ui->down->setEnabled(downEnabled);
        }
    }
    if (listed)
        showList();
    if (OneLableDialog::instOneLableDialog)
        OneLableDialog::instOneLableDialog->hide();
}

// ---------------------------------------------------------------------------
// The switch and Back

void WIFIPage::on_switch_2_clicked()
{
    qCritical() << "UI/wifipage" << "on_switch_2_clicked";
    // A tap still waiting for its timeout is dropped first, since its item goes away when the
    // table is cleared.
    clickTimer->stop();
    {
        std::lock_guard<std::mutex> lock(listMutex);
        isClickPending = false;
        pendingItem = nullptr;
    }
    if (OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, kGuardStyle);
    if (closing())
        return;
    MainWindow* window = MainWindow::instMainWindow;
    Config* config = getConfigFile()->configFile();

    if (wifiSwitchOff == 0) {
        if (window) {
            window->networkMode = 0;
            window->setWiFiAndHotspotHide();
            window->clearIpAddr();
        }
        config->setWifiStationStatus(false);
        showSwitchOff();
        // Draws the switched-off page before the station is stopped.
        QApplication::processEvents();
        if (!closing() && wifi)
            wifi->wifiStaStop();
        return;
    }

    wifiSwitchOff = 0;
    if (window) {
        window->networkMode = 1;
        window->setWiFiAndHotspotHide();
        window->clearIpAddr();
    }
    config->setWifiStationStatus(true);
    // The saved settings keep one kind of network at a time, so hotspot and Ethernet are switched
    // off with this.
    config->setWifiHotspotStatus(false);
    config->setEthernetStatus(false);
    ui->label_2->hide();
    ui->switch_2->setIcon(QIcon(ICON_PATH + QStringLiteral("ON.png")));
    ui->tableWidget->clear();
    ui->tableWidget->setRowCount(0);
    ui->back->move(180, 0);
    ui->tableWidget->show();
    ui->down->show();
    ui->up->show();
    ui->show->show();
    // Used for its effect of showing the overlay and locking the table; its text is replaced in
    // the next statement.
    changeUIForWIFIConnecting();
    statusOverlay()->setLabelText(tr("Scanning\u2026"));
    QApplication::processEvents();
    repaint();
    if (closing())
        return;

    // An earlier scan has to end before isScanning is set, because it clears that flag as its last
    // step. The join in startScanThread then finds nothing to wait for.
    joinScanThread();
    isScanning = true;
    if (wifi)
        wifi->wifiStaStart();
    // Lets wpa_supplicant use every stored network again, including those that were disabled.
    ToolRunner::run({"wpa_cli", "-i", "wlan0", "enable_network", "all"});
    ui->tableWidget->setEnabled(true);
    {
        std::lock_guard<std::mutex> lock(listMutex);
        // The scan thread builds the screen for currentPage, so it is reset before the thread
        // starts.
        currentPage = 0;
    }
    if (!startScanThread()) {
        qCritical() << "UI/wifipage" << "create pthread error" << __LINE__;
        if (OneLableDialog::instOneLableDialog)
            OneLableDialog::instOneLableDialog->hide();
    }
}

void WIFIPage::on_back_clicked()
{
    qCritical() << "UI/wifipage" << "on_back_clicked";
    if (closing() || OneTimesClicked()->isHasClicked())
        return;
    OneTimesClicked()->setOneTimesClicked(nullptr, kGuardStyle);
    QApplication::processEvents();
    // Must stay last, as closing deletes the page.
    close();
}

// ---------------------------------------------------------------------------
// Taps

void WIFIPage::itemDoClicked(QTableWidgetItem* item)
{
    qCritical() << "UI/wifipage" << "itemDoClicked";
    if (closing() || !item)
        return;
    QString ssid;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        if (!isClickPending) {
            // No timer is running but an item is still held: timerOut is handling the previous
            // tap, so this one is ignored.
            if (pendingItem)
                return;
            pendingItem = item;
            isClickHandled = false;
            isClickPending = true;
            clickTimer->start(600);
            return;
        }
        isClickPending = false;
        isDoubleClicked = true;
        clickTimer->stop();
        pendingItem = nullptr;
        const int row = item->row();
        // A double tap matters on the connected network alone. On any other row it is dropped, and
        // the single-tap action does not follow either.
        if (row < 0 || row >= showWifiInfoList.size() || showWifiInfoList.at(row)->ssid() != connectedSsid) {
            isClickPending = false;
            isDoubleClicked = false;
            return;
        }
        // The name, not the item: a list rebuilt while the dialog is open
        // frees the table's items.
        ssid = showWifiInfoList.at(row)->ssid();
        isClickPending = false;
        isDoubleClicked = false;
    }
    TwoButtonDialog* dialog =
        new TwoButtonDialog(tr("Forget SSID"), tr("Forget SSID") + QStringLiteral("\n") + ssid, QString(), QString());
    TwoButtonDialog::instTwoButtonDialog = dialog;
    // The dialog runs its own event loop, so the page may be closing by the time the answer
    // arrives.
    if (dialog->exec() == 1 && !closing())
        forgetNetwork(ssid);
}

void WIFIPage::timerOut()
{
    qCritical() << "UI/wifipage" << "timerOut";
    isClickPending = false;
    // The timer repeats by default; stopping it here makes it fire once per tap.
    clickTimer->stop();
    if (!isDoubleClicked) {
        QTableWidgetItem* item = nullptr;
        {
            // The lock covers just the read, because itemClicked takes the mutex itself.
            // pendingItem stays set during that call, which makes itemDoClicked refuse further
            // taps.
            std::lock_guard<std::mutex> lock(listMutex);
            item = pendingItem;
        }
        itemClicked(item);
        std::lock_guard<std::mutex> lock(listMutex);
        pendingItem = nullptr;
    } else {
        isDoubleClicked = false;
    }
}

// Acts on a single tap: a connected network shows its address, an open one is joined at once, and
// a locked one opens the keyboard. The argument is ignored in favour of pendingItem, which is
// reset whenever the list is rebuilt.
void WIFIPage::itemClicked(QTableWidgetItem*)
{
    qCritical() << "UI/wifipage" << "itemClicked";
    if (closing())
        return;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        // Either condition means that the rows have changed since the tap, so the item may already
        // be deleted.
        if (isClickHandled || !pendingItem)
            return;
        const int row = pendingItem->row();
        if (row < 0 || row >= showWifiInfoList.size()) {
            isClickHandled = true;
            pendingItem = nullptr;
            return;
        }
        // A copy, not a pointer: the password is typed later, and a scan finishing meanwhile frees
        // the entries.
        currentWifi = *showWifiInfoList.at(row);
    }
    qDebug() << "select ssid:" << currentWifi.ssid();

    bool joined = false;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        joined = currentWifi.ssid() == connectedSsid;
    }
    if (joined) {
        const QString address = MainWindow::instMainWindow ? MainWindow::instMainWindow->ipAddress : QString();
        OneButtonDialog* dialog = new OneButtonDialog(
            tr("SSID has been connected"),
            tr("SSID has been connected") + QStringLiteral("\n\n")
                + (address.isEmpty() ? tr("Please retry") : address + QStringLiteral(":") + QStringLiteral("8899")),
            QString());
        OneButtonDialog::instOneButtonDialog = dialog;
        dialog->show();
    } else if (currentWifi.locked() == WIFINAMESPACE::WIFI_OPEN) {
        changeUIForWIFIConnecting();
        join();
    } else {
        // One keyboard at a time. timerOut clears the pending tap after this early return.
        if (Keyboard::instKeyboard)
            return;
        Keyboard* keyboard = new Keyboard(true, QString(), nullptr);
        Keyboard::instKeyboard = keyboard;
        connect(keyboard, SIGNAL(sendData(QString)), this, SLOT(receiveData(QString)));
        keyboard->show();
    }
    std::lock_guard<std::mutex> lock(listMutex);
    isClickHandled = true;
    pendingItem = nullptr;
}

// Forgets the network of the row without asking, unlike itemDoClicked. The name is taken under the
// lock and the lock released, since forgetNetwork needs it.
void WIFIPage::itemDoubleClicked(QTableWidgetItem* item)
{
    qCritical() << "UI/wifipage" << "itemDoubleClicked";
    if (closing() || !item)
        return;
    qCritical() << "UI/wifipage" << "row=" << item->row();
    QString ssid;
    {
        std::lock_guard<std::mutex> lock(listMutex);
        if (item->row() >= 0 && item->row() < showWifiInfoList.size())
            ssid = showWifiInfoList.at(item->row())->ssid();
    }
    forgetNetwork(ssid);
}

// Removes the first entry with this name, then the stored network, and shows the first screen
// again. The caller must pass its own string, not one inside a list entry, because the entry is
// deleted while ssid is still needed.
void WIFIPage::forgetNetwork(const QString& ssid)
{
    qCritical() << "UI/wifipage" << "forgetNetwork";
    {
        std::lock_guard<std::mutex> lock(listMutex);
        for (int i = 0; i < wifiInfoList.size(); ++i) {
            if (wifiInfoList.at(i)->ssid() == ssid) {
                // The borrowed pointer goes before the entry it points to is deleted.
                showWifiInfoList.removeAll(wifiInfoList.at(i));
                delete wifiInfoList.takeAt(i);
                break;
            }
        }
    }
    if (wifi)
        wifi->removeSsid(ssid);
    {
        std::lock_guard<std::mutex> lock(listMutex);
        currentPage = 0;
        // Fills the gap: with 7 networks, the seventh moves up to the first screen and Down is
        // switched off.
        getShowList(0);
        ui->up->setEnabled(upEnabled);
        ui->down->setEnabled(downEnabled);
        // Otherwise a tap on this name would still be answered as already connected.
        if (connectedSsid == ssid)
            connectedSsid.clear();
    }
    showList();
    if (MainWindow* window = MainWindow::instMainWindow) {
        window->networkMode = 1;
        window->setWiFiAndHotspotHide();
        window->clearIpAddr();
    }
    // Station mode is not started at the next boot, although it stays on now.
    getConfigFile()->configFile()->setWifiStationStatus(false);
    if (wifi) {
        wifi->wifiStaStop();
        wifi->wifiStaStart();
    }
}

// ---------------------------------------------------------------------------
// Password entry and the connection's outcome

void WIFIPage::receiveData(QString text)
{
    qCritical() << "UI/wifipage" << "receiveData";
    keyboardText = text;
    // The short delay lets the keyboard's signal return before the text is handled.
    QTimer::singleShot(10, this, SLOT(handleReceiveData()));
}

void WIFIPage::handleReceiveData()
{
    qCritical() << "UI/wifipage" << "handleReceiveData";
    if (closing())
        return;
    if (!keyboardText.isEmpty()) {
        // WPA passphrases have at least 8 characters, so 7 are refused here without a connection
        // attempt. Empty input is ignored without a message.
        if (keyboardText.size() < 8) {
            OneButtonDialog* dialog = new OneButtonDialog(tr("Password is too short"),
                                                          tr("Password is\n less than 8 characters"), QString());
            OneButtonDialog::instOneButtonDialog = dialog;
            dialog->show();
        } else {
            {
                std::lock_guard<std::mutex> lock(listMutex);
                // While a join is under way no network counts as connected, so a tap is not
                // answered with the old one's address.
                connectedSsid.clear();
            }
            changeUIForWIFIConnecting();
            QApplication::processEvents();
            if (closing())
                return;
            currentWifi.setPassword(keyboardText);
            join();
        }
    }
    // The password is not kept in the page's text buffer after use.
    keyboardText.clear();
}

// Starts the connection to currentWifi, which itemClicked has filled in. The station is started
// before the request, and the outcome arrives later in changeUIForWIFIConnected or
// changeUIForWIFIConnectFailed.
void WIFIPage::join()
{
    if (!wifi)
        return;
    if (MainWindow::instMainWindow)
        MainWindow::instMainWindow->networkMode = 1;
    wifi->wifiStaStart();
    wifi->wifiConnect(currentWifi);
}

void WIFIPage::changeUIForWIFIConnecting()
{
    qCritical() << "UI/wifipage" << "changeUIForWIFIConnecting";
    OneLableDialog* overlay = statusOverlay();
    overlay->setLabelText(tr("Connecting..."));
    overlay->show();
    // Blocks taps during the attempt. Both outcome slots enable the table again, and so does the
    // switch handler before its scan.
    ui->tableWidget->setEnabled(false);
    update();
}

// The list and its order stay as they were, so the user can tap the network again once the table
// is enabled.
void WIFIPage::changeUIForWIFIConnectFailed(QString ssid)
{
    qCritical() << "UI/wifipage" << "changeUIForWIFIConnectFailed" << "ssid=" << ssid;
    if (closing())
        return;
    if (OneLableDialog::instOneLableDialog)
        OneLableDialog::instOneLableDialog->hide();
    ui->tableWidget->setEnabled(true);
    OneButtonDialog* dialog = new OneButtonDialog(tr("Connection failed"), tr("This connection failed"), QString());
    OneButtonDialog::instOneButtonDialog = dialog;
    dialog->show();
}

// Joins currentWifi as it stands, without asking for a password here. Events are processed first
// so that the overlay is drawn, and that may close the page, hence the test before join.
void WIFIPage::connectedEapWifi()
{
    qCritical() << "UI/wifipage" << "connectedEapWifi";
    changeUIForWIFIConnecting();
    QApplication::processEvents();
    if (closing())
        return;
    join();
}
