/*
 * Answers both space queries through one statfs() helper that differs only in the block count it
 * picks; a simulated build can force the answer instead.
 */
#include "tools/diskspace.h"

#include "tools/devicepaths.h"

#include <sys/statfs.h>

#include <atomic>

namespace {

#ifdef SIMULATED_DEVICE
std::atomic<bool> g_forced{false};
std::atomic<long long> g_forcedBytes{0};
#endif

enum class Blocks { Free, Available };

long long query(const std::string& path, Blocks blocks)
{
#ifdef SIMULATED_DEVICE
    if (g_forced)
        return g_forcedBytes;
#endif
    struct statfs info;
    if (::statfs(DevicePaths::path(path).c_str(), &info) != 0)
        return -1;
    const auto count = blocks == Blocks::Free ? info.f_bfree : info.f_bavail;
    // Widened before multiplying: 2,000,000 blocks of 4096 bytes are 8,192,000,000 bytes, which 32
    // bits cannot hold.
    return static_cast<long long>(count) * static_cast<long long>(info.f_bsize);
}

}  // namespace

long long DiskSpace::freeBytes(const std::string& path)
{
    return query(path, Blocks::Free);
}

long long DiskSpace::availableBytes(const std::string& path)
{
    return query(path, Blocks::Available);
}

#ifdef SIMULATED_DEVICE
void DiskSpace::force(long long bytes)
{
    // Stored before the flag, so a query that sees the flag set also finds this value.
    g_forcedBytes = bytes;
    g_forced = true;
}

void DiskSpace::unforce()
{
    g_forced = false;
}
#endif
