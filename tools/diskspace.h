#ifndef TOOLS_DISKSPACE_H
#define TOOLS_DISKSPACE_H

#include <string>

// Space on the file system that holds a device path (DevicePaths), in bytes,
// or -1 when the file system cannot be queried.
namespace DiskSpace {

// Every free block, those reserved for the superuser included.
long long freeBytes(const std::string& path);

// The blocks an ordinary writer may still fill.
long long availableBytes(const std::string& path);

#ifdef SIMULATED_DEVICE
// Simulated device only: both queries answer `bytes` (-1: a failed query)
// for every path until unforced.
void force(long long bytes);
void unforce();
#endif

}  // namespace DiskSpace

#endif  // TOOLS_DISKSPACE_H
