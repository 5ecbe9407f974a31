#ifndef SERIAL_CSTRINGTOOLS_H
#define SERIAL_CSTRINGTOOLS_H

#include <cstddef>
#include <string>

// Small substring routines for board replies and job-file words. They report
// bad input on standard output; the output string is grown as needed, so no
// reply can overrun it.

// Copies the text between the first occurrence of start and the next
// occurrence of end behind it into dst. Returns dst.c_str(), or null (dst left
// as it was) when an argument is null, start or end is missing, src is shorter
// than both together, the first end lies inside the first start, or no end
// follows the start.
const char* pickStrEndStr(const char* src, const char* start, const char* end, std::string& dst);

// Index of the first occurrence of aim in src, or -1.
int seatStr(const char* src, const char* aim);

// Copies at most len characters that follow the first occurrence of aim into
// dst. Returns dst.c_str(), or null when an argument is null, src has fewer
// than len characters beyond the length of aim, or aim does not occur.
const char* cutStr(const char* src, const char* aim, std::string& dst, std::size_t len);

#endif
