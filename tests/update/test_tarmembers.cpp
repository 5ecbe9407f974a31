// The member check of package archives, over GNU and pax headers.
#include "tests/update/updatetest.h"

#include "UpdateManager/tarmembers.h"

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
    };
    for (const Case& c : cases) {
        for (bool pax : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (pax ? " (pax)" : " (gnu)"));
            const std::string archive = workDir + "/a.tar.gz";
            testsupport::makeArchive(archive, c.members, pax);
            std::string reason;
            EXPECT_EQ(tarMembersStayInside(archive, reason), c.accepted) << reason;
        }
    }
    std::string reason;
    testsupport::writeFile(workDir + "/plain", "not gzip, not tar");
    EXPECT_FALSE(tarMembersStayInside(workDir + "/plain", reason));
    EXPECT_FALSE(tarMembersStayInside(workDir + "/missing", reason));
}

}  // namespace
