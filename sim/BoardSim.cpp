/*
 * Runs a simulated controller board behind a pseudo-terminal and a small file tree below a root
 * directory. A reader thread cuts incoming bytes into lines, records them, hands framed ones to
 * the Machine model and sends back its reply, which scripts and pending faults may replace,
 * damage, delay or drop. A second thread moves the model on with time and keeps a GPIO value file
 * in step with its buffer; a third watches the reset pin's file and sends unasked reports. The
 * public methods share that model and fault state under a mutex, and control() turns text lines
 * into calls of them.
 */
#include "sim/BoardSim.h"

#include "sim/Machine.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

using Clock = std::chrono::steady_clock;
using detail::Machine;

// Ends in a carriage return and line feed, so it arrives as one complete line that is no proper
// reply, not as a fragment waiting for its end.
const char kGarbage[] = "#?!*garbage*&%\r\n";

int axisIndex(Axis axis)
{
    switch (axis) {
    case Axis::X: return detail::kX;
    case Axis::Y: return detail::kY;
    case Axis::Z: return detail::kZ;
    case Axis::E: return detail::kE;
    }
    return detail::kX;
}

// Creates each level in turn: "/a//b" makes "/a", then "/a/b", as empty parts are skipped. A level
// that already exists counts as success, so start() can run again on the same root.
bool makeDirs(const std::string& path)
{
    std::string partial;
    std::stringstream ss(path);
    std::string part;
    if (!path.empty() && path[0] == '/')
        partial = "/";
    while (std::getline(ss, part, '/')) {
        if (part.empty())
            continue;
        partial += part;
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
        partial += '/';
    }
    return true;
}

// A short write counts as failure and is not continued. Empty content still leaves an empty file
// and succeeds, since a write of 0 bytes returns 0.
bool writeWholeFile(const std::string& path, const std::string& content)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool ok = ::write(fd, content.data(), content.size()) == static_cast<ssize_t>(content.size());
    ::close(fd);
    return ok;
}

// Bytes of a received line as one printable line of the record file.
std::string escape(const std::string& bytes)
{
    std::string out;
    for (unsigned char c : bytes) {
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c >= 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Undoes \r, \n, \t, \0, \xNN and \\ in a control line.
std::string unescape(const std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone backslash at the very end has nothing to escape and is kept.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        switch (c) {
        case 'r': out += '\r'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case '0': out += '\0'; break;
        case 'x':
            // i stands on the x here, so the digits are at i + 1 and i + 2: \x41 gives the letter
            // A. With fewer than two characters left the \x is dropped and the rest is copied as
            // plain text.
            if (i + 2 < text.size()) {
                out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
                i += 2;
            }
            break;
        default: out += c;
        }
    }
    return out;
}

// A canned reply that handleLine() sends instead of the model's own when a command starts with
// prefix. A positive times is counted down and the script removed at 0; a negative one is not
// counted and lasts until cleared.
struct Script {
    std::string prefix;
    std::string reply;
    int times = 1;
};

// How one reply goes out on the line.
struct WritePlan {
    std::string text;
    bool lineFeedFirst = false;
    bool trickle = false;
    int pieces = 1;
    std::chrono::milliseconds gap{0};
    std::chrono::microseconds delay{0};
};

}  // namespace

// State and threads behind BoardSim: lifeMu covers starting and stopping, mu the model and the
// faults, recMu the record. Where one is taken while another is held, the order is lifeMu, recMu,
// mu. waitForResetPulse() locks mu inside recMu, so code that holds mu must not call addRecord(),
// or two threads could block each other.
struct BoardSim::Impl {
    explicit Impl(std::string r, Options o)
        : root(std::move(r)), options(o), machine(o.slotCount)
    {
        if (root.empty()) {
            // If the variable is unset too, root stays empty and start() refuses to run; path()
            // would otherwise yield the host's real /dev and /sys.
            const char* env = std::getenv("SIM_ROOT");
            root = env ? env : "";
        }
        // A factor of 0 or less is taken as 1.0. Plain assignment will do because no thread runs
        // yet; later changes go through setters that lock mu.
        machine.motionSpeed = machine.heatSpeed = o.speedFactor > 0 ? o.speedFactor : 1.0;
        answerInstantly = o.answerInstantly;
        lineBytesPerSecond = std::max(0, o.lineBytesPerSecond);
    }

    std::string root;
    Options options;

    // Board state and faults, under mu.
    mutable std::mutex mu;
    std::condition_variable boardCv;
    mutable std::condition_variable idleCv;
    Machine machine;
    bool answerInstantly = true;
    int lineBytesPerSecond = 0;
    bool silent = false;
    // The counters and pending flags from here on are used up by handleLine(), and by replies due
    // to go out, not by requests received.
    int dropCount = 0;
    std::chrono::milliseconds replyDelay{0};
    int splitPieces = 1;
    int splitCount = 0;
    std::chrono::milliseconds splitGap{20};
    bool doublePending = false;
    std::string doubleExtra;
    bool nulPending = false;
    std::size_t nulPosition = 2;
    bool longPending = false;
    std::size_t longBytes = 512;
    bool lineFeedPending = false;
    int garbageCount = 0;
    bool gpioStuckHigh = false;
    std::chrono::milliseconds trickleGap{0};
    // Unasked temperature reports, one every reportPeriod (0: none).
    std::chrono::milliseconds reportPeriod{0};
    Clock::time_point nextReport;
    std::vector<Script> scripts;
    bool inReset = false;
    int resetPulses = 0;
    // Level and free slot count as of the last syncGpio(), kept to decide whether a new write is
    // due.
    int gpioLevel = -1;
    int gpioFree = -1;

    // Record, under recMu.
    mutable std::mutex recMu;
    mutable std::condition_variable recCv;
    // entries holds every kind of record item, cmds just the framed commands in the same order, so
    // indexes into cmds count commands alone. Both stay empty when recordInMemory is off.
    std::vector<RecordEntry> entries;
    std::vector<std::string> cmds;
    std::FILE* recordFile = nullptr;

    // Line and threads.
    mutable std::mutex lifeMu;
    std::string error;
    std::string pty;
    int master = -1;
    int slaveHold = -1;
    int gpioFd = -1;
    // Pipe that ends the threads' polls. stop() writes one byte and no thread reads it, so the
    // read end stays readable and each later poll on it returns at once as well.
    int wake[2] = {-1, -1};
    std::atomic<bool> stopping{false};
    std::atomic<bool> running{false};
    // Set at construction and not by start(), so the model's clock runs on across a stop and a
    // restart.
    Clock::time_point epoch = Clock::now();        // the model's time scale
    Clock::time_point recordEpoch = Clock::now();  // record times count from start()
    std::thread reader, board, watcher;
    // When the last byte sent so far in each direction is through the paced
    // line; used by the reader thread alone.
    Clock::time_point inLineFree, outLineFree;
    bool paced = false;  // the line in handling came through a paced line

    std::string path(const std::string& devicePath) const { return root + devicePath; }
    std::string gpioDir(int pin) const { return path("/sys/class/gpio/gpio" + std::to_string(pin)); }
    double now() const { return std::chrono::duration<double>(Clock::now() - epoch).count(); }
    std::int64_t nowMs() const
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - recordEpoch).count();
    }

    bool start();
    void stop();
    void fail(const std::string& what)
    {
        error = what + ": " + std::strerror(errno);
    }

    // Under mu: bring the buffer-free line in step with the buffer.
    void syncGpio()
    {
        if (gpioFd < 0)
            return;
        const int level = (gpioStuckHigh || machine.bufferFullLevel()) ? 1 : 0;
        const int free = machine.freeSlots();
        // An unchanged 0 is written again when slots have come free, so a watcher of the file sees
        // a change for that too: at level 0, going from 3 free to 4 writes, going from 4 to 3 does
        // not. gpioLevel follows only a full write, so a failed change of level is tried again at
        // the next call.
        if (level != gpioLevel || (level == 0 && free > gpioFree)) {
            const char* text = level ? "1\n" : "0\n";
            if (::pwrite(gpioFd, text, 2, 0) == 2)
                gpioLevel = level;
        }
        gpioFree = free;
    }

    // Appends the item to the open file, as in "120 M105" or "350 # reset pulse", and flushes so
    // that another process can read it at once. Malformed bytes are marked with "! ". The copy
    // kept in memory comes last because it moves entry away.
    void addRecord(RecordEntry entry)
    {
        std::lock_guard<std::mutex> lock(recMu);
        if (recordFile) {
            std::string line = std::to_string(entry.timeMs) + ' ';
            switch (entry.kind) {
            case RecordEntry::Kind::Command: line += escape(entry.command); break;
            case RecordEntry::Kind::Malformed: line += "! " + escape(entry.raw); break;
            case RecordEntry::Kind::Event: line += "# " + entry.raw; break;
            }
            line += '\n';
            std::fputs(line.c_str(), recordFile);
            std::fflush(recordFile);
        }
        if (options.recordInMemory) {
            if (entry.kind == RecordEntry::Kind::Command)
                cmds.push_back(entry.command);
            entries.push_back(std::move(entry));
        }
        recCv.notify_all();
    }

    // Sleeps unless stop() comes first; false when stopping.
    bool pause(std::chrono::microseconds d)
    {
        if (d.count() <= 0)
            return !stopping;
        pollfd p{wake[0], POLLIN, 0};
        // poll() counts whole milliseconds, so the time is rounded up: 2740 us gives 3739 / 1000 =
        // 3 ms, and 1 us gives 1 ms rather than no wait.
        const int ms = static_cast<int>((d.count() + 999) / 1000);
        ::poll(&p, 1, ms);
        return !stopping;
    }

    // Sleeps until `until` unless stop() comes first; false when stopping.
    // Finer than pause(): a paced line counts in tens of microseconds.
    bool pauseUntil(Clock::time_point until)
    {
        // ppoll() can end early, on a signal for one, so the time left is worked out afresh on
        // each turn. An `until` in the past means no wait.
        for (;;) {
            if (stopping)
                return false;
            const auto left = until - Clock::now();
            if (left <= Clock::duration::zero())
                return true;
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
            const timespec ts{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
            pollfd p{wake[0], POLLIN, 0};
            ::ppoll(&p, 1, &ts, nullptr);
        }
    }

    int pacing() const
    {
        std::lock_guard<std::mutex> lock(mu);
        return lineBytesPerSecond;
    }

    // The time `bytes` take on a line of `rate` bytes a second, sent from
    // `earliest` on, back to back behind what is already on it; `free`
    // becomes their end.
    static Clock::time_point throughLine(Clock::time_point& free, std::size_t bytes, int rate,
                                         Clock::time_point earliest)
    {
        // At 1000 bytes a second, 10 bytes with earliest at 5 ms and free at 20 ms start at 20 and
        // move free to 30 ms; on a line free since 2 ms they run from 5 to 15. The rate must be
        // above zero, which both callers check first.
        const auto start = std::max(earliest, free);
        free = start + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(static_cast<double>(bytes) / rate));
        return free;
    }

    // A reply's bytes, written when their last one would have come through a
    // paced line (at once on an unpaced one). They start behind the reply's
    // earlier bytes, or behind the request and the reply delay: the board's
    // answer takes no time of the line, however long this host took to
    // model it.
    bool writePaced(const std::string& bytes)
    {
        // The rate is read again for each piece, so setting it to 0 in the middle of a reply lets
        // the rest go out at once.
        const int rate = paced ? pacing() : 0;
        // Clock::time_point() is the clock's zero, so the bytes queue straight behind outLineFree,
        // which handleLine() has already moved past the request and the delay.
        if (rate > 0 && !pauseUntil(throughLine(outLineFree, bytes.size(), rate, Clock::time_point())))
            return false;
        writeLine(bytes);
        return true;
    }

    // Goes on after partial writes. The master is non-blocking, so a full queue shows as a failed
    // write, followed by a wait of up to 10 ms. After 20 such waits in one call, about 200 ms, the
    // rest is dropped without word to the caller; progress in between does not set the count back.
    void writeLine(const std::string& bytes)
    {
        std::size_t done = 0;
        int stalls = 0;
        while (done < bytes.size() && !stopping) {
            const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            // Nobody reads the line and its queue is full: drop the rest.
            if (++stalls > 20)
                return;
            pollfd p{master, POLLOUT, 0};
            ::poll(&p, 1, 10);
        }
    }

    // The unasked temperature report, when one is due (watcher thread).
    void writeReportWhenDue()
    {
        std::string report;
        {
            std::lock_guard<std::mutex> lock(mu);
            const Clock::time_point at = Clock::now();
            if (reportPeriod.count() <= 0 || at < nextReport)
                return;
            // Counted from now and not from the old due time, so a late turn gives one report and
            // not a burst that catches up.
            nextReport = at + reportPeriod;
            // The model is asked as if M105 had come in, but the request is not recorded, and
            // silence, reset and the reply faults do not touch the result.
            report = machine.handle("M105", now()).text;
        }
        std::lock_guard<std::mutex> life(lifeMu);
        if (master >= 0)
            writeLine(report);
    }

    void readerLoop();
    void handleLine(const std::string& line);
    void boardLoop();
    void watcherLoop();
};

// The threads start last because they use the descriptors made here without a lock. Where a step
// fails, fail() comes before stop(), as the calls in stop() can change errno. BoardSim::start()
// holds lifeMu around all this.
bool BoardSim::Impl::start()
{
    if (root.empty()) {
        error = "no root: pass one or set SIM_ROOT";
        return false;
    }
    const std::string devDir = path("/dev");
    // Pin 131 is the buffer line that syncGpio() writes, pin 137 the reset line that watcherLoop()
    // reads. Both folders are there from the start, without an export.
    if (!makeDirs(devDir) || !makeDirs(gpioDir(131)) || !makeDirs(gpioDir(137)) || !makeDirs(path("/sim"))) {
        fail("mkdir below " + root);
        return false;
    }

    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        fail("posix_openpt");
        return false;
    }
    char name[128] = {};
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        fail("pseudo-terminal setup");
        stop();
        return false;
    }
    pty = name;
    // Our own descriptor of the slave keeps the line alive while the program
    // closes and reopens it (no hangup, no EIO on the master).
    slaveHold = ::open(pty.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (slaveHold < 0) {
        fail("open " + pty);
        stop();
        return false;
    }
    termios tio{};
    // Without raw mode the terminal layer would echo the board's replies back to the master as if
    // they were requests, and would translate line ends.
    if (::tcgetattr(slaveHold, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::cfsetispeed(&tio, B115200);
        ::cfsetospeed(&tio, B115200);
        ::tcsetattr(slaveHold, TCSANOW, &tio);
    }
    if (::tcgetattr(master, &tio) == 0) {
        ::cfmakeraw(&tio);
        ::tcsetattr(master, TCSANOW, &tio);
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

    // A link left by an earlier run would make symlink() fail, so it goes first. The link gives a
    // fixed name to a pseudo-terminal whose own name may differ from run to run.
    const std::string link = path("/dev/ttyS2");
    ::unlink(link.c_str());
    if (::symlink(pty.c_str(), link.c_str()) != 0) {
        fail("symlink " + link);
        stop();
        return false;
    }

    const std::string gpio = path("/sys/class/gpio");
    // Later code counts on these starting values: 131 low matches gpioLevel = 0 further down, and
    // 137 high matches last = 1 in watcherLoop().
    bool ok = writeWholeFile(gpio + "/export", "") && writeWholeFile(gpio + "/unexport", "");
    ok = ok && writeWholeFile(gpioDir(131) + "/direction", "in\n") && writeWholeFile(gpioDir(131) + "/edge", "none\n")
        && writeWholeFile(gpioDir(131) + "/value", "0\n");
    ok = ok && writeWholeFile(gpioDir(137) + "/direction", "out\n") && writeWholeFile(gpioDir(137) + "/edge", "none\n")
        && writeWholeFile(gpioDir(137) + "/value", "1\n");
    gpioFd = ok ? ::open((gpioDir(131) + "/value").c_str(), O_WRONLY | O_CLOEXEC) : -1;
    if (gpioFd < 0) {
        fail("GPIO files below " + gpio);
        stop();
        return false;
    }

    // Opened for appending, so runs on the same root add up in one file, each with times starting
    // from 0. If it cannot be opened, recordFile stays null and the run goes on without it.
    if (options.recordFile) {
        std::lock_guard<std::mutex> lock(recMu);
        recordFile = std::fopen(path("/sim/record.log").c_str(), "ae");
    }
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        fail("pipe");
        stop();
        return false;
    }

    {
        std::lock_guard<std::mutex> lock(mu);
        gpioLevel = 0;
        gpioFree = machine.freeSlots();
        inReset = false;
        machine.advance(now());
        syncGpio();
    }
    // An earlier run, finished or failed, leaves this true, and the new threads would quit at
    // once.
    stopping = false;
    recordEpoch = Clock::now();
    reader = std::thread([this] { readerLoop(); });
    board = std::thread([this] { boardLoop(); });
    watcher = std::thread([this] { watcherLoop(); });
    running = true;
    return true;
}

// Also clears up after a start that failed halfway: descriptors at -1, threads not started and an
// empty pty are skipped. The files below the root stay, and error is kept so that the reason can
// still be read.
void BoardSim::Impl::stop()
{
    stopping = true;
    if (wake[1] >= 0) {
        const char c = 'x';
        (void)!::write(wake[1], &c, 1);
    }
    {
        // boardLoop() tests stopping with mu held, so notifying under mu leaves no gap: it either
        // sees the flag or is already waiting and gets the signal.
        std::lock_guard<std::mutex> lock(mu);
        boardCv.notify_all();
    }
    // Joined before the descriptors are closed; a thread still polling or writing could otherwise
    // use a number that has been given to another file.
    for (std::thread* t : {&reader, &board, &watcher})
        if (t->joinable())
            t->join();

    // The link is removed only while it points to this terminal, since another simulator on the
    // same root may have put its own there.
    if (!pty.empty()) {
        const std::string link = path("/dev/ttyS2");
        char target[256] = {};
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n > 0 && pty == std::string(target, static_cast<std::size_t>(n)))
            ::unlink(link.c_str());
    }
    for (int* fd : {&master, &slaveHold, &gpioFd, &wake[0], &wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    {
        std::lock_guard<std::mutex> lock(recMu);
        if (recordFile)
            std::fclose(recordFile);
        recordFile = nullptr;
    }
    pty.clear();
    running = false;
}

void BoardSim::Impl::readerLoop()
{
    // The paced line sleeps for tens of microseconds at a time: no slack.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    // Holds a line whose end has not come yet; one read may bring part of a line or several.
    std::string pending;
    char buf[4096];
    while (!stopping) {
        pollfd fds[2] = {{master, POLLIN, 0}, {wake[0], POLLIN, 0}};
        const int r = ::poll(fds, 2, 200);
        if (stopping)
            break;
        // Hang-ups and errors go on to read(), whose failure then leads to the short pause below
        // instead of a busy loop.
        if (r <= 0 || !(fds[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = ::read(master, buf, sizeof buf);
        const Clock::time_point arrived = Clock::now();
        if (n <= 0) {
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                pause(std::chrono::milliseconds(20));  // EIO while no slave is open
            continue;
        }
        pending.append(buf, static_cast<std::size_t>(n));
        std::size_t lf;
        while ((lf = pending.find('\n')) != std::string::npos) {
            const std::string line = pending.substr(0, lf + 1);
            pending.erase(0, lf + 1);
            // On a paced line the board has the request once its last byte is through.
            const int rate = pacing();
            // Lines from one read queue behind each other: at 1000 bytes a second, two of 20 bytes
            // that arrive at time 0 are handled no sooner than 20 ms and 40 ms.
            paced = rate > 0;
            if (paced && !pauseUntil(throughLine(inLineFree, line.size(), rate, arrived)))
                break;
            handleLine(line);
        }
        // Checked after the complete lines are cut out, so the limit is on the unfinished rest,
        // and a long burst of proper lines does not hit it.
        if (pending.size() > 4096) {  // never a line: keep it as noise
            addRecord({nowMs(), pending, std::string(), RecordEntry::Kind::Malformed});
            pending.clear();
        }
    }
}

// Runs on the reader thread, so while it sleeps or sends, no further request is read; this keeps
// replies in the order of their requests.
void BoardSim::Impl::handleLine(const std::string& line)
{
    // readerLoop() cuts behind the line feed, so only the ~ and the carriage return need a test.
    // "~M105\r\n" has 7 bytes and gives substr(1, 4), that is M105; the shortest frame, 3 bytes,
    // gives an empty command.
    const bool framed = line.size() >= 3 && line[0] == '~' && line[line.size() - 2] == '\r';
    RecordEntry entry{nowMs(), line, std::string(), framed ? RecordEntry::Kind::Command : RecordEntry::Kind::Malformed};
    if (framed)
        entry.command = line.substr(1, line.size() - 3);
    const std::string command = entry.command;
    addRecord(std::move(entry));
    if (!framed)
        return;

    // Filled under mu and carried out without it, so that a slow reply does not hold up the other
    // threads or the public methods.
    WritePlan plan;
    {
        std::lock_guard<std::mutex> lock(mu);
        // Silence and reset stop a command before the model sees it, unlike a dropped reply
        // further down, where the command has been carried out.
        if (silent || inReset)
            return;
        const Machine::Reply reply = machine.handle(command, now());
        // The command may have changed the buffer or the time of the next event, so the value file
        // is brought in step before the reply goes out, and boardLoop() is woken to plan its sleep
        // anew.
        syncGpio();
        boardCv.notify_all();

        std::string text = reply.text;
        bool answer = reply.answer;
        // Further leading ~ characters are skipped, so a script's prefix is written without them.
        const std::size_t start = command.find_first_not_of('~');
        const std::string bare = start == std::string::npos ? std::string() : command.substr(start);
        for (auto it = scripts.begin(); it != scripts.end(); ++it) {
            if (bare.compare(0, it->prefix.size(), it->prefix) != 0)
                continue;
            text = it->reply;
            answer = true;
            // The reply was copied out above. erase() makes the iterator invalid, so the search
            // has to end here; it ends for lasting scripts too, as the first match wins.
            if (it->times > 0 && --it->times == 0)
                scripts.erase(it);
            break;
        }
        if (!answer)
            return;
        // A dropped reply leaves the faults below pending for the next one.
        if (dropCount > 0) {
            --dropCount;
            return;
        }
        // From here the faults stack in a fixed order: garbage replaces the text, a long line
        // replaces that in turn, the NUL goes into the result, and doubling comes last, so that a
        // plain repeat carries the NUL twice.
        if (garbageCount > 0) {
            --garbageCount;
            text = kGarbage;
        }
        if (longPending) {
            longPending = false;
            text.assign(longBytes, 'x');
        }
        if (nulPending) {
            nulPending = false;
            // Position 2 in "ok\r\n" puts the NUL between the k and the carriage return; a
            // position past the end is pulled back to the end.
            text.insert(std::min(nulPosition, text.size()), 1, '\0');
        }
        if (doublePending) {
            doublePending = false;
            text += doubleExtra.empty() ? text : doubleExtra;
        }
        plan.lineFeedFirst = lineFeedPending;
        lineFeedPending = false;
        if (splitCount > 0) {
            --splitCount;
            plan.pieces = splitPieces;
            plan.gap = splitGap;
        }
        if (trickleGap.count() > 0) {
            plan.trickle = true;
            plan.gap = trickleGap;
        }
        plan.delay = replyDelay;
        // A 20 byte reply waits 1000 + 87 * 20 = 2740 us on top of replyDelay, or 1000 us when the
        // line's pacing accounts for the bytes. Ten bits at 115200 baud last 86.8 us.
        if (!answerInstantly)  // processing, plus 10 bits a byte at 115200 baud unless the line paces them
            plan.delay += std::chrono::microseconds(1000 + (lineBytesPerSecond > 0 ? 0 : 87 * static_cast<long>(text.size())));
        plan.text = std::move(text);
    }

    if (paced && !plan.trickle) {
        // The reply's bytes follow the request's last one after the delay.
        outLineFree = std::max(outLineFree, inLineFree + plan.delay);
    } else if (!pause(plan.delay)) {
        return;
    }
    // The reply's own text is not sent. The loop keeps the reader thread, so further requests wait
    // unread until the gap is set to 0 or the simulator stops; a new positive gap does not change
    // the pace of a trickle under way.
    if (plan.trickle) {
        // Line noise: a byte at a time, never a line end, until cleared.
        for (;;) {
            {
                std::lock_guard<std::mutex> lock(mu);
                if (trickleGap.count() <= 0)
                    return;
            }
            writeLine(".");
            if (!pause(plan.gap))
                return;
        }
    }
    if (plan.lineFeedFirst) {
        if (!writePaced("\n"))
            return;
        if (!pause(std::chrono::milliseconds(10)))
            return;
    }
    // No more pieces than bytes, and at least one, so that an empty text does not divide by zero.
    // 10 bytes in 3 pieces go as 3, 3 and 4: the last takes the remainder.
    const std::size_t pieces = std::max<std::size_t>(1, std::min<std::size_t>(plan.pieces, plan.text.size()));
    const std::size_t size = plan.text.size() / pieces;
    std::size_t at = 0;
    for (std::size_t i = 0; i < pieces; ++i) {
        const std::size_t len = (i + 1 == pieces) ? plan.text.size() - at : size;
        if (!writePaced(plan.text.substr(at, len)))
            return;
        at += len;
        if (i + 1 < pieces && !pause(plan.gap))
            return;
    }
}

// Keeps mu except inside wait_until(), which gives it up while asleep; that is when commands and
// setters get their turn.
void BoardSim::Impl::boardLoop()
{
    std::unique_lock<std::mutex> lock(mu);
    while (!stopping) {
        const double t = now();
        machine.advance(t);
        syncGpio();
        idleCv.notify_all();
        // The sleep is planned for at least 1 ms, so that an event due now makes no busy loop, and
        // at most 100 ms, so that the value file and waiters are refreshed even when nothing is
        // due. A notify on boardCv can cut it short.
        const double next = std::clamp(machine.nextWake(t), t + 0.001, t + 0.1);
        boardCv.wait_until(lock, epoch + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(next)));
    }
}

void BoardSim::Impl::watcherLoop()
{
    const std::string dir = gpioDir(137);
    const std::string valuePath = dir + "/value";
    // The folder is watched and not the file, so a value file that is newly created or moved into
    // place is noticed as well. Without inotify ino is -1, which poll() ignores.
    const int ino = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (ino >= 0)
        ::inotify_add_watch(ino, dir.c_str(), IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_MOVED_TO);
    int last = 1;
    while (!stopping) {
        pollfd fds[2] = {{ino, POLLIN, 0}, {wake[0], POLLIN, 0}};
        ::poll(fds, 2, 20);  // the time-out is the fallback when inotify is missing
        if (stopping)
            break;
        writeReportWhenDue();
        // The events are just emptied out, or poll() would return at once on each turn; what
        // counts is the file's content, read below.
        if (ino >= 0) {
            char events[4096];
            while (::read(ino, events, sizeof events) > 0) {
            }
        }
        // An empty or unreadable file leaves -1 and is passed over: a writer that truncates first
        // leaves the file empty for a moment.
        int level = -1;
        const int fd = ::open(valuePath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            char c = 0;
            if (::read(fd, &c, 1) == 1)
                level = c == '0' ? 0 : 1;
            ::close(fd);
        }
        if (level < 0 || level == last)
            continue;
        // A pulse is low, then high. From the low level on, handleLine() lets no command through
        // to the model; the reset itself happens when the line rises.
        if (level == 0) {
            std::lock_guard<std::mutex> lock(mu);
            inReset = true;
        } else {
            // Recorded before the pulse is counted: whoever waits for the
            // count finds the pulse in the record ahead of what it sends next.
            addRecord({nowMs(), "reset pulse", std::string(), RecordEntry::Kind::Event});
            std::lock_guard<std::mutex> lock(mu);
            machine.resetBoard(now());
            inReset = false;
            ++resetPulses;
            syncGpio();
        }
        last = level;
    }
    if (ino >= 0)
        ::close(ino);
}

// ---------------------------------------------------------------------------

BoardSim::BoardSim(std::string root)
    : BoardSim(std::move(root), Options())
{
}

BoardSim::BoardSim(std::string root, Options options)
    : d(new Impl(std::move(root), options))
{
}

// The threads work on the Impl object, so they must have ended before it goes away.
BoardSim::~BoardSim()
{
    stop();
}

// A call while running returns true and changes nothing. Faults, model and the record in memory
// are not reset, so settings made before the first start or in an earlier run stay in force.
bool BoardSim::start()
{
    std::lock_guard<std::mutex> life(d->lifeMu);
    if (d->running)
        return true;
    d->error.clear();
    return d->start();
}

// A start that failed needs no stop(): Impl::start() has then already cleared up and running is
// still false.
void BoardSim::stop()
{
    std::lock_guard<std::mutex> life(d->lifeMu);
    if (d->running)
        d->stop();
}

bool BoardSim::isRunning() const { return d->running; }

std::string BoardSim::errorString() const
{
    std::lock_guard<std::mutex> life(d->lifeMu);
    return d->error;
}

const std::string& BoardSim::root() const { return d->root; }
std::string BoardSim::devicePath() const { return d->path("/dev/ttyS2"); }

std::string BoardSim::ptyPath() const
{
    std::lock_guard<std::mutex> life(d->lifeMu);
    return d->pty;
}

std::string BoardSim::gpioValuePath(int pin) const { return d->gpioDir(pin) + "/value"; }
std::string BoardSim::recordFilePath() const { return d->path("/sim/record.log"); }

// ---- Record ----

std::vector<std::string> BoardSim::commands() const
{
    std::lock_guard<std::mutex> lock(d->recMu);
    return d->cmds;
}

std::vector<RecordEntry> BoardSim::record() const
{
    std::lock_guard<std::mutex> lock(d->recMu);
    return d->entries;
}

// Taken before an action and passed on as first or fromIndex, this limits a later look to the
// commands that came after it.
std::size_t BoardSim::commandCount() const
{
    std::lock_guard<std::mutex> lock(d->recMu);
    return d->cmds.size();
}

std::vector<std::string> BoardSim::commandsFrom(std::size_t first) const
{
    std::lock_guard<std::mutex> lock(d->recMu);
    if (first >= d->cmds.size())
        return {};
    return std::vector<std::string>(d->cmds.begin() + static_cast<std::ptrdiff_t>(first), d->cmds.end());
}

// Command indexes begin again at 0, so a count taken earlier no longer fits. The record file is
// left as it is.
void BoardSim::clearRecord()
{
    std::lock_guard<std::mutex> lock(d->recMu);
    d->entries.clear();
    d->cmds.clear();
}

bool BoardSim::waitForCommand(const std::string& text, std::chrono::milliseconds timeout, std::size_t fromIndex) const
{
    return waitForCommand([&text](const std::string& c) { return c == text; }, timeout, fromIndex);
}

// pred runs with recMu held, so it must not call this object's record methods. `checked` lives on
// between wake-ups, so a command is tested once; those already recorded from fromIndex on count
// too.
bool BoardSim::waitForCommand(const std::function<bool(const std::string&)>& pred, std::chrono::milliseconds timeout,
                              std::size_t fromIndex) const
{
    std::unique_lock<std::mutex> lock(d->recMu);
    std::size_t checked = fromIndex;
    return d->recCv.wait_for(lock, timeout, [&] {
        for (; checked < d->cmds.size(); ++checked)
            if (pred(d->cmds[checked]))
                return true;
        return false;
    });
}

// Counts from the start of the record and not from the call, so commands already there are
// included.
bool BoardSim::waitForCommandCount(std::size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(d->recMu);
    return d->recCv.wait_for(lock, timeout, [&] { return d->cmds.size() >= count; });
}

// ---- Timing ----

void BoardSim::setAnswerInstantly(bool on)
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->answerInstantly = on;
}

bool BoardSim::answerInstantly() const
{
    std::lock_guard<std::mutex> lock(d->mu);
    return d->answerInstantly;
}

// 0 or less turns pacing off. A new rate applies from the next request on, and to the later pieces
// of a paced reply.
void BoardSim::setLineBytesPerSecond(int bytesPerSecond)
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->lineBytesPerSecond = std::max(0, bytesPerSecond);
}

int BoardSim::lineBytesPerSecond() const
{
    return d->pacing();
}

void BoardSim::setSpeedFactor(double factor)
{
    setMotionSpeedFactor(factor);
    setHeatSpeedFactor(factor);
}

// boardLoop() may be asleep until an event timed at the old speed, so it is woken to work out the
// time afresh.
void BoardSim::setMotionSpeedFactor(double factor)
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->machine.setMotionSpeed(factor, d->now());
    d->boardCv.notify_all();
}

void BoardSim::setMotionHold(bool on)
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->machine.setMotionHold(on, d->now());
    d->boardCv.notify_all();
}

// The model is brought up to now first, so the new prefix has no say over what was due before this
// call.
void BoardSim::holdAt(const std::string& prefix)
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->machine.advance(d->now());
    d->machine.holdAt = prefix;
    d->boardCv.notify_all();
}

bool BoardSim::motionHeld() const
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->machine.advance(d->now());
    return d->machine.motionHeld;
}

// Time up to now is settled at the old factor; otherwise the whole stretch since the last step
// would be reckoned at the new one. A negative factor is ignored.
void BoardSim::setHeatSpeedFactor(double factor)
{
    std::lock_guard<std::mutex> lock(d->mu);
    d->machine.advance(d->now());
    if (factor >= 0)
        d->machine.heatSpeed = factor;  // 0 holds both temperatures where they are
    d->boardCv.notify_all();
}

// Moves the model on by itself, so it also works while no board thread runs; the 10 ms limit on
// each wait covers that case. The buffer is looked at before the deadline, so a time-out of 0
// still gives one look.
bool BoardSim::waitUntilIdle(std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(d->mu);
    const auto deadline = Clock::now() + timeout;
    while (true) {
        d->machine.advance(d->now());
        if (!d->machine.bufferBusy())
            return true;
        if (Clock::now() >= deadline)
            return false;
        d->idleCv.wait_for(lock, std::chrono::milliseconds(10));
    }
}

// ---- Faults ----

#define SIM_LOCKED std::lock_guard<std::mutex> lock(d->mu)

// SIM_LOCKED declares a lock that lasts to the end of the function. The mutex is not recursive, so
// methods that use the macro must not call one another.
void BoardSim::setSilent(bool on) { SIM_LOCKED; d->silent = on; }
void BoardSim::dropReplies(int count) { SIM_LOCKED; d->dropCount = std::max(0, count); }
void BoardSim::setReplyDelay(std::chrono::milliseconds delay) { SIM_LOCKED; d->replyDelay = delay; }

// Below 1 piece counts as 1, which leaves a reply whole. count is in replies, and 0 ends the
// splitting.
void BoardSim::splitReplies(int pieces, int count, std::chrono::milliseconds gap)
{
    SIM_LOCKED;
    d->splitPieces = std::max(1, pieces);
    d->splitCount = std::max(0, count);
    d->splitGap = gap;
}

// An empty extraLine asks for the reply itself to be sent twice. Other text gets \r\n unless it
// already ends in a line feed, so "ok" goes out as a full line.
void BoardSim::doubleNextReply(const std::string& extraLine)
{
    SIM_LOCKED;
    d->doublePending = true;
    d->doubleExtra = extraLine;
    if (!d->doubleExtra.empty() && d->doubleExtra.back() != '\n')
        d->doubleExtra += "\r\n";
}

void BoardSim::nulInNextReply(std::size_t position)
{
    SIM_LOCKED;
    d->nulPending = true;
    d->nulPosition = position;
}

void BoardSim::longLineNextReply(std::size_t bytes)
{
    SIM_LOCKED;
    d->longPending = true;
    d->longBytes = bytes;
}

void BoardSim::lineFeedBeforeNextReply() { SIM_LOCKED; d->lineFeedPending = true; }
void BoardSim::garbageNextReply(int count) { SIM_LOCKED; d->garbageCount = std::max(0, count); }

// The value file is brought in step here and does not wait for boardLoop()'s next turn.
void BoardSim::setSlotsStuckAtZero(bool on)
{
    SIM_LOCKED;
    d->machine.slotsStuckAtZero = on;
    d->syncGpio();
}

void BoardSim::setSlotsReportedZero(bool on)
{
    SIM_LOCKED;
    d->machine.slotsReportedZero = on;
}

// 0 also ends a trickle under way, as handleLine() looks at this value before each byte.
void BoardSim::setTrickle(std::chrono::milliseconds gap)
{
    SIM_LOCKED;
    d->trickleGap = gap;
}

void BoardSim::setGpioStuckHigh(bool on)
{
    SIM_LOCKED;
    d->gpioStuckHigh = on;
    d->syncGpio();
}

void BoardSim::setTemperatureRunaway(bool on)
{
    SIM_LOCKED;
    d->machine.advance(d->now());
    d->machine.runaway = on;
}

// times of 0 counts as 1. Unless raw is set, a reply without a line feed at its end gets \r\n. The
// script goes to the end of the list, so an older one that matches the same command is used first
// until it is spent.
void BoardSim::scriptReply(const std::string& prefix, const std::string& reply, int times, bool raw)
{
    SIM_LOCKED;
    Script s{prefix, reply, times == 0 ? 1 : times};
    if (!raw && (s.reply.empty() || s.reply.back() != '\n'))
        s.reply += "\r\n";
    d->scripts.push_back(std::move(s));
}

void BoardSim::clearScriptedReplies() { SIM_LOCKED; d->scripts.clear(); }

// Ends faults, holds, unasked reports and scripts, but leaves settings such as speeds, line rate,
// answerInstantly and slot capacity. The model is advanced before runaway is cleared, so the time
// up to now still runs under the old flag.
void BoardSim::clearFaults()
{
    SIM_LOCKED;
    d->silent = false;
    d->machine.setMotionHold(false, d->now());
    d->machine.holdAt.clear();
    d->dropCount = 0;
    d->replyDelay = std::chrono::milliseconds(0);
    d->splitCount = 0;
    d->doublePending = d->nulPending = d->longPending = d->lineFeedPending = false;
    d->garbageCount = 0;
    d->machine.slotsStuckAtZero = false;
    d->machine.slotsReportedZero = false;
    d->trickleGap = std::chrono::milliseconds(0);
    d->reportPeriod = std::chrono::milliseconds(0);
    d->gpioStuckHigh = false;
    d->machine.advance(d->now());
    d->machine.runaway = false;
    d->scripts.clear();
    d->syncGpio();
}

// The first report comes one full period from now; 0 or less turns them off. watcherLoop() looks
// about every 20 ms, so shorter periods are not kept exactly.
void BoardSim::setUnsolicitedReports(std::chrono::milliseconds period)
{
    SIM_LOCKED;
    d->reportPeriod = period;
    d->nextReport = Clock::now() + period;
}

// Goes straight to the line, past faults, pacing and the record. lifeMu is held so that stop()
// cannot close the master during the write; with no line open the bytes are dropped.
void BoardSim::injectBytes(const std::string& bytes)
{
    std::lock_guard<std::mutex> life(d->lifeMu);
    if (d->master >= 0)
        d->writeLine(bytes);
}

// ---- State ----

#define SIM_ADVANCED SIM_LOCKED; d->machine.advance(d->now())

// SIM_ADVANCED brings the model up to now under the lock, so a getter answers for this moment and
// a setter changes a settled state. It does not need the board thread, so values move on even
// while stopped.
double BoardSim::nozzleTemp() const { SIM_ADVANCED; return d->machine.nozzle; }
double BoardSim::bedTemp() const { SIM_ADVANCED; return d->machine.bed; }
double BoardSim::nozzleTarget() const { SIM_ADVANCED; return d->machine.nozzleTarget; }
double BoardSim::bedTarget() const { SIM_ADVANCED; return d->machine.bedTarget; }
void BoardSim::setNozzleTemp(double c) { SIM_ADVANCED; d->machine.nozzle = c; }
void BoardSim::setBedTemp(double c) { SIM_ADVANCED; d->machine.bed = c; }
void BoardSim::setNozzleTarget(double c) { SIM_ADVANCED; d->machine.nozzleTarget = c; }
void BoardSim::setBedTarget(double c) { SIM_ADVANCED; d->machine.bedTarget = c; }
void BoardSim::setAmbient(double c) { SIM_ADVANCED; d->machine.ambient = c; }

double BoardSim::position(Axis axis) const { SIM_ADVANCED; return d->machine.logical(axisIndex(axis)); }
void BoardSim::setPosition(Axis axis, double value) { SIM_ADVANCED; d->machine.setLogical(axisIndex(axis), value); }
double BoardSim::machinePosition(Axis axis) const { SIM_ADVANCED; return d->machine.machinePos[axisIndex(axis)]; }
void BoardSim::setMachinePosition(Axis axis, double value) { SIM_ADVANCED; d->machine.setMachine(axisIndex(axis), value); }
double BoardSim::startPosition(Axis axis) { return Machine::kStartPosition[axisIndex(axis)]; }
// E is answered with false without asking the model.
bool BoardSim::endstopHit(Axis axis) const { SIM_ADVANCED; return axis != Axis::E && d->machine.endstop(axisIndex(axis)); }
bool BoardSim::isMoving() const { SIM_ADVANCED; return d->machine.bufferBusy(); }
// No step of the model is taken first here, so the value is as the last command or step left it.
double BoardSim::feedRate() const { SIM_LOCKED; return d->machine.feed; }
bool BoardSim::absolutePositioning() const { SIM_LOCKED; return d->machine.absXYZ; }
bool BoardSim::absoluteExtrusion() const { SIM_LOCKED; return d->machine.absE; }

int BoardSim::freeSlots() const { SIM_ADVANCED; return d->machine.freeSlots(); }
int BoardSim::slotCapacity() const { SIM_LOCKED; return d->machine.capacity; }

// At least one slot. A new capacity can change whether the buffer counts as full, hence the
// syncGpio().
void BoardSim::setSlotCapacity(int slots)
{
    SIM_ADVANCED;
    d->machine.capacity = std::max(1, slots);
    d->syncGpio();
}

std::vector<std::string> BoardSim::bufferedCommands() const { SIM_ADVANCED; return d->machine.bufferedCommands(); }
int BoardSim::overfillCount() const { SIM_LOCKED; return d->machine.overfills; }
void BoardSim::resetOverfillCount() { SIM_LOCKED; d->machine.overfills = 0; }

int BoardSim::servoAngle() const { SIM_LOCKED; return d->machine.servoAngle; }
bool BoardSim::probeDeployed() const { SIM_LOCKED; return d->machine.probeDeployed; }

void BoardSim::setServoAngle(int angle, bool deployed)
{
    SIM_LOCKED;
    d->machine.servoAngle = std::clamp(angle, 0, 255);
    d->machine.probeDeployed = deployed;
}

void BoardSim::setProbeSurface(std::function<double(double, double)> surface)
{
    SIM_LOCKED;
    d->machine.probeSurface = std::move(surface);
}

bool BoardSim::lightOn() const { SIM_LOCKED; return d->machine.light; }
void BoardSim::setLightOn(bool on) { SIM_LOCKED; d->machine.light = on; }
bool BoardSim::motorsOn() const { SIM_LOCKED; return d->machine.motors; }
int BoardSim::fanSpeed() const { SIM_ADVANCED; return d->machine.fan; }

// The table is keyed with A for the extruder, so E and A give the same value; an unknown letter
// gives 0.0.
double BoardSim::stepsPerUnit(char axis) const
{
    SIM_LOCKED;
    const auto it = d->machine.stepsPerUnit.find(axis == 'E' ? 'A' : axis);
    return it == d->machine.stepsPerUnit.end() ? 0.0 : it->second;
}

void BoardSim::setFilamentPresent(bool present) { SIM_LOCKED; d->machine.filamentPresent = present; }
bool BoardSim::filamentPresent() const { SIM_LOCKED; return d->machine.filamentPresent; }
void BoardSim::setFirmwareVersion(const std::string& version) { SIM_LOCKED; d->machine.firmwareVersion = version; }
int BoardSim::resetPulseCount() const { SIM_LOCKED; return d->resetPulses; }

bool BoardSim::waitForResetPulse(std::chrono::milliseconds timeout, int count) const
{
    std::unique_lock<std::mutex> lock(d->recMu);
    // The pulse count is written under mu before the event enters the record.
    return d->recCv.wait_for(lock, timeout, [&] {
        std::lock_guard<std::mutex> state(d->mu);
        return d->resetPulses >= count;
    });
}

#undef SIM_ADVANCED
#undef SIM_LOCKED

// ---- Control lines ----

bool BoardSim::control(const std::string& rawLine, std::string* message)
{
    auto reply = [message](bool ok, const std::string& text) {
        if (message)
            *message = text;
        return ok;
    };
    std::string line = rawLine;
    // Blanks at the end go too, so injected text or a scripted reply that must end in a space has
    // to spell it as \x20.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::string rest;
    std::getline(in, rest);
    // rest is kept whole beside args: script, inject and hold-at need their text with its inner
    // spaces, while other verbs read word by word.
    rest.erase(0, rest.find_first_not_of(' ') == std::string::npos ? rest.size() : rest.find_first_not_of(' '));
    std::istringstream args(rest);

    auto onOff = [&](bool& out) {
        std::string v;
        args >> v;
        if (v == "on" || v == "1") { out = true; return true; }
        if (v == "off" || v == "0") { out = false; return true; }
        return false;
    };
    // A missing optional value leaves `out` at the default set before the call. A value that is
    // present must be a number to its last character, optional or not: "5x" is refused because
    // strtod() stops at the x.
    auto number = [&](double& out, bool optional) {
        std::string v;
        if (!(args >> v))
            return optional;
        char* end = nullptr;
        out = std::strtod(v.c_str(), &end);
        return end != v.c_str() && *end == '\0';
    };

    bool flag = false;
    double a = 0, b = 0, c = 0;
    // Blank lines and # comments succeed with an empty message, so a list of control lines may
    // contain both.
    if (verb.empty() || verb[0] == '#')
        return reply(true, "");
    if (verb == "silent") {
        if (!onOff(flag)) return reply(false, "usage: silent on|off");
        setSilent(flag);
    } else if (verb == "drop") {
        a = 1;
        if (!number(a, true)) return reply(false, "usage: drop [COUNT]");
        dropReplies(static_cast<int>(a));
    } else if (verb == "delay") {
        if (!number(a, false)) return reply(false, "usage: delay MS");
        setReplyDelay(std::chrono::milliseconds(static_cast<long>(a)));
    } else if (verb == "split") {
        b = 1;
        c = 20;
        if (!number(a, false) || !number(b, true) || !number(c, true))
            return reply(false, "usage: split PIECES [COUNT [GAP_MS]]");
        splitReplies(static_cast<int>(a), static_cast<int>(b), std::chrono::milliseconds(static_cast<long>(c)));
    } else if (verb == "double") {
        doubleNextReply(unescape(rest));
    } else if (verb == "nul") {
        a = 2;
        if (!number(a, true)) return reply(false, "usage: nul [POSITION]");
        nulInNextReply(static_cast<std::size_t>(a));
    } else if (verb == "long") {
        a = 512;
        if (!number(a, true)) return reply(false, "usage: long [BYTES]");
        longLineNextReply(static_cast<std::size_t>(a));
    } else if (verb == "lf") {
        lineFeedBeforeNextReply();
    } else if (verb == "garbage") {
        a = 1;
        if (!number(a, true)) return reply(false, "usage: garbage [COUNT]");
        garbageNextReply(static_cast<int>(a));
    } else if (verb == "slots-stuck") {
        if (!onOff(flag)) return reply(false, "usage: slots-stuck on|off");
        setSlotsStuckAtZero(flag);
    } else if (verb == "slots-zero") {
        if (!onOff(flag)) return reply(false, "usage: slots-zero on|off");
        setSlotsReportedZero(flag);
    } else if (verb == "report") {
        if (!number(a, false)) return reply(false, "usage: report PERIOD_MS");
        setUnsolicitedReports(std::chrono::milliseconds(static_cast<long>(a)));
    } else if (verb == "trickle") {
        if (!number(a, false)) return reply(false, "usage: trickle GAP_MS");
        setTrickle(std::chrono::milliseconds(static_cast<long>(a)));
    } else if (verb == "gpio-stuck") {
        if (!onOff(flag)) return reply(false, "usage: gpio-stuck on|off");
        setGpioStuckHigh(flag);
    } else if (verb == "runaway") {
        if (!onOff(flag)) return reply(false, "usage: runaway on|off");
        setTemperatureRunaway(flag);
    } else if (verb == "script") {
        // script [once|always|N] PREFIX => REPLY
        std::string body = rest;
        // "script 2 M105 => ok" gives times 2, prefix M105 and reply ok; "script M105 => ok" has
        // no count word, so the body stays whole and times is 1. "always" becomes -1, which is not
        // counted down.
        int times = 1;
        const std::size_t sp = body.find(' ');
        const std::string first = body.substr(0, sp);
        if (first == "once" || first == "always" || (!first.empty() && first.find_first_not_of("0123456789") == std::string::npos)) {
            times = first == "once" ? 1 : first == "always" ? -1 : std::atoi(first.c_str());
            body = sp == std::string::npos ? std::string() : body.substr(sp + 1);
        }
        // The first arrow divides, so the reply may contain another. An arrow at position 0 would
        // leave an empty prefix, which matches each command, and is refused.
        const std::size_t arrow = body.find(" => ");
        if (arrow == std::string::npos || arrow == 0)
            return reply(false, "usage: script [once|always|N] PREFIX => REPLY");
        scriptReply(body.substr(0, arrow), unescape(body.substr(arrow + 4)), times);
    } else if (verb == "unscript") {
        clearScriptedReplies();
    } else if (verb == "clear") {
        clearFaults();
    } else if (verb == "speed") {
        if (!number(a, false) || a <= 0) return reply(false, "usage: speed FACTOR");
        setSpeedFactor(a);
    } else if (verb == "hold") {
        if (!onOff(flag)) return reply(false, "usage: hold on|off");
        setMotionHold(flag);
    } else if (verb == "hold-at") {
        if (rest.empty()) return reply(false, "usage: hold-at PREFIX");
        holdAt(rest);
    } else if (verb == "heat-speed") {
        if (!number(a, false) || a < 0) return reply(false, "usage: heat-speed FACTOR");
        setHeatSpeedFactor(a);
    } else if (verb == "probe") {
        if (!number(a, false)) return reply(false, "usage: probe HEIGHT");
        const double height = a;
        setProbeSurface([height](double, double) { return height; });
    } else if (verb == "probe-grid") {
        // Nine heights must be given; a missing or bad one returns before the surface in use is
        // changed.
        std::array<double, 9> heights{};
        for (double& h : heights)
            if (!number(h, false)) return reply(false, "usage: probe-grid H1 ... H9");
        setProbeSurface(detail::gridSurface(heights));
    } else if (verb == "instant") {
        if (!onOff(flag)) return reply(false, "usage: instant on|off");
        setAnswerInstantly(flag);
    } else if (verb == "baud") {
        if (!number(a, false) || a < 0) return reply(false, "usage: baud RATE");
        // 115200 gives 11520 bytes a second; a rate below 10 comes out as 0 and so leaves the line
        // unpaced.
        setLineBytesPerSecond(static_cast<int>(a / 10));  // 8N1: ten bits a byte
    } else if (verb == "slots") {
        if (!number(a, false) || a < 1) return reply(false, "usage: slots N");
        setSlotCapacity(static_cast<int>(a));
    } else if (verb == "nozzle" || verb == "bed") {
        if (!number(a, false)) return reply(false, "usage: " + verb + " CELSIUS");
        verb == "nozzle" ? setNozzleTemp(a) : setBedTemp(a);
    } else if (verb == "filament") {
        if (!onOff(flag)) return reply(false, "usage: filament on|off");
        setFilamentPresent(flag);
    } else if (verb == "firmware") {
        if (rest.empty()) return reply(false, "usage: firmware VERSION");
        setFirmwareVersion(rest);
    } else if (verb == "inject") {
        injectBytes(unescape(rest));
    } else if (verb == "status") {
        // Each getter takes its lock for itself, so while the model moves the values belong to
        // slightly different moments.
        std::ostringstream out;
        out << "nozzle " << nozzleTemp() << "/" << nozzleTarget() << " bed " << bedTemp() << "/" << bedTarget()
            << " X " << position(Axis::X) << " Y " << position(Axis::Y) << " Z " << position(Axis::Z) << " E "
            << position(Axis::E) << " free " << freeSlots() << "/" << slotCapacity() << " overfills "
            << overfillCount() << " commands " << commandCount() << " resets " << resetPulseCount() << " servo "
            << servoAngle() << (probeDeployed() ? " deployed" : " stowed") << " light " << (lightOn() ? "on" : "off")
            << " motors " << (motorsOn() ? "on" : "off") << (absolutePositioning() ? " G90" : " G91") << " steps X "
            << stepsPerUnit('X') << " Y " << stepsPerUnit('Y') << " Z " << stepsPerUnit('Z') << " A " << stepsPerUnit('A');
        return reply(true, out.str());
    } else {
        return reply(false, "unknown control line: " + line);
    }
    return reply(true, "ok");
}

}  // namespace sim
