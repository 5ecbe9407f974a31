#include "tests/mainwindow/mainwindowtest.h"

#include "tests/support/sharedboard.h"

#include "tools/devicepaths.h"

#include <QDir>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <mutex>

using namespace widgettest;

namespace mwtest {

namespace {

const auto* const g_env = testsupport::addSharedBoard();

const char* const kConfigDir = "/opt/PROGRAM/config";

}  // namespace

sim::BoardSim& board()
{
    return testsupport::SharedBoardEnvironment::board();
}

void MainWindowTest::SetUp()
{
    ASSERT_TRUE(waitForGuardRelease());
    board().clearFaults();
    board().clearRecord();

    // A configuration with every default.
    std::error_code ec;
    std::filesystem::remove_all(testsupport::sandboxPath(kConfigDir), ec);
    testsupport::makeDirs(testsupport::sandboxPath(kConfigDir));
    config()->reloadForTest();

    Timings& t = mutableTimings();
    t.statusPollMs = 1000;
    t.wifiBringUpDelayMs = 100;
    t.resumeOfferDelayMs = 600000;  // the start-up checks have tests of their own
    t.networkIdleSleepMs = 20;
    t.networkUnassociatedSleepMs = 20;

    MainWindow::machineConnectState = 1;
    MainWindow::setLocalIpSource({});
}

void MainWindowTest::TearDown()
{
    window.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    waitMs(0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MainWindow::machineConnectState = 1;
    MainWindow::setLocalIpSource({});
    board().clearFaults();
    std::filesystem::remove(testsupport::sandboxPath("/dev/input/event1"));
}

MainWindow* MainWindowTest::createWindow()
{
    board().clearRecord();
    window = std::make_unique<MainWindow>(nullptr);
    window->show();
    return window.get();
}

void MainWindowTest::pollByHand()
{
    window->cancelUpdateStatus();
    // A pass that was already under way has ended once the loop runs again.
    waitMs(0);
}

void MainWindowTest::pollOnce()
{
    ASSERT_TRUE(QMetaObject::invokeMethod(window.get(), "updateStatus", Qt::DirectConnection));
}

QToolButton* MainWindowTest::button(const char* name)
{
    QToolButton* b = window->findChild<QToolButton*>(name);
    EXPECT_NE(b, nullptr) << name;
    return b;
}

QString MainWindowTest::text(const char* name)
{
    QToolButton* b = button(name);
    return b ? b->text() : QString();
}

namespace {

std::mutex g_traceMutex;
QString g_traceText;
int g_traceCount = 0;

void countingHandler(QtMsgType, const QMessageLogContext&, const QString& message)
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    if (message.contains(g_traceText))
        ++g_traceCount;
}

}  // namespace

TraceCounter::TraceCounter(const QString& text)
{
    {
        std::lock_guard<std::mutex> lock(g_traceMutex);
        g_traceText = text;
        g_traceCount = 0;
    }
    m_previous = qInstallMessageHandler(countingHandler);
}

TraceCounter::~TraceCounter()
{
    qInstallMessageHandler(m_previous);
}

int TraceCounter::count() const
{
    std::lock_guard<std::mutex> lock(g_traceMutex);
    return g_traceCount;
}

bool showsIcon(QToolButton* button, const QString& path)
{
    const QImage shown = button->icon().pixmap(40, 40).toImage();
    const QImage expected = QIcon(path).pixmap(40, 40).toImage();
    return !expected.isNull() && shown == expected;
}

QString screenshotDir()
{
    const char* dir = std::getenv("SCREENSHOT_DIR");
    return dir ? QString::fromLocal8Bit(dir) : QString();
}

bool saveScreen(QWidget* window, QWidget* page, const QString& name)
{
    QPixmap screen(272, 480);
    QPainter painter(&screen);
    painter.drawPixmap(0, 0, window->grab());
    if (page != window)
        painter.drawPixmap(page->pos(), page->grab());
    painter.end();
    const QString path = QDir(screenshotDir()).filePath(name + ".png");
    const bool saved = screen.save(path);
    EXPECT_TRUE(saved) << path.toStdString();
    return saved;
}

}  // namespace mwtest
