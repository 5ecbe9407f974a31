#ifndef DIDUV_MUTEX_H
#define DIDUV_MUTEX_H

#include <pthread.h>

namespace diduv {

// A plain (non-recursive) POSIX mutex.
class Mutex {
public:
    Mutex();
    ~Mutex();

    int lock();
    bool tryLock();
    int unlock();
    pthread_mutex_t* threadMutex();

private:
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    pthread_mutex_t m_mutex;
};

// Locks a Mutex for one scope. unlock() and relock() must alternate,
// starting from the locked state; the mutex must be held at destruction.
class MutexLocker {
public:
    explicit MutexLocker(Mutex* mutex);
    ~MutexLocker();

    Mutex* mutex();
    void relock();
    void unlock();

private:
    MutexLocker(const MutexLocker&) = delete;
    MutexLocker& operator=(const MutexLocker&) = delete;

    Mutex* m_mutex;
};

}  // namespace diduv

#endif
