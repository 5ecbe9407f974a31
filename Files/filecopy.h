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
    kVerifyFailed = -5,
};

struct Hooks {
    // Asked after each read, before its block is written: true stops the copy.
    std::function<bool()> cancelBeforeWrite;
    // Told the bytes copied so far after each full block: false stops it.
    std::function<bool(std::int64_t copied)> afterBlock;
    // copyFile only: asked with the synced temporary file before it takes
    // the final name; false throws the copy away (kVerifyFailed).
    std::function<bool(const QString& temporary)> verify;
};

// A copy never appears under its final name until it is whole: it is written
// to a hidden name beside the destination, synced, checked and renamed over
// the old file. Before the first byte is written the temporary path is noted
// on internal storage, and the note goes with the commit or the discard, so
// what a killed copy leaves behind is known by that note (a file of the same
// look that the program did not write, on a disk say, is left alone).
QString temporaryPath(const QString& destination);
bool isTemporaryName(const QString& fileName);
// Removes the noted temporary files that interrupted copies left in `folder`
// (not below it; copies land only in the root of a store) and drops their
// notes. Returns how many went.
int removeLeftovers(const QString& folder);

// The block copy: `from` to exactly `to` in 4096-byte blocks (created 0664,
// emptied first), with the log lines of `trace` (the caller's source path and
// function); the copy is synced with fsync and the file systems with sync at
// every end after opening both files. Callers pass a temporary path (noted
// before it is opened; commit or discard drops the note).
int copyBlocks(const QString& from, const QString& to, const Hooks& hooks, const QString& trace);

// Renames the synced temporary copy of `destination` over it and syncs the
// folder; false (the temporary file removed) when the rename fails.
bool commit(const QString& destination);
// Drops the temporary copy of `destination`, if any.
void discard(const QString& destination);

// copyBlocks to the temporary path, the verify hook, then commit. On every
// result but kDone the old file under `to` is untouched and the temporary
// file is gone.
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

#ifdef SIMULATED_DEVICE
// Simulated device only: the block copy's reads and writes fail with `error`
// once `bytes` bytes went through them (a worn stick, a full disk); a
// negative count turns the fault off.
void failReadsAfter(std::int64_t bytes, int error);
void failWritesAfter(std::int64_t bytes, int error);
#endif

}  // namespace filecopy

#endif
