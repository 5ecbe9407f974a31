// The update manager's archive digest over a 256 MiB file beside the host's
// md5sum in the same run (throughput ratio, CPU per MiB, resident memory
// growth), and the manifest check of an unpacked package of 5,000 files.
#include "UpdateManager/updatemanager.h"
#include "bench/measure.h"
#include "tools/devicepaths.h"

#include <benchmark/benchmark.h>

#include <QCryptographicHash>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// Measures UpdateManager's file digest against a spawned md5sum on the same 256 MiB file, and
// times its check of an unpacked package against a manifest. ground() prepares both cases once: it
// redirects DevicePaths to a temporary root, writes the big file, creates the manager and
// announces a package to it. The manifest benchmark depends on that prepared manager, so the order
// of steps in ground() matters. Results reach main() through the figures map, which supplies the
// closing ratios.
extern char** environ;

namespace {

constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kFileSize = 256 * kMiB;
constexpr int kManifestLines = 5000;

// One manager serves all the benchmarks. It is held by pointer so that main() can destroy it while
// root still exists.
struct Ground {
    std::string root;
    std::string bigFile;
    std::unique_ptr<UpdateManager> manager;
};

// Standard output of the digest lines goes nowhere while measuring.
class Quiet {
public:
    // Keeps a duplicate of the current stdout, then points descriptor 1 at /dev/null. Flushing
    // before the switch sends text already buffered to the real output. Each object saves whatever
    // it found, so nested instances restore correctly in reverse order.
    Quiet() : saved(::dup(STDOUT_FILENO))
    {
        std::fflush(stdout);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~Quiet()
    {
        // Flushes while descriptor 1 still leads to /dev/null; otherwise buffered digest lines
        // would appear once stdout is restored.
        std::fflush(stdout);
        ::dup2(saved, STDOUT_FILENO);
        ::close(saved);
    }

private:
    int saved;
};

Ground& ground()
{
    static Ground g = [] {
        Ground made;
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-md5-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        made.root = pattern;
        // The root is set before the manager is constructed, so paths it resolves through
        // DevicePaths land in the temporary tree.
        DevicePaths::setRoot(made.root);
        std::filesystem::create_directories(made.root + "/opt");
        made.bigFile = made.root + "/big.bin";
        std::ofstream out(made.bigFile, std::ios::binary);
        std::string block(kMiB, '\0');
        // The fixed seed makes the file identical from run to run, and both digest benchmarks read
        // this one file.
        uint32_t x = 99;
        for (size_t i = 0; i < kFileSize / kMiB; ++i) {
            for (char& c : block) {
                x = x * 1664525u + 1013904223u;
                c = char(x >> 24);
            }
            out << block;
        }
        // Closed explicitly so the last buffered bytes are on disk before anything hashes the
        // file.
        out.close();
        // Lives until the lambda returns, which silences the manager's construction and checkCB()
        // as well.
        Quiet quiet;
        made.manager = std::make_unique<UpdateManager>();

        // A ready package whose unpack directory holds 5,000 listed files.
        const std::string kind = UpdateManager::kindDirectory(3);
        const std::string archive = kind + "software.tar.gz";
        // The temporary stream closes at the end of the statement, so the archive is complete
        // before checkCB() is called.
        std::ofstream(archive) << "archive";
        ziduredido::PackageInfo p;
        p.type = 3;
        p.version = "2.0.0";
        p.url = "https://127.0.0.1:9/software.tar.gz";
        // The digest of the same seven bytes just written, so the archive on disk agrees with the
        // package being announced.
        p.md5 = QCryptographicHash::hash("archive", QCryptographicHash::Md5).toHex().toStdString();
        ziduredido::PackageUpdateInfo info;
        info.sessionId = "s";
        info.packages = {p};
        made.manager->checkCB(info);
        std::filesystem::create_directories(kind + "temp/files");
        // The stream stays open until the lambda returns; its destructor flushes the last lines,
        // ahead of any benchmark that reads the manifest.
        std::ofstream manifest(kind + "temp/md5sum.list");
        for (int i = 0; i < kManifestLines; ++i) {
            // Padding makes the lengths vary: file 0 gets no z, file 63 gets 63, and file 64
            // starts again at none.
            const std::string content = "file number " + std::to_string(i) + std::string(size_t(i % 64), 'z');
            const std::string name = "files/f" + std::to_string(i);
            std::ofstream(kind + "temp/" + name) << content;
            // Lines follow md5sum's text layout: 32 hex digits, two spaces, then a path relative
            // to the unpack directory, such as ./files/f0.
            manifest << QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Md5)
                            .toHex()
                            .toStdString()
                     << "  ./" << name << "\n";
        }
        return made;
    }();
    return g;
}

std::map<std::string, double> figures;

void BM_ManagerMD5(benchmark::State& state)
{
    Ground& g = ground();
    double seconds = 0, cpu = 0;
    long growth = 0;
    for (auto _ : state) {
        std::string md5;
        rusage before, after;
        const long rssBefore = bench::residentKiB();
        ::getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        {
            // The inner scope restores stdout before the clock is read, so both switches are part
            // of the measured time. They cost a few system calls against 256 MiB of hashing.
            Quiet quiet;
            g.manager->getFileMD5SUM(g.bigFile, md5);
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::getrusage(RUSAGE_SELF, &after);
        cpu += bench::cpuSeconds(after) - bench::cpuSeconds(before);
        // Compares memory after the call with memory before it and keeps the largest difference.
        // growth starts at 0, so a process that shrank reports 0.
        growth = std::max(growth, bench::residentKiB() - rssBefore);
        benchmark::DoNotOptimize(md5);
    }
    const double mib = double(kFileSize / kMiB) * double(state.iterations());
    // The chained assignment stores one value both as a benchmark counter and under the key main()
    // reads.
    state.counters["MiB/s"] = figures["manager MiB/s"] = mib / seconds;
    state.counters["cpu_ms_per_MiB"] = figures["manager cpu"] = cpu * 1000.0 / mib;
    state.counters["rss_growth_KiB"] = figures["rss growth"] = double(growth);
}

void BM_HostMd5sum(benchmark::State& state)
{
    Ground& g = ground();
    const std::string tool = "/usr/bin/md5sum";
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        // The casts are there because posix_spawn takes char* entries; it does not modify the
        // strings.
        std::vector<char*> argv = {const_cast<char*>(tool.c_str()), const_cast<char*>(g.bigFile.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The redirection is applied in the child, so this process keeps its own stdout and needs
        // no Quiet here.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const auto start = std::chrono::steady_clock::now();
        pid_t child;
        const int err = ::posix_spawn(&child, tool.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (err != 0) {
            state.SkipWithError("md5sum could not be started");
            break;
        }
        int status = 0;
        // wait4 fills this with the child's own usage, so process start and file reading count
        // towards the tool's CPU time.
        rusage usage {};
        while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cpu += bench::cpuSeconds(usage);
    }
    const double mib = double(kFileSize / kMiB) * double(state.iterations());
    state.counters["MiB/s"] = figures["tool MiB/s"] = mib / seconds;
    state.counters["cpu_ms_per_MiB"] = figures["tool cpu"] = cpu * 1000.0 / mib;
}

// Relies on the package that ground() announced and unpacked. The files are left in place, so each
// iteration checks the same 5,000 entries.
void BM_ManifestCheck5000Lines(benchmark::State& state)
{
    Ground& g = ground();
    for (auto _ : state) {
        Quiet quiet;
        if (g.manager->checkDecompressedPacketDamage() != 0)
            state.SkipWithError("manifest check failed");
    }
    // kIsRate divides by the elapsed time: 5 iterations make 25,000 lines, which over 0.5 s would
    // show as 50,000 lines/s.
    state.counters["lines/s"] = benchmark::Counter(double(kManifestLines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

BENCHMARK(BM_ManagerMD5)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostMd5sum)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ManifestCheck5000Lines)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The ratios need both sides, so a filter that skips either digest benchmark also drops this
    // summary.
    if (figures.count("manager MiB/s") && figures.count("tool MiB/s")) {
        std::printf("\nArchive digest against md5sum (same file, same run):\n");
        std::printf("  throughput ratio: %.2f\n", figures["manager MiB/s"] / figures["tool MiB/s"]);
        std::printf("  CPU per MiB ratio: %.2f\n", figures["manager cpu"] / figures["tool cpu"]);
        std::printf("  resident memory growth over 256 MiB: %.0f KiB\n", figures["rss growth"]);
    }
    Ground& g = ground();
    // The manager goes before its directory tree does.
    g.manager.reset();
    std::error_code ec;
    std::filesystem::remove_all(g.root, ec);
    return 0;
}
