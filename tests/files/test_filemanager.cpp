// The SDK's file manager: removal, copy, listing and their asynchronous forms.

#include "diduv/filemanager.h"
#include "tests/support/sandbox.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

using diduv::FileInfo;
using diduv::FileManager;
using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder at a fixed sandbox path. Tests build trees in it through path(),
// call the file manager and then look at the disk as well as at the return value.
class FileManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = testsupport::sandboxPath("/data/fm");
        std::error_code ec;
        fs::remove_all(dir, ec);
        testsupport::makeDirs(dir);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }

    std::string dir;
};

// Makes a file that even root cannot remove (immutable, or in a read-only
// folder when not root); false when this file system offers neither.
bool makeUnremovable(const std::string& file, bool on)
{
    // Deleting an entry needs write permission on its parent folder, not on the file, so mode 0555
    // on the parent is enough for an ordinary user. Root passes over permission bits and needs the
    // immutable flag set below.
    if (::geteuid() != 0) {
        const std::string parent = fs::path(file).parent_path().string();
        return ::chmod(parent.c_str(), on ? 0555 : 0755) == 0;
    }
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The present flags are read first and only the immutable bit is changed, so the file's other
    // attributes survive. On a file system without such attributes the first ioctl fails and the
    // function returns false.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

// Turns full paths into names relative to base, which must be given without a trailing slash: the
// extra 1 drops the separator, so base + "/models/deep.gx" becomes "models/deep.gx".
std::vector<std::string> names(const std::vector<FileInfo>& list, const std::string& base)
{
    std::vector<std::string> out;
    for (const FileInfo& info : list)
        out.push_back(info.path.substr(base.size() + 1));
    return out;
}

// For listings requested without sorting, whose order is up to the file system. It works on its
// own copy of the list.
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

TEST_F(FileManagerTest, RemoveFilesAndTrees)
{
    // A missing path counts as removed, so callers need not check for existence first.
    EXPECT_EQ(FileManager::remove(path("missing.gx")), 0);

    writeFile(path("a.gx"), "x");
    EXPECT_EQ(FileManager(path("a.gx")).remove(), 0);
    EXPECT_FALSE(fileExists(path("a.gx")));

    writeFile(path("tree/sub/deep.gx"), "x");
    writeFile(path("tree/top.gx"), "x");
    EXPECT_EQ(FileManager::remove(path("tree")), 0);
    EXPECT_FALSE(fileExists(path("tree")));

    // Keep top: only the content goes.
    writeFile(path("kept/sub/one.gx"), "x");
    writeFile(path("kept/two.gx"), "x");
    EXPECT_EQ(FileManager::removeDir(path("kept"), true), 0);
    EXPECT_TRUE(fs::is_directory(path("kept")));
    EXPECT_TRUE(fs::is_empty(path("kept")));
    EXPECT_EQ(FileManager::removeDir(path("kept/none"), false), 0);
    writeFile(path("plain"), "x");
    // Unlike a missing folder, a plain file is an error for removeDir(); remove() is the call that
    // accepts both.
    EXPECT_EQ(FileManager::removeDir(path("plain"), false), -1);
}

// The locked file sits two levels below the folder being removed, so the failure has to travel up
// through the inner folder before the outermost call can return -1.
TEST_F(FileManagerTest, AnEntryThatCannotBeRemovedStopsTheWalk)
{
    writeFile(path("job/stuck/locked.gx"), "x");
    if (!makeUnremovable(path("job/stuck/locked.gx"), true))
        GTEST_SKIP() << "no way to make a file unremovable here";
    const int result = FileManager::remove(path("job"));
    // Lifted before anything is checked: the next SetUp() clears this same folder and could not
    // delete a file that is still locked.
    makeUnremovable(path("job/stuck/locked.gx"), false);
    EXPECT_EQ(result, -1);
    EXPECT_TRUE(fileExists(path("job/stuck/locked.gx")));
}

TEST_F(FileManagerTest, RemovalNeverFollowsLinks)
{
    // Lies beside the fixture's folder, not in it, so these files can disappear only if a removal
    // goes through one of the links.
    const std::string outside = testsupport::sandboxPath("/data/outside");
    writeFile(outside + "/precious.gx", "keep me");
    writeFile(outside + "/file.gx", "keep me too");
    writeFile(path("tree/own.gx"), "x");
    fs::create_directory_symlink(outside, path("tree/link-to-dir"));
    fs::create_symlink(outside + "/file.gx", path("tree/link-to-file"));
    // A link handed directly to remove() is a separate case from the links met while walking the
    // tree above.
    fs::create_directory_symlink(outside, path("top-link"));

    EXPECT_EQ(FileManager::remove(path("tree")), 0);
    EXPECT_FALSE(fileExists(path("tree")));
    EXPECT_EQ(FileManager::remove(path("top-link")), 0);
    // The folder it points to still exists, so a link left behind would be found here whether or
    // not the check follows links.
    EXPECT_FALSE(fileExists(path("top-link")));
    EXPECT_EQ(readFile(outside + "/precious.gx"), "keep me");
    EXPECT_EQ(readFile(outside + "/file.gx"), "keep me too");
    // SetUp() clears only the fixture's own folder, so this one has to be removed here.
    fs::remove_all(outside);
}

TEST_F(FileManagerTest, CopyReportsProgressAndReplacesTheDestinationExactly)
{
    // Copying goes in steps of at most 16384 bytes and reports after each: 16384, 32768, then the
    // remaining 7232 bytes bring it to 40000. The callback gets the running total, not the size of
    // the step.
    const std::string content(40000, 'g');
    writeFile(path("src.gx"), content);
    // Longer than the source on purpose: overwriting without truncating would leave 50000 old
    // bytes behind the new content.
    writeFile(path("dst.gx"), std::string(90000, 'o'));
    std::vector<std::pair<int, int>> progress;
    const auto record = [&](int copied, int total) { progress.emplace_back(copied, total); };

    EXPECT_EQ(FileManager(path("src.gx")).copy(path("dst.gx"), record), 0);
    EXPECT_EQ(progress, (std::vector<std::pair<int, int>>{{16384, 40000}, {32768, 40000}, {40000, 40000}}));
    EXPECT_EQ(readFile(path("dst.gx")), content);

    progress.clear();
    writeFile(path("empty.gx"), "");
    EXPECT_EQ(FileManager::copy(path("empty.gx"), path("empty-copy.gx"), record), 0);
    // With no bytes to copy the callback is not called at all, so the end of a copy has to be
    // taken from its result and not from the progress reaching the total.
    EXPECT_TRUE(progress.empty());
    EXPECT_TRUE(fileExists(path("empty-copy.gx")));
    EXPECT_EQ(readFile(path("empty-copy.gx")), "");
}

TEST_F(FileManagerTest, CopyFailuresLeaveTheFilesAlone)
{
    writeFile(path("dst.gx"), "old content");
    // A missing source returns 0 and leaves the destination as it was. A result of 0 alone
    // therefore does not tell a caller that data was copied.
    EXPECT_EQ(FileManager::copy(path("missing.gx"), path("dst.gx")), 0);  // nothing to copy from
    writeFile(path("unreadable.gx"), "x");
    ::chmod(path("unreadable.gx").c_str(), 0);
    // Root can read a file of mode 0, so the error can be expected only for an ordinary user.
    if (::geteuid() != 0) {
        EXPECT_EQ(FileManager::copy(path("unreadable.gx"), path("dst.gx")), -EACCES);
    }
    EXPECT_EQ(readFile(path("dst.gx")), "old content");

    // Onto itself, directly or through a link: refused, the file kept.
    writeFile(path("self.gx"), "G28\n");
    // The link gives the same file a second path, so comparing the two names is not enough to
    // detect it. Opening the destination with truncation would empty the source before it was
    // read.
    fs::create_symlink(path("self.gx"), path("self-link.gx"));
    EXPECT_EQ(FileManager::copy(path("self.gx"), path("self.gx")), -EINVAL);
    EXPECT_EQ(FileManager::copy(path("self.gx"), path("self-link.gx")), -EINVAL);
    EXPECT_EQ(readFile(path("self.gx")), "G28\n");
}

TEST_F(FileManagerTest, EntryListFiltersAndSorts)
{
    // The names cover a suffix in capitals, a name that is nothing but a suffix, a foreign suffix,
    // and matching files one and two folders down.
    writeFile(path("part.GCODE"), "x");
    writeFile(path("a.gx"), "x");
    writeFile(path(".gx"), "x");
    writeFile(path("notes.txt"), "x");
    writeFile(path("models/deep.gx"), "x");
    writeFile(path("models/inner/deeper.gcode"), "x");
    const std::vector<std::string> suffixes = {".gcode", ".gx"};
    std::vector<FileInfo> list;

    // The three flags stand for recursive, files only and newest first, in that order. Suffixes
    // match without regard to case and apply to files only, so "models" is listed; ".gx" is left
    // out because nothing precedes the suffix. Each call replaces what the list held before.
    ASSERT_EQ(FileManager::entryList(list, dir, false, false, false, "", suffixes), 0);
    EXPECT_EQ(sorted(names(list, dir)), (std::vector<std::string>{"a.gx", "models", "part.GCODE"}));

    ASSERT_EQ(FileManager::entryList(list, dir, false, true, false, "", suffixes), 0);
    EXPECT_EQ(sorted(names(list, dir)), (std::vector<std::string>{"a.gx", "part.GCODE"}));

    ASSERT_EQ(FileManager::entryList(list, dir, true, true, false, "", suffixes), 0);
    EXPECT_EQ(sorted(names(list, dir)),
              (std::vector<std::string>{"a.gx", "models/deep.gx", "models/inner/deeper.gcode", "part.GCODE"}));

    // The name filter ignores case as well, so "PA" finds "part.GCODE". An empty suffix list lets
    // every suffix through.
    ASSERT_EQ(FileManager::entryList(list, dir, false, true, false, "PA", {}), 0);
    EXPECT_EQ(names(list, dir), std::vector<std::string>{"part.GCODE"});

    // Newest first; each entry carries its type, size and owner.
    fs::remove(path(".gx"));
    const auto now = fs::file_time_type::clock::now();
    // Files written in quick succession may carry nearly equal times. Setting them an hour apart,
    // with notes.txt rewritten now, leaves one possible order.
    fs::last_write_time(path("a.gx"), now - std::chrono::hours(2));
    fs::last_write_time(path("part.GCODE"), now - std::chrono::hours(1));
    writeFile(path("notes.txt"), "newest");
    ASSERT_EQ(FileManager(dir).entryList(list, false, true, true, "", {}), 0);
    EXPECT_EQ(names(list, dir), (std::vector<std::string>{"notes.txt", "part.GCODE", "a.gx"}));
    EXPECT_EQ(list[0].type, diduv::FILE_TYPE_FILE);
    EXPECT_EQ(list[0].size, 6);
    EXPECT_EQ(list[0].owner, ::geteuid() == 0 ? "root" : list[0].owner);

    testing::internal::CaptureStderr();
    EXPECT_EQ(FileManager::entryList(list, path("none"), false, false, false, "", {}), -ENOENT);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("open dir ("), std::string::npos);
    // The list still held three entries from the call before; a failed listing must empty it too,
    // not leave old results for the caller to use.
    EXPECT_TRUE(list.empty());
}

TEST(FileManagerPaths, NamesTypesAndFolders)
{
    // A file directly under the root gives an empty folder, so that folder + "/" + name is "/a"
    // again, while a name without any separator gives "./". Backslashes count as separators too.
    EXPECT_EQ(FileManager::filePath("/a"), "");
    EXPECT_EQ(FileManager::filePath("dir\\file"), "dir");
    EXPECT_EQ(FileManager::filePath("/media/models/cube.gx"), "/media/models");
    EXPECT_EQ(FileManager::filePath("cube.gx"), "./");
    EXPECT_EQ(FileManager::fileName("/media/models/cube.gx"), "cube.gx");
    EXPECT_EQ(FileManager::fileName("dir\\file"), "file");

    const std::string base = testsupport::sandboxPath("/data/paths");
    std::error_code ec;
    fs::remove_all(base, ec);
    // Creates only the parent, so that the folder itself is made by the mkdir() under test.
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    EXPECT_EQ(FileManager::mkdir(base), 0);
    // Making a folder that exists already succeeds; only something else of that name, like the
    // plain file below, gives -1.
    EXPECT_EQ(FileManager::mkdir(base), 0);
    EXPECT_EQ(FileManager::type(base), diduv::FILE_TYPE_DIR);
    writeFile(base + "/f", "x");
    EXPECT_EQ(FileManager::type(base + "/f"), diduv::FILE_TYPE_FILE);
    EXPECT_EQ(FileManager::mkdir(base + "/f"), -1);
    EXPECT_EQ(FileManager::type(base + "/none"), diduv::FILE_TYPE_NONE);
    EXPECT_FALSE(FileManager::exists(base + "/none"));
    EXPECT_EQ(FileManager(base + "/f").rename(base + "/g"), 0);
    EXPECT_TRUE(FileManager::exists(base + "/g"));
    // rename() reports the negative errno, whereas mkdir() and removeDir() answer these failures
    // with a plain -1.
    EXPECT_EQ(FileManager::rename(base + "/none", base + "/h"), -ENOENT);
}

TEST_F(FileManagerTest, AsyncFormsRunOneAtATime)
{
    writeFile(path("big.gx"), std::string(100000, 'x'));
    writeFile(path("list/one.gx"), "x");

    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    // 1 stands for "not finished yet"; the operations report 0 or a negative number.
    std::atomic<int> copyResult{1};
    // Starts true and is cleared if a progress call arrives on the test's own thread. It is atomic
    // because the callback and the test may run on different threads.
    std::atomic<bool> onWorker{true};
    const std::thread::id testThread = std::this_thread::get_id();

    FileManager manager(path("big.gx"));
    // The progress callback holds the worker until the test lets it go.
    ASSERT_EQ(manager.asyncCopy(
                  path("big-copy.gx"),
                  [&](int, int) {
                      if (std::this_thread::get_id() == testThread)
                          onWorker = false;
                      std::unique_lock<std::mutex> lock(mutex);
                      // The predicate covers a release that comes before the wait begins. release
                      // stays true, so the later progress calls of this 100000-byte copy pass
                      // straight through.
                      changed.wait(lock, [&] { return release; });
                  },
                  [&](int result) { copyResult = result; }),
              0);
    testing::internal::CaptureStderr();
    // The first progress call holds the worker, so both attempts are certain to meet a running
    // operation. The refusal must come at once: waiting for the worker here would hang the test.
    EXPECT_EQ(manager.asyncCopy(path("other.gx"), {}, {}), -16);
    EXPECT_EQ(manager.asyncEntryList({}, false, false, false, "", {}), -16);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("async thread is already running"), std::string::npos);
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();

    // Once the copy has ended, the next operation may start.
    const auto deadline = std::chrono::steady_clock::now() + testsupport::kHangLimit;
    while (copyResult == 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(copyResult, 0);
    EXPECT_TRUE(onWorker);
    EXPECT_EQ(readFile(path("big-copy.gx")), std::string(100000, 'x'));

    std::vector<std::string> listed;
    std::atomic<int> listResult{1};
    manager.setFileName(path("list"));
    // The result callback may run before the manager counts as idle, so a start right after it can
    // still be refused. The loop tries again until the refusals stop.
    int rc = -16;
    while (rc == -16 && std::chrono::steady_clock::now() < deadline) {
        rc = manager.asyncEntryList(
            [&](int result, const std::vector<FileInfo>& list) {
                // The names are stored before the atomic result. The test reads them only after it
                // has seen the result change, so swapping these two lines would make that a data
                // race.
                listed = names(list, path("list"));
                listResult = result;
            },
            false, true, false, "", {".gx"});
    }
    ASSERT_EQ(rc, 0);
    while (listResult == 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(listResult, 0);
    EXPECT_EQ(listed, std::vector<std::string>{"one.gx"});
}
