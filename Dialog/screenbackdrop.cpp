#include "Dialog/screenbackdrop.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

void ScreenBackdrop::install(QWidget* dialog)
{
    new ScreenBackdrop(dialog);
}

ScreenBackdrop::ScreenBackdrop(QWidget* dialog)
    : QObject(dialog), m_dialog(dialog)
{
    setObjectName(QStringLiteral("screenBackdrop"));
    dialog->installEventFilter(this);
}

bool ScreenBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog) {
        // The show event arrives before the window reaches the screen, so
        // the picture holds what lies under it, not the dialog itself.
        if (event->type() == QEvent::Show)
            takePicture();
        else if (event->type() == QEvent::Paint)
            paint(event);
    }
    return QObject::eventFilter(watched, event);
}

void ScreenBackdrop::takePicture()
{
    m_behind = QPixmap();
    QScreen* screen = QGuiApplication::screenAt(m_dialog->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = m_dialog->geometry().translated(-screen->geometry().topLeft());
    m_behind = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
}

// Runs inside the dialog's paint event, after Qt filled the window with its
// background (which, without blending, came out black) and before the
// dialog's own painting and its children.
void ScreenBackdrop::paint(QEvent* event)
{
    if (m_behind.isNull())
        return;
    QPainter painter(m_dialog);
    painter.setClipRegion(static_cast<QPaintEvent*>(event)->region());
    painter.drawPixmap(m_dialog->rect(), m_behind);
    // The style sheet's half-transparent background, now over the picture.
    QStyleOption option;
    option.initFrom(m_dialog);
    m_dialog->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, m_dialog);
}
