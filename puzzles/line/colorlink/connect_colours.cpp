/*
 * Turns a path colour index into its main or shadow RGB value. Both lookups use the same checked
 * index, so the two tables must keep the same length and order.
 */
#include "puzzles/line/colorlink/connect_colours.h"

#include <array>
#include <cstddef>

namespace colorlink {

namespace {

// Each cast keeps only the low byte, so 0xF6C346 gives r 0xF6, g 0xC3 and b 0x46.
constexpr Rgb hex(std::uint32_t v) {
    return Rgb{static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
               static_cast<std::uint8_t>(v)};
}

constexpr std::array<Rgb, 14> kMain = {
    hex(0xFF4494), hex(0xF6C346), hex(0x9DB2AE), hex(0x45E55B), hex(0xFB6F5F), hex(0x0A99EA), hex(0xB854E0),
    hex(0x00ECCE), hex(0xF57FEA), hex(0x00C1FC), hex(0xEE890F), hex(0xBFE000), hex(0x70B2C6), hex(0xFD2E52)};
constexpr std::array<Rgb, 14> kShadow = {
    hex(0xE33E7A), hex(0xE7A745), hex(0x8B9A98), hex(0x45D141), hex(0xE86758), hex(0x3A7DCA), hex(0x8B32CD),
    hex(0x00D9AC), hex(0xDC72D2), hex(0x45A9E1), hex(0xDA6E00), hex(0xA1BC26), hex(0x5792AC), hex(0xC93E52)};

// The bound comes from kMain alone, though the result also indexes kShadow.
size_t indexOf(int colour) {
    return colour >= 0 && colour < static_cast<int>(kMain.size()) ? static_cast<size_t>(colour)
                                                                  : kMain.size() - 1;
}

}  // namespace

Rgb getColorByType(int colour) {
    return kMain[indexOf(colour)];
}
Rgb getShadowColorByType(int colour) {
    return kShadow[indexOf(colour)];
}

}  // namespace colorlink
