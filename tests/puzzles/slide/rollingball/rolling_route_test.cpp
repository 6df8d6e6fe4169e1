// Ports, routes and ball segments of the pipe kinds in tile units.
#include "puzzles/slide/rollingball/rolling_route.h"

#include <gtest/gtest.h>

#include <cmath>

#include "puzzles/slide/rollingball/rolling_level.h"

namespace rolling {
namespace {

constexpr double kW = 200;
constexpr double kPitch = 204;

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Where a port of a tile centred at (cx, cy) lies in board units.
Point onBoard(Point p, double cx, double cy) {
    return {cx - kW / 2 + p.x, cy - kW / 2 + p.y};
}

TEST(RollingRouteTest, PortsFollowTheDirectionsOfTheirKindAndFacingPortsMeetAcrossTheGap) {
    for (int a = 1; a <= 10; ++a) {
        const std::vector<int> dirs = portDirections(a);
        const std::vector<Point> ports = portPoints(a, kW, kW);
        ASSERT_EQ(ports.size(), dirs.size()) << a;
        for (std::size_t i = 0; i < ports.size(); ++i) {
            const int d = dirs[i];
            const double nx = d == kRight ? kPitch : d == kLeft ? -kPitch : 0;
            const double ny = d == kUp ? kPitch : d == kDown ? -kPitch : 0;
            for (int b = 1; b <= 10; ++b) {
                const std::vector<int> other = portDirections(b);
                const std::vector<Point> otherPorts = portPoints(b, kW, kW);
                for (std::size_t j = 0; j < otherPorts.size(); ++j) {
                    const double gap = distance(onBoard(ports[i], 0, 0), onBoard(otherPorts[j], nx, ny));
                    // Only the port facing back meets: 4 units apart at the pitch, within the 5 allowed.
                    EXPECT_EQ(gap <= 5.0, other[j] == puzzles::reverseDirection(d)) << a << " " << b;
                }
            }
        }
    }
    EXPECT_TRUE(portPoints(0, kW, kW).empty());
    EXPECT_TRUE(portPoints(11, kW, kW).empty());
}

TEST(RollingRouteTest, RoutesRunFromPortToPortAndCurvesAreQuarterArcs) {
    for (int kind = 1; kind <= 4; ++kind) {
        const std::vector<Point> r = routePoints(kind, kW, kW);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0], (Point{100, 100}));
        EXPECT_EQ(r[1], portPoints(kind, kW, kW)[0]);
    }
    struct Curve {
        int kind;
        Point corner;
    };
    for (const Curve c : {Curve{7, {200, 0}}, Curve{8, {0, 0}}, Curve{9, {200, 200}}, Curve{10, {0, 200}}}) {
        const std::vector<Point> r = routePoints(c.kind, kW, kW);
        ASSERT_EQ(r.size(), 19u) << c.kind;
        const std::vector<Point> ports = portPoints(c.kind, kW, kW);
        EXPECT_NEAR(distance(r.front(), ports[0]), 0, 1e-9) << c.kind;
        EXPECT_NEAR(distance(r.back(), ports[1]), 0, 1e-9) << c.kind;
        for (const Point& p : r) EXPECT_NEAR(distance(p, c.corner), 100, 1e-9) << c.kind;
    }
    // Straights run bottom to top and left to right.
    EXPECT_EQ(routePoints(5, kW, kW), (std::vector<Point>{{100, 0}, {100, 200}}));
    EXPECT_EQ(routePoints(6, kW, kW), (std::vector<Point>{{0, 100}, {200, 100}}));
}

TEST(RollingRouteTest, SegmentTimesAndTheWayTheBallRunsThroughACurve) {
    // start, straight, curve, goal: 0.1 + 0.2 + 0.26 + 0.1 s.
    const Point below{100, -104}, left{-104, 100}, right{304, 100};
    const Segment start = segmentThrough(3, 0, 4, {}, kW, kW);
    const Segment straight = segmentThrough(5, 1, 4, {100, 304}, kW, kW);
    const Segment curve = segmentThrough(7, 2, 4, right, kW, kW);
    const Segment goal = segmentThrough(4, 3, 4, left, kW, kW);
    EXPECT_DOUBLE_EQ(start.seconds + straight.seconds + curve.seconds + goal.seconds, 0.1 + 0.2 + 0.26 + 0.1);
    EXPECT_EQ(start.points, (std::vector<Point>{{100, 0}}));
    // Coming from above, the vertical straight ends at its bottom.
    EXPECT_EQ(straight.points, (std::vector<Point>{{100, 0}}));
    EXPECT_EQ(segmentThrough(5, 1, 4, below, kW, kW).points, (std::vector<Point>{{100, 200}}));
    EXPECT_TRUE(curve.spline);
    // Kind 7 entered from the right runs its arc backwards, to the bottom port.
    EXPECT_NEAR(distance(curve.points.back(), {100, 0}), 0, 1e-9);
    EXPECT_NEAR(distance(segmentThrough(7, 2, 4, below, kW, kW).points.back(), {200, 100}), 0, 1e-9);
    EXPECT_EQ(goal.points, (std::vector<Point>{{100, 100}}));
    // A single-port tile inside the path has no segment.
    EXPECT_TRUE(segmentThrough(2, 1, 4, left, kW, kW).points.empty());
}

}  // namespace
}  // namespace rolling
