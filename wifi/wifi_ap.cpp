// The Wi-Fi manager's access point.
#include "wifi/wifi.h"

#include "tools/devicepaths.h"
#include "tools/fileio.h"

#include <QDebug>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace WIFINAMESPACE {

namespace {

// Switches the wireless interface to access point use and back, and edits the hostapd
// configuration. Starting first ends station mode, then runs the interface, lease and server
// commands in sequence; stopping kills both servers and takes the interface down. WifiApRunning
// ties the two together, so repeating either call runs no command and still returns true.
// wifiApConfig works on the file alone: it filters the old text, appends the new settings and
// swaps the result in after clearing stale temporary files.
const char* const kHostapdConfig = "/opt/wifi/rtl_hostapd_2G.conf";
// The new file is written under this name beside it, then renamed.
const char* const kTemporarySuffix = ".tmp";

// Lines holding one of these anywhere are replaced by a new configuration.
const char* const kReplacedKeys[] = {"ssid=",         "wpa_passphrase=", "wpa=",           "wpa_key_mgmt=",
                                     "wpa_pairwise=", "wep_key0=",       "wep_default_key="};

// Values are written as key=value lines, so a break inside one would end its line early and turn
// the rest into a separate hostapd setting.
bool hasLineBreak(const std::string& s)
{
    return s.find('\n') != std::string::npos || s.find('\r') != std::string::npos;
}

}  // namespace

bool Wifi::wifiApStart()
{
    qCritical() << "wifi/Wifi" << "wifiApStart" << "WifiApRunning=" << WifiApRunning.load();
    if (WifiApRunning)
        return true;
    bool monitorLeft = false;
    {
        std::lock_guard<std::mutex> lock(monitorMutex);
        monitorLeft = monitorStarted;
    }
    // A monitor thread can still await its join after WifiStaRunning has gone false, so either
    // sign leads to a station stop before wlan0 is reconfigured. The lock is released first
    // because std::mutex is not recursive and the stop may need it.
    if (WifiStaRunning || monitorLeft)
        wifiStaStop();
    qCritical() << "wifi/Wifi" << "wifiApStart";
    runCommand({"ifconfig", "wlan0", "down"});
    runCommand({"ifconfig", "wlan0", "up"});
    runCommand({"ifconfig", "wlan0", "10.10.100.254"});
    runCommand({"mkdir", "-p", DevicePaths::path(std::string("/tmp/lib/misc/"))});
    runCommand({"touch", DevicePaths::path(std::string("/tmp/lib/misc/udhcpd.leases"))});
    runCommand({"udhcpd"});
    // With -B hostapd goes to the background, so the command returns. runCommand reports no
    // result, so the flag set below means the commands were issued, not that each one succeeded.
    runCommand({"hostapd", "-B", DevicePaths::path(std::string(kHostapdConfig))});
    ::sync();
    WifiApRunning = true;
    return true;
}

bool Wifi::wifiApStop()
{
    qCritical() << "wifi/Wifi" << "wifiApStop" << "WifiApRunning=" << WifiApRunning.load();
    if (WifiApRunning) {
        runCommand({"killall", "hostapd"});
        runCommand({"killall", "udhcpd"});
        runCommand({"ifconfig", "wlan0", "down"});
        ::sync();
        WifiApRunning = false;
    }
    return true;
}

bool Wifi::wifiApConfig(const std::string& ssid, const std::string& password)
{
    qCritical() << "wifi/Wifi" << "wifiApConfig" << "ssid:" << QString::fromStdString(ssid);
    if (hasLineBreak(ssid) || hasLineBreak(password))
        return false;

    const std::string path = DevicePaths::path(std::string(kHostapdConfig));
    std::string content;
    mode_t mode = 0644;
    // A file that cannot be opened counts as empty: the new one then holds only the settings
    // below, with mode 0644. Otherwise the old permission bits carry over.
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buffer[4096];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            content.append(buffer, n);
        struct stat st;
        if (::fstat(fileno(in), &st) == 0)
            mode = st.st_mode & 07777;
        std::fclose(in);
    }

    std::string kept;
    std::string::size_type begin = 0;
    while (begin < content.size()) {
        std::string::size_type end = content.find('\n', begin);
        // The line break stays with its line: "a=1\nb" gives "a=1\n" (end 4), then "b" (end 5, the
        // size), so kept lines are copied unchanged.
        end = end == std::string::npos ? content.size() : end + 1;
        const std::string line = content.substr(begin, end - begin);
        begin = end;
        bool drop = false;
        for (const char* key : kReplacedKeys)
            drop = drop || line.find(key) != std::string::npos;
        if (!drop)
            kept += line;
    }
    // The first break also closes a last kept line that had none, so ssid= starts on its own line.
    kept += "\n\n";
    kept += "ssid=" + ssid + "\n";
    // A WPA passphrase needs at least 8 characters. With a shorter or empty one only the name is
    // written, and as the old WPA lines were dropped above, no WPA setting remains.
    if (password.size() >= 8) {
        kept += "wpa_passphrase=" + password + "\n";
        kept += "wpa=2\nwpa_key_mgmt=WPA-PSK\nwpa_pairwise=CCMP\n";
    }

    // The new file replaces the old one whole, or not at all.
    removeApConfigLeftovers();
    const int rc = FileIO::replaceFile(path, path + kTemporarySuffix, kept, mode);
    std::fill(kept.begin(), kept.end(), '\0');
    if (rc != 0) {
        qCritical() << "wifi/Wifi" << "wifiApConfig" << "cannot write:" << std::strerror(-rc);
        return false;
    }
    return true;
}

void Wifi::removeApConfigLeftovers()
{
    const std::string path = DevicePaths::path(std::string(kHostapdConfig));
    ::unlink((path + kTemporarySuffix).c_str());
    // Earlier versions wrote through mkstemp names ("rtl_hostapd_2G.conf.XXXXXX").
    const std::string directory = FileIO::directoryOf(path);
    // The + 1 skips the slash after the directory. The stem is "rtl_hostapd_2G.conf." (20
    // characters), so only 26-character names with six letters or digits at the end are removed,
    // never the configuration itself.
    const std::string stem = path.substr(directory.size() + 1) + ".";
    DIR* dir = ::opendir(directory.c_str());
    if (!dir)
        return;
    while (const struct dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != stem.size() + 6 || name.compare(0, stem.size(), stem) != 0)
            continue;
        const bool random = std::all_of(name.begin() + static_cast<long>(stem.size()), name.end(),
                                        [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
        if (random)
            ::unlinkat(::dirfd(dir), name.c_str(), 0);
    }
    ::closedir(dir);
}

}  // namespace WIFINAMESPACE
