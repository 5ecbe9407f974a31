#ifndef TOOLS_DEVICEPATHS_H
#define TOOLS_DEVICEPATHS_H

#include <QString>
#include <string>

// Every fixed path of the device ("/dev/ttyS2", "/sys/class/gpio", "/data",
// "/opt/PROGRAM/...") is formed here. On the printer the root is empty and the
// paths are used as they stand. Builds for the simulated device put them below
// the directory named by the environment variable SIM_ROOT.
namespace DevicePaths {

// The root that device paths are placed under ("" on the printer).
const std::string& root();

// devicePath placed under the root; devicePath must be absolute.
std::string path(const std::string& devicePath);
QString path(const QString& devicePath);
QString path(const char* devicePath);

#ifdef SIMULATED_DEVICE
// Simulated device only: replace the root (tests make a fresh one per process).
void setRoot(const std::string& newRoot);
#endif

}  // namespace DevicePaths

#endif
