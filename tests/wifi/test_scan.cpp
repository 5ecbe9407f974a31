// Scan of the networks in range and the network records.
#include "tests/wifi/wifitest.h"

#include <QElapsedTimer>

using namespace WIFINAMESPACE;
using testsupport::fakewifi::scanRuns;
using testsupport::fakewifi::setScan;

namespace {

// Gives one cell in iwlist's layout. The number goes into both the heading and the last address
// byte, so cell 3 ends in :13; numbers up to 89 keep that byte at two digits. `more` follows the
// level line and must bring its own indents and line breaks.
std::string cell(int number, const std::string& essidLine, const std::string& levelLine,
                 const std::string& more = std::string())
{
    return "          Cell " + std::to_string(number) + " - Address: 00:11:22:33:44:" + std::to_string(10 + number)
           + "\n                    " + essidLine + "\n                    Mode:Master\n                    "
           + levelLine + "\n" + more;
}

// Passed as `more`, this makes the record's auth "PSK"; a cell without such lines gives "none".
const std::string kPsk = "                    IE: WPA Version 1\n"
                         "                        Authentication Suites (1) : PSK\n";

std::vector<std::pair<std::string, int>> namesAndLevels(const QList<wifi_ap_t>& records)
{
    std::vector<std::pair<std::string, int>> result;
    for (const wifi_ap_t& r : records)
        result.emplace_back(r.ssid, r.dbm);
    return result;
}

}  // namespace

TEST(ScanText, StrongestFirstOneRecordPerNameAndHiddenNamesLeftOut)
{
    // Home comes twice, the stronger one later, so keeping the first seen would give -60 instead
    // of -40. The empty name and the missing ESSID line carry -10, the strongest level here, and
    // would top the list if they were let in.
    const std::string text = "wlan0     Scan completed :\n"
        + cell(1, "ESSID:\"Home\"", "Quality=40/70  Signal level=-60 dBm", kPsk)
        + cell(2, "ESSID:\"Cafe\"", "Quality=40/70  Signal level=-50 dBm")
        + cell(3, "ESSID:\"\"", "Quality=40/70  Signal level=-10 dBm")
        + cell(4, "Encryption key:off", "Quality=40/70  Signal level=-10 dBm")
        + cell(5, "ESSID:\"Home\"", "Quality=40/70  Signal level=-40 dBm", kPsk)
        + cell(6, "ESSID:\"Library\"", "Quality=40/70  Signal level=-50 dBm")
        + cell(7, "ESSID:\"Attic\"", "Quality=0/70")
        + cell(8, "ESSID:\"Office\"", "Quality=40/70  Signal level=-70 dBm",
               "                    IE: IEEE 802.11i/WPA2 Version 1\n"
               "                        Authentication Suites (1) : 802.1X\n");
    const QList<wifi_ap_t> records = parseScanText(QString::fromStdString(text));
    // Cafe and Library tie at -50 and keep the order of the text. Attic's cell has no signal
    // level, so it gets -130 and sorts last.
    const std::vector<std::pair<std::string, int>> expected{
        {"Home", -40}, {"Cafe", -50}, {"Library", -50}, {"Office", -70}, {"Attic", -130}};
    EXPECT_EQ(namesAndLevels(records), expected);
    ASSERT_EQ(records.size(), 5);
    EXPECT_EQ(records[0].auth, "PSK");
    EXPECT_EQ(records[1].auth, "none");
    EXPECT_EQ(records[3].auth, "802.1X");
}

TEST(ScanText, NameComesFromTheEssidLineOnly)
{
    // A later line of the cell that ends in a quote must not stretch the name.
    const std::string text = cell(1, "ESSID:\"Home \"  ", "Signal level=-60 dBm",
                                  "                    IE: Unknown: \"vendor\"\n")
        + cell(2, "ESSID:\"\\xE5\\xAE\\xB6\"", "Signal level=-61 dBm")
        + cell(3, "ESSID:\"say \"hi\"\"", "Signal level=-62 dBm");
    const QList<wifi_ap_t> records = parseScanText(QString::fromStdString(text));
    ASSERT_EQ(records.size(), 3);
    // The space before the closing quote is gone, as are the two after it.
    EXPECT_EQ(records[0].ssid, "Home");
    EXPECT_EQ(records[1].ssid, "\\xE5\\xAE\\xB6");  // escapes stay as printed
    // Quotes inside the name are kept: it runs to the last quote of its line.
    EXPECT_EQ(records[2].ssid, "say \"hi\"");
}

TEST(ScanText, RowRules)
{
    // The pairs sit on both sides of each border: below -120 is level 0, -120 to -96 level 1, -95
    // to -71 level 2, and -70 upwards level 3. -130 is the value given to a cell without a level.
    const std::vector<std::pair<int, WifiSignalLevel>> levels{
        {-121, WIFI_LEVEL_0}, {-120, WIFI_LEVEL_1}, {-96, WIFI_LEVEL_1},
        {-95, WIFI_LEVEL_2},  {-71, WIFI_LEVEL_2},  {-70, WIFI_LEVEL_3}, {-130, WIFI_LEVEL_0}};
    for (const auto& [dbm, bars] : levels)
        EXPECT_EQ(signalLevelFromDbm(dbm), bars) << dbm;

    struct AuthCase {
        std::string auth;
        WifiLockFlag lock;
        WI_FI_key_mgmt mgmt;
    };
    // The auth text is matched with its case: "802.1x" and "psk" are unknown, which leaves the key
    // management at NONE but still counts as locked. Only "none" makes a network open.
    const std::vector<AuthCase> auths{{"none", WIFI_OPEN, KEY_MGMT_NONE},     {"PSK", WIFI_LOCKED, KEY_MGMT_WPA},
                                      {"WPA", WIFI_LOCKED, KEY_MGMT_WPA},     {"WPA2", WIFI_LOCKED, KEY_MGMT_WPA2},
                                      {"mixed", WIFI_LOCKED, KEY_MGMT_MIXED}, {"802.1X", WIFI_LOCKED, KEY_MGMT_8021X},
                                      {"802.1x", WIFI_LOCKED, KEY_MGMT_NONE}, {"psk", WIFI_LOCKED, KEY_MGMT_NONE}};
    for (const AuthCase& c : auths) {
        wifi_ap_t record;
        record.ssid = "Net";
        record.dbm = -60;
        record.auth = c.auth;
        const WifiInfo row = wifiInfoFromScan(record);
        EXPECT_EQ(row.locked(), c.lock) << c.auth;
        EXPECT_EQ(row.wifiMgmt(), c.mgmt) << c.auth;
        EXPECT_EQ(row.ssid(), QStringLiteral("Net"));
        EXPECT_EQ(row.signalLevel(), WIFI_LEVEL_3);
        EXPECT_TRUE(row.password().isEmpty());
        // A scan knows neither a password nor a connection state, so both stay unset in the row.
        EXPECT_TRUE(row.connect().isNull());
    }
    EXPECT_EQ(WifiInfo().ssid(), QStringLiteral("not set"));
}

class Scan : public wifitest::WifiTest
{
};

TEST_F(Scan, BusyRadioIsAskedAgainThenTheTableIsRead)
{
    // The first two runs report busy and the third prints the table, hence three runs below.
    setScan(2, cell(1, "ESSID:\"Home\"", "Signal level=-60 dBm", kPsk));
    create();
    QList<wifi_ap_t> out;
    // A leftover record shows that scan() replaces the list instead of adding to it; otherwise the
    // size would be 2.
    out.append(wifi_ap_t());
    EXPECT_EQ(wifi->scan(out), 0);
    EXPECT_EQ(scanRuns(), 3);
    ASSERT_EQ(out.size(), 1);
    EXPECT_EQ(out[0].ssid, "Home");
    EXPECT_EQ(commandsOf("iwlist"), std::vector<std::string>(3, "iwlist wlan0 scan"));
}

TEST_F(Scan, BusyOrSilentOnEveryTryGivesTwentyRunsAndAnEmptyList)
{
    // Replaces the 10 ms set by SetUp(). Twenty runs have 19 pauses between them, so a scan must
    // last at least 19 * 20 = 380 ms; a loaded machine may take longer, so there is no upper
    // bound.
    mutableTimings().wifiScanRetryPauseMs = 20;
    create();
    // 100 busy answers outlast the twenty tries; with 0 the tool answers at once but prints
    // nothing.
    for (int busy : {100, 0}) {
        setScan(busy, std::string());
        QList<wifi_ap_t> out;
        QElapsedTimer clock;
        clock.start();
        // Finding nothing still counts as success; -1 is the answer when the tool is missing.
        EXPECT_EQ(wifi->scan(out), 0);
        EXPECT_GE(clock.elapsed(), 19 * 20);
        EXPECT_EQ(scanRuns(), 20) << busy;
        EXPECT_TRUE(out.isEmpty());
    }
}

TEST_F(Scan, MissingToolRunsNothing)
{
    // Built by hand because create() has the iwlist path fixed.
    wifi = std::make_unique<Wifi>("/sbin/no-such-tool", "wlan0", nullptr);
    QList<wifi_ap_t> out;
    out.append(wifi_ap_t());
    EXPECT_EQ(wifi->scan(out), -1);
    // The list is emptied on failure too, so old records cannot pass for a result.
    EXPECT_TRUE(out.isEmpty());
    EXPECT_TRUE(commands().empty());
}
