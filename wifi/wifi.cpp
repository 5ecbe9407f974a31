#include "wifi/wifi.h"

#include <QDebug>

namespace WIFINAMESPACE {

Wifi::Wifi(std::string iwlistPath, std::string ifName, QObject* parent)
    : QObject(parent), m_iwlistPath(std::move(iwlistPath)), m_ifName(std::move(ifName))
{
    qCritical() << "wifi/wifi" << "Wifi" << QString::fromStdString(m_ifName);
}

Wifi::~Wifi()
{
    qCritical() << "wifi/wifi" << "~Wifi";
}

const std::string& Wifi::interfaceName() const
{
    return m_ifName;
}

int Wifi::startStation()
{
    qCritical() << "wifi/wifi" << "startStation";
    return 0;
}

int Wifi::startAccessPoint()
{
    qCritical() << "wifi/wifi" << "startAccessPoint";
    return 0;
}

int Wifi::stopAccessPoint()
{
    qCritical() << "wifi/wifi" << "stopAccessPoint";
    return 0;
}

int Wifi::connectNetwork(const std::string& ssid, const std::string& passphrase)
{
    // The passphrase never reaches the log.
    (void)passphrase;
    qCritical() << "wifi/wifi" << "connectNetwork" << QString::fromStdString(ssid);
    return 0;
}

}  // namespace WIFINAMESPACE
