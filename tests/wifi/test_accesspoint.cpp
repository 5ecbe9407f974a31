// The access point and its hostapd configuration.
#include "tests/support/powercut.h"
#include "tests/wifi/wifitest.h"

#include <filesystem>
#include <random>

namespace fw = testsupport::fakewifi;
using Lines = std::vector<std::string>;

namespace {

std::string hostapdPath()
{
    return testsupport::sandboxPath("/opt/wifi/rtl_hostapd_2G.conf");
}

// Mixes lines that wifiApConfig() has to keep with those it takes out. The wep and
// ignore_broadcast_ssid lines go without anything in their place, while the ssid and wpa lines are
// written anew at the end.
const std::string kShipped = "interface=wlan0\n"
                             "driver=nl80211\n"
                             "ssid=Printer-AP\n"
                             "channel=6\n"
                             "ignore_broadcast_ssid=1\n"
                             "wpa=2\n"
                             "wpa_passphrase=oldpassword\n"
                             "wpa_key_mgmt=WPA-PSK\n"
                             "wpa_pairwise=CCMP\n"
                             "wep_key0=1234567890\n"
                             "wep_default_key=0\n"
                             "hw_mode=g\n";

// What remains of the twelve shipped lines, in their old order, once the name and key lines are
// out.
const std::string kKept = "interface=wlan0\ndriver=nl80211\nchannel=6\nhw_mode=g\n";

}  // namespace

class AccessPoint : public wifitest::WifiTest
{
};

TEST_F(AccessPoint, StartAndStopRunTheirCommandsOnce)
{
    create();
    // Stopping an access point that is not running succeeds and runs nothing.
    EXPECT_TRUE(wifi->wifiApStop());
    EXPECT_TRUE(commands().empty());

    EXPECT_TRUE(wifi->wifiApStart());
    // The order counts: the interface gets its address and the lease folder exists before udhcpd
    // starts, and hostapd comes last.
    EXPECT_EQ(commands(), (Lines{"ifconfig wlan0 down", "ifconfig wlan0 up", "ifconfig wlan0 10.10.100.254",
                                 "mkdir -p " + testsupport::sandboxPath("/tmp/lib/misc/"), "udhcpd",
                                 "hostapd -B " + hostapdPath()}));
    // The touch calls are recorded apart from commands(). Only the last one is checked, so earlier
    // ones do no harm.
    const auto touched = testsupport::fakeToolCalls("touch");
    ASSERT_FALSE(touched.empty());
    EXPECT_EQ(touched.back(), Lines{testsupport::sandboxPath("/tmp/lib/misc/udhcpd.leases")});
    EXPECT_TRUE(wifi->apRunning());

    fw::clearCommands();
    // A start while already running reports success without running the commands again.
    EXPECT_TRUE(wifi->wifiApStart());
    EXPECT_TRUE(commands().empty());
    EXPECT_TRUE(wifi->wifiApStop());
    EXPECT_EQ(commands(), (Lines{"killall hostapd", "killall udhcpd", "ifconfig wlan0 down"}));
    EXPECT_FALSE(wifi->apRunning());
}

TEST_F(AccessPoint, EachModeStopsTheOtherFirst)
{
    startStation();
    EXPECT_TRUE(wifi->wifiApStart());
    // The repeated "ifconfig wlan0 down" is right: the first five commands end station mode, and
    // the sixth is the access point's own first step.
    EXPECT_EQ(firstCommands(6),
              (Lines{"killall -9 wpa_supplicant", "killall -9 wpa_cli", "killall -9 udhcpc", "ifconfig wlan0 down",
                     "ipaddr flush dev wlan0", "ifconfig wlan0 down"}));
    EXPECT_FALSE(wifi->staRunning());
    EXPECT_EQ(fw::running("wpa_cli"), 0);

    fw::clearCommands();
    EXPECT_TRUE(wifi->wifiStaStart());
    // Three commands stop the access point; the fourth already belongs to the start of station
    // mode.
    EXPECT_EQ(firstCommands(4),
              (Lines{"killall hostapd", "killall udhcpd", "ifconfig wlan0 down", "ifconfig eth0 down"}));
    EXPECT_FALSE(wifi->apRunning());
    EXPECT_TRUE(wifi->staRunning());
}

TEST_F(AccessPoint, ConfigReplacesNameAndKeyLines)
{
    create();
    struct Case {
        std::string password;
        std::string tail;
    };
    // A WPA passphrase needs at least 8 characters. An empty one and one of 7 give only the name
    // line, which means an open network; with 8 the key block follows. The two line breaks in
    // front are added by the rewrite.
    const std::vector<Case> cases{
        {"", "\n\nssid=My Printer\n"},
        {"1234567", "\n\nssid=My Printer\n"},
        {"12345678", "\n\nssid=My Printer\nwpa_passphrase=12345678\nwpa=2\nwpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n"},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, since a rewrite of an already changed file would add
        // further empty lines and miss the expected text.
        testsupport::writeFile(hostapdPath(), kShipped);
        EXPECT_TRUE(wifi->wifiApConfig("My Printer", c.password));
        EXPECT_EQ(testsupport::readFile(hostapdPath()), kKept + c.tail) << c.password;
    }
    EXPECT_TRUE(commands().empty());  // edited without any tool
}

TEST_F(AccessPoint, ConfigRefusesLineBreaksAndLeavesTheFileAlone)
{
    create();
    testsupport::writeFile(hostapdPath(), kShipped);
    // The file holds one setting per line, so a line break in a name or password would begin a
    // setting of its own. Both \n and \r are tried in both values.
    for (const auto& [ssid, password] : std::vector<std::pair<std::string, std::string>>{
             {"a\nb", "12345678"}, {"a\rb", "12345678"}, {"ok", "1234\n5678"}, {"ok", "1234\r5678"}})
        EXPECT_FALSE(wifi->wifiApConfig(ssid, password));
    EXPECT_EQ(testsupport::readFile(hostapdPath()), kShipped);
}

namespace {

// The files in the hostapd file's folder.
Lines wifiFolder()
{
    Lines names;
    for (const auto& entry : std::filesystem::directory_iterator(testsupport::sandboxPath("/opt/wifi")))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order, so the names are sorted.
    std::sort(names.begin(), names.end());
    return names;
}

// What a whole hostapd file written by wifiApConfig holds after the kept
// lines and the empty lines each rewrite adds: the name and key block.
std::string apBlock(const std::string& file)
{
    // Faults come back as text that equals no expected block, so the caller's comparison fails and
    // prints the file.
    if (file.rfind(kKept, 0) != 0)
        return "not the kept lines: " + file;
    const std::string rest = file.substr(kKept.size());
    const std::size_t block = rest.find_first_not_of('\n');
    // Each rewrite adds two line breaks ahead of the block, so a whole file has an even number of
    // them: 2 after the first rewrite, 4 after the second. None, one or an odd number means that
    // part of the file is missing.
    if (block == std::string::npos || block < 2 || block % 2 != 0)
        return "not whole: " + file;
    return rest.substr(block);
}

}  // namespace

// A power cut while the hostapd file is rewritten leaves the old file or the
// new one, whole; the temporary files a cut leaves (and the random-named ones
// of earlier versions) go when the manager is created.
TEST_F(AccessPoint, PowerCutLeavesTheOldOrTheNewFileAndNoTemporaryOnes)
{
    testsupport::writeFile(hostapdPath(), kShipped);
    create();
    const std::string first = "ssid=First\nwpa_passphrase=password1\nwpa=2\nwpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n";
    const std::string second = "ssid=Second\nwpa_passphrase=password2\nwpa=2\nwpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n";
    ASSERT_TRUE(wifi->wifiApConfig("First", "password1"));
    ASSERT_EQ(apBlock(testsupport::readFile(hostapdPath())), first);
    // The fixed seed gives the same delays on every run.
    std::mt19937 random(31);
    const int kills = testsupport::powerCutKills(25);
    for (int kill = 0; kill < kills; ++kill) {
        SCOPED_TRACE(kill);
        // Each round starts from the shipped file, so the file stays small.
        testsupport::writeFile(hostapdPath(), kShipped);
        // The delay lies between 200 and 5199, so the cuts fall at different points of the work.
        ASSERT_TRUE(testsupport::killWriterAfter(
            [&] {
                // The two configurations differ in name and password, so a file mixed from both
                // would match neither block. The results are not checked here, as the writer is
                // meant to be cut off.
                wifi->wifiApConfig("Second", "password2");
                wifi->wifiApConfig("First", "password1");
            },
            static_cast<int>(200 + random() % 5000)));
        const std::string survivor = testsupport::readFile(hostapdPath());
        // The shipped text counts as whole too, because a cut may come before the first rewrite
        // has taken effect.
        ASSERT_TRUE(survivor == kShipped || apBlock(survivor) == first || apBlock(survivor) == second) << survivor;
    }

    // What earlier versions and the cuts left behind goes; other files stay.
    ASSERT_TRUE(wifi->wifiApConfig("First", "password1"));
    const std::string configured = testsupport::readFile(hostapdPath());
    testsupport::writeFile(hostapdPath() + ".a1B2c3", "ssid=x\nwpa_passphrase=secret\n");
    testsupport::writeFile(hostapdPath() + ".tmp", "ssid=x\n");
    testsupport::writeFile(testsupport::sandboxPath("/opt/wifi/rtl_hostapd_2G.conf.orig"), "kept");
    testsupport::writeFile(testsupport::sandboxPath("/opt/wifi/wpa_supplicant.conf.tmp"), "network={\n");
    wifi.reset();
    create();
    EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath("/opt/wifi/wpa_supplicant.conf.tmp")));
    const Lines names = wifiFolder();
    // The two are the configuration itself and the ".orig" file; the names ending in ".tmp" and
    // ".a1B2c3" must be gone.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind("rtl_hostapd_2G.conf", 0) == 0; }),
              2);
    EXPECT_TRUE(std::count(names.begin(), names.end(), "rtl_hostapd_2G.conf.orig"));
    EXPECT_EQ(testsupport::readFile(hostapdPath()), configured);
    // The manager leaves this file alone, so the test takes it away itself to keep it out of later
    // tests.
    std::filesystem::remove(testsupport::sandboxPath("/opt/wifi/rtl_hostapd_2G.conf.orig"));
}
