/*
 * Checks small helper functions for strings, paths, shell commands, threads, mutexes and
 * descriptors, then the rule that keeps started tools inside the sandbox root. The string and path
 * checks run tables of inputs, with the input or a trace in the failure message to name the row.
 * The process and mutex checks use a real child process and real threads, so their steps depend on
 * order: the child reports that it is ready before it is killed, and each helper thread is joined
 * before its result is read. The last test first asks the permission check alone, then runs tools
 * and compares the recorded calls with the log.
 */
#include "diduv/iobase.h"
#include "diduv/mutex.h"
#include "diduv/utils.h"
#include "tests/support/sandbox.h"
#include "tests/support/umask.h"
#include "tests/support/watchdog.h"
#include "Files/filecopy.h"
#include "tests/dialogs/widgettest.h"
#include "tools/devicepaths.h"
#include "tools/tool.h"
#include "tools/toolrunner.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <regex>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

using diduv::Utils;
using Words = std::vector<std::string>;

TEST(SdkUtils, TrimsAndCase)
{
    struct Case {
        std::string in, left, right, both;
    };
    // Tabs and line feeds are trimmed like blanks, while white space between words stays, as in "a
    // b".
    const Case cases[] = {
        {"  ab  ", "ab  ", "  ab", "ab"},
        {"    ", "", "", ""},
        {"", "", "", ""},
        {"\t a b\n", "a b\n", "\t a b", "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("[" + c.in + "]");
        EXPECT_EQ(Utils::leftTrim(c.in), c.left);
        EXPECT_EQ(Utils::rightTrim(c.in), c.right);
        EXPECT_EQ(Utils::trim(c.in), c.both);
    }
    EXPECT_EQ(Utils::toUpper("aB1.gx"), "AB1.GX");
    EXPECT_EQ(Utils::toLower("aB1.GX"), "ab1.gx");
}

TEST(SdkUtils, SplitsOnWhiteSpaceAndOnAPattern)
{
    const testsupport::Watchdog watchdog("a split that never ends");
    struct Case {
        std::string in;
        Words words;
    };
    // White space at the front yields no word, but at the end it leaves an empty last one: " a  b
    // " gives "a", "b" and "". Text of blanks alone therefore gives one empty word, and empty text
    // gives none.
    const Case cases[] = {
        {"a b", {"a", "b"}},
        {" a  b ", {"a", "b", ""}},
        {"", {}},
        {"   ", {""}},
        {"/dev/sda1 /media vfat rw 0 0", {"/dev/sda1", "/media", "vfat", "rw", "0", "0"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utils::split(c.in), c.words) << "[" << c.in << "]";

    const std::regex comma(",");
    // Pieces are trimmed, and the last argument decides whether empty ones stay: the gap in "b,,c"
    // vanishes with false and becomes "" with true.
    EXPECT_EQ(Utils::split(" a , b,,c ", comma, false), (Words{"a", "b", "c"}));
    EXPECT_EQ(Utils::split(" a , b,,c ", comma, true), (Words{"a", "b", "", "c"}));
    EXPECT_EQ(Utils::split("a,", comma, true), (Words{"a", ""}));
    EXPECT_EQ(Utils::split("x1y22z", std::regex("[0-9]+"), false), (Words{"x", "y", "z"}));
    // A pattern that can match nothing ends the search instead of spinning.
    EXPECT_EQ(Utils::split("ab", std::regex("q*"), false), (Words{"ab"}));
}

TEST(SdkUtils, CombinesPathsAndMatchesEnds)
{
    // An empty directory means the current one, not the file system root. A slash is added just
    // where one is needed, so "/data/" gets no second one and an empty name adds none.
    EXPECT_EQ(Utils::combine("", "f"), "./f");
    EXPECT_EQ(Utils::combine("/data", "f"), "/data/f");
    EXPECT_EQ(Utils::combine("/data/", "f"), "/data/f");
    EXPECT_EQ(Utils::combine("/data", ""), "/data");

    struct Case {
        std::string s, affix;
        bool exact, start, end;
    };
    // A prefix may be the whole string, but a non-empty suffix has to be shorter than it, so a
    // file named just ".gx" does not count as having that ending. An empty affix matches at both
    // ends, even in an empty string.
    const Case cases[] = {
        {"ABC", "ab", false, true, false},
        {"ABC", "ab", true, false, false},
        {"ABC", "", true, true, true},
        {"", "", false, true, true},
        {"MODEL.GX", ".gx", false, false, true},
        {"MODEL.GX", ".gx", true, false, false},
        {".gx", ".gx", true, true, false},  // as long as the suffix: no end match
        {"gx", ".gx", false, false, false},
        {"model.gcode", "model", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s + " / " + c.affix + (c.exact ? " exact" : " any case"));
        EXPECT_EQ(Utils::startWith(c.s, c.affix, c.exact), c.start);
        EXPECT_EQ(Utils::endWith(c.s, c.affix, c.exact), c.end);
    }
}

TEST(SdkUtils, RunsShellCommandsAndReportsTheirStatus)
{
    EXPECT_EQ(Utils::system(""), 0);
    EXPECT_EQ(Utils::system("echo lots of output; exit 0"), 0);
    ::testing::internal::CaptureStderr();
    // A failing command gives -1, not its exit code; the code appears only in the log. The raw
    // wait status keeps it in the second byte, so exit 3 is logged as 3 * 256 = 768.
    EXPECT_EQ(Utils::system("exit 3"), -1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("src/Utils["), std::string::npos) << err;
    EXPECT_NE(err.find("system: cmd (exit 3) return status (768), return value(3)\n"), std::string::npos) << err;
}

TEST(SdkUtils, ThreadsAndKillallOfOwnChild)
{
    EXPECT_FALSE(Utils::isThreadExists(0));
    EXPECT_TRUE(Utils::isThreadExists(static_cast<unsigned long>(pthread_self())));

    // A child of our own with a name no other process has.
    const std::string name = "dvk-" + std::to_string(::getpid());
    // Linux keeps 15 characters of a process name and cuts the rest, after which killall would
    // look for a name the child does not have. "dvk-" leaves 11 for the process id.
    ASSERT_LE(name.size(), 15u);
    // The child writes to this pipe after renaming itself, so the parent cannot call killall
    // before the name is set. Killing too early would miss the child, and the waitpid below would
    // then block on a process that never exits.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::prctl(PR_SET_NAME, name.c_str(), 0, 0, 0);
        const char byte = 1;
        ssize_t ignored = ::write(ready[1], &byte, 1);
        (void)ignored;
        // The child must not return from here, or it would go on running the remaining tests as a
        // second copy of the program.
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The parent has closed its own write end, so a child that dies early gives end of file and a
    // failed check here instead of a read that blocks.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);

    // The result is 0 whether or not a process was found, as the last check shows, so the proof of
    // the kill is the child's wait status.
    EXPECT_EQ(Utils::killall(name), 0);
    int status = 0;
    // Waiting also reaps the child, which would otherwise stay in the process table as a zombie
    // during the second killall.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(Utils::killall(name), 0) << "nobody left of that name";
}

TEST(SdkMutex, LockTryLockAndLocker)
{
    diduv::Mutex mutex;
    EXPECT_TRUE(mutex.tryLock());
    bool otherGotIt = true;
    // The try comes from another thread because a recursive mutex would let its owner lock it
    // again. The join makes the result ready to read.
    std::thread([&] { otherGotIt = mutex.tryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    EXPECT_EQ(mutex.unlock(), 0);
    {
        diduv::MutexLocker locker(&mutex);
        EXPECT_EQ(locker.mutex(), &mutex);
        std::thread([&] { otherGotIt = mutex.tryLock(); }).join();
        EXPECT_FALSE(otherGotIt);
        locker.unlock();
        // A mutex has to be unlocked by the thread that locked it. If this thread kept it, the
        // relock below would block.
        std::thread([&] {
            otherGotIt = mutex.tryLock();
            if (otherGotIt)
                mutex.unlock();
        }).join();
        EXPECT_TRUE(otherGotIt);
        // Locks again so that the end of the scope has a held mutex to release, which the tryLock
        // after it checks.
        locker.relock();
    }
    EXPECT_TRUE(mutex.tryLock()) << "the locker released it";
    mutex.unlock();
    EXPECT_NE(mutex.threadMutex(), nullptr);
}

TEST(SdkIOBase, CreatesPrivateWritableFilesAndMovesData)
{
    const std::string path = testsupport::sandboxPath("/data/iobase.bin");
    testsupport::makeDirs(testsupport::sandboxPath("/data"));
    const testsupport::ScopedUmask noMask;
    // O_CREAT is passed without a mode and O_CLOEXEC is not asked for, so the 0644 and the
    // close-on-exec flag checked below come from IOBase::open itself.
    const int fd = diduv::IOBase::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC);
    EXPECT_EQ(diduv::IOBase::write(fd, "hello", 5), 5);
    // The write left the offset at 5; without going back the read would find the end of the file
    // and return 0.
    ASSERT_EQ(::lseek(fd, 0, SEEK_SET), 0);
    // Zeroed and longer than the text, so the five bytes read are followed by the terminator that
    // the string comparison needs.
    char buf[8] = {0};
    EXPECT_EQ(diduv::IOBase::read(fd, buf, sizeof(buf)), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(diduv::IOBase::close(fd), 0);

    EXPECT_EQ(testsupport::fileMode(path), 0644u);

    EXPECT_EQ(diduv::IOBase::open(testsupport::sandboxPath("/absent/x").c_str(), O_RDONLY), -1);
    EXPECT_EQ(errno, ENOENT);
}

TEST(FrameTool, DecodesByteEscapesAndChecksDigits)
{
    struct Case {
        QString in;
        QString out;
    };
    // Each \xHH stands for one byte, and the bytes are decoded as UTF-8 together: \xe4\xb8\xad is
    // one character, not three.
    const Case cases[] = {
        {QStringLiteral("plain"), QStringLiteral("plain")},
        {QStringLiteral("\\xe4\\xb8\\xad\\xe6\\x96\\x87-AP"), QString::fromUtf8("\xe4\xb8\xad\xe6\x96\x87-AP")},
        {QStringLiteral("\\x41\\x4A"), QStringLiteral("AJ")},
        {QStringLiteral("end\\x4"), QStringLiteral("end\\x4")},    // cut-off escape: taken literally
        {QStringLiteral("end\\"), QStringLiteral("end\\")},
        {QStringLiteral("a\\xzz"), QStringLiteral("a\\xzz")},      // no hex digits
        {QStringLiteral("cut\\x00here"), QStringLiteral("cut")},   // a zero byte ends the text
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tool::strToUtf_8(c.in), c.out) << c.in.toStdString();
    // Overlong text is cut, not refused.
    EXPECT_EQ(Tool::strToUtf_8(QString(3000, QChar('a'))).size(), 1023);

    // Digits and dots pass, and so does empty text, so a true result does not promise a number.
    // Signs, exponents and digits outside ASCII fail.
    EXPECT_TRUE(Tool::isDigitStr(QStringLiteral("12.5")));
    EXPECT_TRUE(Tool::isDigitStr(QString()));
    EXPECT_TRUE(Tool::isDigitStr(QStringLiteral("007")));
    EXPECT_FALSE(Tool::isDigitStr(QStringLiteral("-1")));
    EXPECT_FALSE(Tool::isDigitStr(QStringLiteral("1e3")));
    EXPECT_FALSE(Tool::isDigitStr(QString::fromUtf8("\xd9\xa3")));  // an Arabic-Indic digit
}

// On the simulated device no tool reaches a path outside the sandbox root,
// whatever form the path takes in its argument list.
TEST(ToolRunnerSandbox, PathsOutsideTheRootAreRefusedBeforeTheToolStarts)
{
    const std::string root = DevicePaths::root();
    struct Case {
        Words argv;
        bool permitted;
    };
    // An absolute path is also found inside an argument, after "-c", "of=" or "--directory=". The
    // root has to match as a whole directory: root + "x/data" merely shares its first letters, and
    // root + "/../etc" leaves it again. Relative paths pass, and /bin/sh passes only with a script
    // inside the root.
    const Case cases[] = {
        {{"sync"}, true},
        {{"df"}, true},
        {{"cp", "-rf", root + "/opt/PROGRAM/log/", root + "/media"}, true},
        {{"wpa_supplicant", "-c" + root + "/opt/wifi/wpa_supplicant.conf", "-B"}, true},
        {{"mount", "-o", "codepage=936,iocharset=utf8", "10.10.100.254", "a/relative"}, true},
        {{root + "/opt/PROGRAM/temp/run.sh"}, true},
        {{"cp", root + "/data/x", "/media"}, false},
        {{"md5sum", root + "/../etc/passwd"}, false},
        {{"md5sum", root + "x/data/job.gcode"}, false},
        {{"tar", "-xzvf", root + "/data/a.tgz", "--directory=/opt"}, false},
        {{"dd", "if=" + root + "/data/a", "of=/dev/sda"}, false},
        {{"wpa_supplicant", "-c/etc/wpa_supplicant.conf"}, false},
        {{"/bin/sh", "-c", "true"}, false},
        {{"/bin/sh", root + "/opt/PROGRAM/temp/run.sh"}, true},
        {{"/bin/sh", "/etc/rc.local"}, false},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& a : c.argv)
            line += a + " ";
        SCOPED_TRACE(line);
        EXPECT_EQ(ToolRunner::permitted(c.argv), c.permitted);
    }

    // A refused tool never starts, whichever way the program runs it, and
    // the log says why.
    testsupport::clearFakeToolCalls("touch");
    // Emptied first, so that a call recorded by an earlier test cannot be taken for one made here.
    testsupport::clearFakeToolCalls("md5sum");
    widgettest::MessageCapture log;
    const ToolRunner::Result refused = ToolRunner::run({"touch", "/tmp/touched-by-a-test"});
    EXPECT_FALSE(refused.started);
    EXPECT_EQ(refused.error, EPERM);
    EXPECT_TRUE(filecopy::md5Tool(QStringLiteral("/etc/hostname"), QStringLiteral("test")).isEmpty());
    EXPECT_TRUE(testsupport::fakeToolCalls("touch").empty());
    EXPECT_TRUE(testsupport::fakeToolCalls("md5sum").empty());
    EXPECT_TRUE(widgettest::MessageCapture::anyContains("refused touch"));
    EXPECT_TRUE(widgettest::MessageCapture::anyContains("refused md5sum"));
    // The same tools with paths of the sandbox run.
    EXPECT_TRUE(ToolRunner::run({"touch", root + "/data/stamp"}).started);
    // The record holds the arguments without the tool's name. Exactly one entry shows that the
    // fake does record calls, which gives the empty lists above their meaning.
    EXPECT_EQ(testsupport::fakeToolCalls("touch"), (std::vector<Words>{{root + "/data/stamp"}}));
}
