/*
 * Talks to the print server as a slicer would: commands and replies over one TCP connection,
 * upload packets, and a discovery datagram over UDP. A read may bring in more than its caller
 * asked for; the surplus waits in m_pending, and each reading method starts from it before
 * touching the socket. Waiting is done in poll, so the blocking socket is read only once it has
 * something to report.
 */
#include "tests/support/slicerclient.h"

#include "wifiDevice/slicerprotocol.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// Clamped at zero because poll takes a negative time as "wait for ever". Less than a whole
// millisecond left also counts as zero.
int remainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

SlicerClient::~SlicerClient()
{
    close();
}

bool SlicerClient::connectTo(unsigned short port, int timeoutMs)
{
    close();
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    // At least one attempt is made, even with a zero timeout. Each attempt gets a fresh socket, as
    // one whose connect failed cannot be relied on for another.
    for (;;) {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            // Without this, a small command could be held back until earlier bytes are
            // acknowledged.
            const int on = 1;
            ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return true;
        }
        close();
        if (remainingMs(deadline) == 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void SlicerClient::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    // Bytes left from the old connection must not appear as the start of a reply on the next one.
    m_pending.clear();
}

bool SlicerClient::send(const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // The kernel may take only part of the bytes, so the loop goes on from where it stopped.
        // MSG_NOSIGNAL turns a connection closed by the peer into an error return; otherwise
        // SIGPIPE would end the test process.
        const ssize_t n = ::send(m_fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string SlicerClient::readUntil(const std::string& terminator, int timeoutMs)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // The whole buffer is searched, so a terminator split over two reads is found. With "A
        // ok\r\nB ok\r\n" pending and the terminator "ok\r\n", the match is at 2: six bytes are
        // returned and "B ok\r\n" stays for the next call.
        const std::size_t at = m_pending.find(terminator);
        if (at != std::string::npos) {
            const std::string result = m_pending.substr(0, at + terminator.size());
            m_pending.erase(0, at + terminator.size());
            return result;
        }
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0)
            break;
        char buffer[8192];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
    // On a time-out, an error or a closed connection the partial bytes are handed out and the
    // buffer is left empty. The caller can tell by the missing terminator.
    std::string result;
    result.swap(m_pending);
    return result;
}

std::string SlicerClient::readFor(int quietMs)
{
    std::string result;
    result.swap(m_pending);
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        // The wait starts anew after each chunk: quietMs limits the gap between chunks, not the
        // whole time.
        if (::poll(&p, 1, quietMs) <= 0)
            return result;
        char buffer[8192];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return result;
        result.append(buffer, static_cast<std::size_t>(n));
    }
}

bool SlicerClient::waitForEnd(int timeoutMs, std::string* rest)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::string collected;
    collected.swap(m_pending);
    bool ended = false;
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, remainingMs(deadline)) <= 0)
            break;
        char buffer[8192];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        // An orderly close (0) and a reset connection (negative) both count as the end. Only a
        // time-out or a failed poll leaves `ended` false.
        if (n <= 0) {
            ended = true;
            break;
        }
        collected.append(buffer, static_cast<std::size_t>(n));
    }
    if (rest)
        *rest = collected;
    return ended;
}

std::string uploadPacket(std::uint32_t seq, const std::string& payload, long len, long long crc)
{
    static std::uint32_t table[256];
    // The comma expression fills the table while this static is initialised, so it is built once
    // even when threads race here.
    static const bool built = (SlicerProtocol::buildCrcTable(table), true);
    (void)built;
    const std::uint32_t realLen = static_cast<std::uint32_t>(payload.size());
    const std::uint32_t realCrc = SlicerProtocol::crc32(table, payload.data(), static_cast<long>(payload.size()));
    std::string packet(SlicerProtocol::kPacketSize, '\0');
    // A negative argument selects the real value. With a 5-byte payload, len -1 writes 5, while
    // len 9 writes 9 beside a CRC still taken over 5 bytes.
    SlicerProtocol::writePacket(reinterpret_cast<unsigned char*>(&packet[0]), 0x5A5AA5A5u, seq, payload.data(),
                                len < 0 ? realLen : static_cast<std::uint32_t>(len),
                                crc < 0 ? realCrc : static_cast<std::uint32_t>(crc));
    return packet;
}

int discover(const std::string& datagram, std::string* reply, int timeoutMs, unsigned short port)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(port);
    ::inet_pton(AF_INET, "225.0.0.9", &group.sin_addr);
    if (::sendto(fd, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&group), sizeof group) < 0) {
        ::close(fd);
        return -1;
    }
    pollfd p{fd, POLLIN, 0};
    int result = -1;
    if (::poll(&p, 1, timeoutMs) > 0) {
        std::vector<char> buffer(4096);
        const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
        // An empty reply is a valid datagram and gives 0, distinct from -1. Bytes beyond the 4096
        // of the buffer are cut off.
        if (n >= 0) {
            result = static_cast<int>(n);
            if (reply)
                reply->assign(buffer.data(), static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return result;
}

}  // namespace testsupport
