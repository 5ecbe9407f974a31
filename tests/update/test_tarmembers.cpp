// The member check of package archives, over GNU and pax headers. What it
// accepts, the host's tar unpacks inside the folder.
#include "tests/update/updatetest.h"

#include "UpdateManager/tarmembers.h"

#include <filesystem>

using testsupport::ArchiveMember;

namespace {

class TarMembersTest : public UpdateTest {};

TEST_F(TarMembersTest, LinksAndLongNamesInsideAreAcceptedOthersRefused)
{
    const std::string longDir(120, 'd');
    struct Case {
        const char* name;
        std::vector<ArchiveMember> members;
        bool accepted;
    } cases[] = {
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
    };
    int number = 0;
    for (const Case& c : cases) {
        for (bool pax : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pax ? " (pax)" : " (gnu)"));
            const std::string archive = workDir + "/a.tar.gz";
            testsupport::makeArchive(archive, c.members, pax);
            std::string reason;
            const bool accepted = tarMembersStayInside(archive, reason);
            EXPECT_EQ(accepted, c.accepted) << reason;
            if (!accepted)
                continue;
            const std::string scratch = workDir + "/scratch-" + std::to_string(++number);
            std::filesystem::create_directories(scratch);
            std::string why;
            EXPECT_TRUE(testsupport::hostTarUnpacksInside(archive, scratch, why)) << why;
        }
    }
    std::string reason;
    testsupport::writeFile(workDir + "/plain", "not gzip, not tar");
    EXPECT_FALSE(tarMembersStayInside(workDir + "/plain", reason));
    EXPECT_FALSE(tarMembersStayInside(workDir + "/missing", reason));
}

}  // namespace
