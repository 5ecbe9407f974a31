// The scan of the networks in range and the network records.
#include "wifi/wifi.h"

#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"

#include <QDebug>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace WIFINAMESPACE {

namespace {

// Runs the scan tool until it gives usable text and turns that text into network records and page
// rows. Wifi::scan handles the tool, the retries and cancelling, then passes the last output to
// parseScanText, which cuts it into cells, reads name, level and authentication from each and
// keeps one record per name. wifiInfoFromScan later maps such a record to signal bars, a lock flag
// and a key management value. Apart from scan, these functions touch no manager state.
const int kScanTries = 20;

// The name of a cell: from the quote after "ESSID:" to the last quote on
// that same line, trimmed. Empty when the cell has no such line.
QString cellName(const QString& cell)
{
    static const QString key = QStringLiteral("ESSID:");
    for (int at = cell.indexOf(key); at >= 0; at = cell.indexOf(key, at + key.size())) {
        int pos = at + key.size();
        while (pos < cell.size() && (cell.at(pos) == QLatin1Char(' ') || cell.at(pos) == QLatin1Char('\t')))
            ++pos;
        // An unquoted value is no name; the search goes on with the next key in the cell.
        if (pos >= cell.size() || cell.at(pos) != QLatin1Char('"'))
            continue;
        int lineEnd = cell.indexOf(QLatin1Char('\n'), pos);
        if (lineEnd < 0)
            lineEnd = cell.size();
        // Searching back from the line's end keeps quotes inside a name: ESSID:"a"b" has pos 6 and
        // closing 10, which gives a"b. If only the opening quote exists, closing equals pos and
        // the line is skipped.
        const int closing = cell.lastIndexOf(QLatin1Char('"'), lineEnd - 1);
        if (closing <= pos)
            continue;
        return cell.mid(pos + 1, closing - pos - 1).trimmed();
    }
    return QString();
}

// Waits ms, in short steps while `cancel` may end the wait; false when it did.
bool pauseUnlessCancelled(int ms, const std::atomic<bool>* cancel)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The flag is tested before the time, so a cancelled wait returns false even when it is
    // already over. A null cancel simply waits the full time. Steps of at most 20 ms bound how
    // long a cancel goes unnoticed.
    while (!(cancel && *cancel)) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero())
            return true;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, std::chrono::milliseconds(20)));
    }
    return false;
}

}  // namespace

bool compare_dbm(const wifi_ap_t& a, const wifi_ap_t& b)
{
    // Must stay a strict comparison: the sort requires that equal levels compare false both ways.
    return a.dbm > b.dbm;
}

WifiInfo::WifiInfo()
    : m_ssid(QStringLiteral("not set")),
      m_eapMethod(EAP_PEAP),
      m_eapPhase2(PHASE2_NONE),
      m_locked(WIFI_OPEN),
      m_signalLevel(WIFI_LEVEL_0),
      m_mgmt(KEY_MGMT_NONE)
{
}

// A scan says nothing about the EAP method or its second phase, so both start at the same defaults
// as in an empty row; password and identity stay empty until set.
WifiInfo::WifiInfo(const QString& ssid, WifiLockFlag lock, WifiSignalLevel level, WI_FI_key_mgmt mgmt)
    : m_ssid(ssid),
      m_eapMethod(EAP_PEAP),
      m_eapPhase2(PHASE2_NONE),
      m_locked(lock),
      m_signalLevel(level),
      m_mgmt(mgmt)
{
}

QList<wifi_ap_t> parseScanText(const QString& text)
{
    static const QRegularExpression cellHeading(QStringLiteral("Cell \\d+"));
    static const QRegularExpression level(QStringLiteral("Signal level=\\s*([\\.\\-\\d]+)"));
    static const QRegularExpression enterprise(QStringLiteral("(802.1X)"),
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression suites(QStringLiteral("Authentication Suites[^:]*:\\s*([^\\n]+)"));

    QList<wifi_ap_t> found;
    // The text before the first heading becomes a piece too; having no ESSID line, it is dropped
    // by the empty-name test below.
    const QStringList cells = text.split(cellHeading, Qt::SkipEmptyParts);
    for (const QString& cell : cells) {
        const QString name = cellName(cell);
        if (name.isEmpty())
            continue;
        wifi_ap_t record;
        record.ssid = name.toUtf8().toStdString();

        const QRegularExpressionMatch levelMatch = level.match(cell);
        // Without a level the record gets -130, which sorts behind usual readings and falls below
        // the -120 bound of signalLevelFromDbm, so it shows 0 bars.
        record.dbm = levelMatch.hasMatch() ? levelMatch.captured(1).toInt() : -130;

        const QRegularExpressionMatch enterpriseMatch = enterprise.match(cell);
        // Enterprise is looked for first, anywhere in the cell, and stored as the bare matched
        // text, because keyMgmtFromAuth compares whole strings. Otherwise the first suites line
        // counts: "Authentication Suites (1) : PSK" gives "PSK", and a cell without one gives
        // "none".
        if (enterpriseMatch.hasMatch()) {
            record.auth = enterpriseMatch.captured(0).trimmed().toStdString();
        } else {
            const QRegularExpressionMatch suitesMatch = suites.match(cell);
            record.auth = suitesMatch.hasMatch() ? suitesMatch.captured(1).trimmed().toStdString()
                                                 : std::string("none");
        }
        qDebug() << "SSid:" << name << " dbm:" << record.dbm << "auth : " << QString::fromStdString(record.auth);
        found.append(record);
    }

    // Sorting has to come before the duplicate check, which keeps the first record of a name. Home
    // at -70, cafe at -60 and home at -50 become home at -50, then cafe at -60.
    std::stable_sort(found.begin(), found.end(), compare_dbm);
    QList<wifi_ap_t> kept;
    for (const wifi_ap_t& record : found) {
        const bool seen = std::any_of(kept.begin(), kept.end(),
                                      [&record](const wifi_ap_t& k) { return k.ssid == record.ssid; });
        if (!seen)
            kept.append(record);
    }
    return kept;
}

// Each bound belongs to the higher level: -121 gives level 0, -120 gives 1, -95 gives 2 and -70
// gives 3.
WifiSignalLevel signalLevelFromDbm(int dbm)
{
    if (dbm < -120)
        return WIFI_LEVEL_0;
    if (dbm < -95)
        return WIFI_LEVEL_1;
    if (dbm < -70)
        return WIFI_LEVEL_2;
    return WIFI_LEVEL_3;
}

WI_FI_key_mgmt keyMgmtFromAuth(const std::string& auth)
{
    if (auth == "WPA" || auth == "PSK")
        return KEY_MGMT_WPA;
    if (auth == "WPA2")
        return KEY_MGMT_WPA2;
    if (auth == "mixed")
        return KEY_MGMT_MIXED;
    if (auth == "802.1X")
        return KEY_MGMT_8021X;
    return KEY_MGMT_NONE;
}

WifiInfo wifiInfoFromScan(const wifi_ap_t& record)
{
    // The lock depends only on the literal "none" set by parseScanText, so that word must match in
    // both places. A record with "PSK" at -60 becomes locked, level 3, KEY_MGMT_WPA.
    return WifiInfo(QString::fromUtf8(record.ssid.c_str()), record.auth == "none" ? WIFI_OPEN : WIFI_LOCKED,
                    signalLevelFromDbm(record.dbm), keyMgmtFromAuth(record.auth));
}

int Wifi::scan(QList<wifi_ap_t>& out, const std::atomic<bool>* cancel)
{
    qCritical() << "wifi/Wifi" << "scan";
    // Cleared before any check, so each error return leaves the caller an empty list.
    out.clear();
    // rfind from position 0 tests only the start: an absolute path is mapped through DevicePaths,
    // any other is used as given.
    const std::string tool = iwlistPath.rfind('/', 0) == 0 ? DevicePaths::path(iwlistPath) : iwlistPath;
    if (::access(tool.c_str(), X_OK) != 0) {
        qCritical() << "wifi/Wifi" << "scan" << "-1";
        return -1;
    }
    QString text;
    for (int attempt = 1; attempt <= kScanTries; ++attempt) {
        std::string output;
        const ToolRunner::Result result = ToolRunner::runCapture({tool, interfaceName, "scan"}, output);
        if (!result.started) {
            qCritical() << "wifi/Wifi" << "scan" << "-2";
            return -2;
        }
        if (result.readFailed) {
            qCritical() << "wifi/Wifi" << "scan" << "-3";
            return -3;
        }
        text = QString::fromUtf8(output.data(), static_cast<int>(output.size()));
        // Empty output or a busy interface is worth another try; a tool that fails to start or to
        // be read ends the scan at once.
        if (!text.isEmpty() && !text.contains(QLatin1String("Scanning not possible"))
            && !text.contains(QLatin1String("Device or resource busy")))
            break;
        // Cancelling takes effect between runs, not during one.
        if (!pauseUnlessCancelled(timings().wifiScanRetryPauseMs, cancel))
            break;
        qDebug() << text;
    }
    // If all tries met a busy interface, the text has no cells, so the result is 0 with an empty
    // list.
    out = parseScanText(text);
    return 0;
}

}  // namespace WIFINAMESPACE
