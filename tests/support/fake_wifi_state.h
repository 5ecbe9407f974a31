#ifndef TESTS_SUPPORT_FAKE_WIFI_STATE_H
#define TESTS_SUPPORT_FAKE_WIFI_STATE_H

// The fake supplicant's state, shared by the fake Wi-Fi tools and the tests
// that configure them. It lives in <sandbox>/fake/wpa_cli.networks, one line
// per configured network: id, SSID, key management, disabled, current,
// separated by tabs. Writers hold an exclusive lock on wpa_cli.lock.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fakewifistate {

struct Network {
    int id = 0;
    std::string ssid;
    std::string keyMgmt;
    bool disabled = false;
    bool current = false;
};

inline std::string fakeDir(const std::string& root)
{
    return root + "/fake";
}

// Holds the state lock for its lifetime.
class Lock
{
public:
    explicit Lock(const std::string& root)
        : m_fd(::open((fakeDir(root) + "/wpa_cli.lock").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644))
    {
        if (m_fd >= 0)
            ::flock(m_fd, LOCK_EX);
    }
    ~Lock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    int m_fd;
};

inline std::vector<Network> load(const std::string& root)
{
    std::vector<Network> networks;
    std::ifstream in(fakeDir(root) + "/wpa_cli.networks");
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::istringstream s(line);
        std::string field;
        while (std::getline(s, field, '\t'))
            fields.push_back(field);
        if (fields.size() < 5)
            continue;
        Network n;
        n.id = std::stoi(fields[0]);
        n.ssid = fields[1];
        n.keyMgmt = fields[2];
        n.disabled = fields[3] == "1";
        n.current = fields[4] == "1";
        networks.push_back(n);
    }
    return networks;
}

inline void save(const std::string& root, const std::vector<Network>& networks)
{
    const std::string path = fakeDir(root) + "/wpa_cli.networks";
    {
        std::ofstream out(path + ".new", std::ios::trunc);
        for (const Network& n : networks)
            out << n.id << '\t' << n.ssid << '\t' << n.keyMgmt << '\t' << (n.disabled ? 1 : 0) << '\t'
                << (n.current ? 1 : 0) << '\n';
    }
    std::rename((path + ".new").c_str(), path.c_str());
}

}  // namespace fakewifistate

#endif
