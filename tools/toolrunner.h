#ifndef TOOLS_TOOLRUNNER_H
#define TOOLS_TOOLRUNNER_H

#include <QString>
#include <QStringList>

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

// Starts platform tools as argument vectors, without a shell: no character
// of an argument is ever interpreted. A name without a slash is looked up on
// PATH. The child's standard error is the program's; its standard output and
// input are either pipes or /dev/null. Safe on any thread.
namespace ToolRunner {

// A started tool. Descriptors are -1 when not piped.
struct Child {
    pid_t pid = -1;
    int stdinFd = -1;
    int stdoutFd = -1;
};

// Starts argv[0] with the given pipes. 0, or a negated errno when the tool
// cannot be started (then `child` is left empty).
int start(const std::vector<std::string>& argv, Child& child, bool pipeStdin, bool pipeStdout);

// Closes the child's pipes and waits for its end. Its exit status, or -1
// when it was ended by a signal or cannot be waited for.
int finish(Child& child);

// Closes the child's pipes, asks it to end (SIGTERM), gives it graceMs and
// then kills it; reaps it in every case.
void end(Child& child, int graceMs = 500);

// Runs a tool to its end with its output discarded. The exit status, -1 when
// it ended by a signal, or a negated errno (below -1) when it cannot start.
struct Result {
    bool started = false;
    bool readFailed = false;
    int status = -1;
    int error = 0;  // errno of a failed start
};
Result run(const std::vector<std::string>& argv);

// Runs a tool to its end and collects up to maxBytes of its standard output
// (the rest is read and dropped, so the tool never blocks on a full pipe).
Result runCapture(const std::vector<std::string>& argv, std::string& output,
                  std::size_t maxBytes = static_cast<std::size_t>(-1));

// Runs a tool, writes `input` to its standard input, closes it and waits for
// its end. Whatever the tool answers is read and dropped, so it can never
// reach the program's own output.
Result runFeeding(const std::vector<std::string>& argv, const std::string& input);

// Runs a tool until it ends or wakeFd becomes readable; in the second case
// the tool is killed and reaped and `woken` is set.
Result runUntil(const std::vector<std::string>& argv, int wakeFd, bool& woken);

// Whether a tool may start with these arguments. On the simulated device
// every absolute path it is handed ("/x", "--name=/x", "of=/x", "-c/x"),
// and the program itself when named by path, must lie below the sandbox
// root: a path outside it is a slip of the program's path mapping and would
// reach the developer's machine, so the start is refused and logged. Tools
// given no path at all start. The printer has no root and refuses nothing.
// Every way the program starts a tool asks this first.
bool permitted(const std::vector<std::string>& argv);
bool permitted(const QString& program, const QStringList& arguments);

#ifdef SIMULATED_DEVICE
// The argument's path, if it names one in the forms above ("" otherwise).
std::string pathArgument(const std::string& argument);

// Simulated device only: asked before every start with the tool's name and
// the file it resolves to ("" when it is found nowhere); false refuses the
// start (-EPERM). Tests use it to fail when a tool is not one of their fakes.
using Guard = std::function<bool(const std::string& name, const std::string& resolved)>;
void setGuard(Guard guard);
#endif

}  // namespace ToolRunner

#endif
