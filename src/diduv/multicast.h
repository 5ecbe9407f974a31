#ifndef DIDUV_MULTICAST_H
#define DIDUV_MULTICAST_H

#include "diduv/mutex.h"

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace diduv {

// The record sent back for every discovery datagram: 140 bytes on the wire,
// multi-byte fields in network byte order.
struct MulticastReply {
    char name[128];          // printer name, zero-filled; no terminator at 128 bytes
    std::uint32_t address;   // the receiving socket's own IPv4 address
    std::uint16_t tcpPort;   // the print server's port
    std::uint16_t vendorId;
    std::uint16_t productId;
    std::uint16_t status;    // statusCode() when the request arrived
} __attribute__((packed));

static_assert(sizeof(MulticastReply) == 140, "the discovery reply is 140 bytes on the wire");

// Answers the desktop slicer's discovery datagrams to the group 225.0.0.9 on
// the given port: each one, whatever it holds, gets one MulticastReply sent
// back to its sender. One worker thread serves up to two interfaces.
class Multicast {
public:
    enum ConnectStatus : int {
        NoClient = 0,
        Status1 = 1,
        ClientConnected = 2,
        Status3 = 3
    };

    Multicast(std::string const& name, unsigned short vendorId, unsigned short productId, unsigned short tcpPort,
              unsigned short multicastPort);
    ~Multicast();

    std::string printerName() const;
    void setPrinterName(std::string const& name);
    ConnectStatus status() const;
    void setStatus(ConnectStatus status);
    // The status as sent: 1, 2 and 3 as they are, anything else 0.
    int statusCode() const;

    // Opens one group socket per named interface and starts the worker.
    // 0, or -1 with a message on standard error.
    int start(std::string const& ifname1, std::string const& ifname2);
    // Stops and joins the worker, then shuts down and closes the sockets.
    void stop();

    // A UDP socket bound to the group and port, joined on the interface; -1 on failure.
    int mcastSock(std::string const& ifname);
    int join(int socket, std::string const& group, std::string const& ifname);
    int leave(int socket, std::string const& group);
    bool multicastSupported(int socket, std::string const& ifname);
    int getLoop(int socket);
    int setLoop(int socket, bool on);
    int getTTL(int socket);
    int setTTL(int socket, int ttl);

private:
    friend void* multicastThreadFund(void* multicast);

    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // The worker's loop; returns when stop() asks it to.
    void serve();

    std::string m_name;
    std::string m_ifname1;
    std::string m_ifname2;
    unsigned short m_tcpPort;
    unsigned short m_multicastPort;
    unsigned short m_vendorId;
    unsigned short m_productId;
    mutable Mutex m_mutex;
    pthread_t m_thread;
    int m_sock1;
    int m_sock2;
    ConnectStatus m_status;
    // Wakes the worker out of its wait when stop() is called.
    int m_wakePipe[2];
    std::atomic<bool> m_stopRequested;
};

// The worker thread; its argument is the responder. Returns -1 cast to a
// pointer for a null argument, else null.
void* multicastThreadFund(void* multicast);
// Receives one datagram (at most 1024 bytes kept) on the socket and sends
// the record, its address field set to the socket's own, to its sender.
// 0 or a negative value.
int processSocket(int socket, MulticastReply const& reply);
// The socket's own IPv4 address in network byte order; 0 or -1.
int getSocketAddr(int socket, unsigned int& address);

}  // namespace diduv

#endif
