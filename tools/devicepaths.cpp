/*
 * Puts device paths below one process-wide root string, which each overload reads through root().
 */
#include "tools/devicepaths.h"

#include <cstdlib>

namespace DevicePaths {
namespace {

std::string& rootStorage()
{
    // Filled on first use, so a later change of SIM_ROOT has no effect. Trailing slashes go:
    // "/tmp/sim/" becomes "/tmp/sim", and "/media" then gives "/tmp/sim/media".
    static std::string value = [] {
#ifdef SIMULATED_DEVICE
        const char* env = std::getenv("SIM_ROOT");
        std::string r = env ? env : "";
        while (r.size() > 1 && r.back() == '/')
            r.pop_back();
        return r;
#else
        return std::string();
#endif
    }();
    return value;
}

}  // namespace

const std::string& root()
{
    return rootStorage();
}

std::string path(const std::string& devicePath)
{
    return root() + devicePath;
}

QString path(const QString& devicePath)
{
    return QString::fromStdString(root()) + devicePath;
}

QString path(const char* devicePath)
{
    return path(QString::fromUtf8(devicePath));
}

#ifdef SIMULATED_DEVICE
void setRoot(const std::string& newRoot)
{
    std::string r = newRoot;
    while (r.size() > 1 && r.back() == '/')
        r.pop_back();
    rootStorage() = r;
}
#endif

}  // namespace DevicePaths
