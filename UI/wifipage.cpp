#include "UI/wifipage.h"

#include "Dialog/onebuttondialog.h"
#include "UI/keyboard.h"
#include "UI/mainwindow.h"
#include "UI/pageframe.h"

#include <QDebug>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

WIFIPage* WIFIPage::instWIFIPage = nullptr;

WIFIPage::WIFIPage(QWidget* parent)
    : QDialog(parent), m_table(nullptr)
{
    qCritical() << "UI/wifipage" << "WIFIPage";
    PageFrame::setUp(this, tr("Wi-Fi"));

    m_table = new QTableWidget(0, 1, this);
    m_table->setObjectName(QStringLiteral("networks"));
    m_table->setGeometry(0, 50, 272, 430);
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setStyleSheet(QStringLiteral("QTableWidget{border:0px;font:16px;color:#222222;}"));
    connect(m_table, &QTableWidget::itemClicked, this, &WIFIPage::itemClicked);
}

WIFIPage::~WIFIPage()
{
    qCritical() << "UI/wifipage" << "~WIFIPage";
    if (instWIFIPage == this)
        instWIFIPage = nullptr;
}

void WIFIPage::addNetwork(const QString& ssid, bool secured, bool connected)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    QTableWidgetItem* item = new QTableWidgetItem(ssid);
    item->setData(SecuredRole, secured);
    item->setData(ConnectedRole, connected);
    m_table->setItem(row, 0, item);
}

void WIFIPage::itemClicked(QTableWidgetItem* item)
{
    qCritical() << "UI/wifipage" << "itemClicked";
    if (!item)
        return;
    const QString ssid = item->text();
    const bool secured = item->data(SecuredRole).toBool();
    const bool connected = item->data(ConnectedRole).toBool();
    if (!secured) {
        joinNetwork(ssid, QString());
        return;
    }
    if (connected || Keyboard::instKeyboard)
        return;
    m_chosenSsid = ssid;
    Keyboard* keyboard = new Keyboard(true, QString(), nullptr);
    connect(keyboard, SIGNAL(sendData(QString)), this, SLOT(receiveData(QString)));
    keyboard->show();
}

void WIFIPage::receiveData(QString text)
{
    qCritical() << "UI/wifipage" << "receiveData";
    m_receivedText = text;
    QTimer::singleShot(10, this, SLOT(handleReceiveData()));
}

void WIFIPage::handleReceiveData()
{
    qCritical() << "UI/wifipage" << "handleReceiveData";
    if (!instWIFIPage)
        return;
    if (m_receivedText.size() >= 8) {
        joinNetwork(m_chosenSsid, m_receivedText);
    } else if (!m_receivedText.isEmpty()) {
        OneButtonDialog* message = new OneButtonDialog(tr("Password is too short"),
                                                       tr("Password is\n less than 8 characters"), QString(), nullptr);
        message->show();
    }
    m_receivedText.clear();
}

void WIFIPage::joinNetwork(const QString& ssid, const QString& passphrase)
{
    qCritical() << "UI/wifipage" << "joinNetwork" << ssid;
    MainWindow* window = MainWindow::instMainWindow;
    if (!window || !window->wifi)
        return;
    window->clearIpAddr();
    const bool open = passphrase.isEmpty();
    WIFINAMESPACE::WifiInfo info(ssid, open ? WIFINAMESPACE::WIFI_OPEN : WIFINAMESPACE::WIFI_LOCKED,
                                 WIFINAMESPACE::WIFI_LEVEL_0,
                                 open ? WIFINAMESPACE::KEY_MGMT_NONE : WIFINAMESPACE::KEY_MGMT_WPA2);
    info.setPassword(passphrase);
    if (window->wifi->wifiConnect(info) == 0)
        window->networkMode = 1;
}
