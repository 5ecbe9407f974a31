// A simulated board shared by every streamer test of this program, and a job
// runner that records the streamer's signals.
#ifndef TESTS_STREAMER_STREAMER_FIXTURE_H
#define TESTS_STREAMER_STREAMER_FIXTURE_H

#include "Config/config.h"
#include "serial/SerialObject.h"
#include "sim/BoardSim.h"
#include "tests/support/sandbox.h"
#include "tools/devicepaths.h"
#include "tools/timings.h"
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <QMetaObject>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace streamertest {

sim::BoardSim& board();

// Queries and waits of the link and the streamer, left out when the job
// lines are compared.
bool isQuery(const std::string& cmd);
std::vector<std::string> withoutQueries(const std::vector<std::string>& cmds);

// Index of the first element equal to text at or after from; -1 when none.
// The lines as one job-file text, each ended by a line feed.
std::string joinLines(const std::vector<std::string>& lines);

long indexOf(const std::vector<std::string>& v, const std::string& text, std::size_t from = 0);

std::string writeJob(const std::string& name, const std::string& content);

// Records the streamer's signals, in order, as they are emitted.
class SignalLog
{
public:
    explicit SignalLog(SerialObject* link);
    ~SignalLog();

    std::vector<std::string> events() const;
    std::vector<float> persents() const;
    // Waits until the signal has been emitted count times.
    bool waitFor(const std::string& name, std::chrono::milliseconds timeout, int count = 1) const;
    // Called on the print thread when the signal is emitted.
    void onSignal(const std::string& name, std::function<void()> action);

private:
    void add(const std::string& name);

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_cond;
    std::vector<std::string> m_events;
    std::vector<float> m_persents;
    std::vector<std::pair<std::string, std::function<void()>>> m_actions;
    std::vector<QMetaObject::Connection> m_connections;
};

class Streamer : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts serialPrint on a print thread of its own.
    void startJob(const std::string& path);
    // Waits for the print thread to return; quits the job when it takes too long.
    bool finishJob(std::chrono::milliseconds timeout = testsupport::kHangLimit);

    // Job lines the board received (queries left out), from the first
    // command after the heat-up.
    std::vector<std::string> jobCommands() const;

    SerialObject* link = nullptr;
    Config* config = nullptr;
    SignalLog* sigs = nullptr;
    // The quick reply window of the other tests, for a test whose board
    // goes silent.
    int quickEmptyReads = 0;
    std::thread printThread;
    std::future<void> done;
};

// The resume-file writer ends on its own once no job prints; waits for it so
// that it never outlives the test.
void waitForResumeWriter();

}  // namespace streamertest

#endif
