// Sends one kernel-style device event to the simulated device's hot-plug
// socket: the header line ("add@/devices/.../block/sda/sda1") and the
// KEY=VALUE lines that follow it, each ended by a NUL byte, in one datagram.
//
//   hotplug-event SOCKET HEADER [KEY=VALUE ...]

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SOCKET HEADER [KEY=VALUE ...]\n", argv[0]);
        return 2;
    }
    struct sockaddr_un address;
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    const std::string path = argv[1];
    if (path.size() >= sizeof address.sun_path) {
        std::fprintf(stderr, "socket path too long: %s\n", path.c_str());
        return 2;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size());

    std::string datagram;
    for (int i = 2; i < argc; ++i) {
        datagram += argv[i];
        datagram += '\0';
    }
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        std::perror("socket");
        return 1;
    }
    const ssize_t sent = ::sendto(fd, datagram.data(), datagram.size(), 0,
                                  reinterpret_cast<struct sockaddr*>(&address), sizeof address);
    if (sent != static_cast<ssize_t>(datagram.size())) {
        std::fprintf(stderr, "cannot send to %s: %s\n", path.c_str(), std::strerror(errno));
        ::close(fd);
        return 1;
    }
    ::close(fd);
    return 0;
}
