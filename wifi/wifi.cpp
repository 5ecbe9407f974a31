// The Wi-Fi manager's station mode and configured networks.
#include "wifi/wifi.h"

#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"

#include <QDebug>
#include <QTimer>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace WIFINAMESPACE {

// Each thread has its own copy, null until that thread sets it; onMonitorThread compares it with
// the object.
thread_local const Wifi* Wifi::monitorOfThisThread = nullptr;

namespace {

const char* const kSupplicantConfig = "/opt/wifi/wpa_supplicant.conf";
// wpa_cli shows this in the flags column of the network in use. Other flags may stand beside it,
// so the lookups search for it within the field.
const char* const kCurrentFlag = "[CURRENT]";

// wpa_cli takes one command per line, so wifiConnect turns away values with a line break: the rest
// of such a value would be read as a further command.
bool hasLineBreak(const QString& s)
{
    return s.contains(QLatin1Char('\n')) || s.contains(QLatin1Char('\r'));
}

// For the trace only; the tools get the vector itself. Nothing is quoted, so an argument with a
// space looks like two.
QString commandText(const std::vector<std::string>& argv)
{
    std::string text;
    for (const std::string& a : argv)
        text += (text.empty() ? "" : " ") + a;
    return QString::fromStdString(text);
}

// wifiConnect uses eapMethod() and eapPhsae2() as indexes here, so the order must follow those
// numbers, and its limits 2 and 5 must follow the table sizes.
const char* const kEapMethods[] = {"PEAP", "TTLS"};
const char* const kPhase2Methods[] = {"NONE", "PAP", "MSCHAP", "MSCHAPV2", "GTC"};

}  // namespace

// Reads the table of "wpa_cli list_networks", whose columns are split by tabs: id, ssid, bssid,
// flags. The columns "3", "Home", "any", "[CURRENT]" give id 3, ssid "Home" and flags "[CURRENT]".
// A line with fewer columns is still added, without the missing fields.
QList<wifi_ap_t> parseNetworkList(const std::string& output)
{
    QList<wifi_ap_t> networks;
    std::string::size_type begin = 0;
    while (begin < output.size()) {
        std::string::size_type end = output.find('\n', begin);
        if (end == std::string::npos)
            end = output.size();
        const QString line = QString::fromUtf8(output.data() + begin, static_cast<int>(end - begin));
        // After a last line without a line feed, begin is one past the size and the loop ends.
        begin = end + 1;
        // Skips the heading and other text around the table. isDigit also accepts digits of other
        // scripts, hence the limit to ASCII.
        if (line.isEmpty() || !line.at(0).isDigit() || line.at(0).unicode() > 127)
            continue;
        const QStringList columns = line.split(QLatin1Char('\t'));
        wifi_ap_t entry;
        int digits = 0;
        while (digits < line.size() && line.at(digits).unicode() < 128 && line.at(digits).isDigit())
            ++digits;
        entry.networkId = line.left(digits).toInt();
        if (columns.size() > 1)
            entry.ssid = columns.at(1).trimmed().toUtf8().toStdString();
        if (columns.size() > 3)
            entry.flags = columns.at(3).trimmed().toUtf8().toStdString();
        networks.append(entry);
    }
    return networks;
}

Wifi::Wifi(std::string iwlistPath, std::string ifName, QObject* parent)
    : QObject(parent),
      iwlistPath(std::move(iwlistPath)),
      interfaceName(std::move(ifName)),
      WifiStaRunning(false),
      WifiApRunning(false),
      dhcpTimedOut(true),
      monitorThread(),
      connectCountdown(-1),
      dhcpTimer(new QTimer(this)),
      monitorStarted(false),
      monitorStopRequested(false),
      monitorWake{-1, -1},
      restartOnMonitor(false)
{
    // Close-on-exec keeps the pipe out of the tools started here. Non-blocking lets stopMonitor
    // read until the pipe is empty, and a full pipe cannot hold up its wake write.
    if (::pipe2(monitorWake, O_CLOEXEC | O_NONBLOCK) != 0)
        qCritical() << "wifi/Wifi" << "Wifi" << "pipe error:" << std::strerror(errno);
    dhcpTimer->setInterval(timings().wifiDhcpTimeoutMs);
    connect(dhcpTimer, SIGNAL(timeout()), this, SLOT(slt_dhcp_check()));
    // A QTimer can only be started on its own thread. The queued connection moves the start there
    // when the signal is emitted on another one.
    connect(this, SIGNAL(evt_delay_start()), dhcpTimer, SLOT(start()), Qt::QueuedConnection);
    removeApConfigLeftovers();
    // The supplicant (and the factory reset) rewrite its file through this
    // name; a cut write leaves it behind.
    ::unlink((DevicePaths::path(std::string(kSupplicantConfig)) + ".tmp").c_str());
}

Wifi::~Wifi()
{
    // The monitor thread works on this object, so it is joined before the members go, and the wake
    // write needs the pipe still open.
    stopMonitor();
    for (int fd : monitorWake) {
        if (fd >= 0)
            ::close(fd);
    }
}

// Waits for the tool to end. Only a failed start is reported; the exit status is dropped, as
// killall for one also fails when there is no such process.
void Wifi::runCommand(const std::vector<std::string>& argv)
{
    const ToolRunner::Result result = ToolRunner::run(argv);
    if (!result.started)
        qCritical() << "wifi/Wifi" << QString::fromStdString(argv.front()) << "cannot be run:"
                    << std::strerror(result.error);
}

bool Wifi::onMonitorThread() const
{
    return monitorOfThisThread == this;
}

// Sets the flag, wakes the monitor and joins it; false when none was started. On the monitor
// thread this would be a thread joining itself, so wifiStaStart and wifiStaStop ask
// onMonitorThread first.
bool Wifi::stopMonitor()
{
    pthread_t thread;
    {
        // Held only to copy the handle, not during the join, where a monitor wanting the same
        // mutex could never end.
        std::lock_guard<std::mutex> lock(monitorMutex);
        if (!monitorStarted)
            return false;
        thread = monitorThread;
    }
    // Set before the wake byte is written, so that a monitor woken by it already finds the
    // request.
    monitorStopRequested = true;
    const char wake = 1;
    // EAGAIN means the pipe is full, so a wake is waiting anyway.
    if (::write(monitorWake[1], &wake, 1) < 0 && errno != EAGAIN)
        qCritical() << "wifi/Wifi" << "wake write failed";
    pthread_join(thread, nullptr);
    {
        std::lock_guard<std::mutex> lock(monitorMutex);
        monitorStarted = false;
        monitorThread = pthread_t();
    }
    char drain[16];
    // A byte left behind would wake the next monitor for no reason. Draining comes after the join,
    // when the old monitor can no longer need it.
    while (::read(monitorWake[0], drain, sizeof drain) > 0) {
    }
    monitorStopRequested = false;
    qCritical() << "wifi/Wifi" << "pthread cancel";
    return true;
}

bool Wifi::wifiStaStart()
{
    qCritical() << "wifi/Wifi" << "wifiStaStart" << "WifiStaRunning=" << WifiStaRunning.load();
    // Already running counts as success and leaves the connection alone.
    if (WifiStaRunning)
        return true;
    const bool onMonitor = onMonitorThread();
    // A monitor without station mode is waiting to restart it: this start
    // takes its place.
    if (!onMonitor)
        stopMonitor();
    // The two modes exclude each other, so the other one is ended before wlan0 is set up.
    if (WifiApRunning)
        wifiApStop();

    const std::string config = DevicePaths::path(std::string(kSupplicantConfig));
    runCommand({"ifconfig", "eth0", "down"});
    // The old supplicant and DHCP client are killed while wlan0 is down, and the flush removes the
    // old address, so the new session begins without leftovers.
    runCommand({"ifconfig", "wlan0", "down"});
    runCommand({"killall", "-9", "wpa_supplicant"});
    runCommand({"killall", "-9", "udhcpc"});
    runCommand({"ifconfig", "wlan0", "up"});
    runCommand({"ipaddr", "flush", "dev", "wlan0"});
    // -B sends the supplicant to the background; without it runCommand would wait until the
    // supplicant ends.
    runCommand({"wpa_supplicant", "-d", "-Dnl80211", "-iwlan0", "-c" + config, "-B"});
    ::sync();

    if (onMonitor) {
        // The restart after the supplicant went away: the monitor thread
        // goes on with a fresh session instead of starting a second thread.
        restartOnMonitor = true;
        WifiStaRunning = true;
        return true;
    }
    {
        // Creation and both fields share one locked section, so stopMonitor never sees the flag
        // without its handle.
        std::lock_guard<std::mutex> lock(monitorMutex);
        pthread_t thread;
        if (pthread_create(&thread, nullptr, Wifi_Monite, this) != 0) {
            qCritical() << "wifi/Wifi" << "wifiStaStart" << "create pthread error";
            return false;
        }
        monitorThread = thread;
        monitorStarted = true;
    }
    WifiStaRunning = true;
    return true;
}

bool Wifi::wifiStaStop()
{
    qCritical() << "wifi/Wifi" << "wifiStaStop" << "WifiStaRunning=" << WifiStaRunning.load();
    if (!onMonitorThread())
        stopMonitor();
    // Checked only after stopMonitor, because a monitor can exist while station mode is off.
    if (!WifiStaRunning)
        return true;
    runCommand({"killall", "-9", "wpa_supplicant"});
    runCommand({"killall", "-9", "wpa_cli"});
    runCommand({"killall", "-9", "udhcpc"});
    runCommand({"ifconfig", "wlan0", "down"});
    runCommand({"ipaddr", "flush", "dev", "wlan0"});
    ::sync();
    WifiStaRunning = false;
    return true;
}

// Refreshes configuredNetworks. Returns -1 without station mode, -2 when wpa_cli cannot start and
// -3 when reading fails; in these cases the old list stays. It takes configuredNetworksLock
// itself, so a caller must not hold it.
int Wifi::HotPointManager()
{
    qCritical() << "wifi/Wifi" << "HotPointManager" << "WifiStaRunning=" << WifiStaRunning.load();
    if (!WifiStaRunning)
        return -1;
    std::string output;
    const ToolRunner::Result result = ToolRunner::runCapture({"wpa_cli", "list_networks"}, output);
    if (!result.started) {
        std::printf("popen error: %s\n", std::strerror(result.error));
        return -2;
    }
    if (result.readFailed) {
        std::printf("fread error: %s\n", std::strerror(result.error));
        return -3;
    }
    const QList<wifi_ap_t> networks = parseNetworkList(output);
    // Taken after the tool has run and its output is parsed, so other threads wait for the
    // assignment only.
    std::lock_guard<std::mutex> lock(configuredNetworksLock);
    configuredNetworks = networks;
    return 0;
}

// Hands out a copy, which the caller can go through without the lock while a refresh replaces the
// list.
QList<wifi_ap_t> Wifi::configuredNetworkList()
{
    std::lock_guard<std::mutex> lock(configuredNetworksLock);
    return configuredNetworks;
}

int Wifi::connectBudget()
{
    std::lock_guard<std::mutex> lock(configuredNetworksLock);
    return connectCountdown;
}

// Replaces the stored entries of this ssid with a new one: refresh the list, remove the matches,
// add a network and feed its settings to wpa_cli. 0 means that the commands were handed over, not
// that the connection stands.
int Wifi::wifiConnect(WifiInfo& info)
{
    if (!WifiStaRunning)
        return -1;
    if (hasLineBreak(info.ssid()) || hasLineBreak(info.password()) || hasLineBreak(info.identity()))
        return -1;
    HotPointManager();
    qCritical() << "wifi/Wifi" << "wifiConnect";

    const std::string ssid = info.ssid().toUtf8().toStdString();
    // Copied out, so that the lock is not held while the tools below run.
    QList<wifi_ap_t> matches;
    {
        std::lock_guard<std::mutex> lock(configuredNetworksLock);
        for (const wifi_ap_t& entry : configuredNetworks) {
            if (entry.ssid == ssid)
                matches.append(entry);
        }
    }
    for (const wifi_ap_t& entry : matches) {
        const std::string id = std::to_string(entry.networkId);
        if (entry.flags.find(kCurrentFlag) != std::string::npos) {
            const std::vector<std::string> disable{"wpa_cli", "disable_network", id};
            qDebug() << "cmd =" << commandText(disable);
            runCommand(disable);
            ::sync();
        }
        const std::vector<std::string> remove{"wpa_cli", "remove_network", id};
        qDebug() << "cmd =" << commandText(remove);
        runCommand(remove);
        ::sync();
    }

    std::string answer;
    const ToolRunner::Result added = ToolRunner::runCapture({"wpa_cli", "-i", "wlan0", "add_network"}, answer, 255);
    // add_network answers with the number of the new entry, such as "4"; an answer like "FAIL"
    // starts with no digit and ends the attempt.
    if (!added.started || answer.empty() || !std::isdigit(static_cast<unsigned char>(answer[0])))
        return -1;
    const int networkId = std::atoi(answer.c_str());
    qCritical() << "wifi/Wifi" << "wifiConnect" << "num:" << networkId;

    const std::string n = std::to_string(networkId);
    // The settings go through standard input, because arguments, and a password among them, would
    // show in the process list.
    std::string input;
    // Lines with a secret are sent but never traced.
    auto send = [&input](const std::string& line, bool secret) {
        if (!secret)
            qDebug() << "cmd =" << QString::fromStdString(line);
        input += line + "\n";
    };
    // The quotes matter: wpa_supplicant reads an ssid without them as hexadecimal.
    send("set_network " + n + " ssid \"" + ssid + "\"", false);
    switch (info.wifiMgmt()) {
    case KEY_MGMT_NONE:
        qDebug() << "none psk";
        send("set_network " + n + " key_mgmt NONE", false);
        break;
    case KEY_MGMT_8021X: {
        const int method = info.eapMethod();
        const int phase2 = info.eapPhsae2();
        // A number outside the table falls back to the first entry: method 1 gives TTLS, method 2
        // gives PEAP.
        const char* methodName = method >= 0 && method < 2 ? kEapMethods[method] : kEapMethods[0];
        const char* phase2Name = phase2 >= 0 && phase2 < 5 ? kPhase2Methods[phase2] : kPhase2Methods[0];
        std::printf("%s\n%s\n", methodName, phase2Name);
        std::fflush(stdout);
        send("set_network " + n + " identity \"" + info.identity().toUtf8().toStdString() + "\"", true);
        send("set_network " + n + " password \"" + info.password().toUtf8().toStdString() + "\"", true);
        send("set_network " + n + " eap " + methodName, false);
        send("set_network " + n + " key_mgmt WPA-EAP", false);
        if (phase2 != PHASE2_NONE)
            send("set_network " + n + " phase2 \"auth=" + phase2Name + "\"", false);
        break;
    }
    default:
        // In quotes the key is taken as a passphrase; without them wpa_supplicant expects 64
        // hexadecimal digits.
        send("set_network " + n + " psk \"" + info.password().toUtf8().toStdString() + "\"", true);
        send("set_network " + n + " key_mgmt WPA-PSK WPA-EAP NONE", false);
        send("set_network " + n + " pairwise CCMP TKIP", false);
        send("set_network " + n + "  group CCMP TKIP WEP104 WEP40", false);
        break;
    }
    // Saving comes before select_network, which disables the other networks; saved after it, the
    // file would hold them as disabled.
    send("save_config", false);
    send("list_network", false);
    send("select_network  " + n, false);
    send("enable_network " + n, false);
    const ToolRunner::Result sent = ToolRunner::runFeeding({"wpa_cli", "-i", "wlan0"}, input);
    std::fill(input.begin(), input.end(), '\0');
    ::sync();
    if (!sent.started) {
        qCritical() << "wifi/Wifi" << "wifiConnect" << "wpa_cli cannot be run";
        return -1;
    }
    {
        // Countdown and name change in one locked section, so a reader under the lock does not see
        // the new countdown with the old name. An attempt that failed above leaves both as they
        // were.
        std::lock_guard<std::mutex> lock(configuredNetworksLock);
        connectCountdown = 30;
        connectingSsid = info.ssid();
    }
    qCritical() << "wifi/Wifi" << "wifiConnect finished";
    return 0;
}

// Removes the first entry with this name, compared as UTF-8 bytes. Returns 0 also when there is
// none.
int Wifi::removeSsid(QString ssid)
{
    qCritical() << "wifi/Wifi" << "removeSsid";
    HotPointManager();
    qCritical() << "wifi/Wifi" << "removeSsid" << "after hotPointManager";
    const std::string name = ssid.toUtf8().toStdString();
    bool found = false;
    int networkId = 0;
    {
        std::lock_guard<std::mutex> lock(configuredNetworksLock);
        for (const wifi_ap_t& entry : configuredNetworks) {
            if (entry.ssid == name) {
                found = true;
                networkId = entry.networkId;
                break;
            }
        }
    }
    if (found) {
        const std::string id = std::to_string(networkId);
        // save_config comes last: without it the removed network would be back when the supplicant
        // next reads its file.
        const std::vector<std::vector<std::string>> commands{
            {"wpa_cli", "disable_network", id}, {"wpa_cli", "remove_network", id}, {"wpa_cli", "save_config"}};
        for (const std::vector<std::string>& command : commands) {
            qDebug() << "cmd =" << commandText(command);
            runCommand(command);
            ::sync();
        }
    }
    qCritical() << "wifi/Wifi" << "removeSsid" << "after for";
    return 0;
}

int Wifi::wifiAutoConnect()
{
    qCritical() << "wifi/Wifi" << "wifiAutoConnect";
    if (!WifiStaRunning) {
        qCritical() << "wifi/Wifi" << "wifiAutoConnect" << "-1";
        return -1;
    }
    // Enables again the networks that select_network disabled in wifiConnect, so the supplicant
    // can choose among all stored ones.
    runCommand({"wpa_cli", "-i", "wlan0", "enable_network", "all"});
    ::sync();
    return 0;
}

// Runs when dhcpTimer fires: notes the timeout and ends the DHCP client. The timer repeats by
// default, so it is stopped here to fire once per start.
void Wifi::slt_dhcp_check()
{
    qCritical() << "wifi/Wifi" << "slt_dhcp_check";
    dhcpTimedOut = true;
    runCommand({"killall", "udhcpc"});
    ::sync();
    dhcpTimer->stop();
}

QString Wifi::getCurConnect()
{
    // Called before the lock is taken, since it locks the same mutex. If the refresh fails, the
    // answer comes from the previous list.
    HotPointManager();
    std::lock_guard<std::mutex> lock(configuredNetworksLock);
    for (const wifi_ap_t& entry : configuredNetworks) {
        if (entry.flags.find(kCurrentFlag) != std::string::npos)
            return QString::fromUtf8(entry.ssid.c_str());
    }
    return QString();
}

// Names the network that was current at the last refresh. The old list is read first, because
// after a disconnect the new one no longer marks it; refreshing first would lose the name.
QString Wifi::getDisConnect()
{
    QString previous;
    {
        std::lock_guard<std::mutex> lock(configuredNetworksLock);
        for (const wifi_ap_t& entry : configuredNetworks) {
            if (entry.flags.find(kCurrentFlag) != std::string::npos) {
                previous = QString::fromUtf8(entry.ssid.c_str());
                break;
            }
        }
    }
    HotPointManager();
    return previous;
}

// Slots connected directly run inside the emit on the calling thread, so a slow one holds up the
// caller.
void Wifi::send_evt_wificonnecting(QString ssid)
{
    qCritical() << "wifi/Wifi" << "send_evt_wificonnecting" << ssid;
    emit evt_wificonnecting(ssid);
}

void Wifi::send_evt_wificonnect_success(QString ssid)
{
    qCritical() << "wifi/Wifi" << "send_evt_wificonnect_success" << ssid;
    emit evt_wificonnect_success(ssid);
}

void Wifi::send_evt_wificonnect_failed(QString ssid)
{
    qCritical() << "wifi/Wifi" << "send_evt_wificonnect_failed";
    emit evt_wificonnect_failed(ssid);
}

void Wifi::send_evt_wifidisconnect(QString ssid)
{
    qCritical() << "wifi/Wifi" << "send_evt_wifidisconnect" << ssid;
    emit evt_wifidisconnect(ssid);
}

void Wifi::send_evt_delay_start()
{
    qCritical() << "wifi/Wifi" << "send_evt_delay_start";
    // Through the queued connection from the constructor this starts dhcpTimer, after the call has
    // returned.
    emit evt_delay_start();
}

}  // namespace WIFINAMESPACE
