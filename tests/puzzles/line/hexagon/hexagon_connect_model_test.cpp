/*
 * Builds small hexagon boards from lists of cells and checks level decoding, board geometry, route
 * search, and the model's answers to touches, hints and tutorial guides. Paths become integer
 * tags, the tags are decoded into a level, and a model built from that level is driven by touches
 * and read back through its drawn paths. A stroke runs touch down, moves, touch up, and the touch
 * up can still add a final cell or cut another colour's path. Cells are (column, row), while
 * search grids are flat vectors indexed column * n + row. The last test puts the level files from
 * the assets folder through the same steps.
 */
#include "puzzles/line/colorlink/hexagon_connect_model.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/line/colorlink/hex_path_search.h"

namespace colorlink {
namespace {

using Cells = std::vector<CellPos>;

// A path's place in the outer vector becomes its colour and a cell's place in the path its order,
// so moving a path in a test table also renumbers its colour.
std::vector<int> tagsOf(const std::vector<Cells>& paths) {
    std::vector<int> tags;
    for (size_t k = 0; k < paths.size(); ++k)
        for (size_t i = 0; i < paths[k].size(); ++i)
            tags.push_back(hexTag(paths[k][i], static_cast<int>(k), static_cast<int>(i)));
    return tags;
}

// Five columns of 5, 4, 5, 4, 5 cells, one path each.
const std::vector<Cells> kColumns = {
    {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}}, {{1, 3}, {1, 2}, {1, 1}, {1, 0}},
    {{2, 0}, {2, 1}, {2, 2}, {2, 3}, {2, 4}}, {{3, 3}, {3, 2}, {3, 1}, {3, 0}},
    {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}},
};
// Four by four; colour 0 ends with a step along a column diagonal, (0,1) to (1,0).
const std::vector<Cells> kDiagonal = {
    {{0, 3}, {0, 2}, {0, 1}, {0, 0}, {1, 0}},
    {{1, 1}, {1, 2}, {1, 3}},
    {{2, 0}, {2, 1}, {2, 2}, {2, 3}},
    {{3, 0}, {3, 1}, {3, 2}, {3, 3}},
};

// Failures are reported with EXPECT because gtest's ASSERT macros need a function returning void.
// After a failed decode the caller gets a model that was never built, so the first failure message
// is the one to read.
HexagonConnectModel boardOf(const std::vector<Cells>& paths, bool tutorial = false) {
    HexagonConnectModel m;
    auto level = decodeHexLevel(tagsOf(paths));
    EXPECT_TRUE(level);
    if (level) {
        EXPECT_TRUE(m.build(*level, tutorial));
    }
    return m;
}

// Returns a copy, so a result stays valid after further touches change the model. A colour with
// nothing drawn gives an empty list instead of a failure.
Cells pathOf(const HexagonConnectModel& m, int colour) {
    auto it = m.getDrawnPaths().find(colour);
    return it == m.getDrawnPaths().end() ? Cells{} : it->second;
}

// Plays one whole stroke including the release, so the result already contains whatever the
// release completed or cut. The list must hold at least one cell, because front() is read without
// a check.
ReleaseResult draw(HexagonConnectModel& m, const Cells& cells) {
    EXPECT_TRUE(m.touchBegan(cells.front()).accepted);
    for (size_t i = 1; i < cells.size(); ++i) m.touchMove(cells[i]);
    return m.touchEnd();
}

TEST(HexLevel, DecodesTagsIntoPathsAndSize) {
    // A tag is (column + 1) * 100000 + (row + 1) * 10000 + (colour + 1) * 100 + order. Cell (2,1),
    // colour 0, order 5 gives 300000 + 20000 + 105 = 320105.
    EXPECT_EQ(hexTag({2, 1}, 0, 5), 3 * 100000 + 2 * 10000 + 105);
    std::vector<int> tags = tagsOf(kColumns);
    // The columns hold 5 + 4 + 5 + 4 + 5 = 23 cells, two fewer than a full five by five, because
    // columns 1 and 3 have no row 4.
    ASSERT_EQ(tags.size(), 23u);
    std::reverse(tags.begin(), tags.end());  // child order does not matter, keys do
    auto level = decodeHexLevel(tags);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->size, 5);
    ASSERT_EQ(level->solutionPaths.size(), 5u);
    EXPECT_EQ(level->solutionPaths.at(1), kColumns[1]);

    // A later child with the same key moves the cell.
    std::vector<Cells> moved = kColumns;
    std::vector<int> again = tagsOf(moved);
    // Colour 0, order 0 now occurs twice: first at (4,4), later at (0,0). The later tag has to
    // win; if the earlier one stayed, path 0 would start at (4,4), which path 4 also uses.
    again.insert(again.begin(), hexTag({4, 4}, 0, 0));
    auto later = decodeHexLevel(again);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->solutionPaths.at(0).front(), (CellPos{0, 0}));
}

TEST(HexLevel, RejectsBrokenFiles) {
    // Takes the paths by value, so each case damages its own copy and the shared tables stay
    // intact for the next one.
    auto with = [](std::vector<Cells> paths, auto change) {
        change(paths);
        return tagsOf(paths);
    };
    struct Case {
        const char* what;
        std::vector<int> tags;
    };
    std::vector<Case> cases = {
        {"no children", {}},
        {"a tag below any cell",
         [] {
             auto t = tagsOf(kColumns);
             // The smallest tag that names a cell is above 110000, so 5 leaves no digits for a
             // column or a row.
             t.push_back(5);
             return t;
         }()},
        {"key without a colour",
         [] {
             auto t = tagsOf(kColumns);
             // The last tag belongs to cell (4,4). Its cell part is kept and the remainder becomes
             // 42, which is under 100 and therefore has no colour digit, as colours count from 100
             // upwards.
             t.back() = 5 * 100000 + 5 * 10000 + 42;
             return t;
         }()},
        {"the missing cell of an odd column", with(kColumns,
                                                   [](auto& p) {
                                                       // (1,4) goes in front of (1,3), directly next to it,
                                                       // so the step itself is in order and the rejection
                                                       // has to come from the cell not existing on a board
                                                       // of size 5.
                                                       p[1].insert(p[1].begin(), {1, 4});
                                                   })},
        {"a cell used twice", with(kColumns,
                                   [](auto& p) {
                                       p[4].back() = {4, 3};
                                   })},
        {"a step to no neighbour", with(kColumns, [](auto& p) { std::swap(p[0][1], p[0][3]); })},
        {"an uncovered cell", with(kColumns, [](auto& p) { p[4].pop_back(); })},
        {"a path of one cell", with(kColumns,
                                    [](auto& p) {
                                        // The cell taken from path 4 returns as a path of its own,
                                        // so the board stays fully covered and just the path
                                        // length is wrong.
                                        p[4].pop_back();
                                        p.push_back({{4, 4}});
                                    })},
    };
    for (const Case& c : cases) EXPECT_FALSE(decodeHexLevel(c.tags)) << c.what;
}

// The side neighbours depend on the parity of the column. An odd column touches rows y and y + 1
// of the columns beside it, an even one rows y and y - 1; above and below are the same for both.
TEST(HexBoard, SixNeighboursByColumn) {
    struct Case {
        CellPos from;
        Cells around;
    };
    for (const Case& c : std::vector<Case>{
             {{1, 2}, {{1, 3}, {1, 1}, {2, 2}, {0, 2}, {0, 3}, {2, 3}}},
             {{2, 2}, {{2, 3}, {2, 1}, {3, 2}, {1, 2}, {1, 1}, {3, 1}}},
         }) {
        int count = 0;
        // The window reaches two cells out, so wrong extra neighbours are caught as well as lost
        // ones.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                const CellPos to{c.from.x + dx, c.from.y + dy};
                const bool expected = std::find(c.around.begin(), c.around.end(), to) != c.around.end();
                EXPECT_EQ(isValidDir(c.from, to), expected) << to.x << "," << to.y;
                count += expected ? 1 : 0;
            }
        }
        // Counts table entries met inside the window, which proves that the six listed cells are
        // distinct and were all compared.
        EXPECT_EQ(count, 6);
    }
    EXPECT_TRUE(isHexCell(5, {0, 4}));
    // On an odd board size the odd columns are one cell shorter, so size 5 has no (1,4). On an
    // even size they are full length, so size 4 does have (1,3).
    EXPECT_FALSE(isHexCell(5, {1, 4}));
    EXPECT_TRUE(isHexCell(4, {1, 3}));
}

TEST(HexBoard, GeometryAndTouches) {
    const HexGeometry g = HexGeometry::make(1080, 485, 5);
    EXPECT_FLOAT_EQ(g.scale, 1.0f);
    // At scale 1 the board is 915 wide and centred in 1080, which leaves a margin of 82.5 on the
    // left. Cell (0,0) then has its centre at x = 198.
    const float left = (1080 - 915) / 2.0f;
    EXPECT_NEAR(g.centre({0, 0}).x, left + 115.5f, 1e-3);
    EXPECT_NEAR(g.centre({0, 0}).y, 485 + 95.0f, 1e-3);
    EXPECT_NEAR(g.centre({1, 0}).x, left + 286.5f, 1e-3);
    EXPECT_NEAR(g.centre({1, 0}).y, 485 + 190.0f, 1e-3);
    // Two rows up add 389, or 194.5 per row. Odd columns start 95 higher than even ones, about
    // half a row.
    EXPECT_NEAR(g.centre({1, 2}).y, 485 + 190 + 389.0f, 1e-3);
    for (CellPos p : Cells{{0, 0}, {1, 0}, {3, 2}, {4, 4}}) {
        Point c = g.centre(p);
        EXPECT_EQ(g.cellAt(c), p);
        // A touch well off the centre must still map to the same cell, so this goes beyond
        // inverting centre().
        EXPECT_EQ(g.cellAt(Point{c.x + 40, c.y - 40}), p);
    }
    // One row above (1,3) is where (1,4) would be. The point lies between real cells, so it has to
    // give kNoCell and not the nearest one.
    EXPECT_EQ(g.cellAt(Point{g.centre({1, 3}).x, g.centre({1, 3}).y + 194}), kNoCell) << "the missing cell";
    EXPECT_EQ(g.cellAt(Point{10, 10}), kNoCell);
    // A segment points from its cell back to the previous one.
    EXPECT_NEAR(std::abs(HexGeometry::segmentRotation({0, 100}, {0, 0})), 180, 1e-3);
    EXPECT_NEAR(HexGeometry::segmentRotation({0, 0}, {0, 100}), 0, 1e-3);
    EXPECT_NEAR(HexGeometry::segmentRotation({100, 0}, {0, 0}), -90, 1e-3);
}

// Every cell free, including those that an odd-sized board does not have. The search takes walls
// from the grid alone, so tests that care about missing cells go through the model.
std::vector<int> openGrid(int n) {
    return std::vector<int>(static_cast<size_t>(n * n), kGridFree);
}

TEST(HexPathSearch, AdjacentWallsAndBlocked) {
    EXPECT_EQ(APath::findPath(openGrid(4), 4, {1, 1}, {2, 2}), (Cells{{1, 1}, {2, 2}}));
    std::vector<int> wall = openGrid(4);
    // Index 1 * 4 + 0 is cell (1,0).
    wall[1 * 4 + 0] = kGridWall;
    const Cells around = APath::findPath(wall, 4, {0, 0}, {2, 0});
    ASSERT_GE(around.size(), 3u);
    EXPECT_EQ(around.front(), (CellPos{0, 0}));
    EXPECT_EQ(around.back(), (CellPos{2, 0}));
    EXPECT_EQ(around[1], (CellPos{0, 1}));  // (1,0) is the only other way out of the corner
    EXPECT_TRUE(std::find(around.begin(), around.end(), CellPos{1, 0}) == around.end());
    // Column 1 walled off.
    std::vector<int> blocked = openGrid(4);
    // Indices 4 to 7 are the whole of column 1. A step changes the column by at most one, so no
    // route can get past it.
    for (int y = 0; y < 4; ++y) blocked[static_cast<size_t>(4 + y)] = kGridWall;
    EXPECT_TRUE(APath::findPath(blocked, 4, {0, 0}, {3, 3}).empty());
    // Ends are never walls.
    std::vector<int> ends = openGrid(4);
    // Both ends are marked as walls, cells (0,0) and (0,1). The model relies on this exception,
    // since it searches from and to cells that may be occupied.
    ends[0] = kGridWall;
    ends[1] = kGridWall;
    EXPECT_EQ(APath::findPath(ends, 4, {0, 0}, {0, 1}), (Cells{{0, 0}, {0, 1}}));
    // A target outside the grid gives an empty route, and so does a grid whose length is not n *
    // n, here 9 values for n = 4. Neither may read past the vector.
    EXPECT_TRUE(APath::findPath(openGrid(4), 4, {0, 0}, {4, 0}).empty());
    EXPECT_TRUE(APath::findPath(openGrid(3), 4, {0, 0}, {1, 0}).empty());
}

TEST(HexPathSearch, EqualCostsTakeTheLastPushed) {
    // From (0,1): (0,2) and (0,0) both have F 40, (0,0) pushed later is tried first; (1,0) with
    // F 30 comes before them and reaches (2,1) directly.
    std::vector<int> grid = openGrid(4);
    // With (1,1) walled, (1,0) is the one cell that touches both (0,1) and (2,1), which makes the
    // two-step route unique.
    grid[1 * 4 + 1] = kGridWall;
    EXPECT_EQ(APath::findPath(grid, 4, {0, 1}, {2, 1}), (Cells{{0, 1}, {1, 0}, {2, 1}}));
}

// Breadth-first reachability over the same neighbours, for the property check below.
bool reachable(const std::vector<int>& grid, int n, CellPos a, CellPos b) {
    // Cells are marked when queued, not when taken out, so none enters the queue twice.
    std::vector<bool> seen(grid.size());
    std::deque<CellPos> queue{a};
    seen[static_cast<size_t>(a.x * n + a.y)] = true;
    while (!queue.empty()) {
        const CellPos p = queue.front();
        queue.pop_front();
        if (p == b) return true;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const CellPos q{p.x + dx, p.y + dy};
                // The bounds test has to come before the index is computed, since a negative row
                // would otherwise land in the previous column. isValidDir then cuts the eight
                // surrounding cells down to the six hexagon neighbours.
                if (q.x < 0 || q.y < 0 || q.x >= n || q.y >= n || !isValidDir(p, q)) continue;
                const size_t i = static_cast<size_t>(q.x * n + q.y);
                // The target may be a wall and the start is never tested, matching the rule of
                // findPath. Without this exception the two would disagree whenever a random end
                // falls on a wall.
                if (seen[i] || (grid[i] == kGridWall && !(q == b))) continue;
                seen[i] = true;
                queue.push_back(q);
            }
        }
    }
    return false;
}

TEST(HexPathSearch, RoutesAreWalkableAndFoundWhenTheyExist) {
    // mt19937 gives the same sequence for a seed on every platform, so a failing round number can
    // be reproduced.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        // Sizes run from 4 to 8. About a third of the cells become walls, which yields both
        // connected and separated pairs.
        const int n = 4 + round % 5;
        std::vector<int> grid = openGrid(n);
        for (int& v : grid) v = rng() % 3 == 0 ? kGridWall : kGridFree;
        const CellPos a{static_cast<int>(rng() % n), static_cast<int>(rng() % n)};
        const CellPos b{static_cast<int>(rng() % n), static_cast<int>(rng() % n)};
        if (a == b) continue;
        const Cells route = APath::findPath(grid, n, a, b);
        EXPECT_EQ(APath::findPath(grid, n, a, b), route) << "deterministic";
        EXPECT_EQ(!route.empty(), reachable(grid, n, a, b)) << "round " << round;
        if (route.empty()) continue;
        EXPECT_EQ(route.front(), a);
        EXPECT_EQ(route.back(), b);
        for (size_t i = 1; i < route.size(); ++i) {
            EXPECT_TRUE(isValidDir(route[i - 1], route[i]));
            // Just the cells between the ends have to be free, because either end may have been
            // drawn as a wall.
            if (i + 1 < route.size()) {
                EXPECT_NE(grid[static_cast<size_t>(route[i].x * n + route[i].y)], kGridWall);
            }
        }
    }
}

TEST(HexPlay, MissingCellsAreNoCells) {
    HexagonConnectModel m = boardOf(kColumns);
    EXPECT_EQ(m.getModeConnectpieceDataByPos({1, 4}), nullptr);
    EXPECT_FALSE(m.touchBegan({1, 4}).accepted);
    EXPECT_FALSE(m.touchBegan({-1, 0}).accepted) << "no clamping to the edge";
    EXPECT_EQ(m.transformPos({5, 2}), (CellPos{5, 2}));
    // The A* grid walls the missing cells.
    const std::vector<int> grid = m.initCollide({0, 1}, {2, 2});
    EXPECT_EQ(grid[1 * 5 + 4], kGridWall);
    EXPECT_EQ(grid[0 * 5 + 0], kGridWall) << "a dot";
    EXPECT_EQ(grid[0 * 5 + 1], kGridStart);
    EXPECT_EQ(grid[2 * 5 + 2], kGridEnd);
}

TEST(HexPlay, AGapRouteOnAnOddBoardGoesRoundTheMissingCell) {
    // (0,4) and (2,4) sit either side of the missing (1,4); the route goes round it.
    const HexagonConnectModel m = boardOf(kColumns);
    const Cells route = m.findPath({0, 4}, {2, 4});
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.front(), (CellPos{0, 4}));
    EXPECT_EQ(route.back(), (CellPos{2, 4}));
    for (CellPos p : route) EXPECT_NE(p, (CellPos{1, 4}));
}

TEST(HexPlay, AJumpFillsTheRouteInWalkingOrder) {
    HexagonConnectModel m = boardOf(kColumns);
    ASSERT_TRUE(m.touchBegan({0, 0}).accepted);
    // One move skips two cells, so the model has to add (0,1), (0,2) and (0,3) itself, in that
    // order.
    m.touchMove({0, 3});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    EXPECT_EQ(m.getLastCell(), (CellPos{0, 3}));
    m.touchMove({2, 4});  // a dot more than one cell away: nothing
    EXPECT_EQ(pathOf(m, 0).size(), 4u);
    // The stroke stops at (0,3), next to its own dot (0,4), and the release adds that dot.
    m.touchEnd();
    EXPECT_TRUE(m.isFullConnect(0)) << "(0,4) completes it";
}

TEST(HexPlay, AJumpThreeColumnsAwayTakesTheSearchRoute) {
    HexagonConnectModel m = boardOf(kColumns);
    ASSERT_TRUE(m.touchBegan({0, 0}).accepted);
    m.touchMove({3, 1});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}}));
    for (CellPos p : pathOf(m, 0)) EXPECT_EQ(m.getModeConnectpieceDataByPos(p)->colour, 0);
}

TEST(HexPlay, BlockedRoutesJoinNothing) {
    HexagonConnectModel m = boardOf(kColumns);
    // The finished path of colour 1 fills column 1, which then works as a wall between (0,0) and
    // (2,2). The stroke keeps just its starting dot.
    draw(m, kColumns[1]);
    ASSERT_TRUE(m.touchBegan({0, 0}).accepted);
    m.touchMove({2, 2});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}}));
}

TEST(HexPlay, AJumpOntoAnotherColourTakesItOverAndCutsAtRelease) {
    HexagonConnectModel m = boardOf(kColumns);
    draw(m, {{2, 0}, {2, 1}, {2, 2}});
    ASSERT_TRUE(m.touchBegan({0, 0}).accepted);
    m.touchMove({0, 1});
    // (2,2) already belongs to colour 2, yet it can be reached because the end of a search is not
    // treated as a wall. The route goes through the free cell (1,1).
    m.touchMove({2, 2});
    EXPECT_EQ(pathOf(m, 0), (Cells{{0, 0}, {0, 1}, {1, 1}, {2, 2}}));
    m.touchEnd();
    // Colour 2 loses the taken cell and keeps what came before it, (2,0) and (2,1).
    EXPECT_EQ(pathOf(m, 2), (Cells{{2, 0}, {2, 1}}));
    EXPECT_EQ(m.getModeConnectpieceDataByPos({2, 2})->colour, 0);
}

TEST(HexPlay, ReleaseCompletesAlongADiagonal) {
    HexagonConnectModel m = boardOf(kDiagonal);
    // The stroke stops at (0,1), which touches the dot (1,0) diagonally, so the release completes
    // the colour although (0,0) was passed over.
    const ReleaseResult r = draw(m, {{0, 3}, {0, 2}, {0, 1}});
    EXPECT_EQ(r.completedColour, 0);
    EXPECT_EQ(pathOf(m, 0).back(), (CellPos{1, 0}));
}

TEST(HexPlay, JoinedButNotFullAndWinCount) {
    HexagonConnectModel m = boardOf(kDiagonal);
    std::vector<CellPos> empty;
    EXPECT_FALSE(m.checkIsFull(empty));
    draw(m, {{0, 3}, {0, 2}, {0, 1}});  // skips (0,0)
    for (size_t k = 1; k < kDiagonal.size(); ++k) draw(m, kDiagonal[k]);
    EXPECT_FALSE(m.isWon());
    // A true result here means that the colours are joined, not that the board is covered; the
    // cells still open come back in the vector. A win needs that vector to be empty too.
    ASSERT_TRUE(m.checkIsFull(empty));
    EXPECT_EQ(empty, (Cells{{0, 0}}));

    HexagonConnectModel odd = boardOf(kColumns);
    ReleaseResult last;
    for (const Cells& p : kColumns) last = draw(odd, p);
    EXPECT_TRUE(last.won) << "23 cells cover a board of 5";
    // A won board takes no further strokes.
    EXPECT_FALSE(odd.touchBegan({0, 0}).accepted);
}

TEST(HexPlay, HintsLockAndSurviveAReset) {
    HexagonConnectModel m = boardOf(kDiagonal);
    const HintResult h = m.hint();
    ASSERT_TRUE(h.given);
    EXPECT_EQ(pathOf(m, h.colour), kDiagonal[static_cast<size_t>(h.colour)]);
    for (CellPos p : pathOf(m, h.colour)) EXPECT_TRUE(m.getModeConnectpieceDataByPos(p)->locked);
    // This stroke belongs to colour 2 and is there to be wiped by the reset. The check on (2,1)
    // depends on the hint having chosen another colour, since hinted cells keep theirs.
    draw(m, {{2, 0}, {2, 1}});
    m.resetLevel();
    EXPECT_EQ(pathOf(m, h.colour).size(), kDiagonal[static_cast<size_t>(h.colour)].size());
    EXPECT_EQ(m.getModeConnectpieceDataByPos({2, 1})->colour, kNoColour);
    while (m.hasHint()) ASSERT_TRUE(m.hint().given);
    EXPECT_TRUE(m.isWon());
}

// Reads one level file into its tags. A file that cannot be opened yields empty text, which fails
// to parse, so ok also reports a missing file.
std::vector<int> fileTags(int number, bool& ok) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/" + hexLevelFile(number));
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<int> tags;
    ok = !doc.HasParseError() && doc.IsObject() && doc.HasMember("root") && doc["root"].IsObject() &&
         doc["root"].HasMember("children") && doc["root"]["children"].IsArray();
    if (!ok) return tags;
    for (const auto& child : doc["root"]["children"].GetArray()) {
        // Once false, ok stays false and later children are skipped. The order of the tests
        // matters, as the tag may be read only after it is known to exist and to be an integer.
        ok = ok && child.IsObject() && child.HasMember("tag") && child["tag"].IsInt();
        if (ok) tags.push_back(child["tag"].GetInt());
    }
    return tags;
}

TEST(HexShippedLevels, TenFilesDecodeAndAreSolvable) {
    EXPECT_EQ(hexLevelFile(3), "Game_ConnectHexagon/level3.csb");
    for (int number = 1; number <= 10; ++number) {
        bool ok = false;
        const std::vector<int> tags = fileTags(number, ok);
        ASSERT_TRUE(ok) << hexLevelFile(number);
        auto level = decodeHexLevel(tags);
        ASSERT_TRUE(level) << number;
        EXPECT_LE(level->solutionPaths.size(), 14u);

        // Each level is solved three ways on a fresh model: by its solution paths, by hints alone,
        // and by following the tutorial guides.
        HexagonConnectModel byHand;
        ASSERT_TRUE(byHand.build(*level, false));
        for (const auto& [colour, path] : level->solutionPaths) {
            ASSERT_TRUE(byHand.onTouchBegan(1, path.front())) << number;
            for (size_t i = 1; i < path.size(); ++i) byHand.onTouchMove(1, path[i]);
            byHand.onTouchEnd(1);
        }
        EXPECT_TRUE(byHand.isWon()) << number;

        HexagonConnectModel byHints;
        ASSERT_TRUE(byHints.build(*level, false));
        while (byHints.hasHint()) ASSERT_TRUE(byHints.hint().given);
        EXPECT_TRUE(byHints.isWon()) << number << " by hints";

        HexagonConnectModel tutorial;
        ASSERT_TRUE(tutorial.build(*level, true));
        while (!tutorial.getGuidePaths().empty()) {
            // Copied on purpose: the loop ends because finished guides leave the map, so a
            // reference into it could dangle while the stroke is still being played.
            const Cells guide = tutorial.getGuidePaths().begin()->second;
            ASSERT_TRUE(tutorial.touchBegan(guide.front()).guideTaken) << number;
            for (size_t i = 1; i < guide.size(); ++i) tutorial.touchMove(guide[i]);
            ASSERT_EQ(tutorial.touchEnd().guide, GuideOutcome::Matched) << number;
        }
        EXPECT_TRUE(tutorial.isWon()) << number << " by its guides";
    }
    // Set to true first, so the false below must come from the failed read.
    bool ok = true;
    fileTags(11, ok);
    EXPECT_FALSE(ok) << "ten files only";
}

}  // namespace
}  // namespace colorlink
