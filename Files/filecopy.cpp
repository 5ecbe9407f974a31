#include "Files/filecopy.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <climits>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace filecopy {

namespace {
constexpr unsigned kBlock = 4096;
constexpr qint64 kDigestPiece = 2048;
constexpr qint64 kToolOutputMax = 256;
}  // namespace

int readFile(int fd, void* buffer, unsigned length)
{
    if (length == 0)
        return 0;
    unsigned total = 0;
    char* out = static_cast<char*>(buffer);
    while (total < length) {
        const ssize_t n = ::read(fd, out + total, length - total);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (n == 0)
            break;
        total += static_cast<unsigned>(n);
    }
    return static_cast<int>(total);
}

int writeFile(int fd, const void* buffer, unsigned length)
{
    if (length == 0)
        return 0;
    unsigned total = 0;
    const char* in = static_cast<const char*>(buffer);
    while (total < length) {
        const ssize_t n = ::write(fd, in + total, length - total);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return -1;
        total += static_cast<unsigned>(n);
    }
    return static_cast<int>(total);
}

int copyFile(const QString& from, const QString& to, const Hooks& hooks, const QString& trace)
{
    const QByteArray source = from.toUtf8();
    const QByteArray destination = to.toUtf8();
    const int in = ::open(source.constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        qCritical().noquote() << trace << "open sourse file error.";
        return kOpenFailed;
    }
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (hooks.truncate ? O_TRUNC : 0);
    const int out = ::open(destination.constData(), flags, 0664);
    if (out < 0) {
        qCritical().noquote() << trace << "open destination file error.";
        ::close(in);
        return kOpenFailed;
    }
    auto finish = [&](int result) {
        ::close(in);
        ::close(out);
        ::sync();
        return result;
    };

    char buffer[kBlock];
    std::int64_t copied = 0;
    for (;;) {
        std::memset(buffer, 0, sizeof buffer);
        const int got = readFile(in, buffer, kBlock);
        if (got < 0) {
            qCritical().noquote() << trace << "read sourse file error: " << from;
            return finish(kReadFailed);
        }
        if (hooks.cancelBeforeWrite && hooks.cancelBeforeWrite()) {
            qCritical().noquote() << trace << "cancel copy " << to;
            return finish(kCancelled);
        }
        const int written = writeFile(out, buffer, static_cast<unsigned>(got));
        if (got > 0 && written != got) {
            qDebug().noquote() << trace << "copy file write fail" << written << got;
            return finish(kWriteFailed);
        }
        copied += got;
        if (got < static_cast<int>(kBlock)) {
            qCritical().noquote() << trace << "copy " << to << " complete";
            return finish(kDone);
        }
        if (hooks.afterBlock && !hooks.afterBlock(copied))
            return finish(kCancelled);
    }
}

QString md5Tool(const QString& path, const QString& trace)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::SeparateChannels);
    tool.start(QStringLiteral("md5sum"), QStringList{path});
    if (!tool.waitForStarted()) {
        qCritical().noquote() << trace << "popen file error";
        return QString();
    }
    tool.closeWriteChannel();
    tool.waitForFinished(-1);
    QString text = QString::fromUtf8(tool.readAllStandardOutput().left(kToolOutputMax)).trimmed();
    // A name with a backslash or a line feed makes the tool mark its line.
    if (text.startsWith(QLatin1Char('\\')))
        text.remove(0, 1);
    const int blank = text.indexOf(QLatin1Char(' '), 1);
    return blank > 0 ? text.left(blank) : text;
}

QString md5OfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (;;) {
        const QByteArray piece = file.read(kDigestPiece);
        if (piece.isEmpty())
            break;
        hash.addData(piece);
    }
    if (file.error() != QFileDevice::NoError)
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

void removeAndSync(const QString& path)
{
    if (path.isEmpty())
        return;
    ::unlink(path.toUtf8().constData());
    ::sync();
}

int progressUnits(std::int64_t value, std::int64_t max)
{
    int shift = 0;
    while ((max >> shift) > INT_MAX)
        ++shift;
    if (value < 0)
        return 0;
    const std::int64_t scaled = value >> shift;
    return scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
}

}  // namespace filecopy
