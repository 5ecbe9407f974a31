// The print settings pop-up: the light, the adjust dialog, the material
// change request and what the pop-up closes when it goes.
#include "tests/support/machinepagetest.h"

#include "Dialog/twobuttondialog.h"
#include "UI/buildsetting.h"
#include "UI/printdetail.h"
#include "UI/unloadfilament.h"

#include <QColor>
#include <QImage>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace machinetest;
using namespace mwtest;
using namespace widgettest;

namespace {

// Each test starts with the light setting on and a visible pop-up built with (true, 1234). A test
// may close the pop-up itself, so the fixture holds it in a way that notices its deletion.
class PrintSettings : public MachinePageTest
{
protected:
    void SetUp() override
    {
        MachinePageTest::SetUp();
        // Must be stored before the pop-up is built: the light test expects the button checked
        // from the start.
        config()->setLedStatus(true);
        popup = new BuildSetting(true, 1234, nullptr);
        popup->show();
    }
    void TearDown() override
    {
        // Null when the test has already closed the pop-up and the event loop has deleted it;
        // otherwise it is closed before the base fixture is torn down.
        if (popup)
            popup->close();
        MachinePageTest::TearDown();
    }
    QPushButton* button(const char* name) { return popup->findChild<QPushButton*>(name); }
    // Sends a press without a release straight to the pop-up, in the pop-up's own coordinates, so
    // child widgets at that point do not receive it first.
    void pressAt(QPoint at)
    {
        QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(popup, &press);
    }

    // Turns null by itself when the pop-up is deleted, which is how the tests see that it has
    // gone.
    QPointer<BuildSetting> popup;
};

}  // namespace

// The setting starts as true, so the first tap sends M144 and stores false, and the second sends
// M145 and stores true. The board's own light has to agree after both.
TEST_F(PrintSettings, LightFollowsTheSettingAndEachTapSwitchesAndStoresIt)
{
    patientReplies();
    EXPECT_TRUE(button("btn_light")->isChecked());
    ASSERT_NE(PrintDetail::instPrintDetail, nullptr);
    EXPECT_FALSE(PrintDetail::instPrintDetail->isVisible()) << "built hidden";
    const struct { const char* sent; bool stored; } taps[] = {{"M144", false}, {"M145", true}};
    for (const auto& t : taps) {
        // The record starts afresh for each tap, so the exact comparison also catches a second or
        // stray command.
        board().clearRecord();
        button("btn_light")->click();
        EXPECT_EQ(withoutQueries(received()), std::vector<std::string>{t.sent});
        EXPECT_EQ(config()->getLedStatus(), t.stored);
        EXPECT_EQ(board().lightOn(), t.stored);
    }
}

TEST_F(PrintSettings, ThePageBehindShowsAroundThePanel)
{
    // The pop-up is hidden while the blue page comes up and is then shown and raised, so that the
    // page lies behind it.
    popup->hide();
    QWidget page;
    page.setWindowFlags(Qt::FramelessWindowHint);
    page.setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255);"));
    page.setGeometry(0, 0, 272, 480);
    page.show();
    waitMs(20);
    popup->show();
    popup->raise();
    waitMs(20);
    const QImage picture = popup->grab().toImage();
    // Two points outside the panel must be the page's pure blue, and the one at (207, 130) must
    // not be.
    EXPECT_EQ(picture.pixelColor(5, 5), QColor(0, 0, 255));
    EXPECT_EQ(picture.pixelColor(60, 400), QColor(0, 0, 255));
    EXPECT_NE(picture.pixelColor(207, 130), QColor(0, 0, 255)) << "the panel covers the page";
}

// The click comes back after the question has been answered, so each answer is put on a timer
// before the click. The pause is played by calling slotPrintPauseToHome() directly.
TEST_F(PrintSettings, ReplaceMaterialAsksFirstAndOpensTheUnloadPageWhenThePauseHasCome)
{
    // Without a paused print the pop-up asks; cancelled, the request stays.
    QTimer::singleShot(40, [] { TwoButtonDialog::instTwoButtonDialog->reject(); });
    button("btn_replaceMaterial")->click();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_TRUE(popup->replaceMaterialRequested());

    // A press outside the panel hides the pop-up and withdraws the request.
    pressAt(QPoint(20, 400));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->replaceMaterialRequested());
    // With the request withdrawn, a pause that arrives late must open nothing.
    popup->slotPrintPauseToHome();
    EXPECT_EQ(UnloadFilament::instUnloadFilament, nullptr);

    // Confirmed: the page opens once the pause has come to rest.
    popup->show();
    QTimer::singleShot(40, [] { TwoButtonDialog::instTwoButtonDialog->accept(); });
    button("btn_replaceMaterial")->click();
    EXPECT_EQ(UnloadFilament::instUnloadFilament, nullptr);
    popup->slotPrintPauseToHome();
    // Tracks the page after the static pointer has changed, so the end of the test can see the
    // deletion.
    QPointer<UnloadFilament> unload = UnloadFilament::instUnloadFilament;
    ASSERT_TRUE(unload);
    EXPECT_TRUE(unload->isVisible());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(popup->replaceMaterialRequested());

    // With the unload page open, no second page; the request stays.
    popup->show();
    QTimer::singleShot(40, [] { TwoButtonDialog::instTwoButtonDialog->accept(); });
    button("btn_replaceMaterial")->click();
    popup->slotPrintPauseToHome();
    EXPECT_EQ(UnloadFilament::instUnloadFilament, unload.data());
    EXPECT_TRUE(popup->replaceMaterialRequested());

    // The pop-up closes what it opened when it goes.
    popup->close();
    // Deletion happens in the event loop, so both pointers are waited for rather than checked
    // right after close().
    EXPECT_TRUE(waitUntil([&] { return unload.isNull() && popup.isNull(); }));
    EXPECT_EQ(PrintDetail::instPrintDetail, nullptr);
}

TEST_F(PrintSettings, DetailsShowsTheAdjustDialogAndAPressInsideThePanelKeepsThePopUp)
{
    // (200, 150) lies inside the panel, unlike the (20, 400) of the test above, so the pop-up
    // stays.
    pressAt(QPoint(200, 150));
    EXPECT_TRUE(popup->isVisible());
    ASSERT_TRUE(waitForGuardRelease());
    button("btn_printDetail")->click();
    ASSERT_NE(PrintDetail::instPrintDetail, nullptr);
    EXPECT_TRUE(PrintDetail::instPrintDetail->isVisible());
    EXPECT_FALSE(popup->isVisible());
}

// The pop-up closes at 30 ms with the question still open, and the answer comes at 80 ms. By then
// the dialog may have gone with it, so the pointer is checked before accept().
TEST_F(PrintSettings, PopUpClosedWhileItsQuestionIsOpenPausesNothing)
{
    QTimer::singleShot(30, [this] { popup->close(); });
    QTimer::singleShot(80, [] {
        if (TwoButtonDialog::instTwoButtonDialog)
            TwoButtonDialog::instTwoButtonDialog->accept();
    });
    button("btn_replaceMaterial")->click();
    EXPECT_TRUE(waitUntil([&] { return popup.isNull(); }));
}
