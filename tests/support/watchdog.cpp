/*
 * A background thread sleeps on a condition variable until the destructor sets a shared flag or
 * the limit runs out; in the second case it ends the whole process. The mutex guards the flag, and
 * the destructor joins the thread, so the members outlive its use of them.
 */
#include "tests/support/watchdog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace testsupport {

namespace {

std::string currentTestName()
{
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    if (!info)
        return "(no test)";
    return std::string(info->test_suite_name()) + "." + info->name();
}

}  // namespace

Watchdog::Watchdog(std::string what) : Watchdog(std::chrono::milliseconds(kWatchdogLimitMs), std::move(what)) {}

Watchdog::Watchdog(std::chrono::milliseconds limit, std::string what)
    : m_what(currentTestName() + ": " + what)
{
    // Raises a shorter limit: 1000 ms becomes 600000.
    m_thread = std::thread(&Watchdog::watch, this, std::max(limit, std::chrono::milliseconds(kWatchdogLimitMs)));
}

Watchdog::~Watchdog()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void Watchdog::watch(std::chrono::milliseconds limit)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_wake.wait_for(lock, limit, [this] { return m_done; }))
        return;
    // The test's own thread is stuck: nothing but ending the process stops it.
    std::fprintf(stderr, "\nWATCHDOG: %s still runs after %lld ms; ending the test program.\n",
                 m_what.c_str(), static_cast<long long>(limit.count()));
    std::fflush(stderr);
    // _Exit runs no destructors or atexit handlers, which might wait for the stuck thread.
    std::_Exit(EXIT_FAILURE);
}

}  // namespace testsupport
