#ifndef TESTS_SUPPORT_POWERCUT_H
#define TESTS_SUPPORT_POWERCUT_H

// Power-cut tests: a child process runs a writer in a loop and is killed
// with SIGKILL at a random moment, again and again; after each kill the test
// checks what the writer left on disk. Nothing of the child's user-space
// state survives a SIGKILL, so what the files hold then is what a power cut
// at that moment would have left, short of the kernel's own write-back.

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// How many kills a power-cut test makes: POWERCUT_KILLS when it is set to
// a positive number (scripts/powercut.sh sets 200), otherwise `ciDefault`.
inline int powerCutKills(int ciDefault)
{
    const char* value = std::getenv("POWERCUT_KILLS");
    if (value && *value) {
        const int kills = std::atoi(value);
        if (kills > 0)
            return kills;
    }
    return ciDefault;
}

// Forks a child that runs `writer` over and over, lets it run for `delayUs`
// microseconds, kills it with SIGKILL and reaps it. True when the child was
// still running when the signal came (it never ends by itself).
inline bool killWriterAfter(const std::function<void()>& writer, int delayUs)
{
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        for (;;)
            writer();
    }
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
    }
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace testsupport

#endif
