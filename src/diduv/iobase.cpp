#include "diduv/iobase.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace diduv {

int IOBase::open(const char* path, int flags)
{
    int ret;
    do {
        ret = ::open(path, flags | O_CLOEXEC, 0644);
    } while (ret < 0 && errno == EINTR);
    return ret;
}

// Linux releases the descriptor even when close() reports EINTR, so the call
// is not repeated: a second close could hit a descriptor that another thread
// has just been given.
int IOBase::close(int fd)
{
    return ::close(fd);
}

int IOBase::read(int fd, void* buf, unsigned int len)
{
    ssize_t ret;
    do {
        ret = ::read(fd, buf, len);
    } while (ret < 0 && errno == EINTR);
    return static_cast<int>(ret);
}

int IOBase::write(int fd, const void* buf, unsigned int len)
{
    ssize_t ret;
    do {
        ret = ::write(fd, buf, len);
    } while (ret < 0 && errno == EINTR);
    return static_cast<int>(ret);
}

}  // namespace diduv
