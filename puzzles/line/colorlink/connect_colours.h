// The colour-link main and shadow colours of the fourteen path colours.
#pragma once

#include <cstdint>

namespace colorlink {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// Any index outside 0..13 (the "none" index 15 included) gives the colours of index 13.
Rgb getColorByType(int colour);
Rgb getShadowColorByType(int colour);

}  // namespace colorlink
