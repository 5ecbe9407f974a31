/*
 * Drives GPIO pins by reading and writing the small text nodes of the sysfs GPIO directory. Calls
 * that take a pin number open a node, do one transfer and close it again; calls that take a
 * descriptor work on a value node held open from gpio_open to gpio_close, which suits repeated
 * reads and edge waits. A pin has to be exported before its direction, value or edge node can be
 * used. In the simulated build, edge waits share a locked table of inotify watches, and gpio_close
 * removes the entry of the descriptor it closes.
 */
#include "gpio/Gpio.h"

#include "tools/devicepaths.h"
#include "tools/fileio.h"

#include <QDebug>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef SIMULATED_DEVICE
#include <climits>
#include <map>
#include <mutex>
#include <sys/inotify.h>
#endif

namespace {

const char* const kGpioDir = "/sys/class/gpio";

std::string gpioPath(const std::string& tail)
{
    return DevicePaths::path(std::string(kGpioDir) + tail);
}

std::string pinNode(unsigned int pin, const char* node)
{
    return gpioPath("/gpio" + std::to_string(pin) + node);
}

bool exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Opens node write-only, writes text, closes it.
int writeNode(const std::string& node, const std::string& text)
{
    // Checked before the open so that a missing node gives -EEXIST, where open itself would report
    // ENOENT.
    if (!exists(node))
        return -EEXIST;
    const int fd = ::open(node.c_str(), O_WRONLY);
    if (fd < 0)
        return -errno;
    const int ret = FileIO::writeAll(fd, text.data(), text.size());
    ::close(fd);
    return ret;
}

// Reads the level character at the descriptor's position: '0' is low,
// anything else high.
int readLevel(int fd, unsigned int* value)
{
    // Starts as a zero byte, which is not the character '0', so an empty node reads as high.
    char ch = 0;
    ssize_t n;
    do {
        n = ::read(fd, &ch, 1);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        return -errno;
    *value = (ch == '0') ? 0 : 1;
    return 0;
}

#ifdef SIMULATED_DEVICE
// Declared here because gpio_close calls it ahead of its definition.
void forgetWatch(int fd);
#endif

}  // namespace

int gpio_export(unsigned int pin)
{
    // sysfs refuses to export a pin twice, so a pin whose directory is already there counts as
    // done.
    if (exists(pinNode(pin, "")))
        return 0;
    const std::string node = gpioPath("/export");
    const int fd = ::open(node.c_str(), O_WRONLY);
    if (fd < 0) {
        // Saved first, since perror may change errno.
        const int err = errno;
        perror("gpio/export");
        return -err;
    }
    const std::string text = std::to_string(pin);
    const int ret = FileIO::writeAll(fd, text.data(), text.size());
    ::close(fd);
    return ret;
}

int gpio_unexport(unsigned int pin)
{
    if (!exists(pinNode(pin, "")))
        return 0;
    const std::string node = gpioPath("/unexport");
    const int fd = ::open(node.c_str(), O_WRONLY);
    if (fd < 0) {
        const int err = errno;
        fprintf(stderr, "%s\n", strerror(err));
        return -err;
    }
    const std::string text = std::to_string(pin);
    if (FileIO::writeAll(fd, text.data(), text.size()) < 0)
        perror("gpio/write");
    ::close(fd);
    return 0;
}

int gpio_set_direction(unsigned int pin, const std::string& dir)
{
    if (dir != "in" && dir != "out")
        return -EINVAL;
    return writeNode(pinNode(pin, "/direction"), dir);
}

int gpio_set_value(unsigned int pin, unsigned int value)
{
    // Only 0 and 1 pass here, while gpio_write takes any non-zero value as high.
    if (value > 1)
        return -EINVAL;
    return writeNode(pinNode(pin, "/value"), value ? "1" : "0");
}

int gpio_get_value(unsigned int pin, unsigned int* value)
{
    const std::string node = pinNode(pin, "/value");
    if (!exists(node))
        return -EEXIST;
    const int fd = ::open(node.c_str(), O_RDONLY);
    if (fd < 0)
        return -errno;
    const int ret = readLevel(fd, value);
    ::close(fd);
    return ret;
}

int gpio_set_edge(unsigned int pin, const std::string& edge)
{
    if (edge != "falling" && edge != "rising")
        return -EINVAL;
    return writeNode(pinNode(pin, "/edge"), edge);
}

int gpio_open(unsigned int pin, int flags)
{
    const std::string node = pinNode(pin, "/value");
    // Tools the program starts must not inherit the line.
    const int fd = ::open(node.c_str(), flags | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        perror("gpio/fd_open");
        return -err;
    }
    return fd;
}

int gpio_close(int fd)
{
    if (fd >= 0) {
#ifdef SIMULATED_DEVICE
        // Done while fd is still open: once it is closed, another thread could be given the same
        // number, and its new watch would be dropped here.
        forgetWatch(fd);
#endif
        ::close(fd);
    }
    return 0;
}

int gpio_read(int fd, unsigned int* value)
{
    // Each read moves the position past the level character, so without the rewind a second read
    // would miss it. On sysfs, reading again from the start also readies the node for the next
    // edge poll.
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return -errno;
    return readLevel(fd, value);
}

int gpio_write(int fd, unsigned int value)
{
    // The level character has to land at the start of the node, wherever the last transfer left
    // the position.
    if (::lseek(fd, 0, SEEK_SET) < 0)
        return -errno;
    const char ch = value ? '1' : '0';
    return FileIO::writeAll(fd, &ch, 1);
}

void gpio_out(unsigned int pin, unsigned int value)
{
    // The order matters: the export creates the pin's nodes, and the level can be driven only once
    // the pin is an output.
    const int ret = gpio_export(pin);
    qDebug() << "gpio/Gpio" << "gpio_out" << "ret = " << ret;
    gpio_set_direction(pin, "out");
    gpio_set_value(pin, value);
}

bool sLightCheck(unsigned int pin)
{
    gpio_export(pin);
    gpio_set_direction(pin, "in");
    unsigned int value = 1;
    // A pin that cannot be read is reported as not low.
    if (gpio_get_value(pin, &value) < 0)
        return false;
    return value == 0;
}

#ifndef SIMULATED_DEVICE

int gpio_poll_edge(int fd, int timeoutMs, short* revents)
{
    struct pollfd p;
    p.fd = fd;
    // sysfs announces an edge on a value node as POLLPRI; poll may add POLLERR to revents without
    // being asked.
    p.events = POLLPRI;
    p.revents = 0;
    const int ret = ::poll(&p, 1, timeoutMs);
    if (ret > 0)
        *revents = p.revents;
    return ret;
}

#else

// A plain file never signals an edge to poll(), so the simulated device
// watches the value file for changes instead; the board simulator rewrites
// it in place whenever the line changes level.
namespace {

std::mutex g_watchLock;
std::map<int, int> g_watches;  // value-node descriptor -> inotify descriptor

// Returns the inotify descriptor that watches the file behind fd, creating it on first use. It
// stays open between waits, so a change made between two calls is queued and ends the next wait at
// once. The lock covers lookup and creation together, so two threads cannot both add a watch for
// one descriptor.
int watchFor(int fd)
{
    std::lock_guard<std::mutex> lock(g_watchLock);
    auto it = g_watches.find(fd);
    if (it != g_watches.end())
        return it->second;
    char link[64];
    // inotify needs a path but the caller has only a descriptor; this link leads back to the file.
    snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char target[PATH_MAX];
    const ssize_t len = ::readlink(link, target, sizeof target - 1);
    if (len < 0)
        return -1;
    // readlink adds no terminator; the buffer kept one byte free for it.
    target[len] = '\0';
    // Non-blocking, so that the draining loop in gpio_poll_edge ends when the queue is empty.
    const int in = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (in < 0)
        return -1;
    if (::inotify_add_watch(in, target, IN_MODIFY | IN_CLOSE_WRITE) < 0) {
        // close may overwrite errno, which the caller of gpio_poll_edge reads after -1.
        const int err = errno;
        ::close(in);
        errno = err;
        return -1;
    }
    g_watches[fd] = in;
    return in;
}

// The descriptor number may come back for another file once it is closed.
void forgetWatch(int fd)
{
    std::lock_guard<std::mutex> lock(g_watchLock);
    auto it = g_watches.find(fd);
    if (it == g_watches.end())
        return;
    ::close(it->second);
    g_watches.erase(it);
}

}  // namespace

int gpio_poll_edge(int fd, int timeoutMs, short* revents)
{
    const int in = watchFor(fd);
    if (in < 0)
        return -1;
    struct pollfd p;
    p.fd = in;
    p.events = POLLIN;
    p.revents = 0;
    const int ret = ::poll(&p, 1, timeoutMs);
    if (ret <= 0)
        return ret;
    // Empties the queue, so that several events from one or more rewrites count as a single edge.
    // Events left behind would make the next wait return immediately.
    char buf[4096];
    while (::read(in, buf, sizeof buf) > 0) {
    }
    *revents = POLLPRI;
    return 1;
}

#endif
