#ifndef TESTS_SUPPORT_UMASK_H
#define TESTS_SUPPORT_UMASK_H

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace testsupport {

// Sets the process's file creation mask while it lives. Under umask 0 a
// test sees the whole mode a file is created with; the usual 022 would hide
// whether group and others were also given write access.
class ScopedUmask
{
public:
    explicit ScopedUmask(mode_t mask = 0) : m_previous(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_previous); }
    ScopedUmask(const ScopedUmask&) = delete;
    ScopedUmask& operator=(const ScopedUmask&) = delete;

private:
    mode_t m_previous;
};

// The permission bits of the file at `path`; ~0u when it cannot be read.
inline unsigned fileMode(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return ~0u;
    return st.st_mode & 07777;
}

}  // namespace testsupport

#endif
