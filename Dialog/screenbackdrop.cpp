#include "Dialog/screenbackdrop.h"

#include "tools/timings.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QVector>
#include <QWidget>
#include <QWindow>

namespace {

bool staysOnTop(const QWidget* window)
{
    return window->windowFlags() & Qt::WindowStaysOnTopHint;
}

// The top-level windows in the order the screen stacks them: a window goes
// on top when it is shown or raised, and windows that stay on top lie above
// all others. Windows shown before the first dialog existed are not known
// here; they lie below, oldest first.
class StackingOrder : public QObject
{
public:
    static StackingOrder& instance()
    {
        static QPointer<StackingOrder> order;
        if (!order) {
            order = new StackingOrder;
            order->setParent(qApp);
            qApp->installEventFilter(order);
        }
        return *order;
    }

    // The visible windows under `dialog`, bottom first.
    QVector<QWidget*> below(const QWidget* dialog) const
    {
        QVector<QWidget*> order;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (widget->windowHandle() == window && !known(widget))
                    order.append(widget);
            }
        }
        for (const QPointer<QWidget>& widget : m_raised) {
            if (widget)
                order.append(widget);
        }
        QVector<QWidget*> normal;
        QVector<QWidget*> onTop;
        for (QWidget* widget : order) {
            if (widget != dialog && widget->isVisible())
                (staysOnTop(widget) ? onTop : normal).append(widget);
        }
        if (staysOnTop(dialog))
            normal += onTop;
        return normal;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange) && watched->isWidgetType()) {
            QWidget* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow()) {
                m_raised.removeAll(QPointer<QWidget>());
                m_raised.removeAll(QPointer<QWidget>(widget));
                m_raised.append(widget);
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool known(const QWidget* widget) const
    {
        for (const QPointer<QWidget>& raised : m_raised) {
            if (raised == widget)
                return true;
        }
        return false;
    }

    QVector<QPointer<QWidget>> m_raised;  // bottom first
};

}  // namespace

void ScreenBackdrop::install(QWidget* dialog)
{
    StackingOrder::instance();
    new ScreenBackdrop(dialog);
}

ScreenBackdrop::ScreenBackdrop(QWidget* dialog)
    : QObject(dialog), m_dialog(dialog), m_refresh(new QTimer(this))
{
    setObjectName(QStringLiteral("screenBackdrop"));
    dialog->installEventFilter(this);
    m_refresh->setInterval(timings().overlayRefreshMs);
    connect(m_refresh, &QTimer::timeout, this, &ScreenBackdrop::refresh);
}

void ScreenBackdrop::refresh()
{
    if (!m_dialog->isVisible()) {
        m_refresh->stop();
        return;
    }
    takePicture();
    m_dialog->update();
}

bool ScreenBackdrop::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_dialog) {
        switch (event->type()) {
        case QEvent::Show:
            takePicture();
            m_refresh->start(timings().overlayRefreshMs);
            break;
        case QEvent::Hide:
            m_refresh->stop();
            break;
        case QEvent::ZOrderChange:
            // Raised over a window that opened after it.
            if (m_dialog->isVisible()) {
                takePicture();
                m_dialog->update();
            }
            break;
        case QEvent::Paint:
            paint(event);
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Draws the windows under the dialog as they are now, each at its place;
// where none lies the screen shows black.
void ScreenBackdrop::takePicture()
{
    m_behind = QPixmap(m_dialog->size());
    m_behind.fill(Qt::black);
    QPainter painter(&m_behind);
    const QPoint origin = m_dialog->geometry().topLeft();
    for (QWidget* window : StackingOrder::instance().below(m_dialog))
        painter.drawPixmap(window->geometry().topLeft() - origin, window->grab());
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
    painter.drawPixmap(0, 0, m_behind);
    // The style sheet's half-transparent background, now over the picture.
    QStyleOption option;
    option.initFrom(m_dialog);
    m_dialog->style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, m_dialog);
}
