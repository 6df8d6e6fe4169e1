// The one-stroke screen through the touch dispatch on the shipped levels: drawing the answer solves,
// releases and the undo button, the dead-end popup and its setting, the hint numbers, both tutorial
// levels and every shipped level played to its finish.
#include "puzzles/line/onestroke/view/one_line_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "frame/mistake_popup.h"
#include "tests/support/frame_env.h"
#include "tests/support/table_sources.h"

namespace onestroke::testing {
namespace {

// The using-declarations make the three members public here, so a test can read the tutorial state
// and the finger and can tap the skip button.
class LineProbe : public xjqz_one_line_layer {
  public:
    static LineProbe* create(int gameId, int difficulty, int level) {
        auto* layer = new LineProbe();
        // A failed init is deleted by hand because autorelease has not been called yet. The null
        // then travels through open to the test, where ASSERT_NE can stop it before the layer is
        // used.
        if (!layer->init(gameId, difficulty, level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using xjqz_one_line_layer::skipButton;
    using xjqz_one_line_layer::teachingFinger;
    using xjqz_one_line_layer::teachingState;
};

// One screen per environment. The constructor installs the tables, sample art and coins first,
// because the layer made later by open relies on them. The helpers after open use the layer
// pointer without checking it, so they need an open that succeeded.
class LineEnv : public testsupport::FrameEnv {
  public:
    LineEnv() {
        testsupport::TableRecords t = testsupport::frameTables();
        // The line levels and the colour record replace their tables outright, while the mode row
        // and the texts below are appended to what frameTables supplies.
        t[LOCALSTC_line::kTable] = testsupport::jsonRecords("LOCALSTC_line.json");
        t[LOCALSTC_FillColorInfo::kTable] = {testsupport::colourRecord(2)};
        t[LOCALSTC_ModeInfo::kTable].push_back({11, 600, 306, 2, "221|222", "5|5", "0|0", 0, 0});
        auto& texts = t[LOCALSTC_Text::kTable];
        for (int id : {72, 74, 75, 82, 83}) texts.push_back({id, 0, "字", "Text " + std::to_string(id)});
        useTables(t);
        testsupport::copySampleArt(writableDir() + "assets/");
        // A known balance gives the hint test coins to spend.
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    }
    // The step of zero runs one frame without moving time on, so timed actions are still at their
    // start when the test looks. A null layer is returned as it is and never added to the scene.
    LineProbe* open(int level, int difficulty = 0) {
        layer = LineProbe::create(600, difficulty, level);
        if (layer) scene->addChild(layer);
        step(0);
        return layer;
    }
    // Node centres are in the layer's own space while the dispatcher takes world positions, so
    // each one is converted.
    eng::Vec2 at(int number) const { return layer->convertToWorldSpace(layer->nodeCentre(number)); }
    // One finger over the nodes in order, a frame between moves, then the release settles.
    void stroke(const std::vector<int>& numbers) {
        // The list must not be empty. With {1, 2, 3} the finger goes down on 1, moves to 2 and 3
        // and lifts on 3; with a single number the loop is skipped and it is a press and release
        // on the same node.
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, at(numbers.front()));
        step(1.0f / 60);
        for (std::size_t i = 1; i < numbers.size(); ++i) {
            d.touchMoved(1, at(numbers[i]));
            step(1.0f / 60);
        }
        d.touchEnded(1, at(numbers.back()));
        advance(0.1f);
    }
    const std::vector<int>& answer() const { return answer_; }
    int played(const std::string& sound) const {
        // Held in one local so that both iterators below come from the same container.
        const auto all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
    int coins() const { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    // The answer of the open level: its edges in order.
    std::vector<int> answerOf() const {
        // Edges (a,b), (b,c) give a, b, c, so n edges make n + 1 numbers. This relies on each edge
        // starting where the one before it ended. A model without edges gives an empty list, which
        // stroke cannot take.
        std::vector<int> out;
        const auto& edges = layer->model().edges();
        if (edges.empty()) return out;
        out.push_back(edges.front().first);
        for (const auto& e : edges) out.push_back(e.second);
        return out;
    }

    LineProbe* layer = nullptr;

  private:
    std::vector<int> answer_;
};

// A stroke that runs into a dead end, found by a search over copies of the model.
bool searchDeadEnd(const OneStrokeModel& m, std::vector<int>& path) {
    const Node& here = m.nodes()[static_cast<std::size_t>(m.currentIndex())];
    for (int next : here.joined) {
        // The edge to this neighbour is already drawn.
        if (std::find(here.used.begin(), here.used.end(), next) != here.used.end()) continue;
        // Each branch plays on its own copy, so going back only means popping the path, and the
        // reference to the current node stays valid.
        OneStrokeModel copy = m;
        // Node numbers start at 1 and indices at 0, so node 4 is at index 3.
        const StrokeResult r = copy.touchMoved(copy.nodes()[static_cast<std::size_t>(next - 1)].centre);
        // A refused move leads nowhere, and a solving one is a finish and not a dead end.
        if (!r.joined || r.solved) continue;
        path.push_back(next);
        if (r.deadEnd || searchDeadEnd(copy, path)) return true;
        path.pop_back();
    }
    return false;
}

// Tries every node as a start, each on a fresh copy, and returns the first stroke that gets stuck.
// An empty result means that no start leads to a dead end.
std::vector<int> deadEndStroke(const OneStrokeModel& built) {
    for (const Node& start : built.nodes()) {
        OneStrokeModel m = built;
        // The search indexes the nodes by the current index, so a start that leaves it negative
        // has to be skipped.
        if (!m.touchBegan(start.centre).taken || m.currentIndex() < 0) continue;
        std::vector<int> path{start.number};
        if (searchDeadEnd(m, path)) return path;
    }
    return {};
}

TEST(OneLineLayer, DrawingTheAnswerSolvesWithItsSoundsAndTheFinish) {
    LineEnv env;
    ASSERT_NE(env.open(3), nullptr);
    EXPECT_EQ(env.layer->nodes().size(), env.layer->model().nodes().size());
    EXPECT_EQ(env.layer->edgeSprites().size(), env.layer->model().edges().size());
    const auto answer = env.answerOf();
    env.stroke(answer);
    EXPECT_TRUE(env.layer->model().isSolved());
    // One join sound for each edge: a stroke over n nodes makes n - 1 joins.
    EXPECT_EQ(env.played("gmqz_sound66"), static_cast<int>(answer.size()) - 1);
    EXPECT_EQ(env.played("gmqz_sound65"), 1);
    EXPECT_FALSE(env.layer->pulseMarker()->isVisible());
    env.advance(1.0f);
    EXPECT_EQ(env.count("gameOver"), 1);
}

TEST(OneLineLayer, ReleaseKeepsFixedPiecesAndUndoStepsBack) {
    LineEnv env;
    env.open(4);
    const auto answer = env.answerOf();
    // A release before the first join leaves no stroke.
    env.stroke({answer[0]});
    EXPECT_TRUE(env.layer->strokePieces().empty());
    EXPECT_FALSE(env.layer->pulseMarker()->isVisible());
    env.stroke({answer[0], answer[1], answer[2]});
    // Three nodes make two pieces, and both survive the release.
    ASSERT_EQ(env.layer->strokePieces().size(), 2u);
    EXPECT_EQ(env.layer->strokePieces().back()->getColor(), env.layer->darkColour());
    env.tap(env.layer->undoButton());
    env.step(1.0f / 60);
    EXPECT_EQ(env.layer->strokePieces().size(), 1u);
    // After one undo the marker sits on the end of the remaining piece; the second undo leaves no
    // piece, so the marker hides.
    EXPECT_EQ(env.layer->pulseMarker()->getPosition(), env.layer->nodeCentre(answer[1]));
    env.tap(env.layer->undoButton());
    env.step(1.0f / 60);
    EXPECT_TRUE(env.layer->strokePieces().empty());
    EXPECT_FALSE(env.layer->pulseMarker()->isVisible());
}

TEST(OneLineLayer, ADeadEndOpensThePopupUntilItsNeverAgainButton) {
    LineEnv env;
    env.open(6);
    const auto path = deadEndStroke(env.layer->model());
    ASSERT_FALSE(path.empty()) << "level 6 has a dead end";
    env.stroke(path);
    ASSERT_NE(env.layer->mistakeLayer(), nullptr);
    env.advance(0.5f);
    // Counted before the cancel button is tapped, so that the edge it takes back shows as one
    // less.
    const std::size_t pieces = env.layer->strokePieces().size();
    env.tap(MistakePopup::cancelButton(env.layer->mistakeLayer()));
    env.advance(0.5f);
    EXPECT_EQ(env.layer->strokePieces().size(), pieces - 1)
        << "the popup takes back the edge into the dead end";
    // The fallback passed is true, so false can only come from a stored value.
    EXPECT_FALSE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey("XJ_MODE_FILL_FULL", true));
    // Later dead ends open nothing.
    env.stroke({path[path.size() - 2], path.back()});
    EXPECT_EQ(env.layer->mistakeLayer(), nullptr);
}

TEST(OneLineLayer, HintNumbersFadeInHalfASecondApartAndAreFreeOnceAllAreShown) {
    LineEnv env;
    env.open(3);
    const auto answer = env.answerOf();
    const int coins = env.coins();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(env.coins(), coins);
    ASSERT_NE(env.layer->hintLabelOn(answer[0]), nullptr);
    EXPECT_EQ(env.layer->hintLabelOn(answer[0])->getOpacity(), 0);
    env.advance(0.25f);
    EXPECT_EQ(env.layer->hintLabelOn(answer[0])->getOpacity(), 255);
    // The third number is still invisible when the first is already opaque, and the model stays
    // busy until the numbers have faded in, 1.55 seconds in all here.
    EXPECT_EQ(env.layer->hintLabelOn(answer[2])->getOpacity(), 0);
    EXPECT_TRUE(env.layer->model().isBusy());
    env.advance(1.3f);
    EXPECT_FALSE(env.layer->model().isBusy());
    while (env.layer->model().hasHint()) {
        env.layer->localfunc_LayerRoot_useHint();
        // Long enough for one hint's fades to end before the next is asked for.
        env.advance(1.6f);
    }
    const int all = env.coins();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(env.coins(), all);
    // Reset keeps the revealed numbers.
    env.layer->localfunc_LayerRoot_resetLevel();
    ASSERT_NE(env.layer->hintLabelOn(answer[0]), nullptr);
    EXPECT_EQ(env.layer->hintLabelOn(answer[0])->getOpacity(), 255);
}

TEST(OneLineLayer, TutorialOfLevelOneStartsOnlyOnNodeOneAndEndsWithTheSolve) {
    LineEnv env;
    env.open(1);
    EXPECT_TRUE(env.layer->teachingState);
    ASSERT_NE(env.layer->teachingFinger, nullptr);
    env.stroke({2, 3});
    EXPECT_TRUE(env.layer->strokePieces().empty()) << "only node 1 starts the stroke";
    // The three edges close a loop, so the stroke ends on the node it began on.
    env.stroke({1, 2, 3, 1});
    EXPECT_TRUE(env.layer->model().isSolved());
    env.advance(1.0f);
    EXPECT_FALSE(env.layer->teachingState);
    EXPECT_EQ(env.count("gameOver"), 1);
}

TEST(OneLineLayer, TutorialOfLevelTwoTeachesTheDeadEndAndTheUndoButton) {
    LineEnv env;
    env.open(2);
    EXPECT_EQ(env.layer->strokePieces().size(), 3u) << "the first three edges are laid";
    EXPECT_FALSE(env.layer->undoButton()->isVisible());
    // Going to 4 before the triangle is drawn is the taught mistake.
    env.stroke({3, 4});
    EXPECT_EQ(env.layer->mistakeLayer(), nullptr) << "no popup while teaching";
    env.advance(0.5f);
    EXPECT_TRUE(env.layer->undoButton()->isVisible());
    ASSERT_NE(env.layer->teachingFinger, nullptr);
    EXPECT_TRUE(env.layer->teachingFinger->isVisible()) << "the finger taps the undo button";
    EXPECT_EQ(env.layer->teachingFinger->getPosition(), env.layer->undoButton()->getPosition());
    env.tap(env.layer->undoButton());
    env.step(1.0f / 60);
    // Four edges on top of the three already laid: the triangle back to 3 first, then the edge to
    // 4 last.
    env.stroke({3, 1, 2, 3, 4});
    EXPECT_TRUE(env.layer->model().isSolved());
}

TEST(OneLineLayer, TheTutorialsTakeTheTaughtStrokeRunTheOtherWayRound) {
    {
        LineEnv env;
        env.open(1);
        ASSERT_NE(env.layer->teachingFinger, nullptr);
        env.step(1.0f / 60);
        // The finger rests first on the node that starts the stroke.
        const eng::Vec2 rest = env.layer->convertToWorldSpace(env.layer->teachingFinger->getPosition());
        EXPECT_NEAR(rest.x, env.at(1).x, 0.5f);
        EXPECT_NEAR(rest.y, env.at(1).y, 0.5f);
        env.stroke({1, 3});
        EXPECT_EQ(env.layer->strokePieces().size(), 1u) << "1 -> 3 is the taught loop run backwards";
        // A released stroke can be resumed from its end, here node 3.
        env.stroke({3, 2, 1});
        EXPECT_TRUE(env.layer->model().isSolved());
        env.advance(1.0f);
        EXPECT_EQ(env.count("gameOver"), 1);
    }
    {
        LineEnv env;
        env.open(2);
        env.stroke({3, 4});
        env.advance(0.5f);
        env.tap(env.layer->undoButton());
        env.step(1.0f / 60);
        env.stroke({3, 2, 1, 3});
        // Three laid edges plus the three of the triangle.
        EXPECT_EQ(env.layer->strokePieces().size(), 6u) << "the taught triangle the other way round";
        env.stroke({3, 4});
        EXPECT_TRUE(env.layer->model().isSolved());
    }
}

TEST(OneLineLayer, EveryShippedLevelPlaysToItsFinish) {
    struct Case {
        int difficulty, level;
        const char* finish;
    };
    // Two difficulties with five levels each and ten levels at 200 make twenty cases; the last ten
    // report a different finish.
    std::vector<Case> cases;
    for (int d = 0; d < 2; ++d)
        for (int l = 1; l <= 5; ++l) cases.push_back({d, l, "gameOver"});
    for (int l = 1; l <= 10; ++l) cases.push_back({200, l, "challengeOver"});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << "/" << c.level);
        // A new environment for each case starts the finish count at zero.
        LineEnv env;
        ASSERT_NE(env.open(c.level, c.difficulty), nullptr);
        // A running tutorial limits which strokes count, so it is skipped first. The reset then
        // clears edges it had laid, such as the three of level 2, and the full answer can be
        // drawn.
        if (env.layer->teachingState) env.tap(env.layer->skipButton);
        env.step(1.0f / 60);
        env.layer->localfunc_LayerRoot_resetLevel();
        env.stroke(env.answerOf());
        EXPECT_TRUE(env.layer->model().isSolved());
        env.advance(1.2f);
        EXPECT_EQ(env.count(c.finish), 1);
    }
}

}  // namespace
}  // namespace onestroke::testing
