// A 64 MiB package over loopback HTTPS from the local update service, fetched
// by the transfer layer and by the curl command-line tool in the same run:
// throughput, client CPU time per MiB (the tool's from its resource usage),
// the same with the connection dropped every 8 MiB, and the client's resident
// memory while it downloads files of different sizes.
#include "bench/measure.h"
#include "tests/support/update_service.h"
#include "ziduredido/endpoints.h"
#include "ziduredido/networkmanager.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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

// Times the same HTTPS download through NetworkManager and through a spawned curl process, then
// prints how the two compare. The first call to ground() creates a temporary directory, the
// payload files and the local service, and later calls share them. The benchmark bodies pass a
// route to transferLayer() or curlTool(), whose totals go through report() into the figures map.
// main() reads that map by exact key once the runs are over, so a renamed label has to change in
// both places. Teardown comes last, because the service answers from files in the directory being
// deleted.
extern char** environ;

namespace {

// Sizes are in binary units: 64 * 1,048,576 gives 67,108,864 bytes for the large file.
constexpr size_t kMiB = 1024 * 1024;
constexpr size_t kFileSize = 64 * kMiB;

// State shared by the benchmarks. The service is held by pointer so that main() can destroy it
// before deleting dir, ahead of static destruction.
struct Ground {
    std::string dir;
    std::unique_ptr<testsupport::UpdateService> service;
    std::map<size_t, std::string> files;  // size -> path
};

// The static local runs the lambda once, on the first call, so the cost of writing 72 MiB and
// starting the service falls on whoever calls first. Callers take the reference before their own
// clocks start.
Ground& ground()
{
    static Ground g = [] {
        Ground made;
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and
        // pattern afterwards holds the real directory name.
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-download-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        made.dir = pattern;
        for (size_t size : {8 * kMiB, kFileSize}) {
            const std::string path = made.dir + "/file-" + std::to_string(size / kMiB) + ".bin";
            std::ofstream out(path, std::ios::binary);
            std::string block(kMiB, '\0');
            // A linear congruential generator with a fixed seed gives the same bytes on every run.
            // x carries on from block to block, so successive blocks differ. The top byte is taken
            // because the low bits of such a generator, modulo 2^32, repeat after very short
            // periods.
            uint32_t x = 12345;
            for (size_t i = 0; i < size / kMiB; ++i) {
                for (char& c : block) {
                    x = x * 1664525u + 1013904223u;
                    c = char(x >> 24);
                }
                out << block;
            }
            // Keyed by size in bytes; the script built below looks the paths up by the same
            // values, so the files have to be written first.
            made.files[size] = path;
        }
        made.service = std::make_unique<testsupport::UpdateService>(1, false, made.dir);
        // Three routes over two files: /whole and /dropping serve the same 64 MiB file, so their
        // figures differ by the drops and not by the content. drop_after is written in bytes,
        // 8388608.
        const std::string script =
            "{\"routes\":[{\"path\":\"/whole\",\"responses\":[{\"file\":\"" + made.files[kFileSize] +
            "\"}]},{\"path\":\"/small\",\"responses\":[{\"file\":\"" + made.files[8 * kMiB] +
            "\"}]},{\"path\":\"/dropping\",\"responses\":[{\"file\":\"" + made.files[kFileSize] +
            "\",\"drop_after\":" + std::to_string(8 * kMiB) + "}]}]}";
        made.service->setScript(script);
        // The transfer layer is pointed at the test certificate authority before any download,
        // since the service's certificate is not one a system store would know. curlTool() passes
        // the same file through --cacert.
        ziduredido::endpoints::setCaFile(testsupport::testCertificates(made.dir).caFile);
        return made;
    }();
    return g;
}

// Peak resident memory seen from the progress reports of one download.
struct RssProbe {
    long peak = 0;
    unsigned calls = 0;
    // Reads memory on calls 0, 32, 64 and so on, which keeps the probe's own cost low. The first
    // report is sampled even for a short download, but a spike between two samples goes unseen.
    static int sample(void* data, double, double)
    {
        auto* probe = static_cast<RssProbe*>(data);
        if (probe->calls++ % 32 == 0)
            probe->peak = std::max(probe->peak, bench::residentKiB());
        return 0;
    }
};

// Figures of the two clients, for the ratios printed after the run.
std::map<std::string, double> figures;

// seconds and cpu are sums over the iterations while bytes is the size of one download, so the
// size is multiplied by the iteration count. For 3 iterations of 64 MiB, mib is 192; 0.96 s of CPU
// then gives 960 / 192 = 5 ms per MiB.
void report(benchmark::State& state, const std::string& name, double seconds, double cpu, size_t bytes)
{
    const double mib = double(bytes) / double(kMiB) * double(state.iterations());
    state.counters["MiB/s"] = mib / seconds;
    state.counters["cpu_ms_per_MiB"] = cpu * 1000.0 / mib;
    figures[name + " MiB/s"] = mib / seconds;
    figures[name + " cpu"] = cpu * 1000.0 / mib;
}

void transferLayer(benchmark::State& state, const std::string& path, const std::string& name)
{
    Ground& g = ground();
    const std::string dest = g.dir + "/dest.bin";
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        // RUSAGE_SELF adds up the CPU time of all threads in this process, so anything else
        // running here during the download is counted too.
        rusage before, after;
        ::getrusage(RUSAGE_SELF, &before);
        const auto start = std::chrono::steady_clock::now();
        // Built inside the timed span, so setting up the client is part of each figure, as process
        // start is for the tool.
        ziduredido::NetworkManager network;
        ziduredido::RequestParam param;
        param.timeout = 60;
        // The dropping route needs at least 64 / 8 = 8 connections when each one gains 8 MiB, so
        // 50 retries leave ample room.
        param.retryCount = 50;
        ziduredido::ResponseResult result;
        if (network.download(g.service->url(path), dest, param, result) != 0)
            state.SkipWithError(result.body.c_str());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ::getrusage(RUSAGE_SELF, &after);
        cpu += bench::cpuSeconds(after) - bench::cpuSeconds(before);
        // Deleted after the clock has stopped, so removal stays out of the MiB/s figure and the
        // next iteration starts without a file.
        std::remove(dest.c_str());
    }
    report(state, name, seconds, cpu, kFileSize);
}

// Runs the tool as a child process and takes its CPU time from wait4. With resume set, the command
// is repeated until it exits with 0, for at most 50 runs, and the time of every run adds to the
// same totals.
void curlTool(benchmark::State& state, const std::string& path, const std::string& name, bool resume)
{
    Ground& g = ground();
    const std::string dest = g.dir + "/dest-tool.bin";
    const std::string ca = testsupport::testCertificates(g.dir).caFile;
    const std::string url = g.service->url(path);
    const std::string curl = UPDATE_TEST_CURL;
    double seconds = 0, cpu = 0;
    for (auto _ : state) {
        // The tool does not resume inside one run, so a dropped transfer is
        // continued by running it again with "-C -", as a user would.
        std::vector<std::string> args = {curl, "-s", "--cacert", ca, "-o", dest};
        if (resume)
            args.insert(args.end(), {"-C", "-"});
        args.push_back(url);
        // The pointers refer into args, so args must be complete by now: a later push_back could
        // reallocate and leave them dangling. The closing nullptr marks the end for posix_spawn.
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        const auto start = std::chrono::steady_clock::now();
        bool done = false;
        for (int run = 0; run < 50 && !done; ++run) {
            pid_t child;
            if (::posix_spawn(&child, curl.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
                break;
            int status = 0;
            rusage usage {};
            // A signal can interrupt the wait, in which case it is simply repeated. usage then
            // describes this one child and not children reaped earlier.
            while (::wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
            }
            cpu += bench::cpuSeconds(usage);
            // A child killed by a signal has no exit status, so WIFEXITED is tested before the
            // code is read.
            done = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            if (!resume)
                break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!done)
            state.SkipWithError("curl failed");
        // With "-C -" the tool continues from the size of the existing file, so a leftover full
        // file would leave the next iteration nothing to fetch.
        std::remove(dest.c_str());
    }
    report(state, name, seconds, cpu, kFileSize);
}

void BM_TransferLayer(benchmark::State& state) { transferLayer(state, "/whole", "layer"); }
void BM_CurlTool(benchmark::State& state) { curlTool(state, "/whole", "tool", false); }
void BM_TransferLayerDropEvery8MiB(benchmark::State& state) { transferLayer(state, "/dropping", "layer drop"); }
void BM_CurlToolDropEvery8MiB(benchmark::State& state) { curlTool(state, "/dropping", "tool drop", true); }

// Peak resident memory while downloading 8 MiB and 64 MiB: flat when the
// layer streams to disk.
void BM_TransferLayerResidentMemory(benchmark::State& state)
{
    Ground& g = ground();
    const size_t size = size_t(state.range(0)) * kMiB;
    // The argument is in MiB: 64 selects /whole and any other value falls to /small, so a new Arg
    // needs its own file and route.
    const std::string path = size == kFileSize ? "/whole" : "/small";
    const std::string dest = g.dir + "/dest-rss.bin";
    // Declared outside the loop, so the peak spans the iterations of one run.
    RssProbe probe;
    for (auto _ : state) {
        ziduredido::NetworkManager network;
        ziduredido::RequestParam param;
        param.timeout = 60;
        param.progressCallback = &RssProbe::sample;
        param.progressData = &probe;
        ziduredido::ResponseResult result;
        if (network.download(g.service->url(path), dest, param, result) != 0)
            state.SkipWithError(result.body.c_str());
        std::remove(dest.c_str());
    }
    state.counters["rss_peak_KiB"] = double(probe.peak);
    // Gives the keys "rss 8 MiB" and "rss 64 MiB", which main() looks up literally.
    figures["rss " + std::to_string(state.range(0)) + " MiB"] = double(probe.peak);
}

BENCHMARK(BM_TransferLayer)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlTool)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransferLayerDropEvery8MiB)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CurlToolDropEvery8MiB)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TransferLayerResidentMemory)->Arg(8)->Arg(64)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Yields 0.00 when either figure is missing, for instance after a benchmark filter left one
    // side out, and also avoids dividing by zero.
    auto ratio = [](const std::string& a, const std::string& b) {
        return figures.count(a) && figures.count(b) && figures[b] > 0 ? figures[a] / figures[b] : 0.0;
    };
    std::printf("\nTransfer layer against the curl tool (same service, same run):\n");
    std::printf("  throughput ratio, whole file:        %.2f\n", ratio("layer MiB/s", "tool MiB/s"));
    std::printf("  CPU per MiB ratio, whole file:       %.2f\n", ratio("layer cpu", "tool cpu"));
    std::printf("  throughput ratio, dropped every 8 MiB: %.2f\n", ratio("layer drop MiB/s", "tool drop MiB/s"));
    std::printf("  CPU per MiB ratio, dropped every 8 MiB: %.2f\n", ratio("layer drop cpu", "tool drop cpu"));
    std::printf("  resident peak, 8 MiB file: %.0f KiB; 64 MiB file: %.0f KiB\n", figures["rss 8 MiB"],
                figures["rss 64 MiB"]);

    // If no benchmark ran, this call creates the directory and service just to remove them again.
    Ground& g = ground();
    g.service.reset();
    // The error_code overload reports a failed removal through ec instead of throwing, so leftover
    // files do not end the program abnormally.
    std::error_code ec;
    std::filesystem::remove_all(g.dir, ec);
    return 0;
}
