#ifndef FILES_FILECOPY_H
#define FILES_FILECOPY_H

#include <QString>

#include <cstdint>
#include <functional>

// Block copies of job files between the local storage and the USB disk, and
// the digests that check them. Plain functions: the pages decide on which
// thread they run and what a cancel means.
namespace filecopy {

// Reads until `length` bytes arrived or the file ended: the bytes read (fewer
// only at the end), 0 for a zero length, -1 when a read fails.
int readFile(int fd, void* buffer, unsigned length);
// Writes all `length` bytes, repeating interrupted writes: `length`, 0 for a
// zero length, -1 when a write fails or writes nothing.
int writeFile(int fd, const void* buffer, unsigned length);

enum Result {
    kDone = 0,
    kReadFailed = -1,
    kOpenFailed = -2,
    kCancelled = -3,
    kWriteFailed = -4,
};

struct Hooks {
    // Asked after each read, before its block is written: true stops the copy.
    std::function<bool()> cancelBeforeWrite;
    // Told the bytes copied so far after each full block: false stops it.
    std::function<bool(std::int64_t copied)> afterBlock;
    // Empty an existing destination (otherwise it is written over in place).
    bool truncate = true;
};

// Copies `from` to `to` in 4096-byte blocks (destination created 0664), with
// the log lines of `trace` (the caller's source path and function), and syncs
// the file systems at every end after opening both files.
int copyFile(const QString& from, const QString& to, const Hooks& hooks, const QString& trace);

// The digest printed by the system's md5sum for the file (lower-case hex);
// empty when the tool prints nothing or cannot run. The path is one argument.
QString md5Tool(const QString& path, const QString& trace);

// The file's MD5 read in 2048-byte pieces, lower-case hex; empty when it
// cannot be read.
QString md5OfFile(const QString& path);

// A copy that did not verify never stays behind as a job file.
void removeAndSync(const QString& path);

// A byte count brought into the int range of a progress dialog whose maximum
// is `max` bytes (both scaled by the same power of two).
int progressUnits(std::int64_t value, std::int64_t max);

}  // namespace filecopy

#endif
