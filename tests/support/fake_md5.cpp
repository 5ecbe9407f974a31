/*
 * Puts a shell script in the sandbox that stands in for md5sum. Each run logs its arguments, then
 * looks for a flag file: without it the host's md5sum takes over, with it a made-up digest is
 * printed. So forceMd5Mismatch() takes effect at the next call, with no new install.
 */
#include "tests/support/fake_md5.h"

#include "tests/support/sandbox.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

namespace testsupport {

namespace {

std::string hostMd5sum()
{
    for (const char* candidate : {"/usr/bin/md5sum", "/bin/md5sum"}) {
        if (std::filesystem::exists(candidate))
            return candidate;
    }
    // With neither present, the install still succeeds and the script's exec fails when it runs.
    return "/usr/bin/md5sum";
}

std::string stateDir()
{
    return sandboxRoot() + "/md5state";
}

}  // namespace

void installMd5Tool()
{
    // A logging fake first, so that the calls are recorded as for any fake.
    installFakeTool("md5sum");
    makeDirs(stateDir());
    const std::string dir = stateDir();
    const std::string script = sandboxRoot() + "/bin/md5sum";
    // The made-up digest is the call count padded to 32 digits, so calls one and two end in 1 and
    // 2.
    std::ostringstream s;
    s << "#!/bin/sh\n"
      << "for a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << sandboxRoot() << "/fake/md5sum.log'\n"
      << "printf '%s\\n' '--end-of-call--' >> '" << sandboxRoot() << "/fake/md5sum.log'\n"
      << "if [ -f '" << dir << "/mismatch' ]; then\n"
      << "  n=$(/bin/cat '" << dir << "/count' 2>/dev/null || echo 0); n=$((n+1))\n"
      << "  echo $n > '" << dir << "/count'\n"
      << "  printf '%032d  %s\\n' \"$n\" \"$1\"; exit 0\n"
      << "fi\n"
      << "exec '" << hostMd5sum() << "' \"$@\"\n";
    writeFile(script, s.str());
    ::chmod(script.c_str(), 0755);
    forceMd5Mismatch(false);
}

void forceMd5Mismatch(bool on)
{
    const std::string flag = stateDir() + "/mismatch";
    if (on)
        writeFile(flag, "1\n");
    else
        ::unlink(flag.c_str());
}

}  // namespace testsupport
