#ifndef WIFIDEVICE_MYSERVER_H
#define WIFIDEVICE_MYSERVER_H

#include "diduv/mutex.h"

#include <QObject>
#include <QString>

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <string>

namespace diduv {
class Multicast;
}

// The desktop slicer's print server: TCP port 8899 on every IPv4 address,
// one client at a time, short text commands answered in a reply frame, job
// files received in 4112-byte packets into "/data", and the discovery
// responder that advertises it. It runs on an accept thread and one client
// thread and tells the screen what happened by queued signals.
class myServer : public QObject
{
    Q_OBJECT

public:
    static constexpr unsigned short kTcpPort = 8899;
    static constexpr unsigned short kDiscoveryPort = 19000;

    explicit myServer(QObject* parent = nullptr);
    // Stops the responder, the accept thread and the client thread first.
    ~myServer() override;

    // Builds the CRC table, starts discovery on "wlan0", listens and starts
    // the accept thread. A failed step leaves the rest of the run without it.
    void quilletServerStart();

    // Takes an accepted socket as the current client; 0 when its thread started.
    int updateClient(int fd);
    // Tells a client that arrives while another is served that it is refused.
    void printerIsConnected(int fd);
    // The client loop, on the client thread.
    void startClient();
    // Writes one zero-terminated reply to the current client; always 0.
    int write_cmd(const char* text);
    void timeOutConnect();
    void setClientConnectedStatus(bool connected);
    bool getClientConnectedStatus();
    // Dispatches one command message to its handler.
    void parsingData(QString message);

    // ---- upload ----
    int cmd_M28(QString& args);
    std::uint32_t crc32(const char* data, int length) const;
    // Free bytes of the file system holding the device path, or -1.
    static long long check_free_space(const char* path);
#ifdef SIMULATED_DEVICE
    // Simulated device only: check_free_space (and every other disk-space
    // query) answers `bytes` (-1: a failed query) for every path until unforced.
    static void forceFreeSpace(long long bytes);
    static void unforceFreeSpace();
#endif
    void timeOutSendFile();
    // Gives the file the next value of the received-file counter; needs no server.
    static void setFileNewTime(QString const& path);
    // Removes the temporary files of an upload or a counter update that a
    // power cut interrupted (the server does it when it is created).
    static void removeUploadLeftovers();

    // ---- read by tests ----
    diduv::Multicast* multicast() const { return m_multicast; }
    bool isListening() const { return m_server_fd >= 0; }

    // The accept thread's body.
    void acceptLoop();

signals:
    // M23: print "/data/" + the last announced file.
    void sig_startprint(QString path);
    // M24, M25, M26: the print page resumes, pauses, stops.
    void sig_printresume();
    void sig_printpause();
    void sig_printcancel();
    // A slicer took control / released it or the connection ended.
    void sig_M601();
    void sig_M602();
    // The transfer overlay: "Receive file" when an upload begins, "CRC
    // ERROR" after a rejected packet; closed when the transfer ends.
    void sig_dialogClose();
    void sig_dialogShow(QString text);
    // An upload failed.
    void sig_dialogOneButtonShow(QString title, QString text);
    // M29: a file was saved.
    void sig_showMemoryList();
    // M610: the printer name in the configuration has changed.
    void sig_updatePrintName();

private:
    enum WaitResult { Ready, TimedOut, Failed, Stopping };
    // Waits until fd is readable (or writable), the time runs out or the
    // server stops.
    WaitResult waitFor(int fd, short events, int timeoutMs);
    // The connection's end: flag cleared, discovery told, socket closed,
    // the overlay closed and control released.
    void endConnection();
    void stopThreads();
    void joinClientThread();
    // Writes all of data to fd; checkConnected stops when the client is gone.
    void writeReply(int fd, const char* data, std::size_t length, bool checkConnected);
    void reply(const QString& command, const QByteArray& lines, bool logIt);

    int cmd_G1(QString& message);
    int cmd_G28(QString& args);
    int cmd_G90();
    int cmd_G91();
    int cmd_G92();
    int cmd_M17();
    int cmd_M18();
    int cmd_M23();
    int cmd_M24();
    int cmd_M25();
    int cmd_M26();
    int cmd_M27();
    int cmd_M29();
    int cmd_M104(QString& args);
    int cmd_M105();
    int cmd_M106();
    int cmd_M107();
    int cmd_M108();
    int cmd_M112();
    int cmd_M114();
    int cmd_M115();
    int cmd_M119();
    int cmd_M140(QString& args);
    int cmd_M146(QString& args);
    int cmd_M601();
    int cmd_M602();
    int cmd_M610(QString& args);
    int cmd_M611();
    int cmd_M612();
    int cmd_M650();

    // The upload's end when the transfer failed: connection ended, user told.
    int failTransfer();

    const char* machineStatusName[8];
    const char* moveModeName[8];
    diduv::Mutex m_mutex;
    pthread_t m_client_thread;
    pthread_t m_server_thread;
    std::uint32_t m_crc_table[256];
    QString m_file_name;
    qint64 m_file_size;
    bool isConnected;
    int m_server_fd;
    int m_accept_fd;
    diduv::Multicast* m_multicast;
    std::string m_printer_name;

    // The command being answered, as dispatched ("M105").
    QString m_command;
    // The last read filled the whole 100-byte buffer.
    bool m_lastReadFull;
    // Wakes every wait of the server's threads when it is destroyed.
    int m_wakePipe[2];
    std::atomic<bool> m_stopping;
    bool m_serverThreadStarted;
};

void* quilletserverpthread(void* server);
void* quilletclientpthread(void* server);

#endif
