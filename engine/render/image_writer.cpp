/*
 * Builds complete PNG and JPEG files of one colour in memory, with no image library. The PNG side
 * repeats one row, wraps the pixels in an uncompressed zlib stream and lets chunk() add lengths
 * and checksums. The JPEG side writes its header segments first and then appends the coded blocks
 * to the same string through BitWriter, using codes that HuffTable::build() must have prepared.
 * Both clamp sizes below 1 to 1, so there is at least one pixel to encode.
 */
#include "engine/render/image_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

// Most significant byte first, as PNG fields and the zlib checksum require.
void put32(std::string& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((v >> s) & 0xFF));
}
void put16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
    out.push_back(static_cast<char>(v & 0xFF));
}

std::uint32_t crc32(const std::string& data, std::size_t from) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Bits are handled lowest first, hence the reversed polynomial and the right shift.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = from; i < data.size(); ++i)
        c = table[(c ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void chunk(std::string& out, const char* type, const std::string& body) {
    put32(out, static_cast<std::uint32_t>(body.size()));
    // The checksum covers the type and the body but not the length, so it starts here.
    std::size_t start = out.size();
    out.append(type, 4);
    out += body;
    put32(out, crc32(out, start));
}

}  // namespace

std::string encodeSolidPng(int width, int height, Color4B color, bool withAlpha) {
    width = std::max(1, width);
    height = std::max(1, height);
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, static_cast<std::uint32_t>(width));
    put32(ihdr, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 6 (RGBA) or 2 (RGB), then zeros for compression, filter and
    // interlace. The type must agree with the bytes per pixel pushed into the row below.
    ihdr += std::string{8, static_cast<char>(withAlpha ? 6 : 2), 0, 0, 0};
    chunk(out, "IHDR", ihdr);
    std::string row(1, '\0');  // filter: none
    for (int x = 0; x < width; ++x) {
        row.push_back(static_cast<char>(color.r));
        row.push_back(static_cast<char>(color.g));
        row.push_back(static_cast<char>(color.b));
        if (withAlpha) row.push_back(static_cast<char>(color.a));
    }
    // A zlib stream of stored (uncompressed) deflate blocks.
    std::string z("\x78\x01", 2);
    std::uint32_t a = 1, b = 0;
    std::string raw;
    raw.reserve(row.size() * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) raw += row;
    // Adler-32 over the uncompressed bytes, filter bytes included; 65521 is the largest prime
    // below 65536.
    for (unsigned char ch : raw) {
        a = (a + ch) % 65521;
        b = (b + a) % 65521;
    }
    std::size_t pos = 0;
    do {
        // A stored block's length has 16 bits, so longer data is split: 100000 bytes become a
        // block of 65535 with flag 0 and one of 34465 with flag 1. The length and its complement
        // go low byte first, unlike the checksum.
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    put32(z, (b << 16) | a);
    chunk(out, "IDAT", z);
    chunk(out, "IEND", "");
    return out;
}

namespace {

// A Huffman table in the form the file stores, counts per length plus symbols in code order,
// together with the lookup the encoder uses.
struct HuffTable {
    std::array<unsigned char, 16> bits;  // number of codes of each length 1..16
    std::vector<unsigned char> values;
    std::array<std::pair<unsigned, int>, 256> codes{};  // symbol -> (code, length)

    // Assigns canonical codes: count up within a length, then shift left for the next. The luma
    // counts 0, 1, 5 give symbol 0 the code 00 and symbols 1 to 5 the codes 010 to 110.
    void build() {
        unsigned code = 0;
        std::size_t k = 0;
        for (int len = 1; len <= 16; ++len) {
            for (int i = 0; i < bits[static_cast<std::size_t>(len - 1)]; ++i)
                codes[values[k++]] = {code++, len};
            code <<= 1;
        }
    }
};

class BitWriter {
  public:
    explicit BitWriter(std::string& out) : out_(out) {}
    // Sends the low `length` bits of value, highest first, across byte borders as needed.
    void put(unsigned value, int length) {
        for (int i = length - 1; i >= 0; --i) {
            acc_ = static_cast<unsigned char>((acc_ << 1) | ((value >> i) & 1));
            if (++n_ == 8) flushByte();
        }
    }
    void finish() {
        while (n_ != 0) put(1, 1);
    }

  private:
    void flushByte() {
        out_.push_back(static_cast<char>(acc_));
        // Without the zero a decoder would take 0xFF in the coded data for the start of a marker.
        if (acc_ == 0xFF) out_.push_back('\0');  // byte stuffing
        acc_ = 0;
        n_ = 0;
    }
    std::string& out_;
    unsigned char acc_ = 0;
    int n_ = 0;
};

// Codes the bit count of the difference, then that many bits of it. Negative values are offset so
// that their first bit is 0: 3 is sent as category 2 with bits 11, and -3 as category 2 with -3 +
// 4 - 1 = 0, bits 00. Zero has category 0 and no extra bits.
void putDc(BitWriter& w, const HuffTable& t, int diff) {
    int magnitude = std::abs(diff), category = 0;
    while (magnitude >> category) ++category;
    auto [code, len] = t.codes[static_cast<std::size_t>(category)];
    w.put(code, len);
    if (category) w.put(static_cast<unsigned>(diff > 0 ? diff : diff + (1 << category) - 1), category);
}

}  // namespace

std::string encodeSolidJpeg(int width, int height, Color3B c) {
    width = std::clamp(width, 1, 65535);
    height = std::clamp(height, 1, 65535);
    // The standard DC tables; the AC tables hold only end-of-block, all a flat block needs.
    HuffTable lumaDc{{0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0},
                     {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    HuffTable chromaDc{{0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
                       {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}};
    HuffTable ac{{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0}};
    lumaDc.build();
    chromaDc.build();
    ac.build();

    std::string out;
    out += "\xFF\xD8";
    out += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    out += "\xFF\xDB";
    put16(out, 67);
    out.push_back('\0');
    // A quantisation table of ones, so the coefficients are stored unscaled.
    out += std::string(64, '\x01');
    out += "\xFF\xC0";
    put16(out, 17);
    out.push_back(8);
    put16(out, static_cast<unsigned>(height));
    put16(out, static_cast<unsigned>(width));
    out.push_back(3);
    // Sampling 1 x 1 for each component, so one block of each makes up a unit of the scan.
    for (char id = 1; id <= 3; ++id) out += std::string{id, 0x11, 0};
    // The high half of cls picks DC (0) or AC (1), the low half the table number that the scan
    // header refers to.
    auto dht = [&](char cls, const HuffTable& t) {
        out += "\xFF\xC4";
        put16(out, static_cast<unsigned>(2 + 1 + 16 + t.values.size()));
        out.push_back(cls);
        for (unsigned char b : t.bits) out.push_back(static_cast<char>(b));
        for (unsigned char v : t.values) out.push_back(static_cast<char>(v));
    };
    dht(0x00, lumaDc);
    dht(0x10, ac);
    dht(0x01, chromaDc);
    dht(0x11, ac);
    out += "\xFF\xDA";
    put16(out, 12);
    out.push_back(3);
    out += std::string{1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};

    const float r = c.r, g = c.g, b = c.b;
    const int level[3] = {static_cast<int>(std::lround(0.299f * r + 0.587f * g + 0.114f * b)),
                          static_cast<int>(std::lround(-0.1687f * r - 0.3313f * g + 0.5f * b + 128)),
                          static_cast<int>(std::lround(0.5f * r - 0.4187f * g - 0.0813f * b + 128))};
    // The DC coefficient of a flat 8 x 8 block is 8 times its level-shifted value.
    int dc[3];
    // White gives levels 255, 128, 128 and so coefficients 1016, 0, 0. The clamp matters for pure
    // blue, whose second level rounds from 255.5 to 256.
    for (int i = 0; i < 3; ++i) dc[i] = 8 * (std::clamp(level[i], 0, 255) - 128);
    BitWriter w(out);
    // Partial blocks at the edges count as whole: 10 x 8 pixels need 2.
    const long blocks = static_cast<long>((width + 7) / 8) * ((height + 7) / 8);
    for (long m = 0; m < blocks; ++m) {
        for (int comp = 0; comp < 3; ++comp) {
            // DC values are coded as the difference from the previous block of the same component,
            // so after the first block the difference is 0.
            putDc(w, comp == 0 ? lumaDc : chromaDc, m == 0 ? dc[comp] : 0);
            auto [code, len] = ac.codes[0];
            w.put(code, len);
        }
    }
    // Fills the last byte with ones; the end marker must start on a byte border.
    w.finish();
    out += "\xFF\xD9";
    return out;
}

}  // namespace eng
