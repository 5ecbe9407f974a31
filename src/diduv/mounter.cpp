/*
 * Mounts and unmounts disks through the kernel in a normal build; under SIMULATED_DEVICE a
 * symbolic link in the sandbox stands for the mount. Callers get the mounter from mounter() and
 * see 0 or a negated error number from either kind. In the simulation the link itself is the
 * record of what is mounted, and the text table is rewritten after each change to match it. One
 * lock guards the choice of mounter, another inside each SandboxMounter keeps its link and table
 * changes together.
 */
#include "diduv/mounter.h"

#include "tools/devicepaths.h"

#include <dirent.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

namespace diduv {

namespace {

class SystemMounter : public Mounter {
public:
    int mount(const std::string& source, const std::string& target, const std::string& fileSystemType,
              unsigned long flags, const std::string& options) override
    {
        if (::mount(source.c_str(), target.c_str(), fileSystemType.c_str(), flags, options.c_str()) != 0)
            return -errno;
        return 0;
    }

    int unmount(const std::string& target, int flags) override
    {
        if (::umount2(target.c_str(), flags) != 0)
            return -errno;
        return 0;
    }
};

#ifdef SIMULATED_DEVICE
// Guards the pointer in chosenMounter(); hold it for every access to that pointer.
std::mutex& mounterMutex()
{
    static std::mutex m;
    return m;
}

std::shared_ptr<Mounter>& chosenMounter()
{
    static std::shared_ptr<Mounter> m = std::make_shared<SandboxMounter>();
    return m;
}

// Uses lstat because stat would follow the link and report the disk's folder instead. A path that
// does not exist counts as no link.
bool isLink(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Whether a descriptor of this process is open on a file below `folder`.
bool holdsFileBelow(const std::string& folder)
{
    // The slash keeps a sibling out: for "/tmp/usb", the file "/tmp/usb2/a" does not match, while
    // "/tmp/usb/a" does.
    const std::string prefix = folder + "/";
    DIR* fds = ::opendir("/proc/self/fd");
    if (!fds)
        return false;
    bool held = false;
    while (struct dirent* entry = ::readdir(fds)) {
        const std::string link = std::string("/proc/self/fd/") + entry->d_name;
        char target[PATH_MAX];
        // readlink adds no terminator, so the string below is built from the returned length.
        // Entries that are not links, such as "." and "..", fail here and are skipped.
        const ssize_t n = ::readlink(link.c_str(), target, sizeof target - 1);
        if (n <= 0)
            continue;
        const std::string path(target, static_cast<size_t>(n));
        if (path == folder || path.compare(0, prefix.size(), prefix) == 0) {
            held = true;
            break;
        }
    }
    ::closedir(fds);
    return held;
}

// The mount table without the lines of `target`; with `added` appended.
void rewriteMountTable(const std::string& target, const std::string& added)
{
    const std::string tablePath = DevicePaths::path(std::string("/proc/mounts"));
    std::vector<std::string> kept;
    {
        std::ifstream in(tablePath);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string device;
            std::string directory;
            fields >> device >> directory;
            // The second field is the mount point as the device names it, so `target` must be the
            // device path and not the sandbox path.
            if (directory != target)
                kept.push_back(line);
        }
    }
    ::mkdir(DevicePaths::path(std::string("/proc")).c_str(), 0755);
    // The new table is written beside the old one and renamed over it, so a reader finds either
    // the old or the new table. The stream's scope ends first, which flushes the lines before the
    // rename.
    const std::string temporary = tablePath + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        for (const std::string& line : kept)
            out << line << '\n';
        if (!added.empty())
            out << added << '\n';
    }
    ::rename(temporary.c_str(), tablePath.c_str());
}
#endif

}  // namespace

#ifdef SIMULATED_DEVICE
int SandboxMounter::mount(const std::string& source, const std::string& target, const std::string& fileSystemType,
                          unsigned long, const std::string& options)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_mountError != 0)
        return -m_mountError;
    const std::string disk = DevicePaths::path(source);
    const std::string directory = DevicePaths::path(target);
    struct stat st;
    if (::stat(disk.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return -ENOENT;
    // This has to come before the stat below, which would follow the link of a mounted disk and
    // see an ordinary directory.
    if (isLink(directory))
        return -EBUSY;
    if (::stat(directory.c_str(), &st) != 0)
        return -ENOENT;
    if (!S_ISDIR(st.st_mode))
        return -ENOTDIR;
    // The empty mount directory gives way to a link to the disk's folder.
    if (::rmdir(directory.c_str()) != 0)
        return -EBUSY;
    char resolved[PATH_MAX];
    // The link needs an absolute target, since a relative one would be looked up from the link's
    // own folder.
    if (!::realpath(disk.c_str(), resolved) || ::symlink(resolved, directory.c_str()) != 0) {
        // errno is saved before mkdir, which puts the empty mount point back and may change it.
        const int error = errno;
        ::mkdir(directory.c_str(), 0755);
        return -error;
    }
    // For example "/dev/sda1", "/media", "vfat" and "utf8" give "/dev/sda1 /media vfat rw,utf8 0
    // 0".
    rewriteMountTable(target, source + " " + target + " " + fileSystemType + " rw," + options + " 0 0");
    return 0;
}

int SandboxMounter::unmount(const std::string& target, int flags)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string directory = DevicePaths::path(target);
    if (!isLink(directory))
        return -EINVAL;
    char disk[PATH_MAX];
    // The link is resolved first because /proc/self/fd shows real paths, not paths through the
    // mount point.
    if ((flags & MNT_DETACH) == 0 && ::realpath(directory.c_str(), disk) && holdsFileBelow(disk))
        return -EBUSY;
    // unlink takes away the link alone; the disk's folder and its contents stay.
    if (::unlink(directory.c_str()) != 0)
        return -errno;
    ::mkdir(directory.c_str(), 0755);
    rewriteMountTable(target, std::string());
    return 0;
}

void SandboxMounter::setMountError(int error)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_mountError = error;
}

void setMounter(std::shared_ptr<Mounter> newMounter)
{
    std::lock_guard<std::mutex> lock(mounterMutex());
    chosenMounter() = newMounter ? std::move(newMounter) : std::make_shared<SandboxMounter>();
}

// The caller gets its own shared pointer, so a mounter replaced by setMounter() lives on until its
// last user lets go.
std::shared_ptr<Mounter> mounter()
{
    std::lock_guard<std::mutex> lock(mounterMutex());
    return chosenMounter();
}
#else
std::shared_ptr<Mounter> mounter()
{
    static const std::shared_ptr<Mounter> m = std::make_shared<SystemMounter>();
    return m;
}
#endif

}  // namespace diduv
