// The checks of package archives: the member check over GNU and pax
// headers (what it accepts, the host's tar unpacks inside the folder), and
// the judge of the tree that tar unpacked.
#include "tests/update/updatetest.h"

#include "UpdateManager/packagetree.h"
#include "UpdateManager/tarmembers.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using testsupport::ArchiveMember;

namespace {

class TarMembersTest : public UpdateTest {};

// Every case is packed twice, with GNU and with pax headers, and both must get the same verdict.
// An accepted archive is then unpacked by the host's tar, which checks the verdict against what
// tar really does.
TEST_F(TarMembersTest, LinksAndLongNamesInsideAreAcceptedOthersRefused)
{
    // At 120 characters one component already exceeds the 100-byte name and link fields of a tar
    // header, so names built from it have to travel in GNU long-name members or pax records.
    const std::string longDir(120, 'd');
    struct Case {
        std::string name;
        // The fields of a member are name, kind, content, link target, mode and raw size field;
        // later ones may be left out. For the pax kinds the third field holds the record text.
        // Order matters, since tar acts on members one after another.
        std::vector<ArchiveMember> members;
        bool accepted;
    };
    // Link verdicts depend on what the archive changes later. In "a later link turns an earlier
    // one out", l points to a/b/../.., which is the top while a/b is a plain folder. Once a/b
    // becomes a link to ".", a/b means a, the first ".." reaches the top and the second leaves it.
    // Hard links to links matter too: a/b/L with target ../.. ends at the top, but the same link
    // under the name h at the top climbs two levels above it.
    std::vector<Case> cases = {
        {"files, directories and inside links",
         {{"lib", "dir"}, {"lib/libx.so.1", "file", "x"}, {"lib/libx.so", "symlink", "", "libx.so.1"},
          {"bin/tool", "symlink", "", "../lib/libx.so"}, {"copy", "hardlink", "", "lib/libx.so.1"}},
         true},
        {"long names", {{longDir + "/" + longDir + "/f", "file", "x"}, {"l", "symlink", "", longDir + "/" + longDir}},
         true},
        {"long name with a parent component", {{longDir + "/../../" + longDir, "file", "x"}}, false},
        {"long absolute link target", {{"l", "symlink", "", "/" + longDir}}, false},
        {"hard link through an outside link", {{"up", "symlink", "", ".."}, {"h", "hardlink", "", "up/x"}}, false},
        {"fifo", {{"p", "fifo"}}, false},
        {"hard link to a link that climbs to the top from its own folder",
         {{"a", "dir"}, {"a/b", "dir"}, {"a/b/L", "symlink", "", "../.."}, {"h", "hardlink", "", "a/b/L"}}, false},
        {"hard link to a link, both in one folder",
         {{"d", "dir"}, {"d/f", "file", "x"}, {"d/l", "symlink", "", "f"}, {"d/h", "hardlink", "", "d/l"}}, true},
        {"link made through another link's path, then climbed through",
         {{"sub", "dir"}, {"a", "symlink", "", "sub"}, {"a/l", "symlink", "", ".."}, {"y", "symlink", "", "sub/l/.."}},
         false},
        {"link made through another link's path",
         {{"sub", "dir"}, {"a", "symlink", "", "sub"}, {"a/l", "symlink", "", ".."}, {"a/f", "file", "x"}}, true},
        {"a later link turns an earlier one out",
         {{"a", "dir"}, {"l", "symlink", "", "a/b/../.."}, {"a/b", "symlink", "", "."}}, false},
        {"a name ending in \".\" that acts on the link it names",
         {{"sub", "dir"}, {"f", "file", "x"}, {"x", "symlink", "", "sub"}, {"x/.", "hardlink", "", "f"}}, false},
        {"a link a failed hard link leaves in place, turned out by a later link",
         {{"a", "dir"}, {"x", "symlink", "", "a/b/../.."}, {"x", "hardlink", "", "missing"}, {"a/b", "symlink", "", "."}},
         false},
        {"a link made twice at one place",
         {{"b", "dir"}, {"b/b", "symlink", "", "b/.."}, {"b/b", "symlink", "", "a"}}, false},
        {"pax global header", {{"", "global", "linkpath=/etc"}, {"l", "symlink", "", "ok"}}, false},
        // tar reads the size record: the block the header counts as data is the next header.
        {"a size record hiding a link out", {{"", "pax", "size=0"}, {"cover", "hidden", "evil", "../../etc"}}, false},
        {"a size record hiding a link to the root", {{"", "pax", "size=0"}, {"cover", "hidden", "root", "/"}}, false},
        {"a size record hiding a device node", {{"", "pax", "size=0"}, {"cover", "hidden", "mem"}}, false},
        {"a size record hiding an inside link", {{"", "pax", "size=0"}, {"cover", "hidden", "in", "cover"}}, true},
        {"a size record tar does not read", {{"", "pax", "size=1x"}, {"f", "file", "x"}}, false},
        {"a sparse record renaming a link",
         {{"a/b", "dir"}, {"", "pax", "GNU.sparse.name=L"}, {"a/b/L", "symlink", "", "../../z"}}, false},
        {"the last of two extended headers counts",
         {{"", "paxheader", "linkpath=in"}, {"", "pax", "comment=x"}, {"l", "symlink", "", "/etc"}}, false},
        {"a file over a folder the archive made", {{"a/b/f", "file", "x"}, {"a/b", "file", "y"}}, false},
        {"a link over a folder the archive made",
         {{"d", "dir"}, {"d/f", "file", "x"}, {"d", "symlink", "", "."}},
         false},
        {"a hard link over a folder through a link",
         {{"c/a", "symlink", "", ".."}, {"a/b/a", "hardlink", "", "c/a"}, {"a/b", "hardlink", "", "a/b/a"},
          {"b", "hardlink", "", "a/b/a"}},
         false},
        {"a folder again where the archive made one", {{"d/f", "file", "x"}, {"d", "dir"}}, true},
        {"bad header checksum hiding a link out", {{"cover", "badsum", "evil", "/etc"}, {"f", "file", "x"}}, false},
        {"a size field with one leading NUL", {{"f", "file", "data", "", 0644, std::string("\0" "0000000004\0", 12)}},
         true},
        {"a size field with trailing characters", {{"f", "file", "data", "", 0644, "0000000004 x"}}, false},
    };
    // The crafted archives shared with the last test in this file are added as further cases, all
    // of which the member check must refuse.
    for (const CraftedPackage& crafted : headerDisagreements())
        cases.push_back({crafted.name, crafted.members, false});
    int number = 0;
    for (const Case& c : cases) {
        for (bool pax : {false, true}) {
            SCOPED_TRACE(c.name + (pax ? " (pax)" : " (gnu)"));
            // The same archive path is used for each run, so the archive has to be built, checked
            // and unpacked before the next pass of the loop.
            const std::string archive = workDir + "/a.tar.gz";
            testsupport::makeArchive(archive, c.members, pax);
            std::string reason;
            const bool accepted = tarMembersStayInside(archive, reason);
            EXPECT_EQ(accepted, c.accepted) << reason;
            // A refused archive is not unpacked here. The check may refuse more than tar would let
            // out, but what it accepts must stay inside.
            if (!accepted)
                continue;
            // A new folder for each accepted run, so that links and files left by an earlier
            // archive cannot change how this one unpacks.
            const std::string scratch = workDir + "/scratch-" + std::to_string(++number);
            std::filesystem::create_directories(scratch);
            std::string why;
            EXPECT_TRUE(testsupport::hostTarUnpacksInside(archive, scratch, why)) << why;
        }
    }
    std::string reason;
    testsupport::writeFile(workDir + "/plain", "not gzip, not tar");
    // Input that is not an archive and a path that does not exist must both give a plain refusal.
    EXPECT_FALSE(tarMembersStayInside(workDir + "/plain", reason));
    EXPECT_FALSE(tarMembersStayInside(workDir + "/missing", reason));
}

// Trees as tar may leave them in the unpack folder, made directly; the
// folder's parent holds a file "outside".
TEST_F(TarMembersTest, TheUnpackedTreeHoldsOnlyWhatAPackageMayInstall)
{
    namespace fs = std::filesystem;
    using Make = std::function<bool(const std::string& top, const std::string& outside)>;
    // The three helpers return whether the file system call worked, so a case can chain them with
    // && and stop at the first step that fails.
    const auto link = [](const std::string& target, const std::string& at) {
        return ::symlink(target.c_str(), at.c_str()) == 0;
    };
    const auto dir = [](const std::string& at, mode_t mode) {
        // mkdir applies the umask to its mode and need not honour the set-ID bits, so the exact
        // mode is set by a separate chmod.
        return ::mkdir(at.c_str(), 0755) == 0 && ::chmod(at.c_str(), mode) == 0;
    };
    const auto file = [](const std::string& at, mode_t mode) {
        testsupport::writeFile(at, "x");
        return ::chmod(at.c_str(), mode) == 0;
    };
    struct Case {
        const char* name;
        // Builds the tree in the first path; the second is the file beside it. A false return
        // means the tree could not be made and says nothing about the judge.
        Make make;
        // The verdict expected from unpackedPackageIsSafe. A link count above one does not settle
        // it: libx.so.1 with its second name copy has two links and is accepted, while a file
        // outside with one name inside also has two and is refused. Giving the outside file two
        // names inside raises its count to three and must not hide the third. A dangling link is
        // accepted as long as its target path stays inside.
        bool safe;
    } cases[] = {
        {"files, folders, links inside, hard links among themselves",
         [&](const std::string& t, const std::string&) {
             return dir(t + "/lib", 0755) && file(t + "/lib/libx.so.1", 0755) &&
                    link("libx.so.1", t + "/lib/libx.so") && dir(t + "/bin", 0755) &&
                    link("../lib/libx.so", t + "/bin/tool") &&
                    ::link((t + "/lib/libx.so.1").c_str(), (t + "/copy").c_str()) == 0 &&
                    link("missing", t + "/dangling");
         },
         true},
        {"an absolute link", [&](const std::string& t, const std::string&) { return link("/", t + "/root"); }, false},
        {"a link out from its own folder",
         [&](const std::string& t, const std::string&) { return dir(t + "/a", 0755) && link("../../x", t + "/a/up"); },
         false},
        {"a link out through another link",
         [&](const std::string& t, const std::string&) {
             // here resolves to the top folder itself, so here/.. is the parent. Reading the
             // target as text alone would cancel the two components and end at the top.
             return link(".", t + "/here") && link("here/..", t + "/out");
         },
         false},
        {"a link that loops",
         [&](const std::string& t, const std::string&) { return link("b", t + "/a") && link("a", t + "/b"); }, false},
        {"a FIFO", [&](const std::string& t, const std::string&) { return ::mkfifo((t + "/p").c_str(), 0644) == 0; },
         false},
        {"a socket",
         [&](const std::string& t, const std::string&) { return ::mknod((t + "/s").c_str(), S_IFSOCK | 0644, 0) == 0; },
         false},
        {"a set-user-ID file", [&](const std::string& t, const std::string&) { return file(t + "/su", 04755); }, false},
        {"a set-group-ID file", [&](const std::string& t, const std::string&) { return file(t + "/sg", 02755); },
         false},
        {"a set-group-ID folder", [&](const std::string& t, const std::string&) { return dir(t + "/g", 02755); },
         false},
        {"a hard link to a file outside",
         [&](const std::string& t, const std::string& o) { return ::link(o.c_str(), (t + "/h").c_str()) == 0; }, false},
        {"a hard link to a file outside, with a second name inside",
         [&](const std::string& t, const std::string& o) {
             return ::link(o.c_str(), (t + "/h").c_str()) == 0 && ::link(o.c_str(), (t + "/i").c_str()) == 0;
         },
         false},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string parent = workDir + "/tree-" + std::to_string(++number);
        // The tree sits one level below its parent, so the outside file is a sibling on the same
        // file system, where a hard link to it can be made.
        const std::string top = parent + "/temp";
        fs::create_directories(top);
        testsupport::writeFile(parent + "/outside", "outside");
        // Stops the test when the tree could not be built, because a verdict on half a tree would
        // prove nothing.
        ASSERT_TRUE(c.make(top, parent + "/outside"));
        std::string reason;
        EXPECT_EQ(unpackedPackageIsSafe(top, reason), c.safe) << reason;
    }
    // A set-group-ID folder that passes the bit on, as the kind folder may.
    const std::string parent = workDir + "/inherited";
    // The folder sub has the same mode 02755 as the folder refused above. What differs is that
    // temp itself carries the bit here, and on Linux a folder made inside such a folder inherits
    // it.
    ASSERT_TRUE(dir(parent, 02755) && dir(parent + "/temp", 02755) && dir(parent + "/temp/sub", 02755));
    std::string reason;
    EXPECT_TRUE(unpackedPackageIsSafe(parent + "/temp", reason)) << reason;
    EXPECT_FALSE(unpackedPackageIsSafe(workDir + "/missing", reason));
    // The link points at its own parent, an existing folder, so the refusal is due to the top path
    // being a link and not to a missing target.
    ASSERT_TRUE(link(".", workDir + "/linked"));
    EXPECT_FALSE(unpackedPackageIsSafe(workDir + "/linked", reason)) << "the folder itself a link";
    // Making a device node needs privileges on Linux, so this part is left out for other users.
    // Major 1, minor 3 is the null device.
    if (::getuid() == 0) {
        const std::string top = workDir + "/nodes";
        fs::create_directories(top);
        ASSERT_EQ(::mknod((top + "/null").c_str(), S_IFCHR | 0600, makedev(1, 3)), 0);
        EXPECT_FALSE(unpackedPackageIsSafe(top, reason));
        fs::remove_all(top);
    }
}

// What the host's tar unpacks from each archive whose headers the member
// check once read otherwise: a link out or a node that the judge refuses,
// whatever the headers said (or tar fails, and the installer refuses that).
TEST_F(TarMembersTest, WhatTarWritesIsJudgedWhateverTheHeadersSaid)
{
    int number = 0;
    for (const CraftedPackage& crafted : headerDisagreements()) {
        for (bool pax : {false, true}) {
            SCOPED_TRACE(crafted.name + (pax ? " (pax)" : " (gnu)"));
            const std::string archive = workDir + "/a.tar.gz";
            testsupport::makeArchive(archive, crafted.members, pax);
            const std::string scratch = workDir + "/scratch-" + std::to_string(++number);
            std::filesystem::create_directories(scratch);
            std::string why;
            // Set by the helper when tar itself fails, which separates that outcome from an
            // unpacking that went outside.
            bool tarFailed = false;
            const bool inside = testsupport::hostTarUnpacksInside(archive, scratch, why, &tarFailed);
            // When tar fails there is no finished tree to judge, so neither expectation applies.
            if (!tarFailed) {
                // Proves that the archive really does harm with this tar; if everything stayed
                // inside, the refusal expected next would have no ground.
                EXPECT_FALSE(inside) << "tar wrote nothing out of the package";
                std::string reason;
                // The judge gets the folder named inside, where the helper unpacks, and not the
                // scratch folder around it.
                EXPECT_FALSE(unpackedPackageIsSafe(scratch + "/inside", reason)) << why;
            }
            std::filesystem::remove_all(scratch);  // no device node stays behind
        }
    }
}

}  // namespace
