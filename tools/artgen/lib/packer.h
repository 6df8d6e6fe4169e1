// Places sheet frames into one atlas, in shelves, without rotation.
#pragma once

#include <vector>

namespace artgen {

struct Size {
    int w = 0, h = 0;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Packing {
    int width = 0, height = 0;
    std::vector<Rect> rects;  // in input order
};

// Every rect keeps `padding` transparent pixels to its neighbours and to the atlas edge. Throws
// std::invalid_argument when a size is not positive or the atlas would exceed maxSide on a side.
Packing packShelves(const std::vector<Size>& sizes, int padding, int maxSide = 4096);

}  // namespace artgen
