// WCAG contrast between two colours, for tests that hold a screen's colours to the screen check's
// 3:1 for game-state pictures.
#pragma once

#include <algorithm>
#include <cmath>

#include <cstdint>
#include <string>

#include "engine/base/math.h"
#include "tests/support/table_sources.h"

namespace testing_support {

inline double relativeLuminance(eng::Color3B c) {
    auto channel = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double contrast(eng::Color3B a, eng::Color3B b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A "#RRGGBB" colour of a sample colour table; black when it is not one.
inline eng::Color3B hexColour(const std::string& text) {
    if (text.size() != 7 || text[0] != '#') return {0, 0, 0};
    const unsigned long v = std::stoul(text.substr(1), nullptr, 16);
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

// Int k (from 1) of the shipped colour record with id 2 in FILE (assets/tables), as drawn.
inline eng::Color3B sampleColour(const std::string& file, std::size_t k) {
    for (const auto& r : testsupport::jsonRecords(file))
        if (!r.empty() && std::get_if<std::int32_t>(&r[0]) && std::get<std::int32_t>(r[0]) == 2 &&
            k < r.size())
            if (const auto* s = std::get_if<std::string>(&r[k])) return hexColour(*s);
    return {0, 0, 0};
}

// The page every board is drawn on.
inline constexpr eng::Color3B kPage{0x17, 0x17, 0x1A};

}  // namespace testing_support
