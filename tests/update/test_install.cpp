// Installation of downloaded packages: everything is verified and unpacked
// before any installed version changes; refused archives change nothing.
#include "tests/update/managertest.h"

#include "UpdateManager/serialfirmware.h"

#include <csignal>
#include <fstream>
#include <map>
#include <set>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

using testsupport::ArchiveMember;

namespace {

// Runs whole installations in a sandboxed tree and checks what changes and what must stay as it
// was. A test packs archives with build, gets the manager to UPDATE_READY through ready or the
// local service, and calls startInstallUpdatePackets. It then compares the version directories,
// the marker file that installers append to, the canary outside the packages, and the state. The
// commit hook takes a picture of the tree midway. The derived fixture starts from older installed
// contents and ends installations with failing installers, kills in a forked child or a full file
// system.
class InstallTest : public ManagerTest {
protected:
    void SetUp() override
    {
        // The base goes first: the hook and the connection below use the manager, which this
        // fixture does not create itself.
        ManagerTest::SetUp();
        // The fake tar that main installs succeeds without unpacking anything, so these tests need
        // the host's tar in its place.
        testsupport::useHostTar();
        marker = testsupport::sandboxPath("/installed-kinds");
        // Installers append to the marker and the sandbox lasts for the whole process, so words
        // left by an earlier test would be counted as this one's.
        std::remove(marker.c_str());
        canary = testsupport::sandboxPath("/canary");
        testsupport::writeFile(canary, "original");
        // Records how often the commit point is reached and what the version directories hold at
        // that moment. A refused package must leave hookCalls at 0.
        manager->setBeforeInstallCommit([this] {
            ++hookCalls;
            hookSawVersionDirs = versionDirectories();
        });
        // With no receiver object the lambda runs directly in the thread that emits the signal, so
        // it reads the state at the moment of the signal and not a later one.
        QObject::connect(manager.get(), &UpdateManager::sig_upgradeCompleted, [this] {
            update_firmware_process s;
            manager->getCurrentFirmwareUpdateProcess(s);
            stateAtCompleted = s;
        });
    }

    // A package archive in the work directory: files, an optional manifest
    // of them and an installer that appends the kind to the marker file.
    struct Built {
        std::string path;
        std::string md5;
    };
    // Members are taken by value because the installer and the manifest are added to the copy. The
    // installer goes in first so that the manifest lists its digest too. installerFirst runs ahead
    // of the echo: with "exit 3\n" the script ends before its word reaches the marker, so a word
    // there proves that the script got past that point.
    Built build(const std::string& name, std::vector<ArchiveMember> members, bool manifest = true,
                const std::string& installerWord = std::string(), const std::string& installerFirst = std::string(),
                bool pax = false)
    {
        if (!installerWord.empty())
            members.push_back({"run.sh", "file",
                               "#!/bin/sh\n" + installerFirst + "echo " + installerWord + " >> '" + marker + "'\n", "",
                               0755});
        if (manifest) {
            std::string list;
            // Only members of type "file" get a line, in the form "<md5>  <name>"; directories,
            // links and devices stay unlisted. The manifest is added after the loop and so does
            // not list itself.
            for (const ArchiveMember& m : members) {
                if (m.type == "file")
                    list += testsupport::md5Hex(m.content) + "  " + m.name + "\n";
            }
            members.push_back({"md5sum.list", "file", list});
        }
        const std::string path = workDir + "/" + name;
        testsupport::makeArchive(path, members, pax);
        return {path, testsupport::md5Hex(testsupport::readFile(path))};
    }

    // Puts the archive in place and lets the manager take the offer without
    // fetching anything.
    void ready(const std::vector<std::pair<int, Built>>& packages, const std::string& version = "2.0.0")
    {
        // Each archive is copied into its kind's directory under the same file name that ends its
        // URL, with its true MD5 in the offer, so the manager finds it already there. The ASSERT
        // at the end leaves only this helper; the calling test runs on after a failure.
        std::vector<ziduredido::PackageInfo> offered;
        for (const auto& p : packages) {
            const std::string name = std::filesystem::path(p.second.path).filename().string();
            std::filesystem::copy_file(p.second.path, UpdateManager::kindDirectory(p.first) + name,
                                       std::filesystem::copy_options::overwrite_existing);
            offered.push_back(package(p.first, version, p.second.md5, "https://127.0.0.1:9/" + name));
        }
        manager->checkCB(offer(offered));
        ASSERT_EQ(state(), UPDATE_READY);
    }

    // Every version directory of the tree with its files and contents.
    std::map<std::string, std::string> versionDirectories()
    {
        // Maps full path to content for the regular files of kinds 0 to 3, leaving out the unpack
        // directory and the archives. Two results are therefore equal when no installed file was
        // added, removed or altered, even if an archive was fetched or deleted in between. Empty
        // directories do not show. Each kind's directory must exist, or the iterator throws.
        std::map<std::string, std::string> out;
        for (int type = 0; type < 4; ++type) {
            for (const auto& entry : std::filesystem::recursive_directory_iterator(UpdateManager::kindDirectory(type))) {
                const std::string path = entry.path().string();
                if (path.find("/temp") != std::string::npos || !entry.is_regular_file() ||
                    path.find(".tar.gz") != std::string::npos)
                    continue;
                out[path] = testsupport::readFile(path);
            }
        }
        return out;
    }

    std::string marker;
    std::string canary;
    int hookCalls = 0;
    std::map<std::string, std::string> hookSawVersionDirs;
    // Stays -1 until the completion signal has been seen.
    std::atomic<int> stateAtCompleted{-1};
};

TEST_F(InstallTest, VerifiedPackagesAreInstalledInOrder)
{
    const Built kernel = build("kernel.tar.gz", {{"zImage", "file", "kernel image"}, {"boot", "dir"}}, true, "kernel");
    const Built software = build("software.tar.gz",
                                 {{"bin", "dir"}, {"bin/touchscreen", "file", "program", "", 0755},
                                  {"my notes.txt", "file", "blanks in the name"}},
                                 true, "software");
    // The kernel archive is already on disk; the software comes from the service.
    std::filesystem::copy_file(kernel.path, UpdateManager::kindDirectory(0) + "kernel.tar.gz");
    service->setScript(Script()
                           .route("/software.tar.gz", {fileReply(software.path)})
                           .route("/download/feedback", {reply(200, "{\"ErrorCode\":200}")})
                           .text());
    manager->checkCB(offer({package(0, "2.0.0", kernel.md5, service->url("/kernel.tar.gz")),
                            package(3, "1.5.0", software.md5, service->url("/software.tar.gz"))}));
    ASSERT_TRUE(eventually([&] { return state() == UPDATE_READY; }));
    // The archive on disk has the offered MD5, so it must not be requested; the software is
    // fetched exactly once.
    EXPECT_TRUE(service->requestsTo("/kernel.tar.gz").empty());
    EXPECT_EQ(service->requestsTo("/software.tar.gz").size(), 1u);

    const std::map<std::string, std::string> before = versionDirectories();
    ASSERT_EQ(manager->startInstallUpdatePackets(), 0);
    // Kind 0 is installed before kind 3, and each installer runs once.
    EXPECT_EQ(testsupport::readFile(marker), "kernel\nsoftware\n");
    EXPECT_EQ(hookCalls, 1);
    // At the commit both packages have been dealt with but the version directories still equal the
    // picture taken before the start.
    EXPECT_EQ(hookSawVersionDirs, before);
    // The completion signal is sent while the state is still UPDATE_INSTALLING; UPDATE_COMPLETED
    // is set only afterwards.
    EXPECT_EQ(stateAtCompleted, UPDATE_INSTALLING);
    EXPECT_EQ(state(), UPDATE_COMPLETED);

    const std::string k = UpdateManager::kindDirectory(0), s = UpdateManager::kindDirectory(3);
    EXPECT_EQ(testsupport::readFile(k + "2.0.0/zImage"), "kernel image");
    EXPECT_EQ(testsupport::readFile(s + "1.5.0/bin/touchscreen"), "program");
    EXPECT_TRUE(testsupport::fileExists(s + "1.5.0/md5sum.list"));
    for (const std::string& gone : {k + "kernel.tar.gz", k + "temp", s + "software.tar.gz", s + "temp"})
        EXPECT_FALSE(testsupport::fileExists(gone)) << gone;
}

// An installer without a "#!" line is a shell script, as the shell runs it.
TEST_F(InstallTest, AnInstallerWithoutAnInterpreterLineRunsInTheShell)
{
    ready({{3, build("software.tar.gz",
                     {{"program", "file", "new"}, {"run.sh", "file", "echo plain >> '" + marker + "'\n", "", 0755}})}});
    EXPECT_EQ(manager->startInstallUpdatePackets(), 0);
    EXPECT_EQ(testsupport::readFile(marker), "plain\n");
    EXPECT_EQ(state(), UPDATE_COMPLETED);
}

TEST_F(InstallTest, ReinstallReplacesTheVersionWholeAfterClearingALeftoverUnpack)
{
    // The installed version has the same number as the offered one. old-only.txt shows whether the
    // old directory is replaced or merely written over, and leftover.txt whether files of an
    // interrupted unpack slip into the new version.
    const std::string k = UpdateManager::kindDirectory(1);
    testsupport::writeFile(k + "2.0.0/old-only.txt", "old");
    testsupport::writeFile(k + "temp/leftover.txt", "interrupted");
    const Built control = build("control.tar.gz",
                                {{"./IAPCommand", "file", "tool", "", 0755}, {"Merrow_pro.bin", "file", "image"}},
                                true);  // no installer
    ready({{1, control}});
    ASSERT_EQ(manager->startInstallUpdatePackets(), 0);
    EXPECT_EQ(state(), UPDATE_COMPLETED);
    EXPECT_FALSE(testsupport::fileExists(k + "2.0.0/old-only.txt"));
    EXPECT_FALSE(testsupport::fileExists(k + "2.0.0/leftover.txt"));
    EXPECT_EQ(testsupport::readFile(k + "2.0.0/Merrow_pro.bin"), "image");
    EXPECT_FALSE(testsupport::fileExists(k + "temp"));
    std::set<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(k))
        left.insert(e.path().filename().string());
    // The archive has to be gone as well, since the listing is compared whole.
    EXPECT_EQ(left, (std::set<std::string>{"2.0.0"}));
}

// Each case, in GNU and pax archives, must leave the tree (the installed
// version included) and everything outside the unpack directory as it was,
// make no version directory, run no installer and never call the hook.
TEST_F(InstallTest, RefusedPackagesChangeNothing)
{
    const std::string root = testsupport::sandboxRoot();
    const std::string outsideDir = root + "/canary-dir";
    testsupport::makeDirs(outsideDir);
    testsupport::writeFile(UpdateManager::kindDirectory(2) + "1.0.0/libx.so", "old library");
    // The manifest flag is false where a case brings its own md5sum.list, or where the member
    // itself must be the reason for the refusal. A fakeTarExit other than 0 swaps tar for a fake
    // that ends with that status.
    struct Case {
        std::string name;
        std::vector<ArchiveMember> members;
        bool manifest;
        std::function<void(const std::string& dest)> spoil;  // after the offer was taken
        int fakeTarExit;
    };
    const auto none = [](const std::string&) {};
    std::vector<Case> cases = {
        {"upper-case MD5 in the manifest",
         {{"f", "file", "x"}, {"md5sum.list", "file", "9DD4E461268C8034F5C8564E155C67A6  f\n"}},
         false, none, 0},
        {"listed file missing", {{"md5sum.list", "file", testsupport::md5Hex("") + "  missing\n"}}, false, none, 0},
        {"tar fails", {{"f", "file", "x"}}, true, none, 2},
        {"tar fails, no manifest", {{"f", "file", "x"}}, false, none, 2},
        {"archive altered after it was ready", {{"f", "file", "x"}}, true,
         [](const std::string& dest) { std::ofstream(dest, std::ios::app) << "tampered"; }, 0},
        {"absolute name", {{root + "/canary", "file", "overwritten"}}, false, none, 0},
        {"parent name", {{"../x", "file", "escaped"}}, false, none, 0},
        {"parent inside a name", {{"a/../../x", "file", "escaped"}}, false, none, 0},
        {"link to an absolute directory, then a member through it",
         {{"l", "symlink", "", outsideDir}, {"l/f", "file", "escaped"}}, false, none, 0},
        {"link up and out", {{"up", "symlink", "", "../.."}, {"up/canary", "file", "escaped"}}, false, none, 0},
        {"link to a link that climbs",
         {{"here", "symlink", "", "."}, {"out", "symlink", "", "here/.."}}, false, none, 0},
        {"hard link out", {{"h", "hardlink", "", "../../canary"}}, false, none, 0},
        {"character device", {{"dev", "chr"}}, false, none, 0},
        {"manifest line naming a file outside the package",
         {{"f", "file", "x"}, {"md5sum.list", "file", testsupport::md5Hex("original") + "  ../../../../canary\n"}},
         false, none, 0},
    };
    // No manifest: without one these packages install.
    for (const CraftedPackage& crafted : headerDisagreements())
        cases.push_back({crafted.name, crafted.members, false, none, 0});
    // Numbering gives each round an archive name of its own, running on from the GNU rounds into
    // the pax rounds.
    int number = 0;
    for (const bool pax : {false, true}) {
        for (Case& c : cases) {
            SCOPED_TRACE(c.name + (pax ? " (pax)" : " (gnu)"));
            // Each package carries an installer that would write "library", so a missing marker
            // later proves that it never ran.
            const Built archive =
                build("library-" + std::to_string(++number) + ".tar.gz", c.members, c.manifest, "library", "", pax);
            // The offer itself must be accepted, so the refusal checked below comes from the
            // installation step.
            ready({{2, archive}});
            const std::string dest =
                UpdateManager::kindDirectory(2) + std::filesystem::path(archive.path).filename().string();
            // Runs after the manager has accepted the archive's MD5. The altered archive is
            // refused only if the installation checks the file again instead of relying on the
            // earlier result.
            c.spoil(dest);
            if (c.fakeTarExit) {
                const std::string tar = root + "/bin/tar";
                std::remove(tar.c_str());
                testsupport::installFakeTool("tar", "", c.fakeTarExit);
            }
            // Taken after the spoiling; archives are left out of the picture, so a tampered one
            // makes no difference to the comparison.
            const std::map<std::string, std::string> before = versionDirectories();
            EXPECT_EQ(manager->startInstallUpdatePackets(), -1);
            EXPECT_EQ(state(), UPDATE_DOWNLOAD_ERROR);
            EXPECT_EQ(hookCalls, 0);
            EXPECT_EQ(versionDirectories(), before);
            EXPECT_FALSE(testsupport::fileExists(marker));
            EXPECT_EQ(testsupport::readFile(canary), "original");
            EXPECT_TRUE(std::filesystem::is_empty(outsideDir));
            // Places where climbing names would land: "../x" unpacked in the kind's temp directory
            // becomes x beside temp, and so does "a/../../x". The program root is looked at as
            // well, one place further out.
            for (const std::string& escaped :
                 {UpdateManager::kindDirectory(2) + "x", UpdateManager::programRoot() + "x"})
                EXPECT_FALSE(testsupport::fileExists(escaped)) << escaped;
            EXPECT_FALSE(testsupport::fileExists(UpdateManager::kindDirectory(2) + "temp"));
            EXPECT_FALSE(testsupport::fileExists(UpdateManager::kindDirectory(2) + "2.0.0"));
            // Brings back the host's tar after a round with the failing fake, and removes the
            // archive so that the next round does not find it.
            testsupport::useHostTar();
            std::remove(dest.c_str());
        }
    }
}

TEST_F(InstallTest, UnreadableFilesHaveNoDigest)
{
    std::string missing = workDir + "/missing";
    // Starts with a value so that the check below shows the output being emptied on failure, not
    // just left alone.
    std::string md5 = "x";
    EXPECT_FALSE(manager->getFileMD5SUM(missing, md5));
    EXPECT_EQ(md5, "");
    std::string present = workDir + "/present";
    testsupport::writeFile(present, "abc");
    EXPECT_TRUE(manager->getFileMD5SUM(present, md5));
    // The published MD5 test value for "abc".
    EXPECT_EQ(md5, "900150983cd24fb0d6963f7d28e17f72");
}

// Kernel 2.0.0 over an installed 1.0.0, library 2.0.0 over an installed
// 2.0.0 of other contents: what each kind reports after an installation
// ended by a failing installer or by a power cut at some step.
class InterruptedInstallTest : public InstallTest {
protected:
    // The two arguments are shell lines put at the start of each kind's installer, which lets a
    // test make that installer fail or kill its parent. Old contents are written straight into the
    // tree, without an installation, so the marker stays absent.
    void prepare(const std::string& kernelFirst = std::string(), const std::string& libraryFirst = std::string())
    {
        testsupport::writeFile(UpdateManager::kindDirectory(0) + "1.0.0/zImage", "old kernel");
        testsupport::writeFile(UpdateManager::kindDirectory(2) + "2.0.0/libx.so", "old library");
        ready({{0, build("kernel.tar.gz", {{"zImage", "file", "new kernel"}}, true, "kernel", kernelFirst)},
               {2, build("library.tar.gz", {{"libx.so", "file", "new library"}}, true, "library", libraryFirst)}});
    }

    // The kind's current version and its file, as the tree shows them.
    std::string installed(int type, const std::string& file)
    {
        // Gives for example "1.0.0:old kernel". The library is 2.0.0 before and after, so for that
        // kind only the content part tells old from new.
        QString dir = QString::fromStdString(UpdateManager::kindDirectory(type));
        const std::string version = getLatestVersionNumber(dir).toStdString();
        return version + ":" + testsupport::readFile(UpdateManager::kindDirectory(type) + version + "/" + file);
    }

    // Each kind holds exactly the old or the new version, and the new one
    // only with its installer having run; nothing else is left over.
    void expectWholeVersions(bool kernelNew, bool libraryNew)
    {
        EXPECT_EQ(installed(0, "zImage"), kernelNew ? "2.0.0:new kernel" : "1.0.0:old kernel");
        EXPECT_EQ(installed(2, "libx.so"), libraryNew ? "2.0.0:new library" : "2.0.0:old library");
        // The marker does not exist when no installer got as far as its echo; that counts as no
        // words.
        const std::string ran = testsupport::fileExists(marker) ? testsupport::readFile(marker) : std::string();
        // Looks for the word instead of comparing the whole file, so an installer that ran more
        // than once still passes.
        EXPECT_EQ(ran.find("kernel\n") != std::string::npos, kernelNew) << ran;
        EXPECT_EQ(ran.find("library\n") != std::string::npos, libraryNew) << ran;
        std::set<std::string> kernelDir, libraryDir;
        // Downloaded archives may stay for the next offer.
        for (const auto& e : std::filesystem::directory_iterator(UpdateManager::kindDirectory(0)))
            if (e.path().extension() != ".gz")
                kernelDir.insert(e.path().filename().string());
        for (const auto& e : std::filesystem::directory_iterator(UpdateManager::kindDirectory(2)))
            if (e.path().extension() != ".gz")
                libraryDir.insert(e.path().filename().string());
        // A new kernel stands beside the old 1.0.0, while the library replaces its own number and
        // so leaves one directory either way.
        const std::set<std::string> kernelExpected =
            kernelNew ? std::set<std::string>{"1.0.0", "2.0.0"} : std::set<std::string>{"1.0.0"};
        EXPECT_EQ(kernelDir, kernelExpected);
        EXPECT_EQ(libraryDir, std::set<std::string>{"2.0.0"});
        // The journal must be gone once the tree is whole.
        EXPECT_FALSE(testsupport::fileExists(UpdateManager::installJournalPath()));
    }
};

TEST_F(InterruptedInstallTest, AFailingInstallerIsAnErrorAndItsVersionIsNotInstalled)
{
    // A kernel that fails also keeps the library from being installed, while a failing library
    // leaves the finished kernel in place. That is why libraryNew is false in each case and only
    // kernelNew varies.
    struct Case {
        const char* name;
        std::string kernelFirst, libraryFirst;
        bool kernelNew;
    } cases[] = {
        {"kernel installer exits 3", "exit 3\n", "", false},
        {"library installer exits 3", "", "exit 3\n", true},
        {"library installer ended by a signal", "", "kill -TERM $$\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is kept for all cases, so the tree and the marker are reset by hand;
        // otherwise a kernel 2.0.0 from one case would be found in the next.
        std::filesystem::remove_all(UpdateManager::kindDirectory(0));
        std::filesystem::remove_all(UpdateManager::kindDirectory(2));
        testsupport::makeDirs(UpdateManager::kindDirectory(0));
        testsupport::makeDirs(UpdateManager::kindDirectory(2));
        std::remove(marker.c_str());
        int completed = 0;
        const QMetaObject::Connection counting =
            QObject::connect(manager.get(), &UpdateManager::sig_upgradeCompleted, [&] { ++completed; });
        prepare(c.kernelFirst, c.libraryFirst);
        EXPECT_EQ(manager->startInstallUpdatePackets(), -1);
        EXPECT_EQ(state(), UPDATE_DOWNLOAD_ERROR);
        EXPECT_EQ(completed, 0);
        // The lambda refers to this round's counter, so the connection must end before the counter
        // does.
        QObject::disconnect(counting);
        expectWholeVersions(c.kernelNew, false);
    }
}

// The installation runs in a child process that is killed at one step; the
// next start (a new update manager) finds the tree in one of the two whole
// states.
TEST_F(InterruptedInstallTest, APowerCutAtAnyStepLeavesNoVersionWhoseInstallerDidNotFinish)
{
    // $PPID is the process that started the installer, here the forked child. The exit keeps the
    // surviving shell from going on to the echo and writing its word.
    const std::string kill = "kill -KILL $PPID; exit 1\n";
    // The renames of both kinds come before the first installer. After the last rename the
    // library's new directory is already in place, yet neither installer has run, so both kinds
    // must read as old again. Only a cut inside the second installer leaves the kernel new,
    // because its installer had finished.
    struct Case {
        const char* name;
        std::string hookStep;  // the step hook that kills, "" for none
        int hookType;
        bool atCommit;
        std::string kernelFirst, libraryFirst;
        bool kernelNew;
    } cases[] = {
        {"after the first unpack", "unpacked", 0, false, "", "", false},
        {"at the commit", "", -1, true, "", "", false},
        {"between the two renames", "renamed", 0, false, "", "", false},
        {"after the last rename", "renamed", 2, false, "", "", false},
        {"inside the first installer", "", -1, false, kill, "", false},
        {"inside the second installer", "", -1, false, "", kill, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old manager goes before its tree is deleted, and the new one starts on an empty
        // tree.
        manager.reset();
        std::filesystem::remove_all(UpdateManager::programRoot());
        testsupport::makeDirs(UpdateManager::programRoot());
        std::remove(marker.c_str());
        manager = std::make_unique<UpdateManager>();
        prepare(c.kernelFirst, c.libraryFirst);
        const std::string step = c.hookStep;
        const int type = c.hookType;
        // Captures copies because the manager keeps the hook beyond this round's locals. SIGKILL
        // cannot be caught, so no destructor or clean-up runs, as in a power cut.
        manager->setInstallStepHook([step, type](const std::string& now, int kind) {
            if (now == step && kind == type)
                ::raise(SIGKILL);
        });
        if (c.atCommit)
            manager->setBeforeInstallCommit([] { ::raise(SIGKILL); });
        // The child inherits the manager with its accepted offer. If the installation returns, the
        // child leaves through _exit, which skips the rest of the test run and the removal of the
        // sandbox it shares with the parent; the signal check below then fails.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            manager->startInstallUpdatePackets();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child was not cut off";

        manager.reset();
        // Constructing the manager must be enough to repair the tree, since nothing else is called
        // on it before the check.
        manager = std::make_unique<UpdateManager>();  // the next start
        expectWholeVersions(c.kernelNew, false);
    }
}

// A member larger than the free space of a small file system over the
// tree, in a mount namespace of a child process: refused, the unpack taken
// back, and the configuration beside the tree can still be written.
TEST_F(InterruptedInstallTest, AFullStorageDuringUnpackingIsTakenBack)
{
    // 3 MiB of one repeated letter compress to a few kilobytes, so the archive itself fits on the
    // 1 MiB file system and only its unpacking runs out of space.
    const Built big = build("library.tar.gz", {{"big.bin", "file", std::string(3 * 1024 * 1024, 'z')}}, true, "library");
    const std::string root = UpdateManager::programRoot();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Read before unshare: in the new user namespace the ids have no mapping yet and would
        // read as the overflow id.
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        // A new user namespace needs a process with a single thread, which the child has after
        // fork. Status 77 tells the parent to skip.
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            ::_exit(77);
        // The kernel lets an unprivileged process write gid_map only after setgroups is denied.
        // Each temporary stream is flushed and closed at the end of its statement, which keeps
        // this order. For user 1000 the map reads "0 1000 1": root inside is that one user
        // outside.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        // Private propagation comes first so that the small file system stays out of the parent's
        // view of the tree.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("update-test", root.c_str(), "tmpfs", 0, "size=1m") != 0)
            ::_exit(77);
        // The mount hides the former tree, so the manager is made anew on the empty file system.
        manager.reset();
        manager = std::make_unique<UpdateManager>();
        ready({{2, big}});
        // Test results recorded in the child do not reach the parent, so each failed check sets a
        // bit of the exit status: 5 means not refused and configuration not written. The sums end
        // at 7 and cannot be mistaken for 77.
        int failures = 0;
        if (manager->startInstallUpdatePackets() != -1 || state() != UPDATE_DOWNLOAD_ERROR)
            failures |= 1;
        if (testsupport::fileExists(UpdateManager::kindDirectory(2) + "temp"))
            failures |= 2;
        // Half a mebibyte fits only if the partial unpack has been deleted. The stream is closed
        // before it is tested because a full disk may show only when the buffer is flushed.
        std::ofstream config(root + "config.json");
        config << std::string(512 * 1024, 'c');
        config.close();
        if (!config)
            failures |= 4;
        ::_exit(failures);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77)
        GTEST_SKIP() << "no mount namespace here; the unpack take-back is checked with a failing tar instead";
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "not refused";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "the unpack directory stayed";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "the configuration could not be written";
}

}  // namespace
