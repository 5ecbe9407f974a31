#ifndef WIFI_WIFI_H
#define WIFI_WIFI_H

#include <QObject>

#include <string>

namespace WIFINAMESPACE {

// The Wi-Fi manager: the station and the access point of one interface,
// driven through the platform's shell tools. The main window creates it
// once and keeps it for the life of the process.
class Wifi : public QObject
{
    Q_OBJECT

public:
    // iwlistPath: the scan tool; ifName: the wireless interface.
    Wifi(std::string iwlistPath, std::string ifName, QObject* parent = nullptr);
    ~Wifi() override;

    const std::string& interfaceName() const;

    // Each returns 0 on success or a negative error number.
    int startStation();
    int startAccessPoint();
    int stopAccessPoint();
    // Joins the network `ssid`; an empty passphrase joins an open network.
    int connectNetwork(const std::string& ssid, const std::string& passphrase);

private:
    std::string m_iwlistPath;
    std::string m_ifName;
};

}  // namespace WIFINAMESPACE

#endif
