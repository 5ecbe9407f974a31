/*
 * Runs a callback on a pthread with a pause after each call. start() hands over the callback,
 * loop() repeats it, and stop() sets the flag, wakes the pause and joins. When a negative tick
 * ends the loop, m_started stays true, so stop() must come before another start().
 */
#include "tools/tickworker.h"

#include <chrono>

#ifdef SIMULATED_DEVICE
namespace {
std::atomic<bool> g_failNextStart{false};
}

void TickWorker::failNextStartForTest()
{
    g_failNextStart = true;
}
#endif

TickWorker::TickWorker() = default;

TickWorker::~TickWorker()
{
    stop();
}

bool TickWorker::start(std::function<int()> tick, int periodMs)
{
    if (m_started)
        return false;
#ifdef SIMULATED_DEVICE
    if (g_failNextStart.exchange(false))
        return false;
#endif
    m_tick = std::move(tick);
    m_periodMs = periodMs;
    m_stop = false;
    if (pthread_create(&m_thread, nullptr, &TickWorker::run, this) != 0)
        return false;
    m_started = true;
    return true;
}

void TickWorker::stop()
{
    {
        // The mutex closes the gap between the waiter's test of m_stop and its sleep; without it
        // the wake-up could be lost and stop() would wait out the period.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_started) {
        pthread_join(m_thread, nullptr);
        m_started = false;
    }
}

void* TickWorker::run(void* self)
{
    static_cast<TickWorker*>(self)->loop();
    return nullptr;
}

void TickWorker::loop()
{
    for (;;) {
        if (m_stop)
            return;
        if (m_tick() < 0)
            return;
        std::unique_lock<std::mutex> lock(m_mutex);
        // The period is a pause, not a rate: a 300 ms tick with periodMs 1000 repeats about every
        // 1300 ms.
        if (m_wake.wait_for(lock, std::chrono::milliseconds(m_periodMs), [this] { return m_stop.load(); }))
            return;
    }
}
