/*
 * Holds the steps of a whole-file replacement: replaceFile() writes through writeAll(), renames,
 * then flushes the directory that directoryOf() finds.
 */
#include "tools/fileio.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileIO {

int writeAll(int fd, const void* data, std::size_t len)
{
    const char* p = static_cast<const char*>(data);
    while (len > 0) {
        const ssize_t n = ::write(fd, p, len);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -errno;
        }
        // A short write moves on: if 4096 of 10000 bytes were taken, the next call offers the
        // remaining 5904.
        p += n;
        len -= static_cast<std::size_t>(n);
    }
    return 0;
}

void syncDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::string directoryOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    // "/data/a.cfg" gives "/data"; "/a.cfg" gives "/", where cutting at the slash would leave an
    // empty name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

int replaceFile(const std::string& path, const std::string& temporary, const std::string& content, mode_t mode)
{
    struct stat old;
    if (::stat(path.c_str(), &old) == 0)
        mode = old.st_mode & 07777;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return -errno;
    int rc = writeAll(fd, content.data(), content.size());
    // Set on the open descriptor, because the umask would trim a mode given to open().
    if (rc == 0 && ::fchmod(fd, mode) != 0)
        rc = -errno;
    if (rc == 0 && ::fsync(fd) != 0)
        rc = -errno;
    if (::close(fd) != 0 && rc == 0)
        rc = -errno;
    // Only after fsync(): renaming earlier could let a power cut leave the final name on unwritten
    // data.
    if (rc == 0 && ::rename(temporary.c_str(), path.c_str()) != 0)
        rc = -errno;
    if (rc != 0) {
        ::unlink(temporary.c_str());
        return rc;
    }
    syncDirectory(directoryOf(path));
    return 0;
}

}  // namespace FileIO
