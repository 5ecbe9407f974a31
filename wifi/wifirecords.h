#ifndef WIFI_WIFIRECORDS_H
#define WIFI_WIFIRECORDS_H

#include <QList>
#include <QString>

#include <string>

namespace WIFINAMESPACE {

enum WifiLockFlag { WIFI_OPEN = 0, WIFI_LOCKED = 1 };
// Signal bars, 0 to 3.
enum WifiSignalLevel { WIFI_LEVEL_0 = 0, WIFI_LEVEL_1 = 1, WIFI_LEVEL_2 = 2, WIFI_LEVEL_3 = 3 };
enum WI_FI_key_mgmt { KEY_MGMT_NONE = 0, KEY_MGMT_WPA = 1, KEY_MGMT_WPA2 = 2, KEY_MGMT_MIXED = 3, KEY_MGMT_8021X = 4 };
enum eap_method { EAP_PEAP = 0, EAP_TTLS = 1 };
enum eap_phase_authentication { PHASE2_NONE = 0, PHASE2_PAP = 1, PHASE2_MSCHAP = 2, PHASE2_MSCHAPV2 = 3, PHASE2_GTC = 4 };

// A network: a scan result (ssid, dbm, auth) or a network configured in the
// supplicant (ssid, networkId, flags). Unused fields stay empty or 0.
struct wifi_ap_t {
    std::string ssid;
    int networkId = 0;
    int dbm = 0;
    std::string auth;
    std::string flags;
};

// Strongest first; used with a stable sort.
bool compare_dbm(const wifi_ap_t& a, const wifi_ap_t& b);

// One network row of the Wi-Fi page, and what wifiConnect joins.
class WifiInfo
{
public:
    WifiInfo();
    WifiInfo(const QString& ssid, WifiLockFlag lock, WifiSignalLevel level, WI_FI_key_mgmt mgmt);

    QString ssid() const { return m_ssid; }
    void setSSIDName(const QString& ssid) { m_ssid = ssid; }
    QString password() const { return m_password; }
    void setPassword(const QString& password) { m_password = password; }
    QString identity() const { return m_identity; }
    void setIdentity(const QString& identity) { m_identity = identity; }
    eap_method eapMethod() const { return m_eapMethod; }
    void setEapMothod(eap_method method) { m_eapMethod = method; }
    eap_phase_authentication eapPhsae2() const { return m_eapPhase2; }
    void setEapPhase2(eap_phase_authentication phase2) { m_eapPhase2 = phase2; }
    WifiLockFlag locked() const { return m_locked; }
    void setLockedFlag(WifiLockFlag flag) { m_locked = flag; }
    WifiSignalLevel signalLevel() const { return m_signalLevel; }
    void setSignalLevel(WifiSignalLevel level) { m_signalLevel = level; }
    WI_FI_key_mgmt wifiMgmt() const { return m_mgmt; }
    void setWifiMgmt(WI_FI_key_mgmt mgmt) { m_mgmt = mgmt; }
    QString connect() const { return m_connect; }
    void setConnect(const QString& mark) { m_connect = mark; }

private:
    QString m_ssid;
    QString m_password;
    QString m_identity;
    eap_method m_eapMethod;
    eap_phase_authentication m_eapPhase2;
    WifiLockFlag m_locked;
    WifiSignalLevel m_signalLevel;
    WI_FI_key_mgmt m_mgmt;
    QString m_connect;
};

// The networks in an iwlist scan text: strongest first, one record per name,
// networks without a name left out.
QList<wifi_ap_t> parseScanText(const QString& text);

// The configured networks in the output of "wpa_cli list_networks" (id,
// name and flags; lines that do not start with a digit are skipped).
QList<wifi_ap_t> parseNetworkList(const std::string& output);

// The Wi-Fi page's row for a scan record.
WifiInfo wifiInfoFromScan(const wifi_ap_t& record);
WifiSignalLevel signalLevelFromDbm(int dbm);
WI_FI_key_mgmt keyMgmtFromAuth(const std::string& auth);

}  // namespace WIFINAMESPACE

#endif
