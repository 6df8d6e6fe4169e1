// The cell-filling screen through the touch dispatch on the shipped levels: a drag through every
// cell wins, gaps and holes do nothing, a drag back cuts the path, the hint's see-through steps, the
// finger demonstration of the first level and the slide to the next level.
#include "puzzles/line/cellfill/view/mode_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/random.h"
#include "tests/support/screen_kit.h"

namespace cellfill::testing {
namespace {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kFill{700};

class FillEnv : public testsupport::ScreenEnvFor<xjqz_mode_fill> {
  public:
    FillEnv() : ScreenEnvFor(kFill, pack()) {}
    // Static because it runs as an argument of the base constructor, before the object is built.
    // The levels come from the shipped JSON records, while the colour table holds a single record
    // made for the tests.
    static testsupport::ScreenPack pack() {
        testsupport::TableRecords t;
        t[LOCALSTC_ModeFill::kTable] = testsupport::jsonRecords("LOCALSTC_ModeFill.json");
        t[LOCALSTC_ModeFillColorInfo::kTable] = {testsupport::colourRecord(2)};
        return {t};
    }
    // Goes through the board node's own transform, so the point still hits the cell when the node
    // has been moved. The result is in world coordinates, as the touches below need it.
    eng::Vec2 at(Cell c) const {
        return layer->boardNode()->convertToWorldSpace(
            {layer->geometry().centreX(c.x), layer->geometry().centreY(c.y)});
    }
    // One finger from the first cell through the others, a frame between moves.
    void drag(const std::vector<Cell>& cells) {
        // The list must not be empty, since its front and back are read unconditionally. With a
        // single cell no move is sent and the drag becomes a plain tap.
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, at(cells.front()));
        step(1.0f / 60);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            d.touchMoved(1, at(cells[i]));
            step(1.0f / 60);
        }
        d.touchEnded(1, at(cells.back()));
        step(1.0f / 60);
    }
};

TEST(ModeFill, ADragThroughEveryCellWinsWithItsSoundsAndTheFinish) {
    FillEnv env;
    ASSERT_NE(env.open(kFill, Difficulty(0), Level(2)), nullptr);
    const auto solution = env.layer->model().solution();
    env.drag(solution);
    EXPECT_TRUE(env.layer->model().isOver());
    // The start cell is on the path from the outset, so a solution of n cells takes n - 1 steps
    // and plays the step sound that many times.
    EXPECT_EQ(env.played("gmqz_sound19"), static_cast<int>(solution.size()) - 1);
    EXPECT_EQ(env.played("gmqz_sound18"), 1);
    // A square and a bridge per step.
    EXPECT_EQ(env.layer->connectors().size(), 2 * (solution.size() - 1));
    // The model is over at once, but gameOver follows with a delay: it has to be absent here and
    // counted once after a further second.
    EXPECT_EQ(env.count("gameOver"), 0);
    env.advance(1.0f);
    EXPECT_EQ(env.count("gameOver"), 1);
}

// The screen hands the run's seeded source to its model: the path colour follows the seed.
TEST(ModeFill, ThePathColourIsDrawnFromTheSeededSource) {
    std::set<int> colours;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        FillEnv env;
        eng::random().seed(seed);
        ASSERT_NE(env.open(kFill, Difficulty(0), Level(2)), nullptr);
        colours.insert(env.layer->model().pathColour());
    }
    // Two seeds may give the same colour, so eight different values cannot be expected. One value
    // for all eight would mean that the seed has no effect.
    EXPECT_GT(colours.size(), 1u);
}

TEST(ModeFill, GapsDoNothingAndADragBackCutsThePath) {
    FillEnv env;
    env.open(kFill, Difficulty(0), Level(3));
    const auto solution = env.layer->model().solution();
    env.drag({solution[0], solution[1], solution[2], solution[3]});
    ASSERT_EQ(env.layer->model().drawnCells().size(), 4u);
    // A touch in the gap right of the start cell.
    auto& d = eng::Director::instance().getEventDispatcher();
    // From the centre, half a cell reaches the edge and half a gap more reaches the middle of the
    // space before the next cell.
    const eng::Vec2 gap =
        env.at(solution[0]) + eng::Vec2{FillGeometry::kCell / 2 + FillGeometry::kGap / 2, 0};
    d.touchBegan(2, gap);
    d.touchEnded(2, gap);
    EXPECT_EQ(env.layer->model().drawnCells().size(), 4u);
    // A tap on the second path cell keeps the path up to that cell: 4 drawn cells become 2, which
    // leaves one step and therefore 2 connectors.
    env.drag({solution[1]});
    EXPECT_EQ(env.layer->model().drawnCells().size(), 2u);
    EXPECT_EQ(env.layer->connectors().size(), 2u);
}

TEST(ModeFill, HintDrawsItsStepsSeeThroughOneEveryTenthOfASecondAndIsFreeWhenAllIsShown) {
    FillEnv env;
    env.open(kFill, Difficulty(0), Level(2));
    const int coins = env.coins();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(env.coins(), coins);
    EXPECT_EQ(env.layer->hintWidgetCount(), 0);
    // Steps fall at 0.1, 0.2, 0.3 and 0.4 s, and 0.45 s stays clear of the fifth. Each step adds
    // two widgets, hence 8.
    env.advance(0.45f);
    EXPECT_EQ(env.layer->hintWidgetCount(), 2 * 4) << "four steps reveal the first five cells";
    while (env.layer->model().hasHint()) {
        env.layer->localfunc_LayerRoot_useHint();
        env.advance(1.0f);
    }
    const int all = env.coins();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(env.coins(), all);
    EXPECT_EQ(env.layer->hintWidgetCount(), 2 * static_cast<int>(env.layer->model().solution().size() - 1));
}

TEST(ModeFill, TheFirstLevelDemonstratesUntilTouchedAndTheWinEndsTheTeaching) {
    FillEnv env;
    env.open(kFill, Difficulty(0), Level(1));
    EXPECT_TRUE(env.layer->teachingState);
    env.advance(0.6f);
    ASSERT_NE(env.layer->teachingFinger, nullptr) << "the finger comes 0.5 s after the start";
    // This makes 1.1 s since the start: the finger came at 0.5 s and the first step is due half a
    // second after it.
    env.advance(0.5f);
    EXPECT_GT(env.layer->hintWidgetCount(), 0) << "with a free first hint, a step every 0.5 s";
    EXPECT_EQ(env.coins(), 1000);
    const auto solution = env.layer->model().solution();
    auto& d = eng::Director::instance().getEventDispatcher();
    d.touchBegan(1, env.at(solution[0]));
    env.step(1.0f / 60);
    EXPECT_EQ(env.layer->teachingFinger, nullptr) << "a touch stops the demonstration";
    d.touchEnded(1, env.at(solution[0]));
    env.advance(0.6f);
    EXPECT_NE(env.layer->teachingFinger, nullptr) << "the release starts it again";
    env.drag(solution);
    EXPECT_FALSE(env.layer->teachingState);
    EXPECT_EQ(env.layer->teachingFinger, nullptr);
}

TEST(ModeFill, ContinueSlidesTheNextBoardIn) {
    FillEnv env;
    env.open(kFill, Difficulty(0), Level(2));
    env.drag(env.layer->model().solution());
    env.advance(1.0f);
    env.layer->localfunc_LayerRoot_pushNewLevelDataAction();
    // Stops in the middle of the slide, when the board is still off its resting place; the next
    // half second lets it arrive at the origin.
    env.advance(0.35f);
    EXPECT_LT(env.layer->boardNode()->getPositionX(), 0);
    env.advance(0.5f);
    EXPECT_EQ(env.layer->boardNode()->getPosition(), eng::Vec2(0, 0));
    EXPECT_FALSE(env.layer->model().isOver());
    EXPECT_EQ(env.layer->model().drawnCells().size(), 1u);
}

class ModeFillShipped : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(ModeFillShipped, EveryShippedLevelPlaysToItsFinishByDrags) {
    const testsupport::Place c = GetParam();
    FillEnv env;
    ASSERT_NE(env.open(c.game, c.difficulty, c.level), nullptr);
    ASSERT_TRUE(env.layer->model().isBuilt());
    env.drag(env.layer->model().solution());
    EXPECT_TRUE(env.layer->model().isOver());
    env.advance(1.0f);
    EXPECT_EQ(env.count(c.finish()), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, ModeFillShipped, ::testing::ValuesIn(testsupport::shippedPlaces(kFill)),
                         testsupport::placeName);

}  // namespace
}  // namespace cellfill::testing
