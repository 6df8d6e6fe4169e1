/*
 * Checks the shelf packer on varied frame lists and on its edge cases. A parameterised test packs
 * each list and holds every frame against the atlas edges and the other frames, so any layout that
 * keeps the spacing passes. Separate tests cover the atlas proportions, the empty list and the
 * inputs that must throw.
 */
#include "tools/artgen/lib/packer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using artgen::Packing;
using artgen::Size;

struct PackCase {
    std::string name;
    std::vector<Size> sizes;
    int padding;
};

std::vector<Size> repeat(Size s, int n) {
    return std::vector<Size>(static_cast<std::size_t>(n), s);
}

// Builds 40 sizes by modular steps, so the set is irregular yet the same on every run. Widths stay
// in 7..196 and heights in 5..164; i = 6 gives 7 + 222 % 190 = 39 wide.
std::vector<Size> mixed() {
    std::vector<Size> out;
    for (int i = 0; i < 40; ++i) out.push_back({7 + (i * 37) % 190, 5 + (i * 53) % 160});
    return out;
}

void PrintTo(const PackCase& c, std::ostream* os) {
    *os << c.name;
}

class PackerTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackerTest, EveryFrameInsideWithPaddingAndNoOverlap) {
    const PackCase& c = GetParam();
    Packing p = artgen::packShelves(c.sizes, c.padding);
    // The loop indexes sizes and rects together, so a count mismatch has to end the test here.
    // Result i must belong to input i even if the packer places frames in another order.
    ASSERT_EQ(p.rects.size(), c.sizes.size());
    for (std::size_t i = 0; i < p.rects.size(); ++i) {
        const auto& r = p.rects[i];
        EXPECT_EQ(r.w, c.sizes[i].w) << i;
        EXPECT_EQ(r.h, c.sizes[i].h) << i;
        EXPECT_GE(r.x, c.padding) << i;
        EXPECT_GE(r.y, c.padding) << i;
        EXPECT_LE(r.x + r.w + c.padding, p.width) << i;
        EXPECT_LE(r.y + r.h + c.padding, p.height) << i;
        for (std::size_t j = i + 1; j < p.rects.size(); ++j) {
            const auto& o = p.rects[j];
            // Grown by the padding, two frames still must not touch.
            bool apart = r.x + r.w + c.padding <= o.x || o.x + o.w + c.padding <= r.x ||
                         r.y + r.h + c.padding <= o.y || o.y + o.h + c.padding <= r.y;
            EXPECT_TRUE(apart) << "frames " << i << " and " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sets, PackerTest,
    ::testing::Values(PackCase{"one", {{150, 150}}, 2}, PackCase{"equal", repeat({200, 200}, 13), 2},
                      PackCase{"mixed", mixed(), 2}, PackCase{"mixedNoPadding", mixed(), 0},
                      PackCase{"mixedWidePadding", mixed(), 7},
                      PackCase{"wideAndTall", {{1080, 10}, {10, 900}, {46, 46}, {80, 46}}, 2},
                      PackCase{"onePixel", repeat({1, 1}, 30), 1},
                      PackCase{"bigAmongSmall", {{20, 20}, {600, 600}, {20, 20}, {30, 10}}, 3}),
    [](const auto& param) { return param.param.name; });

TEST(Packer, AtlasStaysNearSquare) {
    // Sixteen frames in one row would be 16 * 202 + 2 = 3234 by 204 and fail; four rows of four
    // give 810 by 810.
    Packing p = artgen::packShelves(repeat({200, 200}, 16), 2);
    EXPECT_LE(p.width, 2 * p.height);
    EXPECT_LE(p.height, 2 * p.width);
}

TEST(Packer, EmptySetGivesEmptyAtlas) {
    Packing p = artgen::packShelves({}, 2);
    EXPECT_EQ(p.width, 0);
    EXPECT_TRUE(p.rects.empty());
}

TEST(Packer, RejectsBadSizesAndOversizedSets) {
    EXPECT_THROW(artgen::packShelves({{0, 10}}, 2), std::invalid_argument);
    EXPECT_THROW(artgen::packShelves({{10, -1}}, 2), std::invalid_argument);
    EXPECT_THROW(artgen::packShelves({{10, 10}}, -1), std::invalid_argument);
    EXPECT_THROW(artgen::packShelves({{100, 100}}, 2, 64), std::invalid_argument);
    // Each frame fits 128 alone, but two a side already take 2 + 60 + 2 + 60 + 2 = 126, so the
    // fifth has no room.
    EXPECT_THROW(artgen::packShelves(repeat({60, 60}, 5), 2, 128), std::invalid_argument);
}

}  // namespace
