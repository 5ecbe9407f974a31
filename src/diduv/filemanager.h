#ifndef DIDUV_FILEMANAGER_H
#define DIDUV_FILEMANAGER_H

#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

namespace diduv {

enum FileType {
    FILE_TYPE_NONE = 0,  // the path cannot be examined
    FILE_TYPE_FILE = 1,  // anything that is not a directory
    FILE_TYPE_DIR = 2,
};

// One listed entry.
struct FileInfo {
    int type = FILE_TYPE_NONE;
    int size = 0;
    int modifyTime = 0;   // seconds since the epoch
    std::string path;     // directory + "/" + name
    std::string owner;    // user name; empty when the user id has none
};

using CopyProgressCallback = std::function<void(int copied, int total)>;
using CopyDoneCallback = std::function<void(int result)>;
using EntryListDoneCallback = std::function<void(int result, const std::vector<FileInfo>& list)>;

struct AsyncCopyParam {
    std::string source;
    std::string destination;
    CopyProgressCallback progress;
    CopyDoneCallback done;
    std::atomic<bool>* running = nullptr;
};

struct AsyncEntryListParam {
    bool recursive = false;
    bool filesOnly = false;
    bool sorted = false;
    std::string directory;
    std::string prefix;
    std::vector<std::string> suffixes;
    EntryListDoneCallback done;
    std::atomic<bool>* running = nullptr;
};

// File operations of the device SDK: on the path the object holds, or as
// static helpers on any path. Results are 0, -1 or a negated error number;
// failures are also written to standard error. Removal never follows
// symbolic links: a link is removed itself, its target is left alone.
class FileManager {
public:
    FileManager();
    explicit FileManager(const std::string& path);
    // Waits for an asynchronous operation that still runs.
    ~FileManager();

    const std::string& fileName() const;
    void setFileName(const std::string& path);

    int type() const;
    static int type(const std::string& path);
    bool exists() const;
    static bool exists(const std::string& path);
    // A missing path counts as removed (0); a directory goes with its content.
    int remove() const;
    static int remove(const std::string& path);
    // remove() without its flush of the file systems: for a batch, which
    // syncs once after its last removal.
    static int removeUnsynced(const std::string& path);
    int rename(const std::string& newPath) const;
    static int rename(const std::string& oldPath, const std::string& newPath);
    // Copies a file in pieces of 16384 bytes, reporting (copied, total) after
    // each; the destination is replaced only once the source is open, and a
    // file is never copied onto itself (-EINVAL).
    int copy(const std::string& destination, const CopyProgressCallback& progress = CopyProgressCallback()) const;
    static int copy(const std::string& source, const std::string& destination,
                    const CopyProgressCallback& progress = CopyProgressCallback());

    // The copy on a worker thread; callbacks run there. -16 while an earlier
    // asynchronous operation of this object still runs.
    int asyncCopy(const std::string& destination, const CopyProgressCallback& progress, const CopyDoneCallback& done);

    // The entries of a directory. Files must begin with the prefix and end in
    // one of the suffixes (both without regard to case; empty: any).
    int entryList(std::vector<FileInfo>& list, bool recursive, bool filesOnly, bool sorted,
                  const std::string& prefix, const std::vector<std::string>& suffixes) const;
    static int entryList(std::vector<FileInfo>& list, const std::string& directory, bool recursive, bool filesOnly,
                         bool sorted, const std::string& prefix, const std::vector<std::string>& suffixes);
    int asyncEntryList(const EntryListDoneCallback& done, bool recursive, bool filesOnly, bool sorted,
                       const std::string& prefix, const std::vector<std::string>& suffixes);

    // The parts after and before the last '/' or '\'; "./" without one.
    static std::string fileName(const std::string& path);
    static std::string filePath(const std::string& path);

    // One level, mode 0755; an existing directory is fine.
    static int mkdir(const std::string& path);
    // Removes the directory and its content; with keepTop only the content.
    static int removeDir(const std::string& path, bool keepTop);
    static FileInfo makeFileInfo(const std::string& path, const struct stat& status);

private:
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // False when the previous worker still runs; otherwise joins it.
    bool reapWorker();
    // Starts the worker thread on its parameter record: 0 or a negated error.
    int launch(void* (*body)(void*), void* param);

    std::string m_path;
    pthread_t m_thread;
    bool m_threadStarted;
    std::atomic<bool> m_running;
};

void* asyncCopyThread(void* param);
void* asyncEntryListThread(void* param);

}  // namespace diduv

#endif
