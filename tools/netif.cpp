/*
 * Reads an interface's IPv4 or hardware address from the kernel. The socket serves only as a
 * handle for the ioctl, sends nothing and is closed again before returning. Both queries clear
 * their output first and set it only on success.
 */
#include "tools/netif.h"

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace NetIf {

namespace {

void fillRequest(struct ifreq& request, const std::string& ifName)
{
    // Zeroing first also ends the name: at most IFNAMSIZ - 1 bytes are copied, and strncpy() adds
    // no terminator when it cuts.
    std::memset(&request, 0, sizeof request);
    std::strncpy(request.ifr_name, ifName.c_str(), IFNAMSIZ - 1);
}

}  // namespace

int localIp(const std::string& ifName, std::string& address)
{
    address.clear();
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::printf("socket error\n");
        return -1;
    }
    struct ifreq request;
    fillRequest(request, ifName);
    // Fails for an unknown interface and also for one without an IPv4 address.
    if (::ioctl(fd, SIOCGIFADDR, &request) < 0) {
        ::close(fd);
        return -1;
    }
    char text[INET_ADDRSTRLEN] = {0};
    const auto* in = reinterpret_cast<const struct sockaddr_in*>(&request.ifr_addr);
    const bool ok = ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr;
    ::close(fd);
    if (!ok)
        return -1;
    address = text;
    return 0;
}

int localMac(const std::string& ifName, std::string& mac)
{
    mac.clear();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::printf("get mac address socket creat error\n");
        return -1;
    }
    struct ifreq request;
    fillRequest(request, ifName);
    if (::ioctl(fd, SIOCGIFHWADDR, &request) < 0) {
        std::printf("get mac address error\n");
        ::close(fd);
        return -1;
    }
    ::close(fd);
    const auto* b = reinterpret_cast<const unsigned char*>(request.ifr_hwaddr.sa_data);
    // Six pairs of digits, five colons and the ending zero make 18 bytes.
    char text[18];
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", b[0], b[1], b[2], b[3], b[4], b[5]);
    mac = text;
    return 0;
}

}  // namespace NetIf
