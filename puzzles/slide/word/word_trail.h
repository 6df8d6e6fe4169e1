// The swipe trail of the word game: the smoothed curve through the chosen letters and the finger,
// and how many of its first pieces draw the tapering tail.
#pragma once

#include <vector>

namespace word {

struct Point {
    double x = 0;
    double y = 0;
};

// Cubic Bezier pieces between consecutive points, ten samples each (t from 1.0 down to 0.1, whole
// units), so the curve starts at the first point and stops just short of the last.
std::vector<Point> smoothCurve(const std::vector<Point>& points);
// Tail pieces for a trail of `points` points whose last two points lie `lastGap` apart: 4, 6, 8 or
// 10 by the point count, more for a long last gap (one per 30 units), at most 15.
int tailPieces(int points, double lastGap);

}  // namespace word
