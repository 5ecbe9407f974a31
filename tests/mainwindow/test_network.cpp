// Wi-Fi bring-up and the connectivity thread.
#include "tests/mainwindow/mainwindowtest.h"
#include "tests/support/fake_wifi.h"

#include <QElapsedTimer>

#include <atomic>

using namespace mwtest;
using namespace widgettest;
namespace fw = testsupport::fakewifi;
using Lines = std::vector<std::string>;

namespace {

// Compares whole lines, so a command with further arguments does not count.
int countLines(const std::string& line)
{
    const Lines all = fw::commands();
    return static_cast<int>(std::count(all.begin(), all.end(), line));
}

Lines pings()
{
    Lines result;
    for (const std::string& line : fw::commands()) {
        // rfind with position 0 can match only at the start of the line, so "ping " elsewhere in a
        // command is ignored.
        if (line.rfind("ping ", 0) == 0)
            result.push_back(line);
    }
    return result;
}

// Counts messages containing the text, case and blanks included: "startWIFI" and "start WIFI" are
// different messages, and the tests use both.
int countMessages(const QString& text)
{
    const QStringList all = MessageCapture::messages();
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&text](const QString& m) { return m.contains(text); }));
}

}  // namespace

class Network : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        fw::reset();
        mutableTimings().networkResolverPauseMs = 20;
        // A fixed address with return value 0 makes the result independent of the network of the
        // machine running the tests.
        MainWindow::setLocalIpSource([](const std::string&, std::string& ip) {
            ip = "192.168.1.5";
            return 0;
        });
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        fw::reset();
    }
    void startWith(bool hotspot, bool station)
    {
        // The configuration is written before the window exists, because the bring-up follows it.
        // A failed ASSERT below leaves only this helper; the calling test runs on.
        config()->setWifiHotspotStatus(hotspot);
        config()->setWifiStationStatus(station);
        createWindow();
        ASSERT_TRUE(waitUntil([] { return countMessages(QStringLiteral("startWIFI")) > 0; }));
    }
    MessageCapture messages;
};

TEST_F(Network, BringUpFollowsTheConfiguration)
{
    struct Case {
        bool hotspot;
        bool station;
        int mode;
        const char* firstTool;
    };
    // With both switches on the hotspot wins: mode 2, and no station is started. The station runs
    // only when it alone is on, and with neither no command is sent.
    for (const Case& c : {Case{true, true, 2, "ifconfig wlan0 down"}, Case{true, false, 2, "ifconfig wlan0 down"},
                          Case{false, true, 1, "ifconfig eth0 down"}, Case{false, false, 0, nullptr}}) {
        // startWith waits for a "startWIFI" message, and one left from the row before would end
        // that wait at once.
        MessageCapture::clear();
        fw::clearCommands();
        startWith(c.hotspot, c.station);
        EXPECT_EQ(window->networkMode, c.mode);
        const Lines run = fw::commands();
        if (!c.firstTool) {
            EXPECT_TRUE(run.empty());
        } else {
            // front() on an empty list is undefined, so the row must stop here if nothing ran.
            ASSERT_FALSE(run.empty());
            EXPECT_EQ(run.front(), c.firstTool);
        }
        EXPECT_EQ(window->wifi->apRunning(), c.mode == 2);
        EXPECT_EQ(window->wifi->staRunning(), c.mode == 1);
        EXPECT_EQ(countLines("wpa_cli -i wlan0 enable_network all"), c.mode == 1 ? 1 : 0);
        EXPECT_EQ(countMessages(QStringLiteral("start hostpot")), c.mode == 2 ? 1 : 0);
        EXPECT_EQ(countMessages(QStringLiteral("start WIFI")), c.mode == 1 ? 1 : 0);
        // Rebuilds the fixture by hand for the next row. After the last row, this SetUp is matched
        // by the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(Network, UnassociatedStationIsCheckedEveryPassAndCountsFailures)
{
    startWith(false, true);
    ASSERT_TRUE(waitUntil([] { return countMessages(QStringLiteral("checkCount")) == 1; }));
    const int checks = countLines("wpa_cli -i wlan0 status");
    // The count message comes after 30 failed checks; one more check may slip in before the
    // commands are counted, hence 31.
    EXPECT_GE(checks, 30);
    EXPECT_LE(checks, 31);
    EXPECT_TRUE(pings().empty());
}

TEST_F(Network, AssociatedStationPingsOnlyWhenACheckIsRequested)
{
    // No address yet, so a status poll coming in early on a busy machine
    // asks for no check.
    static std::atomic<bool> addressUp;
    // Set here and not only at the declaration, because a static keeps its value when the test is
    // repeated in the same process.
    addressUp = false;
    MainWindow::setLocalIpSource([](const std::string&, std::string& ip) {
        if (!addressUp)
            return -1;
        ip = "192.168.1.5";
        return 0;
    });
    fw::setAssociated(true);
    startWith(false, true);
    // Three status checks show that the thread is making its passes, so the absence of pings means
    // something.
    ASSERT_TRUE(waitUntil([] { return countLines("wpa_cli -i wlan0 status") >= 3; }));
    EXPECT_TRUE(pings().empty());

    // The first resolver fails, the second answers.
    fw::setPingLoss("8.8.8.8", 100);
    fw::setPingLoss("119.29.29.29", 0);
    // This poll still finds no address, so the next one sees an address appear.
    pollByHand();
    addressUp = true;
    pollOnce();  // a new address asks for a check
    ASSERT_TRUE(waitUntil([this] { return window->getAssignIPToConnectedNetworkStatus(); }));
    EXPECT_FALSE(window->getstartCheckConnectedNetPthreadFuncStatus());
    // The resolvers are tried in order, five packets each, and the round ends at the first that
    // answers.
    EXPECT_EQ(pings(), (Lines{"ping -c 5 8.8.8.8", "ping -c 5 119.29.29.29"}));
    EXPECT_EQ(countMessages(QStringLiteral("successful connected to internet [DNSPod]")), 1);
    pollOnce();
    EXPECT_TRUE(showsIcon(button("wifi_status"), QStringLiteral(":/Resource/icon/top_WiFi.png")));
    EXPECT_TRUE(window->getNetworkConnectedStatus());
}

TEST_F(Network, AllResolversFailingKeepTheRequestAndOnlyAddressesArePinged)
{
    fw::setAssociated(true);
    config()->setPublicResolvers("192.0.2.1; reboot, resolver.example,192.0.2.7");
    startWith(false, true);
    pollByHand();
    pollOnce();
    // With one usable resolver per round, two pings mean that the check was repeated.
    ASSERT_TRUE(waitUntil([] { return pings().size() >= 2; }));
    for (const std::string& line : pings())
        EXPECT_EQ(line, "ping -c 5 192.0.2.7");
    EXPECT_TRUE(window->getstartCheckConnectedNetPthreadFuncStatus());
    EXPECT_FALSE(window->getAssignIPToConnectedNetworkStatus());
    EXPECT_GE(countMessages(QStringLiteral("is no IPv4 address")), 2);
}

TEST_F(Network, PingPassesUpToEightyPercentLoss)
{
    startWith(false, false);
    // 80 and 81 sit on either side of the limit; five packets can lose only in steps of 20%, so
    // the 81 is there just for the boundary. The last two outputs hold no percentage: they fail
    // and give the two "reg error" messages counted below.
    const std::vector<std::pair<std::string, bool>> cases{
        {"5 packets transmitted, 1 received, 80% packet loss, time 4005ms\n", true},
        {"5 packets transmitted, 0 received, 81% packet loss, time 4005ms\n", false},
        {"5 packets transmitted, 5 received, 0% packet loss\n", true},
        {"ping: connect: Network is unreachable\n", false},
        {"", false}};
    for (const auto& [output, passes] : cases) {
        fw::setPingOutput("192.0.2.9", output);
        EXPECT_EQ(window->pingCheckNetwork("192.0.2.9"), passes) << output;
    }
    EXPECT_EQ(countMessages(QStringLiteral("reg error ")), 2);
}

TEST_F(Network, CloseAccessPointRunsTheWifiCommand)
{
    startWith(false, false);
    // Drops any calls from the bring-up, so the list below holds only what closing the access
    // point ran.
    testsupport::clearFakeToolCalls("wifi");
    QMetaObject::invokeMethod(window.get(), "closeWIFIAp");
    EXPECT_EQ(testsupport::fakeToolCalls("wifi"), std::vector<Lines>{Lines{"down"}});
}
