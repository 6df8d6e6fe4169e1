// Pixel size of a PNG or JPEG from its header bytes, without decoding the image.
#pragma once

#include <cstddef>
#include <optional>
#include <span>

#include "engine/base/math.h"

namespace eng {

// Nothing when the bytes are neither a well-formed PNG header nor a JPEG with a frame header.
std::optional<Size> readImageSize(std::span<const unsigned char> bytes);

}  // namespace eng
