/*
 * Frames are sorted tallest first and laid out in shelves at a range of trial widths, and the
 * layout with the best score is kept. Each trial reuses the same order and overwrites the same
 * rects. Results are stored by input index, so callers can match rects to their frames despite the
 * sorting.
 */
#include "tools/artgen/lib/packer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

// Fills shelves left to right at a fixed atlas width; returns the used height.
int fillShelves(const std::vector<Size>& sizes, const std::vector<std::size_t>& order, int width, int padding,
                std::vector<Rect>& rects) {
    int x = padding, y = padding, shelf = 0;
    for (std::size_t i : order) {
        const Size& s = sizes[i];
        // The first frame of a shelf is placed without a width test, which avoids empty shelves.
        // With width 20 and padding 2, a second 8x5 frame would need 12 + 8 + 2 = 22, so it moves
        // to x 2, y 9.
        if (x > padding && x + s.w + padding > width) {
            y += shelf + padding;
            x = padding;
            shelf = 0;
        }
        rects[i] = {x, y, s.w, s.h};
        x += s.w + padding;
        shelf = std::max(shelf, s.h);
    }
    return y + shelf + padding;
}

}  // namespace

Packing packShelves(const std::vector<Size>& sizes, int padding, int maxSide) {
    if (padding < 0) throw std::invalid_argument("negative padding");
    Packing best;
    if (sizes.empty()) return best;
    long long area = 0;
    int widest = 0;
    for (const Size& s : sizes) {
        if (s.w < 1 || s.h < 1)
            throw std::invalid_argument("frame size " + std::to_string(s.w) + "x" + std::to_string(s.h));
        area += static_cast<long long>(s.w + padding) * (s.h + padding);
        widest = std::max(widest, s.w);
    }
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // With falling heights, the first frame of a shelf sets its height. Equal sizes keep their
    // input order, so the result is repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].h != sizes[b].h ? sizes[a].h > sizes[b].h : sizes[a].w > sizes[b].w;
    });

    // Try widths from the narrowest possible up to twice the square side.
    int minWidth = widest + 2 * padding;
    // Four 30x30 frames with padding 2 give an area of 4096 and a side of 66, so widths 49 to 132
    // are tried.
    int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(area)))) + padding;
    int from = std::max(minWidth, side * 3 / 4), to = std::max(minWidth, std::min(maxSide, side * 2));
    long long bestScore = -1;
    std::vector<Rect> rects(sizes.size());
    std::vector<int> widths;
    for (int w = from; w < to; w += std::max(1, (to - from) / 64)) widths.push_back(w);
    // The steps stop short of the upper limit, so it is added here; this also guarantees one trial
    // when the range is empty.
    widths.push_back(to);
    for (int width : widths) {
        int height = fillShelves(sizes, order, width, padding, rects);
        int used = padding;
        for (const Rect& r : rects) used = std::max(used, r.x + r.w + padding);
        // The longest side first (atlases stay near square), then the area.
        long long score = static_cast<long long>(std::max(used, height)) * (1LL << 26) +
                          static_cast<long long>(used) * height;
        // At the default limit an area is at most 2^24, below the 2^26 weight, so it only decides
        // between equal longest sides. On a full tie the narrower trial width stays.
        if (used <= maxSide && height <= maxSide && (bestScore < 0 || score < bestScore)) {
            bestScore = score;
            best = {used, height, rects};
        }
    }
    if (bestScore < 0)
        throw std::invalid_argument("the frames do not fit an atlas of " + std::to_string(maxSide) +
                                    " pixels a side");
    return best;
}

}  // namespace artgen
