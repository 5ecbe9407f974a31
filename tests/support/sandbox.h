#ifndef TESTS_SUPPORT_SANDBOX_H
#define TESTS_SUPPORT_SANDBOX_H

#include "tools/timings.h"

#include <string>
#include <vector>

// Every test process runs in a fresh sandbox root (SIM_ROOT) whose bin/ is
// the only directory on PATH: each platform tool there is a fake that logs its
// arguments and prints what the test chose, so no host tool is ever reached.
namespace testsupport {

// The sandbox root of this test process.
const std::string& sandboxRoot();

// A device path placed in the sandbox ("/data/x" -> "<root>/data/x").
std::string sandboxPath(const std::string& devicePath);

// Fake tools. Every call appends its arguments to a log; the fake prints
// `output` on standard output and exits with `exitCode`.
void installFakeTool(const std::string& name, const std::string& output = std::string(), int exitCode = 0);
void setFakeToolResult(const std::string& name, const std::string& output, int exitCode = 0);
// One entry per call, each the argument list of that call.
std::vector<std::vector<std::string>> fakeToolCalls(const std::string& name);
void clearFakeToolCalls(const std::string& name);

// Small file helpers on real paths.
void writeFile(const std::string& path, const std::string& content);
std::string readFile(const std::string& path);
bool fileExists(const std::string& path);
void makeDirs(const std::string& path);

// Descriptors of this process open on `path` (a resolved path). Other
// threads open and close files of their own, so only these are counted.
int descriptorsOpenOn(const std::string& path);

// Scales the device delays down so link failures and waits finish quickly.
void useFastTimings();

// An entry of the timings table at a test's value for one scope.
class ScopedTiming
{
public:
    ScopedTiming(int Timings::*field, int value) : m_field(field), m_saved(timings().*field)
    {
        mutableTimings().*field = value;
    }
    ~ScopedTiming() { mutableTimings().*m_field = m_saved; }
    ScopedTiming(const ScopedTiming&) = delete;
    ScopedTiming& operator=(const ScopedTiming&) = delete;

private:
    int Timings::*m_field;
    int m_saved;
};

// Empty reads before a reply is given up, for tests that compare exact
// command lists on a board that never goes silent: a window of about a
// minute instead of the quick third of a second, so that a reply a busy
// machine delays brings no second attempt (a command sent twice).
constexpr int kPatientEmptyReads = 600;

// That window for one scope. Made while the board answers (the link's probe
// of a silent board reads it) and left before the board goes silent.
class PatientReplyWindow : public ScopedTiming
{
public:
    PatientReplyWindow() : ScopedTiming(&Timings::serialMaxEmptyReads, kPatientEmptyReads) {}
};

}  // namespace testsupport

#endif
