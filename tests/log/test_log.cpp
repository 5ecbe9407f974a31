/*
 * Drives the log class against real files in a sandbox directory and checks what ends up on disk.
 * The fixture gives each test an empty directory, and each test builds its own log there, so state
 * passes only through the files and that log object. The tests cover line format and file mode,
 * the size at which a file is rotated, the renumbering of old files, writes from several threads,
 * and recovery once a missing directory appears.
 */
#include "tests/support/sandbox.h"
#include "tests/support/umask.h"
#include "tools/log.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QString>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using testsupport::fileExists;
using testsupport::readFile;
using testsupport::writeFile;

namespace {

const int kMaxSize = 1024000;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name goes into the path, so tests do not see each other's files; what
        // an earlier run left there is removed first.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = testsupport::sandboxPath(std::string("/opt/PROGRAM/log-") + info->name());
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        testsupport::makeDirs(dir);
        path = dir + "/touchscreen.log";
    }

    std::vector<std::string> lines(const std::string& file)
    {
        std::vector<std::string> out;
        std::istringstream in(readFile(file));
        // getline drops the newline and also returns an unterminated last line, so tests that need
        // the final newline check the raw text.
        for (std::string line; std::getline(in, line);)
            out.push_back(line);
        return out;
    }

    std::string dir;
    std::string path;
};

const QRegularExpression kLine(QStringLiteral(
    "^(\\d{4}\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}) <(DEBUG|WARNING|CRITICAL|FATAL|UNKNOWN)> (.*)$"));

}  // namespace

TEST_F(LogTest, WritesStampedTaggedUtf8Lines)
{
    // Set before the log creates its file, because the umask takes bits off the mode at creation.
    const testsupport::ScopedUmask noMask;
    Log log(dir.c_str(), "touchscreen.log", kMaxSize, 9);
    ASSERT_EQ(log.openLog(), 0);
    const QString chinese = QString::fromUtf8("\xe6\x89\x93\xe5\x8d\xb0\xe5\xae\x8c\xe6\x88\x90 done ");
    struct Case {
        int type;
        const char* tag;
    };
    // The order matters: line i of the file is compared with case i. Type 7 is no QtMsgType value
    // and must fall to the UNKNOWN tag.
    const Case cases[] = {{0, " <DEBUG> "}, {1, " <WARNING> "}, {2, " <CRITICAL> "}, {3, " <FATAL> "}, {7, " <UNKNOWN> "}};
    for (const Case& c : cases)
        ASSERT_EQ(log.saveLog(static_cast<QtMsgType>(c.type), chinese), 0);

    const std::vector<std::string> written = lines(path);
    ASSERT_EQ(written.size(), 5u);
    EXPECT_EQ(readFile(path).back(), '\n');
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (size_t i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(written[i]);
        const std::string expectedEnd = std::string(cases[i].tag) + chinese.toStdString();
        ASSERT_GE(written[i].size(), expectedEnd.size());
        // The stamp takes 23 characters (10 for the date, a space, 12 for the time), so the tag
        // starts at index 23 with its leading space.
        EXPECT_EQ(written[i].substr(23), expectedEnd);
        const auto match = kLine.match(QString::fromStdString(written[i]));
        ASSERT_TRUE(match.hasMatch());
        QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz"));
        // fromString yields local time; this relabels the same clock reading as UTC without
        // converting it. A stamp written in a zone one hour away would then be 3600 seconds off,
        // far past the 120 allowed.
        stamp.setTimeSpec(Qt::UTC);
        EXPECT_LE(std::llabs(stamp.secsTo(now)), 120) << "the time stamp is UTC";
    }

    EXPECT_EQ(testsupport::fileMode(path), 0644u) << "created writable by its owner only";
}

TEST_F(LogTest, RotatesOnlyOnceTheLimitIsReached)
{
    struct Case {
        int size;
        bool rotates;
    };
    // The size is tested before the new line is added: 1023999 bytes still takes the line and
    // grows past the limit, while 1024000 is moved to ".1" first.
    for (const Case c : {Case{kMaxSize - 1, false}, Case{kMaxSize, true}}) {
        SCOPED_TRACE(c.size);
        std::filesystem::remove(path);
        std::filesystem::remove(path + ".1");
        writeFile(path, std::string(static_cast<size_t>(c.size), 'x'));
        Log log(dir.c_str(), "touchscreen.log", kMaxSize, 9);
        ASSERT_EQ(log.saveLog(QtCriticalMsg, QStringLiteral("next")), 0);
        EXPECT_EQ(fileExists(path + ".1"), c.rotates);
        if (c.rotates) {
            EXPECT_EQ(std::filesystem::file_size(path + ".1"), static_cast<uintmax_t>(kMaxSize));
            ASSERT_EQ(lines(path).size(), 1u);
        } else {
            EXPECT_GT(std::filesystem::file_size(path), static_cast<uintmax_t>(kMaxSize));
        }
        EXPECT_NE(readFile(path).find(" <CRITICAL> next\n"), std::string::npos);
    }
}

TEST_F(LogTest, RotationShiftsOldFilesAndDropsTheOldest)
{
    for (int n = 1; n <= 9; ++n)
        writeFile(path + "." + std::to_string(n), "old" + std::to_string(n));
    writeFile(path, "current");
    // The 7 bytes of "current" already exceed the limit of 4, so the first save rotates.
    Log log(dir.c_str(), "touchscreen.log", 4, 9);
    ASSERT_EQ(log.saveLog(QtDebugMsg, QStringLiteral("fresh")), 0);
    EXPECT_EQ(readFile(path + ".1"), "current");
    // ".2" now holds "old1" and ".9" holds "old8"; "old9" is gone.
    for (int n = 2; n <= 9; ++n)
        EXPECT_EQ(readFile(path + "." + std::to_string(n)), "old" + std::to_string(n - 1));
    EXPECT_FALSE(fileExists(path + ".10"));
    ASSERT_EQ(lines(path).size(), 1u);

    // Gaps in the numbering are skipped.
    for (int n = 1; n <= 9; ++n)
        std::filesystem::remove(path + "." + std::to_string(n));
    writeFile(path + ".3", "three");
    // Called directly, this shifts whatever the size: the log with "fresh" becomes ".1" and ".3"
    // becomes ".4".
    ASSERT_EQ(log.shiftFiles(), 0);
    EXPECT_EQ(readFile(path + ".4"), "three");
    EXPECT_TRUE(fileExists(path + ".1"));
    EXPECT_FALSE(fileExists(path + ".3"));
    EXPECT_FALSE(fileExists(path + ".2"));
}

TEST_F(LogTest, ConcurrentWritersProduceWholeLinesAcrossRotations)
{
    const int threads = 8;
    const int perThread = 400;
    // 3200 lines of about 94 bytes fill some 15 files, well under 100, so no line is lost to
    // dropped files.
    Log log(dir.c_str(), "touchscreen.log", 20000, 100);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&log, t] {
            for (int i = 0; i < perThread; ++i)
                log.saveLog(QtCriticalMsg, QStringLiteral("worker %1 line %2 ").arg(t).arg(i) + QString(40, QChar('z')));
        });
    for (std::thread& w : workers)
        w.join();

    std::set<std::string> seen;
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        const std::string text = readFile(entry.path().string());
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '\n');
        // A file just under 20000 bytes still takes one whole line, hence the margin of 200.
        EXPECT_LT(text.size(), 20000u + 200u) << "every file is rotated once it reaches the limit";
        for (const std::string& line : lines(entry.path().string())) {
            const auto match = kLine.match(QString::fromStdString(line));
            ASSERT_TRUE(match.hasMatch()) << line;
            const QString msg = match.captured(3);
            ASSERT_TRUE(msg.endsWith(QString(40, QChar('z')))) << line;
            // Worker and line number make each message unique, so a failed insert means a line was
            // written twice.
            EXPECT_TRUE(seen.insert(msg.toStdString()).second) << "duplicate " << line;
        }
    }
    EXPECT_GT(files, 2);
    // The workers ignore saveLog's result; a lost line shows up here as fewer than 8 * 400 = 3200
    // messages.
    EXPECT_EQ(seen.size(), static_cast<size_t>(threads * perThread));
}

TEST_F(LogTest, AMissingDirectoryIsReportedAndRetried)
{
    const std::string missing = dir + "/absent";
    Log log(missing.c_str(), "touchscreen.log", kMaxSize, 9);
    ::testing::internal::CaptureStderr();
    const int opened = log.openLog();
    const int saved = log.saveLog(QtCriticalMsg, QStringLiteral("lost"));
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_LT(opened, 0);
    EXPECT_LT(saved, 0);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind("open log failed: ", 0), 0u) << err;
    EXPECT_EQ(log.getFileSize(), 0);

    // The directory is never created by the log, but a later line finds it.
    testsupport::makeDirs(missing);
    // The same log object is used without another openLog, so saveLog itself has to open the file.
    EXPECT_EQ(log.saveLog(QtCriticalMsg, QStringLiteral("found")), 0);
    EXPECT_NE(readFile(missing + "/touchscreen.log").find(" <CRITICAL> found\n"), std::string::npos);
}
