#include "serial/Serial.h"

#include "tools/fileio.h"
#include "tools/timings.h"

#include <QDebug>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <thread>
#include <unistd.h>

namespace {
const char* const kReadFailed = "read data failed,please retry\n";
}

Serial::Serial(const std::string& device)
    : m_device(device), m_fd(-1), m_errmsg("success"), m_filePer(0), m_stop(false), m_quit(false)
{
    std::memset(&m_savedSettings, 0, sizeof m_savedSettings);
    std::memset(&m_workingSettings, 0, sizeof m_workingSettings);
}

Serial::~Serial()
{
    close();
}

int Serial::open()
{
    if (m_fd >= 0)
        return 0;
    // Tools the program starts must not inherit the line.
    m_fd = ::open(m_device.c_str(), O_RDWR | O_CLOEXEC);
    if (m_fd < 0) {
        m_errmsg = strerror(errno);
        return -1;
    }
    if (::tcgetattr(m_fd, &m_savedSettings) != 0) {
        m_errmsg = strerror(errno);
        // Do not keep an unconfigured line open: the next open() starts afresh.
        ::close(m_fd);
        m_fd = -1;
        return -1;
    }
    m_workingSettings = m_savedSettings;
    m_workingSettings.c_iflag &= ~static_cast<tcflag_t>(ICRNL);
    m_workingSettings.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
    m_workingSettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    m_workingSettings.c_cc[VTIME] = static_cast<cc_t>(timings().serialReadWaitDeciseconds);
    m_workingSettings.c_cc[VMIN] = 0;
    cfsetispeed(&m_workingSettings, B115200);
    cfsetospeed(&m_workingSettings, B115200);
    if (::tcsetattr(m_fd, TCSANOW, &m_workingSettings) != 0) {
        m_errmsg = strerror(errno);
        ::close(m_fd);
        m_fd = -1;
        return -1;
    }
    return 0;
}

int Serial::close()
{
    if (m_fd < 0)
        return 0;
    if (::tcsetattr(m_fd, TCSANOW, &m_savedSettings) != 0) {
        m_errmsg = strerror(errno);
        return -1;
    }
    ::close(m_fd);
    m_fd = -1;
    return 0;
}

int Serial::send(const std::string& command)
{
    if (command.size() > kMaxCommandLength) {
        m_errmsg = "message size is too long";
        return -1;
    }
    const std::string framed = "~" + command + "\r\n";

    sigset_t block, previous;
    sigemptyset(&block);
    sigaddset(&block, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &block, &previous);

    // A half-written command would reach the board corrupted: finish the line.
    int result = 0;
    const int written = FileIO::writeAll(m_fd, framed.data(), framed.size());
    if (written < 0) {
        m_errmsg = strerror(-written);
        result = -1;
    }

    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    return result;
}

int Serial::recv(std::string& reply)
{
    return recv(reply, std::chrono::steady_clock::time_point::max(), nullptr);
}

int Serial::recv(std::string& reply, std::chrono::steady_clock::time_point until, bool* heardNothing,
                 const std::function<bool()>& giveUp)
{
    using Clock = std::chrono::steady_clock;
    if (heardNothing)
        *heardNothing = false;
    char buffer[kReceiveBufferSize];
    std::memset(buffer, 0, sizeof buffer);
    reply = kReadFailed;
    size_t haveRead = 0;
    int emptyReads = 0;
    // Bytes that trickle in without a line end must not hold the read (and
    // the link's lock) for longer than a silent line does: every read
    // waiting its full time, with the sleeps between the empty ones.
    const auto deadline = Clock::now() + replyBound();

    const bool bounded = until != Clock::time_point::max();
    const bool watched = static_cast<bool>(giveUp);
    // The caller lets go of a read that has heard nothing yet.
    auto letGo = [&] { return watched && haveRead == 0 && giveUp(); };
    auto silentEnd = [&] {
        if (heardNothing)
            *heardNothing = haveRead == 0;
        reply = kReadFailed;
        return -1;
    };
    // Waits stay short while the caller may let go.
    auto step = [watched](long long ms) { return watched ? std::min<long long>(ms, kGiveUpCheckMs) : ms; };
    for (;;) {
        ssize_t n = 0;
        bool waited = false;
        if ((bounded || watched) && m_fd >= 0) {
            // A caller's own bound besides the line's rules: wait for bytes
            // no longer than either allows. A closed or broken line is no
            // silence: the read below fails on it.
            const auto waitEnd =
                std::min(until, Clock::now() + std::chrono::milliseconds(100LL * timings().serialReadWaitDeciseconds));
            bool ready = false;
            for (;;) {
                if (letGo())
                    return silentEnd();
                const long long left =
                    std::chrono::duration_cast<std::chrono::milliseconds>(waitEnd - Clock::now()).count();
                if (left <= 0)
                    break;
                pollfd pfd{m_fd, POLLIN, 0};
                if (::poll(&pfd, 1, static_cast<int>(step(left))) != 0) {
                    ready = true;
                    break;
                }
            }
            if (!ready) {
                if (Clock::now() >= until)
                    return silentEnd();
                waited = true;  // an empty read of the line's own rules
            }
        }
        if (!waited)
            n = ::read(m_fd, buffer + haveRead, kReceiveBufferSize - haveRead);
        if (n < 0) {
            std::cout << "Serial No Response " << strerror(errno) << std::endl;
            return -1;
        }
        haveRead += static_cast<size_t>(n);
        if (haveRead > 2) {
            if (buffer[haveRead - 1] == '\n') {
                reply.assign(buffer, strnlen(buffer, haveRead));
                return static_cast<int>(haveRead);
            }
            if (haveRead >= kReceiveBufferSize) {
                qWarning() << "serial/Serial" << "recv" << " n_have_read >= MAX_COM_BUF - 2. not run this";
                return static_cast<int>(haveRead);
            }
        }
        if (n == 0 && emptyReads >= timings().serialMaxEmptyReads) {
            qWarning() << "serial/Serial" << "recv" << " read count timeout.";
            if (heardNothing)
                *heardNothing = haveRead == 0;
            return -1;
        }
        if (Clock::now() >= deadline) {
            qWarning() << "serial/Serial" << "recv" << " read count timeout." << "(no line end in time)";
            reply = kReadFailed;
            return -1;
        }
        if (n == 0) {
            const auto pause =
                std::min(Clock::now() + std::chrono::milliseconds(timings().serialEmptyReadSleepMs), until);
            for (auto now = Clock::now(); now < pause; now = Clock::now()) {
                if (letGo())
                    return silentEnd();
                std::this_thread::sleep_until(
                    watched ? std::min(pause, now + std::chrono::milliseconds(kGiveUpCheckMs)) : pause);
            }
            ++emptyReads;
        }
    }
}

std::chrono::milliseconds Serial::replyBound()
{
    const int maxEmpty = timings().serialMaxEmptyReads;
    return std::chrono::milliseconds(100 * timings().serialReadWaitDeciseconds * (maxEmpty + 1) +
                                     timings().serialEmptyReadSleepMs * maxEmpty);
}

int Serial::tcflush()
{
    // Only what was received and not read: output not yet sent is a command
    // the board must still get (the wake-up lines are written unanswered).
    return ::tcflush(m_fd, TCIFLUSH);
}

std::string& Serial::errmsg()
{
    return m_errmsg;
}

void Serial::controlInit()
{
    m_filePer = 0;
    m_stop = false;
    m_quit = false;
}
