// Message, progress and status-line dialogs.
#include "tests/dialogs/widgettest.h"
#include "tests/support/watchdog.h"

#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/twobuttondialog.h"
#include "Execute/onetimesclicked.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace widgettest;

namespace {

// Finds the button by object name at any depth, since the buttons sit inside the card and not
// directly in the dialog. The result is null if there is none of that name.
QToolButton* button(QWidget* dialog, const char* name)
{
    return dialog->findChild<QToolButton*>(name);
}

QLabel* label(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(name);
}

class Dialogs : public ::testing::Test
{
protected:
    // The click guard outlives a test: a tap at the end of the previous one could still hold it
    // and swallow the first tap here.
    void SetUp() override
    {
        loadResources();
        ASSERT_TRUE(waitForGuardRelease());
    }
    void TearDown() override
    {
        // Let closed dialogs go.
        waitMs(0);
    }

    // A modal dialog that nobody ends fails the test instead of hanging.
    testsupport::Watchdog watchdog;
};

// Runs `step` from the event loop of a modal dialog once the guard is free.
void whenGuardFree(std::function<void()> step)
{
    // Needed because exec() blocks its caller: the timer is started beforehand and fires inside
    // the dialog's own event loop. The lambda keeps a copy of step, as this function has returned
    // by then.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, step] {
        if (OneTimesClicked()->isHasClicked())
            return;
        // Stopped before step runs, so it cannot fire again if step enters an event loop.
        // deleteLater() is used because this code runs inside the timer's own signal.
        poll->stop();
        poll->deleteLater();
        step();
    });
    poll->start();
}

TEST_F(Dialogs, ConfirmationAnswers)
{
    // OK accepts, Back and a close from outside reject; the pointer is null after each.
    struct Case {
        const char* what;
        std::function<void()> answer;
        int expected;
    };
    const Case cases[] = {
        {"OK", [] { tap(button(TwoButtonDialog::instTwoButtonDialog, "ok")); }, QDialog::Accepted},
        {"Back", [] { tap(button(TwoButtonDialog::instTwoButtonDialog, "cancel")); }, QDialog::Rejected},
        {"closed from outside", [] { TwoButtonDialog::instTwoButtonDialog->close(); }, QDialog::Rejected},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The tap of the previous case may still hold the guard.
        ASSERT_TRUE(waitForGuardRelease());
        auto* dialog = new TwoButtonDialog("title", "Delete the file?", "", "", nullptr);
        // The answers above reach the dialog through this pointer, so it has to be set before
        // exec() runs them.
        TwoButtonDialog::instTwoButtonDialog = dialog;
        // A QPointer turns null when its object is destroyed, so it can be asked after exec()
        // without touching the deleted dialog.
        QPointer<TwoButtonDialog> alive(dialog);
        whenGuardFree(c.answer);
        // With WA_DeleteOnClose set, exec() deletes the dialog before it returns. That is why the
        // next line needs no pass of the event loop, and why dialog must not be used any more.
        EXPECT_EQ(dialog->exec(), c.expected);
        EXPECT_TRUE(alive.isNull());
        EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    }
}

TEST_F(Dialogs, OkWithinHoldOfTheOpeningTapDoesNothing)
{
    QToolButton opener;
    opener.resize(100, 40);
    // Neither Accepted (1) nor Rejected (0), so a dialog that never ran is noticed.
    int result = -1;
    bool guardTakenAtFirstTap = false;
    bool openAfterFirstTap = false;
    QObject::connect(&opener, &QToolButton::clicked, [&] {
        if (OneTimesClicked()->isHasClicked())
            return;
        // The opening tap takes the guard just before the dialog appears, so the guard is still
        // held when the first tap on OK comes.
        OneTimesClicked()->setOneTimesClicked(nullptr, "TOOLBUTTON_R25_STYLE");
        auto* dialog = new TwoButtonDialog("", "Start printing?", "", "", nullptr);
        TwoButtonDialog::instTwoButtonDialog = dialog;
        // A tap on OK straight after the one that opened the dialog...
        QTimer::singleShot(0, [&] {
            // Runs in the event loop of exec() below. The findings are kept in variables of the
            // test and checked after the dialog has ended.
            guardTakenAtFirstTap = OneTimesClicked()->isHasClicked();
            tap(button(TwoButtonDialog::instTwoButtonDialog, "ok"));
            // The pointer is tested first, because it would be null if the tap had ended the
            // dialog.
            openAfterFirstTap = TwoButtonDialog::instTwoButtonDialog != nullptr &&
                                TwoButtonDialog::instTwoButtonDialog->isVisible();
            // ...and a later one, once the guard came free.
            whenGuardFree([] { tap(button(TwoButtonDialog::instTwoButtonDialog, "ok")); });
        });
        result = dialog->exec();
    });
    opener.show();
    tap(&opener);
    // Confirms that the first tap really fell within the hold; without that, the test would not
    // show what it is meant to.
    EXPECT_TRUE(guardTakenAtFirstTap);
    EXPECT_TRUE(openAfterFirstTap);
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST_F(Dialogs, DestroyingAnOlderDialogKeepsThePointerToTheNewerOne)
{
    {
        // The constructor puts the new dialog into the static pointer, so newer replaces older.
        // The destructor may clear the pointer only if it still names the dialog being destroyed;
        // otherwise deleting older would lose the one on screen.
        auto* older = new TwoButtonDialog("", "a", "", "", nullptr);
        auto* newer = new TwoButtonDialog("", "b", "", "", nullptr);
        delete older;
        EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, newer);
        delete newer;
        EXPECT_EQ(TwoButtonDialog::instTwoButtonDialog, nullptr);
    }
    {
        // The same order is repeated for the other classes because each keeps a static pointer of
        // its own.
        auto* older = new OneButtonDialog("", "a", "", nullptr);
        auto* newer = new OneButtonDialog("", "b", "", nullptr);
        delete older;
        EXPECT_EQ(OneButtonDialog::instOneButtonDialog, newer);
        delete newer;
        EXPECT_EQ(OneButtonDialog::instOneButtonDialog, nullptr);
    }
    {
        auto* older = new NoButtonDialog("", "a", nullptr);
        auto* newer = new NoButtonDialog("", "b", nullptr);
        delete older;
        EXPECT_EQ(NoButtonDialog::instNoButtonDialog, newer);
        delete newer;
        EXPECT_EQ(NoButtonDialog::instNoButtonDialog, nullptr);
    }
    {
        auto* older = new ProgressDialog("", "a", nullptr);
        auto* newer = new ProgressDialog("", "b", nullptr);
        delete older;
        EXPECT_EQ(ProgressDialog::instProgressDialog, newer);
        delete newer;
        EXPECT_EQ(ProgressDialog::instProgressDialog, nullptr);
    }
    {
        auto* older = new OneLableDialog("a", nullptr);
        auto* newer = new OneLableDialog("b", nullptr);
        delete older;
        EXPECT_EQ(OneLableDialog::instOneLableDialog, newer);
        delete newer;
        EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr);
    }
}

TEST_F(Dialogs, FormsAndTexts)
{
    auto* two = new TwoButtonDialog("hidden title", "Line one\nLine two", "", "", nullptr);
    // Frameless, and a plain window rather than a dialog window.
    EXPECT_EQ(two->windowFlags(), Qt::Window | Qt::FramelessWindowHint);
    // Closing such a dialog also destroys it. The ones here that are never shown are deleted by
    // hand instead.
    EXPECT_TRUE(two->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(two->geometry(), QRect(0, 0, 272, 480));
    // Empty button texts in the constructor fall back to OK and Back.
    EXPECT_EQ(button(two, "ok")->text(), "OK");
    EXPECT_EQ(button(two, "cancel")->text(), "Back");
    EXPECT_EQ(label(two, "label")->text(), "Line one\nLine two");
    // The title text is passed in but its label has no size, so it never shows.
    EXPECT_TRUE(label(two, "title")->size().isEmpty());
    delete two;

    two = new TwoButtonDialog("", "", "Yes", "No", nullptr);
    EXPECT_EQ(button(two, "ok")->text(), "Yes");
    EXPECT_EQ(button(two, "cancel")->text(), "No");
    delete two;

    auto* one = new OneButtonDialog("hidden title", "first", "", nullptr);
    EXPECT_EQ(button(one, "ok")->text(), "OK");
    EXPECT_TRUE(label(one, "title")->size().isEmpty());
    one->show();
    // The text and the button can be changed while the dialog is up, without a new dialog taking
    // its place.
    one->setLabelText("second");
    one->setBtnText("Close");
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog, one);
    EXPECT_EQ(label(one, "label")->text(), "second");
    EXPECT_EQ(button(one, "ok")->text(), "Close");
    QPointer<OneButtonDialog> alive(one);
    tap(button(one, "ok"));
    // The deletion after a close comes from the event loop when the dialog was opened with show(),
    // so it is waited for.
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
    EXPECT_EQ(OneButtonDialog::instOneButtonDialog, nullptr);

    auto* notice = new NoButtonDialog("Machine stoppage", "Please reboot the machine", nullptr);
    EXPECT_EQ(label(notice, "title")->text(), "Machine stoppage");
    EXPECT_FALSE(label(notice, "title")->size().isEmpty());
    EXPECT_LT(label(notice, "title")->geometry().bottom(), label(notice, "label")->geometry().top());
    // With no button on it, the user has no way to tap this notice away.
    EXPECT_TRUE(notice->findChildren<QToolButton*>().isEmpty());
    delete notice;
}

// The forms as the screen shows them: place, look and text alignment of
// every widget of the five overlays.
TEST_F(Dialogs, FormLayoutsAndStyles)
{
    // Style sheets are compared as plain strings, so line breaks and blanks count too, such as the
    // blank before a line break in barStyle. messageStyle and oneLineStyle differ in nothing but
    // their line breaks.
    const QString card = "background-color:rgb(255,255,255);\nborder:0px solid #596c80;\nborder-radius:5px;";
    const QString buttonStyle = "QToolButton{\ncolor: #FFFFFF;\nfont: 16px;\nborder-radius:5px;\n"
                                "background-color:#000000;\n}\nQToolButton::pressed{\ncolor: #FFFFFF;\n"
                                "background-color:#C2172D;\n}";
    const QString messageStyle = "background:transparent;\nborder:0px;\ncolor:rgb(0,0,0);\nfont: 14px;";
    const QString oneLineStyle = "background:transparent;border:0px;color:rgb(0,0,0);font: 14px;";
    const QString noticeStyle = "font: 14px;\ncolor:rgb(0,0,0)";
    const QString barStyle = "QProgressBar{\nborder:none;\nbackground:#e0e0e0;\nborder-radius:5px;\nfont: 14px;\n"
                             "text-align:center;\n} \nQProgressBar::chunk{\nbackground-color: #C2172D;\n"
                             "border-radius:5px;\n}";
    // The two-button dialog is dimmed with an alpha of 75, the other four forms with 76.
    const QString dim75 = "background-color: rgba(0, 0, 0,75);";
    const QString dim76 = "background-color: rgba(0, 0, 0,76);";

    struct Part {
        const char* name;    // object name; "" for the dialog itself
        const char* parent;  // object name of the parent widget
        QRect geometry;
        QString style;
        // False means the alignment is not checked, not that the text must be off centre.
        bool centred;  // a label whose text is centred both ways
    };
    struct Form {
        const char* dialog;
        std::function<QDialog*()> make;
        QString dialogStyle;
        // The card named widget comes first in each list; the parts after it are its children.
        std::vector<Part> parts;  // in creation order
    };
    const Form forms[] = {
        {"TwoButtonDialog",
         [] { return new TwoButtonDialog("", "", "", "", nullptr); },
         dim75,
         {{"widget", "TwoButtonDialog", QRect(24, 168, 225, 145), card, false},
          {"title", "widget", QRect(11, 2, 0, 0), oneLineStyle, true},
          {"cancel", "widget", QRect(125, 96, 85, 33), buttonStyle, false},
          {"ok", "widget", QRect(20, 96, 85, 33), buttonStyle, false},
          {"label", "widget", QRect(8, 12, 201, 71), messageStyle, true}}},
        {"OneButtonDialog",
         [] { return new OneButtonDialog("", "", "", nullptr); },
         dim76,
         {{"widget", "OneButtonDialog", QRect(24, 168, 225, 145), card, false},
          {"label", "widget", QRect(1, 1, 223, 81), oneLineStyle, true},
          {"title", "widget", QRect(70, 8, 0, 0), QString(), false},
          {"ok", "widget", QRect(62, 100, 100, 33), buttonStyle, false}}},
        {"NoButtonDialog",
         [] { return new NoButtonDialog("", "", nullptr); },
         dim76,
         {{"widget", "NoButtonDialog", QRect(24, 168, 225, 145), card, false},
          {"label", "widget", QRect(5, 60, 215, 71), noticeStyle, true},
          {"title", "widget", QRect(5, 10, 215, 41), noticeStyle, true}}},
        {"ProgressDialog",
         [] { return new ProgressDialog("", "", nullptr); },
         dim76,
         {{"widget", "ProgressDialog", QRect(35, 165, 200, 131), card, false},
          {"progressBar", "widget", QRect(10, 10, 180, 15), barStyle, false},
          {"label", "widget", QRect(10, 40, 181, 41), messageStyle, true},
          {"title", "widget", QRect(70, 8, 0, 0), QString(), false},
          {"ok", "widget", QRect(50, 90, 100, 33), buttonStyle, false}}},
        {"OneLableDialog",
         [] { return new OneLableDialog("", nullptr); },
         dim76,
         {{"widget", "OneLableDialog", QRect(35, 200, 200, 80), card, false},
          {"label", "widget", QRect(1, 1, 198, 78), "font:16px;\ncolor:rgb(0,0,0)", true}}},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.dialog);
        QDialog* dialog = form.make();
        // The object name is also what the card's parent is compared with below.
        EXPECT_EQ(dialog->objectName(), form.dialog);
        EXPECT_EQ(dialog->size(), QSize(272, 480));
        EXPECT_EQ(dialog->styleSheet(), form.dialogStyle);
        QStringList order;
        for (const Part& part : form.parts) {
            SCOPED_TRACE(part.name);
            order << part.name;
            auto* w = dialog->findChild<QWidget*>(part.name);
            // The lines below use the widget, so the test stops here when a part is missing.
            ASSERT_NE(w, nullptr);
            EXPECT_EQ(w->parentWidget()->objectName(), part.parent);
            EXPECT_EQ(w->geometry(), part.geometry);
            EXPECT_EQ(w->styleSheet(), part.style);
            if (auto* l = qobject_cast<QLabel*>(w)) {
                // Long messages are not wrapped by the label, so a text needs its own line breaks.
                EXPECT_FALSE(l->wordWrap());
                if (part.centred) {
                    EXPECT_EQ(l->alignment(), Qt::AlignCenter);
                }
            }
        }
        // children() lists siblings in the order they were created, which is also their stacking:
        // a later one lies on top where they overlap. Objects that are not widgets are left out,
        // and mid(1) drops the card itself.
        QStringList made;
        for (QObject* child : dialog->findChild<QWidget*>("widget")->children())
            if (child->isWidgetType())
                made << child->objectName();
        EXPECT_EQ(made, order.mid(1));
        delete dialog;
    }

    auto* progress = new ProgressDialog("", "", nullptr);
    // The style sets a font and alignment for the percentage, but the number itself is not drawn.
    EXPECT_FALSE(progress->findChild<QProgressBar*>("progressBar")->isTextVisible());
    EXPECT_EQ(progress->findChild<QToolButton*>("ok")->text(), "Cancel");
    delete progress;
}

int barValue(ProgressDialog* dialog)
{
    return dialog->findChild<QProgressBar*>("progressBar")->value();
}

TEST_F(Dialogs, ProgressPercent)
{
    auto* dialog = new ProgressDialog("", "Copying...", nullptr);
    EXPECT_EQ(barValue(dialog), 1);  // a new dialog shows 1 %
    // No maximum has been announced yet, so the bar stays as it is.
    dialog->setValue(0);
    EXPECT_EQ(barValue(dialog), 1);
    dialog->setMax(1000);
    EXPECT_EQ(barValue(dialog), 1);  // setMax alone redraws nothing

    // value -> percent shown (each step after the previous one)
    const struct {
        int value;
        int percent;
    } steps[] = {
        {5, 1}, {10, 1}, {500, 50}, {5, 50}, {-3, 50}, {999, 99}, {1000, 100}, {1001, 100}, {250, 25},
        {2000000000, 100},
    };
    // With a maximum of 1000 the percentage is value * 100 / 1000, cut to a whole number: 999
    // gives 99. A result below 1 leaves the bar alone, so 5 after 500 still shows 50, while 250
    // after 1001 goes back to 25. Values past the maximum stop at 100. For 2000000000 the product
    // no longer fits in 32 bits, yet 100 must come out.
    for (const auto& s : steps) {
        dialog->setValue(s.value);
        EXPECT_EQ(barValue(dialog), s.percent) << "value " << s.value;
    }

    // Nothing announced: nothing to show, and no division by zero.
    dialog->setValue(250);
    for (int max : {0, -5}) {
        dialog->setMax(max);
        dialog->setValue(10);
        // With a maximum of -5 the plain division would give 100 for -5 and 200 for -10, so a
        // maximum that is not positive has to be turned away before dividing.
        dialog->setValue(max);
        dialog->setValue(-10);
        EXPECT_EQ(barValue(dialog), 25) << "max " << max;
    }
    delete dialog;
}

TEST_F(Dialogs, ProgressCancelClearsThePointerOnce)
{
    auto* dialog = new ProgressDialog("", "Copying...", nullptr);
    dialog->show();
    QPointer<ProgressDialog> alive(dialog);
    // The first tap closes the dialog, yet the next line still uses the raw pointer, so the dialog
    // must outlive that tap. The QPointer then tells when it has gone.
    tap(button(dialog, "ok"));
    tap(button(dialog, "ok"));  // a second tap within the hold counts once
    ASSERT_TRUE(waitUntil([&] { return alive.isNull(); }));
    EXPECT_EQ(ProgressDialog::instProgressDialog, nullptr);
}

// Records, in order, the top-level windows that were shown or raised.
class StackingLog : public QObject
{
public:
    // A filter on the application object sees the events of all widgets, so windows need not be
    // registered one by one.
    StackingLog() { qApp->installEventFilter(this); }
    ~StackingLog() override { qApp->removeEventFilter(this); }
    // The window that came up last, or null if none has since the log was made. Hiding a window
    // leaves no entry, so this is not the current stacking. The pointers are compared and never
    // followed, so a deleted window does no harm.
    QObject* lastOnTop() const { return m_order.isEmpty() ? nullptr : m_order.last(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt sends ZOrderChange to a widget on raise(), and Show when it appears. Child widgets
        // get these events as well, so isWindow() keeps them out; the type check has to come
        // before the cast.
        if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow())
            m_order << watched;
        // False lets the event go on to its receiver, so logging changes nothing in what is
        // tested.
        return false;
    }

private:
    QList<QObject*> m_order;
};

TEST_F(Dialogs, StatusLineStaysOnTopOfAPageOpenedLater)
{
    auto* status = new OneLableDialog("Scanning...", nullptr);
    EXPECT_TRUE(status->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(status->windowFlags().testFlag(Qt::FramelessWindowHint));
    status->show();
    EXPECT_EQ(status->geometry(), QRect(0, 0, 272, 480));
    EXPECT_EQ(label(status, "label")->text(), "Scanning...");

    // Made after the status line was shown, so an entry for the status line means that it came up
    // again after the page.
    StackingLog stacking;
    QWidget page;
    page.setWindowFlags(Qt::FramelessWindowHint);
    page.setGeometry(0, 0, 272, 480);
    page.show();
    // Showing and raising both put the page on top; the status line has to answer with a raise of
    // its own while the events are handled.
    page.raise();
    waitMs(20);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(stacking.lastOnTop(), status);

    // Hidden, it leaves the page alone; shown again, it is on top again.
    status->setVisible(false);
    // While hidden, the status line must not raise itself, so the page stays the last entry.
    page.raise();
    waitMs(20);
    EXPECT_EQ(stacking.lastOnTop(), &page);
    // The text is set while the line is hidden and must be there when it shows again.
    status->setLabelText("Connecting...");
    status->setVisible(true);
    // A dialog opened after the status line is no exception: the line must come up over it too.
    auto* confirmation = new TwoButtonDialog("", "Stop?", "", "", nullptr);
    confirmation->show();
    waitMs(20);
    EXPECT_EQ(stacking.lastOnTop(), status);
    EXPECT_EQ(label(status, "label")->text(), "Connecting...");

    // Deleted directly, while the status line is closed as in use and needs a pass of the event
    // loop before its pointer is null.
    delete confirmation;
    status->close();
    waitMs(0);
    EXPECT_EQ(OneLableDialog::instOneLableDialog, nullptr);
}

}  // namespace
