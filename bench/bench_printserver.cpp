// The slicer's print server, in a private network of its own:
// - upload throughput of 64 MiB as acknowledged 4112-byte packets, beside a
//   bare TCP copy of the same bytes in the same exchange (packet out, short
//   acknowledgement back, payload to a file), with the resident memory growth;
// - discovery reply latency while an upload runs, beside its idle figure;
// - M105 latency right after each M29 of back-to-back uploads, beside idle.
#include "diduv/multicast.h"
#include "tests/support/netns.h"
#include "tests/support/slicerclient.h"
#include "tools/devicepaths.h"
#include "wifiDevice/myserver.h"
#include "wifiDevice/slicerprotocol.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using testsupport::SlicerClient;

// Shared by the bare copy and the server upload, so their MB/s figures cover the same payload. The
// bare receiver also counts to this number to know where one file ends and the next begins.
const std::size_t kUploadBytes = 64u << 20;
const unsigned short kBarePort = 9900;

// Written by the bare copy and read by the upload benchmark, which therefore has to be registered
// after it. Zero means not measured.
double g_bareMBps = 0.0;

std::string makeRoot()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bench-printserver-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    return pattern;
}

// Scans for the line starting with VmRSS:, whose label is six characters long. strtol skips the
// padding and stops at the unit, so "VmRSS:    5120 kB" gives 5120. Without such a line the result
// is 0.
long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

// The packets of one file, built once.
const std::vector<std::string>& packetsOf(std::size_t size)
{
    // Holds the packets of a single size. Asking for another size rebuilds the vector and
    // invalidates what earlier callers refer to. There is no lock, so two threads must not call
    // this at once; in measureDiscovery() the uploader thread is the sole caller while it runs.
    static std::size_t builtFor = 0;
    static std::vector<std::string> packets;
    if (builtFor != size) {
        packets.clear();
        std::string chunk(SlicerProtocol::kPacketPayloadSize, '\0');
        for (std::size_t i = 0; i < chunk.size(); ++i)
            chunk[i] = static_cast<char>(i * 31);
        // Sequence numbers start at 1 and rise by one per packet. The last packet carries what is
        // left: a size of two and a half payloads gives packets 1 and 2 full and packet 3 half
        // filled.
        std::uint32_t seq = 1;
        for (std::size_t done = 0; done < size || (size == 0 && packets.empty()); ++seq) {
            const std::size_t len = std::min(chunk.size(), size - done);
            packets.push_back(testsupport::uploadPacket(seq, chunk.substr(0, len)));
            done += len;
            if (size == 0)
                break;
        }
        builtFor = size;
    }
    return packets;
}

std::unique_ptr<myServer> g_server;

// Starts the server on first use, so it comes up after main() has set the root and created the
// application object. Later benchmarks reuse the same instance.
myServer* server()
{
    if (!g_server) {
        g_server = std::make_unique<myServer>();
        g_server->quilletServerStart();
    }
    return g_server.get();
}

// One whole upload: M28, the packets with their acknowledgements, M29.
bool upload(SlicerClient& client, std::size_t size, const std::string& name)
{
    // Announces the exact byte count along with the name, so size has to equal the payload total
    // of packetsOf(size).
    client.send("~M28 " + std::to_string(size) + " 0:/user/" + name + "\r\n");
    if (client.readReply().find("Writing to file") == std::string::npos)
        return false;
    // Strict lockstep: the next packet is sent after the previous acknowledgement has arrived, so
    // throughput includes one round trip per packet. The first reply without " ok." ends the
    // upload.
    for (const std::string& packet : packetsOf(size)) {
        client.send(packet);
        if (client.readLine().find(" ok.") == std::string::npos)
            return false;
    }
    client.send("~M29\r\n");
    return client.readReply().find("Done saving file.") != std::string::npos;
}

// The floor: the same exchange with nothing but a socket and a file.
void BM_BareAcknowledgedCopy(benchmark::State& state)
{
    // The socket is already listening before the receiver thread starts, so the client can connect
    // even if accept() has not been reached yet.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Lets a repeated run bind the port while connections from the previous one are still in
    // TIME_WAIT.
    const int on = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(kBarePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 1) != 0) {
        state.SkipWithError("bind");
        return;
    }
    const std::string path = DevicePaths::path(std::string("/data/bare.bin"));
    std::atomic<bool> stop{false};
    std::thread receiver([&] {
        const int fd = ::accept(listener, nullptr, nullptr);
        std::vector<unsigned char> packet(SlicerProtocol::kPacketSize);
        // One pass per uploaded file, reopened with O_TRUNC so each iteration writes from the
        // start. After the last file the thread usually waits in read() for a packet that will not
        // come, until the client closes.
        while (!stop) {
            const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            std::size_t written = 0;
            while (written < kUploadBytes) {
                // TCP keeps no message boundaries, so one read may return part of a packet. The
                // loop collects exactly kPacketSize bytes before the header is looked at.
                std::size_t have = 0;
                while (have < packet.size()) {
                    const ssize_t n = ::read(fd, packet.data() + have, packet.size() - have);
                    if (n <= 0) {
                        ::close(file);
                        ::close(fd);
                        return;
                    }
                    have += static_cast<std::size_t>(n);
                }
                const SlicerProtocol::PacketHeader header = SlicerProtocol::readPacketHeader(packet.data());
                if (::write(file, packet.data() + SlicerProtocol::kPacketHeaderSize, header.len) < 0)
                    break;
                // Counts payload and not packet size, since the target is the file's length
                // without headers.
                written += header.len;
                const QByteArray ack = SlicerProtocol::packetAck(header.seq, true);
                // MSG_NOSIGNAL turns a closed peer into an error return; a SIGPIPE would end the
                // whole process.
                if (::send(fd, ack.constData(), static_cast<std::size_t>(ack.size()), MSG_NOSIGNAL) < 0)
                    break;
            }
            ::close(file);
        }
        ::close(fd);
    });

    SlicerClient client;
    if (!client.connectTo(kBarePort)) {
        state.SkipWithError("connect");
        stop = true;
        receiver.join();
        ::close(listener);
        return;
    }
    // Built before the loop so that constructing 64 MiB of packets is not timed.
    const auto& packets = packetsOf(kUploadBytes);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const std::string& packet : packets) {
            client.send(packet);
            client.readLine();
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
    }
    // The flag alone cannot wake a receiver blocked in read(). Closing the client makes that read
    // return 0, so the close has to come before the join.
    stop = true;
    client.close();
    receiver.join();
    ::close(listener);
    std::filesystem::remove(path);
    // Decimal megabytes, unlike the binary file size: 3 iterations are 201,326,592 bytes, which in
    // 0.5 s makes about 402.7 MB/s.
    g_bareMBps = static_cast<double>(kUploadBytes) * static_cast<double>(state.iterations()) / seconds / 1e6;
    state.counters["MB/s"] = g_bareMBps;
}
BENCHMARK(BM_BareAcknowledgedCopy)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Upload64MiB(benchmark::State& state)
{
    server();
    SlicerClient client;
    if (!client.connectTo()) {
        state.SkipWithError("connect");
        return;
    }
    // Fills the packet cache before the memory baseline is taken; otherwise its 64 MiB would show
    // up as growth during the upload.
    packetsOf(kUploadBytes);
    const long before = residentKiB();
    double seconds = 0;
    long peakGrowth = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!upload(client, kUploadBytes, "big.gx")) {
            state.SkipWithError("upload failed");
            return;
        }
        seconds += std::chrono::duration<double>(Clock::now() - start).count();
        // Sampled after each finished upload. The maximum starts at 0, so a decrease is not
        // reported as negative growth.
        peakGrowth = std::max(peakGrowth, residentKiB() - before);
    }
    const double mbps = static_cast<double>(kUploadBytes) * static_cast<double>(state.iterations()) / seconds / 1e6;
    state.counters["MB/s"] = mbps;
    // Left out when the bare copy did not run, for example under a filter.
    if (g_bareMBps > 0)
        state.counters["ratio_to_bare"] = mbps / g_bareMBps;
    state.counters["rss_growth_KiB"] = static_cast<double>(peakGrowth);
    std::filesystem::remove(DevicePaths::path(std::string("/data/big.gx")));
}
BENCHMARK(BM_Upload64MiB)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sorts the caller's samples in place and picks by index without interpolation. With 500 samples
// p50 is element 250 and p99 element 495; with 100 samples p99 is element 99, the largest.
void reportPercentiles(benchmark::State& state, std::vector<double>& micros)
{
    if (micros.empty())
        return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void measureDiscovery(benchmark::State& state, bool duringUpload)
{
    server();
    std::atomic<bool> stop{false};
    std::thread uploader;
    if (duringUpload) {
        // The thread holds a reference to stop, so it must be joined before this function returns.
        // The flag is checked between uploads, which means the join can wait for a whole 8 MiB
        // transfer to finish.
        uploader = std::thread([&stop] {
            SlicerClient client;
            if (!client.connectTo())
                return;
            while (!stop)
                upload(client, 8u << 20, "busy.gx");
        });
        // Gives the uploader time to connect and get going, so the first samples are not taken on
        // an idle server.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto start = Clock::now();
        std::string reply;
        if (testsupport::discover("?", &reply, 2000) != 140) {
            state.SkipWithError("no discovery reply");
            // Breaks instead of returning so the uploader is still stopped and joined below;
            // destroying a joinable std::thread terminates the program.
            break;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    stop = true;
    if (uploader.joinable())
        uploader.join();
    reportPercentiles(state, micros);
}

void BM_DiscoveryIdle(benchmark::State& state) { measureDiscovery(state, false); }
void BM_DiscoveryDuringUpload(benchmark::State& state) { measureDiscovery(state, true); }
BENCHMARK(BM_DiscoveryIdle)->Iterations(500)->UseRealTime();
BENCHMARK(BM_DiscoveryDuringUpload)->Iterations(500)->UseRealTime();

void measureM105(benchmark::State& state, bool afterUpload)
{
    server();
    SlicerClient client;
    if (!client.connectTo()) {
        state.SkipWithError("connect");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        if (afterUpload) {
            // Pausing keeps the upload out of the library's own time. The percentiles come from
            // the separate clock below, which starts after the upload has finished.
            state.PauseTiming();
            const bool ok = upload(client, 64u << 10, "small.gx");
            state.ResumeTiming();
            if (!ok) {
                state.SkipWithError("upload failed");
                break;
            }
        }
        const auto start = Clock::now();
        // Sent on the connection that has just received the M29 reply, so work the server still
        // does for that file can show in this latency.
        client.send("~M105\r\n");
        client.readReply();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    reportPercentiles(state, micros);
}

void BM_M105Idle(benchmark::State& state) { measureM105(state, false); }
void BM_M105AfterM29(benchmark::State& state) { measureM105(state, true); }
BENCHMARK(BM_M105Idle)->Iterations(200)->UseRealTime();
BENCHMARK(BM_M105AfterM29)->Iterations(100)->UseRealTime();

// Discards Qt log messages; main() installs it so that logging does not add to the measured times.
void quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

int main(int argc, char** argv)
{
    std::string error;
    // Comes before any thread or socket is created: threads started later inherit the network
    // namespace, while sockets opened earlier would stay in the old one.
    if (!testsupport::enterPrivateNetwork(&error)) {
        std::fprintf(stderr, "no private network: %s\n", error.c_str());
        return 1;
    }
    const std::string root = makeRoot();
    ::setenv("SIM_ROOT", root.c_str(), 1);
    // DevicePaths gets the same root as the SIM_ROOT variable, and both are set before the server
    // first runs.
    DevicePaths::setRoot(root);
    // The bare copy and the uploads write under /data, so it has to exist before the first
    // benchmark.
    std::filesystem::create_directories(root + "/data");
    std::filesystem::create_directories(root + "/opt/PROGRAM/config");
    // The responder's messages and the server's trace lines would time the terminal.
    std::fflush(stderr);
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Keeps the real stderr so it can be put back after the run. Benchmark results go to stdout
    // and stay visible.
    const int savedStderr = ::dup(2);
    ::dup2(devNull, 2);
    qInstallMessageHandler(quiet);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroyed here and not with the globals, since those outlive app, a local of main(). At this
    // point the root directory still exists and stderr is still silenced, so shutdown messages are
    // dropped too.
    g_server.reset();
    ::dup2(savedStderr, 2);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
    return 0;
}
