#ifndef ZIDUREDIDO_ENDPOINTS_H
#define ZIDUREDIDO_ENDPOINTS_H

#include <string>
#include <vector>

// Where the update service lives and which certificates vouch for it. The
// host names are build settings (UPDATE_HOST_1, UPDATE_HOST_2,
// UPDATE_TEST_HOST in CMake); the trusted store is the platform's own.
namespace ziduredido {
namespace endpoints {

// Base URLs ("https://host:port") asked by a check, in order: the two
// production endpoints, or with `test` the one test endpoint.
std::vector<std::string> baseUrls(bool test);

// A CA bundle file to trust instead of the platform's store; empty on the
// printer, where the platform's store is used.
std::string caFile();

#ifdef SIMULATED_DEVICE
// Simulated device only: replace the endpoint list (whole base URLs, any port;
// an empty list restores the built-in one) and the trusted CA file.
void setBaseUrls(const std::vector<std::string>& urls);
void setCaFile(const std::string& path);
#endif

}  // namespace endpoints
}  // namespace ziduredido

#endif
