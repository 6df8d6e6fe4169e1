/*
 * Both directions use libpng's simplified API with tightly packed rows of four bytes a pixel, and
 * turn its failures into exceptions.
 */
#include "tools/artgen/lib/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace artgen {

// The pixel buffer must hold width * height * 4 bytes, since libpng gets only a pointer to it.
std::vector<std::uint8_t> encodePng(const Image& image) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(image.width);
    img.height = static_cast<png_uint_32>(image.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer this call only reports the size needed; the second call does the writing.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding: ") + img.message);
    std::vector<std::uint8_t> out(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("PNG encoding: ") + img.message);
    out.resize(size);
    return out;
}

Image readPng(const std::string& path) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str()))
        throw std::runtime_error(path + ": " + img.message);
    // Set after the header is read, this makes libpng convert other pixel formats. PNG_IMAGE_SIZE
    // depends on it: 10x4 pixels need 160 bytes.
    img.format = PNG_FORMAT_RGBA;
    Image out;
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        png_image_free(&img);
        throw std::runtime_error(path + ": " + img.message);
    }
    return out;
}

}  // namespace artgen
