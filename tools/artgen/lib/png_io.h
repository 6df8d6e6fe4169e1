// PNG files of 8-bit straight RGBA.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
};

// Encodes to bytes; deterministic for the same pixels.
std::vector<std::uint8_t> encodePng(const Image& image);
// Throws std::runtime_error naming the file when it cannot be read or is not a PNG.
Image readPng(const std::string& path);

}  // namespace artgen
