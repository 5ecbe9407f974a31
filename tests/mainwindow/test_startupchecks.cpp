// The start-up checks two seconds into normal operation: the probe servo
// step and the offer to resume a print interrupted by a power loss.
#include "tests/mainwindow/mainwindowtest.h"

#include "Dialog/adjustangledialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/buildprint.h"
#include "UI/steeringenginedebug.h"
#include "wifiDevice/myserver.h"

#include <QLabel>
#include <QTimer>

#include <filesystem>
#include <ostream>

using namespace mwtest;
using namespace widgettest;

namespace {

// The tests reach this path through sandboxPath. storeInterruptedPrint writes the line number
// there as plain decimal text.
const char* const kResumeFile = "/data/.resume_print_file";

class StartupChecks : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        testsupport::makeDirs(testsupport::sandboxPath("/data"));
        // A leftover line number would make an unrelated test offer a resume. Removing a file that
        // is not there is no error.
        std::filesystem::remove(testsupport::sandboxPath(kResumeFile));
    }
    void TearDown() override
    {
        MainWindowTest::TearDown();
        std::filesystem::remove(testsupport::sandboxPath(kResumeFile));
    }
    void run()
    {
        // Called by name, so a renamed slot makes this fail at run time. The window lives in the
        // test's thread, so the call is direct and returns after the checks, including any modal
        // question, have finished.
        ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "powerOffResumePrint"));
    }
    void storeInterruptedPrint(int line)
    {
        // Three pieces make up an interrupted print: the enabled status, the job's path and the
        // line number in the file. Tests that need one of them missing or different change it
        // after this call.
        config()->setPowerOffResumePrintStatus(true);
        config()->setPowerOffResumePrintFileName(mwtest::jobFile("vase.gcode").toStdString());
        testsupport::writeFile(testsupport::sandboxPath(kResumeFile), std::to_string(line));
    }
    // Answers the resume question from inside its modal loop.
    void answerWith(const char* buttonName, std::function<void()> instead = {})
    {
        // Has to be armed before run(), which does not return while the question is open. The
        // window owns the timer, so it also goes away if no question ever appears.
        auto* timer = new QTimer(window.get());
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, buttonName, instead] {
            TwoButtonDialog* question = TwoButtonDialog::instTwoButtonDialog;
            // Ticks are skipped until the dialog is on the screen and the click guard is free
            // again.
            if (!question || !question->isVisible() || OneTimesClicked()->isHasClicked())
                return;
            // The texts are copied now because the dialog may be gone by the time run() returns.
            questionText = question->findChild<QLabel*>("label")->text();
            okText = question->findChild<QToolButton*>("ok")->text();
            backText = question->findChild<QToolButton*>("cancel")->text();
            // Stopped before the answer is given: the answer may itself process events, and
            // another tick would then answer twice.
            timer->stop();
            // With a replacement action no button is looked up, so buttonName may be null.
            if (instead)
                instead();
            else
                tap(question->findChild<QToolButton*>(buttonName));
        });
        timer->start();
    }
    void expectSavedStateDiscarded()
    {
        EXPECT_TRUE(config()->getPowerOffResumePrintFileName().empty());
        EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath(kResumeFile)));
        EXPECT_EQ(config()->getExtruderTemp(), 200);
        EXPECT_EQ(config()->getPlateTemp(), 60);
        EXPECT_EQ(config()->getPrintSpeed(), 100);
        EXPECT_EQ(config()->getZOffset(), 0);
    }

    // Filled by the timer in answerWith and empty if the question never showed, so a check of the
    // text also proves that the question appeared.
    QString questionText, okText, backText;
};

struct AngleCase {
    int configured;
    const char* sent;
};

// GoogleTest finds this by argument-dependent lookup and prints the angle for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const AngleCase& c, std::ostream* os)
{
    *os << c.configured;
}

class ServoStep : public StartupChecks, public ::testing::WithParamInterface<AngleCase>
{
};

TEST_P(ServoStep, RaisesTheProbeToTheLimitedAngle)
{
    patientReplies();
    // With this status set the servo step sends its command; without it the prompt of
    // ServoNeverSetUpWarnsAndItsOkOpensTheServoPage appears instead.
    config()->setAdjustAngleStatus(true);
    config()->setSteeringEngineOffsetAngle1(GetParam().configured);
    createWindow();
    // Commands sent while the window was being created must not count towards the one expected
    // below.
    board().clearRecord();
    run();
    EXPECT_EQ(countReceived(GetParam().sent), 1) << GetParam().sent;
    EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog, nullptr);
}

// The angle is limited to 0 to 255: 300 is sent as 255 and -5 as 0, while the values at and next
// to the limits, 0, 1, 254 and 255, go out unchanged.
INSTANTIATE_TEST_SUITE_P(MainWindow, ServoStep,
                         ::testing::Values(AngleCase{85, "M142 T85"}, AngleCase{300, "M142 T255"},
                                           AngleCase{255, "M142 T255"}, AngleCase{254, "M142 T254"},
                                           AngleCase{1, "M142 T1"}, AngleCase{0, "M142 T0"},
                                           AngleCase{-5, "M142 T0"}));

TEST_F(StartupChecks, DefaultStartRunsTheChecksAfterTheirDelay)
{
    config()->setAdjustAngleStatus(true);
    // Shortens the wait before the checks. This test never calls run(), so the command can only
    // come from the window starting the checks by itself.
    mutableTimings().resumeOfferDelayMs = 50;
    createWindow();
    EXPECT_TRUE(waitUntil([] { return countReceived("M142 T85") == 1; }));
}

TEST_F(StartupChecks, ServoNeverSetUpWarnsAndItsOkOpensTheServoPage)
{
    createWindow();
    board().clearRecord();
    run();
    AdjustAngleDialog* prompt = AdjustAngleDialog::instAdjustAngleDialog;
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->findChild<QLabel*>("title")->text(), QStringLiteral("Warning"));
    EXPECT_EQ(prompt->findChild<QLabel*>("label")->text(),
              QStringLiteral("Adjust servo angle to \ncomplete program upgrade"));
    // rfind with position 0 matches only at the start of the string, so this is a prefix test for
    // the servo command.
    for (const std::string& c : received())
        EXPECT_NE(c.rfind("M142", 0), 0u) << c;

    // A second prompt replaces the first.
    window->dialogAdjustAngleShow(QStringLiteral("Servo"), QStringLiteral("Set the angle"));
    waitMs(0);
    ASSERT_NE(AdjustAngleDialog::instAdjustAngleDialog, nullptr);
    EXPECT_NE(AdjustAngleDialog::instAdjustAngleDialog, prompt);
    EXPECT_EQ(AdjustAngleDialog::instAdjustAngleDialog->findChild<QLabel*>("label")->text(),
              QStringLiteral("Set the angle"));
    // The static pointer tells only of the newest prompt. Counting the visible top-level widgets
    // by class name also finds an old one left on the screen.
    int prompts = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        prompts += (w->isVisible() && w->inherits("AdjustAngleDialog")) ? 1 : 0;
    EXPECT_EQ(prompts, 1);

    ASSERT_TRUE(waitForGuardRelease());
    tap(AdjustAngleDialog::instAdjustAngleDialog->findChild<QToolButton*>("ok"));
    ASSERT_NE(SteeringEngineDebug::instSteeringEngineDebug, nullptr);
    SteeringEngineDebug* page = SteeringEngineDebug::instSteeringEngineDebug;
    EXPECT_TRUE(waitUntil([] { return AdjustAngleDialog::instAdjustAngleDialog == nullptr; }));

    // OK of a new prompt while the page is open leaves the one page.
    window->dialogAdjustAngleShow(QStringLiteral("Warning"), QStringLiteral("Again"));
    ASSERT_TRUE(waitForGuardRelease());
    tap(AdjustAngleDialog::instAdjustAngleDialog->findChild<QToolButton*>("ok"));
    // The same address as before means that the open page was kept and not replaced.
    EXPECT_EQ(SteeringEngineDebug::instSteeringEngineDebug, page);
}

TEST_F(StartupChecks, NothingToResumeWithoutALineNumberClearsThePath)
{
    config()->setAdjustAngleStatus(true);
    // Set by hand and not with storeInterruptedPrint, which would also write the line number that
    // has to be absent here.
    config()->setPowerOffResumePrintStatus(true);
    config()->setPowerOffResumePrintFileName(mwtest::jobFile("vase.gcode").toStdString());
    createWindow();
    run();
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    EXPECT_TRUE(config()->getPowerOffResumePrintFileName().empty());
}

TEST_F(StartupChecks, JobFileGoneMeansNothingToResume)
{
    config()->setAdjustAngleStatus(true);
    storeInterruptedPrint(120);
    // The path and the line number are still stored, so the missing job file is what rules out the
    // resume. No answer is armed, as no question may open.
    std::filesystem::remove(mwtest::jobFile("vase.gcode").toStdString());
    createWindow();
    run();
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    EXPECT_TRUE(config()->getPowerOffResumePrintFileName().empty());
    EXPECT_FALSE(testsupport::fileExists(testsupport::sandboxPath(kResumeFile)));
}

TEST_F(StartupChecks, ResumeDisabledKeepsTheStoredPath)
{
    config()->setAdjustAngleStatus(true);
    storeInterruptedPrint(120);
    // Must follow storeInterruptedPrint, which switches the status on.
    config()->setPowerOffResumePrintStatus(false);
    createWindow();
    run();
    EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    EXPECT_EQ(config()->getPowerOffResumePrintFileName(), mwtest::jobFile("vase.gcode").toStdString());
    EXPECT_TRUE(testsupport::fileExists(testsupport::sandboxPath(kResumeFile)));
}

TEST_F(StartupChecks, YesResumesThePrintInResumeMode)
{
    config()->setAdjustAngleStatus(true);
    storeInterruptedPrint(120);
    createWindow();
    answerWith("ok");
    run();
    EXPECT_EQ(questionText, QStringLiteral("Resume the uncompleted\nprint job?"));
    EXPECT_EQ(okText, QStringLiteral("YES"));
    EXPECT_EQ(backText, QStringLiteral("NO"));
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    EXPECT_TRUE(BuildPrint::instBuildPrint->isResumePrint());
    EXPECT_EQ(BuildPrint::instBuildPrint->printFilePath(), mwtest::jobFile("vase.gcode"));
}

TEST_F(StartupChecks, NoDiscardsTheSavedState)
{
    config()->setAdjustAngleStatus(true);
    storeInterruptedPrint(120);
    // These values differ from the 200, 60, 100 and 0 that expectSavedStateDiscarded looks for, so
    // the reset is visible.
    config()->setPrintDetail(240, 90, 150, 12);
    createWindow();
    answerWith("cancel");
    run();
    EXPECT_EQ(BuildPrint::instBuildPrint, nullptr);
    expectSavedStateDiscarded();
}

TEST_F(StartupChecks, QuestionClosedByASlicerPrintCountsAsNo)
{
    config()->setAdjustAngleStatus(true);
    storeInterruptedPrint(120);
    createWindow();
    window->QuilletDeviceInit();
    myServer* server = window->slicerServer;
    // The signal is emitted from inside the question's modal loop, as if a slicer sent a job while
    // the user is still being asked.
    answerWith(nullptr, [server] { emit server->sig_startprint(mwtest::jobFile("cube.gcode")); });
    run();
    expectSavedStateDiscarded();
    ASSERT_NE(BuildPrint::instBuildPrint, nullptr);
    // The new job must not inherit the resume mode of the print that was just discarded.
    EXPECT_FALSE(BuildPrint::instBuildPrint->isResumePrint());
    EXPECT_EQ(BuildPrint::instBuildPrint->printFilePath(), mwtest::jobFile("cube.gcode"));
}

TEST_F(StartupChecks, ServoPromptStaysUnderTheResumeQuestion)
{
    // The servo status is left unset, so the prompt opens first and the checks go on to the resume
    // question with the prompt still there.
    storeInterruptedPrint(120);
    createWindow();
    answerWith("cancel");
    run();
    ASSERT_NE(AdjustAngleDialog::instAdjustAngleDialog, nullptr);
    EXPECT_TRUE(AdjustAngleDialog::instAdjustAngleDialog->isVisible());
    EXPECT_EQ(questionText, QStringLiteral("Resume the uncompleted\nprint job?"));
}

}  // namespace
