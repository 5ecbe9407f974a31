// The main window's network side: Wi-Fi bring-up, the connectivity thread,
// the three network flags and the interface queries.
#include "UI/mainwindow.h"

#include "Config/config.h"
#include "tools/netif.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"

#include <QDebug>
#include <QRegularExpression>
#include <QString>

#include <arpa/inet.h>

#include <chrono>
#include <mutex>
#include <sstream>
#include <vector>

namespace {

// Labels of the public resolvers, in the order of the "publicResolvers"
// setting's addresses.
const char* const kResolverLabels[] = {"Google", "DNSPod", "114DNS", "BaiduDNS"};

struct Resolver {
    std::string label;
    std::string address;
};

// The resolvers of the setting: only dotted IPv4 addresses are used, so
// nothing but an address ever reaches the ping.
std::vector<Resolver> configuredResolvers()
{
    // Labels and addresses are paired by position. A list shorter than the label table ends the
    // loop early, and entries beyond the fourth are not read.
    std::vector<Resolver> resolvers;
    std::istringstream list(getConfigFile()->configFile()->getPublicResolvers());
    std::string entry;
    for (const char* label : kResolverLabels) {
        if (!std::getline(list, entry, ','))
            break;
        const QString trimmed = QString::fromStdString(entry).trimmed();
        struct in_addr parsed;
        // A rejected entry still uses up its label, so the later ones keep theirs: in a list of
        // three with a bad second entry, the third is still logged as "114DNS".
        if (::inet_pton(AF_INET, trimmed.toStdString().c_str(), &parsed) != 1) {
            qCritical() << "UI/mainwindow" << "resolver" << label << "is no IPv4 address, skipped:" << trimmed;
            continue;
        }
        resolvers.push_back({label, trimmed.toStdString()});
    }
    return resolvers;
}

// Whether the supplicant reports the station as associated.
bool stationAssociated()
{
    // Stays empty when the tool delivers nothing; the loop below then finds no line and the
    // station counts as not associated.
    std::string status;
    ToolRunner::runCapture({"wpa_cli", "-i", "wlan0", "status"}, status, 8191);
    std::istringstream lines(status);
    std::string line;
    while (std::getline(lines, line)) {
        // rfind with position 0 can match at the start of the line and nowhere else, so it is a
        // prefix test that does not search the rest of the line.
        if (line.rfind("wpa_state=COMPLETED", 0) == 0)
            return true;
    }
    return false;
}

// A function-local static is constructed on first use, so it does not depend on the initialisation
// order of other files. Both users hold localIpSourceMutex while they touch it.
MainWindow::LocalIpSource& localIpSource()
{
    static MainWindow::LocalIpSource source;
    return source;
}

std::mutex& localIpSourceMutex()
{
    static std::mutex m;
    return m;
}

}  // namespace

#ifdef SIMULATED_DEVICE
// Passing an empty function brings back the kernel query, because getLocalIp tests the source
// before calling it.
void MainWindow::setLocalIpSource(LocalIpSource source)
{
    std::lock_guard<std::mutex> lock(localIpSourceMutex());
    localIpSource() = std::move(source);
}
#endif

// The hotspot setting wins: when it is on, the station setting is not even looked at. In both
// start branches networkMode changes after the start call, so the connectivity thread does not see
// mode 1 before wifiStaStart has returned.
void MainWindow::startWIFI()
{
    qCritical() << "UI/mainwindow" << "startWIFI";
    Config* config = getConfigFile()->configFile();
    if (config->getWifiHotspotStatus()) {
        wifi->wifiApStart();
        networkMode = 2;
        qCritical() << "UI/mainwindow" << "start hostpot";
        return;
    }
    if (!config->getWifiStationStatus()) {
        networkMode = 0;
        return;
    }
    wifi->wifiStaStart();
    ToolRunner::run({"wpa_cli", "-i", "wlan0", "enable_network", "all"});
    networkMode = 1;
    qCritical() << "UI/mainwindow" << "start WIFI";
}

void MainWindow::closeWIFIAp()
{
    qCritical() << "UI/mainwindow" << "closeWIFIAp";
    ToolRunner::run({"wifi", "down"});
}

void MainWindow::setWiFiAndHotspotHide()
{
    qCritical() << "UI/mainwindow" << "setWiFiAndHotspotHide";
}

void MainWindow::setCloudHide()
{
    qCritical() << "UI/mainwindow" << "setCloudHide";
}

int MainWindow::getLocalIp(std::string ifName, std::string& ip)
{
    // The source is copied under the lock and called after the lock is released, so a slow source
    // does not hold up setLocalIpSource, and a source that itself calls getLocalIp does not
    // deadlock.
    LocalIpSource source;
    {
        std::lock_guard<std::mutex> lock(localIpSourceMutex());
        source = localIpSource();
    }
    if (source) {
        ip.clear();
        return source(ifName, ip);
    }
    return NetIf::localIp(ifName, ip);
}

int MainWindow::getLocalMac(std::string ifName, std::string& mac)
{
    return NetIf::localMac(ifName, mac);
}

void MainWindow::clearIpAddr()
{
    qCritical() << "UI/mainwindow" << "clearIpAddr";
    ipAddress.clear();
}

// The three flags below have a mutex each, held for one read or one write. A get followed by a set
// is therefore not one atomic step; another thread may change the flag in between.
bool MainWindow::getNetworkConnectedStatus()
{
    std::lock_guard<std::mutex> lock(networkConnectedMutex);
    return networkConnectedStatus;
}

void MainWindow::setNetworkConnectedStatus(bool status)
{
    std::lock_guard<std::mutex> lock(networkConnectedMutex);
    networkConnectedStatus = status;
}

bool MainWindow::getAssignIPToConnectedNetworkStatus()
{
    std::lock_guard<std::mutex> lock(assignIPMutex);
    return assignIPToConnectedNetworkStatus;
}

void MainWindow::setAssignIPToConnectedNetworkStatus(bool status)
{
    std::lock_guard<std::mutex> lock(assignIPMutex);
    assignIPToConnectedNetworkStatus = status;
}

bool MainWindow::getstartCheckConnectedNetPthreadFuncStatus()
{
    std::lock_guard<std::mutex> lock(startCheckMutex);
    return startCheckConnectedNetPthreadFuncStatus;
}

void MainWindow::setstartCheckConnectedNetPthreadFuncStatus(bool status)
{
    std::lock_guard<std::mutex> lock(startCheckMutex);
    startCheckConnectedNetPthreadFuncStatus = status;
}

bool MainWindow::pingCheckNetwork(std::string address)
{
    std::string output;
    // Five packets make the loss move in steps of 20%: four lost gives 80 and still counts as
    // reached, five lost gives 100 and does not.
    const ToolRunner::Result result = ToolRunner::runCapture({"ping", "-c", "5", address}, output, 2047);
    if (!result.started) {
        qCritical() << "UI/mainwindow" << "pingCheckNetwork" << "popen file error";
        return false;
    }
    qDebug() << "buff:" << QString::fromStdString(output);
    // Captures the digits directly before "% packet loss", so "40% packet loss" yields 40. Output
    // without such a summary counts as not reached.
    static const QRegularExpression loss(QStringLiteral("(\\d+)(% packet loss)"));
    const QRegularExpressionMatch match = loss.match(QString::fromStdString(output));
    if (!match.hasMatch()) {
        qCritical() << "UI/mainwindow" << "pingCheckNetwork" << "reg error ";
        return false;
    }
    const int percent = match.captured(1).toInt();
    qCritical() << "UI/mainwindow" << "pingCheckNetwork" << "loss value: " << percent;
    return percent <= 80;
}

void MainWindow::networkCheckLoop()
{
    // Sleeps up to ms but wakes as soon as a stop is signalled; false means the loop must return.
    // The predicate is checked before waiting, so a stop requested earlier is not missed, and a
    // spurious wake-up goes back to waiting.
    auto pause = [this](int ms) {
        std::unique_lock<std::mutex> lock(networkStopMutex);
        networkStopCondition.wait_for(lock, std::chrono::milliseconds(ms),
                                      [this] { return networkStopRequested; });
        return !networkStopRequested;
    };

    // Serves the trace alone: the 30th failed check since the last trace writes the line and
    // starts the count again.
    int failedAssociationChecks = 0;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(networkStopMutex);
            if (networkStopRequested)
                return;
        }
        if (networkMode != 1) {
            if (!pause(timings().networkIdleSleepMs))
                return;
            continue;
        }
        if (!stationAssociated()) {
            if (++failedAssociationChecks > 29) {
                qCritical() << "UI/mainwindow" << "checkCount" << 0;
                failedAssociationChecks = 0;
            }
            if (!pause(timings().networkUnassociatedSleepMs))
                return;
            continue;
        }
        // This flag is the request for a connectivity check. While it is false the loop idles and
        // sends no ping, even with the station associated.
        if (!getstartCheckConnectedNetPthreadFuncStatus()) {
            if (!pause(timings().networkIdleSleepMs))
                return;
            continue;
        }
        bool reached = false;
        bool first = true;
        // Resolvers are tried in the order of the setting, and the first answer ends the round.
        // The pause falls between two resolvers, not before the first, and can end the thread.
        for (const Resolver& resolver : configuredResolvers()) {
            if (!first && !pause(timings().networkResolverPauseMs))
                return;
            first = false;
            if (pingCheckNetwork(resolver.address)) {
                qCritical() << "UI/mainwindow"
                            << QString::fromStdString("successful connected to internet [" + resolver.label + "]");
                reached = true;
                break;
            }
        }
        // The request flag stays set here, so after the pause the next round starts again with the
        // first resolver. An empty resolver list ends up here too.
        if (!reached) {
            if (!pause(timings().networkIdleSleepMs))
                return;
            continue;
        }
        // One flag after the other, never both locks at once.
        setAssignIPToConnectedNetworkStatus(true);
        // Withdraws the request once it has been met; the loop then idles until the flag is set
        // again.
        setstartCheckConnectedNetPthreadFuncStatus(false);
        if (networkMode != 1 && !pause(timings().networkIdleSleepMs))
            return;
    }
}

void* checkConnectedToNetworkPthread(void* mainWindow)
{
    static_cast<MainWindow*>(mainWindow)->networkCheckLoop();
    return nullptr;
}

// ---------------------------------------------------------------------------
// Read by the slicer's print server from its client thread.

QString MainWindow::getEndstopStatus()
{
    // The returned copy is made before the lock is released, so the caller's string is unaffected
    // by later changes to the field.
    std::lock_guard<std::mutex> lock(temperatureMutex);
    return endstopStatus;
}
