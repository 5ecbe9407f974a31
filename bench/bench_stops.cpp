// How fast a stop is honoured: a page's worker (TickWorker) asked to stop in
// the middle of its wait, as when the user leaves a page. The tests only
// check that the stop comes long before the wait would have ended; this
// reports the figure, as milliseconds and as the share of the period that
// the stop would otherwise have waited out (0.001 = a thousandth of it).
#include "tools/tickworker.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

void BM_TickWorkerStopMidWait(benchmark::State& state)
{
    const int periodMs = static_cast<int>(state.range(0));
    double totalMs = 0;
    double worstMs = 0;
    for (auto _ : state) {
        std::atomic<int> ticks{0};
        TickWorker worker;
        worker.start([&ticks] { ++ticks; return 0; }, periodMs);
        while (ticks.load() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // into the wait
        const auto begin = std::chrono::steady_clock::now();
        worker.stop();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        totalMs += ms;
        worstMs = std::max(worstMs, ms);
        state.SetIterationTime(ms / 1000.0);
    }
    const double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["stop_ms_mean"] = meanMs;
    state.counters["stop_ms_worst"] = worstMs;
    state.counters["stop_to_period"] = meanMs / periodMs;
}
BENCHMARK(BM_TickWorkerStopMidWait)->Arg(1000)->Arg(20000)->Iterations(50)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
