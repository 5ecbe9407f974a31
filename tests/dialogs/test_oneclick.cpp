// The one-click guard: one tap acts, every guarded handler is dead until the
// release timer has fired on the event loop.
#include "tests/dialogs/widgettest.h"
#include "tests/support/watchdog.h"

#include "Execute/onetimesclicked.h"

#include <QElapsedTimer>
#include <QThread>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace widgettest;

namespace {

// A page with two buttons whose handlers follow the guard pattern.
class GuardedPage : public QWidget
{
public:
    GuardedPage()
    {
        resize(272, 480);
        a = new QToolButton(this);
        a->setGeometry(10, 10, 100, 40);
        b = new QToolButton(this);
        b->setGeometry(10, 60, 100, 40);
        QObject::connect(a, &QToolButton::clicked, [this] { handle(&handledA); });
        QObject::connect(b, &QToolButton::clicked, [this] { handle(&handledB); });
    }

    QToolButton* a;
    QToolButton* b;
    int handledA = 0;
    int handledB = 0;
    std::function<void()> work;

private:
    void handle(int* count)
    {
        if (OneTimesClicked()->isHasClicked())
            return;
        OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
        ++*count;
        if (work)
            work();
    }
};

class OneClickGuard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(waitForGuardRelease());
        page.show();
    }
    GuardedPage page;
    // An event loop that nobody ends fails the test instead of hanging.
    testsupport::Watchdog watchdog;
};

TEST_F(OneClickGuard, SecondTapWithinHoldIsDroppedAndLaterTapRuns)
{
    tap(page.a);
    EXPECT_TRUE(OneTimesClicked()->isHasClicked());
    // 50 ms pass; the guard's release is not due yet. (A plain sleep, so a
    // stall of the test machine cannot make the release timer due early.)
    QThread::msleep(50);
    tap(page.b);  // another button, 50 ms later: blocked as well
    tap(page.a);  // and the same one
    EXPECT_EQ(page.handledA, 1);
    EXPECT_EQ(page.handledB, 0);

    // Idle loop: the guard comes free and the next tap is handled.
    ASSERT_TRUE(waitForGuardRelease());
    tap(page.b);
    EXPECT_EQ(page.handledB, 1);
}

TEST_F(OneClickGuard, HoldsAtLeastTheReleaseTime)
{
    QElapsedTimer clock;
    clock.start();
    tap(page.a);
    ASSERT_TRUE(waitForGuardRelease());
    EXPECT_GE(clock.elapsed(), 100);
}

TEST_F(OneClickGuard, TapQueuedBehindTheHandlerIsDropped)
{
    // Both taps wait in the queue; the first handler takes the guard and its
    // event processing delivers the second, which finds the guard taken.
    postTap(page.a);
    postTap(page.b);
    QCoreApplication::processEvents();
    EXPECT_EQ(page.handledA, 1);
    EXPECT_EQ(page.handledB, 0);
}

TEST_F(OneClickGuard, HandlerThatBlocksKeepsButtonsDeadUntilItReturns)
{
    // A handler that works without letting events run for longer than the
    // hold time: the guard is still taken when it returns.
    page.work = [] {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 150) {
        }
    };
    tap(page.a);
    EXPECT_TRUE(OneTimesClicked()->isHasClicked());
    tap(page.b);
    EXPECT_EQ(page.handledB, 0);
    ASSERT_TRUE(waitForGuardRelease());
}

TEST_F(OneClickGuard, RememberedButtonMayBeDestroyedBeforeRelease)
{
    auto* button = new QToolButton(&page);
    OneTimesClicked()->setOneTimesClicked(button, "TOOLBUTTON_DIALOG_YES_STYLE");
    delete button;
    ASSERT_TRUE(waitForGuardRelease());
    EXPECT_FALSE(OneTimesClicked()->isHasClicked());
}

}  // namespace
