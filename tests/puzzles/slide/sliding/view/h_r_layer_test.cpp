/*
 * Plays the sliding-block screen through drags, taps and direct calls of the frame's hooks, then
 * compares the nodes on screen with the board model behind them. Each test builds its own
 * environment, on the shipped levels or on two small custom ones, and lets time pass explicitly
 * because the hint, the slide and the win take several frames. The count of gmqz_sound22 shows
 * whether a press took a block, and the coin balance shows whether a hint was paid for. On a 4x4
 * board a cell is 200 units wide, so a drag of -200 means one row down.
 */
#include "puzzles/slide/sliding/view/h_r_layer.h"

#include <gtest/gtest.h>

#include "core/scene_registry.h"
#include "frame/frame_keys.h"
#include "puzzles/screens/puzzle_screens.h"
#include "tests/puzzles/slide/sliding/view/h_r_layer_env.h"

namespace {

using sliding::test::kSliding;
using sliding::test::SlideLayerEnv;
using sliding::test::slideLevel;
using testsupport::Difficulty;
using testsupport::Level;

// Tag under which the tests look for the popup that follows a win, and by which they remove it.
constexpr int kPopupTag = 2001;

// Level 2: the target walled in by a vertical block over the whole right column (no way out);
// level 3: the vertical block must go down two cells before the target can leave.
std::vector<tables::SourceRecord> customLevels() {
    // Rows are listed bottom first. In level 3 block 2 covers rows 2 and 3 of column 2 and the
    // target lies in row 2: one cell down it still covers row 2, two cells down it covers rows 0
    // and 1 and the way is free.
    std::vector<tables::SourceRecord> out;
    auto add = [&out](const std::vector<tables::SourceRecord>& level) {
        // slideLevel pads each level to eight records, so level 2 fills records 16 down to 9 and
        // level 3 fills 24 down to 17.
        out.insert(out.end(), level.begin(), level.end());
    };
    add(slideLevel(2,
                   {{"0", "0", "0", "2"}, {"0", "0", "0", "2"}, {"1", "1", "0", "2"}, {"0", "0", "0", "2"}}));
    add(slideLevel(3,
                   {{"0", "0", "0", "0"}, {"0", "0", "0", "0"}, {"1", "1", "2", "0"}, {"3", "3", "2", "0"}}));
    return out;
}

TEST(SlidingBlocksLayer, TutorialLevelIsSolvedByDragsAndNextBuildsLevelTwoInPlace) {
    SlideLayerEnv env;
    auto* layer = env.open(kSliding, Difficulty(0), Level(1));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->teachingState);
    ASSERT_NE(layer->teachingFinger, nullptr);
    ASSERT_EQ(layer->blocks().size(), 3u);
    ASSERT_NE(layer->exitMark(), nullptr);
    // Index 0 of blocks() is the target, and the exit mark stands at its height.
    EXPECT_FLOAT_EQ(layer->exitMark()->getPositionY(), layer->blocks()[0]->getPositionY());

    // The target first: not taken while the tutorial wants the vertical block.
    const eng::Vec2 targetAt = layer->blocks()[0]->getPosition();
    env.drag(env.cell(2, 0), 120, 0);
    EXPECT_EQ(layer->blocks()[0]->getPosition(), targetAt);
    EXPECT_EQ(env.played("gmqz_sound22"), 0);

    // Put down off row 0, the vertical block goes back where it was taken.
    env.drag(env.cell(2, 2), 0, -200);
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(2, 2));
    EXPECT_EQ(layer->board().tutorialSteps(), 0);
    // Two cells of 200 units bring the block's lower cell from row 2 to row 0, which the lesson
    // accepts.
    env.drag(env.cell(2, 2), 0, -400);
    // One sound for each time the vertical block was taken. The refused press on the target added
    // none.
    EXPECT_EQ(env.played("gmqz_sound22"), 2);
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(0, 2));
    EXPECT_EQ(layer->board().tutorialSteps(), 1);

    // With the row clear, a short pull is enough: the target leaves by itself and the win follows
    // over the next frames.
    env.drag(env.cell(2, 0), 40, 0);
    EXPECT_TRUE(layer->board().leaving());
    env.advance(1.5f);
    EXPECT_FALSE(layer->blocks()[0]->isVisible());
    EXPECT_FALSE(layer->teachingState);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_EQ(env.count("gameOver"), 1);
    EXPECT_NE(layer->getChildByTag(kPopupTag), nullptr);

    // The popup is removed and the frame's steps to the next level are called by hand, without a
    // tap on the popup.
    layer->removeChildByTag(kPopupTag);
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_nextLevelPrepare();
    EXPECT_EQ(layer->levelId, 2);
    // Building in place involves no slide, so the new board takes touches at once.
    EXPECT_FALSE(layer->board().busy());
    EXPECT_FALSE(layer->board().teaching());
    ASSERT_FALSE(layer->blocks().empty());
    EXPECT_EQ(layer->blocks().size(), layer->board().blocks().size());
    // On this level the exit mark stands 6 units above the target's position, not level with it as
    // on level 1.
    EXPECT_FLOAT_EQ(layer->exitMark()->getPositionY(), layer->blocks()[0]->getPositionY() + 6);
    // Node i belongs to model block i. Both lists must keep the same order, since the tests
    // address blocks by index.
    for (std::size_t i = 0; i < layer->blocks().size(); ++i)
        EXPECT_EQ(layer->blocks()[i]->getPosition(),
                  (eng::Vec2{layer->board().blocks()[i].x, layer->board().blocks()[i].y}));
}

// Skip ends the lesson of level 1 for good: its rules go with the finger, and a reset brings back
// neither the finger nor the rules.
TEST(SlidingBlocksLayer, SkipEndsTheLessonForGoodAlsoAfterAReset) {
    SlideLayerEnv env;
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(std::string(keys::kGameFirstRefresh), false);
    auto* layer = env.open(kSliding, Difficulty(0), Level(1));
    env.advance(1);
    ASSERT_TRUE(layer->board().teaching());
    // The finger, the screen's teaching flag and the board's own teaching rules must all go
    // together. If the board kept its rules, it would still send blocks back.
    env.tap(layer->skipButton);
    EXPECT_FALSE(layer->teachingState);
    EXPECT_FALSE(layer->board().teaching());
    EXPECT_EQ(layer->teachingFinger, nullptr);
    // Let go off row 0, the vertical block stays where it was put down.
    env.drag(env.cell(2, 2), 0, -200);
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(1, 2));

    env.advance(1);
    env.tap(layer->getResetButton());
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(2, 2));
    EXPECT_FALSE(layer->board().teaching());
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_FALSE(layer->skipButton->isVisible());
    // The target is taken first, as on any level.
    const eng::Vec2 targetAt = layer->blocks()[0]->getPosition();
    // A drag of zero length is a press and a release without a move, enough to take the block and
    // leave it in place.
    env.drag(env.cell(2, 0), 0, 0);
    // One sound for the vertical block before the reset and one for the target now.
    EXPECT_EQ(env.played("gmqz_sound22"), 2);
    EXPECT_EQ(layer->blocks()[0]->getPosition(), targetAt);
}

// The wait screen stays up for 0.1 s (six frames at 60 Hz), although the search ends on the second.
TEST(SlidingBlocksLayer, TheHintsWaitScreenStaysATenthOfASecond) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(3));
    env.advance(1);
    const int coins = env.coins();
    env.tap(layer->getHintButton());
    // Five frames are 5/60 s, just short of the 0.1 s, so the screen must still be there after
    // each of them.
    for (int frame = 1; frame <= 5; ++frame) {
        env.step(1.0f / 60);
        EXPECT_NE(layer->waitScreen(), nullptr) << frame;
    }
    EXPECT_TRUE(layer->ghosts().empty());
    EXPECT_EQ(env.coins(), coins);
    // The sixth frame completes 0.1 s. The wait screen goes, the ghosts appear and the coins are
    // taken in this same frame, not before.
    env.step(1.0f / 60);
    EXPECT_EQ(layer->waitScreen(), nullptr);
    EXPECT_EQ(layer->ghosts().size(), 2u);
    EXPECT_LT(env.coins(), coins);
}

TEST(SlidingBlocksLayer, HintShowsTheWaitScreenFirstSearchesAfterAndPaysForAPath) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(3));
    const int coins = env.coins();
    // Calling the hook directly puts the wait screen up within the call, before any frame has
    // passed.
    layer->localfunc_LayerRoot_useHint();
    ASSERT_NE(layer->waitScreen(), nullptr);
    EXPECT_EQ(layer->waitScreen()->getLocalZOrder(), 1000);
    EXPECT_EQ(env.host.callsOf("showLoading").size(), 1u);
    EXPECT_EQ(env.coins(), coins);
    // Touches are refused while it searches.
    env.drag(env.cell(2, 2), 0, -100);
    EXPECT_EQ(env.played("gmqz_sound22"), 0);

    env.advance(0.2f);
    EXPECT_EQ(layer->waitScreen(), nullptr);
    EXPECT_EQ(env.host.callsOf("removeLoading").size(), 1u);
    EXPECT_LT(env.coins(), coins);
    // Two steps: block 2 down two cells, then the target to the right. Only the ghost of the
    // current step is visible.
    ASSERT_EQ(layer->ghosts().size(), 2u);
    EXPECT_TRUE(layer->ghosts()[0]->isVisible());
    EXPECT_FALSE(layer->ghosts()[1]->isVisible());
    EXPECT_EQ(layer->ghosts()[0]->id, 2);
    // A vertical block's position is the centre of its lowest cell, so two cells down from row 2
    // means row 0.
    EXPECT_EQ(layer->ghosts()[0]->getPosition(), env.cell(0, 2));
    // The arrow is a child of the hinted block and so travels with it. Index 1 in blocks() is the
    // block with id 2.
    EXPECT_EQ(layer->arrow()->getParent(), layer->blocks()[1]);
    EXPECT_TRUE(layer->arrow()->isVisible());
    // No second hint can be asked for while this one is showing.
    EXPECT_FALSE(layer->getHintButton()->isTouchEnabled());

    // Only the hinted block can be taken; short of its ghost the arrow stays on it.
    env.drag(env.cell(3, 0), 40, 0);
    EXPECT_EQ(env.played("gmqz_sound22"), 0);
    // One cell of the two: the block now stands in row 1, which is why the next drag starts there.
    env.drag(env.cell(2, 2), 0, -200);
    EXPECT_EQ(layer->ghosts().size(), 2u);
    EXPECT_EQ(layer->arrow()->getParent(), layer->blocks()[1]);
    // On the ghost the chain ends: the last step is the target's own way out.
    env.drag(env.cell(1, 2), 0, -200);
    EXPECT_TRUE(layer->ghosts().empty());
    // When the hint ends, the arrow goes back to the layer and is hidden, so no block keeps it as
    // a child.
    EXPECT_EQ(layer->arrow()->getParent(), layer);
    EXPECT_FALSE(layer->arrow()->isVisible());
}

TEST(SlidingBlocksLayer, TheFramesHintButtonStartsTheSearch) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(3));
    env.advance(1);
    // Same search as above, but started by a real tap, which shows that the frame's button is
    // wired to the hook.
    env.tap(layer->getHintButton());
    EXPECT_NE(layer->waitScreen(), nullptr);
    env.advance(0.2f);
    EXPECT_EQ(layer->ghosts().size(), 2u);
}

TEST(SlidingBlocksLayer, AHintWithoutAPathCostsNothing) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(2));
    const int coins = env.coins();
    layer->localfunc_LayerRoot_useHint();
    // Half a second is well past the 0.1 s of the wait screen, so the search has ended. The block
    // filling the right column leaves it no path to find.
    env.advance(0.5f);
    EXPECT_EQ(layer->waitScreen(), nullptr);
    EXPECT_EQ(env.coins(), coins);
    EXPECT_TRUE(layer->ghosts().empty());
    EXPECT_FALSE(layer->arrow()->isVisible());
    // Without a path there is no hint to follow, so the button stays usable.
    EXPECT_TRUE(layer->getHintButton()->isTouchEnabled());
}

TEST(SlidingBlocksLayer, ResetPutsTheBlocksBackAndDropsTheHint) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(3));
    layer->localfunc_LayerRoot_useHint();
    env.advance(0.2f);
    // The block stops one cell short of its ghost, so the hint is still showing when the reset
    // comes.
    env.drag(env.cell(2, 2), 0, -200);
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(2, 2));
    EXPECT_TRUE(layer->ghosts().empty());
    EXPECT_FALSE(layer->board().hintShowing());
    EXPECT_TRUE(layer->getHintButton()->isTouchEnabled());
}

TEST(SlidingBlocksLayer, AppComingBackReleasesTheHeldBlockOnWholeCells) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(3));
    // 230 units are a little over one cell, and the block is still held. Released there, it must
    // settle on the nearest row, which is row 1.
    env.drag(env.cell(2, 2), 0, -230, true);
    // selected() gives an index into the blocks, or -1 when none is held. It is not the block's
    // id, which is 2 here.
    EXPECT_EQ(layer->board().selected(), 1);
    env.post("gare23");
    EXPECT_EQ(layer->board().selected(), -1);
    // Putting a block down makes no further sound; the one counted is from taking it.
    EXPECT_EQ(env.played("gmqz_sound22"), 1);
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(1, 2));
    // The board has already let go, but the dispatcher is shared by all tests and still has touch
    // 1 open, so it is ended here.
    eng::Director::instance().getEventDispatcher().touchEnded(1, {0, 0});
}

TEST(SlidingBlocksLayer, ACancelledDragPutsTheBlockDown) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(3));
    env.drag(env.cell(2, 2), 0, -230, true);
    eng::Director::instance().getEventDispatcher().touchCancelled(1, env.cell(1, 2));
    EXPECT_EQ(layer->board().selected(), -1);
    // cell() holds block ids, so the 2 is the id of the block whose selection index was 1.
    EXPECT_EQ(layer->board().cell(1, 2), 2);
    EXPECT_EQ(layer->blocks()[1]->getPosition(), env.cell(1, 2));
}

TEST(SlidingBlocksLayer, SlideToTheNextLevelRefusesTouchesUntilTheBoardHasSlidIn) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(2));
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    env.advance(0.5f);
    EXPECT_TRUE(layer->board().busy());
    // This cell belongs to the block filling the right column. It has no room to move, but taking
    // it would be enough for the sound.
    env.drag(env.cell(3, 3), 0, -40);
    EXPECT_EQ(env.played("gmqz_sound22"), 0);
    env.advance(0.5f);
    EXPECT_FALSE(layer->board().busy());
    // The slide moves the nodes over several frames, so their final positions are compared with a
    // small tolerance.
    for (std::size_t i = 0; i < layer->blocks().size(); ++i)
        EXPECT_NEAR(layer->blocks()[i]->getPositionX(), layer->board().blocks()[i].x, 0.01);
    const float width = eng::Director::instance().getWinSize().width;
    // The mark belongs 11.5 units to the right of the fourth 200-unit column. It has to come back
    // to that place with the board and not stay outside the window.
    EXPECT_NEAR(layer->exitMark()->getPositionX(), layer->board().geometry().originX + 4 * 200 + 11.5f, 0.01);
    EXPECT_LT(layer->exitMark()->getPositionX(), width);
    env.drag(env.cell(3, 3), 0, -40);
    EXPECT_EQ(env.played("gmqz_sound22"), 1);
}

// The exit mark's coloured strip reaches the design area's right edge and stops there, on a fresh
// board and after the slide to the next level: beyond it a wider window has its letter-box bars.
TEST(SlidingBlocksLayer, TheExitStripEndsAtTheDesignAreasRightEdge) {
    SlideLayerEnv env(customLevels());
    auto* layer = env.open(kSliding, Difficulty(0), Level(2));
    const float width = eng::Director::instance().getWinSize().width;
    // The strip is the mark's first child. It is looked up anew on each call, so the check also
    // holds if the slide replaces the mark or its children.
    auto stripRight = [layer] {
        const eng::Node* strip =
            layer->exitMark()->getChildren().empty() ? nullptr : layer->exitMark()->getChildren()[0];
        EXPECT_NE(strip, nullptr);
        if (!strip) return 0.0f;
        // The strip's right edge is converted to world space so that the offsets of all its
        // parents count.
        return strip->convertToWorldSpace({strip->getContentSize().width, 0}).x;
    };
    ASSERT_NE(layer->exitMark(), nullptr);
    EXPECT_NEAR(stripRight(), width, 0.5);
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    env.advance(1.5f);
    EXPECT_NEAR(stripRight(), width, 0.5);
}

TEST(SlidingBlocksLayer, RegisteredBuilderOpensTheScreenForGame900) {
    SlideLayerEnv env;
    // The registry is a singleton. Clearing it first proves that the builder comes from
    // registerPuzzleScreens, and clearing it at the end leaves nothing for later tests.
    SceneRegistry::instance().clear();
    registerPuzzleScreens();
    const SceneBuilder* builder = SceneRegistry::instance().builder(PuzzleScreen::SlidingBlocks);
    ASSERT_NE(builder, nullptr);
    eng::Scene* s = (*builder)(900, 0, 1);
    ASSERT_NE(s, nullptr);
    // The scene must hold the layer and nothing else, which also makes front() valid on the next
    // line.
    ASSERT_EQ(s->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<xjqz_h_r_layer*>(s->getChildren().front()), nullptr);
    SceneRegistry::instance().clear();
}

}  // namespace
