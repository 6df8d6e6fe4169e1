/*
 * Plays single swipes on tiny boards and compares the resulting cells, ball positions, result
 * flags and timed events with values worked out by hand. Boards come mainly from pictures, which
 * list the top row first while the board counts rows from the bottom; picture() turns a board back
 * into the same form for comparison. The pictures skip the level parser, so they may hold codes
 * that the parser refuses. Rules are checked first, then the event timeline, the end conditions,
 * and building from odd shapes.
 */
#include "puzzles/grid/dashmaze/dash_board.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/puzzles/grid/dashmaze/dash_fixtures.h"

namespace dashmaze {
namespace {

using test::levelFromPicture;
using test::picture;
using Kind = DashEvent::Kind;

// One scripted play: the start picture, the swipes, and the board expected afterwards. The last
// field has a default, so a case names it only when a wall breaks at once.
struct RuleCase {
    const char* name;
    std::vector<std::string> start;
    std::vector<int> moves;  // the flags checked are those of the last move
    std::vector<std::string> after;
    // Rows count from the bottom here, unlike in the pictures: a ball in the upper row of a
    // two-row picture has row 1. The order is that of board.balls().
    std::vector<std::pair<int, int>> balls;  // (column, row) per ball after the moves
    // In these cases it is true when the balls end against the edge, an obstacle, a void or a
    // painted cell, and false when a wall, a lock, an inert code or a turn tile's arrow stops
    // them.
    bool endTest;
    // True when a ball left its cell during the last swipe, even if a wall or lock stopped it
    // later.
    bool advanced;
    bool wallBrokenAtOnce = false;
};

TEST(DashBoardRules, EveryCellCode) {
    // Portals pair up as first with second, third with fourth. In "1 31 0 31 31 0 31" the ball
    // enters column 1, comes out at 3, steps onto 4 and comes out at 6, so columns 2 and 5 stay
    // unpainted. With three portals in columns 1 to 3, the ball goes from 1 to 2 and then crosses
    // 3 as a plain cell.
    const std::vector<RuleCase> cases = {
        {"empty cells are painted up to the edge", {"1 0 0"}, {kRight}, {"1 1 1"}, {{2, 0}}, true, true},
        {"an obstacle stops the ball", {"1 0 11 0"}, {kRight}, {"1 1 11 0"}, {{1, 0}}, true, true},
        {"a void cell stops the ball at once", {"1 -1 0"}, {kRight}, {"1 -1 0"}, {{0, 0}}, true, false},
        {"a painted cell stops the ball", {"0 1 1 0"}, {kLeft}, {"1 1 1 0"}, {{0, 0}, {2, 0}}, true, true},
        {"a wall next to the ball breaks, the ball stays",
         {"1 12 0"},
         {kRight},
         {"1 0 0"},
         {{0, 0}},
         false,
         false,
         true},
        {"a broken wall lets the next swipe through",
         {"1 12 0"},
         {kRight, kRight},
         {"1 1 1"},
         {{2, 0}},
         true,
         true},
        {"a wall reached later breaks", {"1 0 12 0"}, {kRight}, {"1 1 0 0"}, {{1, 0}}, false, true},
        {"a lock stops the ball", {"1 42 0"}, {kRight}, {"1 42 0"}, {{0, 0}}, false, false},
        {"an inert code stops the ball", {"1 0 5 0"}, {kRight}, {"1 1 5 0"}, {{1, 0}}, false, true},
        {"a turn tile entered against its arrow stops the ball",
         {"1 23 0"},
         {kRight},
         {"1 23 0"},
         {{0, 0}},
         false,
         false},
        {"a turn tile along its arrow is passed", {"1 24 0"}, {kRight}, {"1 1 1"}, {{2, 0}}, true, true},
        {"a turn tile turns the ball",
         {"0 0 0", "1 21 0"},
         {kRight},
         {"0 1 0", "1 1 0"},
         {{1, 1}},
         true,
         true},
        {"a ball resting on a passed turn tile leaves only along its arrow",
         {"0 0 0", "1 24 11"},
         {kRight, kUp},
         {"0 0 0", "1 1 11"},
         {{1, 0}},
         false,
         false},
        {"a portal sends the ball out of its partner",
         {"1 31 0 31 0"},
         {kRight},
         {"1 1 0 1 1"},
         {{4, 0}},
         true,
         true},
        {"the exit is the first portal in board order",
         {"31 0 1 31 0"},
         {kRight},
         {"1 1 1 1 0"},
         {{1, 0}},
         true,
         true},
        {"four portals pair up in board order",
         {"1 31 0 31 31 0 31"},
         {kRight},
         {"1 1 0 1 1 0 1"},
         {{6, 0}},
         true,
         true},
        {"the odd one of three portals is a plain cell",
         {"1 31 31 31 0"},
         {kRight},
         {"1 1 1 1 1"},
         {{4, 0}},
         true,
         true},
        {"a portal without a partner is a plain cell", {"1 31 0"}, {kRight}, {"1 1 1"}, {{2, 0}}, true, true},
        {"a ball resting on an exit cannot go back through it",
         {"1 31 0 31 11"},
         {kRight, kLeft},
         {"1 1 0 1 11"},
         {{3, 0}},
         false,
         false},
        {"locks stay while a key is left",
         {"1 41 42 0 41"},
         {kRight},
         {"1 1 42 0 41"},
         {{1, 0}},
         false,
         true},
        {"the last key opens every lock",
         {"42 0", "1 41", "0 42"},
         {kRight},
         {"0 0", "1 1", "0 0"},
         {{1, 1}},
         true,
         true},
        {"two balls on one line", {"1 0 1 0 0"}, {kRight}, {"1 1 1 1 1"}, {{1, 0}, {4, 0}}, true, true},
        {"two balls meeting stop on adjacent cells",
         {"0 0 0", "24 0 23", "1 -1 1"},
         {kUp},
         {"0 0 0", "1 1 1", "1 -1 1"},
         {{1, 1}, {2, 1}},
         true,
         true},
    };
    for (const RuleCase& c : cases) {
        DashBoard board(levelFromPicture(c.start));
        DashMoveResult last;
        // Each swipe overwrites the result, so a wall broken by the first swipe must not show in
        // the flags of the second.
        for (int d : c.moves) last = board.move(d);
        EXPECT_EQ(picture(board), c.after) << c.name;
        std::vector<int> balls;
        // cellIndex takes the column first, then the row.
        for (auto [col, row] : c.balls) balls.push_back(board.cellIndex(col, row));
        EXPECT_EQ(board.balls(), balls) << c.name;
        EXPECT_EQ(last.endTest, c.endTest) << c.name;
        EXPECT_EQ(last.advanced, c.advanced) << c.name;
        EXPECT_EQ(last.wallBrokenAtOnce, c.wallBrokenAtOnce) << c.name;
    }
}

// Asks whether a cell may be entered by a ball moving in a given direction. A turn tile refuses
// just the direction opposite to its arrow: the up tile cannot be entered moving down. A wall
// counts as enterable only when the last argument is true.
TEST(DashBoardRules, EnterableByCodeAndDirection) {
    struct Case {
        int code;
        std::vector<int> enterable;  // directions, walls not counting
        std::vector<int> withWalls;  // directions, walls counting
    };
    const std::vector<int> all = {kUp, kDown, kLeft, kRight};
    const std::vector<Case> cases = {
        {kEmpty, all, all},
        {kPortal, all, all},
        {kKey, all, all},
        {kWall, {}, all},
        {kTurnUp, {kUp, kLeft, kRight}, {kUp, kLeft, kRight}},
        {kTurnDown, {kDown, kLeft, kRight}, {kDown, kLeft, kRight}},
        {kTurnLeft, {kUp, kDown, kLeft}, {kUp, kDown, kLeft}},
        {kTurnRight, {kUp, kDown, kRight}, {kUp, kDown, kRight}},
        {kVoid, {}, {}},
        {kPainted, {}, {}},
        {kObstacle, {}, {}},
        {kLock, {}, {}},
        {7, {}, {}},
    };
    for (const Case& c : cases) {
        DashLevel level;
        // A single cell is enough, because the question concerns the cell entered and not the one
        // the ball comes from.
        level.rows = 1;
        level.cols = 1;
        level.cells = {c.code};
        DashBoard board(level);
        std::vector<int> plain;
        std::vector<int> walls;
        for (int d : all) {
            if (board.enterable(0, d, false)) plain.push_back(d);
            if (board.enterable(0, d, true)) walls.push_back(d);
        }
        EXPECT_EQ(plain, c.enterable) << c.code;
        EXPECT_EQ(walls, c.withWalls) << c.code;
    }
}

TEST(DashBoardRules, NeighboursStopAtTheEdges) {
    DashBoard board(levelFromPicture({"0 0 0", "1 0 0"}));  // 2 rows, 3 columns
    // Row 0 is the bottom row, so this is the bottom left corner: up leads to row 1 and down
    // leaves the board.
    const int corner = board.cellIndex(0, 0);
    EXPECT_EQ(board.neighbour(corner, kUp), board.cellIndex(0, 1));
    EXPECT_EQ(board.neighbour(corner, kRight), board.cellIndex(1, 0));
    EXPECT_EQ(board.neighbour(corner, kDown), -1);
    EXPECT_EQ(board.neighbour(corner, kLeft), -1);
    const int top = board.cellIndex(2, 1);
    EXPECT_EQ(board.neighbour(top, kUp), -1);
    EXPECT_EQ(board.neighbour(top, kRight), -1);
    EXPECT_EQ(board.neighbour(top, kDown), board.cellIndex(2, 0));
    // A cell index of -1 and a direction code of 0 also give -1, the same answer as a step over
    // the edge.
    EXPECT_EQ(board.neighbour(-1, kUp), -1);
    EXPECT_EQ(board.neighbour(corner, 0), -1);
}

TEST(DashBoardTimeline, StepsArrivalsAndTurnSpeed) {
    // The ball enters the turn tile, turns up and steps at the fast pace from there.
    DashBoard board(levelFromPicture({"0 0", "0 0", "1 21"}));
    DashMoveResult r = board.move(kRight);
    const int a = board.cellIndex(0, 0);
    const int t = board.cellIndex(1, 0);
    const int u1 = board.cellIndex(1, 1);
    const int u2 = board.cellIndex(1, 2);
    // Builds a whole event so that the lists can be compared directly; keysLeft is not set and
    // keeps its default.
    auto ev = [](Kind k, int time, int ball, int cell, int target, int dir, int dur, int code) {
        DashEvent e;
        e.kind = k;
        e.time = time;
        e.ball = ball;
        e.cell = cell;
        e.target = target;
        e.direction = dir;
        e.duration = dur;
        e.code = code;
        return e;
    };
    // An arrival comes before the step that starts at the same tick. It carries the direction of
    // entry, so the turn tile is reached moving right and the next step goes up. The code is the
    // one the cell had before it was painted. At the edge a bump precedes the stop.
    const std::vector<DashEvent> expected = {
        ev(Kind::Step, 0, 0, a, t, kRight, kStepTicks, kTurnUp),
        ev(Kind::Arrive, 2, 0, t, -1, kRight, 0, kTurnUp),
        ev(Kind::Step, 2, 0, t, u1, kUp, kFastStepTicks, kEmpty),
        ev(Kind::Arrive, 3, 0, u1, -1, kUp, 0, kEmpty),
        ev(Kind::Step, 3, 0, u1, u2, kUp, kFastStepTicks, kEmpty),
        ev(Kind::Arrive, 4, 0, u2, -1, kUp, 0, kEmpty),
        ev(Kind::Bump, 4, 0, u2, -1, kUp, 0, 0),
        ev(Kind::Stop, 4, 0, u2, -1, 0, 0, 0),
    };
    EXPECT_EQ(r.events, expected);
    // One normal step of 2 ticks and two fast ones of 1 tick each: 2 + 1 + 1 = 4.
    EXPECT_EQ(r.duration, 4);
    // The trail holds a bit for the direction in which the ball left the cell, not the one in
    // which it entered. The turn tile therefore shows up, and the last cell, which the ball never
    // left, shows 0.
    EXPECT_EQ(board.trail(a), 1u << kRight);
    EXPECT_EQ(board.trail(t), 1u << kUp);
    EXPECT_EQ(board.trail(u2), 0u);
}

// With a single row the cell index equals the column. The ball enters the portal at 1, continues
// from 3 and takes the key at 4, which opens the lock at 2 before the next step begins. The portal
// jump has no event of its own: the arrival names the exit as its target.
TEST(DashBoardTimeline, PortalKeyAndUnlockEvents) {
    DashBoard board(levelFromPicture({"1 31 42 31 41 0"}));
    DashMoveResult r = board.move(kRight);
    std::vector<std::pair<Kind, int>> seen;
    for (const DashEvent& e : r.events) seen.emplace_back(e.kind, e.cell);
    const std::vector<std::pair<Kind, int>> expected = {
        {Kind::Step, 0}, {Kind::Arrive, 1}, {Kind::Step, 3}, {Kind::Arrive, 4}, {Kind::Unlock, 2},
        {Kind::Step, 4}, {Kind::Arrive, 5}, {Kind::Bump, 5}, {Kind::Stop, 5},
    };
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(r.events[1].target, 3);  // placed on the exit
    EXPECT_EQ(r.events[3].keysLeft, 0);
    // The ball came out moving right, so the way back, left, is closed.
    EXPECT_EQ(board.blockedDirection(3), kLeft);
    EXPECT_EQ(board.keyCount(), 0);
    // The opened lock became an empty cell and stays unpainted, since the portal carried the ball
    // past it.
    EXPECT_EQ(picture(board), (std::vector<std::string>{"1 1 0 1 1 1"}));
}

TEST(DashBoardTimeline, NotADirectionDoesNothing) {
    DashBoard board(levelFromPicture({"1 0"}));
    const DashBoard before = board;
    for (int d : {0, 5, -1}) {
        DashMoveResult r = board.move(d);
        EXPECT_TRUE(r.events.empty());
        EXPECT_EQ(board, before);
    }
}

// The two answers are independent: a board that is neither solved nor movable is a dead end. A
// wall next to the ball keeps the game going because a swipe can break it, while a lock does not.
TEST(DashBoardEnd, SolvedAndCanMove) {
    struct Case {
        const char* name;
        std::vector<std::string> board;
        bool solved;
        bool canMove;
    };
    const std::vector<Case> cases = {
        {"all painted", {"1 1 -1 11"}, true, false},
        {"an inert code needs no paint", {"1 7"}, true, false},
        {"an empty cell left", {"1 11 0"}, false, false},
        {"a wall left counts as a way on", {"1 12"}, false, true},
        {"a lock left", {"1 11 42"}, false, false},
        {"a lock next to the ball is no way on", {"1 42"}, false, false},
        {"a turn tile entered against its arrow is no way on", {"1 23"}, false, false},
        {"a key left", {"1 41"}, false, true},
        {"no ball", {"0 0"}, false, false},
    };
    for (const Case& c : cases) {
        DashBoard board(levelFromPicture(c.board));
        EXPECT_EQ(board.solved(), c.solved) << c.name;
        EXPECT_EQ(board.canMove(), c.canMove) << c.name;
    }
    // A board without cells has nothing left to paint, yet it must not count as won.
    EXPECT_FALSE(DashBoard(DashLevel{}).solved());
}

TEST(DashBoardEnd, CanMoveHonoursExitAndTurnRest) {
    // The ball has to be moved there first: the limits on leaving an exit or turn tile come from
    // how it arrived, and a picture cannot express that.
    DashBoard exit(levelFromPicture({"1 31 0 31 11"}));
    exit.move(kRight);  // rests on the exit; only left is open and it is blocked
    EXPECT_FALSE(exit.canMove());
    DashBoard turn(levelFromPicture({"0 0 0", "1 24 11"}));
    turn.move(kRight);  // rests on the turn tile; only up is open and the arrow points right
    EXPECT_FALSE(turn.canMove());
}

TEST(DashBoardBuild, ManyBallsAndBadShapes) {
    DashBoard three(levelFromPicture({"1 0 1", "0 1 0"}));
    EXPECT_EQ(three.balls().size(), 3u);
    three.move(kDown);
    // The two upper balls drop one row and the lower one is already at the edge, so the middle
    // cell of the upper row stays empty.
    EXPECT_EQ(picture(three), (std::vector<std::string>{"1 0 1", "1 1 1"}));
    DashLevel bad;
    bad.rows = 2;
    bad.cols = 2;
    // Three cells cannot fill 2 x 2, so the board comes out empty and a swipe on it yields no
    // events.
    bad.cells = {1, 0, 0};
    DashBoard empty(bad);
    EXPECT_EQ(empty.size(), 0);
    EXPECT_TRUE(empty.move(kUp).events.empty());
}

}  // namespace
}  // namespace dashmaze
