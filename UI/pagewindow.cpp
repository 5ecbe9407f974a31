/*
 * Gives the operation pages their window, the two looks of their back button and a click guard
 * that notices when the page is deleted. The helpers keep no state apart from the shared click
 * guard object.
 */
#include "UI/pagewindow.h"

#include "Execute/onetimesclicked.h"

#include <QBrush>
#include <QCoreApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

namespace PageWindow {

namespace {
const QString ICON_PATH = QStringLiteral(":/Resource/icon/");
}

void place(QWidget* page, int x, int y)
{
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->setWindowFlags(page->windowFlags() | Qt::FramelessWindowHint);
    page->move(x, y);
    QPalette pal = page->palette();
    pal.setBrush(QPalette::Window, QBrush(QPixmap(ICON_PATH + QStringLiteral("bg.png"))));
    page->setPalette(pal);
}

void backLook(QWidget* page, QToolButton* back, bool pressed, const char* releasedColour)
{
    back->setIcon(QIcon(ICON_PATH + (pressed ? QStringLiteral("Back_c.png") : QStringLiteral("Back.png"))));
    back->setStyleSheet(QStringLiteral("border: 0px;color:%1;font:16px")
                            .arg(pressed ? QStringLiteral("#C2172D") : QString::fromLatin1(releasedColour)));
    // The whole page is redrawn at once, not just the button, without waiting for the event loop.
    page->repaint();
}

// Needs a real page: with null the guard is taken but the result is false, as the QPointer is null
// too.
bool passOneClickGuard(QObject* page, QToolButton* button, const char* style)
{
    if (OneTimesClicked()->isHasClicked())
        return false;
    QPointer<QObject> alive(page);
    OneTimesClicked()->setOneTimesClicked(button, QString::fromLatin1(style));
    QCoreApplication::processEvents();
    return !alive.isNull();
}

}  // namespace PageWindow
