/*
 * Prepares and clears the state around each print server test. SetUp enters a private network and
 * wipes the sandbox directories and the board's records before it writes the timings; a test then
 * calls startServer to get a window, its server and a signal log attached to that server. From
 * there a test talks through ask or silent and can compare the replies with the log. TearDown
 * takes the pieces down in a fixed order, because the server's threads read an object that the
 * fixture owns.
 */
#include "tests/printserver/servertest.h"

#include "Config/config.h"
#include "sim/BoardSim.h"
#include "tests/dialogs/widgettest.h"
#include "tests/support/netns.h"
#include "tests/support/sandbox.h"
#include "tests/support/sharedboard.h"
#include "tools/timings.h"
#include "tests/support/watchdog.h"

#include <QApplication>

#include <algorithm>
#include <filesystem>

namespace servertest {

namespace {

// Initialising this constant makes the call before any test runs.
const auto* const g_env = testsupport::addSharedBoard();

}  // namespace

sim::BoardSim& board()
{
    return testsupport::SharedBoardEnvironment::board();
}

std::string dataFile(const std::string& name)
{
    return testsupport::sandboxPath("/data/" + name);
}

void SignalLog::watch(myServer* s)
{
    // No receiver object is given, so each lambda runs directly in whichever thread emits the
    // signal. It captures this, so the log has to outlive the emitting server.
    QObject::connect(s, &myServer::sig_startprint, [this](QString p) { add("startprint " + p.toStdString()); });
    QObject::connect(s, &myServer::sig_printresume, [this] { add("printresume"); });
    QObject::connect(s, &myServer::sig_printpause, [this] { add("printpause"); });
    QObject::connect(s, &myServer::sig_printcancel, [this] { add("printcancel"); });
    QObject::connect(s, &myServer::sig_M601, [this] { add("M601"); });
    QObject::connect(s, &myServer::sig_M602, [this] { add("M602"); });
    QObject::connect(s, &myServer::sig_dialogClose, [this] { add("dialogClose"); });
    QObject::connect(s, &myServer::sig_dialogShow, [this](QString t) { add("dialogShow " + t.toStdString()); });
    QObject::connect(s, &myServer::sig_dialogOneButtonShow, [this](QString title, QString text) {
        add("oneButton " + title.toStdString() + "|" + text.toStdString());
    });
    QObject::connect(s, &myServer::sig_showMemoryList, [this] { add("showMemoryList"); });
    QObject::connect(s, &myServer::sig_updatePrintName, [this] { add("updatePrintName"); });
}

void SignalLog::add(const std::string& event)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.push_back(event);
}

std::vector<std::string> SignalLog::events() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}

int SignalLog::count(const std::string& event) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Compares whole strings: after "startprint a.gcode", count("startprint") is 0 and
    // count("startprint a.gcode") is 1.
    return static_cast<int>(std::count(m_events.begin(), m_events.end(), event));
}

void SignalLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_events.clear();
}

void PrintServerTest::SetUp()
{
    std::string error;
    ASSERT_TRUE(testsupport::enterPrivateNetwork(&error)) << error;
    ASSERT_TRUE(widgettest::waitForGuardRelease());
    board().clearFaults();
    board().clearRecord();

    std::error_code ec;
    std::filesystem::remove_all(testsupport::sandboxPath("/opt/PROGRAM/config"), ec);
    testsupport::makeDirs(testsupport::sandboxPath("/opt/PROGRAM/config"));
    // Reloads only after the directory is emptied; the other order could read the previous test's
    // files.
    getConfigFile()->configFile()->reloadForTest();
    std::filesystem::remove_all(testsupport::sandboxPath("/data"), ec);
    testsupport::makeDirs(testsupport::sandboxPath("/data"));

    Timings& t = mutableTimings();
    t.statusPollMs = 1000;
    t.resumeOfferDelayMs = 600000;
    t.networkIdleSleepMs = 20;
    t.networkUnassociatedSleepMs = 20;
    // A test's client never meets these; only tests of them shorten them.
    t.serverIdleTimeoutMs = testsupport::kHangLimitMs;
    t.serverWriteTimeoutMs = testsupport::kHangLimitMs;
    t.serverPacketTimeoutMs = testsupport::kHangLimitMs;
    MainWindow::machineConnectState = 1;
    myServer::unforceFreeSpace();
}

void PrintServerTest::startServer()
{
    window = std::make_unique<MainWindow>(nullptr);
    window->show();
    // The poll is run by hand where a test needs it.
    window->cancelUpdateStatus();
    window->QuilletDeviceInit();
    server = window->slicerServer;
    ASSERT_NE(server, nullptr);
    // Signals raised earlier, in QuilletDeviceInit, are not in the log, since it is attached here.
    // A null server has already returned at the assertion, which leaves only startServer, not the
    // test that called it.
    raised.watch(server);
}

void PrintServerTest::TearDown()
{
    client.close();
    window.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        w->close();
    widgettest::waitMs(0);
    // Objects released with deleteLater are destroyed now rather than during the next test.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    replyWindow.reset();
    MainWindow::machineConnectState = 1;
    myServer::unforceFreeSpace();
    board().clearFaults();
}

std::string PrintServerTest::ask(const std::string& message)
{
    EXPECT_TRUE(client.send(message));
    return client.readReply();
}

bool PrintServerTest::silent(int ms)
{
    return client.readFor(ms).empty();
}

}  // namespace servertest
