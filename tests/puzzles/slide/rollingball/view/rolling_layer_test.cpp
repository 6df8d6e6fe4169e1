// The rolling-ball screen through the touch dispatch: the level-2 tutorial followed step by step to
// the win (a refused first lesson move, undo, three more moves), the speed-up tap during the roll,
// and a reset that keeps a paid hint flashing.
#include "puzzles/slide/rollingball/view/rolling_layer.h"

#include <gtest/gtest.h>

#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "tests/puzzles/slide/rollingball/fixtures.h"
#include "tests/support/screen_kit.h"

namespace {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kRolling{300};

using namespace rolling;

class RollingEnv : public testsupport::ScreenEnvFor<xjqz_rolling_layer> {
  public:
    RollingEnv() : ScreenEnvFor(kRolling, pack()) {}
    static testsupport::ScreenPack pack() {
        testsupport::TableRecords t;
        t[LOCALSTC_Ball::kTable] = testsupport::jsonRecords("LOCALSTC_Ball.json");
        t[LOCALSTC_RollingBallColorInfo::kTable] = {testsupport::colourRecord(3)};
        t[LOCALSTC_Text::kTable].push_back({68, 0, "步数：", "Moves: "});
        t[LOCALSTC_Text::kTable].push_back({82, 0, "撤销", "Undo"});
        return {t};
    }
    // A drag of 60 units from the centre of a cell in a direction, then a short wait.
    void drag(int cell, int direction) {
        auto& d = eng::Director::instance().getEventDispatcher();
        const eng::Vec2 from = layer->cellCentre(cell);
        const eng::Vec2 by = direction == kUp     ? eng::Vec2{0, 20}
                             : direction == kDown ? eng::Vec2{0, -20}
                             : direction == kLeft ? eng::Vec2{-20, 0}
                                                  : eng::Vec2{20, 0};
        d.touchBegan(1, from);
        eng::Vec2 p = from;
        for (int k = 0; k < 3; ++k) {
            p = p + by;
            d.touchMoved(1, p);
            step(1.0f / 60);
        }
        d.touchEnded(1, p);
        advance(0.1f);
    }
};

TEST(RollingBallLayer, LevelTwoTutorialTeachesAMoveUndoAndThreeMovesToTheWin) {
    RollingEnv env;
    auto* layer = env.open(kRolling, Difficulty(0), Level(2));
    ASSERT_NE(layer, nullptr);
    ASSERT_EQ(layer->levelId, 2);
    EXPECT_TRUE(layer->tutorial());
    EXPECT_TRUE(layer->teachingState);
    ASSERT_NE(layer->teachingFinger, nullptr);
    EXPECT_FALSE(layer->undoButton()->isVisible());
    EXPECT_FALSE(layer->moveCounter()->isVisible());

    // Only the tile on cell 9, only downwards.
    env.drag(5, kLeft);
    env.drag(9, kUp);
    EXPECT_EQ(layer->board().moves(), 0);
    env.drag(9, kDown);
    EXPECT_EQ(layer->board().moves(), 1);
    EXPECT_FALSE(layer->board().connected());
    EXPECT_EQ(layer->tutorialStep(), 1);
    EXPECT_TRUE(layer->undoButton()->isVisible());
    // 0.4 s later the finger shows the undo button.
    env.advance(1.0f);
    ASSERT_NE(layer->teachingFinger, nullptr);
    EXPECT_TRUE(layer->teachingFinger->isVisible());
    EXPECT_EQ(layer->teachingFinger->getPosition(), layer->undoButton()->getPosition());
    // Nothing moves until undo is pressed.
    env.drag(5, kLeft);
    EXPECT_EQ(layer->board().moves(), 1);

    env.tap(layer->undoButton());
    env.advance(0.1f);
    EXPECT_EQ(layer->board().moves(), 0);
    EXPECT_EQ(layer->board().value(9), 405);
    EXPECT_EQ(layer->tutorialStep(), 2);
    EXPECT_EQ(layer->tiles()[4]->getPosition(), layer->cellCentre(5));

    env.drag(5, kLeft);
    EXPECT_EQ(layer->tutorialStep(), 3);
    env.drag(12, kLeft);  // not the lesson yet: 13 goes down first
    env.drag(13, kDown);
    EXPECT_EQ(layer->tutorialStep(), 4);
    // A second undo press during the later steps plays its click and does nothing.
    const int clicks = env.played("gmqz_sound03");
    env.tap(layer->undoButton());
    EXPECT_EQ(env.played("gmqz_sound03"), clicks + 1);
    EXPECT_EQ(layer->board().moves(), 2);

    env.drag(12, kLeft);
    EXPECT_EQ(layer->board().moves(), 3);
    EXPECT_TRUE(layer->board().connected());
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_EQ(env.played("gmqz_sound24"), 1);
    EXPECT_EQ(env.played("gmqz_sound23"), 1);
    EXPECT_TRUE(layer->tapArea()->isTouchEnabled());
    EXPECT_EQ(layer->tapArea()->getLocalZOrder(), 1000);
    // A reset while the ball rolls does nothing.
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_TRUE(layer->board().connected());

    env.advance(4);
    EXPECT_EQ(env.played("gmqz_sound21"), 1);
    EXPECT_FALSE(layer->teachingState);
    EXPECT_FALSE(layer->tutorial());
    EXPECT_EQ(env.count("gameOver"), 1);
    EXPECT_EQ(layer->ball()->getPosition(), layer->cellCentre(10));
}

TEST(RollingBallLayer, ATapDuringTheRollRunsTheBallFourTimesFaster) {
    RollingEnv env;
    auto* layer = env.open(kRolling, Difficulty(0), Level(1));
    env.drag(6, kLeft);
    ASSERT_TRUE(layer->board().connected());
    auto* speed = dynamic_cast<eng::Speed*>(layer->ball()->getActionByTag(xjqz_rolling_layer::kSpeedTag));
    ASSERT_NE(speed, nullptr);
    EXPECT_FLOAT_EQ(speed->getSpeed(), 1.0f);
    env.tap(layer->tapArea());
    EXPECT_FLOAT_EQ(layer->rollSpeed(), 4.0f);
    EXPECT_FLOAT_EQ(speed->getSpeed(), 4.0f);
    env.tap(layer->tapArea());
    EXPECT_EQ(env.played("gmqz_sound03"), 1);
    // Start 0.1 + two straights 0.2 each + goal 0.1 at speed 1 is 0.6 s; four times faster it ends
    // well inside 0.3 s.
    env.advance(0.3f);
    EXPECT_EQ(env.played("gmqz_sound21"), 1);
    EXPECT_FALSE(layer->tapArea()->isTouchEnabled());
}

TEST(RollingBallLayer, AResetKeepsThePaidHintFlashingAndAMoveStopsIt) {
    RollingEnv env;
    auto* layer = env.open(kRolling, Difficulty(1), Level(1));  // level id 6: no tutorial
    ASSERT_FALSE(layer->tutorial());
    const int coins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(), coins);
    ASSERT_FALSE(layer->markers().empty());
    EXPECT_EQ(layer->markers().front()->getOpacity(), 150);
    EXPECT_FALSE(layer->getHintButton()->isTouchEnabled());

    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_TRUE(layer->board().hintShown());
    EXPECT_EQ(layer->markers().front()->getOpacity(), 150);
    EXPECT_FALSE(layer->getHintButton()->isTouchEnabled());

    // Any drag ends the hint, even one that moves nothing.
    env.drag(layer->board().tiles().front().cell, kDown);
    EXPECT_FALSE(layer->board().hintShown());
    EXPECT_EQ(layer->markers().front()->getOpacity(), 0);
    EXPECT_TRUE(layer->getHintButton()->isTouchEnabled());
}

// Every shipped level and daily challenge, its tutorial skipped: the shortest moves, dragged, roll
// the ball into the goal.
class RollingBallLayerShipped : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(RollingBallLayerShipped, EveryShippedLevelPlaysToItsFinish) {
    const testsupport::Place o = GetParam();
    RollingEnv env;
    auto* layer = env.open(o.game, o.difficulty, o.level);
    ASSERT_NE(layer, nullptr);
    if (layer->tutorial()) layer->localfunc_LayerRoot_setSkipStste(false);
    const rolling::test::Search s = rolling::test::shortest(layer->board(), layer->board().par());
    ASSERT_EQ(s.depth, layer->board().par()) << layer->levelId;
    for (const rolling::test::Move& m : s.moves) env.drag(m.cell, m.direction);
    EXPECT_TRUE(layer->board().connected()) << layer->levelId;
    env.advance(6);
    EXPECT_EQ(env.played("gmqz_sound21"), 1) << layer->levelId;
    EXPECT_EQ(env.count(o.finish()), 1) << layer->levelId;
}

INSTANTIATE_TEST_SUITE_P(Levels, RollingBallLayerShipped,
                         ::testing::ValuesIn(testsupport::shippedPlaces(kRolling)), testsupport::placeName);

// The classic levels: those that next and continue lead on from.
std::vector<testsupport::Place> classicPlaces() {
    std::vector<testsupport::Place> out;
    for (const testsupport::Place& p : testsupport::shippedPlaces(kRolling))
        if (!p.challenge()) out.push_back(p);
    return out;
}

// Wins `p`, goes on by next (odd difficulty + level) or continue (even) and checks the frames.
void playAndGoOn(const testsupport::Place& p) {
    RollingEnv env;
    auto* layer = env.open(p.game, p.difficulty, p.level);
    ASSERT_NE(layer, nullptr);
    if (layer->tutorial()) layer->localfunc_LayerRoot_setSkipStste(false);
    const rolling::test::Search s = rolling::test::shortest(layer->board(), layer->board().par());
    for (const rolling::test::Move& m : s.moves) env.drag(m.cell, m.direction);
    env.advance(6);
    ASSERT_EQ(env.count("gameOver"), 1);
    layer->localfunc_LayerRoot_refreshLevelString();
    if ((p.difficulty.index + p.level.number) % 2 == 1)
        layer->localfunc_LayerRoot_pushNewLevelDataAction();
    else
        layer->localfunc_LayerRoot_nextLevelPrepare();
    env.advance(1);
    const float span = static_cast<float>(layer->board().size() * layer->layout().cell);
    EXPECT_EQ(layer->innerFrame()->getContentSize(), (eng::Size{span + 6, span + 6}));
    EXPECT_EQ(layer->outerFrame()->getContentSize(), (eng::Size{span + 50, span + 50}));
}

// After next or continue the two frames fit the new level's board, also when it has another size
// than the level before.
class RollingBallLayerNext : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(RollingBallLayerNext, TheFramesFitEachLevelsBoardAfterNextAndContinue) {
    playAndGoOn(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Levels, RollingBallLayerNext, ::testing::ValuesIn(classicPlaces()),
                         testsupport::placeName);

// The cases above prove something only when a next level has another size than the one before
// (the last 4 x 4 level of the first difficulty leads to 5 x 5 boards): next and continue go on to
// the following classic level.
TEST(RollingBallLayer, SomeLevelLeadsToABoardOfAnotherSize) {
    RollingEnv env;
    int resized = 0, before = 0;
    for (const testsupport::Place& p : classicPlaces()) {
        auto* layer = env.open(p.game, p.difficulty, p.level);
        ASSERT_NE(layer, nullptr);
        if (before != 0 && layer->board().size() != before) ++resized;
        before = layer->board().size();
    }
    EXPECT_GT(resized, 0) << "no next level of another size: the cases prove nothing";
}

TEST(RollingBallLayer, NextFromLevelOneShowsTheLessonOnTheEighthTileWithoutLimits) {
    RollingEnv env;
    auto* layer = env.open(kRolling, Difficulty(0), Level(1));
    env.drag(6, kLeft);
    env.advance(3);
    ASSERT_EQ(env.count("gameOver"), 1);
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_nextLevelPrepare();
    ASSERT_EQ(layer->levelId, 2);
    EXPECT_TRUE(layer->tutorial());
    ASSERT_NE(layer->teachingFinger, nullptr);
    EXPECT_TRUE(layer->teachingFinger->isVisible());
    EXPECT_FALSE(layer->busy());
    EXPECT_EQ(layer->tiles().size(), layer->board().tiles().size());
    EXPECT_EQ(layer->ball()->getPosition(), layer->cellCentre(3));
    // Any tile may move: the one on cell 13 goes down.
    env.drag(13, kDown);
    EXPECT_EQ(layer->board().moves(), 1);
    EXPECT_EQ(layer->tutorialStep(), 1);
}

TEST(RollingBallLayer, ContinueSlidesTheBoardOutAndStartsTheLessonOnTheNewBoard) {
    RollingEnv env;
    auto* layer = env.open(kRolling, Difficulty(0), Level(1));
    env.drag(6, kLeft);
    env.advance(3);
    ASSERT_EQ(env.count("gameOver"), 1);
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    env.advance(0.5f);
    ASSERT_EQ(layer->levelId, 2);
    EXPECT_TRUE(layer->busy());
    EXPECT_GT(layer->tiles().front()->getPositionX(),
              layer->cellCentre(layer->board().tiles().front().cell).x);
    env.advance(0.4f);
    EXPECT_FALSE(layer->busy());
    for (std::size_t i = 0; i < layer->tiles().size(); ++i)
        EXPECT_EQ(layer->tiles()[i]->getPosition(), layer->cellCentre(layer->board().tiles()[i].cell));
    EXPECT_EQ(layer->ball()->getPosition(), layer->cellCentre(3));
    EXPECT_TRUE(layer->tutorial());
    ASSERT_NE(layer->teachingFinger, nullptr);
    EXPECT_TRUE(layer->teachingFinger->isVisible());
}

}  // namespace
