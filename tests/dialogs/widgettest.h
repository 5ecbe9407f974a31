#ifndef TESTS_DIALOGS_WIDGETTEST_H
#define TESTS_DIALOGS_WIDGETTEST_H

// Small helpers for offscreen widget tests: waiting with a running event
// loop, taps as real mouse events, and a capture of Qt messages.

#include "Execute/onetimesclicked.h"
#include "tests/support/watchdog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

// Registers the embedded icons and translations. The resource object sits
// in a static archive that nothing else references, so a test program must
// ask for it by name to have it linked in; registering twice is harmless.
inline void loadResources()
{
    Q_INIT_RESOURCE(resources);
}

namespace widgettest {

// Runs an event loop for `ms` milliseconds, then lets widgets that closed
// themselves go (the tests run outside the application's own event loop,
// where they would otherwise wait for it).
inline void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Runs the event loop until `done` holds or `timeoutMs` passed. The default
// is a deadline that only a hang exceeds, on a loaded machine too.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs = testsupport::kHangLimitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        waitMs(5);
    }
    return true;
}

// Runs `answer` from the event loop once `ready` holds, looking every 10 ms
// for at most `timeoutMs`: answers a dialog that a timer or another thread
// opens later, however busy the machine is.
inline void whenReady(std::function<bool()> ready, std::function<void()> answer, int timeoutMs = testsupport::kHangLimitMs)
{
    auto* timer = new QTimer(QCoreApplication::instance());  // a wait still pending when the program ends goes with the application
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, ready, answer, timeoutMs] {
        const bool go = ready();
        if (!go && clock->elapsed() < timeoutMs)
            return;
        timer->stop();
        timer->deleteLater();
        if (go)
            answer();
    });
    timer->start();
}

// Waits until the one-click guard is free again.
inline bool waitForGuardRelease(int timeoutMs = testsupport::kHangLimitMs)
{
    return waitUntil([] { return !OneTimesClicked()->isHasClicked(); }, timeoutMs);
}

// A finger on the button: press and release as mouse events, delivered now.
inline void tap(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
}

// The same tap, queued behind the events already waiting.
inline void postTap(QAbstractButton* button)
{
    const QPointF pos(button->width() / 2.0, button->height() / 2.0);
    QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, pos, Qt::LeftButton,
                                                     Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, pos, Qt::LeftButton,
                                                     Qt::NoButton, Qt::NoModifier));
}

// A finger on the screen where `target` shows. The touch reaches the
// window on top there (a stay-on-top window lies above the pages) and the
// widget under the finger in it. Returns the widget that got the tap (null
// when none did), so a test sees a covered button as a tap gone elsewhere.
inline QWidget* tapOnScreen(QWidget* target)
{
    const QPoint global = target->mapToGlobal(QPoint(target->width() / 2, target->height() / 2));
    QWidget* window = target->window();
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != window && top->isVisible() && (top->windowFlags() & Qt::WindowStaysOnTopHint) &&
            top->frameGeometry().contains(global)) {
            window = top;
            break;
        }
    }
    QWidget* hit = window->childAt(window->mapFromGlobal(global));
    if (!hit)
        hit = window;
    const QPointF pos = hit->mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, pos, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(hit, &release);
    return hit;
}

// Collects every Qt message while it lives.
class MessageCapture
{
public:
    MessageCapture()
    {
        clear();
        m_previous = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture() { qInstallMessageHandler(m_previous); }

    static QStringList messages()
    {
        QMutexLocker lock(&mutex());
        return store();
    }
    static bool anyContains(const QString& text)
    {
        // Read-only: a detach here would copy the list while another
        // thread's message appends to it.
        const QStringList all = messages();
        for (const QString& m : all) {
            if (m.contains(text))
                return true;
        }
        return false;
    }
    static void clear()
    {
        QMutexLocker lock(&mutex());
        store().clear();
    }

private:
    static void handler(QtMsgType, const QMessageLogContext&, const QString& msg)
    {
        QMutexLocker lock(&mutex());
        store().append(msg);
    }
    static QMutex& mutex()
    {
        static QMutex m;
        return m;
    }
    static QStringList& store()
    {
        static QStringList s;
        return s;
    }

    QtMessageHandler m_previous;
};

}  // namespace widgettest

#endif
