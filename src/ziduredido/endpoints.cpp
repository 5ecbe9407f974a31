/*
 * Builds the base URL list and the CA file path used for update requests. In a SIMULATED_DEVICE
 * build the setters store replacements that later calls read under one mutex; other builds use
 * only the compiled-in hosts and an empty CA path.
 */
#include "ziduredido/endpoints.h"

#include "tools/updatehosts.h"

#include <mutex>

namespace ziduredido {
namespace endpoints {
namespace {

#ifdef SIMULATED_DEVICE
std::mutex& overrideLock()
{
    static std::mutex lock;
    return lock;
}

std::vector<std::string>& urlOverride()
{
    static std::vector<std::string> urls;
    return urls;
}

std::string& caOverride()
{
    static std::string path;
    return path;
}
#endif

}  // namespace

std::vector<std::string> baseUrls(bool test)
{
#ifdef SIMULATED_DEVICE
    {
        std::lock_guard<std::mutex> guard(overrideLock());
        // The list is copied into the return value while the guard is still held, so a concurrent
        // setBaseUrls cannot change it halfway.
        if (!urlOverride().empty())
            return urlOverride();
    }
#endif
    if (test)
        return {std::string("https://") + UPDATE_TEST_HOST + ":11002"};
    return {std::string("https://") + UPDATE_HOST_1 + ":10443", std::string("https://") + UPDATE_HOST_2 + ":10443"};
}

std::string caFile()
{
#ifdef SIMULATED_DEVICE
    std::lock_guard<std::mutex> guard(overrideLock());
    return caOverride();
#else
    return std::string();
#endif
}

#ifdef SIMULATED_DEVICE
void setBaseUrls(const std::vector<std::string>& urls)
{
    std::lock_guard<std::mutex> guard(overrideLock());
    urlOverride() = urls;
}

void setCaFile(const std::string& path)
{
    std::lock_guard<std::mutex> guard(overrideLock());
    caOverride() = path;
}
#endif

}  // namespace endpoints
}  // namespace ziduredido
