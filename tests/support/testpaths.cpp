/*
 * Finds the files and folders that tests need by name. Each accessor passes its variable name to
 * path(), which prefers the environment and falls back to the build's list of name=value lines.
 * That list is read once per process, on the first lookup the environment does not answer.
 */
#include "tests/support/testpaths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

namespace {

const char kPathsFile[] = "test-paths.txt";

// The build's list, from the nearest folder above this program that has one.
std::map<std::string, std::string> readPaths()
{
    std::map<std::string, std::string> paths;
    std::error_code ec;
    // The link names the running program itself, so the working directory does not matter.
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        return paths;
    for (fs::path dir = self.parent_path(); !dir.empty(); dir = dir.parent_path()) {
        std::ifstream in(dir / kPathsFile);
        if (in) {
            std::string line;
            while (std::getline(in, line)) {
                // Split at the first '=', so "SOURCE_DIR=/a=b" gives "/a=b". Lines without one are
                // skipped.
                const std::string::size_type eq = line.find('=');
                if (eq != std::string::npos)
                    paths[line.substr(0, eq)] = line.substr(eq + 1);
            }
            break;
        }
        // The parent of the root is the root again; without this test the loop would not end.
        if (dir == dir.root_path())
            break;
    }
    return paths;
}

std::string path(const char* name)
{
    // Asked anew on every call; a variable set to nothing counts as unset.
    if (const char* value = std::getenv(name); value && *value)
        return value;
    static const std::map<std::string, std::string> paths = readPaths();
    const auto it = paths.find(name);
    if (it == paths.end())
        throw std::runtime_error(std::string("no ") + name + " in the environment nor in the build's " + kPathsFile);
    return it->second;
}

}  // namespace

std::string testdataDir() { return path("TESTDATA_DIR"); }
std::string fakeWifiTool() { return path("FAKE_WIFI_TOOL"); }
std::string touchscreenBinary() { return path("TOUCHSCREEN_BINARY"); }
std::string updateServiceScript() { return path("UPDATE_SERVICE_SCRIPT"); }
std::string updateArchiveScript() { return path("UPDATE_ARCHIVE_SCRIPT"); }
std::string sourceDir() { return path("SOURCE_DIR"); }
std::string screenshotRoot() { return path("SCREENSHOT_ROOT"); }
std::string hotplugEvent() { return path("HOTPLUG_EVENT"); }

}  // namespace testsupport
