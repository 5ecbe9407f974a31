#ifndef TESTS_SUPPORT_WATCHDOG_H
#define TESTS_SUPPORT_WATCHDOG_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// The bound of a check that something ends promptly (a stop, a close, a
// refusal): one that only a hang exceeds, even on a loaded two-core machine
// under a sanitizer. The test makes the wait it tells apart (a time-out, a
// pause, a tick) far longer. How fast it really is belongs in a benchmark.
constexpr int kHangLimitMs = 30000;

// Ends the test program with a message naming the running test when it
// still runs after `limit`. A test that waits on a modal dialog nobody
// answers, or on a loop that never ends, then fails within seconds instead
// of hanging until the ctest time-out. Sanitizer builds allow five times
// the limit, and no limit is shorter than kHangLimitMs. Declare one at the top of a test, or as a fixture member to
// cover every test of the fixture with its set-up and tear-down.
class Watchdog
{
public:
    explicit Watchdog(std::chrono::milliseconds limit, std::string what = "the test");
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void watch(std::chrono::milliseconds limit);

    std::string m_what;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    std::thread m_thread;
};

}  // namespace testsupport

#endif
