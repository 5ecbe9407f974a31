/*
 * Finds and copies parts of C strings by searching for marker texts. Each function first rejects
 * null arguments and lengths that cannot fit, then searches, and prints a message when it gives
 * up. A copied text lives in the caller's dst, so the returned pointer is valid only until dst
 * changes or is destroyed.
 */
#include "serial/CStringTools.h"

#include <cstdio>
#include <cstring>

const char* pickStrEndStr(const char* src, const char* start, const char* end, std::string& dst)
{
    if (!src || !start || !end) {
        std::puts("Error parameter: NULL. ");
        return nullptr;
    }
    const char* startAt = std::strstr(src, start);
    // This search only proves that end occurs; the one that bounds the copy is looked up again
    // behind start. In ";a=5;" with "a=" and ";" the first hit is at 0, yet "5" is copied.
    const char* endAt = std::strstr(src, end);
    if (!startAt || !endAt) {
        std::puts("Error input: no contains. ");
        return nullptr;
    }
    const std::size_t startLen = std::strlen(start);
    if (std::strlen(src) < startLen + std::strlen(end)) {
        std::puts("Error paramenter: too long. ");
        return nullptr;
    }
    if (endAt >= startAt && endAt < startAt + startLen) {
        std::puts("Error parameter: use error. ");
        return nullptr;
    }
    const char* from = startAt + startLen;
    const char* to = std::strstr(from, end);
    if (!to) {
        std::puts("Error input: no contains. ");
        return nullptr;
    }
    dst.assign(from, static_cast<std::size_t>(to - from));
    return dst.c_str();
}

int seatStr(const char* src, const char* aim)
{
    if (!src || !aim) {
        std::puts("Error parameter: NULL. ");
        return -1;
    }
    // A longer aim can never occur, so this gets its own message.
    if (std::strlen(aim) > std::strlen(src)) {
        std::puts("Error : aim is too long.");
        return -1;
    }
    const char* at = std::strstr(src, aim);
    if (!at) {
        std::puts("Error : no aim string.");
        return -1;
    }
    return static_cast<int>(at - src);
}

const char* cutStr(const char* src, const char* aim, std::string& dst, std::size_t len)
{
    if (!src || !aim) {
        std::puts("Error parameter: NULL. ");
        return nullptr;
    }
    const std::size_t aimLen = std::strlen(aim);
    // Measures all of src, not just what follows aim. "abcV:1" with aim "V:" and len 4 passes, as
    // 6 is not below 6.
    if (std::strlen(src) < aimLen + len) {
        std::puts("Error length input or aim is too long. ");
        return nullptr;
    }
    const char* at = std::strstr(src, aim);
    if (!at) {
        std::printf("Error : There is no %s\n", aim);
        return nullptr;
    }
    const char* from = at + aimLen;
    // strnlen stops at the terminator, so fewer than len characters may be copied: just "1" in
    // that example.
    dst.assign(from, strnlen(from, len));
    return dst.c_str();
}
