#ifndef TOOLS_BUILDINFO_H
#define TOOLS_BUILDINFO_H

// What identifies this build of the program to its peers: the software
// version (start-up log, About page, the slicer's machine information) and
// the maker's vendor id and the model's product id (the slicer's discovery
// reply and the update service). The two ids are build settings of four
// hexadecimal digits (CMake cache entries VENDOR_ID and PRODUCT_ID); the
// defaults below are placeholders.

#include <cstdint>

#ifndef BUILD_VENDOR_ID
#define BUILD_VENDOR_ID "FFF0"
#endif
#ifndef BUILD_PRODUCT_ID
#define BUILD_PRODUCT_ID "0001"
#endif

namespace BuildInfo {

constexpr const char* softwareVersion = "1.4.5";
constexpr const char* vendorIdText = BUILD_VENDOR_ID;
constexpr const char* productIdText = BUILD_PRODUCT_ID;

// A hexadecimal text as a number cut to its low 16 bits; parsing stops at the
// first character that is not a hexadecimal digit.
constexpr std::uint16_t hexId(const char* text)
{
    std::uint32_t value = 0;
    for (; *text; ++text) {
        const char c = *text;
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        value = ((value << 4) | static_cast<std::uint32_t>(digit)) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(value);
}

constexpr std::uint16_t vendorId() { return hexId(vendorIdText); }
constexpr std::uint16_t productId() { return hexId(productIdText); }

}  // namespace BuildInfo

#endif
