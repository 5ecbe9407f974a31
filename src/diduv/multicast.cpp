/*
 * Answers discovery datagrams sent to a multicast group with a fixed-size record describing the
 * printer. start() opens a socket per interface and a wake pipe, then runs serve() on a worker
 * thread; serve() waits on all of them and hands each readable socket to processSocket(), which
 * replies to the sender. The name and status are shared with other threads and guarded by m_mutex,
 * while the sockets and the pipe are set up before the worker starts and closed only after it has
 * been joined. stop() must therefore come from a thread other than the worker.
 */
#include "diduv/multicast.h"

#include "diduv/utils.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

// The do/while makes the macro a single statement, so it can stand as the body of an if without
// braces. __LINE__ gives the line of the use, not of this definition.
#define MC_LOG(...)                                                                                \
    do {                                                                                           \
        std::fprintf(stderr, "[src/Multicast:%d] ", __LINE__);                                    \
        std::fprintf(stderr, __VA_ARGS__);                                                         \
        std::fputc('\n', stderr);                                                                  \
    } while (0)

namespace diduv {

namespace {

const char* const kGroup = "225.0.0.9";
// A longer datagram is cut to this size and the remainder dropped; its content plays no part in
// the reply.
const unsigned int kMaxDatagram = 1024;

}  // namespace

// Opens nothing yet. Zero marks a missing socket or thread and -1 a missing pipe end; start() and
// stop() rely on these marks.
Multicast::Multicast(std::string const& name, unsigned short vendorId, unsigned short productId,
                     unsigned short tcpPort, unsigned short multicastPort)
    : m_name(name),
      m_tcpPort(tcpPort),
      m_multicastPort(multicastPort),
      m_vendorId(vendorId),
      m_productId(productId),
      m_thread(0),
      m_sock1(0),
      m_sock2(0),
      m_status(NoClient),
      m_wakePipe{-1, -1},
      m_stopRequested(false)
{
}

// Joining the worker here keeps it from using the object after its members are gone.
Multicast::~Multicast()
{
    stop();
}

std::string Multicast::printerName() const
{
    MutexLocker lock(&m_mutex);
    return m_name;
}

void Multicast::setPrinterName(std::string const& name)
{
    MutexLocker lock(&m_mutex);
    m_name = name;
}

Multicast::ConnectStatus Multicast::status() const
{
    MutexLocker lock(&m_mutex);
    return m_status;
}

void Multicast::setStatus(ConnectStatus status)
{
    MutexLocker lock(&m_mutex);
    m_status = status;
}

// Takes m_mutex itself, so a caller must not already hold it: the mutex is not recursive and the
// thread would wait for itself.
int Multicast::statusCode() const
{
    MutexLocker lock(&m_mutex);
    switch (m_status) {
    case Status1:
    case ClientConnected:
    case Status3:
        return m_status;
    default:
        return 0;
    }
}

int Multicast::start(std::string const& ifname1, std::string const& ifname2)
{
    if (ifname1.empty() && ifname2.empty()) {
        MC_LOG("ifname1 & ifname2 are empty");
        return -1;
    }
    m_ifname1 = ifname1;
    // Naming one interface twice gives one socket: "eth0" and "eth0" become "eth0" and an empty
    // name. Either name may be empty, but not both.
    m_ifname2 = ifname2 == ifname1 ? std::string() : ifname2;
    if (m_sock1 > 0) {
        MC_LOG("already running");
        return -1;
    }
    if (m_thread != 0 && Utils::isThreadExists(m_thread)) {
        MC_LOG("alread running");
        return -1;
    }
    if (!m_ifname1.empty()) {
        const int fd = mcastSock(m_ifname1);
        if (fd < 0) {
            MC_LOG("create socket 1 error");
            return -1;
        }
        m_sock1 = fd;
    }
    if (!m_ifname2.empty()) {
        const int fd = mcastSock(m_ifname2);
        if (fd < 0) {
            MC_LOG("create socket 2 error");
            return -1;
        }
        m_sock2 = fd;
    }
    // An existing pipe is kept. It must be open before the thread starts, because serve() puts its
    // read end in the first poll.
    if (m_wakePipe[0] < 0 && ::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        MC_LOG("pipe error, %s", std::strerror(errno));
        m_wakePipe[0] = m_wakePipe[1] = -1;
        return -1;
    }
    // Cleared before the thread starts; left set by an earlier stop(), it would end the new worker
    // at once.
    m_stopRequested = false;
    const int rc = pthread_create(&m_thread, nullptr, multicastThreadFund, this);
    if (rc != 0) {
        m_thread = 0;
        MC_LOG("pthread_create error, %d", rc);
        return -1;
    }
    return 0;
}

// Does nothing for parts that are not open, so it can be called again or without a start().
void Multicast::stop()
{
    if (m_thread != 0) {
        // The flag is set before the byte is written, so the worker woken by the pipe is sure to
        // see it. The byte is needed because poll waits without a time limit.
        m_stopRequested = true;
        const char wake = 1;
        (void)!::write(m_wakePipe[1], &wake, 1);
        // The descriptors below may be closed only after this join; until then the worker may
        // still be polling or reading them.
        pthread_join(m_thread, nullptr);
        m_thread = 0;
    }
    for (int* fd : {&m_sock1, &m_sock2}) {
        if (*fd > 0) {
            ::shutdown(*fd, SHUT_RDWR);
            ::close(*fd);
            *fd = 0;
        }
    }
    for (int& fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

// The caller owns the returned descriptor. Failing to set the address reuse or the TTL is only
// logged, while a failed bind or join closes the socket.
int Multicast::mcastSock(std::string const& ifname)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        MC_LOG("socket error, %s", std::strerror(errno));
        return -1;
    }
    const int on = 1;
    // With two interfaces both sockets bind to the same group and port, and without this option
    // the second bind would fail.
    if (::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0)
        MC_LOG("setsockopt SO_REUSEADDR error, %s", std::strerror(errno));
    setTTL(fd, 2);

    struct sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    // Binding to the group address instead of any address keeps out datagrams sent to the same
    // port at another address.
    address.sin_port = htons(m_multicastPort);
    ::inet_pton(AF_INET, kGroup, &address.sin_addr);
    if (::bind(fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) {
        MC_LOG("bind error, %s", std::strerror(errno));
        ::close(fd);
        return -1;
    }
    if (join(fd, kGroup, ifname) != 0) {
        MC_LOG("multi join error");
        ::close(fd);
        return -1;
    }
    return fd;
}

int Multicast::join(int socket, std::string const& group, std::string const& ifname)
{
    struct ip_mreq request;
    std::memset(&request, 0, sizeof request);
    ::inet_pton(AF_INET, group.c_str(), &request.imr_multiaddr);
    // With no interface name the kernel chooses the interface for the membership.
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    if (!ifname.empty()) {
        struct ifreq ifr;
        std::memset(&ifr, 0, sizeof ifr);
        // The zeroed structure and the limit of IFNAMSIZ - 1 keep the name terminated, cutting a
        // longer one.
        std::strncpy(ifr.ifr_name, ifname.c_str(), IFNAMSIZ - 1);
        // The membership request names its interface by IPv4 address, so an interface that has
        // none yet fails here.
        if (::ioctl(socket, SIOCGIFADDR, &ifr) < 0) {
            MC_LOG("SIOCGIFADDR error, %s", std::strerror(errno));
            return -1;
        }
        struct sockaddr_in interfaceAddress;
        std::memcpy(&interfaceAddress, &ifr.ifr_addr, sizeof interfaceAddress);
        request.imr_interface = interfaceAddress.sin_addr;
    }
    if (::setsockopt(socket, IPPROTO_IP, IP_ADD_MEMBERSHIP, &request, sizeof request) != 0) {
        MC_LOG("setsockopt IPPROTO_IP, IP_ADD_MEMBERSHIP error, %s", std::strerror(errno));
        return -1;
    }
    return 0;
}

int Multicast::leave(int socket, std::string const& group)
{
    struct ip_mreq request;
    std::memset(&request, 0, sizeof request);
    ::inet_pton(AF_INET, group.c_str(), &request.imr_multiaddr);
    // No interface is named, so the kernel picks which membership of the group to drop.
    request.imr_interface.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(socket, IPPROTO_IP, IP_DROP_MEMBERSHIP, &request, sizeof request) != 0) {
        MC_LOG("setsockopt IPPROTO_IP, IP_DROP_MEMBERSHIP error, %s", std::strerror(errno));
        return -1;
    }
    return 0;
}

// Reads the interface's flags; a failed query, such as for an unknown name, also gives false.
bool Multicast::multicastSupported(int socket, std::string const& ifname)
{
    struct ifreq ifr;
    std::memset(&ifr, 0, sizeof ifr);
    std::strncpy(ifr.ifr_name, ifname.c_str(), IFNAMSIZ - 1);
    if (::ioctl(socket, SIOCGIFFLAGS, &ifr) < 0) {
        MC_LOG("ioctl SIOCGIFFLAGS error, %s", std::strerror(errno));
        return false;
    }
    if (!(ifr.ifr_flags & IFF_MULTICAST)) {
        MC_LOG("ifname (%s) not support multicast", ifname.c_str());
        return false;
    }
    return true;
}

// Returns 0 or 1 as the kernel holds it, or -1 on failure, so test for a negative value before
// using it as a truth value.
int Multicast::getLoop(int socket)
{
    unsigned char value = 0;
    socklen_t length = sizeof value;
    if (::getsockopt(socket, IPPROTO_IP, IP_MULTICAST_LOOP, &value, &length) != 0) {
        MC_LOG("getsockopt IP_MULTICAST_LOOP error, %s", std::strerror(errno));
        return -1;
    }
    return value;
}

int Multicast::setLoop(int socket, bool on)
{
    const unsigned char value = on ? 1 : 0;
    if (::setsockopt(socket, IPPROTO_IP, IP_MULTICAST_LOOP, &value, sizeof value) != 0) {
        MC_LOG("setsockopt IP_MULTICAST_LOOP error, %s", std::strerror(errno));
        return -1;
    }
    return 0;
}

// Gives 0 to 255, or -1 on failure.
int Multicast::getTTL(int socket)
{
    unsigned char value = 0;
    socklen_t length = sizeof value;
    if (::getsockopt(socket, IPPROTO_IP, IP_MULTICAST_TTL, &value, &length) != 0) {
        MC_LOG("getsockopt IP_MULTICAST_TTL error, %s", std::strerror(errno));
        return -1;
    }
    return value;
}

int Multicast::setTTL(int socket, int ttl)
{
    // Only the low eight bits are kept: 256 becomes 0 and -1 becomes 255, so the caller must stay
    // within 0 to 255.
    const unsigned char value = static_cast<unsigned char>(ttl);
    if (::setsockopt(socket, IPPROTO_IP, IP_MULTICAST_TTL, &value, sizeof value) != 0) {
        MC_LOG("setsockopt IP_MULTICAST_TTL error, %s", std::strerror(errno));
        return -1;
    }
    return 0;
}

void Multicast::serve()
{
    MulticastReply reply;
    std::memset(&reply, 0, sizeof reply);
    // The ports and ids do not change after construction, so they are converted once, outside the
    // loop and without the lock.
    reply.tcpPort = htons(m_tcpPort);
    reply.vendorId = htons(m_vendorId);
    reply.productId = htons(m_productId);

    while (!m_stopRequested) {
        struct pollfd fds[3];
        int count = 0;
        // Positions in fds depend on which sockets are open: with only the second one its index is
        // 1, with both it is 2. -1 means not polled.
        int index1 = -1;
        int index2 = -1;
        fds[count++] = {m_wakePipe[0], POLLIN, 0};
        if (m_sock1 > 0) {
            index1 = count;
            fds[count++] = {m_sock1, POLLIN, 0};
        }
        if (m_sock2 > 0) {
            index2 = count;
            fds[count++] = {m_sock2, POLLIN, 0};
        }
        if (::poll(fds, static_cast<nfds_t>(count), -1) < 0) {
            // An interrupting signal is normal and goes unlogged; the loop then checks the stop
            // flag again.
            if (errno != EINTR)
                MC_LOG("select error, %s", std::strerror(errno));
            continue;
        }
        if (m_stopRequested)
            break;

        {
            // Name and status are read after each wake-up, so a change made while waiting shows in
            // the next reply.
            MutexLocker lock(&m_mutex);
            // Clearing first removes the tail of a longer earlier name. A name of 130 bytes is
            // sent as its first 128.
            std::memset(reply.name, 0, sizeof reply.name);
            std::memcpy(reply.name, m_name.data(), std::min(m_name.size(), sizeof reply.name));
        }
        // Stays outside the block above because statusCode() locks the same mutex.
        reply.status = htons(static_cast<std::uint16_t>(statusCode()));

        // One datagram is taken per socket and round; if more are queued, the next poll returns at
        // once.
        if (index1 >= 0 && (fds[index1].revents & POLLIN) && processSocket(m_sock1, reply) < 0)
            MC_LOG("recv data from socket 1 error");
        if (index2 >= 0 && (fds[index2].revents & POLLIN) && processSocket(m_sock2, reply) < 0)
            MC_LOG("recv data from sock 2 error");
    }
}

// A free function because pthread_create needs a plain function pointer; start() passes the object
// as its argument.
void* multicastThreadFund(void* multicast)
{
    if (!multicast) {
        MC_LOG("multicast thread param invalid");
        return reinterpret_cast<void*>(static_cast<intptr_t>(-1));
    }
    static_cast<Multicast*>(multicast)->serve();
    return nullptr;
}

int processSocket(int socket, MulticastReply const& reply)
{
    // The address is filled into a copy, leaving the worker's record the same for both sockets.
    MulticastReply answer = reply;
    unsigned int address = 0;
    if (getSocketAddr(socket, address) != 0)
        return -1;
    answer.address = address;

    char buffer[kMaxDatagram];
    struct sockaddr_in sender;
    socklen_t senderLength = sizeof sender;
    const ssize_t received =
        ::recvfrom(socket, buffer, sizeof buffer, 0, reinterpret_cast<struct sockaddr*>(&sender), &senderLength);
    // Only a negative count is an error. An empty datagram gives 0 and is answered like any other.
    if (received < 0) {
        MC_LOG("recvfrom error, %s", std::strerror(errno));
        return static_cast<int>(received);
    }
    char senderText[INET_ADDRSTRLEN] = {0};
    ::inet_ntop(AF_INET, &sender.sin_addr, senderText, sizeof senderText);
    MC_LOG("receive from %s:%d", senderText, ntohs(sender.sin_port));

    const ssize_t sent = ::sendto(socket, &answer, sizeof answer, MSG_NOSIGNAL,
                                  reinterpret_cast<struct sockaddr*>(&sender), senderLength);
    if (sent < 0) {
        MC_LOG("sendto error, %s", std::strerror(errno));
        return static_cast<int>(sent);
    }
    return 0;
}

int getSocketAddr(int socket, unsigned int& address)
{
    struct sockaddr_in own;
    socklen_t length = sizeof own;
    if (::getsockname(socket, reinterpret_cast<struct sockaddr*>(&own), &length) != 0) {
        MC_LOG("getsockname error, %s", std::strerror(errno));
        return -1;
    }
    // Kept in network byte order, so it goes into the reply without htonl.
    address = own.sin_addr.s_addr;
    return 0;
}

}  // namespace diduv
