#include "tests/mainwindow/mainwindowtest.h"

#include "Execute/executegetserialobject.h"
#include "serial/SerialObject.h"
#include "buzzer/buzzer.h"
#include "tests/support/netns.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"

#include "tools/devicepaths.h"

#include <QWidget>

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
    // The window may start the slicer's print server: its ports stay in a
    // network of this process's own.
    std::string netError;
    ASSERT_TRUE(testsupport::enterPrivateNetwork(&netError)) << netError;
    ASSERT_TRUE(waitForGuardRelease());
    ASSERT_TRUE(testsupport::boardHeardAgain(board()));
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
    // What a test set up ends with it, for the next test in the same
    // program: the board answers as modelled (a temperature scripted for a
    // picture would hold a later print's heat-up forever) and the link's
    // print adjustments (a speed of 110 % would send a later job's "F600" as
    // "F660") are a new job's.
    board().clearFaults();
    board().clearScriptedReplies();
    if (SerialObject* link = ExecuteGetSerialObject()->serial())
        link->setPrintingAdjust(PrintingAdjust{});
    std::filesystem::remove(testsupport::sandboxPath("/dev/input/event1"));
    m_patientReplies.reset();
}

void MainWindowTest::patientReplies()
{
    m_patientReplies.emplace();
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

void MainWindowTest::giveTheBuzzerItsNodes()
{
    const std::string channel = testsupport::sandboxPath("/sys/class/pwm/pwmchip0/pwm1");
    testsupport::makeDirs(channel);
    testsupport::writeFile(testsupport::sandboxPath("/sys/class/pwm/pwmchip0/export"), "");
    for (const char* node : {"/enable", "/period", "/duty_cycle"})
        testsupport::writeFile(channel + node, "");
    buzzerPlay::getInstance("pwm1")->clearRequestedTunesForTest();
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

}  // namespace mwtest
