#ifndef TOOLS_TICKWORKER_H
#define TOOLS_TICKWORKER_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>

#include <pthread.h>

// One joinable worker thread that runs a tick, then waits, again and again,
// until the tick returns a negative value or a stop is requested. The stop
// request is seen before every tick and ends the wait at once; the thread is
// never cancelled, so a tick always finishes the exchange it is in. Ticks
// that send several commands test stopRequested() before each.
class TickWorker
{
public:
    TickWorker();
    ~TickWorker();  // stops and joins
    TickWorker(const TickWorker&) = delete;
    TickWorker& operator=(const TickWorker&) = delete;

    // Starts the thread; false when it cannot be created (or already runs).
    bool start(std::function<int()> tick, int periodMs);
    // Requests the stop and waits until the thread has ended. Safe to call
    // when it never started, and twice.
    void stop();
    bool stopRequested() const { return m_stop.load(); }
    bool started() const { return m_started; }

#ifdef SIMULATED_DEVICE
    // Simulated device only: the next start() fails as pthread_create would.
    static void failNextStartForTest();
#endif

private:
    static void* run(void* self);
    void loop();

    std::function<int()> m_tick;
    int m_periodMs = 1000;
    pthread_t m_thread{};
    bool m_started = false;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
};

#endif
