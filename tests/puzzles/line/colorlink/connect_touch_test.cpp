// The pieces both colour-link model families share: the drawing touch and the hint's choice of the
// first colour not drawn as solved.
#include "puzzles/line/colorlink/connect_touch.h"

#include <gtest/gtest.h>

namespace colorlink {
namespace {

// The touch holds one finger id from claim to finish. A refused claim or a foreign finish leaves
// that id in place, so finger 4 still owns the drag after both attempts by finger 5.
TEST(DrawingTouch, OnlyTheClaimingTouchOwnsAndFinishesTheDrag) {
    DrawingTouch t;
    EXPECT_FALSE(t.busy());
    EXPECT_TRUE(t.claim(4));
    EXPECT_FALSE(t.claim(5)) << "a second finger does not take over";
    EXPECT_TRUE(t.owns(4));
    EXPECT_FALSE(t.owns(5));
    EXPECT_FALSE(t.finish(5)) << "another finger's release ends nothing";
    EXPECT_TRUE(t.busy());
    EXPECT_TRUE(t.finish(4));
    EXPECT_FALSE(t.busy());
    EXPECT_FALSE(t.finish(4)) << "a drag ends once";
    // Finger 5 was refused earlier; it can claim now because finish(4) released the drag.
    EXPECT_TRUE(t.claim(5));
}

// A colour counts as solved when its drawn cells equal the stored path read forwards or backwards.
// Equal length is not enough, as the detour through {1, 1} shows.
TEST(FirstUnsolvedColour, SkipsPathsDrawnAsSolvedFromEitherEnd) {
    const PathMap solution{
        {0, {{0, 0}, {1, 0}, {2, 0}}}, {1, {{0, 1}, {1, 1}, {2, 1}}}, {2, {{0, 2}, {2, 2}}}};
    struct Case {
        PathMap drawn;
        std::optional<int> expected;
        const char* what;
    };
    // The answer is the lowest unsolved index, and a colour missing from the drawn map is
    // unsolved: with 0 and 2 drawn, it is 1. When all are solved the result is nullopt, since 0 is
    // a valid colour.
    const Case cases[] = {
        {{}, 0, "nothing drawn"},
        {{{0, {{2, 0}, {1, 0}, {0, 0}}}}, 1, "colour 0 drawn from its other dot"},
        {{{0, {{0, 0}, {1, 0}}}}, 0, "colour 0 short of its end"},
        {{{0, {{0, 0}, {1, 0}, {1, 1}}}}, 0, "colour 0 of the right length through a wrong cell"},
        {{{0, solution.at(0)}, {1, solution.at(1)}, {2, solution.at(2)}}, std::nullopt, "all solved"},
        {{{0, solution.at(0)}, {2, solution.at(2)}}, 1, "a gap in the middle"},
    };
    for (const Case& c : cases) EXPECT_EQ(firstUnsolvedColour(solution, c.drawn), c.expected) << c.what;
}

}  // namespace
}  // namespace colorlink
