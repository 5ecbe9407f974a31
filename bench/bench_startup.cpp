// Time from process start to the home screen, and the peak memory of the
// program, beside a bare Qt application that shows an empty 272 x 480 window,
// measured in the same run. Offscreen, simulator answering at once, buzzer
// off; the start-up's fixed pause after stopping the board is subtracted.
#include "sim/BoardSim.h"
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
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string g_self;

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

ChildResult startProgram(const std::string& binary)
{
    const std::string root = makeSandbox();
    sim::BoardSim::Options options;
    options.recordFile = false;
    sim::BoardSim board(root, options);
    ChildResult r;
    if (!board.start())
        return r;
    const auto start = Clock::now();
    const pid_t pid = spawn({binary}, root);
    // The last start-up command of the main window: the home screen is shown right after.
    if (board.waitForCommand("M92 B93", std::chrono::seconds(60))) {
        const double fixedWaits = timings().startupAfterStopMs / 1000.0;
        r.seconds = std::chrono::duration<double>(Clock::now() - start).count() - fixedWaits;
    }
    ::kill(pid, SIGTERM);
    r.maxRssKb = reap(pid);
    board.stop();
    std::error_code ec;
    fs::remove_all(root, ec);
    return r;
}

void report(benchmark::State& state, ChildResult (*run)())
{
    double rss = 0;
    for (auto _ : state) {
        const ChildResult r = run();
        if (r.seconds < 0) {
            state.SkipWithError("child did not come up");
            return;
        }
        state.SetIterationTime(r.seconds);
        rss = std::max(rss, static_cast<double>(r.maxRssKb));
    }
    state.counters["peak_rss_kB"] = rss;
}

ChildResult runBareOnce()
{
    return startBare();
}

ChildResult runProgramOnce()
{
    return startProgram(TOUCHSCREEN_BINARY);
}

void BM_BareQtWindow(benchmark::State& state)
{
    report(state, runBareOnce);
}
BENCHMARK(BM_BareQtWindow)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_StartupToHomeScreen(benchmark::State& state)
{
    report(state, runProgramOnce);
}
BENCHMARK(BM_StartupToHomeScreen)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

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
