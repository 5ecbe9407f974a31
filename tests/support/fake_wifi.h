#ifndef TESTS_SUPPORT_FAKE_WIFI_H
#define TESTS_SUPPORT_FAKE_WIFI_H

#include "tests/support/watchdog.h"
#include <string>
#include <vector>

// The fake Wi-Fi tools (tests/support/fake_wifi_tool.cpp) as tests see them:
// wpa_cli with a supplicant of its own, iwlist, udhcpc, killall,
// wpa_supplicant, ifconfig, ipaddr, mkdir, hostapd, udhcpd and ping. Their calls
// are read with testsupport::fakeToolCalls(name).
namespace testsupport {
namespace fakewifi {

// Links the fakes into the sandbox's bin/ (and sbin/iwlist), writes the
// supplicant's configuration file and makes every tool start that does not
// resolve into the sandbox fail the running test. Called once per process.
void install();

// Forgets networks, events, scan and DHCP settings, input records and the
// Wi-Fi tools' call logs; ends fake processes still running.
void reset();

// Command lines of the Wi-Fi tools in the order they ran ("ifconfig wlan0
// up"), since the last reset or clearCommands().
std::vector<std::string> commands();
void clearCommands();

struct Network {
    int id;
    std::string ssid;
    std::string keyMgmt;
    bool disabled;
    bool current;
};
// Adds a configured network; returns its id.
int addNetwork(const std::string& ssid, bool current = false);
std::vector<Network> networks();
// Marks the network the supplicant uses ("" for none).
void setCurrent(const std::string& ssid);
// "status" reports "wpa_state=COMPLETED" while associated.
void setAssociated(bool associated);
// Every line interactive wpa_cli read on its standard input.
std::string inputRecord();

// Event output of "wpa_cli -a": waits up to waitMs for a reader, then hands
// it `text`. False when no reader came.
bool sendEvent(const std::string& text, int waitMs = testsupport::kHangLimitMs);
// The supplicant's exit text; the event tool ends after it.
bool sendSupplicantExit(int waitMs = testsupport::kHangLimitMs);

// Running fake processes started as `name` (event readers: "wpa_cli").
int running(const std::string& name);

// iwlist: "Device or resource busy" for the first busyRuns runs, then table.
void setScan(int busyRuns, const std::string& table);
int scanRuns();

// udhcpc ends after delayMs; -1 keeps it running until it is killed.
void setDhcpDelay(int delayMs);

// ping of `address` prints `output` / a summary with that loss; without
// either it reports total loss.
void setPingOutput(const std::string& address, const std::string& output);
void setPingLoss(const std::string& address, int percent);

// Selecting a network associates with it at once (the simulated run).
void setAutoJoin(bool on);

}  // namespace fakewifi
}  // namespace testsupport

#endif
