/*
 * Lists, copies, renames and removes files and directory trees, and can run a copy or a listing on
 * a background thread. The member versions apply the static ones to the stored path, and recursive
 * helpers do the tree work. An asynchronous call clears away the previous worker, hands a
 * heap-allocated parameter block to a new thread, and that thread runs the same static function
 * before calling the done callback. One object runs one worker at a time: the running flag is
 * shared with the thread, and the destructor waits for it.
 */
#include "diduv/filemanager.h"

#include "diduv/iobase.h"
#include "diduv/utils.h"

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

// The do/while makes the macro a single statement, and __LINE__ gives the line of the use. The
// first fprintf runs before the caller's arguments are evaluated and may change errno, so code
// that returns the error number stores it before using the macro.
#define FILEMANAGER_DIAG(...)                                      \
    do {                                                           \
        std::fprintf(stderr, "src/FileManager[%d]: ", __LINE__);   \
        std::fprintf(stderr, __VA_ARGS__);                         \
        std::fputc('\n', stderr);                                  \
    } while (0)

namespace diduv {

namespace {

const unsigned int kCopyChunkBytes = 16384;

// readdir() also reports the directory itself and its parent. Each walk here must skip both, or
// the recursion would never end or would climb out of the tree.
bool isDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

// Removes a path without following links: 0 or -1.
int removeTree(const std::string& path, bool top, bool keepTop)
{
    // lstat() makes a link show up as a link, so it is unlinked below and its target stays
    // untouched. A path that is already gone counts as removed.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return 0;
    if (!S_ISDIR(st.st_mode)) {
        if (::unlink(path.c_str()) != 0) {
            FILEMANAGER_DIAG("_removeDir: unlink file (%s) error, %s", path.c_str(), std::strerror(errno));
            return -1;
        }
        return 0;
    }
    int result = 0;
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        FILEMANAGER_DIAG("_removeDir: opendir (%s) error, %s", path.c_str(), std::strerror(errno));
        result = -1;
    } else {
        while (struct dirent* entry = ::readdir(dir)) {
            if (isDotEntry(entry->d_name))
                continue;
            // Children pass top as false, so keepTop spares only the directory the caller named:
            // clearing /a with keepTop removes /a/b and leaves /a empty. The first failure ends
            // the walk, leaving later entries in place.
            result = removeTree(path + "/" + entry->d_name, false, false);
            if (result != 0)
                break;
        }
        ::closedir(dir);
    }
    // This is tried even when the directory could not be opened or a child failed. The result is
    // then still -1, whatever rmdir() does.
    if (!(top && keepTop) && ::rmdir(path.c_str()) != 0) {
        FILEMANAGER_DIAG("_removeDir: rmdir(%s) fail, %s", path.c_str(), std::strerror(errno));
        result = -1;
    }
    return result;
}

// One level of a directory: the entries themselves, nothing sorted.
int listDirectory(std::vector<FileInfo>& list, const std::string& directory, bool recursive, bool filesOnly,
                  const std::string& prefix, const std::vector<std::string>& suffixes)
{
    list.clear();
    DIR* dir = ::opendir(directory.c_str());
    if (!dir) {
        const int error = errno;
        FILEMANAGER_DIAG("open dir (%s) fail: %s", directory.c_str(), std::strerror(error));
        return -error;
    }
    while (struct dirent* entry = ::readdir(dir)) {
        if (isDotEntry(entry->d_name))
            continue;
        const std::string name = entry->d_name;
        const std::string path = directory + "/" + name;
        struct stat st;
        if (::stat(path.c_str(), &st) != 0) {
            FILEMANAGER_DIAG("stat file (%s) fail: %s", path.c_str(), std::strerror(errno));
            continue;
        }
        // Directories are handled before the name filters, so prefix and suffixes apply to files
        // only. With filesOnly and recursive together, a directory is walked but not listed
        // itself.
        if (S_ISDIR(st.st_mode)) {
            if (filesOnly && !recursive)
                continue;
            if (!filesOnly)
                list.push_back(FileManager::makeFileInfo(path, st));
            if (recursive) {
                // The call below clears the list it is given, so each subdirectory needs its own.
                // A subdirectory that cannot be opened adds nothing and does not fail the whole
                // listing.
                std::vector<FileInfo> below;
                if (listDirectory(below, path, recursive, filesOnly, prefix, suffixes) == 0)
                    list.insert(list.end(), below.begin(), below.end());
            }
            continue;
        }
        if (!prefix.empty() && !Utils::startWith(name, prefix, false))
            continue;
        // No suffixes means every file is wanted; otherwise one match is enough.
        bool wanted = suffixes.empty();
        for (const std::string& suffix : suffixes) {
            if (Utils::endWith(name, suffix, false)) {
                wanted = true;
                break;
            }
        }
        if (wanted)
            list.push_back(FileManager::makeFileInfo(path, st));
    }
    ::closedir(dir);
    return 0;
}

// Copies a directory's whole tree (links are followed, as a copy of their
// target): 0 or the error number of the first failure.
int copyTree(const std::string& source, const std::string& destination)
{
    // An existing destination is kept and filled further, so copying onto a directory merges the
    // two trees and overwrites files of the same name. Only the last path component is created;
    // its parent must exist.
    struct stat st;
    if (::stat(destination.c_str(), &st) != 0 && ::mkdir(destination.c_str(), 0755) != 0)
        return errno;
    DIR* dir = ::opendir(source.c_str());
    if (!dir)
        return errno;
    int error = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        if (isDotEntry(entry->d_name))
            continue;
        const std::string from = source + "/" + entry->d_name;
        const std::string to = destination + "/" + entry->d_name;
        if (::stat(from.c_str(), &st) != 0) {
            error = errno;
        } else if (S_ISDIR(st.st_mode)) {
            error = copyTree(from, to);
        } else {
            // copy() reports failures as negative numbers while this function uses positive ones,
            // so the sign is turned here and back again in copy(): -ENOSPC becomes ENOSPC and
            // reaches the outer caller as -ENOSPC.
            const int rc = FileManager::copy(from, to);
            error = rc < 0 ? -rc : 0;
        }
        if (error != 0)
            break;
    }
    ::closedir(dir);
    return error;
}

// The position of the last '/' or '\'.
std::string::size_type lastSeparator(const std::string& path)
{
    return path.find_last_of("/\\");
}

}  // namespace

// m_thread holds no usable handle until launch() succeeds, and m_threadStarted records whether
// there is a thread to join.
FileManager::FileManager()
    : m_thread(),
      m_threadStarted(false),
      m_running(false)
{
}

FileManager::FileManager(const std::string& path)
    : m_path(path),
      m_thread(),
      m_threadStarted(false),
      m_running(false)
{
}

// The worker writes to m_running inside this object, so the object must not vanish before the
// thread ends. Destruction therefore blocks until a copy or listing under way is done, including
// its callback; there is no cancelling.
FileManager::~FileManager()
{
    if (m_threadStarted)
        ::pthread_join(m_thread, nullptr);
}

const std::string& FileManager::fileName() const
{
    return m_path;
}

void FileManager::setFileName(const std::string& path)
{
    m_path = path;
}

int FileManager::type() const
{
    return type(m_path);
}

// stat() follows links, so a link to a directory counts as a directory, and a dangling link gives
// FILE_TYPE_NONE just as a missing path does.
int FileManager::type(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        FILEMANAGER_DIAG("stat fileName(%s) error: %s", path.c_str(), std::strerror(errno));
        return FILE_TYPE_NONE;
    }
    return S_ISDIR(st.st_mode) ? FILE_TYPE_DIR : FILE_TYPE_FILE;
}

bool FileManager::exists() const
{
    return exists(m_path);
}

// access() follows links, so a dangling link is reported as absent here although remove() would
// still unlink it.
bool FileManager::exists(const std::string& path)
{
    if (::access(path.c_str(), F_OK) == 0)
        return true;
    FILEMANAGER_DIAG("access file(%s) fail: %s", path.c_str(), std::strerror(errno));
    return false;
}

int FileManager::remove() const
{
    return remove(m_path);
}

// Adds a sync() to removeUnsynced(). The sync covers all file systems and can be slow, so a caller
// removing many paths can use the unsynced form for plain files and sync once at the end.
int FileManager::remove(const std::string& path)
{
    const int result = removeUnsynced(path);
    ::sync();
    return result;
}

int FileManager::removeUnsynced(const std::string& path)
{
    // The path itself, not what a link leads to: a link is unlinked, and a
    // dangling one still counts as present.
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        FILEMANAGER_DIAG("fileName(%s) not exist", path.c_str());
        return 0;
    }
    // A directory goes through removeDir(), which does its own sync and reports failure as -1 and
    // not as an error number.
    if (S_ISDIR(st.st_mode))
        return removeDir(path, false);
    int result = 0;
    if (::unlink(path.c_str()) != 0) {
        result = -errno;
        FILEMANAGER_DIAG("unlink file (%s) error: %s", path.c_str(), std::strerror(-result));
    }
    return result;
}

int FileManager::rename(const std::string& newPath) const
{
    return rename(m_path, newPath);
}

// Returns 0 or the negative error number. The system call cannot move between file systems: that
// gives -EXDEV, and there is no fallback to copying. An existing destination file is replaced.
int FileManager::rename(const std::string& oldPath, const std::string& newPath)
{
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        const int error = errno;
        FILEMANAGER_DIAG("rename old (%s) to new (%s) fail: %s", oldPath.c_str(), newPath.c_str(),
                         std::strerror(error));
        return -error;
    }
    ::sync();
    return 0;
}

int FileManager::copy(const std::string& destination, const CopyProgressCallback& progress) const
{
    return copy(m_path, destination, progress);
}

// Copies a file or, through copyTree(), a whole directory. A source that cannot be examined yields
// 0 with nothing copied. For a directory the progress callback is not passed on, so it is never
// called. After a failure, whatever was already written stays at the destination.
int FileManager::copy(const std::string& source, const std::string& destination,
                      const CopyProgressCallback& progress)
{
    int result = 0;
    struct stat sourceStatus;
    if (::stat(source.c_str(), &sourceStatus) != 0) {
        // Nothing to copy from.
    } else if (S_ISDIR(sourceStatus.st_mode)) {
        const int error = copyTree(source, destination);
        if (error != 0) {
            FILEMANAGER_DIAG("copy dir old (%s) to new (%s) fail: %s", source.c_str(), destination.c_str(),
                             std::strerror(error));
            result = -error;
        }
    } else {
        const int in = IOBase::open(source.c_str(), O_RDONLY);
        if (in < 0) {
            result = -errno;
            FILEMANAGER_DIAG("open file (%s) fail: %s", source.c_str(), std::strerror(-result));
        } else {
            struct stat destinationStatus;
            struct stat openStatus;
            // Device and inode numbers are compared because the same file can be reached by
            // different spellings, a symbolic link or a hard link. A destination that does not
            // exist yet fails the first stat() and counts as different. The test must come before
            // the open with O_TRUNC.
            const bool sameFile = ::stat(destination.c_str(), &destinationStatus) == 0
                                  && ::fstat(in, &openStatus) == 0 && destinationStatus.st_dev == openStatus.st_dev
                                  && destinationStatus.st_ino == openStatus.st_ino;
            if (sameFile) {
                // Truncating the destination would empty the source.
                FILEMANAGER_DIAG("copy file (%s) onto itself (%s) refused", source.c_str(), destination.c_str());
                result = -EINVAL;
            } else {
                const int out = IOBase::open(destination.c_str(), O_WRONLY | O_CREAT | O_TRUNC);
                if (out < 0) {
                    result = -errno;
                    FILEMANAGER_DIAG("open file (%s) fail: %s", destination.c_str(), std::strerror(-result));
                } else {
                    struct stat st;
                    if (::fstat(in, &st) != 0) {
                        result = -errno;
                        FILEMANAGER_DIAG("stat file fail: %s", std::strerror(-result));
                    } else {
                        // At least 1, so that a callback may divide by the total even if the size
                        // is reported as 0.
                        const int total = st.st_size > 0 ? static_cast<int>(st.st_size) : 1;
                        int copied = 0;
                        std::unique_ptr<char[]> buffer(new char[kCopyChunkBytes]);
                        // With full reads, a file of 40000 bytes goes through in chunks of 16384,
                        // 16384 and 7232, and progress reports 16384, 32768 and 40000. An empty
                        // file ends at the first read without a progress call.
                        for (;;) {
                            const int n = IOBase::read(in, buffer.get(), kCopyChunkBytes);
                            if (n <= 0) {
                                // Zero is the end of the file and becomes the success result; a
                                // negative value is passed on as the failure.
                                result = n;
                                break;
                            }
                            const int written = IOBase::write(out, buffer.get(), static_cast<unsigned int>(n));
                            if (written != n) {
                                // A short write does not set errno, so EIO stands in for it.
                                const int error = written < 0 ? errno : EIO;
                                FILEMANAGER_DIAG("write fail: %s", std::strerror(error));
                                result = -error;
                                break;
                            }
                            copied += n;
                            if (progress)
                                progress(copied, total);
                        }
                    }
                    IOBase::close(out);
                }
            }
            IOBase::close(in);
        }
    }
    ::sync();
    return result;
}

// Makes room for a new worker, or returns false while one is still at work. A finished thread must
// be joined before m_thread is overwritten, or its resources would be lost. The join is short,
// since clearing m_running is nearly the last thing a worker does.
bool FileManager::reapWorker()
{
    if (m_running.load()) {
        FILEMANAGER_DIAG("FileManager: async thread is already running");
        return false;
    }
    if (m_threadStarted) {
        ::pthread_join(m_thread, nullptr);
        m_threadStarted = false;
    }
    return true;
}

int FileManager::asyncCopy(const std::string& destination, const CopyProgressCallback& progress,
                           const CopyDoneCallback& done)
{
    if (!reapWorker())
        return -EBUSY;
    // The block carries copies of the path and callbacks plus a pointer to this object's running
    // flag. Once the thread has started, it owns the block and frees it; only a failed launch
    // leaves it to be deleted here.
    auto* param = new AsyncCopyParam{m_path, destination, progress, done, &m_running};
    const int rc = launch(asyncCopyThread, param);
    if (rc != 0)
        delete param;
    return rc;
}

int FileManager::launch(void* (*body)(void*), void* param)
{
    // Set before the thread exists: a quick worker could otherwise clear the flag first, and
    // setting it afterwards would leave the object busy for good.
    m_running = true;
    const int rc = ::pthread_create(&m_thread, nullptr, body, param);
    if (rc != 0) {
        m_running = false;
        FILEMANAGER_DIAG("FileManager: create thread error, %s", std::strerror(rc));
        return -rc;
    }
    m_threadStarted = true;
    return 0;
}

int FileManager::entryList(std::vector<FileInfo>& list, bool recursive, bool filesOnly, bool sorted,
                           const std::string& prefix, const std::vector<std::string>& suffixes) const
{
    return entryList(list, m_path, recursive, filesOnly, sorted, prefix, suffixes);
}

int FileManager::entryList(std::vector<FileInfo>& list, const std::string& directory, bool recursive,
                           bool filesOnly, bool sorted, const std::string& prefix,
                           const std::vector<std::string>& suffixes)
{
    const int rc = listDirectory(list, directory, recursive, filesOnly, prefix, suffixes);
    if (rc != 0)
        return rc;
    if (sorted) {
        // Newest first. Entries with the same modification time come in no particular order,
        // because std::sort is not stable.
        std::sort(list.begin(), list.end(),
                  [](const FileInfo& a, const FileInfo& b) { return a.modifyTime > b.modifyTime; });
    }
    return 0;
}

int FileManager::asyncEntryList(const EntryListDoneCallback& done, bool recursive, bool filesOnly, bool sorted,
                                const std::string& prefix, const std::vector<std::string>& suffixes)
{
    if (!reapWorker())
        return -EBUSY;
    // Ownership is the same as in asyncCopy(): the started thread frees the block, and a failed
    // launch leaves it to this function.
    auto* param = new AsyncEntryListParam{recursive, filesOnly, sorted, m_path, prefix, suffixes, done, &m_running};
    const int rc = launch(asyncEntryListThread, param);
    if (rc != 0)
        delete param;
    return rc;
}

// The text behind the last separator: "/a/b.txt" gives "b.txt", and a path ending in a separator
// gives an empty string.
std::string FileManager::fileName(const std::string& path)
{
    const std::string::size_type at = lastSeparator(path);
    if (at == std::string::npos)
        return "./";
    return path.substr(at + 1);
}

// The part before the last separator, without it: "/a/b.txt" gives "/a". A bare name gives "./".
std::string FileManager::filePath(const std::string& path)
{
    const std::string::size_type at = lastSeparator(path);
    if (at == std::string::npos)
        return "./";
    return path.substr(0, at);
}

// Creates one level only, so the parent must exist. A directory already there, or a link to one,
// counts as success. Failures give -1, not an error number.
int FileManager::mkdir(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            FILEMANAGER_DIAG("mkdir: dir (%s) is already exist, but not direction type.", path.c_str());
            return -1;
        }
        ::sync();
        return 0;
    }
    if (::mkdir(path.c_str(), 0755) != 0) {
        FILEMANAGER_DIAG("mkdir: mkdir (%s) error, %s", path.c_str(), std::strerror(errno));
        return -1;
    }
    return 0;
}

// Removes a directory with its contents, or only the contents if keepTop is set. A missing path
// counts as done, while a file or a link, even one leading to a directory, is refused with -1.
int FileManager::removeDir(const std::string& path, bool keepTop)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        FILEMANAGER_DIAG("removeDir: dir(%s) not exist", path.c_str());
        return 0;
    }
    if (!S_ISDIR(st.st_mode)) {
        FILEMANAGER_DIAG("removeDir: dir(%s) not dir type", path.c_str());
        return -1;
    }
    const int result = removeTree(path, true, keepTop);
    ::sync();
    return result;
}

FileInfo FileManager::makeFileInfo(const std::string& path, const struct stat& status)
{
    FileInfo info;
    info.type = S_ISDIR(status.st_mode) ? FILE_TYPE_DIR : FILE_TYPE_FILE;
    info.size = static_cast<int>(status.st_size);
    info.modifyTime = static_cast<int>(status.st_mtime);
    info.path = path;
    // The reentrant look-up: other threads may search the database too.
    struct passwd entry;
    struct passwd* found = nullptr;
    char buffer[1024];
    // An unknown user id returns 0 with found still null, so both are tested. In that case, or
    // when the record does not fit the buffer, the owner keeps its initial value.
    if (::getpwuid_r(status.st_uid, &entry, buffer, sizeof buffer, &found) == 0 && found)
        info.owner = found->pw_name;
    return info;
}

void* asyncCopyThread(void* param)
{
    std::unique_ptr<AsyncCopyParam> shared(static_cast<AsyncCopyParam*>(param));
    // The thread works on its own copy and frees the shared block at once, so nothing is left to
    // release after the callback.
    const AsyncCopyParam own = *shared;
    shared.reset();
    const int result = FileManager::copy(own.source, own.destination, own.progress);
    if (own.done)
        own.done(result);
    // Must come after the callback: until then the object counts as busy, so starting another
    // operation on it from within done gets -EBUSY. The flag lives in the FileManager, which stays
    // valid because its destructor joins this thread.
    own.running->store(false);
    return nullptr;
}

void* asyncEntryListThread(void* param)
{
    std::unique_ptr<AsyncEntryListParam> shared(static_cast<AsyncEntryListParam*>(param));
    const AsyncEntryListParam own = *shared;
    shared.reset();
    // The list lives on this thread and is gone once done returns, so a callback that needs the
    // entries later has to copy them. When the listing fails, done still runs, with the negative
    // result and an empty list.
    std::vector<FileInfo> list;
    const int result = FileManager::entryList(list, own.directory, own.recursive, own.filesOnly, own.sorted,
                                              own.prefix, own.suffixes);
    if (own.done)
        own.done(result, list);
    own.running->store(false);
    return nullptr;
}

}  // namespace diduv
