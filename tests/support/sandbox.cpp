/*
 * Handles files in the test sandbox and stands in for command line tools with shell scripts that
 * record their calls. A script and the tests meet in three files per tool: the script appends its
 * arguments to the .log, prints the .out and exits with the number in the .rc. fakeToolCalls turns
 * the log back into one argument list per call.
 */
#include "tests/support/sandbox.h"

#include "tools/devicepaths.h"
#include "tools/timings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace testsupport {

namespace {
// Closes each call in the log, so that a call without arguments still shows up, as an empty list.
const char* const kCallEnd = "--end-of-call--";

std::string fakeDir()
{
    return sandboxRoot() + "/fake";
}
}  // namespace

const std::string& sandboxRoot()
{
    return DevicePaths::root();
}

std::string sandboxPath(const std::string& devicePath)
{
    return DevicePaths::path(devicePath);
}

void makeDirs(const std::string& path)
{
    fs::create_directories(path);
}

void writeFile(const std::string& path, const std::string& content)
{
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + path);
    out << content;
}

std::string readFile(const std::string& path)
{
    // A missing file reads as an empty string, so a tool that never ran has no calls.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path)
{
    struct stat st;
    // lstat does not follow links, so a dangling link counts as existing.
    return ::lstat(path.c_str(), &st) == 0;
}

void installFakeTool(const std::string& name, const std::string& output, int exitCode)
{
    const std::string dir = fakeDir();
    makeDirs(dir);
    const std::string script = sandboxRoot() + "/bin/" + name;
    std::ostringstream s;
    fs::remove(script);  // never write through a link to a shared fake program
    // The script reads .out and .rc at each run, so setFakeToolResult changes a tool already
    // installed. The names stand in single quotes and must not contain one.
    s << "#!/bin/sh\n"
      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << dir << "/" << name << ".log'\n"
      << "printf '%s\\n' '" << kCallEnd << "' >> '" << dir << "/" << name << ".log'\n"
      << "if [ -f '" << dir << "/" << name << ".out' ]; then /bin/cat '" << dir << "/" << name << ".out'; fi\n"
      << "rc=0\n"
      << "if [ -f '" << dir << "/" << name << ".rc' ]; then read rc < '" << dir << "/" << name << ".rc'; fi\n"
      << "exit $rc\n";
    writeFile(script, s.str());
    ::chmod(script.c_str(), 0755);
    setFakeToolResult(name, output, exitCode);
}

void setFakeToolResult(const std::string& name, const std::string& output, int exitCode)
{
    writeFile(fakeDir() + "/" + name + ".out", output);
    writeFile(fakeDir() + "/" + name + ".rc", std::to_string(exitCode) + "\n");
}

std::vector<std::vector<std::string>> fakeToolCalls(const std::string& name)
{
    std::vector<std::vector<std::string>> calls;
    std::istringstream in(readFile(fakeDir() + "/" + name + ".log"));
    std::vector<std::string> current;
    std::string line;
    while (std::getline(in, line)) {
        // The lines "a", "b c" and the marker become one call with two arguments. Lines after the
        // last marker are dropped, and an argument holding a newline comes back as two.
        if (line == kCallEnd) {
            calls.push_back(current);
            current.clear();
        } else {
            current.push_back(line);
        }
    }
    return calls;
}

void clearFakeToolCalls(const std::string& name)
{
    // Removing a log that does not exist is no error; the output and exit code stay set.
    fs::remove(fakeDir() + "/" + name + ".log");
}

int descriptorsOpenOn(const std::string& path)
{
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        // An entry whose link cannot be read is skipped. `path` must be spelled as the kernel
        // reports it, absolute and with links resolved.
        const fs::path target = fs::read_symlink(entry.path(), ec);
        if (!ec && target == path)
            ++count;
    }
    return count;
}

void useFastTimings()
{
    // Saves no old values: the settings stay until something writes them again.
    Timings& t = mutableTimings();
    t.serialReadWaitDeciseconds = 1;
    t.serialEmptyReadSleepMs = 5;
    t.serialMaxEmptyReads = 2;
    t.gpioMutexWaitMs = 2000;
    t.bufferFreePollMs = 2;
    t.bufferFreeMaxPolls = 200;
}

}  // namespace testsupport
