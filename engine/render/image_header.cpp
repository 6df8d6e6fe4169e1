/*
 * Finds an image's pixel size by checking for a PNG signature first and otherwise walking the JPEG
 * segments up to the frame header, with bounds checked before each read.
 */
#include "engine/render/image_header.h"

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// Each byte is widened to unsigned before the shift, since a promoted int could overflow at 0x80
// << 24.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}
unsigned be16(const unsigned char* p) {
    return (unsigned{p[0]} << 8) | p[1];
}

std::optional<Size> pngSize(std::span<const unsigned char> b) {
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, IHDR length and type, then width and height.
    if (b.size() < 24 || std::memcmp(b.data(), sig, 8) != 0 || std::memcmp(b.data() + 12, "IHDR", 4) != 0)
        return std::nullopt;
    std::uint32_t w = be32(b.data() + 16), h = be32(b.data() + 20);
    // The upper limit matches what JPEG's 16-bit fields can hold, and a float represents such
    // sizes exactly.
    if (w == 0 || h == 0 || w > 65535 || h > 65535) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

std::optional<Size> jpegSize(std::span<const unsigned char> b) {
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return std::nullopt;
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (b[i] != 0xFF) return std::nullopt;
        unsigned char marker = b[i + 1];
        // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
        if (marker == 0xFF) {
            ++i;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        unsigned len = be16(b.data() + i + 2);
        // The length counts its own two bytes. With 16 at offset 2, the next marker is at 2 + 2 +
        // 16 = 20.
        if (len < 2) return std::nullopt;
        // C4, C8 and CC lie within the frame range but are not frame headers.
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (i + 9 > b.size()) return std::nullopt;
            // One precision byte follows the length, then height comes before width.
            unsigned h = be16(b.data() + i + 5), w = be16(b.data() + i + 7);
            if (w == 0 || h == 0) return std::nullopt;
            return Size(static_cast<float>(w), static_cast<float>(h));
        }
        i += 2 + len;
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> readImageSize(std::span<const unsigned char> bytes) {
    if (auto s = pngSize(bytes)) return s;
    return jpegSize(bytes);
}

}  // namespace eng
