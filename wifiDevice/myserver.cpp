#include "wifiDevice/myserver.h"

#include "tools/devicepaths.h"

#include <QDebug>

#include <sys/statfs.h>

#include <atomic>
#include <string>

namespace {

#ifdef SIMULATED_DEVICE
std::atomic<bool> g_freeSpaceSet{false};
std::atomic<std::int64_t> g_freeSpace{0};
#endif

}  // namespace

myServer::myServer(QObject* parent)
    : QObject(parent)
{
    qCritical() << "wifiDevice/myserver" << "myServer";
}

myServer::~myServer()
{
    qCritical() << "wifiDevice/myserver" << "~myServer";
}

int myServer::startServer()
{
    qCritical() << "wifiDevice/myserver" << "startServer";
    return 0;
}

std::int64_t myServer::check_free_space(const char* path)
{
    std::int64_t freeBytes = -1;
#ifdef SIMULATED_DEVICE
    if (g_freeSpaceSet.load()) {
        freeBytes = g_freeSpace.load();
        qCritical() << "check free space: freespace = " << static_cast<qint64>(freeBytes);
        return freeBytes;
    }
#endif
    const std::string mapped = DevicePaths::path(std::string(path ? path : ""));
    struct statfs64 info {};
    if (!path || ::statfs64(mapped.c_str(), &info) != 0) {
        qCritical() << "check free space failed: " << mapped.c_str();
        return -1;
    }
    freeBytes = static_cast<std::int64_t>(info.f_bfree) * static_cast<std::int64_t>(info.f_bsize);
    qCritical() << "check free space: freespace = " << static_cast<qint64>(freeBytes);
    return freeBytes;
}

#ifdef SIMULATED_DEVICE
void myServer::setFreeSpaceForTest(std::int64_t bytes)
{
    g_freeSpace = bytes;
    g_freeSpaceSet = true;
}

void myServer::clearFreeSpaceForTest()
{
    g_freeSpaceSet = false;
}
#endif
