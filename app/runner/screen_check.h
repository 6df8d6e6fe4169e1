// The screen check: reads the running scene as it is drawn and lists what a player could not read or
// reach (docs/scripts.md, "The screen check").
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/math.h"

namespace eng {
class Node;
}

// The scene drawn at the frame size: 0xRRGGBBAA pixels, row by row from the top.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Draws the running scene leaving out the nodes `skip` names; false when it cannot draw.
using ScreenDrawer = std::function<bool(const std::function<bool(const eng::Node*)>& skip, ScreenImage& out)>;

struct ScreenFinding {
    std::string path;     // the node, from the scene down (nodePath)
    std::string message;  // what is wrong, with the figure measured
};

// Contrast ratios a text or an icon must reach against what is drawn behind it.
inline constexpr double kTextContrast = 4.5;
inline constexpr double kLargeTextContrast = 3.0;
inline constexpr double kIconContrast = 3.0;
// What a picture that carries game state must reach against what lies behind it.
inline constexpr double kStateContrast = 3.0;
// Text this size or larger, in design units, is large text.
inline constexpr float kLargeTextSize = 24;

// Checks every visible text and button of the scene. Without a drawer only the geometry is checked
// (bounds, clips, holders, overlaps); with one the contrasts too.
std::vector<ScreenFinding> checkScreen(eng::Node* scene, eng::Size designSize, eng::Size frameSize,
                                       const ScreenDrawer& draw);

// Class, #tag and "name" of every node from below the scene down to this one, joined by '/'.
std::string nodePath(const eng::Node* node);

// The contrast ratio of two colours (0xRRGGBBAA, alpha ignored), from 1 to 21.
double contrastRatio(std::uint32_t a, std::uint32_t b);
