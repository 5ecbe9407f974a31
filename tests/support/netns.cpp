/*
 * Moves the calling thread into a new network namespace and equips it with loopback, a veth pair
 * and a multicast route. enterPrivateNetwork runs setUp once and keeps its result. setUp leaves
 * the old namespace first, creates the pair over netlink, then sets addresses, flags and the route
 * through ioctls on one socket. The sockets must be opened after the unshare, because a socket
 * stays in the namespace it was opened in.
 */
#include "tests/support/netns.h"

#include <arpa/inet.h>
#include <linux/if_link.h>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <linux/veth.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>

namespace testsupport {

namespace {

const char* const kWlanAddress = "10.99.0.1";
const char* const kPeerAddress = "10.99.0.2";
const char* const kNetmask = "255.255.255.0";
const char* const kPeerName = "wlan0peer";

// Call it right after the failing call, before close or anything else can overwrite errno.
std::string errnoText(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

// A small netlink message builder for the one request we need.
struct NetlinkRequest {
    alignas(NLMSG_ALIGNTO) char buffer[1024];
    nlmsghdr* header;

    NetlinkRequest(int type, int flags)
    {
        // Zeroing also clears the padding that append skips between attributes.
        std::memset(buffer, 0, sizeof buffer);
        header = reinterpret_cast<nlmsghdr*>(buffer);
        header->nlmsg_len = NLMSG_LENGTH(0);
        header->nlmsg_type = static_cast<unsigned short>(type);
        header->nlmsg_flags = static_cast<unsigned short>(flags);
        header->nlmsg_seq = 1;
    }
    void* append(const void* data, std::size_t length)
    {
        // Data starts at the next aligned offset, while nlmsg_len keeps the unpadded end. After
        // the 16-byte header and the 16-byte ifinfomsg, the name attribute starts at 32 and its
        // text "wlan0" with the terminator at 36; the length is then 42 and the next append starts
        // at 44.
        char* at = buffer + NLMSG_ALIGN(header->nlmsg_len);
        std::memcpy(at, data, length);
        header->nlmsg_len = static_cast<unsigned int>(NLMSG_ALIGN(header->nlmsg_len) + length);
        return at;
    }
    rtattr* beginAttribute(unsigned short type)
    {
        // The length is provisional: endAttribute sets it once the content, nested attributes
        // included, has been appended.
        rtattr attribute{RTA_LENGTH(0), type};
        return static_cast<rtattr*>(append(&attribute, sizeof attribute));
    }
    void endAttribute(rtattr* attribute)
    {
        // Counts from the attribute's own header to the current end without trailing padding, 42 -
        // 32 = 10 for the name "wlan0".
        attribute->rta_len = static_cast<unsigned short>(buffer + header->nlmsg_len - reinterpret_cast<char*>(attribute));
    }
    void addString(unsigned short type, const char* text)
    {
        rtattr* attribute = beginAttribute(type);
        append(text, std::strlen(text) + 1);
        endAttribute(attribute);
    }
};

bool createVethPair(std::string* error)
{
    // NLM_F_EXCL turns an existing interface name into an error. NLM_F_ACK makes the kernel answer
    // success too; without it the recv below would wait for a message that never comes.
    NetlinkRequest request(RTM_NEWLINK, NLM_F_REQUEST | NLM_F_CREATE | NLM_F_EXCL | NLM_F_ACK);
    ifinfomsg info{};
    info.ifi_family = AF_UNSPEC;
    request.append(&info, sizeof info);
    request.addString(IFLA_IFNAME, "wlan0");
    rtattr* linkInfo = request.beginAttribute(IFLA_LINKINFO);
    request.addString(IFLA_INFO_KIND, "veth");
    rtattr* data = request.beginAttribute(IFLA_INFO_DATA);
    rtattr* peer = request.beginAttribute(VETH_INFO_PEER);
    // The peer's description begins with an ifinfomsg of its own, ahead of its attributes.
    request.append(&info, sizeof info);
    request.addString(IFLA_IFNAME, kPeerName);
    request.endAttribute(peer);
    request.endAttribute(data);
    request.endAttribute(linkInfo);

    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC, NETLINK_ROUTE);
    if (fd < 0) {
        *error = errnoText("netlink socket");
        return false;
    }
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(fd, request.buffer, request.header->nlmsg_len, 0, reinterpret_cast<sockaddr*>(&kernel),
                 sizeof kernel) < 0) {
        *error = errnoText("netlink send");
        ::close(fd);
        return false;
    }
    alignas(NLMSG_ALIGNTO) char answer[4096];
    const ssize_t n = ::recv(fd, answer, sizeof answer, 0);
    ::close(fd);
    // Catches a failed recv (-1) as well as an answer too short to hold the nlmsgerr read below.
    if (n < static_cast<ssize_t>(NLMSG_LENGTH(sizeof(nlmsgerr)))) {
        *error = "netlink: no answer";
        return false;
    }
    const auto* reply = reinterpret_cast<const nlmsghdr*>(answer);
    if (reply->nlmsg_type == NLMSG_ERROR) {
        const auto* result = static_cast<const nlmsgerr*>(NLMSG_DATA(reply));
        // An acknowledgement also arrives as NLMSG_ERROR, with error 0. Real failures carry a
        // negative errno, hence the minus sign for strerror.
        if (result->error != 0) {
            *error = std::string("creating the veth pair: ") + std::strerror(-result->error);
            return false;
        }
    }
    return true;
}

bool setAddress(int fd, const char* name, const char* address, std::string* error)
{
    ifreq request{};
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    auto* in = reinterpret_cast<sockaddr_in*>(&request.ifr_addr);
    in->sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &in->sin_addr);
    if (::ioctl(fd, SIOCSIFADDR, &request) != 0) {
        *error = errnoText("SIOCSIFADDR");
        return false;
    }
    // ifr_netmask shares its storage with ifr_addr, so this overwrites the address; the address
    // ioctl has to come first.
    auto* mask = reinterpret_cast<sockaddr_in*>(&request.ifr_netmask);
    mask->sin_family = AF_INET;
    ::inet_pton(AF_INET, kNetmask, &mask->sin_addr);
    if (::ioctl(fd, SIOCSIFNETMASK, &request) != 0) {
        *error = errnoText("SIOCSIFNETMASK");
        return false;
    }
    return true;
}

bool bringUp(int fd, const char* name, std::string* error)
{
    ifreq request{};
    std::strncpy(request.ifr_name, name, IFNAMSIZ - 1);
    // The current flags are read first because SIOCSIFFLAGS replaces the whole set.
    if (::ioctl(fd, SIOCGIFFLAGS, &request) != 0) {
        *error = errnoText("SIOCGIFFLAGS");
        return false;
    }
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    if (::ioctl(fd, SIOCSIFFLAGS, &request) != 0) {
        *error = errnoText("SIOCSIFFLAGS");
        return false;
    }
    return true;
}

bool addMulticastRoute(int fd, std::string* error)
{
    rtentry route{};
    auto* destination = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
    destination->sin_family = AF_INET;
    ::inet_pton(AF_INET, "224.0.0.0", &destination->sin_addr);
    auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
    mask->sin_family = AF_INET;
    ::inet_pton(AF_INET, "240.0.0.0", &mask->sin_addr);
    route.rt_flags = RTF_UP;
    char device[] = "wlan0";
    route.rt_dev = device;
    if (::ioctl(fd, SIOCADDRT, &route) != 0) {
        *error = errnoText("SIOCADDRT 224.0.0.0/4");
        return false;
    }
    return true;
}

bool setUp(std::string* error)
{
    // Needs the privilege to create a network namespace; without it the call fails with EPERM.
    if (::unshare(CLONE_NEWNET) != 0) {
        *error = errnoText("unshare(CLONE_NEWNET)");
        return false;
    }
    if (!createVethPair(error))
        return false;
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        *error = errnoText("socket");
        return false;
    }
    // The chain stops at the first failure and keeps that step's message. The route comes last
    // because the kernel refuses one over an interface that is down.
    const bool ok = bringUp(fd, "lo", error) && setAddress(fd, "wlan0", kWlanAddress, error)
                    && setAddress(fd, kPeerName, kPeerAddress, error) && bringUp(fd, "wlan0", error)
                    && bringUp(fd, kPeerName, error) && addMulticastRoute(fd, error);
    ::close(fd);
    return ok;
}

}  // namespace

bool enterPrivateNetwork(std::string* error)
{
    static std::once_flag once;
    static bool ok = false;
    static std::string failure;
    // A failure is kept as well: later calls report the same message and do not try again. Only
    // the thread that made the first call is moved.
    std::call_once(once, [] { ok = setUp(&failure); });
    if (!ok && error)
        *error = failure;
    return ok;
}

const char* privateWlanAddress()
{
    return kWlanAddress;
}

}  // namespace testsupport
