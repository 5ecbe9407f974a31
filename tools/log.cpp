/*
 * Appends time-stamped lines to one file and rotates it by size. saveLog() holds the mutex for the
 * whole sequence: open if needed, measure, rotate when full, reopen, write. The descriptor is the
 * state these steps share, with -1 meaning closed. closeLog(), getFileSize() and shiftFiles() take
 * no lock themselves, so outside callers may use them only while no other thread is logging.
 */
#include "tools/log.h"

#include <QByteArray>
#include <QDateTime>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Log* logFlag = nullptr;
int Log::logType = 2;

namespace {

void report(const char* what, int error)
{
    std::fprintf(stderr, "%s%s\n", what, std::strerror(error));
}

const char* levelTag(QtMsgType type)
{
    switch (static_cast<int>(type)) {
    case 0:
        return " <DEBUG> ";
    case 1:
        return " <WARNING> ";
    case 2:
        return " <CRITICAL> ";
    case 3:
        return " <FATAL> ";
    default:
        return " <UNKNOWN> ";
    }
}

}  // namespace

// this->name is the member; the plain parameter may be null. path is declared after directory and
// name, so both are ready when it is built.
Log::Log(const char* dir, const char* name, int maxSize, int maxFiles)
    : directory(dir ? dir : ""),
      name(name ? name : ""),
      maxSize(maxSize),
      maxFiles(maxFiles),
      fd(-1),
      path(directory + "/" + this->name)
{
}

Log::~Log()
{
    if (fd >= 0)
        ::close(fd);
}

int Log::openLog()
{
    std::lock_guard<std::mutex> guard(lock);
    return openLocked();
}

// Needs the mutex held. saveLog() uses it instead of openLog(), because one thread must not lock
// the same std::mutex twice.
int Log::openLocked()
{
    if (fd >= 0)
        return 0;
    const int f = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (f < 0) {
        const int error = errno;
        report("open log failed: ", error);
        return -error;
    }
    fd = f;
    return 0;
}

int Log::closeLog()
{
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
    return 0;
}

int Log::getFileSize()
{
    if (fd < 0)
        return 0;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int error = errno;
        report("get file size failed: ", error);
        return -error;
    }
    // Capped so that a file over 2 GB does not turn into a negative number, which saveLog() reads
    // as an error.
    return st.st_size > INT32_MAX ? INT32_MAX : static_cast<int>(st.st_size);
}

int Log::shiftFiles()
{
    char from[256];
    char to[256];
    // Runs from the oldest down so no rename overwrites a file still needed. With maxFiles 3,
    // name.3 is deleted, name.2 becomes name.3 and name.1 becomes name.2; gaps are skipped.
    for (int n = maxFiles; n >= 1; --n) {
        std::snprintf(from, sizeof(from), "%s.%d", path.c_str(), n);
        if (::access(from, F_OK) != 0)
            continue;
        if (n == maxFiles) {
            if (::unlink(from) != 0) {
                const int error = errno;
                report("unlink file failed: ", error);
                return -error;
            }
        } else {
            std::snprintf(to, sizeof(to), "%s.%d", path.c_str(), n + 1);
            if (::rename(from, to) != 0) {
                const int error = errno;
                std::fprintf(stderr, "rename file %s failed: %s\n", path.c_str(), std::strerror(error));
                return -error;
            }
        }
    }
    closeLog();
    std::snprintf(to, sizeof(to), "%s.1", path.c_str());
    if (::rename(path.c_str(), to) != 0) {
        const int error = errno;
        std::fprintf(stderr, "rename file %s failed: %s\n", path.c_str(), std::strerror(error));
        return -error;
    }
    return 0;
}

int Log::saveLog(QtMsgType type, const QString& msg)
{
    std::lock_guard<std::mutex> guard(lock);
    int ret = openLocked();
    if (ret < 0)
        return ret;
    const int size = getFileSize();
    if (size < 0)
        return size;
    // Measured before the write, so a file may pass the limit by its last line: with maxSize 1000,
    // 60 bytes added at 990 give 1050, and the next call rotates.
    if (size >= maxSize) {
        closeLog();
        ret = shiftFiles();
        if (ret < 0) {
            std::fprintf(stderr, "shiftFiles failed\n");
            return ret;
        }
        ret = openLocked();
        if (ret < 0)
            return ret;
    }

    const QString line = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz"))
                         + QLatin1String(levelTag(type)) + msg + QLatin1Char('\n');
    const QByteArray bytes = line.toUtf8();
    ssize_t written;
    do {
        written = ::write(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        const int error = errno;
        report("write to log failed: ", error);
        return -error;
    }
    return 0;
}
