/*
 * Turns the points of a swipe into sampled curve points, and works out how many leading pieces
 * belong to the tail. Both functions depend only on their arguments.
 */
#include "puzzles/slide/word/word_trail.h"

#include <algorithm>
#include <cmath>

namespace word {
namespace {

Point cut(Point p) {
    return {std::trunc(p.x), std::trunc(p.y)};
}

}  // namespace

// Needs two points; fewer give an empty curve. Each handle leans toward a neighbouring midpoint,
// shifted by the point's offset from the middle of both midpoints.
std::vector<Point> smoothCurve(const std::vector<Point>& p) {
    std::vector<Point> out;
    const std::size_t n = p.size();
    if (n < 2) return out;
    std::vector<Point> mid(n);
    for (std::size_t i = 0; i + 1 < n; ++i) mid[i] = {(p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2};
    mid[n - 1] = p[n - 1];
    std::vector<Point> control(2 * n);
    for (std::size_t i = 0; i < n; ++i) {
        // The first point has no predecessor, so mid[0] stands on both sides and its outgoing
        // handle falls on the point itself.
        const Point q = i == 0 ? mid[0] : mid[i - 1];
        const Point o = cut({p[i].x - (q.x + mid[i].x) / 2, p[i].y - (q.y + mid[i].y) / 2});
        control[2 * i] = {p[i].x + std::trunc((q.x + o.x - p[i].x) * 0.6),
                          p[i].y + std::trunc((q.y + o.y - p[i].y) * 0.6)};
        control[(2 * i + 1) % (2 * n)] = {p[i].x + std::trunc((mid[i].x + o.x - p[i].x) * 0.6),
                                          p[i].y + std::trunc((mid[i].y + o.y - p[i].y) * 0.6)};
    }
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const Point b0 = p[i], b1 = control[2 * i + 1], b2 = control[(2 * i + 2) % (2 * n)], b3 = p[i + 1];
        for (int k = 10; k >= 1; --k) {
            const double t = k / 10.0, u = 1 - t;
            out.push_back(
                cut({b0.x * t * t * t + 3 * b1.x * t * t * u + 3 * b2.x * t * u * u + b3.x * u * u * u,
                     b0.y * t * t * t + 3 * b1.y * t * t * u + 3 * b2.y * t * u * u + b3.y * u * u * u}));
        }
    }
    return out;
}

// With 4 points and a gap of 250, max(6, 8) gives 8.
int tailPieces(int points, double lastGap) {
    const int m = points <= 3 ? 4 : points == 4 ? 6 : points == 5 ? 8 : 10;
    return std::min(std::max(m, static_cast<int>(lastGap / 30)), 15);
}

}  // namespace word
