#ifndef UI_JOBFILE_HEADER_H
#define UI_JOBFILE_HEADER_H

#include <cstdint>
#include <istream>

// The 60-byte header at the start of a header-prefixed job file (suffixes
// "gx" and "hbxpak"), in front of the thumbnail and the G-code.
struct Header {
    static constexpr int kSize = 60;
    // Byte offset of the G-code start field: unsigned 32-bit, little-endian.
    static constexpr int kGcodeStartField = 24;

    unsigned char bytes[kSize] = {};

    // Reads the whole header from the stream's current position; false when
    // fewer than kSize bytes could be read.
    bool read(std::istream& in)
    {
        in.read(reinterpret_cast<char*>(bytes), kSize);
        return in.gcount() == kSize;
    }

    // Where the G-code begins, counted from the start of the file.
    std::uint32_t gcodeStart() const
    {
        const unsigned char* p = bytes + kGcodeStartField;
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
               | (std::uint32_t(p[3]) << 24);
    }
};

#endif
