#include "serial/SerialObject.h"

#include "gpio/Gpio.h"
#include "serial/BoardReplies.h"
#include "serial/Serial.h"
#include "serial/LocalText.h"
#include "tools/timings.h"

#include <QCoreApplication>
#include <QDebug>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <stdexcept>

using localtext::fromLocal8;
using localtext::toLocal8;

namespace {
const char* const kSendFailed = "send failed.";

long long monotonicMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Commands that make the machine safe (stop, heaters off, probe up): when the
// board does not answer they are kept and delivered once it answers again.
bool keptForReturn(const QString& command)
{
    static const QRegularExpression safe(QStringLiteral("^\\s*(M112|M104\\s+S0|M140\\s+S0|M142)(\\s|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    return safe.match(command).hasMatch();
}

}  // namespace

int SerialObject::m_gpioBufCheckFd = -1;
QString SerialObject::dev;

SerialObject::SerialObject() : QObject(nullptr), m_serial(nullptr), bufsizeFlag(8)
{
}

SerialObject::~SerialObject()
{
    qCritical() << "serial/SerialObject" << "~SerialObject";
    {
        std::lock_guard<std::mutex> locker(m_proberMutex);
        m_proberStop = true;
    }
    m_proberCv.notify_all();
    if (m_prober.joinable())
        m_prober.join();
    Serial* port = m_serial.exchange(nullptr);
    if (port) {
        port->close();
        delete port;
    }
}

SerialObject* SerialObject::getInstance(const QString& device, int pin)
{
    static SerialObject instance;
    static std::mutex Imutex;

    if (instance.m_serial.load())
        return &instance;

    std::lock_guard<std::mutex> locker(Imutex);
    if (!instance.m_serial.load()) {
        Serial* port = instance.serialOpen(device);
        // Every try sets the line up anew; the descriptor of an earlier,
        // failed try is not kept open beside the new one.
        gpio_close(m_gpioBufCheckFd);
        m_gpioBufCheckFd = instance.gpioBufCheckInit(pin);
        qCritical() << "buffCheckPin=" << pin;
        qCritical() << "m_gpioBufCheckFd=" << m_gpioBufCheckFd;
        dev = device;
        // Published last: other threads use the port without this lock, and
        // with it the buffer-free line and the device path.
        instance.m_serial.store(port);
    }
    return instance.m_serial.load() ? &instance : nullptr;
}

int SerialObject::gpioBufCheckInit(int pin)
{
    const unsigned int p = static_cast<unsigned int>(pin);
    gpio_export(p);
    gpio_set_direction(p, "in");
    gpio_set_edge(p, "falling");
    return gpio_open(p, O_RDONLY);
}

Serial* SerialObject::serialOpen(const QString& device)
{
    qCritical() << "new a serial device";
    Serial* port = new Serial(toLocal8(device).toStdString());
    if (port->open() == 0)
        return port;
    std::cout << port->errmsg() << std::endl;
    delete port;
    return nullptr;
}

std::string SerialObject::serialSendBase(std::string command)
{
    bool heardNothing = false;
    return sendBase(command, Clock::time_point::max(), &heardNothing);
}

std::string SerialObject::sendBase(const std::string& command, Clock::time_point until, bool* heardNothing,
                                   const std::function<bool()>& giveUp)
{
    *heardNothing = false;
    Serial* port = m_serial.load();
    if (!port) {
        qWarning() << "serial/SerialObject" << "serialSendBase" << " m_serial is null.";
        throw std::runtime_error("4098");
    }

    // A command too long for the board's framing is never written: no reply
    // can come, so do not wait for one.
    if (command.size() > Serial::kMaxCommandLength) {
        port->send(command);
        qWarning() << "serial/SerialObject" << "serialSendBase" << command.c_str() << " send & recv error.";
        std::cout << port->errmsg() << std::endl;
        return kSendFailed;
    }

    std::string reply;
    bool silent = true;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (attempt > 0 && (Clock::now() >= until || (giveUp && giveUp())))
            break;
        port->tcflush();
        port->send(command);
        m_waitingSinceMs = monotonicMs();
        // One bound for the attempt: the reads after a passed-over line get
        // only what is left of it, or a board that keeps reporting unasked
        // would hold the exchange for good.
        const Clock::time_point attemptEnd = std::min(until, Clock::now() + Serial::replyBound());
        bool nothing = false;
        int n = port->recv(reply, until, &nothing, giveUp);
        // A reply that came in after its own exchange gave up is passed over:
        // read as this command's, it would tell a wrong state (a run-out, a
        // temperature, a position, a slot count).
        while (n >= 0 && boardreply::answersAnotherCommand(command, reply)) {
            qWarning() << "serial/SerialObject" << "a late reply passed over:" << reply.c_str() << "for"
                       << command.c_str();
            const std::size_t lineEnd = reply.find('\n');
            const std::string rest = lineEnd == std::string::npos ? std::string() : reply.substr(lineEnd + 1);
            if (rest.find('\n') != std::string::npos) {
                reply = rest;  // its own reply came in the same read
                continue;
            }
            std::string more;
            n = port->recv(more, attemptEnd, &nothing, giveUp);
            reply = n >= 0 ? rest + more : more;  // the start of its own reply may have come along
            nothing = false;  // the board was heard
        }
        m_waitingSinceMs = 0;
        if (n >= 0)
            return reply;
        silent = silent && nothing;
    }
    *heardNothing = silent;

    qWarning() << "serial/SerialObject" << "serialSendBase" << command.c_str() << " send & recv error.";
    std::cout << port->errmsg() << std::endl;
    port->close();
    port->open();
    return kSendFailed;
}

namespace {
thread_local bool t_screenWaits = false;
thread_local bool t_ownBounds = false;
thread_local bool t_printThread = false;
thread_local bool t_jobSend = false;
}

SerialObject::JobSend::JobSend() : m_previous(t_jobSend)
{
    t_jobSend = true;
}

SerialObject::JobSend::~JobSend()
{
    t_jobSend = m_previous;
}

SerialObject::PrintThread::PrintThread()
{
    t_printThread = true;
}

SerialObject::PrintThread::~PrintThread()
{
    t_printThread = false;
}

bool SerialObject::leavingJob() const
{
    return t_printThread && m_printingQuit.load();
}

SerialObject::OwnBounds::OwnBounds() : m_previous(t_ownBounds)
{
    t_ownBounds = true;
}

SerialObject::OwnBounds::~OwnBounds()
{
    t_ownBounds = m_previous;
}

SerialObject::ScreenWait::ScreenWait() : m_previous(t_screenWaits)
{
    t_screenWaits = true;
}

SerialObject::ScreenWait::~ScreenWait()
{
    t_screenWaits = m_previous;
}

bool SerialObject::onGuiThread()
{
    if (t_ownBounds)
        return false;
    if (t_screenWaits)
        return true;
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

bool SerialObject::lineHeldTooLong() const
{
    const long long since = m_waitingSinceMs.load();
    return since != 0 && monotonicMs() - since > timings().guiLinkWaitMs;
}

bool SerialObject::failWhileSilent(const QString& command)
{
    std::lock_guard<std::mutex> locker(m_keptMutex);
    if (!m_boardSilent.load())
        return false;
    keepLocked(command);
    return true;
}

void SerialObject::keepLocked(const QString& command)
{
    if (keptForReturn(command) && !m_kept.contains(command))
        m_kept.append(command);
}

void SerialObject::markSilent(const QString& command)
{
    {
        std::lock_guard<std::mutex> locker(m_keptMutex);
        keepLocked(command);
        if (m_boardSilent.exchange(true))
            return;
    }
    qWarning() << "serial/SerialObject" << "the board does not answer";
    std::lock_guard<std::mutex> locker(m_proberMutex);
    if (!m_prober.joinable() && !m_proberStop)
        m_prober = std::thread([this] { proberLoop(); });
    m_proberCv.notify_all();
}

void SerialObject::proberLoop()
{
    std::unique_lock<std::mutex> locker(m_proberMutex);
    while (!m_proberStop) {
        if (m_boardSilent.load()) {
            locker.unlock();
            probeAndDeliver();
            locker.lock();
            if (m_proberStop)
                break;
        }
        m_proberCv.wait_for(locker, std::chrono::milliseconds(timings().linkProbeMs));
    }
}

void SerialObject::probeAndDeliver()
{
    {
        // Another exchange on the line finds out as well; ask again later.
        std::unique_lock<std::mutex> line(m_transactionMutex, std::try_to_lock);
        if (!line.owns_lock())
            return;
        Serial* port = m_serial.load();
        if (!port)
            return;
        // One quiet attempt with a query that changes nothing on the board.
        port->tcflush();
        port->send("M105");
        std::string reply;
        bool heardNothing = false;
        if (port->recv(reply, Clock::now() + std::chrono::milliseconds(timings().guiLinkWaitMs), &heardNothing) < 0)
            return;
    }
    qWarning() << "serial/SerialObject" << "the board answers again";

    // The kept commands go first, in the order they were given; the GUI
    // thread's exchanges keep failing until they are through.
    for (;;) {
        QString command;
        {
            std::lock_guard<std::mutex> locker(m_keptMutex);
            if (m_kept.isEmpty()) {
                m_boardSilent = false;
                return;
            }
            command = m_kept.first();
        }
        const bool immediate = command.trimmed().toUpper() == QLatin1String("M112");
        const QString result = immediate ? serialCheckCode(command) : serialSendCode(command);
        // Every reply of the board carries its free-slot count; the failure
        // texts carry no digit.
        int freeSlots = 0;
        if (parseResult(toLocal8(result).toStdString(), freeSlots) < 0)
            return;  // not through: kept, and tried again at the next answer
        std::lock_guard<std::mutex> locker(m_keptMutex);
        m_kept.removeOne(command);
    }
}

QString SerialObject::serialCheckCode(QString code)
{
    const bool gui = onGuiThread();
    if ((gui || leavingJob()) && failWhileSilent(code))
        return QString::fromLatin1(kSendFailed);

    std::unique_lock<std::mutex> line(m_transactionMutex, std::defer_lock);
    Clock::time_point until = Clock::time_point::max();
    if (gui) {
        // The screen never waits for the board longer than this, neither
        // behind another thread's exchange nor for its own reply.
        until = Clock::now() + std::chrono::milliseconds(timings().guiLinkWaitMs);
        ++m_screenWaiting;
        while (!line.try_lock()) {
            if (Clock::now() >= until || lineHeldTooLong()) {
                --m_screenWaiting;
                markSilent(code);
                return QString::fromLatin1(kSendFailed);
            }
            QThread::usleep(500);
        }
        --m_screenWaiting;
    } else {
        // The screen's exchange goes next; it waits no longer than its own bound.
        while (m_screenWaiting.load() > 0)
            QThread::usleep(100);
        line.lock();
    }
    bool heardNothing = false;
    std::function<bool()> giveUp;
    if (t_printThread)
        giveUp = [this] { return leavingJob() && m_boardSilent.load(); };
    const std::string reply = sendBase(toLocal8(code).toStdString(), until, &heardNothing, giveUp);
    line.unlock();
    if (heardNothing && !t_ownBounds)
        markSilent(code);
    else if (reply != kSendFailed && m_boardSilent.load())
        m_proberCv.notify_all();  // heard again: the link thread delivers what was kept
    return fromLocal8(reply);
}

QString SerialObject::serialSendCode(QString code)
{
    const bool gui = onGuiThread();
    static const QString kParseFailed = QStringLiteral("Send failed for parseResult.");
    if ((gui || leavingJob()) && failWhileSilent(code))
        return kParseFailed;
    switch (lockFlowControl(gui)) {
    case FlowLock::Taken:
        break;
    case FlowLock::TimedOut:
        qDebug() << " obtian m_gpio_mutex failed: timeout";
        return QStringLiteral("m_gpio_mutex timeout");
    case FlowLock::BoardSilent:
        markSilent(code);
        return kParseFailed;
    }
    if (bufsizeFlag < 1 && statusCheck() < 0) {
        m_gpio_mutex.unlock();
        failWhileSilent(code);  // kept for the board's return when it is silent
        qDebug() << "statusCheck failed";
        return QStringLiteral("statusCheck failed");
    }

    QString result = serialCheckCode(code);
    if (parseResult(toLocal8(result).toStdString(), bufsizeFlag) < 0) {
        qDebug() << "Unknown result: " << result << " [bufsizeFlag]: " << bufsizeFlag;
        result = kParseFailed;
    }
    m_gpio_mutex.unlock();
    return result;
}

SerialObject::FlowLock SerialObject::lockFlowControl(bool gui)
{
    // The wait is measured on the monotonic clock, so that setting the
    // system time neither cuts it short nor stretches it. Polling the lock
    // keeps it a plain mutex that the thread checker follows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timings().gpioMutexWaitMs);
    while (!m_gpio_mutex.try_lock()) {
        // Behind a sender whose exchange hears nothing the screen does not wait.
        if (gui && (m_boardSilent.load() || lineHeldTooLong()))
            return FlowLock::BoardSilent;
        if (std::chrono::steady_clock::now() >= deadline)
            return FlowLock::TimedOut;
        QThread::usleep(500);
    }
    return FlowLock::Taken;
}

int SerialObject::statusCheck()
{
    if (bufsizeFlag >= 1)
        return 0;

    const int maxPolls = timings().bufferFreeMaxPolls;
    int polls = 0;
    unsigned int value = 1;

    auto readLine = [&]() -> bool {
        const int ret = gpio_read(m_gpioBufCheckFd, &value);
        if (ret < 0) {
            qWarning() << "gpio_read failed: " << strerror(-ret);
            return false;
        }
        return true;
    };

    // The screen, and a job being left, do not wait for a slot of a board
    // that does not answer; the job's own commands do not wait for one once
    // the job is left (a stalled axis frees no slot).
    const bool gui = onGuiThread();
    auto letGo = [&] {
        return ((gui || leavingJob()) && m_boardSilent.load()) || (t_jobSend && leavingJob());
    };
    for (;;) {
        if (letGo())
            return -1;
        if (!readLine())
            return -1;

        while (value != 0) {
            if (letGo())
                return -1;
            if (polls > maxPolls) {
                qWarning() << "again check gpio count more than 10 ";
                return -1;
            }
            ++polls;
            short revents = 0;
            const int ret = gpio_poll_edge(m_gpioBufCheckFd, timings().bufferFreePollMs, &revents);
            if (ret < 0) {
                qDebug() << "poll error: " << strerror(errno);
                return -1;
            }
            if (ret == 0) {
                if (!readLine())
                    return -1;
                continue;
            }
            if (!(revents & POLLPRI))
                break;
            if (!readLine())
                return -1;
            if (value != 0)
                qDebug() << "bufcheckvalue=" << value;
        }

        const QString reply = serialCheckCode(QStringLiteral("M117"));
        if (parseResult(toLocal8(reply).toStdString(), bufsizeFlag) < 0) {
            qDebug() << "Unknown result: " << reply << " [bufsizeFlag]: " << bufsizeFlag;
            return -1;
        }
        if (bufsizeFlag >= 1)
            return 0;

        // The line is low but the board still has no room: wait a poll
        // period before asking again, within the same bound.
        if (polls > maxPolls) {
            qWarning() << "again check gpio count more than 10 ";
            return -1;
        }
        ++polls;
        QThread::msleep(static_cast<unsigned long>(timings().bufferFreePollMs));
    }
}

int SerialObject::parseResult(std::string reply, int& count)
{
    const size_t pos = reply.find_first_of("0123456789");
    if (pos == std::string::npos)
        return -1;
    count = static_cast<int>(std::strtol(reply.c_str() + pos, nullptr, 10));
    return 0;
}

void SerialObject::serialSendTest()
{
    qCritical() << "serial/SerialObject" << "serialSendTest";
    Serial* port = m_serial.load();
    if (!port)
        return;
    for (int i = 0; i < 3; ++i)
        port->send("M103");
}

void SerialObject::serialClose()
{
    qCritical() << "close serial device";
    // Not in the middle of another thread's exchange (the prober's among them).
    std::lock_guard<std::mutex> line(m_transactionMutex);
    Serial* port = m_serial.load();
    if (port && port->close() != 0)
        std::cout << port->errmsg() << std::endl;
}

void SerialObject::serialReopen()
{
    qCritical() << "reopen serial device";
    std::lock_guard<std::mutex> line(m_transactionMutex);
    Serial* port = m_serial.load();
    if (port && port->open() != 0)
        std::cout << port->errmsg() << std::endl;
}
