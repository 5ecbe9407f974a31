#ifndef TESTS_WIFI_WIFITEST_H
#define TESTS_WIFI_WIFITEST_H

#include "tests/dialogs/widgettest.h"
#include "tests/support/fake_wifi.h"
#include "tests/support/sandbox.h"
#include "tools/timings.h"
#include "wifi/wifi.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace wifitest {

// The manager's signals as "name:ssid", in the order the GUI thread got them.
class SignalLog : public QObject
{
public:
    explicit SignalLog(WIFINAMESPACE::Wifi* wifi)
    {
        using W = WIFINAMESPACE::Wifi;
        connect(wifi, &W::evt_wificonnecting, this, [this](QString s) { events << "connecting:" + s; });
        connect(wifi, &W::evt_wificonnect_success, this, [this](QString s) { events << "success:" + s; });
        connect(wifi, &W::evt_wificonnect_failed, this, [this](QString s) { events << "failed:" + s; });
        connect(wifi, &W::evt_wifidisconnect, this, [this](QString s) { events << "disconnect:" + s; });
    }
    bool waitFor(const QString& event, int timeoutMs = testsupport::kHangLimitMs)
    {
        return widgettest::waitUntil([this, event] { return events.contains(event); }, timeoutMs);
    }
    QStringList events;
};

// A manager over the fake tools, with the device waits scaled down.
class WifiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::fakewifi::reset();
        Timings& t = mutableTimings();
        t.wifiMonitorCycleWaitMs = 20;
        t.wifiMonitorReadyWaitMs = 10;
        // Long enough that a loaded machine still starts udhcpc before it.
        t.wifiDhcpTimeoutMs = 2000;
        t.wifiRestartWaitMs = 200;
        t.wifiScanRetryPauseMs = 10;
    }
    void TearDown() override
    {
        wifi.reset();
        widgettest::waitMs(0);
        testsupport::fakewifi::reset();
    }
    void create()
    {
        wifi = std::make_unique<WIFINAMESPACE::Wifi>("/sbin/iwlist", "wlan0", nullptr);
        outcomes = std::make_unique<SignalLog>(wifi.get());
    }
    // A running station; the commands of the start are forgotten.
    void startStation()
    {
        create();
        ASSERT_TRUE(wifi->wifiStaStart());
        ASSERT_TRUE(widgettest::waitUntil([] { return testsupport::fakewifi::running("wpa_cli") == 1; }));
        testsupport::fakewifi::clearCommands();
    }
    static std::vector<std::string> commands() { return testsupport::fakewifi::commands(); }
    // The first n command lines (all when fewer ran).
    static std::vector<std::string> firstCommands(std::size_t n)
    {
        std::vector<std::string> lines = commands();
        lines.resize(std::min(n, lines.size()));
        return lines;
    }
    static std::vector<std::string> commandsOf(const std::string& tool)
    {
        std::vector<std::string> lines;
        for (const std::string& line : commands()) {
            if (line.rfind(tool + " ", 0) == 0 || line == tool)
                lines.push_back(line);
        }
        return lines;
    }

    std::unique_ptr<WIFINAMESPACE::Wifi> wifi;
    std::unique_ptr<SignalLog> outcomes;
};

}  // namespace wifitest

#endif
