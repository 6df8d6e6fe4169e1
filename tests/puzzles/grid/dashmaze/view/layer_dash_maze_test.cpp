/*
 * Drives the dash-maze layer in a running scene and checks that what it draws, plays and charges
 * agrees with the board of its game session. Swipes go through the touch dispatcher and the test
 * clock is advanced by hand, so a test can stop in the middle of a slide, a popup delay or a board
 * swap. Some tests use the shipped levels, the others the small boards of customLevels. Buttons
 * are either tapped or replaced by a direct call of the layer's localfunc methods.
 */
#include "puzzles/grid/dashmaze/view/layer_dash_maze.h"

#include <gtest/gtest.h>

#include "core/scene_registry.h"
#include "engine/nodes/particle_system.h"
#include "engine/platform/settings_store.h"
#include "frame/mistake_popup.h"
#include "puzzles/grid/dashmaze/view/dash_maze_names.h"
#include "puzzles/screens/puzzle_screens.h"
#include "tests/puzzles/grid/dashmaze/view/dash_layer_env.h"

namespace {

using dashmaze::test::DashLayerEnv;
using dashmaze::test::dashLevel;
using dashmaze::test::kDash;
using testsupport::Difficulty;
using testsupport::Level;

// Tag under which the layer holds the popup that appears after a win.
constexpr int kPopupTag = 2001;

// Finds a child that is known only by its drawing order. The first match wins, and null means
// there is none.
eng::Node* childAtZ(eng::Node* parent, int z) {
    for (eng::Node* c : parent->getChildren())
        if (c->getLocalZOrder() == z) return c;
    return nullptr;
}

// Level 2: a 2 x 6 board with the ball bottom left; level 3: the ball between two empty cells of
// one row, stuck after any swipe; level 4: two cells solved by the one-move solution; level 5: no
// solution stored.
std::vector<tables::SourceRecord> customLevels() {
    std::vector<tables::SourceRecord> out;
    // Each level comes as six records, which are appended in level order. Cells that a picture
    // leaves out are filled with -1 by dashLevel.
    auto add = [&out](const std::vector<tables::SourceRecord>& level) {
        out.insert(out.end(), level.begin(), level.end());
    };
    add(dashLevel(2, {{"0", "0", "0", "0", "0", "0"}, {"1", "0", "0", "0", "0", "0"}}, "d.w.a", "2|6"));
    add(dashLevel(3, {{"0", "1", "0"}}, "a", "1|3"));
    add(dashLevel(4, {{"1", "0"}}, "d", "1|2"));
    add(dashLevel(5, {{"1", "0", "0"}, {"0", "0", "0"}}, "", "2|3"));
    // Cell rules: a wall, a key opening a lock, a turn tile, a portal pair.
    add(dashLevel(6, {{"1", "12", "0"}}, "d.d", "1|3"));
    // The key lies before the lock on the same slide, so one swipe takes it, opens the lock and
    // fills the row.
    add(dashLevel(7, {{"1", "41", "0", "42"}}, "d", "1|4"));
    // The turn tile in the corner sends the ball into the upper row, so right and then left fill
    // all four cells.
    add(dashLevel(8, {{"0", "0"}, {"1", "21"}}, "d.a", "2|2"));
    // One swipe to the right goes through the portals but leaves the lower row empty, so the level
    // is not won.
    add(dashLevel(9, {{"1", "31", "0", "31", "0"}, {"0", "0", "0", "0", "0"}}, "d", "2|5"));
    add(dashLevel(10, {{"1", "0", "0", "1"}, {"0", "0", "0", "0"}}, "d", "2|4"));
    return out;
}

// The drawing matches the session's board: tiles, painted look, decorations, trails and balls.
void expectDrawn(const LayerDashMaze* layer) {
    const dashmaze::DashBoard& b = layer->game().board();
    // The loop indexes tiles by cell number, so the sizes must agree first. A failed ASSERT leaves
    // only this helper; the calling test goes on.
    ASSERT_EQ(layer->tiles().size(), static_cast<std::size_t>(b.size()));
    for (int cell = 0; cell < b.size(); ++cell) {
        const int code = b.code(cell);
        const MazeDashBlock* tile = layer->tiles()[static_cast<std::size_t>(cell)];
        // A void cell still has a tile in the list, merely hidden, which keeps list index and cell
        // number equal.
        EXPECT_EQ(tile->isVisible(), code != dashmaze::kVoid) << cell;
        EXPECT_EQ(tile->getChildByName("blockBG")->isVisible(), code == dashmaze::kPainted) << cell;
        // Walls, locks and obstacles must have no clipper child. A key that was taken loses its
        // decoration too, because its cell code has changed.
        const bool decorated =
            dashmaze::isTurnTile(code) || code == dashmaze::kPortal || code == dashmaze::kKey;
        EXPECT_EQ(tile->getChildByName("clipper") != nullptr, decorated) << cell;
        // A key, portal or turn keeps its own colours on the tile: the tile's tint is its own.
        if (const eng::Node* deco = tile->getChildByName("clipper")) {
            // The two colours are equal only if no parent's tint has been mixed into the
            // decoration.
            EXPECT_EQ(deco->getDisplayedColor(), deco->getColor()) << cell;
        }
        EXPECT_EQ(tile->blockedDirection, b.blockedDirection(cell)) << cell;
        const eng::Sprite* trail = layer->trails()[static_cast<std::size_t>(cell)];
        for (int tag = 1; tag <= 6; ++tag) {
            // Six connectors show four directions: tags 1 and 2 stand for the direction of the
            // same number, 3 and 4 both for left, 5 and 6 both for right.
            const int direction = tag <= 2 ? tag : tag <= 4 ? dashmaze::kLeft : dashmaze::kRight;
            // The trail is a bit set with one bit per direction value: tag 2 is visible exactly
            // when bit 1 << 2, that is 4, is set.
            EXPECT_EQ(trail->getChildByTag(tag)->isVisible(), (b.trail(cell) & (1u << direction)) != 0)
                << cell << " connector " << tag;
        }
    }
    ASSERT_EQ(layer->balls().size(), b.balls().size());
    for (std::size_t i = 0; i < b.balls().size(); ++i)
        EXPECT_EQ(layer->balls()[i]->getPosition(), layer->cellCentre(b.balls()[i]));
}

TEST(DashMazeLayer, TutorialLevelIsSolvedBySwipesAndNextBuildsLevelTwoInPlace) {
    DashLayerEnv env;
    auto* layer = env.open(kDash, Difficulty(0), Level(1));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->teachingState);
    eng::Node* arrow = layer->getChildByName("arrows");
    ASSERT_NE(arrow, nullptr);
    // The arrow follows the taught steps: 90 for right, then 0 for up and 270 for left.
    EXPECT_FLOAT_EQ(arrow->getRotation(), 90);
    ASSERT_NE(layer->teachingFinger, nullptr);

    // The tutorial drops a swipe it does not expect.
    const dashmaze::DashBoard start = layer->game().board();
    // Positive y points up, so this is a swipe down while the first step expects right.
    env.swipe(0, -200);
    EXPECT_EQ(layer->game().board(), start);
    EXPECT_EQ(env.played("gmqz_sound70"), 1);

    env.swipe(200, 0);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 0);
    env.swipe(0, 200);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 270);
    // The longer wait covers the slide and also the end of the game, whose event and popup are
    // checked below.
    env.swipe(-200, 0, 2.0f);

    EXPECT_TRUE(layer->game().over());
    EXPECT_EQ(env.played("gmqz_sound12"), 1);
    EXPECT_FALSE(layer->teachingState);
    EXPECT_EQ(layer->getChildByName("arrows"), nullptr);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_EQ(env.count("gameOver"), 1);
    EXPECT_NE(layer->getChildByTag(kPopupTag), nullptr);
    // The ball stands on its last cell.
    const int ball = layer->game().board().balls().at(0);
    EXPECT_EQ(layer->balls().at(0)->getPosition(), layer->cellCentre(ball));

    // The popup's next button.
    layer->removeChildByTag(kPopupTag);
    // The popup is removed by hand and the layer's methods are called directly, so no button is
    // tapped here.
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_nextLevelPrepare();
    EXPECT_EQ(layer->levelId, 2);
    EXPECT_EQ(layer->game().level().rows, 3);
    EXPECT_EQ(layer->game().level().cols, 3);
    EXPECT_FALSE(layer->game().teaching());
    EXPECT_FALSE(layer->busy());
    // Exactly nine tiles for the 3 x 3 board: nodes left over from level 1 would raise the count.
    EXPECT_EQ(layer->tiles().size(), 9u);
    EXPECT_EQ(layer->balls().size(), 1u);
    // A copy of the board, not a reference, so the comparison after the swipe sees the change.
    const dashmaze::DashBoard level2 = layer->game().board();
    env.swipe(0, 200);
    EXPECT_NE(layer->game().board(), level2);
}

TEST(DashMazeLayer, SkipButtonEndsTheTutorialAndEveryDirectionIsTakenAfterwards) {
    DashLayerEnv env;
    auto* layer = env.open(kDash, Difficulty(0), Level(1));
    layer->localfunc_LayerRoot_setSkipStste(false);
    EXPECT_FALSE(layer->game().teaching());
    EXPECT_EQ(layer->getChildByName("arrows"), nullptr);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    const dashmaze::DashBoard start = layer->game().board();
    // Up is not the first taught direction; it would have been dropped while the tutorial ran.
    env.swipe(0, 200);
    EXPECT_NE(layer->game().board(), start);
}

TEST(DashMazeLayer, OnlyASwipeLongerThanTwentyUnitsMoves) {
    struct Case {
        float dx, dy;
        bool moves;
    };
    // The length of the drag counts, not one axis: (12, 16) is exactly 20 long and is refused,
    // (15, -15) is about 21.2 and moves. That tie between the axes goes to the vertical one, and
    // down is open from the top left cell of level 5.
    for (const Case& c : {Case{20, 0, false}, Case{21, 0, true}, Case{12, 16, false}, Case{15, -15, true}}) {
        DashLayerEnv env(customLevels());
        auto* layer = env.open(kDash, Difficulty(0), Level(5));
        const dashmaze::DashBoard start = layer->game().board();
        env.swipe(c.dx, c.dy);
        EXPECT_EQ(layer->game().board() != start, c.moves) << c.dx << "," << c.dy;
    }
}

TEST(DashMazeLayer, ATapAfterASwipeDoesNotReplayTheSwipe) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(2));
    env.swipe(200, 0);
    const dashmaze::DashBoard after = layer->game().board();
    auto& d = eng::Director::instance().getEventDispatcher();
    // No touchMoved comes between the two calls, so a drag distance left over from the swipe
    // before would show up here as a second move.
    d.touchBegan(1, {100, 100});
    d.touchEnded(1, {100, 100});
    env.advance(0.5f);
    EXPECT_EQ(layer->game().board(), after);
}

TEST(DashMazeLayer, WhileBallsSlideSwipesHintsAndResetsAreRefusedAndNothingIsCharged) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(2));
    // After 0.05 s the ball is still sliding, which the ASSERT below confirms; otherwise the
    // refusals would not be tested.
    env.swipe(200, 0, 0.05f);
    ASSERT_TRUE(layer->busy());
    const dashmaze::DashBoard moving = layer->game().board();
    const int coins = env.coins();
    env.swipe(-200, 0, 0.02f);
    layer->localfunc_LayerRoot_useHint();
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(layer->game().board(), moving);
    EXPECT_EQ(env.coins(), coins);

    // Once the slide has ended, the ball node must stand on the cell the board gives, untouched by
    // the refused calls.
    env.advance(1);
    EXPECT_FALSE(layer->busy());
    const int ball = layer->game().board().balls().at(0);
    EXPECT_EQ(layer->balls().at(0)->getPosition(), layer->cellCentre(ball));
    // Every painted cell shows the painted look.
    for (int cell = 0; cell < layer->game().board().size(); ++cell) {
        const bool painted = layer->game().board().code(cell) == dashmaze::kPainted;
        EXPECT_EQ(layer->tiles()[static_cast<std::size_t>(cell)]->getChildByName("blockBG")->isVisible(),
                  painted);
    }
}

TEST(DashMazeLayer, AHintIsPaidOnlyWhenItReplaysAMove) {
    DashLayerEnv env(customLevels());
    // The stored solution of level 4 is one move, so a single hint wins the level.
    auto* layer = env.open(kDash, Difficulty(0), Level(4));
    const int coins = env.coins();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(env.coins(), coins);
    env.advance(2);
    EXPECT_TRUE(layer->game().over());
    EXPECT_EQ(env.count("gameOver"), 1);
    const int afterWin = env.coins();
    // After the win a hint and a reset must do nothing: no coins are taken and the end of the game
    // is not announced again.
    layer->localfunc_LayerRoot_useHint();
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(env.coins(), afterWin);
    EXPECT_EQ(env.count("gameOver"), 1);

    // Level 5 has no stored solution, so the hint has nothing to replay and the coins must stay as
    // they are.
    DashLayerEnv empty(customLevels());
    auto* noSolution = empty.open(kDash, Difficulty(0), Level(5));
    const int before = empty.coins();
    noSolution->localfunc_LayerRoot_useHint();
    EXPECT_EQ(empty.coins(), before);
}

TEST(DashMazeLayer, TheFramesHintButtonReplaysTheSolution) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(4));
    env.advance(1);
    ASSERT_NE(layer->getHintButton(), nullptr);
    // The tap goes through the frame's own button, which checks its connection to the hint as well
    // as the hint itself.
    env.tap(layer->getHintButton());
    env.advance(2);
    EXPECT_TRUE(layer->game().over());
    EXPECT_EQ(env.count("gameOver"), 1);
}

TEST(DashMazeLayer, HintAfterASwipeStartsFromTheLevelStart) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(2));
    // Up is off the solution and paints the left column. Playing right, up, left from there would
    // leave most of the bottom row empty, so only a replay from the start can win.
    env.swipe(0, 200);
    layer->localfunc_LayerRoot_useHint();
    env.advance(2);
    // The whole three-move solution played from the start solves the level.
    EXPECT_TRUE(layer->game().over());
}

TEST(DashMazeLayer, EveryCellRuleIsDrawnAsTheBoardEndsUp) {
    struct Case {
        int level;
        std::vector<std::pair<float, float>> swipes;
        bool solved;
    };
    // Level 6 appears twice: the first swipe only breaks the wall and the second slides through,
    // so the drawing is compared both with the wall just gone and on the won board.
    const std::vector<Case> cases = {
        {6, {{200, 0}}, false},           {6, {{200, 0}, {200, 0}}, true}, {7, {{200, 0}}, true},
        {8, {{200, 0}, {-200, 0}}, true}, {9, {{200, 0}}, false},
    };
    for (const Case& c : cases) {
        DashLayerEnv env(customLevels());
        auto* layer = env.open(kDash, Difficulty(0), Level(c.level));
        // The messages of expectDrawn name only the cell; this adds the level to them.
        SCOPED_TRACE(c.level);
        expectDrawn(layer);  // as the board starts, its keys, portals and turns in place
        for (auto [dx, dy] : c.swipes) env.swipe(dx, dy);
        expectDrawn(layer);
        EXPECT_EQ(layer->game().over(), c.solved);
    }
}

TEST(DashMazeLayer, ABreakingWallShakesTheBoardAndItsEffectsRemoveThemselves) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(6));
    // The short wait stops while the effects are still on the board; the longer one further down
    // lets them finish.
    env.swipe(200, 0, 0.1f);
    EXPECT_EQ(env.played("gmqz_sound11"), 1);
    EXPECT_NE(layer->boardNode()->getChildByName("RushDestroy"), nullptr);
    bool sparks = false;
    // The sparks are looked for by type among the board's children, in contrast to the destroy
    // effect, which has a name.
    for (eng::Node* c : layer->boardNode()->getChildren())
        sparks = sparks || dynamic_cast<eng::ParticleSystem*>(c);
    EXPECT_TRUE(sparks);
    // The wall broke at once: the swipe has no sound of its own.
    EXPECT_EQ(env.played("gmqz_sound14"), 0);
    EXPECT_EQ(env.played("gmqz_sound70"), 0);
    env.advance(2);
    EXPECT_EQ(layer->boardNode()->getChildByName("RushDestroy"), nullptr);
    for (eng::Node* c : layer->boardNode()->getChildren())
        EXPECT_EQ(dynamic_cast<eng::ParticleSystem*>(c), nullptr);
    // The shake moves the board node, so it has to end where it began, or each broken wall would
    // leave the board shifted.
    EXPECT_NEAR(layer->boardNode()->getPositionX(), 0, 0.01);
}

eng::Node* mistakePopup(LayerDashMaze* layer) {
    // The popup is recognised by its drawing order on the layer, 20. The node returned is also
    // what the button lookups of MistakePopup take.
    return childAtZ(layer, 20);
}

TEST(DashMazeLayer, StuckPositionOpensTheMistakePopupWhoseButtonsReset) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(3));
    const dashmaze::DashBoard start = layer->game().board();
    env.swipe(200, 0, 0.3f);
    // The popup opens with a delay: it is absent after 0.3 s and must be there after a further 0.4
    // s.
    EXPECT_EQ(mistakePopup(layer), nullptr);
    env.advance(0.4f);
    eng::Node* dim = mistakePopup(layer);
    ASSERT_NE(dim, nullptr);
    EXPECT_EQ(env.played("gmqz_sound68"), 1);
    ASSERT_NE(MistakePopup::confirmButton(dim), nullptr);
    env.advance(0.5f);
    env.tap(MistakePopup::confirmButton(dim));
    // The reset is checked before the wait in which the popup goes away, so it must not depend on
    // that wait.
    EXPECT_EQ(layer->game().board(), start);
    // The default passed here is true, so this holds whether the key was left unset or stored as
    // true.
    EXPECT_TRUE(eng::settings().getBool(dashmaze::kMistakePopupKey, true));
    env.advance(1);
    EXPECT_EQ(mistakePopup(layer), nullptr);

    // "Never again" turns the popup into the label from then on.
    env.swipe(200, 0, 1.0f);
    // The popup is looked up again, because the node found the first time has been removed.
    dim = mistakePopup(layer);
    ASSERT_NE(dim, nullptr);
    env.advance(0.5f);
    env.tap(MistakePopup::cancelButton(dim));
    EXPECT_EQ(layer->game().board(), start);
    // With true as the default, false can only come from a value that the button stored.
    EXPECT_FALSE(eng::settings().getBool(dashmaze::kMistakePopupKey, true));
    env.advance(1);

    // The same stuck position now shows the label, whose text is the English column of text record
    // 73, and a reset hides it again.
    env.swipe(200, 0, 1.0f);
    EXPECT_EQ(mistakePopup(layer), nullptr);
    EXPECT_TRUE(layer->stuckLabel()->isVisible());
    EXPECT_EQ(layer->stuckLabel()->getString(), "Fill every cell");
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_FALSE(layer->stuckLabel()->isVisible());
    EXPECT_EQ(layer->game().board(), start);
}

TEST(DashMazeLayer, AResetBeforeThePopupOpensCancelsIt) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(3));
    // The level is already stuck here but the popup is still waiting to open; a longer wait would
    // test the wrong state.
    env.swipe(200, 0, 0.3f);
    layer->localfunc_LayerRoot_resetLevel();
    // Waits well past the delay, so a popup that was only postponed would be found.
    env.advance(1);
    EXPECT_EQ(mistakePopup(layer), nullptr);
}

TEST(DashMazeLayer, AnimatedSwapRefusesInputUntilTheNewBoardHasSlidIn) {
    DashLayerEnv env(customLevels());
    auto* layer = env.open(kDash, Difficulty(0), Level(2));
    // Starts the animated change of board. The input lock has to last until the slide is over, not
    // just until the new level data is in place.
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    env.advance(0.5f);
    EXPECT_TRUE(layer->busy());
    // A positive x in the middle of the swap means that the board node is still to the right of
    // its resting place at 0.
    EXPECT_GT(layer->boardNode()->getPositionX(), 0);
    const dashmaze::DashBoard fresh = layer->game().board();
    env.swipe(200, 0, 0.1f);
    // The swipe came during the slide and must have left the board alone; the same swipe is
    // repeated below, where it has to work.
    EXPECT_EQ(layer->game().board(), fresh);
    env.advance(0.5f);
    EXPECT_FALSE(layer->busy());
    EXPECT_NEAR(layer->boardNode()->getPositionX(), 0, 0.01);
    env.swipe(200, 0);
    EXPECT_NE(layer->game().board(), fresh);
}

TEST(DashMazeLayer, RegisteredBuilderOpensTheScreenForGame1300) {
    DashLayerEnv env;
    // The registry is shared by the whole process. Clearing it first makes sure that the builder
    // found below comes from this registration, and the clear at the end leaves nothing for later
    // tests.
    SceneRegistry::instance().clear();
    registerPuzzleScreens();
    const SceneBuilder* builder = SceneRegistry::instance().builder(PuzzleScreen::DashMaze);
    ASSERT_NE(builder, nullptr);
    // The arguments are game, difficulty and level, the same values the other tests wrap as kDash,
    // Difficulty and Level.
    eng::Scene* s = (*builder)(1300, 0, 1);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<LayerDashMaze*>(s->getChildren().front()), nullptr);
    SceneRegistry::instance().clear();
}

}  // namespace
