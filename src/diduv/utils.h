#ifndef DIDUV_UTILS_H
#define DIDUV_UTILS_H

#include <regex>
#include <string>
#include <vector>

namespace diduv {

// Small text, path, thread and process helpers. White space is what
// isspace() accepts; texts are byte strings.
class Utils {
public:
    static std::string leftTrim(const std::string& s);
    static std::string rightTrim(const std::string& s);
    static std::string trim(const std::string& s);
    static std::string toUpper(const std::string& s);
    static std::string toLower(const std::string& s);

    // The words of s (runs of non-white characters). An s ending in white
    // space gives one empty word at the end; an empty s gives none.
    static std::vector<std::string> split(const std::string& s);
    // The trimmed pieces between matches of re; empty pieces only with keepEmpty.
    static std::vector<std::string> split(const std::string& s, const std::regex& re, bool keepEmpty);

    // "./name" for an empty dir, else dir and name joined by one "/".
    static std::string combine(const std::string& dir, const std::string& name);
    // Without exact, letters compare regardless of case.
    static bool startWith(const std::string& s, const std::string& prefix, bool exact);
    // s must be longer than a non-empty suffix.
    static bool endWith(const std::string& s, const std::string& suffix, bool exact);

    static bool isThreadExists(unsigned long thread);
    // Sends SIGKILL to every process of that name: 0 or the last negated error.
    static int killall(const std::string& name);
    // Runs cmd through the shell, discarding its output: 0 on exit status 0, else -1.
    static int system(const std::string& cmd);
};

}  // namespace diduv

#endif
