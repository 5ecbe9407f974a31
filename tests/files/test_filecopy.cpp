// Copies of job files: the temporary name they are written under, what every
// failure leaves behind, and copies killed at random points.
#include "Files/filecopy.h"
#include "tests/support/sandbox.h"

#include <QString>
#include <QtGlobal>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace testsupport;

namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder at a fixed sandbox path and disarms the injected read and write
// faults afterwards. A test puts files there, runs a copy and then compares the complete list of
// names, so a stray temporary file shows up as one name too many.
class FileCopyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = sandboxPath("/data/copies");
        std::error_code ec;
        // The path is the same for every test, so files of an earlier test would otherwise appear
        // in names(). The error_code overload reports a failure in ec instead of throwing.
        fs::remove_all(dir, ec);
        makeDirs(dir);
    }

    // The fault settings live outside the fixture object, so one left armed would reach the next
    // test. The failure test also calls this by hand between its cases.
    void TearDown() override
    {
        filecopy::failReadsAfter(-1, 0);
        filecopy::failWritesAfter(-1, 0);
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    static QString q(const std::string& s) { return QString::fromStdString(s); }

    // Names in the folder, hidden ones included.
    std::vector<std::string> names() const
    {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(dir))
            out.push_back(entry.path().filename().string());
        // directory_iterator gives the entries in no fixed order; sorting makes a comparison of
        // whole vectors possible. The order is by bytes, so names with a leading dot come before
        // those starting with a letter.
        std::sort(out.begin(), out.end());
        return out;
    }

    std::string dir;
};

TEST_F(FileCopyTest, TheTemporaryNameIsHiddenBesideTheTargetAndRecognised)
{
    // 250 characters plus the 6 of ".gcode" make 256, one more than the 255 bytes Linux file
    // systems commonly allow for a name. The temporary name therefore cannot simply be the
    // target's name with something added.
    const std::string longName = std::string(250, 'x') + ".gcode";
    for (const std::string& name : {std::string("cube.gcode"), longName, std::string("odd 'q' ; $(x).gx")}) {
        const QString temporary = filecopy::temporaryPath(q(path(name)));
        const QString fileName = temporary.section(QLatin1Char('/'), -1);
        // Everything before the last slash has to equal the target's folder: a rename replaces a
        // file in one step only within one file system.
        EXPECT_EQ(temporary.section(QLatin1Char('/'), 0, -2), q(dir)) << name;
        EXPECT_TRUE(fileName.startsWith(QLatin1Char('.'))) << name;
        // Name limits count bytes, not characters, hence the UTF-8 size.
        EXPECT_LE(fileName.toUtf8().size(), 64) << name;
        EXPECT_TRUE(filecopy::isTemporaryName(fileName)) << name;
    }
    // Copies to different targets in one folder must not write into the same temporary file.
    EXPECT_NE(filecopy::temporaryPath(q(path("a.gcode"))), filecopy::temporaryPath(q(path("b.gcode"))));

    // Leftovers of copies cut before their commit go; every other name stays,
    // hidden or not, a temporary-looking file the program did not write and
    // the temporary name of a copy that was committed included.
    const std::string lookalike = ".copy-tmp-0123456789abcdef";
    for (const std::string& name :
         {std::string("a.gcode"), std::string(".a.gcode.tmp"), std::string(".hidden"), lookalike})
        writeFile(path(name), "keep");
    // copyBlocks() is given the temporary path as its destination and nothing commits the result,
    // which leaves the folder as a copy cut before its commit would.
    for (const char* cut : {"b.gx", "c.gx"})
        ASSERT_EQ(filecopy::copyBlocks(q(path("a.gcode")), filecopy::temporaryPath(q(path(cut))), {}, "test"),
                  filecopy::kDone);
    ASSERT_EQ(filecopy::copyFile(q(path("a.gcode")), q(path("d.gx")), {}, "test"), filecopy::kDone);
    writeFile(filecopy::temporaryPath(q(path("d.gx"))).toStdString(), "keep");
    // Only the temporary files for b.gx and c.gx count. The one for d.gx has a name of the right
    // form too, but its copy was committed before the file was written by hand.
    EXPECT_EQ(filecopy::removeLeftovers(q(dir)), 2);
    std::vector<std::string> kept{".a.gcode.tmp", lookalike, ".hidden", "a.gcode", "d.gx",
                                  filecopy::temporaryPath(q(path("d.gx"))).section('/', -1).toStdString()};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(names(), kept);
    // Gone once, forgotten: a later file of that name stays too.
    writeFile(filecopy::temporaryPath(q(path("b.gx"))).toStdString(), "keep");
    EXPECT_EQ(filecopy::removeLeftovers(q(dir)), 0);
}

TEST_F(FileCopyTest, EveryFailureKeepsTheOldFileAndLeavesNoTemporaryFile)
{
    // 20487 bytes, longer than both fault points in the table (8192 for reads, 6000 for writes),
    // so each fault strikes after some data has already been copied.
    const std::string source(5 * 4096 + 7, 's');
    writeFile(path("source.gcode"), source);
    // One way for a copy to fail. arm is a plain function pointer, so the lambdas in the table may
    // capture nothing; verifies and cancelsAfterFirstBlock are what the two hooks answer from.
    struct Case {
        const char* what;
        filecopy::Result result;
        void (*arm)();
        bool verifies;
        bool cancelsAfterFirstBlock;
    };
    const Case cases[] = {
        {"read fails part-way", filecopy::kReadFailed, [] { filecopy::failReadsAfter(8192, EIO); }, true, false},
        {"disk fills part-way", filecopy::kWriteFailed, [] { filecopy::failWritesAfter(6000, ENOSPC); }, true, false},
        {"cancelled", filecopy::kCancelled, [] {}, true, true},
        {"verification fails", filecopy::kVerifyFailed, [] {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(path("job.gcode"), "old job");
        c.arm();
        filecopy::Hooks hooks;
        // Returning false from this hook cancels the copy. With the flag set it does so at the
        // first call, long before the source is used up.
        hooks.afterBlock = [&c](std::int64_t) { return !c.cancelsAfterFirstBlock; };
        bool verified = false;
        hooks.verify = [&](const QString& temporary) {
            verified = true;
            // Whole and synced before it is checked.
            EXPECT_EQ(readFile(temporary.toStdString()), source);
            return c.verifies;
        };
        EXPECT_EQ(filecopy::copyFile(q(path("source.gcode")), q(path("job.gcode")), hooks, "test"), c.result);
        // Disarms the fault before the next case. Left armed, the read fault of the first row
        // could end the later copies with the wrong result.
        TearDown();
        // The check may run only on a complete copy. The first three cases stop earlier and must
        // leave verified false; only the last one reaches the hook, which then refuses the file.
        EXPECT_EQ(verified, c.result == filecopy::kVerifyFailed);
        EXPECT_EQ(readFile(path("job.gcode")), "old job");
        EXPECT_EQ(names(), (std::vector<std::string>{"job.gcode", "source.gcode"}));
    }

    // Nothing to open: nothing written either.
    EXPECT_EQ(filecopy::copyFile(q(path("missing.gcode")), q(path("job.gcode")), {}, "test"), filecopy::kOpenFailed);
    // The folder "no" does not exist, so the temporary file beside the target cannot be opened.
    // The copy must not create the folder either.
    EXPECT_EQ(filecopy::copyFile(q(path("source.gcode")), q(path("no/job.gcode")), {}, "test"),
              filecopy::kOpenFailed);
    EXPECT_EQ(names(), (std::vector<std::string>{"job.gcode", "source.gcode"}));

    // And a copy that goes through replaces the old file.
    EXPECT_EQ(filecopy::copyFile(q(path("source.gcode")), q(path("job.gcode")), {}, "test"), filecopy::kDone);
    EXPECT_EQ(readFile(path("job.gcode")), source);
    EXPECT_EQ(names(), (std::vector<std::string>{"job.gcode", "source.gcode"}));
}

// The number of kills: modest by default, POWERCUT_KILLS for the long run.
int killCount()
{
    // atoi() gives 0 for text that does not start with a number, so "abc", "0", a negative value
    // and an unset variable all end at 25, while "200" gives 200.
    const char* text = std::getenv("POWERCUT_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 25;
}

TEST_F(FileCopyTest, PowerCutDuringCopiesLeavesTheOldOrTheNewWholeFile)
{
    // Two versions of a job, of sizes that are no multiple of the block.
    const std::string versions[2] = {std::string(37 * 4096 + 11, 'a'), std::string(23 * 4096 + 5, 'b')};
    writeFile(path("a.gcode"), versions[0]);
    writeFile(path("b.gcode"), versions[1]);
    writeFile(path("job.gcode"), versions[0]);
    // Each run draws other delays; the seed in the trace lets a failing run's delays be repeated.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const int kills = killCount();
    int midCopy = 0;

    for (int round = 0; round < kills; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child loops until it is killed, so it cannot fall through into the parent's checks
        // or the rest of the test program.
        if (child == 0) {
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
            filecopy::Hooks hooks;
            // Hashing the temporary file puts a full read between writing and replacing, so that a
            // kill can land in that stretch as well.
            hooks.verify = [](const QString& temporary) { return !filecopy::md5OfFile(temporary).isEmpty(); };
            for (int i = 0;; ++i) {
                // Even rounds copy a.gcode and odd ones b.gcode, so successive copies change the
                // content of the job.
                const std::string from = i % 2 ? "b.gcode" : "a.gcode";
                filecopy::copyFile(QString::fromStdString(dir + "/" + from),
                                   QString::fromStdString(dir + "/job.gcode"), hooks, "child");
            }
        }
        ::usleep(static_cast<useconds_t>(random() % 20000));
        ::kill(child, SIGKILL);
        // Once the child has been reaped nothing writes to the folder any more, and the checks
        // below see a settled state.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        SCOPED_TRACE(round);
        const std::string job = readFile(path("job.gcode"));
        ASSERT_TRUE(job == versions[0] || job == versions[1]) << "a job of " << job.size() << " bytes";
        // A temporary file still present means the kill came before the commit. The count is only
        // printed, since the random delay cannot promise such a hit.
        if (fs::exists(filecopy::temporaryPath(q(path("job.gcode"))).toStdString()))
            ++midCopy;
        // Whatever the kill left goes at the next start.
        filecopy::removeLeftovers(q(dir));
        // The parent clears a file that the killed child wrote, so what marks it as the program's
        // own must outlive the process that made it.
        EXPECT_EQ(names(), (std::vector<std::string>{"a.gcode", "b.gcode", "job.gcode"}));
    }
    std::printf("%d kills, %d of them during a copy\n", kills, midCopy);
}

}  // namespace
