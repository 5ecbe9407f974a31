/*
 * Examines an unpacked package folder and refuses it at the first entry that breaks a rule,
 * leaving the explanation in the caller's string. The walk checks each entry's kind and mode bits
 * as it meets them, and gathers symbolic link targets and hard link counts. Those two are judged
 * only after the walk, because they depend on the complete set of names.
 */
#include "UpdateManager/packagetree.h"

#include "UpdateManager/tarmembers.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <utility>
#include <vector>

namespace {

// The kinds and mode bits a package may install; `parentSetGid` tells
// whether the folder holding the entry has the set-group-ID bit.
bool entryAllowed(const struct stat& st, bool parentSetGid, const std::string& name, std::string& reason)
{
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) {
        reason = "\"" + name + "\" is no regular file, directory or symbolic link";
        return false;
    }
    if ((st.st_mode & S_ISUID) != 0) {
        reason = "\"" + name + "\" has the set-user-ID bit";
        return false;
    }
    // A directory made inside a set-group-ID directory inherits the bit, so it is accepted there
    // and only there; a regular file with the bit is refused in any folder.
    if ((st.st_mode & S_ISGID) != 0 && !(S_ISDIR(st.st_mode) && parentSetGid)) {
        reason = "\"" + name + "\" has the set-group-ID bit";
        return false;
    }
    return true;
}

// A file's link count against its names inside the folder.
struct HardLinked {
    // The count the file system reports, to be compared with the names the walk finds.
    nlink_t links = 0;
    nlink_t namesInside = 0;
    std::string name;
};

}  // namespace

// Returns true only when every check passes; the reason is meaningful only after false. The folder
// is examined with lstat, so a symbolic link to a directory is refused as well.
bool unpackedPackageIsSafe(const std::string& folder, std::string& reason)
{
    struct stat st;
    struct stat holder;
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        reason = folder + " is no directory";
        return false;
    }
    const bool holderSetGid = ::stat((folder + "/..").c_str(), &holder) == 0 && (holder.st_mode & S_ISGID) != 0;
    if (!entryAllowed(st, holderSetGid, ".", reason))
        return false;

    std::map<std::string, std::string> links;  // symbolic links: path in the folder -> target
    // Keyed by device and inode together, since inode numbers are unique only within one file
    // system.
    std::map<std::pair<dev_t, ino_t>, HardLinked> hardLinked;
    // Folders still to read: path in the folder ("" for the folder itself)
    // and whether it has the set-group-ID bit.
    std::vector<std::pair<std::string, bool>> pending{{std::string(), (st.st_mode & S_ISGID) != 0}};
    while (!pending.empty()) {
        // Copied, because pop_back destroys the element a reference would point to.
        const std::pair<std::string, bool> dir = pending.back();
        pending.pop_back();
        const std::string dirPath = dir.first.empty() ? folder : folder + "/" + dir.first;
        DIR* stream = ::opendir(dirPath.c_str());
        if (!stream) {
            reason = "cannot read \"" + dir.first + "\"";
            return false;
        }
        // A refusal clears this flag instead of returning, so that the stream is still closed
        // below.
        bool safe = true;
        while (safe) {
            const dirent* entry = ::readdir(stream);
            if (!entry)
                break;
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            const std::string inside = dir.first.empty() ? name : dir.first + "/" + name;
            const std::string path = folder + "/" + inside;
            // lstat describes a link itself, not its target, so a link to a directory is recorded
            // as a link and never walked into.
            if (::lstat(path.c_str(), &st) != 0) {
                reason = "cannot examine \"" + inside + "\"";
                safe = false;
            } else if (!entryAllowed(st, dir.second, inside, reason)) {
                safe = false;
            } else if (S_ISDIR(st.st_mode)) {
                pending.push_back({inside, (st.st_mode & S_ISGID) != 0});
            } else {
                if (S_ISLNK(st.st_mode)) {
                    char target[PATH_MAX];
                    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
                    // readlink cuts off a long target silently and adds no terminator; a result
                    // that fills the buffer may be incomplete and is refused.
                    if (length <= 0 || size_t(length) >= sizeof target) {
                        reason = "cannot read the symbolic link \"" + inside + "\"";
                        safe = false;
                    } else {
                        links[inside] = std::string(target, size_t(length));
                    }
                }
                // Directories took the branch above, as their link count may exceed 1 merely
                // through their subfolders.
                if (st.st_nlink > 1) {
                    HardLinked& file = hardLinked[{st.st_dev, st.st_ino}];
                    file.links = st.st_nlink;
                    ++file.namesInside;
                    file.name = inside;
                }
            }
        }
        ::closedir(stream);
        if (!safe)
            return false;
    }
    for (const auto& file : hardLinked) {
        // With 3 links and 2 names found, one name lies elsewhere and writing to the file would
        // change it there too; 2 links and 2 names pass.
        if (file.second.namesInside < file.second.links) {
            reason = "\"" + file.second.name + "\" shares its contents with a file outside the package";
            return false;
        }
    }
    return symbolicLinksStayInside(links, reason);
}
