// The direction codes every grid and slide model uses (1 up, 2 down, 3 left, 4 right) and their
// reversal.
#pragma once

namespace puzzles {

inline constexpr int kUp = 1;
inline constexpr int kDown = 2;
inline constexpr int kLeft = 3;
inline constexpr int kRight = 4;

// Up and down, left and right swapped; 0 for anything that is not a direction.
constexpr int reverseDirection(int d) {
    switch (d) {
        case kUp:
            return kDown;
        case kDown:
            return kUp;
        case kLeft:
            return kRight;
        case kRight:
            return kLeft;
        default:
            return 0;
    }
}

}  // namespace puzzles
