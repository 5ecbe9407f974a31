// The file browser's first page of a 5,000-file folder (seven "gx"
// thumbnails on it) beside listing the same folder bare with QDir, in one
// run. The browser reads the folder once, takes each job file's time with one
// stat and sorts each suffix's group in memory; the ratio shows what that
// costs over a plain listing of names.
#include "UI/showdisk.h"
#include "tools/devicepaths.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

fs::path g_root;
std::map<std::string, double> g_meanSeconds;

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

void BM_BrowserFirstPage(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        ShowDisk* page = new ShowDisk(FROM_LOCAL_MEMORY, nullptr);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (page->allItems().size() != 5000 || page->pageItems().size() != 7)
            state.SkipWithError("unexpected listing");
        delete page;
    }
    g_meanSeconds["browser"] = total / static_cast<double>(state.iterations());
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
        const QList<QFileInfo> entries = ShowDisk::listFolder(path);
        if (entries.size() != 5000)
            state.SkipWithError("unexpected listing");
        benchmark::DoNotOptimize(entries);
    }
}

BENCHMARK(BM_BrowserFirstPage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListingAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QDirBare)->Unit(benchmark::kMillisecond);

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

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    if (g_meanSeconds["qdir"] > 0)
        std::printf("first browser page / bare QDir listing of 5,000 files: %.2f\n",
                    g_meanSeconds["browser"] / g_meanSeconds["qdir"]);
    std::error_code ec;
    fs::remove_all(g_root, ec);
    return 0;
}
