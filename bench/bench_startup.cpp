// Time from process start to the home screen, and the peak memory of the
// program, beside a bare Qt application that shows an empty 272 x 480 window,
// measured in the same run. Two boots: a normal one, on the complete
// configuration an earlier start left behind, and the first boot, whose
// configuration holds a single key so that the program writes every other
// one. Offscreen, simulator answering at once, buzzer off; the start-up's
// fixed pause after stopping the board is subtracted. "x_bare" is a boot's
// time over the bare window's.
#include "sim/BoardSim.h"
#include "tests/support/testpaths.h"
#include "tools/timings.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string g_self;
double g_bareSeconds = 0;  // mean time of the bare window, once measured

struct ChildResult {
    double seconds = -1;
    long maxRssKb = 0;
};

pid_t spawn(const std::vector<std::string>& argv, const std::string& root)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (!root.empty()) {
            ::setenv("SIM_ROOT", root.c_str(), 1);
            const std::string path = root + "/bin";
            ::setenv("PATH", path.c_str(), 1);
        }
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    return pid;
}

long reap(pid_t pid)
{
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    ::wait4(pid, &status, 0, &usage);
    return usage.ru_maxrss;
}

// The bare application: shows an empty window, then exits once it is exposed.
int runBare(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(272, 480);
    window.show();
    QTimer::singleShot(0, &app, [] { std::printf("shown\n"); std::fflush(stdout); QCoreApplication::exit(0); });
    return app.exec();
}

ChildResult startBare()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return {};
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(g_self.c_str(), g_self.c_str(), "--bare-window", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    char buf[16];
    const ssize_t n = ::read(fds[0], buf, sizeof buf);
    ChildResult r;
    if (n > 0)
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    ::close(fds[0]);
    r.maxRssKb = reap(pid);
    return r;
}

// A sandbox for the program whose configuration holds only the buzzer switch.
std::string makeSandbox()
{
    std::string pattern = (fs::temp_directory_path() / "bench-startup-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    const std::string root = pattern;
    fs::create_directories(root + "/opt/PROGRAM/log");
    fs::create_directories(root + "/opt/PROGRAM/config");
    fs::create_directories(root + "/opt/qt-4.8.6/lib/fonts");
    fs::create_directories(root + "/bin");
    fs::create_directories(root + "/data");
    std::error_code ec;
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", root + "/opt/qt-4.8.6/lib/fonts/code2000.ttf", ec);
    // Buzzer off, so the start-up tune's wait plays no part.
    std::ofstream(root + "/opt/PROGRAM/config/config.json") << "{ \"general\" : { \"buzzerStatus\" : false } }\n";
    return root;
}

// One start of the program in the sandbox `root`, up to the home screen.
ChildResult boot(const std::string& root)
{
    sim::BoardSim::Options options;
    options.recordFile = false;
    sim::BoardSim board(root, options);
    ChildResult r;
    if (!board.start())
        return r;
    const auto start = Clock::now();
    const pid_t pid = spawn({testsupport::touchscreenBinary()}, root);
    // The last start-up command of the main window: the home screen is shown right after.
    if (board.waitForCommand("M92 B93", std::chrono::seconds(60))) {
        const double fixedWaits = timings().startupAfterStopMs / 1000.0;
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count() - fixedWaits;
    }
    ::kill(pid, SIGTERM);
    r.maxRssKb = reap(pid);
    board.stop();
    return r;
}

// Runs `run` once per iteration; returns the mean time in seconds.
double report(benchmark::State& state, const std::function<ChildResult()>& run)
{
    double rss = 0;
    double total = 0;
    int count = 0;
    for (auto _ : state) {
        const ChildResult r = run();
        if (r.seconds < 0) {
            state.SkipWithError("child did not come up");
            return 0;
        }
        state.SetIterationTime(r.seconds);
        rss = std::max(rss, static_cast<double>(r.maxRssKb));
        total += r.seconds;
        ++count;
    }
    state.counters["peak_rss_kB"] = rss;
    const double mean = count > 0 ? total / count : 0;
    if (g_bareSeconds > 0)
        state.counters["x_bare"] = mean / g_bareSeconds;
    return mean;
}

void BM_BareQtWindow(benchmark::State& state)
{
    g_bareSeconds = report(state, startBare);
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// Later starts: the first start, not measured, completed the configuration.
void BM_NormalBootToHomeScreen(benchmark::State& state)
{
    const std::string root = makeSandbox();
    if (boot(root).seconds < 0) {
        state.SkipWithError("first start did not come up");
    } else {
        report(state, [&root] { return boot(root); });
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}
BENCHMARK(BM_NormalBootToHomeScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The first start: every iteration on a fresh sandbox.
void BM_FirstBootToHomeScreen(benchmark::State& state)
{
    report(state, [] {
        const std::string root = makeSandbox();
        const ChildResult r = boot(root);
        std::error_code ec;
        fs::remove_all(root, ec);
        return r;
    });
}
BENCHMARK(BM_FirstBootToHomeScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--bare-window") == 0)
        return runBare(argc, argv);
    g_self = fs::canonical("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
