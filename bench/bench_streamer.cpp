// Print streamer benchmarks, each beside a baseline taken in the same run:
//  - lines per second that reach a simulated board answering at once, next
//    to the bare exchange rate of the link against the same board;
//  - CPU time per line of the line pipeline alone (speed rewrite and bed
//    mesh on) over a 100,000-line job;
//  - resident memory while a 100 MB job file is streamed;
//  - job lines per second over a board paced like the device's serial line
//    (115200 baud 8N1, 11,520 bytes a second each way), for the start of each
//    of the four large slicer files, against that line's own limit for the
//    same bytes, beside the link's bare exchange and a hand-made one over
//    the same paced line (what the host's wake-ups leave of that limit).
// Everything runs in a temporary sandbox root; nothing outside it is touched.
//
//   bench_streamer [--corpus DIR] [--paced-lines N] [benchmark flags]
//
// DIR holds the slicer files (default: the build's test data folder, gcode/);
// without them the program stops. N lines from the start of each file go over
// the paced line (default 3000; 0 streams the whole file, minutes each).
#include "Config/config.h"
#include "Files/CalibrationAlgorithm.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/testpaths.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextCodec>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

sim::BoardSim* g_board = nullptr;
SerialObject* g_link = nullptr;

std::string sandbox(const std::string& devicePath)
{
    return DevicePaths::path(devicePath);
}

std::string g_corpus;  // the folder of the slicer files
std::size_t g_pacedLines = 3000;

const char* const kLargeJobs[] = {"bp_case.gcode", "duplo_tracks.gcode", "FlowerPot.gcode", "testgeometry.gcode"};
// The device's line: 115200 baud, 8N1 (ten bits a byte).
constexpr int kLineBytesPerSecond = 115200 / 10;

std::string corpusJob(const char* name)
{
    return g_corpus + "/" + name;
}

// Real slicer output, topped up with generated lines of similar shape when
// more lines are asked for than the file has.
std::vector<std::string> jobLines(std::size_t count)
{
    std::vector<std::string> lines;
    std::ifstream corpus(corpusJob("bp_case.gcode"));
    std::string line;
    while (lines.size() < count && std::getline(corpus, line))
        lines.push_back(line);
    char buf[96];
    for (std::size_t i = lines.size(); i < count; ++i) {
        if (i % 200 == 0)
            std::snprintf(buf, sizeof buf, "G1 Z%.2f F600", 0.2 + 0.2 * static_cast<double>(i / 200));
        else if (i % 10 == 0)
            std::snprintf(buf, sizeof buf, ";TYPE:WALL-OUTER %zu", i);
        else
            std::snprintf(buf, sizeof buf, "G1 X%.3f Y%.3f E%.5f F1800", 20.0 + static_cast<double>(i % 1000) * 0.1,
                          30.0 + static_cast<double>(i % 700) * 0.1, static_cast<double>(i) * 0.01);
        lines.push_back(buf);
    }
    return lines;
}

std::string writeJob(const std::string& name, const std::vector<std::string>& lines)
{
    const std::string path = sandbox("/data/" + name);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& l : lines)
        out << l << '\n';
    return path;
}

long residentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void prepareJob()
{
    g_link->slo_printCtlInit();
    g_link->setPrintingAdjust(PrintingAdjust{100, 0, 100});
    g_link->HeatingTolvane(200, 60);
    g_board->setNozzleTemp(200);
    g_board->setBedTemp(60);
    g_board->clearRecord();
}

// The baseline: one flow-controlled exchange of a command that takes no time
// on the board.
void BM_LinkExchange(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_link->serialSendCode(QStringLiteral("M106 S1")));
    state.SetItemsProcessed(state.iterations());
    g_board->clearRecord();
}
BENCHMARK(BM_LinkExchange)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Flow-controlled exchanges per second of a command that takes no time on
// the board: the bare rate of the link against this peer.
double bareExchangeRate()
{
    QElapsedTimer t;
    t.start();
    const int exchanges = 2000;
    for (int i = 0; i < exchanges; ++i)
        g_link->serialSendCode(QStringLiteral("M106 S1"));
    return exchanges / (static_cast<double>(t.nsecsElapsed()) / 1e9);
}

// Commands the board received in a job: the job's lines and the streamer's
// own, without the temperature queries of the heat-up.
std::int64_t sentLines()
{
    std::int64_t n = 0;
    for (const std::string& c : g_board->commands())
        n += c != "M105";
    return n;
}

// A whole job streamed to the board. The ratio relates the rate of lines
// that reached the board to the bare exchange rate against the same peer,
// the mean of one measured just before and one just after the stream.
void BM_StreamJob(benchmark::State& state)
{
    const std::vector<std::string> lines = jobLines(20000);
    const std::string path = writeJob("bench-stream.gcode", lines);

    double seconds = 0;
    std::int64_t streamed = 0;
    double bareRates = 0;
    int bareCount = 0;
    QElapsedTimer t;
    for (auto _ : state) {
        state.PauseTiming();
        bareRates += bareExchangeRate();
        ++bareCount;
        prepareJob();
        state.ResumeTiming();
        t.start();
        g_link->serialPrint(QString::fromStdString(path));
        seconds += static_cast<double>(t.nsecsElapsed()) / 1e9;
        state.PauseTiming();
        streamed += sentLines();
        g_board->clearRecord();
        bareRates += bareExchangeRate();
        ++bareCount;
        g_board->clearRecord();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(streamed);
    const double linesPerSecond = static_cast<double>(streamed) / seconds;
    const double bare = bareRates / bareCount;
    state.counters["sent_lines_per_s"] = linesPerSecond;
    state.counters["bare_exchanges_per_s"] = bare;
    state.counters["ratio_to_bare_exchange"] = linesPerSecond / bare;
}
BENCHMARK(BM_StreamJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The line pipeline alone: text conversion, filters, the speed rewrite and
// the bed mesh, per line of a 100,000-line job. No Z offset: the mesh then
// works on the job's own layer heights over its first layers.
void BM_LinePipeline(benchmark::State& state)
{
    const std::vector<std::string> lines = jobLines(100000);
    Config* config = getConfigFile()->configFile();
    config->setAutoPoint1(0.10f);
    config->setAutoPoint5(-0.05f);
    config->setAutoPoint9(0.20f);
    QTextCodec* codec = QTextCodec::codecForLocale();
    g_link->setPrintingAdjust(PrintingAdjust{120, 0, 100});

    // The mesh writes each Z it meets to standard output; keep that work but
    // not its text in the report.
    std::fflush(stdout);
    const int savedStdout = ::dup(STDOUT_FILENO);
    const int devNull = ::open("/dev/null", O_WRONLY);
    ::dup2(devNull, STDOUT_FILENO);

    int sent = 0;
    for (auto _ : state) {
        CalibrationAlgorithm mesh;
        mesh.initCalibrationAlgorithm();
        mesh.initCalibrationArguement(5);
        g_link->resetJobTracking();
        for (const std::string& raw : lines) {
            const QString line = codec->toUnicode(raw.data(), static_cast<int>(raw.size()));
            sent += g_link->preparePrintLine(line, &mesh) == SerialObject::LineVerdict::Send;
        }
    }
    std::fflush(stdout);
    ::dup2(savedStdout, STDOUT_FILENO);
    ::close(savedStdout);
    ::close(devNull);
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
    state.counters["cpu_time_per_line"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(lines.size())),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    g_link->setPrintingAdjust(PrintingAdjust{100, 0, 100});
}
BENCHMARK(BM_LinePipeline)->Unit(benchmark::kMillisecond);

// Bytes a command and its reply take on the line: "~" + command + CR LF
// out, and (every job command being a buffered one) "ok <free slots>" + CR LF
// back.
std::size_t exchangeBytes(const std::string& command, int freeSlots)
{
    return command.size() + 3 + std::string("ok " + std::to_string(freeSlots) + "\r\n").size();
}

// The baseline of the paced line: flow-controlled exchanges of a command that
// takes no time on the board, against the line's limit for their bytes. What
// this misses of 1 is the cost of an exchange itself (threads waking on both
// ends, the system calls), which no streamer can save.
void BM_LinkExchangePacedLine(benchmark::State& state)
{
    const QString command = QStringLiteral("M106 S1");
    g_board->clearRecord();
    g_board->setLineBytesPerSecond(kLineBytesPerSecond);
    QElapsedTimer t;
    t.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_link->serialSendCode(command));
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    g_board->setLineBytesPerSecond(0);
    const double limit = static_cast<double>(kLineBytesPerSecond) /
                         static_cast<double>(exchangeBytes(command.toStdString(), g_board->slotCapacity()));
    const double rate = static_cast<double>(state.iterations()) / seconds;
    state.SetItemsProcessed(state.iterations());
    state.counters["exchanges_per_s"] = rate;
    state.counters["line_limit_per_s"] = limit;
    state.counters["ratio_to_line"] = rate / limit;
    g_board->clearRecord();
}
BENCHMARK(BM_LinkExchangePacedLine)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);

// The floor the host sets: the same exchange written and read by hand on a
// second descriptor of the line, without the link (no flush, no locks, no
// flow control). Between this and 1 lie the wake-ups of the simulator and of
// the reader on this host; between this and the link's own exchange, the
// link's cost.
void BM_RawExchangePacedLine(benchmark::State& state)
{
    const std::string request = "~M106 S1\r\n";
    const int fd = ::open(g_board->devicePath().c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        state.SkipWithError("cannot open the line");
        return;
    }
    g_board->setLineBytesPerSecond(kLineBytesPerSecond);
    QElapsedTimer t;
    t.start();
    char buf[512];
    for (auto _ : state) {
        if (::write(fd, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            state.SkipWithError("write failed");
            break;
        }
        std::size_t have = 0;
        while (!(have > 2 && buf[have - 1] == '\n')) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 1000) <= 0)
                break;
            const ssize_t n = ::read(fd, buf + have, sizeof buf - have);
            if (n <= 0)
                break;
            have += static_cast<std::size_t>(n);
        }
    }
    const double seconds = static_cast<double>(t.nsecsElapsed()) / 1e9;
    g_board->setLineBytesPerSecond(0);
    ::close(fd);
    const double limit = static_cast<double>(kLineBytesPerSecond) /
                         static_cast<double>(exchangeBytes("M106 S1", g_board->slotCapacity()));
    const double rate = static_cast<double>(state.iterations()) / seconds;
    state.counters["exchanges_per_s"] = rate;
    state.counters["ratio_to_line"] = rate / limit;
    g_board->clearRecord();
}
BENCHMARK(BM_RawExchangePacedLine)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);

// The start of one large slicer file streamed to a board behind a line paced
// like the device's. Job lines per second against the line's own limit: the
// same job commands and their replies sent back to back at 11,520 bytes a
// second each way, one exchange at a time (ratio 1 is the line's limit).
// The queries the link adds (free-slot "M117", temperature "M105") count as
// lost time, and so does every pause between two job commands; pauses longer
// than 20 ms are counted apart, with the time they take.
void BM_StreamPacedLine(benchmark::State& state)
{
    const char* name = kLargeJobs[state.range(0)];
    std::vector<std::string> lines;
    {
        std::ifstream in(corpusJob(name));
        std::string line;
        while ((g_pacedLines == 0 || lines.size() < g_pacedLines) && std::getline(in, line))
            lines.push_back(line);
    }
    const std::string path = writeJob(std::string("paced-") + name, lines);
    state.SetLabel(name);

    double seconds = 0, limitSeconds = 0, gapSeconds = 0, pollWaitMax = 0;
    std::int64_t jobCommands = 0, queries = 0, gaps = 0, polls = 0, pollsUnanswered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareJob();
        g_board->setLineBytesPerSecond(kLineBytesPerSecond);
        state.ResumeTiming();
        // The job streams on a print thread of its own, as on the device,
        // while this (the GUI) thread asks for the temperatures as the main
        // window's status poll does.
        std::atomic<bool> done{false};
        std::thread printer([&] {
            QElapsedTimer t;
            t.start();
            g_link->serialPrint(QString::fromStdString(path));
            seconds += static_cast<double>(t.nsecsElapsed()) / 1e9;
            done = true;
        });
        QElapsedTimer sincePoll;
        sincePoll.start();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            if (done || sincePoll.elapsed() < timings().statusPollMs)
                continue;
            sincePoll.restart();
            g_link->hostHeartCheckTemperature();
            pollWaitMax = std::max(pollWaitMax, static_cast<double>(sincePoll.nsecsElapsed()) / 1e6);
            ++polls;
            pollsUnanswered += !g_link->boardAnswering();
        }
        printer.join();
        state.PauseTiming();
        g_board->setLineBytesPerSecond(0);
        std::int64_t lastJobMs = -1;
        for (const sim::RecordEntry& entry : g_board->record()) {
            if (entry.kind != sim::RecordEntry::Kind::Command)
                continue;
            if (entry.command == "M105" || entry.command == "M117") {
                ++queries;
                continue;
            }
            ++jobCommands;
            limitSeconds += static_cast<double>(exchangeBytes(entry.command, g_board->slotCapacity() - 1)) /
                            kLineBytesPerSecond;
            if (lastJobMs >= 0 && entry.timeMs - lastJobMs > 20) {
                ++gaps;
                gapSeconds += static_cast<double>(entry.timeMs - lastJobMs) / 1e3;
            }
            lastJobMs = entry.timeMs;
        }
        g_board->clearRecord();
        state.ResumeTiming();
    }
    const double linesPerSecond = static_cast<double>(jobCommands) / seconds;
    const double limit = static_cast<double>(jobCommands) / limitSeconds;
    state.SetItemsProcessed(jobCommands);
    state.counters["job_lines_per_s"] = linesPerSecond;
    state.counters["line_limit_per_s"] = limit;
    state.counters["ratio_to_line"] = linesPerSecond / limit;
    state.counters["queries_per_line"] = static_cast<double>(queries) / static_cast<double>(jobCommands);
    state.counters["gaps_over_20ms"] = static_cast<double>(gaps);
    state.counters["gap_time_share"] = gapSeconds / seconds;
    state.counters["status_polls"] = static_cast<double>(polls);
    state.counters["status_poll_wait_max_ms"] = pollWaitMax;
    state.counters["status_polls_unanswered"] = static_cast<double>(pollsUnanswered);
    std::filesystem::remove(path);
}
BENCHMARK(BM_StreamPacedLine)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Resident memory while a 100 MB job streams: mostly comment lines (read and
// dropped, as slicer trailers and long comments are) with a sent move every
// hundredth line, so the whole file passes in reasonable time.
void BM_MemoryOver100MBJob(benchmark::State& state)
{
    const std::string path = sandbox("/data/bench-100mb.gcode");
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string comment = ";" + std::string(118, 'c') + "\n";
        const std::string longComment = ";" + std::string(3999, 'k') + "\n";
        std::size_t bytes = 0;
        for (std::size_t i = 0; bytes < 100u * 1024 * 1024; ++i) {
            if (i % 100 == 0) {
                const std::string move = "G1 X" + std::to_string(i % 200) + " Y5 F6000\n";
                out << move;
                bytes += move.size();
            } else if (i % 1000 == 1) {
                out << longComment;
                bytes += longComment.size();
            } else {
                out << comment;
                bytes += comment.size();
            }
        }
    }

    long start = 0, peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        prepareJob();
        start = residentKiB();
        peak = start;
        std::atomic<bool> running{true};
        std::thread sampler([&] {
            while (running) {
                peak = std::max(peak, residentKiB());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        state.ResumeTiming();
        g_link->serialPrint(QString::fromStdString(path));
        state.PauseTiming();
        running = false;
        sampler.join();
        g_board->clearRecord();
        state.ResumeTiming();
    }
    state.counters["rss_start_MiB"] = static_cast<double>(start) / 1024.0;
    state.counters["rss_peak_MiB"] = static_cast<double>(peak) / 1024.0;
    state.counters["rss_growth_MiB"] = static_cast<double>(peak - start) / 1024.0;
    std::filesystem::remove(path);
}
BENCHMARK(BM_MemoryOver100MBJob)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    // Our own flags, taken out before the benchmark library reads the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--corpus" && i + 1 < argc) {
            g_corpus = argv[++i];
        } else if (arg == "--paced-lines" && i + 1 < argc) {
            g_pacedLines = std::strtoul(argv[++i], nullptr, 10);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (g_corpus.empty()) {
        try {
            g_corpus = testsupport::testdataDir() + "/gcode";
        } catch (const std::exception& e) {
            std::fprintf(stderr, "bench_streamer: %s; pass --corpus DIR\n", e.what());
            return 2;
        }
    }
    // Generated lines in place of real slicer output would measure another
    // job: without the files there is nothing to measure.
    for (const char* name : kLargeJobs) {
        if (!std::filesystem::is_regular_file(corpusJob(name))) {
            std::fprintf(stderr, "bench_streamer: slicer file missing: %s (pass --corpus DIR)\n",
                         corpusJob(name).c_str());
            return 2;
        }
    }

    std::string pattern = (std::filesystem::temp_directory_path() / "bench-streamer-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::string root = pattern;
    ::setenv("SIM_ROOT", root.c_str(), 1);
    DevicePaths::setRoot(root);
    for (const char* dir : {"/bin", "/data", "/opt/PROGRAM/config"})
        std::filesystem::create_directories(root + dir);
    // No host tool may ever be reached from here.
    ::setenv("PATH", (root + "/bin").c_str(), 1);

    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);

    sim::BoardSim::Options options;
    options.answerInstantly = true;
    options.speedFactor = 100000;
    options.recordFile = false;
    g_board = new sim::BoardSim(root, options);
    int rc = 0;
    if (!g_board->start()) {
        std::fprintf(stderr, "simulator: %s\n", g_board->errorString().c_str());
        rc = 1;
    } else {
        g_link = SerialObject::getInstance(DevicePaths::path(QStringLiteral("/dev/ttyS2")), 131);
        if (!g_link) {
            std::fprintf(stderr, "no link to the simulator\n");
            rc = 1;
        } else {
            Config* config = getConfigFile()->configFile();
            config->setPowerOffResumePrintStatus(false);
            config->setAutoSwitch(false);
            benchmark::RunSpecifiedBenchmarks();
        }
    }
    benchmark::Shutdown();
    delete g_board;
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return rc;
}
