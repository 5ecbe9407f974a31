/*
 * Keeps one upload in a temporary file until it is complete, then renames it. The calls run open,
 * append for each packet, then complete or discard. m_fd doubles as the state: at -1, append and
 * complete refuse and discard does nothing. m_size counts accepted bytes and is also the offset of
 * the next write. The temporary path is fixed, so only one object may have an upload open at a
 * time.
 */
#include "wifiDevice/uploadfile.h"

#include "tools/devicepaths.h"
#include "tools/fileio.h"

#include <QDebug>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kTemporaryFile = "/data/.slicer_upload.temp";

}  // namespace

UploadFile::~UploadFile()
{
    discard();
}

std::string UploadFile::temporaryPath()
{
    return DevicePaths::path(std::string(kTemporaryFile));
}

void UploadFile::removeLeftover()
{
    ::unlink(temporaryPath().c_str());
}

bool UploadFile::open()
{
    discard();
    m_fd = ::open(temporaryPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    m_size = 0;
    return m_fd >= 0;
}

bool UploadFile::append(const void* data, std::size_t len)
{
    if (m_fd < 0)
        return false;
    const char* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < len) {
        // The explicit offset makes a retry overwrite the same place. If 1000 bytes of a packet
        // arrive after 4096 accepted ones and the write then fails, m_size stays 4096 and the next
        // try starts there.
        const ssize_t n = ::pwrite(m_fd, p + done, len - done, static_cast<off_t>(m_size) + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // Saved now because ftruncate may change errno; a write of 0 bytes sets none, so EIO
            // stands in.
            const int error = n < 0 ? errno : EIO;
            // What part of the packet reached the file goes again.
            if (done > 0 && ::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0)
                qCritical() << "wifiDevice/uploadfile" << "truncate failed" << std::strerror(errno);
            qCritical() << "wifiDevice/uploadfile" << "write file failed" << std::strerror(error);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    m_size += static_cast<qint64>(len);
    return true;
}

bool UploadFile::complete(const std::string& finalPath, const std::function<void(const std::string&)>& stamp)
{
    if (m_fd < 0)
        return false;
    const std::string temporary = temporaryPath();
    // A truncation that failed after a refused write leaves nothing beyond the taken bytes.
    bool ok = ::ftruncate(m_fd, static_cast<off_t>(m_size)) == 0;
    // Each call stands left of "&& ok" so that it runs even after a failure; otherwise the
    // descriptor could stay open.
    ok = ::fsync(m_fd) == 0 && ok;
    ok = ::close(m_fd) == 0 && ok;
    m_fd = -1;
    if (ok && stamp)
        stamp(temporary);
    // rename cannot cross file systems, so finalPath must lie on the one that holds the temporary
    // file.
    if (!ok || ::rename(temporary.c_str(), finalPath.c_str()) != 0) {
        qCritical() << "wifiDevice/uploadfile" << "file not saved" << std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    FileIO::syncDirectory(FileIO::directoryOf(finalPath));
    return true;
}

void UploadFile::discard()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    ::unlink(temporaryPath().c_str());
}
