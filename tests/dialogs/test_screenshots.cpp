// Offscreen pictures of every dialog and of the keyboard's pages, written to
// $SCREENSHOT_DIR (scripts/screenshots-dialogs.sh sets it) for a look by eye.
#include "tests/dialogs/widgettest.h"

#include "Dialog/nobuttondialog.h"
#include "Dialog/onebuttondialog.h"
#include "Dialog/onelabledialog.h"
#include "Dialog/progressdialog.h"
#include "Dialog/twobuttondialog.h"
#include "UI/keyboard.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace widgettest;

namespace {

// An unset variable gives a null QString and a variable set to nothing gives an empty one;
// isEmpty() is true for both, so either way the test below skips instead of writing pictures.
QString outputDir()
{
    const char* dir = std::getenv("SCREENSHOT_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

// The screen as the user sees it: a page behind, the widget at its place.
void save(QWidget* widget, const QString& name)
{
    widget->show();
    // Lets the show and layout events run before grab(), so the picture has the settled widget.
    waitMs(20);
    QPixmap screen(272, 480);
    QPainter painter(&screen);
    painter.drawPixmap(0, 0, QPixmap(":/Resource/icon/bg.png").scaled(272, 480));
    painter.fillRect(QRect(0, 0, 272, 95), QColor("#222222"));
    // grab() renders the widget alone, so it is drawn at its own window position to land where it
    // would sit on the 272x480 screen.
    painter.drawPixmap(widget->pos(), widget->grab());
    // The painter has to let go of the pixmap before the pixmap is saved.
    painter.end();
    const QString path = QDir(outputDir()).filePath(name + ".png");
    EXPECT_TRUE(screen.save(path)) << path.toStdString();
}

void pressButton(QWidget* root, const char* name)
{
    // setDown() changes the look alone and emits neither pressed() nor clicked(), so the dialog
    // stays open for its picture.
    root->findChild<QToolButton*>(name)->setDown(true);
}

TEST(Screenshots, DialogsAndKeyboard)
{
    if (outputDir().isEmpty())
        GTEST_SKIP() << "SCREENSHOT_DIR not set";
    QDir().mkpath(outputDir());
    // Comes before the first save(), which draws bg.png from these resources.
    loadResources();

    auto* two = new TwoButtonDialog("", "Are you sure you want to\ndelete this file?", "", "", nullptr);
    save(two, "twobuttondialog");
    pressButton(two, "ok");
    save(two, "twobuttondialog-pressed");
    delete two;

    auto* one = new OneButtonDialog("", "Mount USB disk failed!", "", nullptr);
    save(one, "onebuttondialog");
    delete one;

    auto* none = new NoButtonDialog("Machine stoppage", "Please reboot the machine", nullptr);
    save(none, "nobuttondialog");
    delete none;

    auto* progress = new ProgressDialog("", "Copying...", nullptr);
    progress->setMax(1000);
    // 420 of 1000 puts the bar at 42 percent.
    progress->setValue(420);
    save(progress, "progressdialog");
    delete progress;

    auto* status = new OneLableDialog("Scanning...", nullptr);
    save(status, "onelabledialog");
    delete status;

    auto* kb = new Keyboard(false, "name:Printer 1", nullptr);
    save(kb, "keyboard-digits");
    // The slots are called by name; in the same thread the call is direct, so the page has changed
    // before save() runs.
    QMetaObject::invokeMethod(kb, "on_letter_pressed");
    save(kb, "keyboard-letters-1");
    QMetaObject::invokeMethod(kb, "on_down_pressed");
    QMetaObject::invokeMethod(kb, "on_pushButton_cap_1_pressed");
    save(kb, "keyboard-letters-2-upper");
    QMetaObject::invokeMethod(kb, "on_sign_pressed");
    pressButton(kb, "pushButton_sign_at");
    save(kb, "keyboard-symbols-1");
    QMetaObject::invokeMethod(kb, "on_down_pressed");
    save(kb, "keyboard-symbols-2");
    delete kb;

    auto* secret = new Keyboard(true, "password:abc", nullptr);
    save(secret, "keyboard-password");
    delete secret;
}

}  // namespace
