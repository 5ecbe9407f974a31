#ifndef TESTS_SUPPORT_SLICERCLIENT_H
#define TESTS_SUPPORT_SLICERCLIENT_H

#include "tests/support/watchdog.h"
#include <cstdint>
#include <string>

// The desktop slicer's side of the print server's TCP link, for tests and
// benchmarks inside a private network (see netns.h).
namespace testsupport {

class SlicerClient {
public:
    SlicerClient() = default;
    ~SlicerClient();
    SlicerClient(const SlicerClient&) = delete;
    SlicerClient& operator=(const SlicerClient&) = delete;

    // Connects to 127.0.0.1:port, retrying until the server listens.
    bool connectTo(unsigned short port = 8899, int timeoutMs = kHangLimitMs);
    void close();
    int fd() const { return m_fd; }

    bool send(const std::string& bytes);
    // Reads until the bytes end with `terminator`; what arrived when the time ran out otherwise.
    std::string readUntil(const std::string& terminator, int timeoutMs = kHangLimitMs);
    // One framed reply: up to and with "ok\r\n".
    std::string readReply(int timeoutMs = kHangLimitMs) { return readUntil("ok\r\n", timeoutMs); }
    // One line: up to and with "\r\n".
    std::string readLine(int timeoutMs = kHangLimitMs) { return readUntil("\r\n", timeoutMs); }
    // Whatever arrives until nothing more comes for quietMs.
    std::string readFor(int quietMs);
    // True when the server closes the connection within the time (bytes
    // still arriving before the end are collected into `rest`).
    bool waitForEnd(int timeoutMs = kHangLimitMs, std::string* rest = nullptr);

private:
    int m_fd = -1;
    std::string m_pending;
};

// One 4112-byte upload packet carrying `payload` with a correct CRC; `len`
// and `crc` replace the header's values when given.
std::string uploadPacket(std::uint32_t seq, const std::string& payload, long len = -1, long long crc = -1);

// The datagram the slicer's discovery sends, and the reply read back:
// returns the number of reply bytes (-1 on time-out) and fills `reply`.
int discover(const std::string& datagram, std::string* reply, int timeoutMs = kHangLimitMs,
             unsigned short port = 19000);

}  // namespace testsupport

#endif
