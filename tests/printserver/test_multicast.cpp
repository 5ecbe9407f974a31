// The discovery responder, in a private network with its own "wlan0".
#include "diduv/multicast.h"

#include "tests/support/netns.h"
#include "tests/support/slicerclient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>

using testsupport::discover;

namespace {

class Discovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(testsupport::enterPrivateNetwork(&error)) << error;
    }
};

// Standard error of the responder while the capture lives.
class StderrCapture
{
public:
    StderrCapture()
    {
        // Flushes first so text buffered before the capture still goes to the real standard error.
        std::fflush(stderr);
        m_file = std::tmpfile();
        m_saved = ::dup(2);
        ::dup2(::fileno(m_file), 2);
    }
    ~StderrCapture()
    {
        restore();
        std::fclose(m_file);
    }
    // Ends the capture: descriptor 2 is put back before reading, because it shares one file offset
    // with the temporary file and later writes would mix with the rewound reads.
    std::string text()
    {
        restore();
        std::string out;
        std::rewind(m_file);
        char buffer[512];
        size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            out.append(buffer, n);
        return out;
    }

private:
    void restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, 2);
            ::close(m_saved);
            // Marks the descriptor as put back, so the destructor's restore does nothing after
            // text() has run.
            m_saved = -1;
        }
    }
    std::FILE* m_file;
    int m_saved;
};

// Going through unsigned char keeps high bytes positive: 0xC3 in a signed char would widen to
// 0xFFFFFFC3. A short reply makes at() throw instead of reading past the end.
unsigned byteAt(const std::string& s, size_t i)
{
    return static_cast<unsigned char>(s.at(i));
}

// The 140 bytes are checked as a 128-byte name field padded with zeros, 4 address bytes, three
// 2-byte numbers with the high byte first, and a 2-byte status. The port 8899 is 0x22C3, hence
// 0x22 then 0xC3. The request lengths include an empty datagram and one far longer than the
// record, and the answer must be the same for each.
TEST_F(Discovery, EveryDatagramGetsOneRecordAtItsSender)
{
    diduv::Multicast responder("Shop printer", 0x1234, 0xABCD, 8899, 19000);
    ASSERT_EQ(responder.start("wlan0", ""), 0);

    for (size_t length : {size_t(0), size_t(3), size_t(2000)}) {
        std::string reply;
        ASSERT_EQ(discover(std::string(length, 'q'), &reply), 140) << length;
        EXPECT_EQ(reply.substr(0, 12), "Shop printer");
        EXPECT_EQ(reply.substr(12, 116), std::string(116, '\0'));
        // The receiving socket's own address: the group itself.
        EXPECT_EQ(reply.substr(128, 4), std::string("\xE1\x00\x00\x09", 4));
        EXPECT_EQ(byteAt(reply, 132), 0x22u);
        EXPECT_EQ(byteAt(reply, 133), 0xC3u);
        EXPECT_EQ(byteAt(reply, 134), 0x12u);
        EXPECT_EQ(byteAt(reply, 135), 0x34u);
        EXPECT_EQ(byteAt(reply, 136), 0xABu);
        EXPECT_EQ(byteAt(reply, 137), 0xCDu);
        EXPECT_EQ(reply.substr(138, 2), std::string("\0\0", 2));
    }
}

TEST_F(Discovery, StatusAndNameChangesShowInTheNextReply)
{
    diduv::Multicast responder(std::string(200, 'n'), 1, 2, 8899, 19000);
    ASSERT_EQ(responder.start("wlan0", ""), 0);
    std::string reply;

    responder.setStatus(diduv::Multicast::ClientConnected);
    ASSERT_EQ(discover("x", &reply), 140);
    EXPECT_EQ(reply.substr(0, 128), std::string(128, 'n'));
    EXPECT_EQ(reply.substr(138, 2), std::string("\0\2", 2));

    // A value outside the known states has to become 0; if it were ignored, the earlier status 2
    // would still show.
    responder.setStatus(static_cast<diduv::Multicast::ConnectStatus>(7));
    EXPECT_EQ(responder.statusCode(), 0);
    ASSERT_EQ(discover("x", &reply), 140);
    EXPECT_EQ(reply.substr(138, 2), std::string("\0\0", 2));

    responder.setPrinterName("Other");
    EXPECT_EQ(responder.printerName(), "Other");
    ASSERT_EQ(discover("x", &reply), 140);
    // The sixth byte has to be zero, or the n's of the longer old name would show behind the new
    // one.
    EXPECT_EQ(reply.substr(0, 6), std::string("Other\0", 6));
}

TEST_F(Discovery, StartRefusesEmptyNamesAndASecondStartAndOpensOneSocketForOneName)
{
    diduv::Multicast responder("p", 1, 2, 8899, 19000);
    {
        StderrCapture capture;
        EXPECT_EQ(responder.start("", ""), -1);
        EXPECT_NE(capture.text().find("ifname1 & ifname2 are empty"), std::string::npos);
    }
    ASSERT_EQ(responder.start("wlan0", "wlan0"), 0);
    // One socket: one datagram gets exactly one reply.
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    // Sent by hand rather than through discover, so the same socket can wait for a second reply.
    // The first wait is 1 s, the second 300000 microseconds, and a timed-out recv returns -1.
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_port = htons(19000);
    ::inet_pton(AF_INET, "225.0.0.9", &group.sin_addr);
    ASSERT_EQ(::sendto(fd, "x", 1, 0, reinterpret_cast<sockaddr*>(&group), sizeof group), 1);
    char buffer[512];
    struct timeval wait{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    EXPECT_EQ(::recv(fd, buffer, sizeof buffer, 0), 140);
    wait = {0, 300000};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    EXPECT_LT(::recv(fd, buffer, sizeof buffer, 0), 0);
    ::close(fd);

    StderrCapture capture;
    EXPECT_EQ(responder.start("wlan0", ""), -1);
    EXPECT_NE(capture.text().find("already running"), std::string::npos);
}

TEST_F(Discovery, AnInterfaceWithoutAddressFailsTheStart)
{
    diduv::Multicast responder("p", 1, 2, 8899, 19000);
    StderrCapture capture;
    EXPECT_EQ(responder.start("nosuchif", ""), -1);
    // The failed address lookup, the failed join and the failed socket are each reported, and all
    // three must appear in this one output.
    const std::string text = capture.text();
    EXPECT_NE(text.find("SIOCGIFADDR error"), std::string::npos) << text;
    EXPECT_NE(text.find("multi join error"), std::string::npos) << text;
    EXPECT_NE(text.find("create socket 1 error"), std::string::npos) << text;
}

TEST_F(Discovery, StopEndsTheWorkerAndFreesThePortForANewStart)
{
    diduv::Multicast responder("p", 1, 2, 8899, 19000);
    ASSERT_EQ(responder.start("wlan0", ""), 0);
    responder.stop();
    std::string reply;
    // With the worker stopped no reply comes, which discover returns as -1. The same object then
    // has to start again on the same port.
    EXPECT_EQ(discover("x", &reply, 300), -1);
    ASSERT_EQ(responder.start("wlan0", ""), 0);
    EXPECT_EQ(discover("x", &reply), 140);
}

TEST_F(Discovery, SocketOptionsReadBackWhatWasSet)
{
    diduv::Multicast responder("p", 1, 2, 8899, 19000);
    // The socket comes from mcastSock without a call to start, so this test closes it itself.
    const int fd = responder.mcastSock("wlan0");
    ASSERT_GT(fd, 0);
    EXPECT_EQ(responder.getTTL(fd), 2);
    EXPECT_EQ(responder.setLoop(fd, false), 0);
    EXPECT_EQ(responder.getLoop(fd), 0);
    EXPECT_EQ(responder.setTTL(fd, 5), 0);
    EXPECT_EQ(responder.getTTL(fd), 5);
    EXPECT_TRUE(responder.multicastSupported(fd, "wlan0"));
    EXPECT_FALSE(responder.multicastSupported(fd, "nosuchif"));
    EXPECT_EQ(responder.leave(fd, "225.0.0.9"), 0);
    unsigned int address = 0;
    // Leaving the group does not alter the address read back from the socket: 0xE1000009 in
    // network order is still 225.0.0.9.
    EXPECT_EQ(diduv::getSocketAddr(fd, address), 0);
    EXPECT_EQ(address, htonl(0xE1000009u));
    ::close(fd);
    EXPECT_EQ(diduv::multicastThreadFund(nullptr), reinterpret_cast<void*>(static_cast<intptr_t>(-1)));
}

}  // namespace
