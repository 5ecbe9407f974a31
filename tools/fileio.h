#ifndef TOOLS_FILEIO_H
#define TOOLS_FILEIO_H

#include <cstddef>
#include <string>

#include <sys/types.h>

// Small file helpers for writes that must arrive whole.
namespace FileIO {

// Writes all len bytes, continuing short writes and retrying interrupted
// ones. 0 on success, otherwise the negated errno of the failed write.
int writeAll(int fd, const void* data, std::size_t len);

// Flushes the directory itself, so a rename inside it survives a power cut.
void syncDirectory(const std::string& dir);

// The directory part of a path ("." when there is none).
std::string directoryOf(const std::string& path);

// Replaces the file at `path` as a whole: `content` goes to `temporary` (a
// name beside it that no other file uses), is flushed to storage and renamed
// over `path`, then the directory is flushed. A power cut leaves the old or
// the new file, never an empty or partial one. A new file gets `mode`, a
// replaced one keeps its own. 0, or the negated errno of the failed step;
// on failure the temporary file is gone and `path` untouched.
int replaceFile(const std::string& path, const std::string& temporary, const std::string& content, mode_t mode);

}  // namespace FileIO

#endif
