#include "serial/SerialObject.h"

#include "gpio/Gpio.h"
#include "serial/Serial.h"
#include "tools/timings.h"

#include <QDebug>
#include <QTextCodec>
#include <QThread>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <poll.h>
#include <stdexcept>

namespace {
const char* const kSendFailed = "send failed.";

QByteArray toLocal8(const QString& text)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    return codec ? codec->fromUnicode(text) : text.toUtf8();
}

QString fromLocal8(const std::string& text)
{
    QTextCodec* codec = QTextCodec::codecForLocale();
    const QByteArray bytes(text.data(), static_cast<int>(text.size()));
    return codec ? codec->toUnicode(bytes) : QString::fromUtf8(bytes);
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
    for (int attempt = 0; attempt < 2; ++attempt) {
        port->tcflush();
        port->send(command);
        if (port->recv(reply) >= 0)
            return reply;
    }

    qWarning() << "serial/SerialObject" << "serialSendBase" << command.c_str() << " send & recv error.";
    std::cout << port->errmsg() << std::endl;
    port->close();
    port->open();
    return kSendFailed;
}

QString SerialObject::serialCheckCode(QString code)
{
    std::lock_guard<std::mutex> locker(m_transactionMutex);
    const std::string reply = serialSendBase(toLocal8(code).toStdString());
    return fromLocal8(reply);
}

QString SerialObject::serialSendCode(QString code)
{
    if (!lockFlowControl()) {
        qDebug() << " obtian m_gpio_mutex failed: timeout";
        return QStringLiteral("m_gpio_mutex timeout");
    }
    if (bufsizeFlag < 1 && statusCheck() < 0) {
        m_gpio_mutex.unlock();
        qDebug() << "statusCheck failed";
        return QStringLiteral("statusCheck failed");
    }

    QString result = serialCheckCode(code);
    if (parseResult(toLocal8(result).toStdString(), bufsizeFlag) < 0) {
        qDebug() << "Unknown result: " << result << " [bufsizeFlag]: " << bufsizeFlag;
        result = QStringLiteral("Send failed for parseResult.");
    }
    m_gpio_mutex.unlock();
    return result;
}

bool SerialObject::lockFlowControl()
{
    // The wait is measured on the monotonic clock, so that setting the
    // system time neither cuts it short nor stretches it. Polling the lock
    // keeps it a plain mutex that the thread checker follows.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timings().gpioMutexWaitMs);
    while (!m_gpio_mutex.try_lock()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::usleep(500);
    }
    return true;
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

    for (;;) {
        if (!readLine())
            return -1;

        while (value != 0) {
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
    Serial* port = m_serial.load();
    if (port && port->close() != 0)
        std::cout << port->errmsg() << std::endl;
}
