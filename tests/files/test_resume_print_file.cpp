// Power-loss resume file: reading, the writer thread that keeps the file
// current while a job prints, crash safety of the rewrite and the repair of
// the data partition when the file cannot be written.
#include "Files/ResumePrintConfigSaveFile.h"
#include "tests/support/powercut.h"
#include "tests/support/sandbox.h"
#include "tests/support/umask.h"
#include "tests/support/watchdog.h"
#include "tools/timings.h"

#include <QtGlobal>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using FILESNAMESPACE::CResumePrintConfigSaveFile;
using namespace testsupport;

namespace {

// The tools are expected to receive this path in its sandboxPath() form.
const std::string kDevice = "/dev/mmcblk0p3";

std::string resumeFile()
{
    return sandboxPath("/data/.resume_print_file");
}

// Collects the program's log messages while it lives.
class MessageCapture
{
public:
    // The pointer is set before the handler is installed, because a message from another thread
    // may arrive at once. There is a single s_self, so only one capture can be alive at a time.
    MessageCapture()
    {
        s_self = this;
        m_previous = qInstallMessageHandler(&MessageCapture::handler);
    }
    // The handler is taken out before the pointer it uses is cleared. Tests that also have a
    // holder declare the capture first, so the holder is destroyed, and its writer joined, while
    // the capture still exists.
    ~MessageCapture()
    {
        qInstallMessageHandler(m_previous);
        s_self = nullptr;
    }
    int count(const std::string& text)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        // Each comparison adds 0 or 1, so a message that contains the text twice still counts
        // once.
        for (const std::string& m : m_messages)
            n += m.find(text) != std::string::npos;
        return n;
    }

private:
    // Qt takes a plain function pointer, which is why the object is reached through s_self. The
    // lock is needed because the writer and the print threads log alongside the test. Messages are
    // stored and not passed on to the previous handler.
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        std::lock_guard<std::mutex> lock(s_self->m_mutex);
        s_self->m_messages.push_back(message.toStdString());
    }
    static MessageCapture* s_self;
    QtMessageHandler m_previous;
    std::mutex m_mutex;
    std::vector<std::string> m_messages;
};
MessageCapture* MessageCapture::s_self = nullptr;

// Polls the condition every 5 ms and returns false once the limit has passed, so callers must
// check the result. The condition is tested before the clock, so one that already holds succeeds
// without any sleep.
template <typename Condition>
bool waitFor(Condition condition, std::chrono::milliseconds limit = std::chrono::milliseconds(testsupport::kHangLimitMs))
{
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// Stages a printer for the resume file: m_printing plays the running job, the repair tools are
// fakes that record their calls, and the timings can be shortened. A test switches the job on,
// sets numbers, waits for the effect in the file or in the tool calls, and then stops the job
// before comparing totals.
class ResumeFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = timings();
        std::filesystem::remove_all(sandboxPath("/data"));
        makeDirs(sandboxPath("/data"));
        // Every tool succeeds unless a test says otherwise. The recorded calls are cleared because
        // tests count all of them, and calls from an earlier test would satisfy a wait too soon.
        for (const char* tool : {"umount", "fsck.ext4", "mount", "sync"}) {
            setFakeToolResult(tool, "", 0);
            clearFakeToolCalls(tool);
        }
    }
    // The timings are shared by the whole program, so a shortened period would otherwise carry
    // over into later tests.
    void TearDown() override { mutableTimings() = m_saved; }

    // Ends the job and waits until the writer has gone.
    void stopPrinting(CResumePrintConfigSaveFile& holder)
    {
        // The writer ends by itself once it sees that nothing prints. After that neither the file
        // nor the recorded tool calls change, so totals can be compared with each other.
        m_printing = false;
        ASSERT_TRUE(waitFor([&] { return !holder.isWriterRunning(); }));
    }

    std::atomic<bool> m_printing{false};
    // The writer thread calls this too, hence the atomic flag. The function captures the fixture,
    // so a holder must not outlive it.
    std::function<bool()> printing()
    {
        return [this] { return m_printing.load(); };
    }

private:
    Timings m_saved;
};

TEST_F(ResumeFile, CreatedHoldingZeroAndReadBack)
{
    // With no umask the file shows the mode the code asked for. Under the common mask 022 a
    // request for 0666 would come out as 0644 as well and pass unnoticed.
    const testsupport::ScopedUmask noMask;
    CResumePrintConfigSaveFile holder(printing());
    EXPECT_EQ(readFile(resumeFile()), "0");
    EXPECT_EQ(testsupport::fileMode(resumeFile()), 0644u) << "created writable by its owner only";

    struct Case {
        const char* content;
        int number;
    };
    // Blanks and line ends around the number are ignored and only the first line counts, so
    // "99\n42" gives 99. A line that is not wholly a number gives 0: "12ab" is not read as 12.
    const Case cases[] = {
        {"1234", 1234}, {"1234\n", 1234}, {"1234  \r\n", 1234}, {" 77 ", 77},
        {"-5", -5},     {"abc", 0},       {"12ab", 0},          {"", 0},
        {"99\n42", 99},
    };
    for (const Case& c : cases) {
        writeFile(resumeFile(), c.content);
        EXPECT_EQ(holder.getResumePrintNumber(), c.number) << '"' << c.content << '"';
    }

    holder.removeResumePrintConfigFile();
    EXPECT_FALSE(fileExists(resumeFile()));
    // A missing file reads as 0, just like a file that holds "0"; the number alone does not tell
    // the two apart.
    EXPECT_EQ(holder.getResumePrintNumber(), 0);

    // An existing file is left as it is.
    writeFile(resumeFile(), "512");
    CResumePrintConfigSaveFile second(printing());
    EXPECT_EQ(readFile(resumeFile()), "512");
}

TEST_F(ResumeFile, OneWriterKeepsTheLatestNumberWhileThePrintRuns)
{
    // Shipped period (500 ms): the file follows the number within a pass.
    MessageCapture log;
    CResumePrintConfigSaveFile holder(printing());
    m_printing = true;

    std::vector<std::thread> printThreads;
    // Four threads set 1200 numbers at once, and each call could find no writer yet. The message
    // counted below is logged when a writer starts, so a count of 1 shows that the calls did not
    // start several.
    for (int t = 0; t < 4; ++t) {
        printThreads.emplace_back([&holder, t] {
            for (int i = 0; i < 300; ++i)
                holder.setResumePrintNumber(1000 * t + i);
        });
    }
    for (std::thread& t : printThreads)
        t.join();
    EXPECT_EQ(log.count("!m_saveRowsTid"), 1);
    EXPECT_TRUE(holder.isWriterRunning());

    // Set after the print threads have been joined, so no later number can replace it before it
    // reaches the file.
    holder.setResumePrintNumber(4242);
    EXPECT_TRUE(waitFor([&] { return readFile(resumeFile()) == "4242"; }));
    holder.setResumePrintNumber(-7);
    EXPECT_TRUE(waitFor([&] { return readFile(resumeFile()) == "-7"; }));
    EXPECT_EQ(holder.getResumePrintNumber(), -7);
    EXPECT_EQ(log.count("!m_saveRowsTid"), 1);

    stopPrinting(holder);

    // No job: a writer starts, finds nothing printing, writes nothing, ends.
    holder.setResumePrintNumber(5);
    // The count rises although nothing prints: setting a number is what starts a writer, and the
    // writer itself checks for a job.
    EXPECT_EQ(log.count("!m_saveRowsTid"), 2);
    ASSERT_TRUE(waitFor([&] { return !holder.isWriterRunning(); }));
    EXPECT_EQ(readFile(resumeFile()), "-7");

    // The next job starts a new writer.
    m_printing = true;
    holder.setResumePrintNumber(6);
    EXPECT_TRUE(waitFor([&] { return readFile(resumeFile()) == "6"; }));
    stopPrinting(holder);
}

TEST_F(ResumeFile, RewriteReplacesTheFileInsteadOfEmptyingIt)
{
    // A short period lets the rewrite happen almost at once in place of the shipped half second.
    mutableTimings().resumeWritePeriodMs = 5;
    writeFile(resumeFile(), "31");
    CResumePrintConfigSaveFile holder(printing());

    // A reader of the old file keeps seeing the complete old number: the
    // new one arrives as a new file, never by emptying the old one.
    const int oldFile = ::open(resumeFile().c_str(), O_RDONLY);
    ASSERT_GE(oldFile, 0);
    m_printing = true;
    holder.setResumePrintNumber(987654);
    EXPECT_TRUE(waitFor([&] { return readFile(resumeFile()) == "987654"; }));
    stopPrinting(holder);

    char buffer[32] = {};
    // The descriptor stays with the old file even after another one has taken its name. A rewrite
    // in place would show here as 6 bytes of "987654", or as 0 bytes after a truncation. Reading
    // one byte less than the buffer keeps the terminating zero for the string comparison.
    EXPECT_EQ(::pread(oldFile, buffer, sizeof buffer - 1, 0), 2);
    EXPECT_STREQ(buffer, "31");
    ::close(oldFile);
    EXPECT_FALSE(fileExists(resumeFile() + ".tmp"));
}

TEST_F(ResumeFile, PowerCutNeverLeavesAnEmptyFileOrATemporaryOne)
{
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "threads started in a forked child are not supported by the thread checker";
#endif
    // Without a pause between passes the writer is rewriting nearly all the time, so a random kill
    // is likely to land inside a rewrite.
    mutableTimings().resumeWritePeriodMs = 0;
    writeFile(resumeFile(), "0");
    // The seed is fixed, so the delays are the same in each run; where a kill lands still depends
    // on scheduling.
    std::mt19937 random(12345);
    int lastNumber = 0;

    const int rounds = powerCutKills(25);
    for (int round = 0; round < rounds; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The holder is created after the fork because only the calling thread continues in a
        // child; a writer started earlier would not exist there.
        if (child == 0) {
            // Child: a job that never ends, with the number moving all the time.
            CResumePrintConfigSaveFile holder([] { return true; });
            for (int i = 1;; ++i) {
                holder.setResumePrintNumber(round * 100000 + i);
                std::this_thread::sleep_for(std::chrono::microseconds(20));
            }
            ::_exit(0);
        }
        // Let this round's writer get going, then kill it at a random moment.
        const int firstOfRound = round * 100000 + 1;
        // Each round has its own range of numbers: round 3 starts at 300001. Waiting for that
        // value proves that this child has written; a child killed earlier would leave the
        // previous round's number, and the checks below would prove nothing.
        const bool wrote = waitFor([&] {
            bool ok = false;
            const int n = QString::fromStdString(readFile(resumeFile())).toInt(&ok);
            return ok && n >= firstOfRound;
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 10000));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Makes sure that the child was ended by the signal and had not stopped by itself.
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(wrote) << "round " << round << ": the child never wrote";

        const std::string content = readFile(resumeFile());
        ASSERT_FALSE(content.empty()) << "round " << round;
        bool ok = false;
        lastNumber = QString::fromStdString(content).toInt(&ok);
        ASSERT_TRUE(ok) << "round " << round << ": \"" << content << '"';
    }
    // The last number must come from the last round: with 25 rounds it is at least 2400001.
    EXPECT_GE(lastNumber, (rounds - 1) * 100000 + 1);

    // The temporary file a cut left behind goes when the holder is created.
    writeFile(resumeFile() + ".tmp", "12");
    CResumePrintConfigSaveFile holder(printing());
    EXPECT_FALSE(fileExists(resumeFile() + ".tmp"));
    EXPECT_EQ(holder.getResumePrintNumber(), lastNumber);
}

TEST_F(ResumeFile, UnwritableFileRepairsThePartitionAndIsDeletedEveryTenthFailure)
{
    // The writer waits this long after each repair, so 1 ms lets a dozen failures go by quickly.
    mutableTimings().resumeRepairWaitMs = 1;
    MessageCapture log;
    writeFile(resumeFile(), "33");
    CResumePrintConfigSaveFile holder(printing());
    // A directory where the new file is written: every open fails.
    makeDirs(resumeFile() + ".tmp");

    m_printing = true;
    holder.setResumePrintNumber(50);
    // Twelve failures take the writer past the tenth, where the file is deleted. It may fail a few
    // more times before it stops, so the checks below work from the real total.
    ASSERT_TRUE(waitFor([] { return fakeToolCalls("umount").size() >= 12; }));
    stopPrinting(holder);

    const auto umounts = fakeToolCalls("umount");
    // Each failed pass calls umount once, so the number of calls serves as the number of failures
    // for everything compared below.
    const size_t failures = umounts.size();
    const std::string device = sandboxPath(kDevice);
    for (const auto& call : umounts)
        EXPECT_EQ(call, std::vector<std::string>({device}));
    const auto checks = fakeToolCalls("fsck.ext4");
    ASSERT_EQ(checks.size(), failures);
    EXPECT_EQ(checks[0], std::vector<std::string>({"-a", device}));
    const auto mounts = fakeToolCalls("mount");
    ASSERT_EQ(mounts.size(), failures);
    EXPECT_EQ(mounts[0], std::vector<std::string>({device, sandboxPath("/data")}));
    EXPECT_EQ(fakeToolCalls("sync").size(), failures);

    // Integer division counts the completed tens: 12 failures give one message, 23 would give two.
    EXPECT_EQ(log.count(" Failed to open!"), static_cast<int>(failures / 10));
    // Only the first deletion finds the file that held "33". Nothing can write it again while the
    // blocker stands, so any later deletion reports false.
    EXPECT_EQ(log.count("removeResumePrintConfigFile true"), 1);
    EXPECT_FALSE(fileExists(resumeFile()));
}

TEST_F(ResumeFile, FailuresCountAcrossSuccessfulPasses)
{
    // A long repair wait leaves time to let the next pass succeed; the
    // successful passes in between must not restart the count of ten.
    mutableTimings().resumeRepairWaitMs = 300;
    mutableTimings().resumeWritePeriodMs = 20;
    MessageCapture log;
    CResumePrintConfigSaveFile holder(printing());
    const std::string blocker = resumeFile() + ".tmp";

    m_printing = true;
    makeDirs(blocker);
    holder.setResumePrintNumber(70);
    ASSERT_TRUE(waitFor([] { return fakeToolCalls("umount").size() >= 5; }));
    std::filesystem::remove(blocker);
    ASSERT_TRUE(waitFor([&] { return readFile(resumeFile()) == "70"; }));
    // The blocker is gone and a pass has succeeded, so this total no longer moves.
    const size_t failuresBefore = fakeToolCalls("umount").size();
    EXPECT_EQ(log.count(" Failed to open!"), static_cast<int>(failuresBefore / 10));

    makeDirs(blocker);
    // With 5 failures before the good passes, 7 more make 12 and one message is due. If a good
    // pass restarted the count, those 7 would not reach ten and the message would be missing.
    ASSERT_TRUE(waitFor([] { return fakeToolCalls("umount").size() >= 12; }, testsupport::kHangLimit));
    stopPrinting(holder);

    const size_t failures = fakeToolCalls("umount").size();
    EXPECT_EQ(log.count(" Failed to open!"), static_cast<int>(failures / 10));
    EXPECT_EQ(log.count("removeResumePrintConfigFile"), static_cast<int>(failures / 10));
    // The file had been written again before the tenth failure came.
    EXPECT_GE(log.count("removeResumePrintConfigFile true"), 1);
}

TEST_F(ResumeFile, FileThatCannotBeCreatedIsLoggedAndTheHolderStaysUsable)
{
    MessageCapture log;
    // Without its folder the file cannot be created, so the constructor takes its failure path. It
    // logs that and carries on, and the failed removal shows as "false" in the same message.
    std::filesystem::remove_all(sandboxPath("/data"));
    CResumePrintConfigSaveFile holder(printing());
    EXPECT_EQ(log.count("/data/.resume_print_file  Failed to open!  Remove file result:  false"), 1);
    EXPECT_FALSE(fileExists(resumeFile()));
    EXPECT_EQ(holder.getResumePrintNumber(), 0);

    makeDirs(sandboxPath("/data"));
    m_printing = true;
    holder.setResumePrintNumber(11);
    // The same holder writes normally once the folder is back, so a failed start must not put it
    // out of use.
    EXPECT_TRUE(waitFor([&] { return readFile(resumeFile()) == "11"; }));
    stopPrinting(holder);
    EXPECT_EQ(holder.getResumePrintNumber(), 11);
}

TEST_F(ResumeFile, NoCheckOrMountWhileThePartitionIsStillMounted)
{
    mutableTimings().resumeRepairWaitMs = 1;
    // The unmount now fails. Checking a file system that is still mounted can damage it, and there
    // is nothing to mount again, so both steps must be left out; sync still runs in every failed
    // pass.
    setFakeToolResult("umount", "umount: /data: target is busy.\n", 32);
    CResumePrintConfigSaveFile holder(printing());
    makeDirs(resumeFile() + ".tmp");

    m_printing = true;
    holder.setResumePrintNumber(50);
    ASSERT_TRUE(waitFor([] { return fakeToolCalls("umount").size() >= 3; }));
    stopPrinting(holder);

    EXPECT_TRUE(fakeToolCalls("fsck.ext4").empty());
    EXPECT_TRUE(fakeToolCalls("mount").empty());
    EXPECT_EQ(fakeToolCalls("sync").size(), fakeToolCalls("umount").size());
}

}  // namespace

TEST_F(ResumeFile, FailedReplaceCountsAsAFailedPass)
{
    // The new file can be written but not put in place: the pass has failed
    // and the partition repair runs.
    mutableTimings().resumeRepairWaitMs = 1;
    CResumePrintConfigSaveFile holder(printing());
    std::filesystem::remove(resumeFile());
    // A file cannot be renamed over a directory, so the replacement fails after the new file has
    // been written. The entry inside also keeps a plain remove from clearing the directory away.
    makeDirs(resumeFile() + "/blocked");

    m_printing = true;
    holder.setResumePrintNumber(42);
    // A second unmount shows that the writer tried again after the first repair and failed once
    // more.
    EXPECT_TRUE(waitFor([] { return fakeToolCalls("umount").size() >= 2; }));
    stopPrinting(holder);
}

TEST_F(ResumeFile, DestroyingTheHolderStopsAndJoinsItsWriter)
{
    // The writer is deep in a repair wait while the job still prints.
    mutableTimings().resumeRepairWaitMs = 60000;
    const auto start = std::chrono::steady_clock::now();
    {
        CResumePrintConfigSaveFile holder(printing());
        makeDirs(resumeFile() + ".tmp");
        m_printing = true;
        holder.setResumePrintNumber(9);
        // A sync call shows that a pass has failed and the repair has been started.
        ASSERT_TRUE(waitFor([] { return fakeToolCalls("sync").size() >= 1; }));
        EXPECT_TRUE(holder.isWriterRunning());
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(testsupport::kHangLimitMs));
    const size_t calls = fakeToolCalls("umount").size();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(fakeToolCalls("umount").size(), calls);  // nothing runs on after it
    m_printing = false;
}
