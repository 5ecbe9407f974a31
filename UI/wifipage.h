#ifndef UI_WIFIPAGE_PAGE_H
#define UI_WIFIPAGE_PAGE_H

#include <QDialog>
#include <QString>

class QTableWidget;
class QTableWidgetItem;

// The Wi-Fi page: mode, network list and joining a network.
class WIFIPage : public QDialog
{
    Q_OBJECT

public:
    // Roles of a network row's item.
    enum { SecuredRole = Qt::UserRole + 1, ConnectedRole = Qt::UserRole + 2 };

    explicit WIFIPage(QWidget* parent = nullptr);
    ~WIFIPage() override;

    // Adds a row for the network `ssid`.
    void addNetwork(const QString& ssid, bool secured, bool connected);

    // The open page; null when none is open.
    static WIFIPage* instWIFIPage;

public slots:
    void itemClicked(QTableWidgetItem* item);
    // The text typed on the keyboard (a passphrase: never logged).
    void receiveData(QString text);
    void handleReceiveData();

private:
    void joinNetwork(const QString& ssid, const QString& passphrase);

    QTableWidget* m_table;
    QString m_chosenSsid;
    QString m_receivedText;
};

#endif
