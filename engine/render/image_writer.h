// Encoders for solid images, used where the headless build has to write a picture of the right
// size without having drawn one: PNG (RGB or RGBA, uncompressed) and baseline JPEG.
#pragma once

#include <string>

#include "engine/base/math.h"

namespace eng {

std::string encodeSolidPng(int width, int height, Color4B color, bool withAlpha);
std::string encodeSolidJpeg(int width, int height, Color3B color);

}  // namespace eng
