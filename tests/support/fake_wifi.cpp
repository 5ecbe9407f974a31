/*
 * Sets up and steers the fake Wi-Fi tools, which run as separate processes. The two sides share
 * files in the sandbox's fake folder: tests write settings and networks there, and the tools read
 * them at each run and leave logs, counters and pid files behind. install() must come first, since
 * it creates the folders and links; reset() then returns the files to a known start between tests.
 * Events take another way, through a FIFO that a running "wpa_cli -a" reads.
 */
#include "tests/support/fake_wifi.h"

#include "tests/support/fake_wifi_state.h"
#include "tests/support/sandbox.h"
#include "tests/support/testpaths.h"
#include "tools/toolrunner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace testsupport {
namespace fakewifi {

namespace {

const char* const kTools[] = {"wpa_cli", "iwlist", "udhcpc", "killall", "wpa_supplicant",
                              "ifconfig", "ipaddr", "mkdir", "hostapd", "udhcpd", "ping"};

std::string dir()
{
    return fakewifistate::fakeDir(sandboxRoot());
}

std::string fakeProgram()
{
    // Resolved to its canonical path because livePids() compares it with the target of
    // /proc/<pid>/exe, which holds no links.
    static const std::string program = fs::canonical(fakeWifiTool()).string();
    return program;
}

// Pids of live fake processes started as `name`.
std::vector<pid_t> livePids(const std::string& name)
{
    std::vector<pid_t> pids;
    std::error_code ec;
    // With the error code, a missing folder gives an empty list instead of an exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir() + "/pids", ec)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind(name + ".", 0) != 0)
            continue;
        // The number follows the name and its dot: in "wpa_cli.1234" it starts at index 8.
        const pid_t pid = static_cast<pid_t>(std::atol(file.c_str() + name.size() + 1));
        std::error_code linkError;
        const fs::path exe = fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", linkError);
        // A pid file can outlive its process and the number can be reused, so a pid counts only if
        // it runs the fake program. This keeps reset() from killing a stranger.
        if (!linkError && exe == fakeProgram())
            pids.push_back(pid);
    }
    return pids;
}

void writeText(const std::string& name, const std::string& text)
{
    writeFile(dir() + "/" + name, text);
}

}  // namespace

void install()
{
    makeDirs(sandboxRoot() + "/bin");
    makeDirs(sandboxRoot() + "/sbin");
    makeDirs(dir() + "/pids");
    for (const char* tool : kTools) {
        const std::string link = sandboxRoot() + "/bin/" + tool;
        // Needed for a repeated install, as create_symlink() throws on an existing path.
        fs::remove(link);
        fs::create_symlink(fakeProgram(), link);
    }
    fs::remove(sandboxRoot() + "/sbin/iwlist");
    fs::create_symlink(fakeProgram(), sandboxRoot() + "/sbin/iwlist");
    // A tool that would come from outside the sandbox fails the test.
    ToolRunner::setGuard([](const std::string& name, const std::string& resolved) {
        // The closing slash matters: without it, root "/tmp/box" would also accept
        // "/tmp/box2/bin/ping".
        const std::string inside = sandboxRoot() + "/";
        if (!resolved.empty() && resolved.compare(0, inside.size(), inside) == 0)
            return true;
        ADD_FAILURE() << "tool \"" << name << "\" is not a fake of the sandbox (resolves to \"" << resolved
                      << "\")";
        return false;
    });
    reset();
}

void reset()
{
    // Processes are ended before their pid files are deleted, since livePids() finds them through
    // those files.
    for (const char* tool : kTools) {
        for (pid_t pid : livePids(tool))
            ::kill(pid, SIGKILL);
    }
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir() + "/pids", ec))
        fs::remove(entry.path(), ec);
    for (const fs::directory_entry& entry : fs::directory_iterator(dir(), ec)) {
        if (entry.path().filename().string().rfind("ping.", 0) == 0)
            fs::remove(entry.path(), ec);
    }
    // Without these files the tools fall back to their defaults: no networks, not associated, no
    // busy scans and no DHCP delay.
    for (const char* file : {"wpa_cli.networks", "wpa_cli.input", "wpa_cli.status", "wpa_cli.autojoin",
                             "iwlist.count", "iwlist.busy", "iwlist.table", "udhcpc.delay"})
        fs::remove(dir() + "/" + file, ec);
    clearCommands();
    for (const char* tool : kTools) {
        clearFakeToolCalls(tool);
        fs::remove(dir() + "/" + tool + ".out", ec);
        fs::remove(dir() + "/" + tool + ".rc", ec);
    }
    // Leaves the header lines alone, dropping network blocks that "save_config" wrote.
    writeFile(sandboxPath("/opt/wifi/wpa_supplicant.conf"),
              "ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n");
}

std::vector<std::string> commands()
{
    std::vector<std::string> lines;
    std::istringstream in(readFile(dir() + "/wifi-calls.log"));
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

void clearCommands()
{
    std::error_code ec;
    fs::remove(dir() + "/wifi-calls.log", ec);
}

int addNetwork(const std::string& ssid, bool current)
{
    // Held from load to save, so that a tool changing the list at the same moment does not lose
    // its change or undo this one.
    fakewifistate::Lock lock(sandboxRoot());
    std::vector<fakewifistate::Network> list = fakewifistate::load(sandboxRoot());
    fakewifistate::Network n;
    // Takes one more than the highest id: an empty list gives 0, ids 0 and 3 give 4.
    for (const fakewifistate::Network& other : list)
        n.id = std::max(n.id, other.id + 1);
    n.ssid = ssid;
    n.keyMgmt = "WPA-PSK";
    n.current = current;
    list.push_back(n);
    fakewifistate::save(sandboxRoot(), list);
    return n.id;
}

std::vector<Network> networks()
{
    std::vector<Network> result;
    // Needs no lock for reading: save() renames a finished file into place, so a reader gets the
    // old list or the new one, not a mixture.
    for (const fakewifistate::Network& n : fakewifistate::load(sandboxRoot()))
        result.push_back({n.id, n.ssid, n.keyMgmt, n.disabled, n.current});
    return result;
}

void setCurrent(const std::string& ssid)
{
    fakewifistate::Lock lock(sandboxRoot());
    std::vector<fakewifistate::Network> list = fakewifistate::load(sandboxRoot());
    // The empty check keeps "" from marking a network that was added but has no SSID yet.
    for (fakewifistate::Network& n : list)
        n.current = !ssid.empty() && n.ssid == ssid;
    fakewifistate::save(sandboxRoot(), list);
}

void setAssociated(bool associated)
{
    writeText("wpa_cli.status", associated ? "COMPLETED\n" : "DISCONNECTED\n");
}

std::string inputRecord()
{
    return readFile(dir() + "/wpa_cli.input");
}

bool sendEvent(const std::string& text, int waitMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    const std::string fifo = dir() + "/wpa_cli.events";
    for (;;) {
        if (!livePids("wpa_cli").empty()) {
            // Without O_NONBLOCK the open would wait for a reader; with it, it fails at once and
            // the loop keeps control of the deadline.
            const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                const ssize_t n = ::write(fd, text.data(), text.size());
                ::close(fd);
                return n == static_cast<ssize_t>(text.size());
            }
        }
        // Checked after the attempt, so a wait of 0 still tries once.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool sendSupplicantExit(int waitMs)
{
    // The line break is part of the marker that the event tool searches for.
    return sendEvent("@exit\n", waitMs);
}

int running(const std::string& name)
{
    return static_cast<int>(livePids(name).size());
}

void setScan(int busyRuns, const std::string& table)
{
    writeText("iwlist.busy", std::to_string(busyRuns) + "\n");
    writeText("iwlist.table", table);
    // Restarts the run count: with busyRuns 2, the next two runs report busy and the third prints
    // the table.
    fs::remove(dir() + "/iwlist.count");
}

int scanRuns()
{
    const std::string text = readFile(dir() + "/iwlist.count");
    return text.empty() ? 0 : std::atoi(text.c_str());
}

void setDhcpDelay(int delayMs)
{
    writeText("udhcpc.delay", std::to_string(delayMs) + "\n");
}

void setPingOutput(const std::string& address, const std::string& output)
{
    // One file per address, so different targets can answer differently; it stays until reset().
    writeText("ping." + address, output);
}

void setPingLoss(const std::string& address, int percent)
{
    // Each of the five packets stands for 20 percent: a loss of 40 gives 5 - 2 = 3 received. Pass
    // multiples of 20 to keep count and percentage in step.
    setPingOutput(address, "PING " + address + " 56(84) bytes of data.\n\n--- " + address
                               + " ping statistics ---\n5 packets transmitted, " + std::to_string(5 - percent / 20)
                               + " received, " + std::to_string(percent) + "% packet loss, time 4005ms\n");
}

void setAutoJoin(bool on)
{
    // The tool tests whether the file exists and does not read its text, so switching off means
    // deleting it.
    if (on)
        writeText("wpa_cli.autojoin", "on\n");
    else
        fs::remove(dir() + "/wpa_cli.autojoin");
}

}  // namespace fakewifi
}  // namespace testsupport
