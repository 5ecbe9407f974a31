/*
 * Wraps the pthread mutex calls and passes their result codes on, with tryLock() reduced to a yes
 * or no. MutexLocker does not own its mutex, which must outlive it.
 */
#include "diduv/mutex.h"

#include <cassert>

namespace diduv {

Mutex::Mutex()
{
    pthread_mutex_init(&m_mutex, nullptr);
}

Mutex::~Mutex()
{
    pthread_mutex_destroy(&m_mutex);
}

int Mutex::lock()
{
    return pthread_mutex_lock(&m_mutex);
}

bool Mutex::tryLock()
{
    return pthread_mutex_trylock(&m_mutex) == 0;
}

int Mutex::unlock()
{
    return pthread_mutex_unlock(&m_mutex);
}

pthread_mutex_t* Mutex::threadMutex()
{
    return &m_mutex;
}

MutexLocker::MutexLocker(Mutex* mutex) : m_mutex(mutex)
{
    // With NDEBUG defined the assert vanishes, and a locker given null then does nothing in any of
    // its methods.
    assert(m_mutex);
    if (m_mutex)
        m_mutex->lock();
}

MutexLocker::~MutexLocker()
{
    if (m_mutex)
        m_mutex->unlock();
}

Mutex* MutexLocker::mutex()
{
    return m_mutex;
}

void MutexLocker::relock()
{
    if (m_mutex)
        m_mutex->lock();
}

void MutexLocker::unlock()
{
    if (m_mutex)
        m_mutex->unlock();
}

}  // namespace diduv
