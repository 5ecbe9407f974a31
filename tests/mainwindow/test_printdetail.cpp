// The in-print adjust dialog: its steps and limits, what OK sends and
// stores, Back, and OK while the print is paused.
#include "tests/mainwindow/printpagetest.h"

#include "Dialog/onebuttondialog.h"
#include "UI/printdetail.h"

#include <QPointer>

namespace {

using namespace printpagetest;

// Presses the real buttons of the adjust dialog and checks its labels, the stored settings and the
// commands that reach the simulated board. The fixture finds the dialog through the static
// PrintDetail::instPrintDetail, so a test can hide it and get the same object back. The first test
// needs no job: it sets the start values by hand and polls one scripted temperature reply before
// the dialog is shown. The other two stream a job first, because OK acts differently while a print
// runs and while it is paused.
class AdjustDialog : public PrintPage
{
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test early, so the dialog may still be open here. It is closed
        // while the base fixture still stands.
        if (PrintDetail::instPrintDetail)
            PrintDetail::instPrintDetail->close();
        PrintPage::TearDown();
    }

    PrintDetail* shown()
    {
        // Back only hides the dialog and leaves the static pointer set, so an existing one is
        // shown again. That lets a test check what showing it a second time does to the values.
        PrintDetail* dialog = PrintDetail::instPrintDetail;
        if (!dialog)
            dialog = new PrintDetail(true, false, 0, nullptr);
        dialog->show();
        dialog->raise();
        return dialog;
    }

    // The name must be the object name of a button in the dialog, because callers use the result
    // without a null check.
    QToolButton* dialogButton(PrintDetail* d, const char* name) { return d->findChild<QToolButton*>(name); }
    QString value(PrintDetail* d, const char* name) { return d->findChild<QLabel*>(name)->text(); }
    void pressTimes(PrintDetail* d, const char* name, int times)
    {
        for (int i = 0; i < times; ++i)
            tap(dialogButton(d, name));
    }

    QString message()
    {
        OneButtonDialog* m = OneButtonDialog::instOneButtonDialog;
        // With no message open this gives a null string, so a comparison with the expected text
        // fails instead of crashing the test.
        return m ? m->findChild<QLabel*>("label")->text() : QString();
    }
};

TEST_F(AdjustDialog, StepsClampAtTheLimitsAndDisableTheButton)
{
    patientReplies();
    createWindow();
    pollByHand();
    struct Case {
        const char* button;
        int speed, zOffset, nozzle, bed;
        const char* label;
        const char* expected;
        bool disabled;  // the pressed button is disabled afterwards
    };
    // Speed moves by 5 and a step past a limit lands on it: 53 - 5 = 48 becomes 50. The Z offset
    // counts hundredths of a millimetre in steps of 2, so 10 shows as 0.12mm and 99 stops at 100,
    // or 1.00mm. Temperatures move by 1. From a nozzle target of 0, down jumps to the lower limit
    // of 170, while up gives 1 because only the upper limit holds that way.
    const Case cases[] = {
        {"btnSpeedInc", 295, 0, 200, 60, "buildSpeed", "300%", true},
        {"btnSpeedDec", 53, 0, 200, 60, "buildSpeed", "50%", true},
        {"btnSpeedDec", 100, 0, 200, 60, "buildSpeed", "95%", false},
        {"btnZInc", 100, 99, 200, 60, "buildZOffset", "1.00mm", true},
        {"btnZDec", 100, -98, 200, 60, "buildZOffset", "-1.00mm", true},
        {"btnZInc", 100, 10, 200, 60, "buildZOffset", "0.12mm", false},
        {"btnNozzleDec", 100, 0, 171, 60, "extruderTemp", "170℃", true},
        {"btnNozzleInc", 100, 0, 259, 60, "extruderTemp", "260℃", true},
        {"btnPlateInc", 100, 0, 200, 109, "platformTemp", "110℃", true},
        {"btnPlateDec", 100, 0, 200, 31, "platformTemp", "30℃", true},
        {"btnNozzleDec", 100, 0, 0, 60, "extruderTemp", "170℃", true},
        {"btnNozzleInc", 100, 0, 0, 60, "extruderTemp", "1℃", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.expected);
        // The adjust values and the polled targets must be in place before shown(), since the
        // dialog takes its starting values from them.
        setAdjust(c.speed, c.zOffset, 100);
        board().scriptReply("M105", "T:25 /" + std::to_string(c.nozzle) + " B:25 /" + std::to_string(c.bed), -1);
        pollOnce();
        board().clearScriptedReplies();
        PrintDetail* dialog = shown();
        // Cleared right before the press, so that received() holds only what the press caused.
        board().clearRecord();
        tap(dialogButton(dialog, c.button));
        EXPECT_EQ(value(dialog, c.label), QString::fromUtf8(c.expected));
        EXPECT_EQ(dialogButton(dialog, c.button)->isEnabled(), !c.disabled);
        EXPECT_TRUE(withoutPolls(received()).empty()) << "a press sends nothing";
        // One step back from the limit, 300 - 5 = 295, has to enable the increase button again.
        if (c.speed == 295) {
            tap(dialogButton(dialog, "btnSpeedDec"));
            EXPECT_EQ(value(dialog, "buildSpeed"), QStringLiteral("295%"));
            EXPECT_TRUE(dialogButton(dialog, "btnSpeedInc")->isEnabled());
            EXPECT_TRUE(dialogButton(dialog, "btnSpeedDec")->isEnabled());
        }
        dialog->close();
        // Lets the events of the close run before the next case asks for a dialog.
        waitMs(0);
    }

    // With no job streaming OK sends at once, the bed first.
    board().scriptReply("M105", "T:25 /200 B:25 /60", -1);
    pollOnce();
    board().clearScriptedReplies();
    PrintDetail* dialog = shown();
    board().clearRecord();
    tap(dialogButton(dialog, "ok"));
    // Comparing the whole list checks the order and also that nothing else was sent.
    EXPECT_EQ(withoutPolls(received()), (std::vector<std::string>{"M140 S60", "M104 S200 T0"}));
}

TEST_F(AdjustDialog, OkAppliesStoresAndConfirms)
{
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    // Each move carries a Z and an F word, so one sent line shows both the offset and the speed
    // factor. The 4000 moves keep the job streaming while the dialog is used.
    std::string job = "M140 S60\nM104 S210\n";
    for (int i = 0; i < 4000; ++i)
        job += (i % 2 ? "G1 X0 Z5 F600\n" : "G1 X10 Z5 F600\n");
    LivePage page = open(writeJob("adjust.gcode", job));
    ASSERT_TRUE(waitForStreaming(page));
    ASSERT_TRUE(waitForSent("G1 X10 Z5 F600"));
    // The dialog shows the nozzle target the window last polled, so the test waits until that has
    // caught up with the job.
    ASSERT_TRUE(waitUntil([this] { return window->getTargetExtruderTemp() == 210; }));

    PrintDetail* dialog = shown();
    EXPECT_EQ(value(dialog, "extruderTemp"), QStringLiteral("210℃"));
    EXPECT_EQ(dialog->pos(), QPoint(0, 96));
    EXPECT_FALSE(dialog->findChild<QLabel*>("buildPurge")->isVisible());
    // From 100%, 0.00mm, 210 and 60 these presses lead to 150%, 0.20mm, 215 and 55.
    pressTimes(dialog, "btnSpeedInc", 10);
    pressTimes(dialog, "btnZInc", 10);
    pressTimes(dialog, "btnNozzleInc", 5);
    pressTimes(dialog, "btnPlateDec", 5);
    board().clearRecord();
    tap(dialogButton(dialog, "ok"));
    EXPECT_EQ(message(), QStringLiteral("Parameter set successfully"));
    // Z5 plus 0.20 is Z5.2, and F600 at 150% is F900.
    ASSERT_TRUE(waitForSent("G1 X10 Z5.2 F900"));
    // The streamer sends both between job lines.
    EXPECT_TRUE(waitForSent("M140 S55"));
    EXPECT_TRUE(waitForSent("M104 S215 T0"));
    EXPECT_EQ(label(page, "speed"), QStringLiteral("150%"));
    EXPECT_EQ(label(page, "zValue"), QStringLiteral("0.20"));
    EXPECT_EQ(config()->getExtruderTemp(), 215);
    EXPECT_EQ(config()->getPlateTemp(), 55);
    EXPECT_EQ(config()->getPrintSpeed(), 150);
    EXPECT_EQ(config()->getZOffset(), 20);
    EXPECT_EQ(dialog->getNozzleTargetTemp(), 215);
    EXPECT_EQ(dialog->getPlateTargetTemp(), 55);
    EXPECT_TRUE(dialog->isVisible());
    // OK again with no edit in between. This message differs from the first only by its full stop,
    // which shows that the dialog took another path.
    tap(dialogButton(dialog, "ok"));
    EXPECT_EQ(message(), QStringLiteral("Parameter set successfully."));

    // Edits dropped by Back are gone when the dialog shows again.
    pressTimes(dialog, "btnSpeedInc", 3);
    EXPECT_EQ(value(dialog, "buildSpeed"), QStringLiteral("165%"));
    ASSERT_TRUE(waitForGuardRelease());
    tap(dialogButton(dialog, "back"));
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(PrintDetail::instPrintDetail, dialog);
    shown();
    EXPECT_EQ(value(dialog, "buildSpeed"), QStringLiteral("150%"));
    EXPECT_EQ(value(dialog, "buildZOffset"), QStringLiteral("0.20mm"));
}

TEST_F(AdjustDialog, OkWhilePausedKeepsTheTargetsForTheResume)
{
    createWindow();
    board().setNozzleTemp(210);
    board().setBedTemp(60);
    LivePage page = open(writeJob("paused.gcode", slowJob(210, 60, 4000)));
    ASSERT_TRUE(waitForStreaming(page));
    ASSERT_TRUE(waitForSent("G1 X10 F600"));
    ASSERT_TRUE(waitUntil([this] { return window->getTargetExtruderTemp() == 210; }));
    int pausedToHome = 0;
    // A counter instead of a flag, so that the wait below also requires the signal to come just
    // once.
    QObject::connect(page, &BuildPrint::signalPrintPauseToHome, [&pausedToHome] { ++pausedToHome; });
    QMetaObject::invokeMethod(page, "printPause");
    ASSERT_TRUE(waitUntil([&] { return pausedToHome == 1; }));
    // The pause drops the live target to 0. The 210 expected in the dialog afterwards can
    // therefore only come from the targets kept for the resume.
    ASSERT_TRUE(waitUntil([this] { return window->getTargetExtruderTemp() == 0; }));

    PrintDetail* dialog = shown();
    EXPECT_EQ(value(dialog, "extruderTemp"), QStringLiteral("210℃"));
    EXPECT_EQ(value(dialog, "platformTemp"), QStringLiteral("60℃"));
    // Cleared after the pause, so that heater commands sent by the pause itself do not count
    // below.
    board().clearRecord();
    tap(dialogButton(dialog, "btnZInc"));
    tap(dialogButton(dialog, "ok"));
    // Only Z was edited, so OK must store the kept targets and not the live 0.
    EXPECT_EQ(config()->getExtruderTemp(), 210);
    EXPECT_EQ(config()->getPlateTemp(), 60);
    EXPECT_EQ(config()->getZOffset(), 2);
    // A changed target waits for the resume; nothing heats now.
    tap(dialogButton(dialog, "btnNozzleInc"));
    tap(dialogButton(dialog, "ok"));
    EXPECT_EQ(config()->getExtruderTemp(), 211);
    ticks(5);
    // rfind with position 0 matches only at the start of the command, which makes it a prefix
    // test.
    for (const std::string& c : received())
        EXPECT_TRUE(c.rfind("M104", 0) != 0 && c.rfind("M140", 0) != 0) << c;
    EXPECT_EQ(board().nozzleTarget(), 0);

    QMetaObject::invokeMethod(page, "printContinue");
    EXPECT_TRUE(waitForSent("M104 S211 T0"));
    const std::vector<std::string> sent = withoutPolls(received());
    // The bed command must come directly before the nozzle command, with polls left out of the
    // list.
    EXPECT_EQ(indexOf(sent, "M140 S60") + 1, indexOf(sent, "M104 S211 T0"));
}

}  // namespace
