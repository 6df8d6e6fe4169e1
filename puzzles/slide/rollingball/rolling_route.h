// Where a pipe kind meets its tile's edges and the route the ball takes through it, in the tile's
// own units ((0, 0) its lower left corner, (w, h) its size), and the ball's segment through each
// tile of a connected path.
#pragma once

#include <cstddef>
#include <vector>

namespace rolling {

struct Point {
    double x = 0;
    double y = 0;
    bool operator==(const Point&) const = default;
};

// One point per port, in the order of portDirections(kind); empty for a kind outside 1 to 10.
std::vector<Point> portPoints(int kind, double w, double h);
// The ball's route: two points for an end or a straight, a 19-point quarter arc (5-degree steps
// about the corner the curve turns round) for a curve.
std::vector<Point> routePoints(int kind, double w, double h);

// The ball's run through one tile of the path.
struct Segment {
    std::vector<Point> points;  // tile units, in the order the ball passes them; empty: none
    bool spline = false;        // a cardinal spline with tension 0 through the points
    double seconds = 0;         // at speed 1
};

// The segment through the tile at position `index` of a path of `length` tiles; `from` is the
// centre of the tile the ball comes from, in this tile's units (ignored for the start tile).
Segment segmentThrough(int kind, std::size_t index, std::size_t length, Point from, double w, double h);

}  // namespace rolling
