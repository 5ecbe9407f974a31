/*
 * Runs the touchscreen program as a separate process against a simulated board, and calls its
 * start-up steps directly in the test process. The process tests judge the program from outside,
 * by exit code, stderr, log file and the commands the board recorded. The direct tests expect a
 * failing step to throw a QString, compared with the error text for a numeric code. Both kinds
 * share one sandbox, so a font, log or directory left by one test is visible to the next.
 */
#include "Config/config.h"
#include "Dialog/onebuttondialog.h"
#include "Execute/executegetserialobject.h"
#include "UI/language.h"
#include "UI/startup.h"
#include "sim/BoardSim.h"
#include "tests/support/printers.h"
#include "tests/support/sandbox.h"
#include "tests/support/testpaths.h"
#include "tests/support/watchdog.h"
#include "tests/dialogs/widgettest.h"
#include "tools/devicepaths.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTranslator>

#include <chrono>
#include <filesystem>

using namespace std::chrono_literals;
using testsupport::readFile;
using testsupport::sandboxPath;

namespace {

const char* const kHostFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

void installFont()
{
    // The directories come first because copy_file does not create them; overwriting lets the
    // function run again in the same sandbox.
    const std::string target = sandboxPath("/opt/qt-4.8.6/lib/fonts/code2000.ttf");
    testsupport::makeDirs(std::filesystem::path(target).parent_path());
    std::filesystem::copy_file(kHostFont, target, std::filesystem::copy_options::overwrite_existing);
}

// Runs the program in this sandbox; the caller ends it.
class Program
{
public:
    explicit Program(const QStringList& args)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // The program is ended from outside; leak checks at its exit say nothing.
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        process.setProcessEnvironment(env);
        process.start(QString::fromStdString(testsupport::touchscreenBinary()), args);
        process.waitForStarted();
    }
    // A program still running is killed and waited for, so it no longer holds the sandbox's serial
    // line and log when the next one starts.
    ~Program()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
    QProcess process;
};

std::string logFile()
{
    return sandboxPath("/opt/PROGRAM/log/touchscreen.log");
}

}  // namespace

// This test does not create the log directory, so it needs a sandbox where no earlier test has.
// The board is running, which makes the count of zero commands meaningful: the program gave up
// before it sent anything.
TEST(Startup, MissingLogDirectoryEndsWithStatus255BeforeTheLink)
{
    sim::BoardSim board(testsupport::sandboxRoot());
    ASSERT_TRUE(board.start());
    Program program({});
    ASSERT_TRUE(program.process.waitForFinished(testsupport::kHangLimitMs));
    EXPECT_EQ(program.process.exitCode(), 255);
    const QString err = QString::fromUtf8(program.process.readAllStandardError());
    EXPECT_TRUE(err.contains("open log failed: ")) << err.toStdString();
    EXPECT_TRUE(err.contains("open log error: ")) << err.toStdString();
    EXPECT_EQ(board.commandCount(), 0u);
}

class RunningProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::makeDirs(sandboxPath("/opt/PROGRAM/log"));
        installFont();
        getConfigFile()->configFile()->setBuzzerStatus(false);
        ASSERT_TRUE(board.start());
    }

    // Starts the program and waits until its status poll has begun.
    void runUntilPolling(const QStringList& args)
    {
        Program program(args);
        // Leaving the function destroys the program and so ends it, while the board keeps its
        // record. Callers therefore examine a log and a command list that this run no longer adds
        // to.
        EXPECT_TRUE(board.waitForCommand("M105", testsupport::kHangLimit)) << "no status poll";
    }

    sim::BoardSim board{testsupport::sandboxRoot()};
};

TEST_F(RunningProgram, PreparesTheBoardThenShowsTheHomeScreen)
{
    runUntilPolling({"-1", "-D"});
    // The wake-up lines are not answered, but all three reach the board
    // before the next exchange flushes the line.
    std::vector<std::string> cmds = board.commands();
    size_t wakeUps = 0;
    while (wakeUps < cmds.size() && cmds[wakeUps] == "M103")
        ++wakeUps;
    EXPECT_EQ(wakeUps, 3u);
    cmds.erase(cmds.begin(), cmds.begin() + static_cast<long>(wakeUps));
    std::string all;
    for (const std::string& c : cmds)
        all += c + " | ";
    const std::vector<std::string> expected = {
        "M112", "M112", "M18", "M119", "M145",
        "M92 X80", "M92 Y80", "M92 Z400", "M92 A93", "M92 B93", "M105",
    };
    // Only the beginning is compared, since further polls may follow the first M105 before the
    // program is killed. The size check must stop the test here, as the iterator range below would
    // otherwise run past the end.
    ASSERT_GE(cmds.size(), expected.size()) << all;
    EXPECT_EQ(std::vector<std::string>(cmds.begin(), cmds.begin() + static_cast<long>(expected.size())), expected) << all;
}

TEST_F(RunningProgram, LogLevelAndHandlerFollowTheCommandLine)
{
    // The table shows the number acting as a threshold and -D as the switch: with -D, -1 lets both
    // levels through, -3 keeps only critical and -4 keeps neither, while -1 with -d logs neither.
    struct Case {
        QStringList args;
        bool debug;
        bool critical;
    } cases[] = {
        {{}, false, false},
        {{"-1", "-d"}, false, false},
        {{"-1", "-D"}, true, true},
        {{"-3", "-D"}, false, true},
        {{"-4", "-D"}, false, false},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(logFile());
        // Without this, the M105 recorded in the previous case would satisfy the wait at once, and
        // the program could be killed before it had logged anything.
        board.clearRecord();
        runUntilPolling(c.args);
        const std::string log = readFile(logFile());
        const std::string name = c.args.join(' ').toStdString();
        EXPECT_EQ(log.find(" <DEBUG> ") != std::string::npos, c.debug) << name;
        EXPECT_EQ(log.find(" <CRITICAL> ") != std::string::npos, c.critical) << name;
        // Stricter than the two searches above: when neither level is expected, lines of other
        // levels must be absent too.
        if (!c.debug && !c.critical) {
            EXPECT_EQ(log, "") << name;
        }
    }
}

// No board is started in this test, so nothing here provides the serial device. FAIL returns from
// the test rather than throwing, so the handler sees only what the step itself threw.
TEST(StartupSteps, MissingSerialDeviceThrowsTheNoLinkCode)
{
    try {
        initSerialAndMachine();
        FAIL() << "no exception";
    } catch (const QString& error) {
        EXPECT_EQ(error, CExecuteGetSerialObject::errorText(0x1001));
    }
}

TEST(StartupSteps, FontIsInstalledOrReportedWithCodeOne)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    // An earlier test of this process may have installed it for the program.
    std::filesystem::remove(sandboxPath("/opt/qt-4.8.6/lib/fonts/code2000.ttf"));
    try {
        initFont(*app);
        FAIL() << "no exception without the font file";
    } catch (const QString& error) {
        EXPECT_EQ(error, CExecuteGetSerialObject::errorText(1));
    }
    // The same call is repeated with the file in place, so the font file is what decides between
    // the error and the 14 point application font.
    installFont();
    EXPECT_NO_THROW(initFont(*app));
    EXPECT_EQ(QApplication::font().pointSize(), 14);
}

TEST(StartupSteps, TranslationOfTheConfiguredLanguage)
{
    Config* config = getConfigFile()->configFile();
    config->setPrinterLanguage("german");
    EXPECT_NO_THROW(initTranslator());
    ASSERT_NE(Language::translator, nullptr);

    config->setPrinterLanguage("");
    EXPECT_NO_THROW(initTranslator());

    config->setPrinterLanguage("klingon");
    try {
        initTranslator();
        FAIL() << "no exception for a language without a translation";
    } catch (const QString& error) {
        EXPECT_EQ(error, CExecuteGetSerialObject::errorText(3));
    }
}

// A failed step's message waits for its OK and is gone afterwards; the
// dialog deletes itself when closed, which must not touch start-up's stack.
TEST(StartupSteps, FailureMessageWaitsForItsOkAndGoesAway)
{
    const testsupport::Watchdog watchdog("a message nobody closed");
    loadResources();
    QString shownText;
    bool tapped = false;
    // The timer is armed beforehand because showStartupMessage does not return until the message
    // is closed; the lambda runs from the event loop inside that call. It can write to the locals
    // by reference since they outlive the call.
    QTimer::singleShot(200, [&] {
        OneButtonDialog* dialog = OneButtonDialog::instOneButtonDialog;
        if (!dialog)
            return;
        QList<QLabel*> labels = dialog->findChildren<QLabel*>();
        for (QLabel* label : labels) {
            // The dialog may hold several labels, so the text is kept only on an exact match, and
            // a wrong message leaves shownText empty for the check below.
            if (label->text() == CExecuteGetSerialObject::errorText(3) + "!")
                shownText = label->text();
        }
        QAbstractButton* ok = dialog->findChild<QAbstractButton*>("ok");
        if (ok) {
            widgettest::tap(ok);
            tapped = true;
        }
    });
    showStartupMessage(CExecuteGetSerialObject::errorText(3), CExecuteGetSerialObject::errorText(3) + "!");
    EXPECT_TRUE(tapped);
    EXPECT_EQ(shownText, CExecuteGetSerialObject::errorText(3) + "!");
    // Polled rather than checked once, because the dialog's deletion may still be pending when the
    // call returns.
    EXPECT_TRUE(widgettest::waitUntil([] { return OneButtonDialog::instOneButtonDialog == nullptr; }));
}
