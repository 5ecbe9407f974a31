// How late a 10 ms timer of the GUI thread fires while the Wi-Fi page is
// open, beside the idle figure measured in the same run: once with nothing
// else running, once while a scan with busy retries runs on a worker thread
// (as the page's scan thread does) and another thread pings the resolvers
// (as the connectivity thread does). Both go through the fake Wi-Fi tools.
#include "UI/wifipage.h"
#include "tests/support/testpaths.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "tools/toolrunner.h"
#include "wifi/wifi.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

std::string g_root;

void makeRoot()
{
    std::string pattern = (fs::temp_directory_path() / "bench-wifi-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    g_root = pattern;
    fs::create_directories(g_root + "/bin");
    fs::create_directories(g_root + "/sbin");
    fs::create_directories(g_root + "/fake/pids");
    for (const char* tool : {"iwlist", "ping"})
        fs::create_symlink(testsupport::fakeWifiTool(), g_root + "/bin/" + tool);
    fs::create_symlink(testsupport::fakeWifiTool(), g_root + "/sbin/iwlist");
    // The radio answers busy to every scan try.
    std::ofstream(g_root + "/fake/iwlist.busy") << "1000000\n";
    ::setenv("SIM_ROOT", g_root.c_str(), 1);
    ::setenv("PATH", (g_root + "/bin").c_str(), 1);
    DevicePaths::setRoot(g_root);
    mutableTimings().wifiScanRetryPauseMs = 5;
}

// Each iteration waits for one 10 ms single-shot timer and records how much
// later than 10 ms it fired.
void measureTimer(benchmark::State& state)
{
    double totalLateMs = 0;
    double worstLateMs = 0;
    for (auto _ : state) {
        QEventLoop loop;
        QElapsedTimer clock;
        clock.start();
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
        const double late = static_cast<double>(clock.nsecsElapsed()) / 1e6 - 10.0;
        totalLateMs += late;
        worstLateMs = std::max(worstLateMs, late);
    }
    state.counters["late_ms_mean"] = totalLateMs / static_cast<double>(state.iterations());
    state.counters["late_ms_worst"] = worstLateMs;
    // Lateness as a share of the timer's own 10 ms.
    state.counters["late_to_interval"] = totalLateMs / static_cast<double>(state.iterations()) / 10.0;
}

void BM_TimerWithPageOpenIdle(benchmark::State& state)
{
    WIFIPage* page = new WIFIPage(nullptr);
    page->show();
    measureTimer(state);
    page->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TimerWithPageOpenIdle)->Iterations(100)->UseRealTime();

void BM_TimerWithPageOpenWhileScanningAndPinging(benchmark::State& state)
{
    WIFIPage* page = new WIFIPage(nullptr);
    page->show();
    std::atomic<bool> stop{false};
    WIFINAMESPACE::Wifi wifi("/sbin/iwlist", "wlan0", nullptr);
    std::thread scanner([&] {
        while (!stop) {
            QList<WIFINAMESPACE::wifi_ap_t> found;
            wifi.scan(found);
        }
    });
    std::thread pinger([&] {
        while (!stop)
            ToolRunner::run({"ping", "-c", "5", "192.0.2.1"});
    });
    measureTimer(state);
    stop = true;
    scanner.join();
    pinger.join();
    page->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_TimerWithPageOpenWhileScanningAndPinging)->Iterations(100)->UseRealTime();

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv)
{
    makeRoot();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
