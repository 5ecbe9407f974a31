#ifndef TESTS_PRINTSERVER_SERVERTEST_H
#define TESTS_PRINTSERVER_SERVERTEST_H

// Ground of the print server tests: a private network, the shared simulated
// board, a fresh configuration, the main window with its server, a record of
// the server's signals and a slicer client.

#include "UI/mainwindow.h"
#include "tests/support/sandbox.h"
#include "tests/support/slicerclient.h"
#include "wifiDevice/myserver.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sim {
class BoardSim;
}

namespace servertest {

sim::BoardSim& board();

// Every signal of the server, in the order raised (name, then arguments).
class SignalLog
{
public:
    void watch(myServer* server);
    std::vector<std::string> events() const;
    int count(const std::string& event) const;
    void clear();

private:
    void add(const std::string& event);
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
};

class PrintServerTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window and starts its server the way the first
    // internet check does.
    void startServer();
    // Sends one message and reads one framed reply.
    std::string ask(const std::string& message);
    // True when nothing arrives for a while.
    bool silent(int ms = 200);

    std::unique_ptr<MainWindow> window;
    myServer* server = nullptr;
    SignalLog raised;
    testsupport::SlicerClient client;
    // A test's patient reply window: held until the server's threads, which
    // read it, have ended with the window.
    std::optional<testsupport::PatientReplyWindow> replyWindow;
};

// A path in the sandbox's "/data".
std::string dataFile(const std::string& name);

}  // namespace servertest

#endif
