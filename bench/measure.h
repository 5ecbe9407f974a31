#ifndef BENCH_MEASURE_H
#define BENCH_MEASURE_H

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

// Small measuring helpers shared by the benchmarks.
namespace bench {

// User plus system CPU time of a resource usage record, in seconds.
inline double cpuSeconds(const rusage& r)
{
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

// This process's resident memory now, in KiB.
inline long residentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return 0;
}

}  // namespace bench

#endif
