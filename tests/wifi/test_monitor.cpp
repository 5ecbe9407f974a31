// The station's event monitor: attempts, DHCP, losses and restarts.
#include "tests/wifi/wifitest.h"
#include "tests/support/watchdog.h"

#include <QDebug>
#include <QElapsedTimer>

#include <algorithm>
#include <atomic>

using namespace WIFINAMESPACE;
namespace fw = testsupport::fakewifi;
using Lines = std::vector<std::string>;

namespace {

// Counts messages and not occurrences: one that holds the text twice counts once.
int countMessages(const QString& text)
{
    const QStringList all = widgettest::MessageCapture::messages();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&text](const QString& m) { return m.contains(text); }));
}

bool contains(const Lines& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace

class Monitor : public wifitest::WifiTest
{
protected:
    // As a member it captures from before the station starts until the test is over.
    widgettest::MessageCapture messages;
};

TEST_F(Monitor, AttemptWithoutAnyEventFailsAfterItsBudgetAndForgetsTheNetwork)
{
    startStation();
    std::atomic<int> idleAtFailure{-1};
    // The direct connection counts the idle messages on the emitting thread at the moment of the
    // failure. A queued slot would run later and could count further cycles. The initial -1 means
    // that no failure has come yet.
    QObject::connect(wifi.get(), &Wifi::evt_wificonnect_failed, wifi.get(),
            [&idleAtFailure](QString) { idleAtFailure = countMessages(QStringLiteral("idle")); },
            Qt::DirectConnection);
    WifiInfo info(QStringLiteral("Home"), WIFI_LOCKED, WIFI_LEVEL_3, KEY_MGMT_WPA2);
    info.setPassword(QStringLiteral("12345678"));
    ASSERT_EQ(wifi->wifiConnect(info), 0);
    // Idle messages from before the attempt must not enter the count.
    widgettest::MessageCapture::clear();
    fw::clearCommands();

    ASSERT_TRUE(outcomes->waitFor(QStringLiteral("failed:Home")));
    // The count is taken on the monitor's thread, after it queued the outcome.
    ASSERT_TRUE(widgettest::waitUntil([&idleAtFailure] { return idleAtFailure.load() >= 0; }));
    // The 31st idle cycle after the attempt (one may have begun before it).
    EXPECT_GE(idleAtFailure.load(), 30);
    EXPECT_LE(idleAtFailure.load(), 31);
    EXPECT_TRUE(messages.anyContains(QStringLiteral(" connect time out")));
    // The clean-up may still be running when the failure is announced, so its last command is
    // waited for before the whole sequence is compared.
    ASSERT_TRUE(widgettest::waitUntil([this] { return contains(commands(), "wpa_cli -i wlan0 enable_network all"); }));
    EXPECT_EQ(commandsOf("wpa_cli"),
              (Lines{"wpa_cli list_networks", "wpa_cli disable_network 0", "wpa_cli remove_network 0",
                     "wpa_cli save_config", "wpa_cli -i wlan0 enable_network all"}));
    EXPECT_TRUE(fw::networks().empty());
    // -1 again means that no attempt is being timed.
    EXPECT_EQ(wifi->connectBudget(), -1);
    EXPECT_EQ(outcomes->events, QStringList{QStringLiteral("failed:Home")});
}

TEST_F(Monitor, AssociationWithAnAddressSucceedsAndDhcpIsStillEndedLater)
{
    // Long enough that the success is seen before it on a loaded machine.
    mutableTimings().wifiDhcpTimeoutMs = 10000;
    fw::addNetwork("Home", true);
    startStation();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(fw::sendEvent("<3>CTRL-EVENT-CONNECTED\nconnection established\n"));
    ASSERT_TRUE(outcomes->waitFor(QStringLiteral("success:Home")));
    EXPECT_EQ(outcomes->events, (QStringList{QStringLiteral("connecting:Home"), QStringLiteral("success:Home")}));
    EXPECT_TRUE(contains(commands(), "udhcpc -i wlan0"));
    // Success is reported while the DHCP client is still running; it is ended only by its
    // time-out, which the next wait looks for.
    EXPECT_FALSE(contains(commands(), "killall udhcpc"));

    ASSERT_TRUE(widgettest::waitUntil([this] { return contains(commands(), "killall udhcpc"); }));
    // The clock was started before the event, so it can only show more than the timer itself took.
    // 5% off 10000 ms gives the limit of 9500.
    EXPECT_GE(clock.elapsed(), 9500);  // a coarse timer may fire 5% early
    EXPECT_EQ(fw::networks().size(), 1u);  // kept
}

TEST_F(Monitor, AssociationWithoutAnAddressIsAFailureAndForgetsTheNetwork)
{
    fw::addNetwork("Cafe");
    fw::addNetwork("Home", true);
    // With -1 the DHCP client stays running and no address ever arrives.
    fw::setDhcpDelay(-1);
    startStation();
    ASSERT_TRUE(fw::sendEvent("connection established\n"));
    // The client has to be seen running first, or the count of 0 below could also mean that it was
    // never started.
    ASSERT_TRUE(widgettest::waitUntil([] { return fw::running("udhcpc") == 1; }));
    ASSERT_TRUE(outcomes->waitFor(QStringLiteral("failed:Home")));
    EXPECT_EQ(fw::running("udhcpc"), 0);
    EXPECT_TRUE(messages.anyContains(QStringLiteral(" connect password is error")));
    EXPECT_EQ(outcomes->events, (QStringList{QStringLiteral("connecting:Home"), QStringLiteral("failed:Home")}));
    ASSERT_TRUE(widgettest::waitUntil([this] { return contains(commands(), "wpa_cli -i wlan0 enable_network all"); }));
    // Only the network that failed is removed; the second one is there to show that others are
    // kept.
    ASSERT_EQ(fw::networks().size(), 1u);
    EXPECT_EQ(fw::networks()[0].ssid, "Cafe");
}

TEST_F(Monitor, LossNamesTheNetworkInUseBeforeIt)
{
    fw::addNetwork("Home", true);
    startStation();
    ASSERT_EQ(wifi->getCurConnect(), QStringLiteral("Home"));
    // When the event is handled there is no current network any more, so the name reported has to
    // be the one remembered from before.
    fw::setCurrent("");
    ASSERT_TRUE(fw::sendEvent("connection lost\n"));
    ASSERT_TRUE(outcomes->waitFor(QStringLiteral("disconnect:Home")));
}

TEST_F(Monitor, ChunksAreHandledWholeByTheFirstMatchingText)
{
    mutableTimings().wifiDhcpTimeoutMs = 600000;  // no DHCP time-out in the way
    fw::addNetwork("Home", true);
    startStation();
    // Both texts in one chunk: an association.
    ASSERT_TRUE(fw::sendEvent("connection lost\nconnection established\n"));
    // The loss stands first in the text and still no disconnect is reported: the text for an
    // association is looked for first, and the chunk is handled as one event.
    ASSERT_TRUE(outcomes->waitFor(QStringLiteral("success:Home")));
    EXPECT_EQ(outcomes->events, (QStringList{QStringLiteral("connecting:Home"), QStringLiteral("success:Home")}));

    // Text of no interest only leaves a trace.
    outcomes->events.clear();
    widgettest::MessageCapture::clear();
    fw::clearCommands();
    ASSERT_TRUE(fw::sendEvent("<3>CTRL-EVENT-SCAN-RESULTS\n"));
    ASSERT_TRUE(widgettest::waitUntil([] { return countMessages(QStringLiteral("other_______")) == 1; }));

    // 300 bytes arrive in two reads.
    widgettest::MessageCapture::clear();
    ASSERT_TRUE(fw::sendEvent(std::string(299, 'x') + "\n"));
    ASSERT_TRUE(widgettest::waitUntil([] { return countMessages(QStringLiteral("other_______")) == 2; }));
    QStringList chunks;
    for (const QString& m : widgettest::MessageCapture::messages()) {
        // Each read is logged with the prefix "buf=", which makes up the 4 in the sizes below. A
        // read takes at most 255 bytes, so the 300 split into 255 and 45, the line break included.
        if (m.startsWith(QLatin1String("buf=")))
            chunks << m;
    }
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].size(), 4 + 255);
    EXPECT_EQ(chunks[1].size(), 4 + 45);
    // Gives an unwanted outcome or command time to appear before both lists are expected empty.
    widgettest::waitMs(100);
    EXPECT_TRUE(outcomes->events.isEmpty());
    EXPECT_TRUE(commands().empty());
}

TEST_F(Monitor, SupplicantGoneRestartsStationModeWithOneMonitor)
{
    startStation();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(fw::sendSupplicantExit());
    ASSERT_TRUE(widgettest::waitUntil([this] { return commandsOf("wpa_supplicant").size() == 1; }));
    // The restart has to wait before it starts the supplicant again, and the clock was running
    // before the exit was sent.
    EXPECT_GE(clock.elapsed(), 200);
    // The whole stop sequence comes first, though the supplicant is already gone; "ifconfig eth0
    // down" then belongs to the new start.
    Lines expected{"killall -9 wpa_supplicant", "killall -9 wpa_cli", "killall -9 udhcpc", "ifconfig wlan0 down",
                   "ipaddr flush dev wlan0", "ifconfig eth0 down"};
    EXPECT_EQ(firstCommands(6), expected);
    ASSERT_TRUE(widgettest::waitUntil([] { return fw::running("wpa_cli") == 1; }));
    // Each monitor runs a wpa_cli of its own, so their number is the number of monitors. The pause
    // lets a late second one show up.
    widgettest::waitMs(100);
    EXPECT_EQ(fw::running("wpa_cli"), 1);
    EXPECT_TRUE(wifi->staRunning());

    // The new monitor follows events.
    fw::addNetwork("Home", true);
    ASSERT_TRUE(fw::sendEvent("connection established\n"));
    ASSERT_TRUE(outcomes->waitFor(QStringLiteral("success:Home")));

    EXPECT_TRUE(wifi->wifiStaStop());
    EXPECT_EQ(fw::running("wpa_cli"), 0);
}

TEST_F(Monitor, StopOrStartDuringTheRestartWaitLeavesAtMostOneMonitor)
{
    // Ten minutes keep the restart in its waiting phase while the test acts.
    mutableTimings().wifiRestartWaitMs = 600000;
    startStation();
    ASSERT_TRUE(fw::sendSupplicantExit());
    // The flush is the last command of the stop and the flag is cleared as well, so after both
    // waits the restart has nothing left but its pause.
    ASSERT_TRUE(widgettest::waitUntil([this] { return contains(commands(), "ipaddr flush dev wlan0"); }));
    ASSERT_TRUE(widgettest::waitUntil([this] { return !wifi->staRunning(); }));

    // A stop gives up the restart.
    fw::clearCommands();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(wifi->wifiStaStop());
    // The stop has to break into the pause and not sit it out.
    EXPECT_LT(clock.elapsed(), testsupport::kHangLimitMs);
    // The restart had already run the stop commands, so they are not run a second time.
    EXPECT_TRUE(commands().empty());
    EXPECT_FALSE(wifi->staRunning());
    EXPECT_EQ(fw::running("wpa_cli"), 0);

    // A start takes the restart's place.
    ASSERT_TRUE(wifi->wifiStaStart());
    ASSERT_TRUE(fw::sendSupplicantExit());
    ASSERT_TRUE(widgettest::waitUntil([this] { return !wifi->staRunning(); }));
    fw::clearCommands();
    ASSERT_TRUE(wifi->wifiStaStart());
    // Exactly one start of the supplicant: a restart that was still alive would add another.
    EXPECT_EQ(commandsOf("wpa_supplicant").size(), 1u);
    ASSERT_TRUE(widgettest::waitUntil([] { return fw::running("wpa_cli") == 1; }));
    widgettest::waitMs(100);
    EXPECT_EQ(fw::running("wpa_cli"), 1);
    EXPECT_TRUE(wifi->staRunning());
}

TEST_F(Monitor, StopWhileWaitingForDhcpEndsItPromptly)
{
    mutableTimings().wifiDhcpTimeoutMs = 600000;
    fw::addNetwork("Home", true);
    fw::setDhcpDelay(-1);
    startStation();
    ASSERT_TRUE(fw::sendEvent("connection established\n"));
    // Once the client runs, the monitor is in the middle of waiting for an address, which is where
    // the stop has to reach it.
    ASSERT_TRUE(widgettest::waitUntil([] { return fw::running("udhcpc") == 1; }));

    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(wifi->wifiStaStop());
    EXPECT_LT(clock.elapsed(), testsupport::kHangLimitMs);
    EXPECT_EQ(fw::running("udhcpc"), 0);
    EXPECT_EQ(fw::running("wpa_cli"), 0);
    EXPECT_FALSE(wifi->staRunning());

    // A thread ended in the middle of a log call could keep the log's lock, so a message that
    // still comes through shows that logging survived the stop.
    qCritical() << "still logging";
    EXPECT_TRUE(messages.anyContains(QStringLiteral("still logging")));
    EXPECT_EQ(wifi->getCurConnect(), QStringLiteral("Home"));  // the list as last read
}
