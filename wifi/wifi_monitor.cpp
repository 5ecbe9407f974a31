// The station's event monitor thread.
#include "wifi/wifi.h"

#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"

#include <QByteArray>
#include <QDebug>

#include <cerrno>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace WIFINAMESPACE {

namespace {

// Follows the supplicant through the output of wpa_cli and turns it into signals and recovery
// steps. monitorLoop runs sessions one after another; each session starts its own wpa_cli, then
// alternates a pause with a poll on the tool's output and the wake pipe. Text that arrives leads
// to DHCP, a disconnect report or a station restart, while silent cycles use up connectCountdown.
// A stop request ends the pauses, the poll and the DHCP run early, so the thread can be joined
// soon.
const char* const kAssociated = "connection established";
const char* const kLost = "connection lost";
const char* const kSupplicantGone = "wpa_supplicant did not reply to PING command - exiting";

// One read of the event stream fills at most this many bytes.
const int kChunkBytes = 255;

}  // namespace

void* Wifi_Monite(void* wifi)
{
    static_cast<Wifi*>(wifi)->monitorLoop();
    return nullptr;
}

void Wifi::monitorLoop()
{
    // Marks this thread as the monitor's, so that the manager can recognise calls made from here,
    // such as the stop and start in restartStation.
    monitorOfThisThread = this;
    while (!stopRequested() && monitorSession()) {
    }
    monitorOfThisThread = nullptr;
}

bool Wifi::monitorPause(int ms)
{
    // The deadline is fixed once, so a poll that returns early, on a signal for instance, does not
    // lengthen the pause. Less than one millisecond left truncates to 0 and counts as done.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        if (stopRequested())
            return false;
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            return true;
        struct pollfd wake = {monitorWake[0], POLLIN, 0};
        ::poll(&wake, 1, static_cast<int>(left));
    }
}

bool Wifi::monitorSession()
{
    qCritical() << "wifi/Wifi" << "Wifi_Monite";
    // Cleared for each session, so that the value restartStation returns comes from its own start
    // and not from an earlier one.
    restartOnMonitor = false;
    ToolRunner::Child events;
    const std::vector<std::string> eventTool{"wpa_cli", "-a", DevicePaths::path(std::string("/bin/wifi_reconnect")),
                                             "-i", "wlan0"};
    if (ToolRunner::start(eventTool, events, false, true) != 0) {
        qCritical() << "wifi/Wifi" << "wpa_cli -a /bin/wifi_reconnect -i wlan0  exec error";
        return false;
    }

    bool restarted = false;
    while (!restarted) {
        if (!monitorPause(timings().wifiMonitorCycleWaitMs))
            break;
        struct pollfd fds[2] = {{events.stdoutFd, POLLIN, 0}, {monitorWake[0], POLLIN, 0}};
        const int ready = ::poll(fds, 2, timings().wifiMonitorReadyWaitMs);
        if (stopRequested())
            break;
        if (ready == 0) {
            qCritical() << "wifi/Wifi" << "Wifi_Monite" << "idle";
            bool timedOut = false;
            QString ssid;
            {
                std::lock_guard<std::mutex> lock(configuredNetworksLock);
                // The budget counts silent cycles only. From 2 it goes to 1, 0 and -1, so the
                // third silent cycle times out; at -1 the test fails and no second timeout
                // follows. The name is copied under the lock, and connectFailed runs after it is
                // released.
                if (connectCountdown >= 0 && --connectCountdown == -1) {
                    timedOut = true;
                    ssid = connectingSsid;
                }
            }
            if (timedOut) {
                qCritical() << "wifi/Wifi" << "Wifi_Monite" << " connect time out";
                connectFailed(ssid);
            }
            continue;
        }
        if (ready < 0) {
            qCritical() << "wifi/Wifi" << "Wifi_Monite" << "poll error.";
            continue;
        }
        qCritical() << "wifi/Wifi" << "Wifi_Monite" << "readable";
        // After a hang-up poll returns at once each time; the pause at the top of the loop keeps
        // these passes from spinning.
        if (!(fds[0].revents & POLLIN))
            continue;  // hang-up or error without data
        qCritical() << "wifi/Wifi" << "Wifi_Monite" << "read";
        char buffer[kChunkBytes + 1];
        const ssize_t n = ::read(events.stdoutFd, buffer, kChunkBytes);
        if (n < 0) {
            if (errno != EINTR)
                qCritical() << "wifi/Wifi" << "Wifi_Monite" << "popen read failed";
            continue;
        }
        if (n == 0)
            continue;
        buffer[n] = '\0';
        qDebug("buf=%s", buffer);

        const QByteArray chunk(buffer, static_cast<int>(n));
        if (chunk.contains(kAssociated)) {
            handleAssociation();
        } else if (chunk.contains(kLost)) {
            // The supplicant no longer names a current network after a loss, so the name comes
            // from the last reread of the list.
            send_evt_wifidisconnect(getDisConnect());
        } else if (chunk.contains(kSupplicantGone)) {
            restarted = restartStation();
            if (!restarted)
                break;
        } else {
            qCritical() << "wifi/Wifi" << "Wifi_Monite" << "other_______";
        }
    }
    // Every way out of the loop passes here, so the old wpa_cli is ended before a following
    // session starts another.
    ToolRunner::end(events);
    return restarted;
}

void Wifi::handleAssociation()
{
    send_evt_delay_start();
    const QString ssid = getCurConnect();
    send_evt_wificonnecting(ssid);
    {
        std::lock_guard<std::mutex> lock(configuredNetworksLock);
        // The association arrived in time, so the attempt's budget is cancelled; later silent
        // cycles must not report it as failed.
        connectCountdown = -1;
    }
    // Cleared before udhcpc runs and read after it ends, so a timeout left from an earlier
    // association does not count against this one. The thread reads no events meanwhile.
    dhcpTimedOut = false;
    bool stopped = false;
    ToolRunner::runUntil({"udhcpc", "-i", "wlan0"}, monitorWake[0], stopped);
    // A stop leaves the outcome open, so neither success nor failure is reported.
    if (stopped)
        return;
    ::sync();
    if (dhcpTimedOut) {
        qCritical() << "wifi/Wifi" << "Wifi_Monite" << " connect password is error";
        connectFailed(ssid);
    } else {
        send_evt_wificonnect_success(getCurConnect());
    }
}

bool Wifi::restartStation()
{
    wifiStaStop();
    if (!monitorPause(timings().wifiRestartWaitMs))
        return false;
    wifiStaStart();
    // Tells whether the start took place on this thread, which is what lets monitorLoop go on with
    // a new session. False, also after a stop during the wait, ends the monitor.
    return restartOnMonitor;
}

void Wifi::connectFailed(const QString& ssid)
{
    // The order matters: the network is removed before the automatic choice, which could otherwise
    // pick the failed one again.
    send_evt_wificonnect_failed(ssid);
    removeSsid(ssid);
    wifiAutoConnect();
}

}  // namespace WIFINAMESPACE
