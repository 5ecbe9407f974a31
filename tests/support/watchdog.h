#ifndef TESTS_SUPPORT_WATCHDOG_H
#define TESTS_SUPPORT_WATCHDOG_H

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace testsupport {

// The bound of a check that something ends promptly (a stop, a close, a
// refusal) and of a wait for something that must come: one that only a hang
// exceeds, even on a busy two-core machine under a sanitizer, where a test
// runs twenty times slower than alone. The test makes the wait it tells
// apart (a time-out, a pause, a tick) far longer. How fast it really is
// belongs in a benchmark.
constexpr int kHangLimitMs = 180000;
constexpr std::chrono::milliseconds kHangLimit{kHangLimitMs};

// The limit of a watchdog: above every wait inside a test (a whole slicer
// file streamed, a wait of kHangLimitMs), and below the time-out CTest gives
// a test (tests/CMakeLists.txt), so that a hang names its test and wait.
constexpr int kWatchdogLimitMs = 600000;

// Ends the test program with a message naming the running test and `what`
// when it still runs after kWatchdogLimitMs (or a longer `limit`). A test
// that waits on a modal dialog nobody answers, or on a loop that never ends,
// then fails with its name instead of hanging until the CTest time-out ends
// the whole program; a test never ends because it is slow. Declare one at the
// top of a test, or as a fixture member to cover every test of the fixture
// with its set-up and tear-down.
class Watchdog
{
public:
    explicit Watchdog(std::string what = "the test");
    // No limit is shorter than kWatchdogLimitMs.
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
