// Fakes of the system's Wi-Fi tools for the tests and the simulated run: one
// program that acts as the tool it is started as (wpa_cli, iwlist, udhcpc,
// killall, wpa_supplicant, ifconfig, ipaddr, mkdir, hostapd, udhcpd, ping). It
// reaches no radio and no network; its state lives in $SIM_ROOT/fake.
//
// Every call appends its arguments, one per line, and an end marker to
// <name>.log, and its command line to wifi-calls.log (the order of calls
// across tools). What each tool does besides:
// - wpa_cli: a supplicant kept in wpa_cli.networks (fake_wifi_state.h).
//   One-shot commands act on it; "save_config" rewrites the sandbox's
//   /opt/wifi/wpa_supplicant.conf; "status" reports COMPLETED while the file
//   wpa_cli.status says so. Without a command it reads commands from its
//   standard input, records every line in wpa_cli.input (only tests read it)
//   and echoes and answers them on its standard output. With "-a" it copies
//   what is written into the FIFO wpa_cli.events to its output until a line
//   "@exit" arrives, which it answers with the supplicant's exit text before
//   it ends. With the file wpa_cli.autojoin present, selecting a network
//   makes it current at once and reports "connection established".
// - iwlist: "Device or resource busy" for the first N runs (iwlist.busy),
//   then the text of iwlist.table; runs are counted in iwlist.count.
// - udhcpc: ends after the milliseconds in udhcpc.delay, or never (-1)
//   until it is killed.
// - killall: ends only fake processes recorded in pids/<name>.<pid> whose
//   program is this one and whose name matches; never anything by name.
// - ping: prints ping.<address> (its last argument), by default a summary
//   of total loss, so nothing is ever sent.
// - the others print <name>.out, if present, and exit with <name>.rc.
#include "tests/support/fake_wifi_state.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <chrono>
#include <unistd.h>
#include <vector>

namespace {

std::string g_root;
std::string g_dir;
std::string g_name;

std::string readText(const std::string& path, bool* exists = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    if (exists)
        *exists = static_cast<bool>(in);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            std::exit(1);
        done += static_cast<std::size_t>(n);
    }
}

void out(const std::string& text)
{
    writeAll(STDOUT_FILENO, text);
}

void appendFile(const std::string& path, const std::string& text)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    writeAll(fd, text);
    ::close(fd);
}

int readInt(const std::string& path, int fallback)
{
    bool exists = false;
    const std::string text = readText(path, &exists);
    if (!exists || text.empty())
        return fallback;
    return std::atoi(text.c_str());
}

std::string pidFile(const std::string& name, pid_t pid)
{
    return g_dir + "/pids/" + name + "." + std::to_string(pid);
}

void recordPid()
{
    ::mkdir((g_dir + "/pids").c_str(), 0755);
    appendFile(pidFile(g_name, ::getpid()), std::to_string(::getpid()) + "\n");
}

void forgetPid()
{
    ::unlink(pidFile(g_name, ::getpid()).c_str());
}

std::string exeOf(pid_t pid)
{
    char buffer[4096];
    const std::string link = pid == 0 ? "/proc/self/exe" : "/proc/" + std::to_string(pid) + "/exe";
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

std::string baseName(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The process is a live instance of this fake program started as `name`.
bool isFake(pid_t pid, const std::string& name)
{
    const std::string exe = exeOf(pid);
    if (exe.empty() || exe != exeOf(0))
        return false;
    const std::string cmdline = readText("/proc/" + std::to_string(pid) + "/cmdline");
    return baseName(cmdline.substr(0, cmdline.find('\0'))) == name;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream s(line);
    std::string w;
    while (s >> w)
        result.push_back(w);
    return result;
}

// ---- wpa_cli ----

fakewifistate::Network* findNetwork(std::vector<fakewifistate::Network>& networks, const std::string& id)
{
    for (fakewifistate::Network& n : networks) {
        if (std::to_string(n.id) == id)
            return &n;
    }
    return nullptr;
}

void writeSupplicantConfig(const std::vector<fakewifistate::Network>& networks)
{
    const std::string path = g_root + "/opt/wifi/wpa_supplicant.conf";
    std::string header;
    std::istringstream old(readText(path));
    std::string line;
    while (std::getline(old, line) && line.rfind("network={", 0) != 0) {
        if (!line.empty())
            header += line + "\n";
    }
    if (header.empty())
        header = "ctrl_interface=DIR=/var/run/wpa_supplicant\nupdate_config=1\n";
    std::string text = header;
    for (const fakewifistate::Network& n : networks) {
        text += "\nnetwork={\n\tssid=\"" + n.ssid + "\"\n";
        if (!n.keyMgmt.empty())
            text += "\tkey_mgmt=" + n.keyMgmt + "\n";
        if (n.disabled)
            text += "\tdisabled=1\n";
        text += "}\n";
    }
    std::ofstream(path + ".new", std::ios::trunc) << text;
    std::rename((path + ".new").c_str(), path.c_str());
}

std::string listNetworks(const std::vector<fakewifistate::Network>& networks)
{
    std::string text = "network id / ssid / bssid / flags\n";
    for (const fakewifistate::Network& n : networks) {
        std::string flags;
        if (n.current)
            flags = "[CURRENT]";
        else if (n.disabled)
            flags = "[DISABLED]";
        text += std::to_string(n.id) + "\t" + n.ssid + "\tany\t" + flags + "\n";
    }
    return text;
}

void announce(const std::string& event)
{
    const int fd = ::open((g_dir + "/wpa_cli.events").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    const ssize_t n = ::write(fd, event.data(), event.size());
    (void)n;
    ::close(fd);
}

// One supplicant command; `line` is the whole line for values with blanks.
std::string supplicantCommand(const std::string& line)
{
    const std::vector<std::string> w = words(line);
    if (w.empty())
        return "";
    fakewifistate::Lock lock(g_root);
    std::vector<fakewifistate::Network> networks = fakewifistate::load(g_root);
    const std::string& cmd = w[0];
    std::string answer = "OK\n";
    bool changed = true;
    std::string announcement;

    if (cmd == "list_networks" || cmd == "list_network") {
        answer = listNetworks(networks);
        changed = false;
    } else if (cmd == "add_network") {
        int id = 0;
        for (const fakewifistate::Network& n : networks)
            id = std::max(id, n.id + 1);
        fakewifistate::Network n;
        n.id = id;
        n.disabled = true;
        networks.push_back(n);
        answer = std::to_string(id) + "\n";
    } else if (cmd == "set_network" && w.size() >= 4) {
        fakewifistate::Network* n = findNetwork(networks, w[1]);
        if (!n) {
            answer = "FAIL\n";
        } else if (w[2] == "ssid") {
            const std::string::size_type first = line.find('"');
            const std::string::size_type last = line.rfind('"');
            if (first != std::string::npos && last > first)
                n->ssid = line.substr(first + 1, last - first - 1);
        } else if (w[2] == "key_mgmt") {
            n->keyMgmt = line.substr(line.find("key_mgmt") + 9);
        }
    } else if ((cmd == "disable_network" || cmd == "enable_network" || cmd == "remove_network"
                || cmd == "select_network") && w.size() >= 2) {
        for (auto it = networks.begin(); it != networks.end();) {
            const bool match = w[1] == "all" || std::to_string(it->id) == w[1];
            if (cmd == "remove_network" && match) {
                it = networks.erase(it);
                continue;
            }
            if (cmd == "disable_network" && match) {
                it->disabled = true;
                it->current = false;
            } else if (cmd == "enable_network" && match) {
                it->disabled = false;
            } else if (cmd == "select_network") {
                it->disabled = !match;
                if (match && ::access((g_dir + "/wpa_cli.autojoin").c_str(), F_OK) == 0) {
                    for (fakewifistate::Network& other : networks)
                        other.current = false;
                    it->current = true;
                    std::ofstream(g_dir + "/wpa_cli.status", std::ios::trunc) << "COMPLETED\n";
                    announcement = "connection established\n";
                }
            }
            ++it;
        }
    } else if (cmd == "save_config") {
        writeSupplicantConfig(networks);
        changed = false;
    } else if (cmd == "status") {
        bool associated = readText(g_dir + "/wpa_cli.status").find("COMPLETED") != std::string::npos;
        answer = associated ? "wpa_state=COMPLETED\n" : "wpa_state=DISCONNECTED\n";
        for (const fakewifistate::Network& n : networks) {
            if (associated && n.current)
                answer += "ssid=" + n.ssid + "\n";
        }
        changed = false;
    } else {
        answer = "UNKNOWN COMMAND\n";
        changed = false;
    }
    if (changed)
        fakewifistate::save(g_root, networks);
    if (!announcement.empty())
        announce(announcement);
    return answer;
}

int actionMode()
{
    recordPid();
    const std::string fifo = g_dir + "/wpa_cli.events";
    if (::mkfifo(fifo.c_str(), 0600) != 0 && errno != EEXIST)
        return 1;
    // Opened for writing too, so the stream never ends when a test closes
    // its end.
    const int fd = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return 1;
    std::string pending;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        pending.assign(buffer, static_cast<std::size_t>(n));
        const std::string::size_type exitAt = pending.find("@exit\n");
        if (exitAt != std::string::npos) {
            out(pending.substr(0, exitAt) + "wpa_supplicant did not reply to PING command - exiting\n");
            break;
        }
        out(pending);
    }
    forgetPid();
    return 0;
}

int interactiveMode()
{
    out("Selected interface 'wlan0'\n\nInteractive mode\n\n");
    std::string line;
    std::string input;
    char c;
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        if (c != '\n') {
            line += c;
            continue;
        }
        appendFile(g_dir + "/wpa_cli.input", line + "\n");
        out("> " + line + "\n" + supplicantCommand(line));
        line.clear();
    }
    return 0;
}

int wpaCli(const std::vector<std::string>& args)
{
    bool action = false;
    std::string command;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-i" || args[i] == "-p") {
            ++i;
        } else if (args[i] == "-a") {
            action = true;
            ++i;
        } else {
            command += (command.empty() ? "" : " ") + args[i];
        }
    }
    if (action)
        return actionMode();
    if (command.empty())
        return interactiveMode();
    if (words(command)[0] == "list_networks")
        out("Selected interface 'wlan0'\n");
    out(supplicantCommand(command));
    return 0;
}

// ---- the other tools ----

int iwlist()
{
    int run = 0;
    {
        fakewifistate::Lock lock(g_root);
        run = readInt(g_dir + "/iwlist.count", 0) + 1;
        std::ofstream(g_dir + "/iwlist.count", std::ios::trunc) << run << "\n";
    }
    if (run <= readInt(g_dir + "/iwlist.busy", 0))
        out("wlan0     Interface doesn't support scanning : Device or resource busy\n");
    else
        out(readText(g_dir + "/iwlist.table"));
    return 0;
}

int udhcpc()
{
    recordPid();
    const int delay = readInt(g_dir + "/udhcpc.delay", 0);
    if (delay < 0) {
        for (;;)
            ::pause();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    forgetPid();
    return 0;
}

int killall(const std::vector<std::string>& args)
{
    int signal = SIGTERM;
    std::vector<std::string> names;
    for (const std::string& a : args) {
        if (a.size() > 1 && a[0] == '-' && std::isdigit(static_cast<unsigned char>(a[1])))
            signal = std::atoi(a.c_str() + 1);
        else
            names.push_back(a);
    }
    int ended = 0;
    DIR* dir = ::opendir((g_dir + "/pids").c_str());
    if (!dir)
        return 1;
    std::vector<std::string> files;
    while (dirent* entry = ::readdir(dir))
        files.push_back(entry->d_name);
    ::closedir(dir);
    for (const std::string& name : names) {
        for (const std::string& file : files) {
            if (file.rfind(name + ".", 0) != 0)
                continue;
            const std::string pidText = file.substr(name.size() + 1);
            if (pidText.empty() || pidText.find_first_not_of("0123456789") != std::string::npos)
                continue;
            const pid_t pid = static_cast<pid_t>(std::atol(pidText.c_str()));
            if (isFake(pid, name) && ::kill(pid, signal) == 0)
                ++ended;
            ::unlink((g_dir + "/pids/" + file).c_str());
        }
    }
    return ended > 0 ? 0 : 1;
}

int ping(const std::vector<std::string>& args)
{
    const std::string address = args.empty() ? std::string() : args.back();
    bool exists = false;
    const std::string text = readText(g_dir + "/ping." + address, &exists);
    if (exists)
        out(text);
    else
        out("--- " + address + " ping statistics ---\n5 packets transmitted, 0 received, 100% packet loss, time 4000ms\n");
    return 0;
}

int plainTool()
{
    bool exists = false;
    const std::string text = readText(g_dir + "/" + g_name + ".out", &exists);
    if (exists)
        out(text);
    return readInt(g_dir + "/" + g_name + ".rc", 0);
}

}  // namespace

int main(int argc, char** argv)
{
    const char* root = std::getenv("SIM_ROOT");
    if (!root || !*root) {
        std::fprintf(stderr, "fake Wi-Fi tool: SIM_ROOT is not set\n");
        return 127;
    }
    g_root = root;
    g_dir = fakewifistate::fakeDir(g_root);
    g_name = baseName(argv[0]);
    std::vector<std::string> args(argv + 1, argv + argc);

    std::string call;
    for (const std::string& a : args)
        call += a + "\n";
    appendFile(g_dir + "/" + g_name + ".log", call + "--end-of-call--\n");
    std::string line = g_name;
    for (const std::string& a : args)
        line += " " + a;
    appendFile(g_dir + "/wifi-calls.log", line + "\n");

    if (g_name == "wpa_cli")
        return wpaCli(args);
    if (g_name == "iwlist")
        return iwlist();
    if (g_name == "udhcpc")
        return udhcpc();
    if (g_name == "killall")
        return killall(args);
    if (g_name == "ping")
        return ping(args);
    return plainTool();
}
