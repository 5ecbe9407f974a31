/*
 * Starts command-line tools with posix_spawnp and offers several ways to wait for them. The run
 * functions go through startRun to start, which checks the arguments with permitted and, on the
 * simulated device, asks the guard before it sets up the standard streams and spawns. The Child
 * then owns the pid and this process's pipe ends until the tool is reaped. A started Child must
 * therefore reach finish or end, or be reaped by its run function; otherwise a zombie process and
 * open descriptors remain. The guard is the only state kept here between calls, under a mutex.
 */
#include "tools/toolrunner.h"

#include "tools/devicepaths.h"

#include <QDebug>
#include <QFile>
#include <QString>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; start passes it on so that tools inherit the
// environment.
extern char** environ;

namespace ToolRunner {
namespace {

#ifdef SIMULATED_DEVICE
// A function-local static is built on first use, so the guard can be set even while other files'
// statics are being initialised.
std::mutex& guardMutex()
{
    static std::mutex m;
    return m;
}

Guard& guardStorage()
{
    static Guard g;
    return g;
}

// The file a tool name resolves to, as posix_spawnp would find it.
std::string resolve(const std::string& name)
{
    if (name.find('/') != std::string::npos)
        return ::access(name.c_str(), X_OK) == 0 ? name : std::string();
    const char* pathEnv = std::getenv("PATH");
    const std::string path = pathEnv ? pathEnv : "/bin:/usr/bin";
    std::string::size_type begin = 0;
    for (;;) {
        const std::string::size_type colon = path.find(':', begin);
        std::string dir = path.substr(begin, colon == std::string::npos ? std::string::npos : colon - begin);
        // An empty PATH entry means the current directory, as the middle one in "/bin::/usr/bin".
        if (dir.empty())
            dir = ".";
        const std::string candidate = dir + "/" + name;
        struct stat st;
        // access alone would also accept a directory, whose execute bit means search permission;
        // hence the test for a regular file.
        if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        if (colon == std::string::npos)
            return std::string();
        begin = colon + 1;
    }
}
#endif

// Resetting to -1 makes a second call do nothing. Without it, a later close could hit a descriptor
// that has since been given the same number.
void closeFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// `done` tells whether the pid is finished with. With WNOHANG a tool still running gives -1 and
// done false, so the status counts only when done is true. A tool that exits with 3 gives 3, one
// ended by SIGKILL gives -1.
int reap(pid_t pid, int options, bool& done)
{
    int status = 0;
    for (;;) {
        const pid_t r = ::waitpid(pid, &status, options);
        if (r == pid) {
            done = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        if (r == 0) {
            done = false;
            return -1;
        }
        // An interrupted wait says nothing about the child, so it is repeated.
        if (errno == EINTR)
            continue;
        done = true;  // nothing left to wait for
        return -1;
    }
}

// Writes to a pipe whose reader may be gone without the process receiving
// SIGPIPE: the signal is blocked on this thread and a pending one consumed.
class PipeSignalBlock
{
public:
    PipeSignalBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &set, &m_old);
    }
    ~PipeSignalBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        // The pending signal has to be taken before the old mask returns: unblocking first would
        // deliver it, which by default ends the process. The zero timeout keeps this from waiting.
        if (sigismember(&pending, SIGPIPE)) {
            const struct timespec zero = {0, 0};
            sigtimedwait(&set, nullptr, &zero);
        }
        pthread_sigmask(SIG_SETMASK, &m_old, nullptr);
    }

private:
    sigset_t m_old;
};

#ifdef SIMULATED_DEVICE
// The path with ".", ".." and repeated slashes resolved by name alone: the
// sandbox's own links (the mounted disk) are meant to lead elsewhere.
std::string lexicallyNormal(const std::string& path)
{
    // "/srv/box/../x/./y" leaves the parts srv, x and y and becomes "/srv/x/y". A ".." with no
    // part before it is dropped, as the kernel does at "/".
    std::vector<std::string> parts;
    std::string::size_type begin = 0;
    while (begin <= path.size()) {
        const std::string::size_type slash = path.find('/', begin);
        const std::string part =
            path.substr(begin, slash == std::string::npos ? std::string::npos : slash - begin);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos)
            break;
        begin = slash + 1;
    }
    std::string normal;
    for (const std::string& part : parts)
        normal += "/" + part;
    return normal.empty() ? std::string("/") : normal;
}

bool insideRoot(const std::string& path)
{
    const std::string& root = DevicePaths::root();
    const std::string normal = lexicallyNormal(path);
    // The slash in the compared prefix keeps siblings out: with the root "/srv/box", "/srv/box/a"
    // matches and "/srv/box2/a" does not.
    return normal == root || normal.compare(0, root.size() + 1, root + "/") == 0;
}
#endif

}  // namespace

#ifdef SIMULATED_DEVICE
std::string pathArgument(const std::string& argument)
{
    if (argument.empty())
        return std::string();
    if (argument[0] == '/')
        return argument;
    // A short option with its value attached: "-c/etc/x.conf".
    if (argument.size() > 2 && argument[0] == '-' && argument[1] != '-' && argument[2] == '/')
        return argument.substr(2);
    // A named value: "--target=/x", "of=/x".
    const std::string::size_type equals = argument.find('=');
    if (equals != std::string::npos && equals + 1 < argument.size() && argument[equals + 1] == '/') {
        for (std::string::size_type i = 0; i < equals; ++i) {
            const char c = argument[i];
            const bool nameCharacter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                                       c == '-' || c == '_' || c == '.';
            if (!nameCharacter)
                return std::string();
        }
        return argument.substr(equals + 1);
    }
    return std::string();
}
#endif

bool permitted(const std::vector<std::string>& argv)
{
#ifdef SIMULATED_DEVICE
    // Without a sandbox root there is nothing to compare with, so each start is allowed.
    if (DevicePaths::root().empty())
        return true;
    // The system shell running a script of the sandbox stands where that
    // script would: its own path is the host's, the same on every Linux.
    const bool shellOfASandboxScript =
        argv.size() >= 2 && argv[0] == "/bin/sh" && argv[1][0] == '/' && insideRoot(argv[1]);
    // Beginning at 1 skips the shell's own path only; the script and its arguments are still
    // checked.
    for (std::size_t i = shellOfASandboxScript ? 1 : 0; i < argv.size(); ++i) {
        const std::string path = pathArgument(argv[i]);
        if (path.empty() || insideRoot(path))
            continue;
        QString line;
        for (const std::string& a : argv)
            line += QLatin1Char(' ') + QString::fromStdString(a);
        qCritical().noquote() << "tools/ToolRunner: refused" << QString::fromStdString(argv.empty() ? "" : argv[0])
                              << "- its path" << QString::fromStdString(path)
                              << "lies outside the sandbox root; call:" << line.mid(1);
        return false;
    }
#else
    (void)argv;
#endif
    return true;
}

// Encodes the Qt strings as file names and leaves the decision to the overload above, so both
// kinds of caller follow the same rules.
bool permitted(const QString& program, const QStringList& arguments)
{
    std::vector<std::string> argv{QFile::encodeName(program).toStdString()};
    for (const QString& a : arguments)
        argv.push_back(QFile::encodeName(a).toStdString());
    return permitted(argv);
}

#ifdef SIMULATED_DEVICE
void setGuard(Guard guard)
{
    std::lock_guard<std::mutex> lock(guardMutex());
    guardStorage() = std::move(guard);
}
#endif

int start(const std::vector<std::string>& argv, Child& child, bool pipeStdin, bool pipeStdout)
{
    // Emptied first, so that each failing return leaves an empty Child. A Child still in use must
    // not be passed in, as its pid and descriptors would be lost here.
    child = Child();
    if (argv.empty())
        return -EINVAL;
    if (!permitted(argv))
        return -EPERM;
#ifdef SIMULATED_DEVICE
    {
        Guard guard;
        {
            // The guard is copied under the lock and called outside it, so a guard that itself
            // calls setGuard does not deadlock.
            std::lock_guard<std::mutex> lock(guardMutex());
            guard = guardStorage();
        }
        if (guard && !guard(argv[0], resolve(argv[0])))
            return -EPERM;
    }
#endif
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Close-on-exec keeps these ends out of tools started meanwhile by other threads, where a
    // stray write end would hold back end of file. The copies made by dup2 in the child do not
    // carry the flag.
    if (pipeStdin && ::pipe2(in, O_CLOEXEC) != 0)
        return -errno;
    if (pipeStdout && ::pipe2(out, O_CLOEXEC) != 0) {
        // Saved first, because the closes below may change errno.
        const int err = errno;
        closeFd(in[0]);
        closeFd(in[1]);
        return -err;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (pipeStdin)
        posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (pipeStdout)
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    // The child starts with default signal handling, whatever this process
    // ignores (SIGPIPE).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    // A signal mask survives exec. Without the empty one, a tool started from a thread that blocks
    // SIGTERM would not react to the request in end.
    sigset_t noMask;
    sigemptyset(&noMask);
    posix_spawnattr_setsigmask(&attributes, &noMask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    // The pointers refer to the strings in argv, which must stay unchanged until the spawn
    // returns; the closing null marks the end of the list.
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // These ends belong to the child. If out[1] stayed open here, reading the tool's output would
    // never reach end of file.
    closeFd(in[0]);
    closeFd(out[1]);
    // posix_spawnp returns the error number itself instead of setting errno.
    if (rc != 0) {
        closeFd(in[1]);
        closeFd(out[0]);
        return -rc;
    }
    child.pid = pid;
    child.stdinFd = in[1];
    child.stdoutFd = out[0];
    return 0;
}

int finish(Child& child)
{
    // Closed before the wait, so that a tool reading its input to the end sees end of file and can
    // finish.
    closeFd(child.stdinFd);
    closeFd(child.stdoutFd);
    // Covers a Child that never started or was already reaped; waitpid with -1 or 0 would collect
    // some other child.
    if (child.pid <= 0)
        return -1;
    bool done = false;
    const int status = reap(child.pid, 0, done);
    child.pid = -1;
    return status;
}

void end(Child& child, int graceMs)
{
    closeFd(child.stdinFd);
    closeFd(child.stdoutFd);
    if (child.pid <= 0)
        return;
    ::kill(child.pid, SIGTERM);
    bool done = false;
    // The steady clock does not follow changes of the system time. With the default 500 ms and
    // pauses of 5 ms, the tool is looked at about 100 times at most.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    while (!done && std::chrono::steady_clock::now() < deadline) {
        reap(child.pid, WNOHANG, done);
        if (!done)
            ::usleep(5000);
    }
    // Until it is reaped the pid cannot pass to another process, so the kill hits the right one.
    if (!done) {
        ::kill(child.pid, SIGKILL);
        reap(child.pid, 0, done);
    }
    child.pid = -1;
}

namespace {

// Starts a tool for one of the run functions; false, with the error in
// `result`, when it cannot start.
bool startRun(const std::vector<std::string>& argv, Child& child, bool pipeStdin, bool pipeStdout, Result& result)
{
    const int rc = start(argv, child, pipeStdin, pipeStdout);
    if (rc != 0) {
        // The sign is turned back: -EPERM from start becomes EPERM, as strerror expects it.
        result.error = -rc;
        return false;
    }
    result.started = true;
    return true;
}

}  // namespace

Result run(const std::vector<std::string>& argv)
{
    Result result;
    Child child;
    if (!startRun(argv, child, false, false, result))
        return result;
    result.status = finish(child);
    return result;
}

Result runCapture(const std::vector<std::string>& argv, std::string& output, std::size_t maxBytes)
{
    Result result;
    Child child;
    if (!startRun(argv, child, false, true, result))
        return result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(child.stdoutFd, buffer, sizeof buffer);
        if (n > 0) {
            // `output` is appended to, not cleared, so what it held on entry counts towards
            // maxBytes. With a limit of 255 and 250 bytes held, a read of 100 adds 5 and drops 95.
            const std::size_t room = maxBytes > output.size() ? maxBytes - output.size() : 0;
            output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // `started` stays true here and error holds the errno of the read, so a caller has to
            // look at both flags.
            result.readFailed = true;
            result.error = errno;
        }
        break;
    }
    result.status = finish(child);
    return result;
}

Result runFeeding(const std::vector<std::string>& argv, const std::string& input)
{
    Result result;
    Child child;
    if (!startRun(argv, child, true, true, result))
        return result;
    // Declared before the first write and alive until the return, so a tool that ends early shows
    // up as EPIPE and not as a signal.
    PipeSignalBlock noSigpipe;
    std::size_t written = 0;
    // With nothing to write, the tool gets its end of input at once.
    if (input.empty())
        closeFd(child.stdinFd);
    // Write and drain at once, so neither side waits on a full pipe.
    while (child.stdoutFd >= 0) {
        struct pollfd fds[2];
        nfds_t count = 0;
        // Output has slot 0 and input, while open, slot 1; count > 1 therefore tells whether
        // fds[1] was filled in this round.
        fds[count++] = {child.stdoutFd, POLLIN, 0};
        if (child.stdinFd >= 0)
            fds[count++] = {child.stdinFd, POLLOUT, 0};
        if (::poll(fds, count, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (count > 1 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            const ssize_t n = ::write(child.stdinFd, input.data() + written, input.size() - written);
            if (n > 0)
                written += static_cast<std::size_t>(n);
            // Closing after the last byte gives the tool its end of input. A lasting error such as
            // EPIPE closes it too, and the rest of the input is dropped.
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size())
                closeFd(child.stdinFd);
        }
        if (fds[0].revents & (POLLIN | POLLERR | POLLHUP)) {
            char discard[1024];
            const ssize_t n = ::read(child.stdoutFd, discard, sizeof discard);
            // End of output, or a read error, ends the loop; finish then waits for the exit.
            if (n == 0 || (n < 0 && errno != EINTR))
                closeFd(child.stdoutFd);
        }
    }
    result.status = finish(child);
    return result;
}

Result runUntil(const std::vector<std::string>& argv, int wakeFd, bool& woken)
{
    woken = false;
    Result result;
    Child child;
    if (!startRun(argv, child, false, false, result))
        return result;
    for (;;) {
        bool done = false;
        const int status = reap(child.pid, WNOHANG, done);
        if (done) {
            child.pid = -1;
            result.status = status;
            return result;
        }
        struct pollfd wake = {wakeFd, POLLIN, 0};
        // poll watches the descriptor but not the pid, so the wait is cut into steps of 20 ms: a
        // wake is seen at once, the tool's end up to 20 ms late.
        if (::poll(&wake, 1, 20) > 0 && (wake.revents & POLLIN)) {
            // The byte in wakeFd is not read, so the caller has to drain it. The status keeps its
            // initial -1.
            woken = true;
            ::kill(child.pid, SIGKILL);
            reap(child.pid, 0, done);
            child.pid = -1;
            return result;
        }
    }
}

}  // namespace ToolRunner
