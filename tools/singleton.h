#ifndef TOOLS_SINGLETON_H
#define TOOLS_SINGLETON_H

#include <memory>
#include <mutex>

// One instance of T for the process, created on first use and released at exit.
template <class T>
class Singleton {
public:
    static T* instance()
    {
        std::call_once(m_once, [] { m_instance.reset(new T()); });
        return m_instance.get();
    }

    static std::unique_ptr<T> m_instance;

private:
    static std::once_flag m_once;
};

template <class T>
std::unique_ptr<T> Singleton<T>::m_instance;
template <class T>
std::once_flag Singleton<T>::m_once;

#endif
