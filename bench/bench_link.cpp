// Immediate exchanges per second with the board simulator answering at once,
// beside the bare round trip of a pseudo-terminal measured in the same run:
// the ratio shows what the link itself costs per exchange.
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tools/devicepaths.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

// Exchanges per second of the bare pseudo-terminal, once measured.
double g_bareRate = 0.0;

double ratePerSecond(benchmark::State& state, std::chrono::steady_clock::time_point start)
{
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return seconds > 0 ? static_cast<double>(state.iterations()) / seconds : 0.0;
}

std::string makeRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-link-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

void makeRaw(int fd)
{
    termios t;
    ::tcgetattr(fd, &t);
    ::cfmakeraw(&t);
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
    ::tcsetattr(fd, TCSANOW, &t);
}

// A bare pseudo-terminal whose far side echoes a fixed reply line for every
// request line: the floor under any exchange over a pty.
void BM_BarePtyRoundTrip(benchmark::State& state)
{
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ::grantpt(master);
    ::unlockpt(master);
    const int slave = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    makeRaw(master);
    makeRaw(slave);
    std::atomic<bool> stop{false};
    std::thread echo([&] {
        char buf[512];
        std::string pending;
        while (!stop) {
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0)
                break;
            pending.append(buf, static_cast<size_t>(n));
            size_t pos;
            while ((pos = pending.find('\n')) != std::string::npos) {
                pending.erase(0, pos + 1);
                static const char reply[] = "T:25 /0 B:24 /0\r\n";
                if (::write(master, reply, sizeof reply - 1) < 0)
                    return;
            }
        }
    });
    const std::string request = "~M105\r\n";
    char buf[512];
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ::tcflush(slave, TCIOFLUSH);
        if (::write(slave, request.data(), request.size()) < 0)
            break;
        size_t got = 0;
        while (got < 3 || buf[got - 1] != '\n') {
            const ssize_t n = ::read(slave, buf + got, sizeof buf - got);
            if (n <= 0)
                break;
            got += static_cast<size_t>(n);
        }
    }
    stop = true;
    static const char wake[] = "\n";
    if (::write(slave, wake, 1) < 0) {
    }
    echo.join();
    g_bareRate = ratePerSecond(state, start);
    ::close(slave);
    ::close(master);
    state.counters["exchanges/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BarePtyRoundTrip)->UseRealTime();

// The link is one per process, so one simulator serves every run.
sim::BoardSim& board()
{
    static sim::BoardSim::Options options = [] {
        sim::BoardSim::Options o;
        o.recordFile = false;
        o.recordInMemory = false;
        return o;
    }();
    static sim::BoardSim b(DevicePaths::root(), options);
    return b;
}

void BM_ImmediateExchange(benchmark::State& state)
{
    if (!board().isRunning() && !board().start()) {
        state.SkipWithError("simulator did not start");
        return;
    }
    SerialObject* link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
    if (!link) {
        state.SkipWithError("no link");
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const QString reply = link->serialCheckCode(QStringLiteral("M105"));
        benchmark::DoNotOptimize(reply);
    }
    const double rate = ratePerSecond(state, start);
    state.counters["exchanges/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // The link's exchange rate as a share of the bare pty's, measured in
    // this run just before.
    if (g_bareRate > 0)
        state.counters["ratio_to_bare_pty"] = rate / g_bareRate;
}
BENCHMARK(BM_ImmediateExchange)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    const std::string root = makeRoot();
    ::setenv("SIM_ROOT", root.c_str(), 1);
    DevicePaths::setRoot(root);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    board().stop();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
