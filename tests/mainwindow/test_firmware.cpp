// The start-up firmware check's answering board and the version folder pick.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Execute/executegetserialobject.h"
#include "UpdateManager/serialfirmware.h"
#include "tests/support/screenshot.h"
#include "tools/devicepaths.h"

#include <QDir>
#include <QLabel>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

using namespace mwtest;
using namespace widgettest;

namespace {

using FirmwareCheck = MainWindowTest;

// The whole list of received commands is compared, so a repeated M112 or any other command fails
// the test just as a missing one does.
TEST_F(FirmwareCheck, ReturnsAtTheFirstReplyHoldingOk)
{
    patientReplies();
    checkSerialFirmware();
    EXPECT_EQ(received(), std::vector<std::string>{"M112"});
}

TEST_F(FirmwareCheck, TriesASecondTimeAfterAFailedExchange)
{
    // Both attempts of the first exchange go unanswered.
    board().dropReplies(2);
    // The first exchange uses up both dropped replies with its two sends, and the second exchange
    // is answered at its first send: 2 + 1 = 3.
    checkSerialFirmware();
    EXPECT_EQ(countReceived("M112"), 3);
}

// Needs neither window nor board: the pick is made purely from what lies in a sandbox folder.
class LatestVersion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The trailing slash matters, because the helpers append names to this string directly.
        // The folder is removed but not created, so each test starts with it missing.
        dir = testsupport::sandboxPath("/opt/PROGRAM/control-test/");
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void folder(const std::string& name) { testsupport::makeDirs(dir + name); }
    QString pick()
    {
        QString d = QString::fromStdString(dir);
        return getLatestVersionNumber(d);
    }
    std::string dir;
};

TEST_F(LatestVersion, MissingOrEmptyFolderGivesTheFirstVersion)
{
    // Nothing has created the folder since SetUp removed it, so this is the missing-folder half of
    // the test.
    EXPECT_EQ(pick(), QStringLiteral("1.0.0"));
    // None of these names has exactly three numeric parts. The plain file 9.9.9 has, and would win
    // if entries that are not folders counted.
    folder("notes");
    folder("2.1");
    folder("1.2.3.4");
    testsupport::writeFile(dir + "9.9.9", "a file, not a folder");
    EXPECT_EQ(pick(), QStringLiteral("1.0.0"));
}

TEST_F(LatestVersion, PartsCompareAsNumbersInOrder)
{
    // 1.10.0 must beat 1.9.9, which a text comparison would reverse. 1.2.3 must beat 1.1.13, where
    // the second part decides before 13 is ever compared with 3. A lone 0.9.9 still gives 1.0.0,
    // so the first version is also the lower bound.
    struct Case {
        std::vector<std::string> folders;
        const char* latest;
    } cases[] = {
        {{"1.0.0", "1.2.0", "temp"}, "1.2.0"},
        {{"0.9.9"}, "1.0.0"},
        {{"1.2.3", "1.1.13"}, "1.2.3"},
        {{"2.0.0", "1.10.0"}, "2.0.0"},
        {{"1.2.3", "1.4.0", "0.9.9"}, "1.4.0"},
        {{"1.10.0", "1.9.9"}, "1.10.0"},
        {{"1.0.0.bak", ".1.2.3"}, "1.0.0"},
    };
    for (const Case& c : cases) {
        // Folders left from the row before would join the pick: 2.0.0 from the fourth row would
        // beat the 1.4.0 expected in the fifth.
        std::filesystem::remove_all(dir);
        for (const std::string& f : c.folders)
            folder(f);
        EXPECT_EQ(pick(), QString::fromLatin1(c.latest)) << c.latest;
    }
    // Here a valid folder competes with a file of a higher version, so ignoring the file must lead
    // to 1.1.0 and not to the 1.0.0 default.
    std::filesystem::remove_all(dir);
    folder("1.1.0");
    testsupport::writeFile(dir + "2.0.0", "a file, not a folder");
    EXPECT_EQ(pick(), QStringLiteral("1.1.0"));
}

// A board that does not answer is reprogrammed from the newest control
// package; each attempt ends on its last screen (the test's end hook stands in
// for the wait until power-off).
class FirmwareRepair : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        controlDir = testsupport::sandboxPath("/opt/PROGRAM/control/");
        std::filesystem::remove_all(controlDir);
        testsupport::installFakeTool("IAPCommand");
        testsupport::clearFakeToolCalls("IAPCommand");
        // Records the state at the end of the repair while its last screen is still open; the
        // label has to be read before the dialog is closed. If the repair never gets this far, the
        // fields keep their earlier values.
        setFirmwareRepairEndForTest([this] {
            ended = std::chrono::steady_clock::now();
            endPulses = board().resetPulseCount();
            portDescriptors = testsupport::descriptorsOpenOn(
                std::filesystem::canonical(ExecuteGetSerialObject()->serial()->getDevPath().toStdString()));
            if (OneLableDialog* last = OneLableDialog::instOneLableDialog) {
                lastText = last->findChild<QLabel*>("label")->text();
                last->close();
            }
        });
    }
    void TearDown() override
    {
        // The hook holds a pointer to this fixture, so it is dropped before the fixture goes away.
        setFirmwareRepairEndForTest({});
        board().clearFaults();
        // The repair closed the link: the first exchange fails and reopens it.
        ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
        ExecuteGetSerialObject()->serial()->serialCheckCode("M105");
        std::filesystem::remove_all(controlDir);
        MainWindowTest::TearDown();
    }

    // The programming tool of a version folder: the shared fake, reached
    // through a link so that its calls land in the fake's log.
    void placeTool(const std::string& versionDir, int exitCode = 0)
    {
        // versionDir must end in a slash, as the link's name is appended to it as it stands.
        testsupport::makeDirs(versionDir);
        // The result belongs to the one shared fake, so the exit code of the latest call holds for
        // every version folder placed so far.
        testsupport::setFakeToolResult("IAPCommand", "", exitCode);
        // create_symlink throws when the link already exists, so a folder has to be removed before
        // a tool is placed in it again.
        std::filesystem::create_symlink(testsupport::sandboxRoot() + "/bin/IAPCommand", versionDir + "IAPCommand");
    }

    // Runs the check; the repair question is answered "OK" as soon as it shows.
    void runCheck()
    {
        // checkSerialFirmware does not return while the question is open, so the answer has to
        // come from a timer that fires during the dialog's own event loop.
        QTimer answer;
        answer.setInterval(10);
        QObject::connect(&answer, &QTimer::timeout, [this] {
            // question is written only here, so an empty text afterwards means that nothing was
            // asked.
            if (OneButtonDialog* ask = OneButtonDialog::instOneButtonDialog) {
                question = ask->findChild<QLabel*>("label")->text();
                const QLabel* progress =
                    OneLableDialog::instOneLableDialog ? OneLableDialog::instOneLableDialog->findChild<QLabel*>("label")
                                                       : nullptr;
                EXPECT_EQ(progress, nullptr) << "a message showed before the question";
                // Time and pulse count are taken before the close, so whatever the repair does
                // after the answer is measured from this point.
                answered = std::chrono::steady_clock::now();
                pulsesAtAnswer = board().resetPulseCount();
                ask->close();
            }
        });
        answer.start();
        checkSerialFirmware();
        answer.stop();
    }

    std::string controlDir;
    QString question;
    QString lastText;
    // -1 cannot be mistaken for a real pulse count, so a hook or question that never ran does not
    // pass as "no pulses".
    int pulsesAtAnswer = -1;
    int endPulses = -1;
    int portDescriptors = -1;
    std::chrono::steady_clock::time_point answered{};
    std::chrono::steady_clock::time_point ended{};
};

const char* const kProblem = "There was a problem\nwith the firmware update.\nPlease try again.";
const char* const kComplete = "Repair is complete,\nplease restart the printer";

TEST_F(FirmwareRepair, AnOkOnTheSecondTryReturnsWithNothingElse)
{
    patientReplies();
    // Tool and image are both in place, so a repair could run; the empty call list at the end
    // shows that none was started.
    placeTool(controlDir + "1.2.0/");
    testsupport::writeFile(controlDir + "1.2.0/Merrow_pro.bin", "image");
    board().scriptReply("M112", "OK 3");
    checkSerialFirmware();
    // "OK 3" is not accepted as the answer, so a second M112 follows and gets the board's normal
    // reply.
    EXPECT_EQ(countReceived("M112"), 2);
    EXPECT_TRUE(lastText.isEmpty());
    EXPECT_TRUE(testsupport::fakeToolCalls("IAPCommand").empty());
}

TEST_F(FirmwareRepair, ProgramsTheFirstImageOfTheNewestPackageThenPulsesTheReset)
{
    // Blanks and shell characters in the path reach the tool unchanged.
    const std::string older = controlDir + "1.2.0/";
    const std::string newest = controlDir + "1.10.0/";
    placeTool(older);
    testsupport::writeFile(older + "Merrow_pro.bin", "old image");
    const std::string dir = newest;
    placeTool(dir);
    // Among the names starting with "Merrow_pro", 'N' sorts before 'z' in byte order, so this
    // image is the first. The lower-case name and the folder "Merrow_pro_A" would come earlier if
    // case were ignored or folders counted.
    testsupport::writeFile(dir + "Merrow_pro_Nov $HOME b.bin", "image");
    testsupport::writeFile(dir + "Merrow_pro_z.bin", "later in byte order");
    testsupport::writeFile(dir + "merrow_pro_a.bin", "other case");
    testsupport::makeDirs(dir + "Merrow_pro_A");

    // Both tries get the unaccepted reply, which is what leads to the repair.
    board().scriptReply("M112", "OK 3", 2);
    const int pulsesBefore = board().resetPulseCount();
    const int openBefore = testsupport::descriptorsOpenOn(
        std::filesystem::canonical(ExecuteGetSerialObject()->serial()->getDevPath().toStdString()));
    runCheck();

    EXPECT_EQ(question, QStringLiteral("The firmware update\nfailed, click OK to repair."));
    EXPECT_EQ(pulsesAtAnswer, pulsesBefore);
    // One call with one argument: a shell on the way would have split the path at its blanks and
    // replaced $HOME.
    EXPECT_EQ(testsupport::fakeToolCalls("IAPCommand"),
              (std::vector<std::vector<std::string>>{{dir + "Merrow_pro_Nov $HOME b.bin"}}));
    EXPECT_EQ(endPulses, pulsesBefore + 1);
    // One descriptor fewer than before, because the repair has closed the serial link by the time
    // the hook runs.
    EXPECT_EQ(portDescriptors, openBefore - 1);
    EXPECT_EQ(lastText, QString::fromLatin1(kComplete));
    // Line low 200 ms, then 1 s before the final text.
    EXPECT_GE(ended - answered, std::chrono::milliseconds(1200));
    EXPECT_LT(ended - answered, std::chrono::milliseconds(testsupport::kHangLimitMs));
}

TEST_F(FirmwareRepair, NoToolNoImageOrAFailingToolShowTheProblem)
{
    // The question comes only when both tool and image exist, so the first three rows go straight
    // to the problem text. A failing tool is still followed by the reset pulse, though the text
    // shown is the same.
    struct Case {
        const char* name;
        bool tool;
        bool image;
        int exitCode;
        bool asked;
        bool pulsed;
    } cases[] = {
        {"no version folder", false, false, 0, false, false},
        {"no tool", false, true, 0, false, false},
        {"no image", true, false, 0, false, false},
        {"tool fails", true, true, 1, true, true},
    };
    board().setSilent(true);
    for (const Case& c : cases) {
        // The last two rows both place a tool in 1.0.0, and the second link could not be created
        // over the first.
        std::filesystem::remove_all(controlDir);
        testsupport::clearFakeToolCalls("IAPCommand");
        // Both texts are written only when their dialog shows, so a value from the row before
        // would otherwise pass for this one.
        question.clear();
        lastText.clear();
        const std::string dir = controlDir + "1.0.0/";
        if (c.tool)
            placeTool(dir, c.exitCode);
        if (c.image)
            testsupport::writeFile(dir + "Merrow_pro.bin", "image");
        const int pulsesBefore = board().resetPulseCount();
        MessageCapture log;
        runCheck();
        EXPECT_EQ(lastText, QString::fromLatin1(kProblem)) << c.name;
        EXPECT_EQ(!question.isEmpty(), c.asked) << c.name;
        EXPECT_EQ(endPulses, pulsesBefore + (c.pulsed ? 1 : 0)) << c.name;
        // The missing image is logged whether or not there is a tool, so this follows the image
        // column alone.
        EXPECT_EQ(MessageCapture::anyContains("no find back M3 firmware"), !c.image) << c.name;
        EXPECT_EQ(MessageCapture::anyContains("exit status 1"), c.exitCode == 1) << c.name;
    }
}

// A fixture of its own gives the screenshot tests a separate suite name, by which a test filter
// can pick or leave them.
class ScreenshotsFirmwareRepair : public FirmwareRepair
{
};

TEST_F(ScreenshotsFirmwareRepair, RepairScreens)
{
    SKIP_WITHOUT_SCREEN();
    const std::string dir = controlDir + "1.0.0/";
    placeTool(dir);
    testsupport::writeFile(dir + "Merrow_pro.bin", "image");
    board().setSilent(true);
    QTimer shots;
    shots.setInterval(20);
    bool askShot = false;
    // runCheck is not used here because the picture must be taken before the question closes.
    // askShot keeps later ticks from taking it again.
    QObject::connect(&shots, &QTimer::timeout, [&] {
        if (!askShot && OneButtonDialog::instOneButtonDialog) {
            askShot = true;
            testsupport::saveScreenshot("firmware", "repair-question");
            OneButtonDialog::instOneButtonDialog->close();
        }
    });
    shots.start();
    // Replaces the hook from SetUp, so lastText and the counts are not filled in this test.
    setFirmwareRepairEndForTest([&] {
        testsupport::saveScreenshot("firmware", "repair-complete");
        if (OneLableDialog* last = OneLableDialog::instOneLableDialog)
            last->close();
    });
    checkSerialFirmware();
    shots.stop();
    EXPECT_TRUE(askShot);

    // The tool runs while "Repairing..." shows; that screen and the problem
    // screen are taken on their own.
    OneLableDialog* repairing = new OneLableDialog(QStringLiteral("Repairing..."), nullptr);
    repairing->show();
    testsupport::saveScreenshot("firmware", "repairing");
    repairing->setLabelText(QString::fromLatin1(kProblem));
    testsupport::saveScreenshot("firmware", "repair-impossible");
    repairing->close();
}

}  // namespace
