/*
 * Serves one slicer at a time over TCP. The accept thread passes a socket to a client thread,
 * whose loop reads a short text command, dispatches it to a handler and writes the answer back on
 * the same socket; handlers act by sending codes to the board, emitting signals or reading the
 * main window's state. Both threads share the connection flag, which is guarded by a mutex and
 * decides whether a newcomer is served or refused. Socket waits go through waitFor, so a single
 * byte in the wake pipe ends them at shutdown. quilletServerStart has to run after construction,
 * and the destructor joins the threads before it releases what they use.
 */
#include "wifiDevice/myserver.h"

#include "Config/config.h"
#include "UI/buildprint.h"
#include "UI/mainwindow.h"
#include "diduv/multicast.h"
#include "serial/SerialObject.h"
#include "tools/buildinfo.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "wifiDevice/slicerprotocol.h"

#include <QDebug>
#include <QStringList>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

// Left open at the end so that callers can append their own << values. It logs at critical level
// even for plain progress, so a line from it does not by itself mean an error.
#define SERVER_TRACE qCritical() << "wifiDevice/myserver" << __func__ << __LINE__

namespace {

// The position in each table is the numeric state that cmd_M119 reads from the main window, so the
// order must not change. The length 8 is repeated in the constructor's loop and in cmd_M119's
// range checks.
const char* const kStatusNames[8] = {"READY",  "PAUSED",        "BUILDING",         "BUILDING_FROM_SD",
                                     "ERROR",  "CANCEL_BUILD",  "BUILDING_ONBOARD", "HEAT_SHUTDOWN"};
const char* const kMoveModeNames[8] = {"READY",  "PAUSED",       "MOVING",           "DELAY",
                                       "HOMING", "WAIT_ON_TOOL", "WAIT_ON_PLATFORM", "WAIT_ON_BUTTON"};
const int kErrorStatusIndex = 4;

// One read of the client loop.
const int kReadSize = 100;

// Sent to a client that has not asked anything yet. It carries the same "Control failed." line
// that cmd_M601 answers when it denies control, so the slicer sees one form of refusal.
const char* const kRefusal = "CMD M601 Received.\r\nControl failed.\r\nok\r\n";

// Handlers reach the board through this function, which keeps the arguments of getInstance in one
// place.
SerialObject* board()
{
    return SerialObject::getInstance(QString(), 131);
}

}  // namespace

// Only prepares state: no thread or socket exists until quilletServerStart. The value -1 marks a
// descriptor as not open and 0 marks a thread as not running, and the tear-down code relies on
// both. Leftover upload files are removed here because no client thread can be writing one yet.
myServer::myServer(QObject* parent)
    : QObject(parent),
      m_client_thread(0),
      m_server_thread(0),
      m_crc_table{},
      m_file_size(0),
      isConnected(false),
      m_server_fd(-1),
      m_accept_fd(-1),
      m_multicast(nullptr),
      m_printer_name(getConfigFile()->configFile()->getPrinterName()),
      m_lastReadFull(false),
      m_wakePipe{-1, -1},
      m_stopping(false),
      m_serverThreadStarted(false)
{
    for (int i = 0; i < 8; ++i) {
        machineStatusName[i] = kStatusNames[i];
        moveModeName[i] = kMoveModeNames[i];
    }
    SERVER_TRACE;
    removeUploadLeftovers();
}

// The threads must be gone before anything is released: the client thread sets the responder's
// status in endConnection, and both threads poll the wake pipe. A descriptor still at -1 was never
// opened or has already been closed, so it is skipped.
myServer::~myServer()
{
    SERVER_TRACE;
    stopThreads();
    delete m_multicast;
    m_multicast = nullptr;
    if (m_accept_fd >= 0)
        ::close(m_accept_fd);
    if (m_server_fd >= 0)
        ::close(m_server_fd);
    for (int fd : m_wakePipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

// The accept thread is joined before the client thread because it is the one that starts and joins
// client threads; once it has ended, m_client_thread can no longer change under the final join.
void myServer::stopThreads()
{
    // Set before the byte is written, so that a thread woken by the pipe already sees the flag.
    // waitFor only polls the pipe and does not read it, so the byte stays there and later waits
    // return at once too.
    m_stopping = true;
    if (m_wakePipe[1] >= 0) {
        const char wake = 1;
        (void)!::write(m_wakePipe[1], &wake, 1);
    }
    if (m_multicast)
        m_multicast->stop();
    if (m_serverThreadStarted) {
        pthread_join(m_server_thread, nullptr);
        m_serverThreadStarted = false;
        m_server_thread = 0;
    }
    joinClientThread();
}

// Blocks until the client thread has finished, including its endConnection. Resetting the id to 0
// makes a second call harmless, as joining the same thread twice is undefined.
void myServer::joinClientThread()
{
    if (m_client_thread != 0) {
        pthread_join(m_client_thread, nullptr);
        m_client_thread = 0;
    }
}

// ---------------------------------------------------------------------------
// Start and the accept thread

void myServer::quilletServerStart()
{
    SERVER_TRACE;
    // cmd_M28 checks packets against this table, so it is filled before any client can connect.
    SlicerProtocol::buildCrcTable(m_crc_table);
    // The pipe comes before the threads because it is the only thing that can end a wait without a
    // timeout. Being non-blocking, it cannot hold up stopThreads when that writes to it.
    if (m_wakePipe[0] < 0 && ::pipe2(m_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        std::printf("pipe:%s\n", std::strerror(errno));
        m_wakePipe[0] = m_wakePipe[1] = -1;
        return;
    }

    if (!m_multicast) {
        m_multicast = new diduv::Multicast(m_printer_name, BuildInfo::vendorId(), BuildInfo::productId(),
                                           kTcpPort, kDiscoveryPort);
        m_multicast->setStatus(diduv::Multicast::NoClient);
        // A responder that fails to start is only logged; the TCP server still comes up and can be
        // reached by a slicer that knows the address.
        if (m_multicast->start("wlan0", "") != 0)
            SERVER_TRACE << "multicast start error";
    }

    m_server_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_server_fd < 0) {
        std::printf("socket:%s\n", std::strerror(errno));
        return;
    }
    const int on = 1;
    // Lets the port be bound again after a restart while connections of the previous run are still
    // in TIME_WAIT; without it bind could fail for a while.
    if (::setsockopt(m_server_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) != 0) {
        std::perror("setsockopt error\n");
        ::close(m_server_fd);
        m_server_fd = -1;
        return;
    }
    struct sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(kTcpPort);
    if (::bind(m_server_fd, reinterpret_cast<struct sockaddr*>(&address), sizeof address) != 0) {
        std::printf("bind:%s\n", std::strerror(errno));
        ::close(m_server_fd);
        m_server_fd = -1;
        return;
    }
    if (::listen(m_server_fd, 1) != 0) {
        std::printf("listen:%s\n", std::strerror(errno));
        ::close(m_server_fd);
        m_server_fd = -1;
        return;
    }
    std::fflush(stdout);
    if (pthread_create(&m_server_thread, nullptr, quilletserverpthread, this) != 0) {
        m_server_thread = 0;
        SERVER_TRACE << "creare pthread error";
        return;
    }
    // Set only after pthread_create has succeeded, since stopThreads joins the accept thread on
    // the strength of this flag.
    m_serverThreadStarted = true;
}

// pthread_create needs a plain function, so the object travels as the void pointer. It stays valid
// for the thread's whole run because the destructor joins the thread.
void* quilletserverpthread(void* server)
{
    static_cast<myServer*>(server)->acceptLoop();
    return nullptr;
}

void myServer::acceptLoop()
{
    while (!m_stopping) {
        SERVER_TRACE;
        // No timeout: the thread sleeps until a client arrives or stopThreads writes to the wake
        // pipe.
        const WaitResult ready = waitFor(m_server_fd, POLLIN, -1);
        if (ready == Stopping)
            break;
        if (ready != Ready)
            continue;
        struct sockaddr_in peer;
        socklen_t peerLength = sizeof peer;
        const int fd = ::accept4(m_server_fd, reinterpret_cast<struct sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
        if (fd < 0) {
            const int err = errno;
            SERVER_TRACE << "accept:" << std::strerror(err);
            // A failure that repeats (no descriptors left) must not spin.
            if (err != EINTR && err != EAGAIN && err != ECONNABORTED)
                waitFor(-1, 0, timings().serverAcceptRetryMs);
            continue;
        }
        char peerText[INET_ADDRSTRLEN] = {0};
        ::inet_ntop(AF_INET, &peer.sin_addr, peerText, sizeof peerText);
        SERVER_TRACE << "Remote: IP :" << QString::fromLatin1(peerText);

        if (!getClientConnectedStatus()) {
            // The previous client's tear-down has run to its end before the
            // next one gets the descriptor.
            joinClientThread();
            updateClient(fd);
        } else {
            // The refused socket is handled entirely on the accept thread and never stored in
            // m_accept_fd, so the client being served is not disturbed. Shutting down the write
            // side first ends the stream after the refusal text.
            printerIsConnected(fd);
            ::shutdown(fd, SHUT_WR);
            ::close(fd);
        }
    }
}

// The descriptor and the flag are set before the thread starts, because startClient tests the flag
// at once and then reads from m_accept_fd. If the thread cannot be created, endConnection closes
// the socket and frees the place for the next client, and the result is -1.
int myServer::updateClient(int fd)
{
    m_accept_fd = fd;
    setClientConnectedStatus(true);
    if (m_multicast)
        m_multicast->setStatus(diduv::Multicast::ClientConnected);
    if (pthread_create(&m_client_thread, nullptr, quilletclientpthread, this) != 0) {
        m_client_thread = 0;
        SERVER_TRACE << "creare pthread error";
        endConnection();
        return -1;
    }
    return 0;
}

void myServer::printerIsConnected(int fd)
{
    // The check of the connection flag is off because that flag describes the other client, the
    // one being served.
    writeReply(fd, kRefusal, std::strlen(kRefusal), false);
    qDebug() << "wifiDevice/myserver" << __func__ << "ack: " << kRefusal;
}

void* quilletclientpthread(void* server)
{
    static_cast<myServer*>(server)->startClient();
    return nullptr;
}

// ---------------------------------------------------------------------------
// The client loop

myServer::WaitResult myServer::waitFor(int fd, short events, int timeoutMs)
{
    struct pollfd fds[2];
    fds[0] = {m_wakePipe[0], POLLIN, 0};
    fds[1] = {fd, events, 0};
    const nfds_t count = fd >= 0 ? 2 : 1;
    const int rc = ::poll(fds, count, timeoutMs);
    if (m_stopping)
        return Stopping;
    if (rc < 0)
        return Failed;
    if (rc == 0)
        return TimedOut;
    // Any event counts as Ready, including a hang-up or an error that was not asked for; the
    // caller's read, send or accept then reports what happened.
    return fd >= 0 && fds[1].revents ? Ready : TimedOut;
}

// Runs until the connection flag is cleared, whether by a timeout, a lost peer, shutdown or
// cmd_M602. A handler runs inside this loop, so during an upload cmd_M28 reads the packets from
// the socket itself and the loop sees no bytes until it returns.
void myServer::startClient()
{
    SERVER_TRACE;
    try {
        while (getClientConnectedStatus()) {
            // The idle limit starts anew with each pass, so it measures the silence since the last
            // command and not the length of the connection.
            const WaitResult ready = waitFor(m_accept_fd, POLLIN, timings().serverIdleTimeoutMs);
            if (ready == Stopping) {
                setClientConnectedStatus(false);
                break;
            }
            if (ready == Failed) {
                if (errno == EINTR)
                    continue;
                std::perror("select failed");
                SERVER_TRACE << "read select failed";
                continue;
            }
            if (ready == TimedOut) {
                SERVER_TRACE << "read select time out";
                setClientConnectedStatus(false);
                timeOutConnect();
                continue;
            }
            char buffer[kReadSize];
            std::memset(buffer, 0, sizeof buffer);
            const ssize_t n = ::read(m_accept_fd, buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                SERVER_TRACE << "network disconnect";
                setClientConnectedStatus(false);
                continue;
            }
            if (n == 0) {
                SERVER_TRACE << "peer closed";
                setClientConnectedStatus(false);
                continue;
            }
            // A full buffer may mean that the message was longer and got cut; cmd_M28 uses this to
            // refuse a file name whose end may be lost.
            m_lastReadFull = n == kReadSize;
            // The text ends at the first zero byte or after n bytes, whichever comes first. The
            // bound matters because a read of all 100 bytes leaves no terminator in the buffer.
            const QString message = QString::fromUtf8(buffer, static_cast<int>(strnlen(buffer, static_cast<size_t>(n))));
            // Input that does not parse is dropped here without an answer, and the connection
            // stays open.
            if (SlicerProtocol::parseCommand(message).valid)
                parsingData(message);
        }
    } catch (const char* text) {
        SERVER_TRACE << "catch " << text;
    } catch (const std::string& text) {
        SERVER_TRACE << "catch " << QString::fromStdString(text);
    } catch (...) {
        // An exception that left the thread function would end the whole program. Caught here, it
        // costs only this connection, and the tear-down below still runs.
        SERVER_TRACE << "catch(...)";
    }
    endConnection();
}

// Runs on the client thread when its loop ends, or on the accept thread when updateClient could
// not start one. After cmd_M602 the descriptor is already -1, and the check keeps the same number
// from being closed twice, when it might already belong to another open file.
void myServer::endConnection()
{
    SERVER_TRACE << "isConnected == false";
    setClientConnectedStatus(false);
    if (m_multicast)
        m_multicast->setStatus(diduv::Multicast::NoClient);
    if (m_accept_fd >= 0) {
        ::close(m_accept_fd);
        m_accept_fd = -1;
    }
    emit sig_dialogClose();
    emit sig_M602();
}

// The accept thread reads the flag while the client thread changes it, hence the lock. It covers
// the flag alone, not m_accept_fd or the other members.
void myServer::setClientConnectedStatus(bool connected)
{
    diduv::MutexLocker lock(&m_mutex);
    isConnected = connected;
}

bool myServer::getClientConnectedStatus()
{
    diduv::MutexLocker lock(&m_mutex);
    return isConnected;
}

void myServer::timeOutConnect()
{
    SERVER_TRACE;
    emit sig_M602();
}

// ---------------------------------------------------------------------------
// Replies

void myServer::writeReply(int fd, const char* data, std::size_t length, bool checkConnected)
{
    std::size_t done = 0;
    while (done < length) {
        if (checkConnected && !getClientConnectedStatus())
            return;
        const WaitResult ready = waitFor(fd, POLLOUT, timings().serverWriteTimeoutMs);
        if (ready == Stopping)
            return;
        if (ready == Failed) {
            if (errno == EINTR)
                continue;
            std::perror("select failed");
            SERVER_TRACE << "write select failed";
            return;
        }
        if (ready == TimedOut) {
            SERVER_TRACE << "write select time out";
            // Only the served client's timeout releases control; a refused newcomer that does not
            // read must not take it from the client in place.
            if (checkConnected)
                timeOutConnect();
            return;
        }
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would kill the process. MSG_DONTWAIT keeps the waiting in waitFor, where the timeout and
        // the wake pipe apply.
        const ssize_t n = ::send(fd, data + done, length - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            SERVER_TRACE << "socket write error";
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

// The length comes from strlen, so a zero byte inside the text would cut the reply short. Nothing
// is sent once the connection flag is cleared.
int myServer::write_cmd(const char* text)
{
    writeReply(m_accept_fd, text, std::strlen(text), true);
    return 0;
}

void myServer::reply(const QString& command, const QByteArray& lines, bool logIt)
{
    const QByteArray text = SlicerProtocol::replyFrame(command, lines);
    write_cmd(text.constData());
    if (logIt)
        qDebug() << "wifiDevice/myserver" << command << "ack: " << text;
}

// ---------------------------------------------------------------------------
// Dispatch

void myServer::parsingData(QString message)
{
    SlicerProtocol::Command command = SlicerProtocol::parseCommand(message);
    if (!command.valid) {
        qDebug() << "wifiDevice/myserver" << "invalid cmd: " << message;
        return;
    }
    m_command = QString(command.letter) + QString::number(command.number);
    QString& args = command.arguments;
    if (command.letter == QLatin1Char('G')) {
        switch (command.number) {
        // G1 gets the whole message, not just the arguments, because it is forwarded to the board
        // as a complete line.
        case 1: cmd_G1(command.message); return;
        case 28: cmd_G28(args); return;
        case 90: cmd_G90(); return;
        case 91: cmd_G91(); return;
        case 92: cmd_G92(); return;
        default: break;
        }
    } else {
        switch (command.number) {
        case 17: cmd_M17(); return;
        case 18: cmd_M18(); return;
        case 23: cmd_M23(); return;
        case 24: cmd_M24(); return;
        case 25: cmd_M25(); return;
        case 26: cmd_M26(); return;
        case 27: cmd_M27(); return;
        case 28: cmd_M28(args); return;
        case 29: cmd_M29(); return;
        case 104: cmd_M104(args); return;
        case 105: cmd_M105(); return;
        case 106: cmd_M106(); return;
        case 107: cmd_M107(); return;
        case 108: cmd_M108(); return;
        case 112: cmd_M112(); return;
        case 114: cmd_M114(); return;
        case 115: cmd_M115(); return;
        case 119: cmd_M119(); return;
        case 140: cmd_M140(args); return;
        case 146: cmd_M146(args); return;
        case 601: cmd_M601(); return;
        case 602: cmd_M602(); return;
        case 610: cmd_M610(args); return;
        case 611: cmd_M611(); return;
        case 612: cmd_M612(); return;
        case 650: cmd_M650(); return;
        default: break;
        }
    }
    qDebug() << "wifiDevice/myserver" << "invalid cmd: " << message;
}

// ---------------------------------------------------------------------------
// Commands

int myServer::cmd_G1(QString& message)
{
    // Answered before the board is addressed, so the slicer's acknowledgement does not depend on
    // the serial line. M17 goes out ahead of each move; in common G-code it switches the motors
    // on.
    reply(m_command, QByteArray(), true);
    board()->serialSendCode(QStringLiteral("M17"));
    board()->serialSendCode(message);
    return 0;
}

int myServer::cmd_G28(QString& args)
{
    SERVER_TRACE << "cmd=" << args;
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_G90()
{
    reply(m_command, QByteArray(), true);
    board()->serialSendCode(QStringLiteral("G90"));
    return 0;
}

int myServer::cmd_G91()
{
    reply(m_command, QByteArray(), true);
    board()->serialSendCode(QStringLiteral("G91"));
    return 0;
}

int myServer::cmd_G92()
{
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_M17()
{
    board()->serialSendCode(QStringLiteral("M17"));
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_M18()
{
    board()->serialSendCode(QStringLiteral("M18"));
    reply(m_command, QByteArray(), true);
    return 0;
}

// Reports the name and size remembered from the last upload announcement and starts the print
// itself. M24 is only the resume of a paused print.
int myServer::cmd_M23()
{
    SERVER_TRACE;
    QByteArray lines = "File opened: " + SlicerProtocol::boundedUtf8(m_file_name, 300) + " Size: "
                       + QByteArray::number(m_file_size) + "\r\n";
    lines += "File selected\r\n";
    reply(m_command, lines, true);
    SERVER_TRACE << "start print..........." << m_file_name;
    emit sig_startprint(DevicePaths::path("/data") + QLatin1Char('/') + m_file_name);
    return 0;
}

int myServer::cmd_M24()
{
    SERVER_TRACE;
    reply(m_command, QByteArray(), true);
    emit sig_printresume();
    return 0;
}

int myServer::cmd_M25()
{
    SERVER_TRACE;
    reply(m_command, QByteArray(), true);
    emit sig_printpause();
    return 0;
}

int myServer::cmd_M26()
{
    SERVER_TRACE;
    reply(m_command, QByteArray(), true);
    emit sig_printcancel();
    return 0;
}

// Stores nothing: cmd_M28 has already renamed the file when its last packet arrived. This only
// confirms, closes the overlay and brings up the file list.
int myServer::cmd_M29()
{
    SERVER_TRACE;
    reply(m_command, QByteArray("Done saving file.\r\n"), true);
    emit sig_dialogClose();
    emit sig_showMemoryList();
    return 0;
}

int myServer::cmd_M104(QString& args)
{
    SERVER_TRACE << "args=" << args;
    // Nothing is inserted between the code and its arguments: with args " S200" the board is
    // handed "M104 S200". cmd_M140 works the same way.
    board()->serialSendCode(QStringLiteral("M104") + args);
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_M106()
{
    reply(m_command, QByteArray(), true);
    board()->serialCheckCode(QStringLiteral("M106"));
    return 0;
}

int myServer::cmd_M107()
{
    reply(m_command, QByteArray(), true);
    board()->serialCheckCode(QStringLiteral("M107"));
    return 0;
}

int myServer::cmd_M108()
{
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_M112()
{
    reply(m_command, QByteArray(), true);
    board()->serialCheckCode(QStringLiteral("M112"));
    return 0;
}

int myServer::cmd_M140(QString& args)
{
    SERVER_TRACE << "args=" << args;
    board()->serialSendCode(QStringLiteral("M140") + args);
    reply(m_command, QByteArray(), true);
    return 0;
}

// Only the first word decides. " r255 g0 b0" is trimmed, its first blank is at index 4, and the
// word "r255" selects M145. Anything else, including empty arguments or "R255" in upper case,
// selects M144.
int myServer::cmd_M146(QString& args)
{
    SERVER_TRACE << args;
    reply(m_command, QByteArray(), true);
    const QString trimmed = args.trimmed();
    const int space = trimmed.indexOf(QLatin1Char(' '));
    const QString word = (space < 0 ? trimmed : trimmed.left(space)).trimmed();
    board()->serialCheckCode(word == QLatin1String("r255") ? QStringLiteral("M145") : QStringLiteral("M144"));
    return 0;
}

int myServer::cmd_M601()
{
    SERVER_TRACE;
    // Control is granted only while the connect state is not 0. A denied client stays connected
    // and may send M601 again.
    if (MainWindow::machineConnectState != 0) {
        setClientConnectedStatus(true);
        reply(m_command, QByteArray("Control Success.\r\n"), true);
        emit sig_M601();
    } else {
        reply(m_command, QByteArray("Control failed.\r\n"), true);
    }
    return 0;
}

// The reply has to come first, because writeReply sends nothing once the flag is cleared. Setting
// the descriptor to -1 tells endConnection that it is closed. That function runs next, when the
// client loop sees the flag, and emits the same two signals again, so their receivers must accept
// a second call.
int myServer::cmd_M602()
{
    SERVER_TRACE << "m_accept_fd:" << m_accept_fd;
    reply(m_command, QByteArray("Control Release.\r\n"), true);
    setClientConnectedStatus(false);
    if (m_accept_fd >= 0) {
        ::close(m_accept_fd);
        m_accept_fd = -1;
    }
    emit sig_dialogClose();
    emit sig_M602();
    return 0;
}

int myServer::cmd_M610(QString& args)
{
    SERVER_TRACE << args;
    // cmd_M115 reads the name from the configuration on each call, so it reports the new one from
    // here on.
    getConfigFile()->configFile()->setPrinterName(args.trimmed().toUtf8().toStdString());
    reply(m_command, QByteArray(), true);
    emit sig_updatePrintName();
    return 0;
}

int myServer::cmd_M611()
{
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_M612()
{
    reply(m_command, QByteArray(), true);
    return 0;
}

int myServer::cmd_M650()
{
    reply(m_command, QByteArray("X: 1.0 Y: 0.5\r\n"), true);
    return 0;
}

// ---------------------------------------------------------------------------
// Status replies

int myServer::cmd_M27()
{
    long long percent = 0;
    MainWindow* window = MainWindow::instMainWindow;
    if (BuildPrint::instBuildPrint && window)
        percent = SlicerProtocol::progressPercent(window->getPrintProgressValue());
    char line[64];
    std::snprintf(line, sizeof line, "SD printing byte %lld/%lld\r\n", percent, 100LL);
    reply(m_command, QByteArray(line), false);
    return 0;
}

// With a print page the line holds current and target values, such as "T0:205 /210 B:60/60";
// without one the extruder target is given as 0, and without a main window all values are 0. The
// getters are called on the client thread. Four 32-bit numbers of at most 11 characters and 11
// fixed ones make 55, well inside the buffer.
int myServer::cmd_M105()
{
    MainWindow* window = MainWindow::instMainWindow;
    char line[128] = {0};
    if (window) {
        if (BuildPrint::instBuildPrint)
            std::snprintf(line, sizeof line, "T0:%d /%d B:%d/%d\r\n", window->getCurrentExtruderTemp(),
                          window->getTargetExtruderTemp(), window->getCurrentPlatformTemp(),
                          window->getTargetPlatformTemp());
        else
            std::snprintf(line, sizeof line, "T0:%d /0 B:%d/%d\r\n", window->getCurrentExtruderTemp(),
                          window->getCurrentPlatformTemp(), window->getTargetPlatformTemp());
    } else {
        std::snprintf(line, sizeof line, "T0:0 /0 B:0/0\r\n");
    }
    reply(m_command, QByteArray(line), false);
    return 0;
}

// Takes words 1 to 4 of the board's answer, skipping the first, and adds a fixed B. From "ok X:1
// Y:2 Z:3 A:4 B:5" the slicer gets "X:1 Y:2 Z:3 A:4 B:0". An answer of fewer than two words leaves
// nothing to join, and the fixed line is sent instead. Empty parts count as words, so a double
// blank shifts the selection.
int myServer::cmd_M114()
{
    const QString answer = board()->serialCheckCode(QStringLiteral("M114"));
    const QStringList fields = answer.split(QLatin1Char(' '));
    const QString positions = fields.mid(1, 4).join(QLatin1Char(' ')).trimmed();
    const QByteArray line = positions.isEmpty() ? QByteArray("X:10 Y:10 Z:10 A:5 B:0\r\n")
                                                : SlicerProtocol::boundedUtf8(positions, 200) + " B:0\r\n";
    reply(m_command, line, true);
    return 0;
}

int myServer::cmd_M115()
{
    Config* config = getConfigFile()->configFile();
    // Each variable part is bounded so the seven lines always fit the reply.
    const QByteArray name = SlicerProtocol::boundedUtf8(QString::fromStdString(config->getPrinterName()), 300);
    const QByteArray serialNumber =
        SlicerProtocol::boundedUtf8(QString::fromStdString(config->getPrinterSerialNumber()), 300);
    // Only the part before the first blank is sent as the firmware version.
    const QString version = QString::fromLatin1(BuildInfo::softwareVersion).split(QLatin1Char(' ')).first();
    // Splitting at "X" gives "235 ", " 235 " and " 250", which are trimmed below. value() returns
    // an empty string for a missing part, where indexing would go out of range.
    const QStringList volume = QStringLiteral("235 X 235 X 250").split(QLatin1Char('X'));

    QByteArray lines;
    lines += "Machine Type: Brelvik Merrow Pro\r\n";
    lines += "Machine Name: " + name + "\r\n";
    lines += "Firmware: v" + version.toLatin1() + "\r\n";
    lines += "SN: " + serialNumber + "\r\n";
    lines += "X: " + volume.value(0).trimmed().toLatin1() + " Y: " + volume.value(1).trimmed().toLatin1()
             + " Z: " + volume.value(2).trimmed().toLatin1() + "\r\n";
    lines += "Tool Count: 1\r\n";
    lines += "Storage: 1\r\n";
    reply(m_command, lines, true);
    return 0;
}

int myServer::cmd_M119()
{
    MainWindow* window = MainWindow::instMainWindow;
    QString endstops = window ? window->getEndstopStatus() : QString();
    if (endstops.isEmpty())
        endstops = QStringLiteral("Endstop: X-max: 0 Y-max: 0 Z-min: 0");
    // Each state is loaded once into a local, so the range check and the table lookup see the same
    // value even if another thread changes it in between. Without a window both are 0, which reads
    // as READY.
    const int status = window ? window->machineStatus.load() : 0;
    const int mode = window ? window->moveMode.load() : 0;
    // Values outside the tables report an error state rather than read past them.
    const char* statusName = status >= 0 && status < 8 ? machineStatusName[status] : machineStatusName[kErrorStatusIndex];
    // An unknown mode falls back to entry 0, READY, whereas an unknown status such as 9 is
    // reported as ERROR.
    const char* modeName = mode >= 0 && mode < 8 ? moveModeName[mode] : moveModeName[0];

    QByteArray lines = SlicerProtocol::boundedUtf8(endstops, 200) + "\r\n";
    lines += QByteArray("MachineStatus: ") + statusName + "\r\n";
    lines += QByteArray("MoveMode: ") + modeName + "\r\n";
    lines += "Status: S:0 L:0 J:0 F:0\r\n";
    reply(m_command, lines, false);
    return 0;
}
