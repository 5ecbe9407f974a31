#ifndef TOOLS_FILEIO_H
#define TOOLS_FILEIO_H

#include <cstddef>
#include <string>

// Small file helpers for writes that must arrive whole.
namespace FileIO {

// Writes all len bytes, continuing short writes and retrying interrupted
// ones. 0 on success, otherwise the negated errno of the failed write.
int writeAll(int fd, const void* data, std::size_t len);

// Flushes the directory itself, so a rename inside it survives a power cut.
void syncDirectory(const std::string& dir);

// The directory part of a path ("." when there is none).
std::string directoryOf(const std::string& path);

}  // namespace FileIO

#endif
