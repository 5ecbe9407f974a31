#include "diduv/hotplug.h"

#include <cerrno>
#include <cstdio>

namespace diduv {

HotPlug::HotPlug()
    : m_running(false)
{
}

HotPlug::~HotPlug()
{
    stop();
}

int HotPlug::start(Callback callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_running) {
        std::fprintf(stderr, "[%s:%d] hot plug monitor already running\n", __FILE__, __LINE__);
        return -EBUSY;
    }
    m_callback = std::move(callback);
    m_running = true;
    return 0;
}

int HotPlug::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_running = false;
    m_callback = nullptr;
    return 0;
}

bool HotPlug::isRunning()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

}  // namespace diduv
