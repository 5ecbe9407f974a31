// Station mode: start and stop, the configured networks, connecting.
#include "tests/wifi/wifitest.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace WIFINAMESPACE;
namespace fw = testsupport::fakewifi;
using Lines = std::vector<std::string>;

namespace {

// Whole lists are compared, so the order counts as well as the commands. The supplicant's start
// line comes last and is added by the test, as it holds a sandbox path.
const Lines kStationStart{"ifconfig eth0 down", "ifconfig wlan0 down", "killall -9 wpa_supplicant",
                          "killall -9 udhcpc",  "ifconfig wlan0 up",   "ipaddr flush dev wlan0"};
const Lines kStationStop{"killall -9 wpa_supplicant", "killall -9 wpa_cli", "killall -9 udhcpc",
                         "ifconfig wlan0 down", "ipaddr flush dev wlan0"};

std::string supplicantStart()
{
    return "wpa_supplicant -d -Dnl80211 -iwlan0 -c" + testsupport::sandboxPath("/opt/wifi/wpa_supplicant.conf")
           + " -B";
}

// Lines that interactive wpa_cli got, without the record's trailing break.
Lines inputLines()
{
    Lines lines;
    std::istringstream in(fw::inputRecord());
    std::string line;
    // getline drops each break, and a break at the very end adds no empty line.
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Everything written to this process's standard output and error meanwhile.
class OutputCapture
{
public:
    // Redirects descriptors 1 and 2 themselves, not just the C or C++ streams, so output of child
    // processes that inherit them is caught as well.
    OutputCapture() : m_path(testsupport::sandboxPath("/tmp/output-capture"))
    {
        testsupport::makeDirs(testsupport::sandboxPath("/tmp"));
        // Text buffered before the capture must go out now, or it would end up in the capture
        // file.
        std::fflush(stdout);
        std::fflush(stderr);
        // Copies of the real descriptors, needed by finish() to put them back.
        m_out = ::dup(1);
        m_err = ::dup(2);
        const int fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::close(fd);
    }
    // Ends the capture and returns its text. Call it once: it closes the saved descriptors.
    std::string finish()
    {
        // Flushed while the file is still in place; later, the buffered rest would go to the real
        // output and be missing from the result.
        std::fflush(stdout);
        std::fflush(stderr);
        ::dup2(m_out, 1);
        ::dup2(m_err, 2);
        ::close(m_out);
        ::close(m_err);
        return testsupport::readFile(m_path);
    }

private:
    std::string m_path;
    int m_out;
    int m_err;
};

}  // namespace

class Station : public wifitest::WifiTest
{
};

TEST_F(Station, StartAndStopRunTheirCommandsOnceAndOneMonitor)
{
    create();
    EXPECT_TRUE(wifi->wifiStaStop());  // not running: nothing happens
    EXPECT_TRUE(commands().empty());

    EXPECT_TRUE(wifi->wifiStaStart());
    // Six commands plus the supplicant's start make the seven compared. The monitor's wpa_cli may
    // turn up any time after that, so it is awaited separately.
    Lines expected = kStationStart;
    expected.push_back(supplicantStart());
    EXPECT_EQ(firstCommands(7), expected);
    EXPECT_TRUE(wifi->staRunning());
    ASSERT_TRUE(widgettest::waitUntil([] { return fw::running("wpa_cli") == 1; }));
    EXPECT_EQ(commandsOf("wpa_cli").front(),
              "wpa_cli -a " + testsupport::sandboxPath("/bin/wifi_reconnect") + " -i wlan0");

    // With the log emptied, a second start that ran anything would show up here.
    fw::clearCommands();
    EXPECT_TRUE(wifi->wifiStaStart());
    EXPECT_TRUE(commands().empty());

    EXPECT_TRUE(wifi->wifiStaStop());
    // The whole log is compared, so a stop may run nothing beyond these five.
    EXPECT_EQ(commands(), kStationStop);
    // Checked without waiting: the monitor must be gone by the time wifiStaStop() returns.
    EXPECT_EQ(fw::running("wpa_cli"), 0);
    EXPECT_FALSE(wifi->staRunning());

    fw::clearCommands();
    EXPECT_TRUE(wifi->wifiStaStop());
    EXPECT_TRUE(commands().empty());
}

TEST(NetworkList, RowsStartingWithADigitBecomeEntries)
{
    // The two heading lines and the blank one start with no digit and are skipped. Ids of one, two
    // and three digits show that the whole number is read, and the last row has no flags column,
    // which gives empty flags.
    const std::string output = "Selected interface 'wlan0'\n"
                               "network id / ssid / bssid / flags\n"
                               "1\tHome\tany\t[CURRENT]\n"
                               "12\tcompany\tany\t[DISABLED]\n"
                               "\n"
                               "123\tOffice-5G\t00:11:22:33:44:55\n";
    const QList<wifi_ap_t> list = parseNetworkList(output);
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list[0].networkId, 1);
    EXPECT_EQ(list[0].ssid, "Home");
    EXPECT_EQ(list[0].flags, "[CURRENT]");
    EXPECT_EQ(list[1].networkId, 12);
    EXPECT_EQ(list[1].ssid, "company");
    EXPECT_EQ(list[2].networkId, 123);
    EXPECT_EQ(list[2].ssid, "Office-5G");
    EXPECT_EQ(list[2].flags, "");
    EXPECT_TRUE(parseNetworkList("").isEmpty());
}

TEST_F(Station, ConfiguredNetworksAreRereadOnlyWhileTheStationRuns)
{
    // The flag marks Home as the current network.
    fw::addNetwork("Home", true);
    fw::addNetwork("Cafe");
    startStation();
    EXPECT_EQ(wifi->HotPointManager(), 0);
    ASSERT_EQ(wifi->configuredNetworkList().size(), 2);
    EXPECT_EQ(wifi->getCurConnect(), QStringLiteral("Home"));

    // Nothing is current in the fake from here on, and no HotPointManager() call follows before
    // the two queries. getDisConnect() must still name Home, while getCurConnect() must already
    // see the change.
    fw::setCurrent("");
    EXPECT_EQ(wifi->getDisConnect(), QStringLiteral("Home"));  // current at the last reread
    EXPECT_EQ(wifi->getCurConnect(), QString());

    wifi->wifiStaStop();
    EXPECT_EQ(wifi->HotPointManager(), -1);
    EXPECT_EQ(wifi->configuredNetworkList().size(), 2);  // kept

    testsupport::fakewifi::reset();
    // This makes a new manager, so the list kept above is gone, and a reread of the emptied fake
    // finds no networks.
    startStation();
    EXPECT_EQ(wifi->HotPointManager(), 0);
    EXPECT_TRUE(wifi->configuredNetworkList().isEmpty());
}

TEST_F(Station, ConnectSendsTheNetworkThroughInteractiveWpaCli)
{
    startStation();
    WifiInfo wpa2(QStringLiteral("Home"), WIFI_LOCKED, WIFI_LEVEL_3, KEY_MGMT_WPA2);
    wpa2.setPassword(QStringLiteral("secret-pass"));
    ASSERT_EQ(wifi->wifiConnect(wpa2), 0);
    // An accepted connect sets the budget to 30; it is -1 while none has been accepted.
    EXPECT_EQ(wifi->connectBudget(), 30);
    // Compared character by character, including the double spaces before "group" and after
    // "select_network". The network gets id 0, the first one the fake hands out.
    const Lines wpaLines{"set_network 0 ssid \"Home\"",
                         "set_network 0 psk \"secret-pass\"",
                         "set_network 0 key_mgmt WPA-PSK WPA-EAP NONE",
                         "set_network 0 pairwise CCMP TKIP",
                         "set_network 0  group CCMP TKIP WEP104 WEP40",
                         "save_config",
                         "list_network",
                         "select_network  0",
                         "enable_network 0"};
    EXPECT_EQ(inputLines(), wpaLines);
    // The list is read first to look for an entry of the same name, then add_network supplies the
    // id. All settings go through the input of one interactive session, so the password is on no
    // command line.
    EXPECT_EQ(commandsOf("wpa_cli"), (Lines{"wpa_cli list_networks", "wpa_cli -i wlan0 add_network", "wpa_cli -i wlan0"}));

    // `middle` holds the lines that depend on the kind of network; the saving and selecting lines
    // after them are the same for each case.
    struct Case {
        WifiInfo info;
        Lines middle;
    };
    // An open network sends no psk line, only key_mgmt NONE.
    WifiInfo open(QStringLiteral("Cafe"), WIFI_OPEN, WIFI_LEVEL_2, KEY_MGMT_NONE);
    WifiInfo peap(QStringLiteral("Office"), WIFI_LOCKED, WIFI_LEVEL_2, KEY_MGMT_8021X);
    peap.setIdentity(QStringLiteral("jane"));
    peap.setPassword(QStringLiteral("pw"));
    // Copies the identity and password of peap. The new name keeps it from replacing Office, and
    // the phase 2 method adds just one line at the end.
    WifiInfo mschap = peap;
    mschap.setSSIDName(QStringLiteral("Campus"));
    mschap.setEapPhase2(PHASE2_MSCHAPV2);
    const std::vector<Case> cases{
        {open, {"set_network 1 ssid \"Cafe\"", "set_network 1 key_mgmt NONE"}},
        {peap,
         {"set_network 2 ssid \"Office\"", "set_network 2 identity \"jane\"", "set_network 2 password \"pw\"",
          "set_network 2 eap PEAP", "set_network 2 key_mgmt WPA-EAP"}},
        {mschap,
         {"set_network 3 ssid \"Campus\"", "set_network 3 identity \"jane\"", "set_network 3 password \"pw\"",
          "set_network 3 eap PEAP", "set_network 3 key_mgmt WPA-EAP", "set_network 3 phase2 \"auth=MSCHAPV2\""}},
    };
    // Home took id 0 above, so the cases get 1, 2 and 3.
    int id = 1;
    for (Case c : cases) {
        // Emptied for each case, or inputLines() would still return the lines of earlier connects.
        testsupport::writeFile(testsupport::sandboxPath("/fake/wpa_cli.input"), "");
        ASSERT_EQ(wifi->wifiConnect(c.info), 0);
        const std::string n = std::to_string(id++);
        Lines expected = c.middle;
        for (const char* tail : {"save_config", "list_network"})
            expected.push_back(tail);
        expected.push_back("select_network  " + n);
        expected.push_back("enable_network " + n);
        EXPECT_EQ(inputLines(), expected) << c.info.ssid().toStdString();
    }
}

TEST_F(Station, ConnectReplacesOnlyTheNetworkOfTheSameName)
{
    // Home gets id 0 and Home-5G id 1. One name begins with the other, so a match on the beginning
    // alone could remove the wrong network.
    fw::addNetwork("Home", true);
    fw::addNetwork("Home-5G");
    startStation();
    WifiInfo home(QStringLiteral("Home"), WIFI_LOCKED, WIFI_LEVEL_3, KEY_MGMT_WPA2);
    home.setPassword(QStringLiteral("12345678"));
    ASSERT_EQ(wifi->wifiConnect(home), 0);
    // The old entry is disabled and removed before the new one is added, so there are never two of
    // the same name.
    EXPECT_EQ(commandsOf("wpa_cli"),
              (Lines{"wpa_cli list_networks", "wpa_cli disable_network 0", "wpa_cli remove_network 0",
                     "wpa_cli -i wlan0 add_network", "wpa_cli -i wlan0"}));
    const std::vector<fw::Network> left = fw::networks();
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].ssid, "Home-5G");
    EXPECT_EQ(left[1].ssid, "Home");
    // Ids are not used again: 0 was freed, yet the new entry gets 2.
    EXPECT_EQ(left[1].id, 2);
}

TEST_F(Station, RefusedConnectionsSendNothing)
{
    create();
    WifiInfo home(QStringLiteral("Home"), WIFI_LOCKED, WIFI_LEVEL_3, KEY_MGMT_WPA2);
    home.setPassword(QStringLiteral("12345678"));
    // Refused before any tool is run, as the empty log below shows.
    EXPECT_EQ(wifi->wifiConnect(home), -1);  // station off
    EXPECT_EQ(wifi->connectBudget(), -1);
    EXPECT_TRUE(commands().empty());

    startStation();
    // These values are written into the line-based input of wpa_cli, where a break inside one
    // would end the command and turn the rest into another.
    const QString bad[] = {QStringLiteral("a\nb"), QStringLiteral("a\rb")};
    for (const QString& value : bad) {
        for (int field = 0; field < 3; ++field) {
            // A fresh copy each time, so exactly one field is bad: 0 the name, 1 the password, 2
            // the identity.
            WifiInfo info = home;
            // The identity is sent for 802.1X networks, so this mode brings all three fields into
            // play.
            info.setWifiMgmt(KEY_MGMT_8021X);
            if (field == 0)
                info.setSSIDName(value);
            else if (field == 1)
                info.setPassword(value);
            else
                info.setIdentity(value);
            EXPECT_EQ(wifi->wifiConnect(info), -1) << field;
        }
    }
    // Not even list_networks ran, so the values are checked before the first command.
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(wifi->connectBudget(), -1);
}

TEST_F(Station, SecretsReachOnlyTheSupplicantsInput)
{
    // Unusual texts, so that a hit in the output cannot be chance.
    const std::string password = "pw-7f3a9c-secret";
    const std::string identity = "id-5be21d-user";
    startStation();
    // Both captures begin after the station's start and cover the two connects and the removal.
    widgettest::MessageCapture messages;
    OutputCapture output;
    WifiInfo wpa(QStringLiteral("Home"), WIFI_LOCKED, WIFI_LEVEL_3, KEY_MGMT_WPA);
    wpa.setPassword(QString::fromStdString(password));
    WifiInfo peap(QStringLiteral("Office"), WIFI_LOCKED, WIFI_LEVEL_3, KEY_MGMT_8021X);
    peap.setIdentity(QString::fromStdString(identity));
    peap.setPassword(QString::fromStdString(password));
    peap.setEapPhase2(PHASE2_GTC);
    EXPECT_EQ(wifi->wifiConnect(wpa), 0);
    EXPECT_EQ(wifi->wifiConnect(peap), 0);
    wifi->removeSsid(QStringLiteral("Home"));
    // Ended before the checks that follow, so that their failure reports reach the real output.
    const std::string printed = output.finish();

    // Shows that the capture did catch the connect's output; with an empty file the searches below
    // would pass without proving anything.
    EXPECT_NE(printed.find("PEAP\nGTC\n"), std::string::npos);
    for (const std::string& secret : {password, identity}) {
        EXPECT_EQ(printed.find(secret), std::string::npos) << secret;
        EXPECT_FALSE(messages.anyContains(QString::fromStdString(secret))) << secret;
        // The common command log and each tool's own log are both searched.
        for (const std::string& line : commands())
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        for (const char* tool : {"wpa_cli", "killall", "ifconfig", "ipaddr", "udhcpc", "wpa_supplicant"})
            EXPECT_EQ(testsupport::readFile(testsupport::sandboxPath(std::string("/fake/") + tool + ".log")).find(secret),
                      std::string::npos);
        // The counterpart: both texts must have reached wpa_cli's input, or their absence
        // elsewhere would mean little.
        EXPECT_NE(fw::inputRecord().find(secret), std::string::npos);
    }
    // Commands without secrets do appear in the messages. Office has id 1 because Home was added
    // first.
    EXPECT_TRUE(messages.anyContains(QStringLiteral("set_network 1 key_mgmt WPA-EAP")));
}

TEST_F(Station, RemoveSsidForgetsTheFirstMatchOnly)
{
    fw::addNetwork("Home");
    fw::addNetwork("Cafe");
    startStation();
    // An unknown name is no error: the list is read, nothing is changed and nothing is saved.
    EXPECT_EQ(wifi->removeSsid(QStringLiteral("Nowhere")), 0);
    EXPECT_EQ(commandsOf("wpa_cli"), Lines{"wpa_cli list_networks"});
    fw::clearCommands();
    EXPECT_EQ(wifi->removeSsid(QStringLiteral("Cafe")), 0);
    // Cafe was added second and has id 1. save_config comes last, so that the file no longer holds
    // the removed network.
    EXPECT_EQ(commandsOf("wpa_cli"), (Lines{"wpa_cli list_networks", "wpa_cli disable_network 1",
                                            "wpa_cli remove_network 1", "wpa_cli save_config"}));
    ASSERT_EQ(fw::networks().size(), 1u);
    // The saved file must still contain the network that was not removed.
    EXPECT_NE(testsupport::readFile(testsupport::sandboxPath("/opt/wifi/wpa_supplicant.conf")).find("ssid=\"Home\""),
              std::string::npos);

    fw::clearCommands();
    EXPECT_EQ(wifi->wifiAutoConnect(), 0);
    // One command enables all networks at once, without reading the list first.
    EXPECT_EQ(commands(), Lines{"wpa_cli -i wlan0 enable_network all"});
    wifi->wifiStaStop();
    // Like connecting, this is refused once the station is stopped.
    EXPECT_EQ(wifi->wifiAutoConnect(), -1);
}
