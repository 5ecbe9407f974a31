#ifndef DIDUV_IOBASE_H
#define DIDUV_IOBASE_H

namespace diduv {

// File-descriptor calls that repeat themselves while a signal interrupts
// them (EINTR). Each returns the system call's result: -1 with errno set on
// failure.
class IOBase {
public:
    // Adds O_CLOEXEC; a created file gets mode 0644 (less the umask).
    static int open(const char* path, int flags);
    static int close(int fd);
    static int read(int fd, void* buf, unsigned int len);
    static int write(int fd, const void* buf, unsigned int len);
};

}  // namespace diduv

#endif
