/*
 * Turns a pipe kind and a tile size into port positions, a drawn route and the ball's timed run
 * through one tile. The run is cut from the route, so the order of a route's points decides which
 * way the ball goes. The first tile is left through its port, the last is entered to its centre,
 * and tiles between are crossed from the side of the previous tile. Nothing is stored between
 * calls.
 */
#include "puzzles/slide/rollingball/rolling_route.h"

#include <algorithm>
#include <cmath>

namespace rolling {

namespace {

constexpr double kSegmentSeconds = 0.2;
constexpr double kPi = 3.14159265358979323846;

// Sweeps 90 degrees in 19 points, with angles measured clockwise from straight up because x takes
// the sine and y the cosine. With centre (w, 0) and a0 = 270 it starts at (w / 2, 0) and ends at
// (w, h / 2), the down and right ports of kind 7.
std::vector<Point> arc(double cx, double cy, double a0, double w, double h) {
    std::vector<Point> points;
    for (int step = 0; step <= 18; ++step) {
        const double a = (a0 + 5.0 * step) * kPi / 180.0;
        points.push_back({cx + (w / 2) * std::sin(a), cy + (h / 2) * std::cos(a)});
    }
    return points;
}

}  // namespace

std::vector<Point> portPoints(int kind, double w, double h) {
    const Point up{w / 2, h}, down{w / 2, 0}, left{0, h / 2}, right{w, h / 2};
    switch (kind) {
        case 1:
            return {up};
        case 2:
            return {right};
        case 3:
            return {down};
        case 4:
            return {left};
        case 5:
            return {up, down};
        case 6:
            return {left, right};
        case 7:
            return {down, right};
        case 8:
            return {left, down};
        case 9:
            return {right, up};
        case 10:
            return {up, left};
        default:
            return {};
    }
}

std::vector<Point> routePoints(int kind, double w, double h) {
    const Point centre{w / 2, h / 2};
    switch (kind) {
        case 1:
        case 2:
        case 3:
        case 4:
            return {centre, portPoints(kind, w, h).front()};
        case 5:
            // Bottom to top, the reverse of portPoints(5); segmentThrough relies on route[1] being
            // the top.
            return {{w / 2, 0}, {w / 2, h}};
        case 6:
            return {{0, h / 2}, {w, h / 2}};
        case 7:
            return arc(w, 0, 270, w, h);
        case 8:
            return arc(0, 0, 0, w, h);
        case 9:
            return arc(w, h, 180, w, h);
        case 10:
            return arc(0, h, 90, w, h);
        default:
            return {};
    }
}

Segment segmentThrough(int kind, std::size_t index, std::size_t length, Point from, double w, double h) {
    Segment s;
    const std::vector<Point> route = routePoints(kind, w, h);
    if (route.size() < 2) return s;
    const double px = from.x, py = from.y, x = w / 2, y = h / 2;
    // The ball already rests at the centre of the start tile, so it covers half a tile in 0.1 s. A
    // path of length 1 also ends here.
    if (index == 0) {
        s.points = {route[1]};
        s.seconds = kSegmentSeconds / 2;
        return s;
    }
    if (index + 1 == length) {
        s.points = {route[0]};
        s.seconds = kSegmentSeconds / 2;
        return s;
    }
    switch (kind) {
        case 5:
            s.points = {py < y ? route[1] : route[0]};
            s.seconds = kSegmentSeconds;
            return s;
        case 6:
            s.points = {px < x ? route[1] : route[0]};
            s.seconds = kSegmentSeconds;
            return s;
        case 7:
        case 8:
        case 9:
        case 10: {
            // In route order when the ball enters at the route's first port.
            bool inOrder = true;
            // Kind 7 starts at its bottom port, so a ball coming from below the centre follows the
            // route as stored; from the right the points are reversed.
            if (kind == 7) inOrder = py < y;
            if (kind == 8) inOrder = px < x;
            if (kind == 9) inOrder = px > x;
            if (kind == 10) inOrder = py > y;
            s.points = route;
            if (!inOrder) std::reverse(s.points.begin(), s.points.end());
            s.spline = true;
            s.seconds = kSegmentSeconds * 1.3;
            return s;
        }
        default:
            return s;
    }
}

}  // namespace rolling
