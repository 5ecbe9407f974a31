// The file browser's first page of a 5,000-file folder (seven "gx"
// thumbnails on it) beside listing the same folder bare with QDir, in one
// run. The browser reads the folder once, takes the entry types from it and
// each job file's time with one stat, sorts each suffix's group in memory and
// decodes the thumbnails of its first page; the ratio shows what that costs
// over a plain listing of names. The
// stats alone are measured too: the newest-first order cannot do without
// them, so their ratio is the floor of the browser's.
//
// `bench_browser --profile N` builds N pages and N bare listings outside the
// benchmark library, for an instruction count that a loaded machine does not
// disturb: valgrind --tool=callgrind --toggle-collect='*profiled*'.
#include "UI/showdisk.h"
#include "tools/devicepaths.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path g_root;
std::map<std::string, double> g_meanSeconds;
double g_medianRatio = 0;

void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

void putU32(std::string& s, int at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
}

std::string gxJob()
{
    QImage picture(200, 200, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    std::string header(60, '\0');
    const std::uint32_t start = 60 + static_cast<std::uint32_t>(png.size());
    putU32(header, 0x10, 60);
    putU32(header, 0x14, start);
    putU32(header, 0x18, start);
    return header + png.toStdString() + "M104 S210\nG28\n";
}

void makeFolder(const fs::path& dir)
{
    fs::create_directories(dir);
    const std::string gx = gxJob();
    for (int i = 0; i < 7; ++i)
        std::ofstream(dir / ("thumb" + std::to_string(i) + ".gx"), std::ios::binary) << gx;
    for (int i = 0; i < 4993; ++i)
        std::ofstream(dir / ("job" + std::to_string(i) + ".gcode")) << "M104 S210\n";
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// Each first page is followed by a bare listing of the same folder, and the
// ratio is that of their medians: the load of a shared machine, which comes
// and goes over seconds, then weighs on both alike.
void BM_BrowserFirstPage(benchmark::State& state)
{
    // On the device the home screen has loaded the fonts and icons before
    // the browser opens: one page untimed does the same here.
    delete new ShowDisk(FROM_LOCAL_MEMORY, nullptr);
    const QString path = QString::fromStdString((g_root / "data").string());
    std::vector<double> pages, bare;
    double total = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        ShowDisk* page = new ShowDisk(FROM_LOCAL_MEMORY, nullptr);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        total += seconds;
        pages.push_back(seconds);
        if (page->allItems().size() != 5000 || page->pageItems().size() != 7)
            state.SkipWithError("unexpected listing");
        delete page;

        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        const QStringList names = QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        bare.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(names);
        state.ResumeTiming();
    }
    g_meanSeconds["browser"] = total / static_cast<double>(state.iterations());
    g_medianRatio = median(pages) / median(bare);
    state.counters["ratio_to_bare_listing"] = g_medianRatio;
}

void BM_QDirBare(benchmark::State& state)
{
    const QString path = QString::fromStdString((g_root / "data").string());
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const QStringList names = QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (names.size() != 5000)
            state.SkipWithError("unexpected listing");
        benchmark::DoNotOptimize(names);
    }
    g_meanSeconds["qdir"] = total / static_cast<double>(state.iterations());
}

// The listing alone, without the page and its thumbnails.
void BM_ListingAlone(benchmark::State& state)
{
    const QString path = QString::fromStdString((g_root / "data").string());
    for (auto _ : state) {
        const auto entries = ShowDisk::listFolder(path);
        if (entries.size() != 5000)
            state.SkipWithError("unexpected listing");
        benchmark::DoNotOptimize(entries);
    }
}

// For an instruction profile (valgrind --tool=callgrind
// --toggle-collect='*profiled*'): the same work outside the benchmark
// library, after one warm-up page has loaded fonts and icons.
__attribute__((noinline)) void profiledPages(int runs)
{
    for (int i = 0; i < runs; ++i)
        delete new ShowDisk(FROM_LOCAL_MEMORY, nullptr);
}

__attribute__((noinline)) void profiledBareListings(int runs)
{
    const QString path = QString::fromStdString((g_root / "data").string());
    for (int i = 0; i < runs; ++i)
        benchmark::DoNotOptimize(QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot));
}

// The floor the newest-first order sets: one stat of every entry of the
// folder, which a bare listing of names does not need.
void BM_StatEachEntry(benchmark::State& state)
{
    const QString path = QString::fromStdString((g_root / "data").string());
    const QStringList names = QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (const QString& name : names) {
            struct stat st;
            if (::fstatat(folder, QFile::encodeName(name).constData(), &st, 0) != 0)
                state.SkipWithError("stat failed");
        }
        ::close(folder);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    g_meanSeconds["stat"] = total / static_cast<double>(state.iterations());
}

BENCHMARK(BM_BrowserFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDirBare)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatEachEntry)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qInstallMessageHandler(quiet);
    g_root = fs::temp_directory_path() / ("bench-browser-" + std::to_string(::getpid()));
    ::setenv("SIM_ROOT", g_root.c_str(), 1);
#ifdef SIMULATED_DEVICE
    DevicePaths::setRoot(g_root.string());
#endif
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    makeFolder(g_root / "data");

    if (argc == 3 && std::string(argv[1]) == "--profile") {
        const int runs = std::max(1, std::atoi(argv[2]));
        delete new ShowDisk(FROM_LOCAL_MEMORY, nullptr);
        profiledPages(runs);
        profiledBareListings(runs);
    } else {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }

    if (g_meanSeconds["qdir"] > 0) {
        std::printf("first browser page / bare QDir listing of 5,000 files: %.2f (medians of the two taken in turn: %.2f)\n",
                    g_meanSeconds["browser"] / g_meanSeconds["qdir"], g_medianRatio);
        std::printf("one stat per entry (the floor of the time order) / bare QDir listing: %.2f\n",
                    g_meanSeconds["stat"] / g_meanSeconds["qdir"]);
    }
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
