/*
 * Builds small node graphs from table rows and checks that the one-stroke puzzle parses levels,
 * places nodes and handles drawing, undo, hints and tutorials. Nodes and answer are written into
 * records, parsed through a lookup and built into a model, which is then driven by points on the
 * screen. A release has two phases: after touchEnded returns true the model is busy until
 * finishRelease, and a hint likewise waits for finishHintReveal. Node numbers count from 1,
 * whereas visited, pulse, ripple and cue values are indices from 0, so node 3 appears as 2. The
 * last test plays the table from the assets folder.
 */
#include "puzzles/line/onestroke/one_stroke_model.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "build_config.h"

namespace onestroke {
namespace {

// A node for a test level: column, row counted from the bottom, and its number. Columns 0 to 6 are
// for nodes, because field 7 of a record is where the answer goes.
struct CellNumber {
    int x;
    int y;
    int number;
};

using Rows = std::map<int, LineRow>;

// The nine records of a level id holding these nodes and the answer.
Rows rowsOf(int levelId, const std::vector<CellNumber>& nodes, const std::string& answer) {
    Rows rows;
    for (int m = 0; m < kRows; ++m) {
        LineRow row;
        // Records run from the top row down, so m = 0 holds y = 8 and m = 8 holds y = 0. Fields
        // without a node stay empty strings.
        for (const CellNumber& n : nodes)
            if (n.y == kRows - 1 - m) row[static_cast<size_t>(n.x)] = std::to_string(n.number);
        if (m == 0) row[7] = answer;
        // Level 1 owns ids 1 to 9, level 2 ids 10 to 18, level 5 ids 37 to 45.
        rows[9 * levelId - 8 + m] = row;
    }
    return rows;
}

// The lambda refers to the caller's rows and hands out pointers into them, so the rows must
// outlive the lookup. Passing a temporary works just within the one expression that also does the
// parsing.
LineLookup lookupOf(const Rows& rows) {
    return [&rows](int id) -> const LineRow* {
        auto it = rows.find(id);
        return it == rows.end() ? nullptr : &it->second;
    };
}

const OneStrokeGeometry kGeometry = OneStrokeGeometry::make(1080, 1920);

// The level id matters beyond the record ids: together with the tutorial flag it selects the
// scripted stroke, which the tests use for levels 1 and 2. The default of 5 avoids both.
OneStrokeModel boardOf(const std::vector<CellNumber>& nodes, const std::string& answer, int levelId = 5,
                       bool tutorial = false) {
    const Rows rows = rowsOf(levelId, nodes, answer);
    auto level = parseOneStrokeLevel(levelId, lookupOf(rows));
    EXPECT_TRUE(level) << answer;
    OneStrokeModel m;
    if (level) {
        EXPECT_TRUE(m.build(*level, levelId, tutorial, kGeometry));
    }
    return m;
}

// Relies on nodes() being sorted by number without gaps, so that number n sits at index n - 1.
Point at(const OneStrokeModel& m, int number) {
    return m.nodes()[static_cast<size_t>(number) - 1].centre;
}

// Press on the first number, drag over the others, release.
void stroke(OneStrokeModel& m, const std::vector<int>& numbers, bool release = true) {
    m.touchBegan(at(m, numbers.front()));
    for (size_t i = 1; i < numbers.size(); ++i) m.touchMoved(at(m, numbers[i]));
    if (release && m.touchEnded()) m.finishRelease();
}

// A square 1-2-3-4 with the diagonal 1-3: nodes 1 and 3 are odd.
const std::vector<CellNumber> kSquare = {{1, 1, 1}, {2, 1, 2}, {2, 2, 3}, {1, 2, 4}};
// Five edges: 1-2, 2-3, 3-4, 4-1 and 1-3. There is no edge between 2 and 4, which the drawing test
// uses as a refused step.
const char* kSquareAnswer = "1.2.3.4.1.3";

TEST(OneStrokeLevel, RowValues) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading spaces and a sign are accepted, reading stops at the first character that is no
    // digit, text without a number gives 0, and a value too large is held at INT_MAX.
    for (const Case& c : std::vector<Case>{
             {"", 0}, {"12", 12}, {"  7x", 7}, {"-3", -3}, {"+4", 4}, {"abc", 0}, {"99999999999", INT_MAX}}) {
        EXPECT_EQ(readRowValue(c.text), c.value) << c.text;
    }
}

TEST(OneStrokeLevel, RowsFromTopToBottomAndTheAnswer) {
    const Rows rows = rowsOf(3, {{0, 0, 1}, {6, 8, 2}, {3, 4, 3}}, "1.3.2");
    // Level 3 owns ids 19 to 27, so 27 is its last record.
    ASSERT_TRUE(rows.count(27));
    EXPECT_EQ(rows.at(27)[0], "1") << "record 9L is the bottom row";
    auto level = parseOneStrokeLevel(3, lookupOf(rows));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->grid[0], 1);
    // The grid is stored column by column, nine rows each: node 2 at (6,8) is index 6 * 9 + 8 =
    // 62.
    EXPECT_EQ(level->grid[6 * 9 + 8], 2);
    EXPECT_EQ(level->grid[3 * 9 + 4], 3);
    EXPECT_EQ(level->answer, (std::vector<int>{1, 3, 2}));
    // A level without an answer is still valid. Edges come from the answer alone, so its board has
    // nodes and nothing to draw.
    for (const char* none : {"", "null"}) {
        auto empty = parseOneStrokeLevel(3, lookupOf(rowsOf(3, {{0, 0, 1}}, none)));
        ASSERT_TRUE(empty) << none;
        EXPECT_TRUE(empty->answer.empty());
        OneStrokeModel m;
        ASSERT_TRUE(m.build(*empty, 3, false, kGeometry));
        EXPECT_EQ(m.edgeCount(), 0);
    }
}

TEST(OneStrokeLevel, RejectsBrokenLevels) {
    struct Case {
        const char* what;
        std::vector<CellNumber> nodes;
        std::string answer;
    };
    // Each case should break one rule of the format. In the last, 1.2.1 walks the edge 1-2 back
    // again; edges have no direction, so this counts as the same edge twice.
    for (const Case& c : std::vector<Case>{
             {"number twice", {{0, 0, 1}, {1, 0, 1}}, "1.1"},
             {"numbers with a gap", {{0, 0, 1}, {1, 0, 3}}, "1.3"},
             {"answer names no node", {{0, 0, 1}, {1, 0, 2}}, "1.2.3"},
             {"a step onto itself", {{0, 0, 1}, {1, 0, 2}}, "1.1.2"},
             {"an edge twice", {{0, 0, 1}, {1, 0, 2}}, "1.2.1"},
         }) {
        EXPECT_FALSE(parseOneStrokeLevel(2, lookupOf(rowsOf(2, c.nodes, c.answer)))) << c.what;
    }
    Rows missing = rowsOf(2, {{0, 0, 1}, {1, 0, 2}}, "1.2");
    // Level 2 owns ids 10 to 18, and 14 is a middle row with no node in it. Even a blank record
    // has to be present, or the level is refused.
    missing.erase(14);
    EXPECT_FALSE(parseOneStrokeLevel(2, lookupOf(missing))) << "a missing record";
    // Level 0 would ask for ids -8 to 0.
    EXPECT_FALSE(parseOneStrokeLevel(0, lookupOf(missing)));
}

TEST(OneStrokeBoard, NodesEdgesJoinedAndOddLists) {
    OneStrokeModel triangle = boardOf({{2, 3, 1}, {4, 3, 2}, {3, 5, 3}}, "1.2.3.1");
    // A closed loop of three edges: every node has two, so no node is odd and a stroke ends where
    // it began.
    EXPECT_EQ(triangle.edgeCount(), 3);
    for (const Node& n : triangle.nodes()) EXPECT_EQ(n.joined.size(), 2u);
    EXPECT_TRUE(triangle.oddList().empty());

    // Odd nodes in build order: node 4 stands left of node 2.
    OneStrokeModel path = boardOf({{1, 0, 4}, {2, 0, 1}, {3, 0, 3}, {4, 0, 2}}, "4.1.3.2");
    // Nodes 4 and 2 are the ends of the chain 4-1-3-2 and have one edge each. The list follows the
    // columns from left to right, while nodes() is sorted by number, so the two orders must not be
    // mixed up.
    EXPECT_EQ(path.oddList(), (std::vector<int>{4, 2}));
    ASSERT_EQ(path.nodes().size(), 4u);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(path.nodes()[static_cast<size_t>(k)].number, k + 1);
    // Neighbours are kept in the order in which the answer meets them: 4 before node 1, then 3
    // after it.
    EXPECT_EQ(path.nodes()[0].joined, (std::vector<int>{4, 3}));
}

TEST(OneStrokeBoard, GeometryAndBars) {
    // Seven columns of 131 are centred on x = 540, so the left edge is at 81.5. The nine rows are
    // centred on y = 960 and then raised by 70.
    EXPECT_FLOAT_EQ(kGeometry.originX, 540 - 3.5f * 131);
    EXPECT_FLOAT_EQ(kGeometry.originY, 960 - 4.5f * 131 + 70);
    const Point a = kGeometry.centre(2 * 9 + 3);
    EXPECT_FLOAT_EQ(a.x, kGeometry.originX + 2 * 131 + 65.5f);
    EXPECT_FLOAT_EQ(a.y, kGeometry.originY + 3 * 131 + 65.5f);
    struct Case {
        int cell;
        float rotation;
        float length;
    };
    // From cell (2,3) the targets are the cell to the right, the one above and the one diagonally
    // between. Rotation is 0 for up and grows clockwise, and the diagonal bar is 131 times the
    // root of 2 long.
    for (const Case& c :
         std::vector<Case>{{3 * 9 + 3, 90, 131}, {2 * 9 + 4, 0, 131}, {3 * 9 + 4, 45, 185.262f}}) {
        const Bar bar = barBetween(a, kGeometry.centre(c.cell));
        EXPECT_NEAR(bar.rotation, c.rotation, 1e-3);
        EXPECT_NEAR(bar.length, c.length, 1e-2);
    }
}

TEST(OneStrokeStroke, ReachAndLowestNumber) {
    OneStrokeModel m = boardOf({{1, 1, 2}, {2, 1, 1}}, "1.2");
    const Point two = at(m, 2);
    // A node is hit up to and including 88 from its centre; half a unit more misses it. Node 2 is
    // returned as index 1.
    EXPECT_EQ(m.nodeAt({two.x - 88, two.y}), 1);
    EXPECT_EQ(m.nodeAt({two.x - 88.5f, two.y}), -1);
    // Nodes are 131 apart, less than twice the reach, so their areas overlap. At 65.5 both are in
    // range and the lower number decides, whatever their order on the board.
    EXPECT_EQ(m.nodeAt({two.x + 65.5f, two.y}), 0) << "midway: node 1 wins";
    EXPECT_TRUE(m.touchBegan({two.x - 88.5f, two.y}).taken) << "taken even off the nodes";
    // A touch off the nodes is taken, but with no stroke to continue it starts none.
    EXPECT_TRUE(m.pieces().empty());
}

// A start on an odd node must end on the other odd one, and a board with no odd nodes ends at its
// start. Starting on an even node although odd ones exist selects the last in the odd list.
TEST(OneStrokeStroke, EndNumberFromTheOddList) {
    struct Case {
        std::vector<CellNumber> nodes;
        const char* answer;
        int start;
        int end;
    };
    const std::vector<CellNumber> line = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}};
    for (const Case& c : std::vector<Case>{
             {kSquare, kSquareAnswer, 1, 3},
             {kSquare, kSquareAnswer, 3, 1},
             {{{2, 3, 1}, {4, 3, 2}, {3, 5, 3}}, "1.2.3.1", 2, 2},
             {line, "2.1.3.4", 1, 4},  // odd list [2, 4]; node 1 is even
         }) {
        OneStrokeModel m = boardOf(c.nodes, c.answer);
        m.touchBegan(at(m, c.start));
        EXPECT_EQ(m.startNumber(), c.start) << c.answer;
        // The end number is already fixed at touch down, before any edge is drawn.
        EXPECT_EQ(m.endNumber(), c.end) << c.answer << " from " << c.start;
    }
}

TEST(OneStrokeStroke, DrawReleaseContinueAndSolve) {
    OneStrokeModel m = boardOf(kSquare, kSquareAnswer);
    // Released before any join: nothing is left.
    m.touchBegan(at(m, 1));
    // Between touchEnded and finishRelease the loose piece still exists, so undo has to wait.
    ASSERT_TRUE(m.touchEnded());
    EXPECT_TRUE(m.isBusy());
    EXPECT_FALSE(m.undo()) << "busy during the release";
    m.finishRelease();
    EXPECT_TRUE(m.pieces().empty());
    // Without a joined edge the start node is forgotten as well, so the next stroke may begin at
    // another node.
    EXPECT_TRUE(m.visited().empty());
    EXPECT_EQ(m.pulseNode(), -1);

    m.touchBegan(at(m, 1));
    EXPECT_TRUE(m.touchMoved(at(m, 4)).joined) << "1-4 is an edge";
    EXPECT_FALSE(m.touchMoved(at(m, 2)).joined) << "4-2 is no edge";
    EXPECT_FALSE(m.touchMoved(at(m, 1)).joined) << "4-1 is drawn";
    // Node 3 can be joined straight away, since the two refused moves left node 4 as the current
    // one.
    const StrokeResult joined = m.touchMoved(at(m, 3));
    EXPECT_TRUE(joined.joined);
    EXPECT_EQ(joined.rippleNode, 2);
    // Two fixed edges, 1-4 and 4-3, plus the loose piece that follows the finger. The release
    // removes just the loose one.
    EXPECT_EQ(m.pieces().size(), 3u);
    EXPECT_FALSE(m.pieces().back().fixed());
    ASSERT_TRUE(m.touchEnded());
    m.finishRelease();
    EXPECT_EQ(m.pieces().size(), 2u);
    EXPECT_EQ(m.visited().size(), 3u);
    // A finger anywhere continues from the current node.
    m.touchBegan({10, 10});
    ASSERT_EQ(m.pieces().size(), 3u);
    EXPECT_EQ(m.pieces().back().from, 2);
    EXPECT_FLOAT_EQ(m.pieces().back().tip.x, 10);
    m.touchMoved(at(m, 2));
    m.touchMoved(at(m, 1));
    const StrokeResult last = m.touchMoved(at(m, 3));
    // The edges 3-2, 2-1 and 1-3 bring the total to five, which solves the board without a
    // release. From then on it stays busy and refuses touches, hints and a reset.
    EXPECT_TRUE(last.solved);
    EXPECT_TRUE(m.isSolved());
    EXPECT_TRUE(m.isBusy());
    EXPECT_FALSE(m.touchBegan(at(m, 1)).taken);
    EXPECT_FALSE(m.hasHint());
    EXPECT_FALSE(m.resetLevel());
}

// On the chain 1-2-3 a start in the middle can never cover both edges. After 2-1 node 1 has no
// edge left while 2-3 is undrawn, so the very first join is both valid and a dead end.
TEST(OneStrokeStroke, DeadEndAndWrongStart) {
    const std::vector<CellNumber> line = {{1, 0, 1}, {2, 0, 2}, {3, 0, 3}};
    OneStrokeModel m = boardOf(line, "1.2.3");
    m.touchBegan(at(m, 2));
    EXPECT_EQ(m.endNumber(), 3);
    const StrokeResult r = m.touchMoved(at(m, 1));
    EXPECT_TRUE(r.joined);
    EXPECT_TRUE(r.deadEnd);
    EXPECT_FALSE(r.solved);
}

TEST(OneStrokeUndo, StepsBackEdgeByEdge) {
    OneStrokeModel m = boardOf(kSquare, kSquareAnswer);
    m.touchBegan(at(m, 1));
    m.touchMoved(at(m, 2));
    EXPECT_FALSE(m.undo()) << "refused while a finger draws";
    m.touchMoved(at(m, 3));
    ASSERT_TRUE(m.touchEnded());
    m.finishRelease();
    ASSERT_TRUE(m.undo());
    EXPECT_EQ(m.pieces().size(), 1u);
    // Edge 2-3 is gone and node 2, index 1, is current again. An edge is noted in the used list of
    // both its nodes, so undo has to clear both entries.
    EXPECT_EQ(m.visited(), (std::vector<int>{0, 1}));
    EXPECT_EQ(m.currentIndex(), 1);
    EXPECT_EQ(m.pulseNode(), 1);
    EXPECT_EQ(m.nodes()[1].used, (std::vector<int>{1}));
    EXPECT_TRUE(m.nodes()[2].used.empty());
    ASSERT_TRUE(m.undo());
    EXPECT_TRUE(m.pieces().empty());
    // Undoing the first edge also removes the start node; a single visited node without an edge
    // never remains at rest.
    EXPECT_TRUE(m.visited().empty());
    EXPECT_EQ(m.pulseNode(), -1);
    for (const Node& n : m.nodes()) EXPECT_TRUE(n.used.empty());
    EXPECT_FALSE(m.undo());
}

// The stroke's lists stay consistent whatever the player does.
TEST(OneStrokeUndo, InvariantsHoldUnderRandomPlay) {
    std::mt19937 rng(11);
    for (int round = 0; round < 40; ++round) {
        OneStrokeModel m = boardOf(kSquare, kSquareAnswer);
        for (int move = 0; move < 60 && !m.isSolved(); ++move) {
            // Half of the picks are nodes. The others lie at y = 900, which is 132 above the upper
            // nodes at 768 and so beyond their reach of 88: they move the loose piece without
            // joining anything.
            const int pick = static_cast<int>(rng() % 8);
            const Point p = pick < 4 ? at(m, pick + 1) : Point{static_cast<float>(rng() % 1080), 900};
            // Calls come in any order, including moves and releases with no touch down, which the
            // model has to tolerate.
            switch (rng() % 5) {
                case 0:
                    m.touchBegan(p);
                    break;
                case 1:
                case 2:
                    m.touchMoved(p);
                    break;
                case 3:
                    if (m.touchEnded()) m.finishRelease();
                    break;
                default:
                    m.undo();
                    break;
            }
            size_t used = 0;
            for (const Node& n : m.nodes()) used += n.used.size();
            size_t fixed = 0;
            for (const Piece& piece : m.pieces()) fixed += piece.fixed() ? 1 : 0;
            // Each fixed edge is recorded once at each of its two nodes.
            EXPECT_EQ(used, 2 * fixed);
            // While drawing, n fixed edges mean n + 1 visited nodes and n + 1 pieces, the last
            // being the loose one. The check for pieces is needed because a touch off the nodes
            // can be drawing with no stroke yet.
            if (m.isDrawing() && !m.pieces().empty() && !m.isSolved()) {
                EXPECT_EQ(m.pieces().size(), m.visited().size());
                EXPECT_FALSE(m.pieces().back().fixed());
            } else if (!m.isDrawing() && !m.isSolved()) {
                EXPECT_EQ(fixed, m.pieces().size());
                // At rest there is no loose piece, so visited nodes are one more than the edges,
                // or none if nothing is drawn.
                EXPECT_EQ(m.visited().size(), m.pieces().empty() ? 0u : m.pieces().size() + 1);
            }
        }
    }
}

TEST(OneStrokeHint, ThreePositionsAPressAndCyclingNumbers) {
    const std::vector<CellNumber> box = {{1, 1, 1}, {2, 1, 2}, {2, 2, 3}, {1, 2, 4}};
    OneStrokeModel m = boardOf(box, "1.2.3.4.1");
    stroke(m, {1, 2});
    ASSERT_TRUE(m.hasHint());
    // A hint reveals the next three positions of the answer and returns the node numbers standing
    // there. The answer has five, so the second hint gets the remaining two.
    EXPECT_EQ(m.hint(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(m.isBusy());
    EXPECT_TRUE(m.visited().empty()) << "the stroke is cleared";
    EXPECT_FALSE(m.resetLevel()) << "not during a reveal";
    m.finishHintReveal();
    EXPECT_TRUE(m.pieces().empty());
    ASSERT_EQ(m.hintLabels().size(), 3u);
    EXPECT_EQ(m.hintLabels()[2].text, 3);

    EXPECT_EQ(m.hint(), (std::vector<int>{4, 1}));
    m.finishHintReveal();
    ASSERT_EQ(m.hintLabels().size(), 4u);
    const HintLabel& one = m.hintLabels()[0];
    // Labels belong to nodes, not positions. The closed loop passes node 1 at positions 1 and 5,
    // so its label holds both and shows the newest first.
    EXPECT_EQ(one.orders, (std::vector<int>{1, 5}));
    EXPECT_EQ(one.text, 5);
    // Each tick shows the next position of a node that has several, wrapping round: 5, 1, 5.
    m.tickHintLabels();
    EXPECT_EQ(m.hintLabels()[0].text, 1);
    m.tickHintLabels();
    EXPECT_EQ(m.hintLabels()[0].text, 5);
    EXPECT_EQ(m.hintLabels()[1].text, 2) << "single numbers stay";
    EXPECT_FALSE(m.hasHint()) << "all five positions revealed: free and nothing";
    EXPECT_TRUE(m.hint().empty());

    // Reset keeps the numbers, shown at once.
    stroke(m, {1, 2});
    ASSERT_TRUE(m.resetLevel());
    EXPECT_TRUE(m.pieces().empty());
    // Five positions are revealed but they share four labels. The reset also puts a cycling label
    // back on its latest number.
    EXPECT_EQ(m.hintCount(), 5);
    ASSERT_EQ(m.hintLabels().size(), 4u);
    for (const HintLabel& l : m.hintLabels()) EXPECT_TRUE(l.shown);
    EXPECT_EQ(m.hintLabels()[0].orders, (std::vector<int>{1, 5}));
    EXPECT_EQ(m.hintLabels()[0].text, 5);
    stroke(m, {1, 2, 3, 4, 1}, false);
    EXPECT_TRUE(m.isSolved());
}

TEST(OneStrokeTutorial, LevelOneDemandsItsStroke) {
    OneStrokeModel m = boardOf({{2, 3, 1}, {4, 3, 2}, {3, 5, 3}}, "1.2.3.1", 1, true);
    ASSERT_TRUE(m.tutorialRunning());
    EXPECT_EQ(m.tutorialStartCue().kind, TutorialCue::Kind::Loop);
    m.touchBegan(at(m, 2));
    // The tutorial refuses a start on node 2, although the closed loop could be solved from any
    // node.
    EXPECT_TRUE(m.pieces().empty()) << "only node 1 starts";
    EXPECT_EQ(m.tutorialStartCue().fromNode, 0) << "the finger starts where a stroke may start";
    EXPECT_EQ(m.tutorialStartCue().toNode, 1);
    m.touchBegan(at(m, 1));
    ASSERT_EQ(m.pieces().size(), 1u);
    StrokeResult r = m.touchMoved(at(m, 2));
    EXPECT_TRUE(r.joined);
    EXPECT_EQ(r.cue.kind, TutorialCue::Kind::Loop);
    EXPECT_EQ(r.cue.toNode, 2);
    r = m.touchMoved(at(m, 3));
    EXPECT_EQ(r.cue.toNode, 0);
    EXPECT_TRUE(m.touchMoved(at(m, 1)).solved);

    // The same loop run the other way round; the finger follows the player's way.
    OneStrokeModel back = boardOf({{2, 3, 1}, {4, 3, 2}, {3, 5, 3}}, "1.2.3.1", 1, true);
    // The script accepts either direction round the loop. After 1-3 the cue leads from index 2 to
    // index 1, that is from node 3 to node 2.
    back.touchBegan(at(back, 1));
    r = back.touchMoved(at(back, 3));
    EXPECT_TRUE(r.joined);
    EXPECT_EQ(r.cue.fromNode, 2);
    EXPECT_EQ(r.cue.toNode, 1);
    EXPECT_TRUE(back.touchMoved(at(back, 2)).joined);
    EXPECT_TRUE(back.touchMoved(at(back, 1)).solved);
}

TEST(OneStrokeTutorial, LevelTwoTeachesTheUndo) {
    const std::vector<CellNumber> nodes = {{1, 4, 1}, {3, 6, 2}, {3, 2, 3}, {5, 4, 4}, {5, 1, 5}};
    OneStrokeModel m = boardOf(nodes, "2.4.5.3.1.2.3.4", 2, true);
    ASSERT_TRUE(m.tutorialRunning());
    // The build itself has laid 2-4, 4-5 and 5-3, so the player takes over at node 3 with the
    // start and end numbers already fixed.
    EXPECT_EQ(m.pieces().size(), 3u);
    EXPECT_EQ(m.visited(), (std::vector<int>{1, 3, 4, 2}));
    EXPECT_EQ(m.currentIndex(), 2);
    EXPECT_EQ(m.pulseNode(), 2);
    EXPECT_EQ(m.tutorialStep(), 3);
    EXPECT_EQ(m.startNumber(), 2);
    EXPECT_EQ(m.endNumber(), 4);

    m.touchBegan(at(m, 3));
    EXPECT_FALSE(m.touchMoved(at(m, 1)).joined) << "3 -> 4 is demanded";
    // Node 4 has edges to 2, 5 and 3, all drawn after this step, while the triangle 3-1-2 is still
    // open. It is a real dead end, but the tutorial answers with the undo cue in place of the
    // deadEnd flag.
    const StrokeResult dead = m.touchMoved(at(m, 4));
    EXPECT_TRUE(dead.joined);
    EXPECT_FALSE(dead.deadEnd) << "no popup during a tutorial";
    EXPECT_EQ(dead.cue.kind, TutorialCue::Kind::UndoButton);
    ASSERT_TRUE(m.touchEnded());
    m.finishRelease();
    TutorialCue cue;
    // Just this one undo is allowed. It returns to node 3, and the next cue points to node 1,
    // where the triangle begins.
    ASSERT_TRUE(m.undo(&cue));
    EXPECT_EQ(cue.kind, TutorialCue::Kind::Loop);
    EXPECT_EQ(cue.fromNode, 2);
    EXPECT_EQ(cue.toNode, 0);
    EXPECT_EQ(m.tutorialStep(), 5);
    EXPECT_FALSE(m.undo()) << "a second undo is refused";
    // The finger stays down after the triangle, so the final move to node 4 belongs to the same
    // stroke.
    stroke(m, {3, 1, 2, 3}, false);
    EXPECT_TRUE(m.touchMoved(at(m, 4)).solved);

    // Run the other way round, the triangle still ends on node 3 and then 4; 3 -> 4 before the
    // triangle would strand its edges and is refused.
    OneStrokeModel back = boardOf(nodes, "2.4.5.3.1.2.3.4", 2, true);
    back.touchBegan(at(back, 3));
    back.touchMoved(at(back, 4));
    ASSERT_TRUE(back.touchEnded());
    back.finishRelease();
    ASSERT_TRUE(back.undo());
    back.touchBegan(at(back, 3));
    EXPECT_FALSE(back.touchMoved(at(back, 4)).joined);
    for (int n : {2, 1, 3}) EXPECT_TRUE(back.touchMoved(at(back, n)).joined) << n;
    EXPECT_TRUE(back.touchMoved(at(back, 4)).solved);
}

// Loads the table into the same form that rowsOf builds. If the file is missing or not an array
// the failure shows up as an empty map, and the row count in the test below catches it.
std::map<int, LineRow> shippedRows() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_line.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, LineRow> rows;
    EXPECT_FALSE(doc.HasParseError());
    if (doc.HasParseError() || !doc.IsArray()) return rows;
    for (const auto& r : doc.GetArray()) {
        // The size is tested before any field is read, since later indices would otherwise be out
        // of range.
        bool shaped = r.IsArray() && r.Size() == 10 && r[0].IsInt() && r[9].IsInt();
        for (rapidjson::SizeType i = 1; shaped && i <= 8; ++i) shaped = r[i].IsString();
        EXPECT_TRUE(shaped) << "fields I, 8S, I";
        if (!shaped) continue;
        LineRow row;
        // JSON field 0 is the id, so text field i of the row comes from index i + 1.
        for (size_t i = 0; i < 8; ++i) row[i] = r[static_cast<rapidjson::SizeType>(i + 1)].GetString();
        // emplace does not overwrite, so on a repeated id the first row is kept and the test
        // fails.
        EXPECT_TRUE(rows.emplace(r[0].GetInt(), row).second) << "id " << r[0].GetInt() << " twice";
    }
    return rows;
}

TEST(OneStrokeShippedLevels, EveryShippedLevelIsSolvable) {
    const std::map<int, LineRow> rows = shippedRows();
    // Twenty levels of nine records each: ids 1 to 10 and 10001 to 10010.
    EXPECT_EQ(rows.size(), 180u);
    std::vector<int> ids;
    for (int id = 1; id <= 10; ++id) ids.push_back(id);
    for (int id = 10001; id <= 10010; ++id) ids.push_back(id);
    for (int id : ids) {
        auto level = parseOneStrokeLevel(id, lookupOf(rows));
        ASSERT_TRUE(level) << id;
        // Two entries make one edge. A level without an answer would parse, but the last step
        // could then never report it as solved.
        ASSERT_GE(level->answer.size(), 2u) << id;
        for (bool tutorial : {false, true}) {
            OneStrokeModel m;
            ASSERT_TRUE(m.build(*level, id, tutorial, kGeometry));
            // Tutorial level 2 lays its first three edges itself and has the player undo a dead end.
            const size_t from = tutorial && id == 2 ? 3 : 0;
            if (from > 0) {
                // The dead end runs from node 3, the fourth answer entry, to node 4, the last one.
                // It has to be released before the undo, and only then does the tutorial let the
                // rest of the answer through.
                stroke(m, {level->answer[from], level->answer.back()});
                ASSERT_TRUE(m.undo()) << id;
            }
            m.touchBegan(at(m, level->answer[from]));
            StrokeResult last;
            for (size_t i = from + 1; i < level->answer.size(); ++i) {
                last = m.touchMoved(at(m, level->answer[i]));
                EXPECT_TRUE(last.joined) << id << " step " << i;
            }
            // Reports the result of the final move alone, so the board must be solved exactly on
            // the last step of the stored answer.
            EXPECT_TRUE(last.solved) << id << (tutorial ? " tutorial" : "");
        }
    }
}

}  // namespace
}  // namespace onestroke
