#ifndef UI_JOBFILE_HEADER_H
#define UI_JOBFILE_HEADER_H

#include <cstdint>
#include <istream>

// The 60-byte header at the start of a header-prefixed job file (suffixes
// "gx" and "hbxpak"), in front of the thumbnails and the G-code. Numbers are
// unsigned little-endian; the bytes not named here carry nothing we read.
struct Header {
    static constexpr int kSize = 60;
    // Byte offsets of the fields.
    static constexpr int kThumbnail1StartField = 0x10;
    static constexpr int kThumbnail2StartField = 0x14;
    static constexpr int kGcodeStartField = 0x18;
    static constexpr int kTimeUsedField = 0x1C;
    static constexpr int kMaterialUsedField = 0x20;
    static constexpr int kLayerHeightField = 0x2A;
    static constexpr int kSpeedField = 0x30;

    unsigned char bytes[kSize] = {};

    // Reads the whole header from the stream's current position; false when
    // fewer than kSize bytes could be read.
    bool read(std::istream& in)
    {
        in.read(reinterpret_cast<char*>(bytes), kSize);
        return in.gcount() == kSize;
    }

    // File offset of the first thumbnail image.
    std::uint32_t thumbnail1Start() const { return u32(kThumbnail1StartField); }
    // File offset of the second image; equal to gcodeStart() with one image.
    std::uint32_t thumbnail2Start() const { return u32(kThumbnail2StartField); }
    // Where the G-code begins, counted from the start of the file.
    std::uint32_t gcodeStart() const { return u32(kGcodeStartField); }
    // Estimated print time, seconds.
    std::uint32_t timeUsed() const { return u32(kTimeUsedField); }
    // Filament length, millimetres.
    std::uint32_t materialUsed() const { return u32(kMaterialUsedField); }
    // Layer height, micrometres.
    std::uint16_t layerHeight() const { return u16(kLayerHeightField); }
    // Print speed, millimetres per second.
    std::uint16_t speed() const { return u16(kSpeedField); }

private:
    std::uint32_t u32(int at) const
    {
        const unsigned char* p = bytes + at;
        return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16)
               | (std::uint32_t(p[3]) << 24);
    }
    std::uint16_t u16(int at) const
    {
        const unsigned char* p = bytes + at;
        return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    }
};

#endif
