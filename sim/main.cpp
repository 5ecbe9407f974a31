// board-sim: the motion-board simulator as a program, run beside the
// touchscreen program in the simulated device.
//
//   board-sim [--root DIR] [--slots N] [--speed FACTOR] [--instant] [--baud RATE]
//
// Control lines (see PROTOCOL.md) go to the FIFO <root>/sim/control, for
// example:  echo "runaway on" > "$SIM_ROOT/sim/control"

#include "sim/BoardSim.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set by the signal handler and read by the main loop. Nothing else happens in the handler,
// because printing, locking or stopping the board there would not be async-signal-safe.
std::atomic<bool> g_quit{false};

void onSignal(int)
{
    g_quit = true;
}

void usage(const char* argv0)
{
    std::fprintf(stderr, "usage: %s [--root DIR] [--slots N] [--speed FACTOR] [--instant] [--baud RATE]\n", argv0);
}

}  // namespace

int main(int argc, char** argv)
{
    // SIM_ROOT is only the default: it is read first so that a later --root replaces it.
    std::string root;
    if (const char* env = std::getenv("SIM_ROOT"))
        root = env;
    sim::BoardSim::Options options;
    options.answerInstantly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last fails its own test and falls through to the
        // usage message and exit code 2.
        const bool hasValue = i + 1 < argc;
        if (arg == "--root" && hasValue) {
            root = argv[++i];
        } else if (arg == "--slots" && hasValue) {
            options.slotCount = std::atoi(argv[++i]);
        } else if (arg == "--speed" && hasValue) {
            options.speedFactor = std::atof(argv[++i]);
        } else if (arg == "--baud" && hasValue) {
            // For example, 115200 baud becomes 11520 bytes per second.
            options.lineBytesPerSecond = std::atoi(argv[++i]) / 10;  // 8N1: ten bits a byte
        } else if (arg == "--instant") {
            options.answerInstantly = true;
        } else if (arg == "-h" || arg == "--help") {
            usage(argv[0]);
            return 0;
        } else {
            usage(argv[0]);
            return 2;
        }
    }
    if (root.empty()) {
        std::fprintf(stderr, "board-sim: no root (pass --root DIR or set SIM_ROOT)\n");
        return 2;
    }
    // atoi and atof give 0 for text that is no number, so "--slots abc" or "--speed abc" is
    // refused here. A line rate of 0 is let through.
    if (options.slotCount < 1 || options.speedFactor <= 0 || options.lineBytesPerSecond < 0) {
        usage(argv[0]);
        return 2;
    }

    // Installed before the board starts, so that from then on an interrupt ends in the orderly
    // shutdown below. SIGPIPE is ignored so that a write to a closed pipe fails with an error and
    // does not end the process.
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGINT, &sa, nullptr);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGPIPE, SIG_IGN);

    sim::BoardSim board(root, options);
    if (!board.start()) {
        std::fprintf(stderr, "board-sim: %s\n", board.errorString().c_str());
        return 1;
    }

    // An existing FIFO is reused (EEXIST is accepted), but anything else under that name is
    // unlinked first, because opening a plain file would not give a command channel.
    const std::string fifo = root + "/sim/control";
    struct stat st {};
    if (::lstat(fifo.c_str(), &st) == 0 && !S_ISFIFO(st.st_mode))
        ::unlink(fifo.c_str());
    if (::mkfifo(fifo.c_str(), 0600) != 0 && errno != EEXIST)
        std::fprintf(stderr, "board-sim: mkfifo %s: %s\n", fifo.c_str(), std::strerror(errno));
    // Read and write, so the FIFO never reports end of file between writers.
    const int control = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);

    std::printf("board-sim: %s linked at %s\n", board.ptyPath().c_str(), board.devicePath().c_str());
    std::printf("board-sim: control FIFO %s, record %s\n", fifo.c_str(), board.recordFilePath().c_str());
    // Piped output is fully buffered, so without the flush a script waiting for these lines would
    // not see them.
    std::fflush(stdout);

    // Bytes read but not yet ended by a newline. After "runaway on\nli" the first command runs and
    // "li" waits for the next read.
    std::string pending;
    while (!g_quit) {
        pollfd p{control, POLLIN, 0};
        // The 200 ms limit bounds how long a signal that lands just before poll() goes unnoticed.
        // If the FIFO could not be opened, poll() watches nothing and serves as a sleep, and the
        // board runs on without control lines.
        const int r = ::poll(&p, control >= 0 ? 1 : 0, 200);
        if (r <= 0 || !(p.revents & POLLIN))
            continue;
        char buf[1024];
        const ssize_t n = ::read(control, buf, sizeof buf);
        if (n <= 0)
            continue;
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t lf;
        while ((lf = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, lf);
            pending.erase(0, lf + 1);
            std::string message;
            const bool ok = board.control(line, &message);
            std::printf("board-sim: %s: %s\n", line.c_str(), message.empty() ? (ok ? "ok" : "failed") : message.c_str());
            std::fflush(stdout);
        }
    }

    if (control >= 0)
        ::close(control);
    ::unlink(fifo.c_str());
    board.stop();
    std::printf("board-sim: stopped\n");
    return 0;
}
