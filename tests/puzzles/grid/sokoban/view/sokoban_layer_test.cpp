// The box-pushing screen through the touch dispatch on the shipped levels: swipes move and push,
// the undo button takes moves back, the hint replays the stored solution to the win, both teaching
// levels gate their swipes, and every shipped level is won by its replay.
#include "puzzles/grid/sokoban/view/sokoban_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/ui/scale9_sprite.h"
#include "tests/support/contrast.h"
#include "tests/support/frame_env.h"
#include "tests/support/screen_kit.h"
#include "tests/support/table_sources.h"

namespace sokoban::testing {
namespace {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kBoxes{1200};

class BoxEnv : public testsupport::ScreenEnvFor<SokobanLayer> {
  public:
    BoxEnv() : ScreenEnvFor(kBoxes, pack()) {}
    static testsupport::ScreenPack pack() {
        testsupport::TableRecords t;
        t[LOCALSTC_sokoban::kTable] = testsupport::jsonRecords("LOCALSTC_sokoban.json");
        t[LOCALSTC_sokobanColorInfo::kTable] = {testsupport::colourRecord(7)};
        t[LOCALSTC_Text::kTable].push_back({82, 0, "撤销", "Undo"});
        return {t};
    }
    // A swipe of 40 units in a direction from the board's centre, then time for the move.
    void swipe(int direction) {
        const eng::Vec2 from{540, 960};
        const eng::Vec2 by = direction == 1   ? eng::Vec2{0, 40}
                             : direction == 2 ? eng::Vec2{0, -40}
                             : direction == 3 ? eng::Vec2{-40, 0}
                                              : eng::Vec2{40, 0};
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, from);
        d.touchMoved(1, from + by);
        d.touchEnded(1, from + by);
        advance(0.3f);
    }
    // Runs time forward until the level is solved (at most `limit` seconds) and its popup is up.
    void untilSolved(float limit = 30.0f) {
        for (float t = 0; t < limit && !layer->board().isSolved(); t += 0.1f) advance(0.1f);
        advance(1);
    }
    // The level-complete popup's next (replay) or continue, as the popup calls the frame.
    void next(bool slide) {
        layer->localfunc_LayerRoot_refreshLevelString();
        if (slide)
            layer->localfunc_LayerRoot_pushNewLevelDataAction();
        else
            layer->localfunc_LayerRoot_nextLevelPrepare();
        advance(1.0f);
    }
    // A level out of any lesson: no lesson controls, the bar's buttons and the undo button shown.
    void expectPlainLevel() const {
        EXPECT_FALSE(layer->tutorial().active());
        EXPECT_FALSE(layer->teachingState);
        EXPECT_FALSE(layer->skipButton->isVisible());
        EXPECT_FALSE(layer->getTeachingCaption()->isVisible());
        EXPECT_EQ(layer->arrow(), nullptr);
        EXPECT_EQ(layer->teachingFinger, nullptr);
        for (const eng::Node* button : {static_cast<const eng::Node*>(layer->getHomeButton()),
                                        static_cast<const eng::Node*>(layer->getPauseButton()),
                                        static_cast<const eng::Node*>(layer->getResetButton()),
                                        static_cast<const eng::Node*>(layer->getHintButton()),
                                        static_cast<const eng::Node*>(layer->undoButton())}) {
            ASSERT_NE(button, nullptr);
            EXPECT_TRUE(button->isVisible());
            EXPECT_EQ(button->getOpacity(), 255);
        }
    }
};

// The board carries the game for the screen check: its tiles are game state, a wall's connectors are
// nine-slices stretched to their length (never a squashed picture), and in the shipped colours the
// walls, the player, the boxes and the goals stand out from both floor shades at 3:1.
TEST(SokobanLayer, TheBoardIsGameStateWithUnsquashedWallsThatStandOut) {
    BoxEnv env;
    ASSERT_NE(env.open(kBoxes, Difficulty(0), Level(2)), nullptr);
    int walls = 0;
    for (const SokobanBlock* b : env.layer->blocks()) {
        ASSERT_NE(b->getParent(), nullptr);
        EXPECT_EQ(b->getParent()->getDrawRole(), eng::DrawRole::State);
        if (b->blockType != 5) continue;
        ++walls;
        int connectors = 0;
        for (const eng::Node* child : b->getChildren()) {
            const auto* c = dynamic_cast<const eng::ui::Scale9Sprite*>(child);
            if (!c) continue;
            ++connectors;
            EXPECT_TRUE(c->isScale9Enabled());
            EXPECT_FLOAT_EQ(c->getScaleX(), 1.0f);
            EXPECT_FLOAT_EQ(c->getScaleY(), 1.0f);
        }
        EXPECT_EQ(connectors, 2);
    }
    EXPECT_GT(walls, 0);
    using testing_support::contrast;
    auto colour = [](std::size_t k) {
        return testing_support::sampleColour("LOCALSTC_sokobanColorInfo.json", k);
    };
    for (std::size_t floor : {2u, 3u})
        for (std::size_t k : {1u, 4u, 5u})
            EXPECT_GE(contrast(colour(k), colour(floor)), 3.0) << k << " on " << floor;
}

TEST(SokobanLayer, ASwipeMovesThePlayerAndTheUndoButtonTakesItBack) {
    BoxEnv env;
    ASSERT_NE(env.open(kBoxes, Difficulty(0), Level(3)), nullptr);
    const SokobanPiece start = env.layer->board().player();
    const eng::Vec2 at = env.layer->playerTile()->getPosition();
    // The first solution step is a legal move from the start position.
    SokobanBoard probe = env.layer->board();
    int direction = 0;
    for (int d = 1; d <= 4 && !direction; ++d) {
        SokobanBoard b = probe;
        if (b.move(d).accepted) direction = d;
    }
    ASSERT_NE(direction, 0);
    env.swipe(direction);
    EXPECT_FALSE(env.layer->isMoving());
    EXPECT_NE(env.layer->board().player(), start);
    EXPECT_NE(env.layer->playerTile()->getPosition(), at);
    EXPECT_GE(env.played("gmqz_sound50") + env.played("gmqz_sound49") + env.played("gmqz_sound51"), 1);
    env.tap(env.layer->undoButton());
    env.advance(0.1f);
    EXPECT_EQ(env.layer->board().player(), start);
    EXPECT_EQ(env.layer->playerTile()->getPosition(), at);
    EXPECT_EQ(env.played("gmqz_sound03"), 1);
}

TEST(SokobanLayer, TheHintReplaysTheStoredSolutionToTheWinOnce) {
    BoxEnv env;
    env.open(kBoxes, Difficulty(0), Level(4));
    const int coins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(), coins);
    EXPECT_TRUE(env.layer->isMoving());
    const int paid = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(), paid)
        << "no second hint during a replay";
    env.advance(10.0f);
    EXPECT_TRUE(env.layer->board().isSolved());
    EXPECT_EQ(env.count("gameOver"), 1);
    // The undo button stays after the win and only clicks.
    EXPECT_TRUE(env.layer->undoButton()->isVisible());
    const SokobanPiece won = env.layer->board().player();
    env.tap(env.layer->undoButton());
    env.advance(0.1f);
    EXPECT_EQ(env.layer->board().player(), won);
}

TEST(SokobanLayer, LevelOneTeachesOneSwipeRight) {
    BoxEnv env;
    env.open(kBoxes, Difficulty(0), Level(1));
    ASSERT_TRUE(env.layer->tutorial().active());
    ASSERT_NE(env.layer->arrow(), nullptr);
    EXPECT_FALSE(env.layer->undoButton()->isVisible());
    const SokobanPiece start = env.layer->board().player();
    env.swipe(1);
    EXPECT_EQ(env.layer->board().player(), start) << "only the taught swipe is taken";
    env.swipe(4);
    EXPECT_FALSE(env.layer->tutorial().active());
    EXPECT_EQ(env.layer->arrow(), nullptr);
    EXPECT_EQ(env.layer->teachingFinger, nullptr);
    EXPECT_TRUE(env.layer->undoButton()->isVisible());
}

TEST(SokobanLayer, LevelTwoTeachesItsSwipesAndTheUndo) {
    BoxEnv env;
    env.open(kBoxes, Difficulty(0), Level(2));
    ASSERT_TRUE(env.layer->tutorial().active());
    env.tap(env.layer->undoButton());  // hidden and not yet awaited
    env.swipe(2);
    EXPECT_TRUE(env.layer->undoButton()->isVisible());
    env.advance(0.5f);
    ASSERT_NE(env.layer->teachingFinger, nullptr);
    EXPECT_TRUE(env.layer->teachingFinger->isVisible()) << "the finger taps the undo button";
    EXPECT_EQ(env.layer->teachingFinger->getPosition(), env.layer->undoButton()->getPosition());
    env.tap(env.layer->undoButton());
    env.advance(0.1f);
    for (int d : {4, 2, 3, 1, 3, 2}) env.swipe(d);
    EXPECT_FALSE(env.layer->tutorial().active());
    env.advance(1.0f);
    EXPECT_TRUE(env.layer->board().isSolved());
}

// A hint pressed during the lesson of level 1 ends the lesson and replays the level to its win;
// level 2 then teaches its own lesson, and Skip leaves it with every button back.
TEST(SokobanLayer, AHintDuringTheFirstLessonEndsItAndSkipOnLevelTwoGivesBackTheButtons) {
    BoxEnv env;
    env.open(kBoxes, Difficulty(0), Level(1));
    env.advance(1);
    ASSERT_TRUE(env.layer->tutorial().active());
    ASSERT_TRUE(env.layer->getHintButton()->isVisible());
    env.tap(env.layer->getHintButton());
    EXPECT_FALSE(env.layer->tutorial().active());
    EXPECT_EQ(env.layer->arrow(), nullptr);
    EXPECT_EQ(env.layer->teachingFinger, nullptr);
    env.untilSolved();
    ASSERT_TRUE(env.layer->board().isSolved());
    EXPECT_EQ(env.count("gameOver"), 1);

    env.next(false);
    ASSERT_EQ(env.layer->levelId, 2);
    ASSERT_TRUE(env.layer->tutorial().active());
    EXPECT_TRUE(env.layer->skipButton->isVisible());
    env.tap(env.layer->skipButton);
    env.advance(1);
    env.expectPlainLevel();
}

// A hint in the middle of level 2's lesson (the undo awaited) wins the level; the next level plays
// free of the lesson: no lesson controls, every button, and its swipes are not filtered.
TEST(SokobanLayer, ALevelWonByAHintDuringItsLessonLeavesTheNextLevelFree) {
    BoxEnv env;
    env.open(kBoxes, Difficulty(0), Level(2));
    env.advance(1);
    env.swipe(2);
    ASSERT_EQ(env.layer->tutorial().step(), 1);
    env.tap(env.layer->getHintButton());
    env.untilSolved();
    ASSERT_TRUE(env.layer->board().isSolved());
    EXPECT_EQ(env.count("gameOver"), 1);

    env.next(true);
    ASSERT_EQ(env.layer->levelId, 3);
    env.expectPlainLevel();
    int direction = 0;
    for (int d = 1; d <= 4 && !direction; ++d) {
        SokobanBoard b = env.layer->board();
        if (b.move(d).accepted) direction = d;
    }
    ASSERT_NE(direction, 0);
    const SokobanPiece start = env.layer->board().player();
    env.swipe(direction);
    EXPECT_NE(env.layer->board().player(), start);
}

// The goals pulse every 5 s; a pulse that falls in Continue's slide-in (0.4 s to 0.7 s after the
// press) leaves every goal where its cell is.
TEST(SokobanLayer, TheGoalPulseDuringTheSlideInLeavesTheGoalsOnTheirCells) {
    for (const float before : {0.45f, 0.5f, 0.55f, 0.6f, 0.65f}) {
        SCOPED_TRACE(before);
        BoxEnv env;
        env.open(kBoxes, Difficulty(0), Level(3));
        float t = 0;
        auto run = [&](float seconds) {
            env.advance(seconds);
            t += seconds;
        };
        run(1);
        env.tap(env.layer->getHintButton());
        while (t < 30 && !env.layer->board().isSolved()) run(0.1f);
        ASSERT_TRUE(env.layer->board().isSolved());
        run(1);
        // Continue `before` seconds ahead of the next pulse.
        float press = 5.0f * std::ceil((t + before) / 5.0f) - before;
        run(press - t);
        env.layer->localfunc_LayerRoot_refreshLevelString();
        env.layer->localfunc_LayerRoot_pushNewLevelDataAction();
        run(1.5f);
        ASSERT_EQ(env.layer->levelId, 4);
        int goals = 0;
        for (const SokobanBlock* b : env.layer->blocks()) {
            if (b->blockType != 3) continue;
            ++goals;
            EXPECT_EQ(b->getPosition(), env.layer->cellCentre(b->row, b->col));
        }
        EXPECT_GT(goals, 0);
    }
}

class SokobanLayerShipped : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(SokobanLayerShipped, EveryShippedLevelIsWonByItsReplay) {
    const testsupport::Place c = GetParam();
    BoxEnv env;
    ASSERT_NE(env.open(c.game, c.difficulty, c.level), nullptr);
    if (env.layer->teachingState) env.tap(env.layer->skipButton);
    env.layer->localfunc_LayerRoot_useHint();
    env.advance(30.0f);
    EXPECT_TRUE(env.layer->board().isSolved());
    EXPECT_EQ(env.count(c.finish()), 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, SokobanLayerShipped, ::testing::ValuesIn(testsupport::shippedPlaces(kBoxes)),
                         testsupport::placeName);

}  // namespace
}  // namespace sokoban::testing
