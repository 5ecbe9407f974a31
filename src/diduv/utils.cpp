/*
 * Helpers for trimming, splitting and comparing text, joining paths, testing threads, and killing
 * or running processes. They keep no state between calls, and the text functions return new
 * strings. The process helpers report failures on standard error as well as through their result.
 */
#include "diduv/utils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <pthread.h>
#include <sys/types.h>
#include <sys/wait.h>

namespace diduv {

namespace {

bool isWhite(char c)
{
    // The cast matters: isspace is undefined for a negative char, which a byte above 127 can be.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

char lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Both pointers must have at least n bytes; the callers check the lengths first.
bool sameText(const char* a, const char* b, size_t n, bool exact)
{
    for (size_t i = 0; i < n; ++i) {
        if (exact ? a[i] != b[i] : lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

bool isDigits(const char* s)
{
    // An empty text holds no digit and is refused, though the loop alone would accept it.
    if (!*s)
        return false;
    for (; *s; ++s) {
        if (!std::isdigit(static_cast<unsigned char>(*s)))
            return false;
    }
    return true;
}

}  // namespace

std::string Utils::leftTrim(const std::string& s)
{
    size_t begin = 0;
    while (begin < s.size() && isWhite(s[begin]))
        ++begin;
    // For a text of white space only, begin equals the size, and substr then gives an empty
    // string.
    return s.substr(begin);
}

std::string Utils::rightTrim(const std::string& s)
{
    size_t end = s.size();
    while (end > 0 && isWhite(s[end - 1]))
        --end;
    return s.substr(0, end);
}

std::string Utils::trim(const std::string& s)
{
    return leftTrim(rightTrim(s));
}

std::string Utils::toUpper(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string Utils::toLower(const std::string& s)
{
    std::string out = s;
    for (char& c : out)
        c = lower(c);
    return out;
}

// " a b " gives "a", "b" and an empty word. White space alone gives one empty word, because the
// first pass starts at the end of the text.
std::vector<std::string> Utils::split(const std::string& s)
{
    std::vector<std::string> words;
    if (s.empty())
        return words;
    size_t pos = 0;
    while (pos < s.size() && isWhite(s[pos]))
        ++pos;
    for (;;) {
        const size_t begin = pos;
        while (pos < s.size() && !isWhite(s[pos]))
            ++pos;
        words.push_back(s.substr(begin, pos - begin));
        if (pos >= s.size())
            break;
        while (pos < s.size() && isWhite(s[pos]))
            ++pos;
        if (pos >= s.size()) {
            words.emplace_back();
            break;
        }
    }
    return words;
}

// Splitting "a, ,b" at "," gives "a", "" and "b" with keepEmpty, otherwise "a" and "b". Without a
// match the whole trimmed text is the only piece.
std::vector<std::string> Utils::split(const std::string& s, const std::regex& re, bool keepEmpty)
{
    std::vector<std::string> pieces;
    auto add = [&](const std::string& piece) {
        std::string t = trim(piece);
        if (keepEmpty || !t.empty())
            pieces.push_back(t);
    };
    std::string rest = s;
    std::smatch match;
    while (std::regex_search(rest, match, re)) {
        // A match of no text would find itself again at the same place forever.
        if (match.length(0) == 0)
            break;
        add(match.prefix().str());
        // The match points into rest, so str() copies the suffix before rest is overwritten. Each
        // search starts on a fresh string, so "^" matches again at the start of what remains.
        rest = match.suffix().str();
    }
    add(rest);
    return pieces;
}

// "/media" and "a" give "/media/a", as do "/media/" and "a". An empty name leaves dir as it is,
// without an added slash.
std::string Utils::combine(const std::string& dir, const std::string& name)
{
    if (dir.empty())
        return "./" + name;
    if (dir.back() != '/' && !name.empty())
        return dir + "/" + name;
    return dir + name;
}

bool Utils::startWith(const std::string& s, const std::string& prefix, bool exact)
{
    if (prefix.empty())
        return true;
    if (s.size() < prefix.size())
        return false;
    return sameText(s.data(), prefix.data(), prefix.size(), exact);
}

bool Utils::endWith(const std::string& s, const std::string& suffix, bool exact)
{
    if (suffix.empty())
        return true;
    // Equal lengths are refused too: with the suffix ".gcode", "a.gcode" passes but ".gcode" alone
    // does not.
    if (s.size() <= suffix.size())
        return false;
    return sameText(s.data() + s.size() - suffix.size(), suffix.data(), suffix.size(), exact);
}

bool Utils::isThreadExists(unsigned long thread)
{
    if (thread == 0)
        return false;
    // Signal 0 delivers nothing and only checks the thread. Any result other than ESRCH counts as
    // existing.
    return pthread_kill(static_cast<pthread_t>(thread), 0) != ESRCH;
}

int Utils::killall(const std::string& name)
{
    // The kernel's process table: not a device path.
    DIR* dir = ::opendir("/proc");
    if (!dir) {
        // errno is saved because printing the message may change it.
        const int error = errno;
        std::fprintf(stderr, "src/Utils[%d]: Utils: opendir '/proc' error, %s\n", __LINE__, std::strerror(error));
        return -error;
    }
    int result = 0;
    while (struct dirent* entry = ::readdir(dir)) {
        // Some file systems do not report an entry's type, so unknown ones go on to the digit
        // test, which picks out the process folders.
        if (entry->d_type != DT_DIR && entry->d_type != DT_UNKNOWN)
            continue;
        if (!isDigits(entry->d_name))
            continue;
        const std::string statusPath = std::string("/proc/") + entry->d_name + "/status";
        FILE* status = std::fopen(statusPath.c_str(), "r");
        // A process can end between the listing and this open; it is skipped without an error.
        if (!status)
            continue;
        char line[256] = {0};
        char processName[256] = {0};
        // The first line has the form "Name:" and then the name; %*s skips the label. Only the
        // text up to the next white space is compared, and Linux cuts an ordinary process's name
        // to 15 characters, so `name` must be given in that short form.
        if (std::fgets(line, sizeof(line), status) && std::sscanf(line, "%*s%255s", processName) == 1
            && name == processName) {
            const pid_t pid = static_cast<pid_t>(std::strtol(entry->d_name, nullptr, 10));
            if (::kill(pid, SIGKILL) != 0) {
                const int error = errno;
                std::fprintf(stderr, "src/Utils[%d]: Utils: kill SIGKILL %s error, %s\n", __LINE__, name.c_str(),
                             std::strerror(error));
                // The scan goes on after a failure, so the other matching processes are still
                // killed. Finding no match leaves 0.
                result = -error;
            }
        }
        std::fclose(status);
    }
    ::closedir(dir);
    return result;
}

// Blocks until the command has finished. An empty command counts as success and starts no shell.
int Utils::system(const std::string& cmd)
{
    if (cmd.empty())
        return 0;
    FILE* pipe = ::popen(cmd.c_str(), "r");
    if (!pipe) {
        std::fprintf(stderr, "src/Utils[%d]: system: popen error, %s\n", __LINE__, std::strerror(errno));
        return -1;
    }
    char line[4096];
    // The output is read to its end so that the command does not block on a full pipe or get a
    // broken one.
    while (std::fgets(line, sizeof(line), pipe)) {
    }
    const int status = ::pclose(pipe);
    if (status == -1) {
        std::fprintf(stderr, "src/Utils[%d]: system: pclose error, %s\n", __LINE__, std::strerror(errno));
        return -1;
    }
    // This is the raw wait status, not the exit code: an exit code of 3 appears as status 768 and
    // return value 3.
    if (status != 0) {
        std::fprintf(stderr, "src/Utils[%d]: system: cmd (%s) return status (%d), return value(%d)\n", __LINE__,
                     cmd.c_str(), status, WEXITSTATUS(status));
        return -1;
    }
    return 0;
}

}  // namespace diduv
