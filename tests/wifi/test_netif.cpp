// Interface queries, on a veth end in a network namespace of the test's own.
#include "tools/netif.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

// Runs the host's "ip" in the calling thread's network namespace.
bool ip(std::vector<std::string> args)
{
    args.insert(args.begin(), "ip");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, "/usr/sbin/ip", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Runs `body` on a thread of its own in a fresh network namespace (which
// goes away with the thread); false when no namespace could be made.
bool inOwnNetwork(const std::function<void()>& body)
{
    bool made = false;
    std::thread worker([&] {
        if (::unshare(CLONE_NEWNET) != 0)
            return;
        made = true;
        body();
    });
    worker.join();
    return made;
}

}  // namespace

TEST(InterfaceQueries, AddressAndMacOfAVethEnd)
{
    bool ran = inOwnNetwork([] {
        ASSERT_TRUE(ip({"link", "add", "wlan0", "type", "veth", "peer", "name", "peer0"}));
        ASSERT_TRUE(ip({"link", "set", "wlan0", "address", "aa:bb:cc:dd:ee:0f"}));
        ASSERT_TRUE(ip({"addr", "add", "10.77.1.23/24", "dev", "wlan0"}));
        ASSERT_TRUE(ip({"link", "add", "wlan0abcdefghij", "type", "veth", "peer", "name", "peer1"}));
        ASSERT_TRUE(ip({"addr", "add", "10.77.2.5/24", "dev", "wlan0abcdefghij"}));

        std::string address;
        std::string mac;
        EXPECT_EQ(NetIf::localIp("wlan0", address), 0);
        EXPECT_EQ(address, "10.77.1.23");
        EXPECT_EQ(NetIf::localMac("wlan0", mac), 0);
        EXPECT_EQ(mac, "AA:BB:CC:DD:EE:0F");

        // A 20-character name is cut to the kernel's 15.
        EXPECT_EQ(NetIf::localIp("wlan0abcdefghijKLMNO", address), 0);
        EXPECT_EQ(address, "10.77.2.5");

        testing::internal::CaptureStdout();
        EXPECT_EQ(NetIf::localMac("wlan9", mac), -1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "get mac address error\n");
        EXPECT_TRUE(mac.empty());
        address = "stale";
        EXPECT_EQ(NetIf::localIp("wlan9", address), -1);
        EXPECT_TRUE(address.empty());
    });
    if (!ran)
        GTEST_SKIP() << "no network namespace can be made here";
}
