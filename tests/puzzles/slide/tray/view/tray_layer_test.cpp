// The hexagon-pieces and tangram screens through the touch dispatcher, on the shipped levels: the
// same tray behaviour for both games (tutorial, pick-up, drop, second finger, app resume, hint,
// reset, slide), then what each game draws of its own.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

#include "engine/platform/log.h"
#include "tests/puzzles/slide/tray/view/tray_layer_env.h"
#include "tests/support/contrast.h"

namespace tray::testing {
namespace {

// The win popup hangs on the layer under this tag. Tests take it off by hand before they ask for
// the next level.
constexpr int kPopupTag = 2001;

// What the shared tests need to know about one game: the layer class to open, its entry in the
// mode table, the lift and radius of a touch, and how a hinted piece is recognised. The typed
// tests read these through TypeParam, so a figure that differs between the games belongs here and
// not in a test body.
struct HexGame {
    using Layer = xjqz_hexagon_layer;
    using P = HexProbe;
    static constexpr testsupport::Game kGame = kHex;
    // How far above the finger the held piece's origin stands. fingerFor subtracts it, so a test
    // can aim the piece instead of the finger.
    static constexpr float kLift = 400;
    static constexpr float kRadius = 88;
    // Takes a tray position, not a piece tag. Each unit of the piece has to carry the mark, so a
    // piece that is only partly marked counts as unmarked.
    static bool hintMarked(const P& layer, int position) {
        for (const eng::Sprite* unit : layer.units()[static_cast<std::size_t>(position)])
            if (!unit->getChildByTag(xjqz_hexagon_layer::kHintMarkTag)) return false;
        return true;
    }
};

struct TangramGame {
    using Layer = xjqz_jigsaw_layer;
    using P = JigsawProbe;
    static constexpr testsupport::Game kGame = kTangram;
    static constexpr float kLift = 250;
    static constexpr float kRadius = 60;
    // The tangram has no extra mark node: a hinted piece shows the pictures of variety 11 instead
    // of its own, so the frame name is what tells it apart. One unit with another picture is
    // enough for false.
    static bool hintMarked(const P& layer, int position) {
        for (const eng::Sprite* unit : layer.units()[static_cast<std::size_t>(position)]) {
            const auto* picture =
                dynamic_cast<const eng::Sprite*>(unit->getChildByTag(xjqz_jigsaw_layer::kPictureTag));
            // The cast gives null both for a missing child and for a child that is no sprite, so
            // this test has to come before the name is read.
            if (!picture || picture->getSourceName().find("qqbqz_dw11_") == std::string::npos) return false;
        }
        return true;
    }
};

// The fixture holds nothing. Each test creates its own TrayLayerEnv, so no board, coin count or
// sound count carries over from one game or test to the next.
template <class G>
class TrayLayerTest : public ::testing::Test {};
using Games = ::testing::Types<HexGame, TangramGame>;
TYPED_TEST_SUITE(TrayLayerTest, Games);

// Units are children of their piece, so the point goes through the piece's own position and scale.
// The same unit therefore gives another result in the tray than on the board, and the value has to
// be read again after the piece moves.
eng::Vec2 unitAt(const PieceTrayLayer& layer, int position, int unit) {
    const eng::Node* piece = layer.pieces()[static_cast<std::size_t>(position)];
    return piece->convertToWorldSpace(
        layer.units()[static_cast<std::size_t>(position)][static_cast<std::size_t>(unit)]->getPosition());
}

// The tolerance absorbs float rounding, since a piece that got here by an action need not end on
// exactly the same bits.
void expectAt(const eng::Node* node, eng::Vec2 at) {
    EXPECT_NEAR(node->getPositionX(), at.x, 1e-3);
    EXPECT_NEAR(node->getPositionY(), at.y, 1e-3);
}

// Hints alone, each paid, until the board is solved.
void solveByHints(TrayLayerEnv& env, PieceTrayLayer& layer) {
    // The loop allows one round more than there are pieces. If a hint stopped placing pieces, the
    // loop would still end, and the caller's check of solved() would fail instead of the test
    // hanging.
    for (std::size_t k = 0; k <= layer.pieces().size() && !layer.board().solved(); ++k) {
        const int coins = env.coins();
        layer.localfunc_LayerRoot_useHint();
        EXPECT_LT(env.coins(), coins);
        // A hint keeps the layer busy for a moment; this lets it finish before the next one is
        // asked for.
        env.advance(0.05f);
    }
}

// Cell names and piece places agree with the model.
void expectViewMatchesModel(const PieceTrayLayer& layer) {
    // A cell's name is the tag of the piece on it, or "0" when it is free. Call this after a drop,
    // hint or reset has settled, to catch a model change that the nodes did not follow.
    const Board& b = layer.board();
    for (std::size_t i = 0; i < layer.cells().size(); ++i)
        EXPECT_EQ(layer.cells()[i]->getName(), std::to_string(b.occupant(static_cast<int>(i))))
            << "cell " << i;
    for (std::size_t i = 0; i < layer.pieces().size(); ++i) {
        const eng::Node* piece = layer.pieces()[i];
        EXPECT_EQ(piece->getName(), b.pieces()[i].locked ? "Lock" : "UnLock");
        // An origin means the piece lies on the board, in model coordinates; toLayer turns them
        // into layer coordinates. A piece there has the board scale, one at home the smaller tray
        // scale.
        if (b.pieces()[i].origin) {
            const eng::Vec2 at = layer.toLayer(*b.pieces()[i].origin);
            EXPECT_NEAR(piece->getPositionX(), at.x, 1e-3);
            EXPECT_NEAR(piece->getPositionY(), at.y, 1e-3);
            // A tray piece with a running action is still on its way home, so its place and scale
            // are left unchecked until the action ends.
            EXPECT_FLOAT_EQ(piece->getScale(), layer.boardScale());
        } else if (!piece->getNumberOfRunningActions()) {
            expectAt(piece, layer.homes()[i]);
            EXPECT_FLOAT_EQ(piece->getScale(), layer.trayScale());
        }
    }
}

// Plays level 1 from the first highlight to the win and on to level 2. The order of the drags is
// part of the test: pieces past the current step are locked, so each can be dragged only once the
// one before it lies on its own cells.
TYPED_TEST(TrayLayerTest, TheTutorialTeachesThePiecesInOrderAndTheWinEndsIt) {
    using G = TypeParam;
    TrayLayerEnv env;
    auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(1));
    ASSERT_NE(layer, nullptr);
    ASSERT_GE(layer->pieces().size(), 2u);
    EXPECT_TRUE(layer->teachingState);
    ASSERT_NE(layer->teachingFinger, nullptr);
    // One highlight stands on each cell of the piece to be placed, so the count follows the
    // tutorial from piece to piece.
    EXPECT_EQ(layer->highlights().size(), layer->board().pieces()[0].solution.size());
    EXPECT_EQ(layer->pieces()[1]->getName(), "Lock");

    // The piece waiting its turn is not taken.
    env.drag(layer->homes()[1], fingerFor(anchorOf(*layer, 1), G::kLift));
    // The position is compared exactly because the piece must not have moved at all. The pick-up
    // sound stays at 0, which shows that the touch was refused at the start and not undone at the
    // end.
    EXPECT_EQ(layer->pieces()[1]->getPosition(), layer->homes()[1]);
    EXPECT_EQ(env.played("gmqz_sound26"), 0);

    // Put down off the board, the piece goes back to the tray in 0.08 s.
    env.drag(layer->homes()[0], {900, 1450 - G::kLift});
    // One pick-up and one return have been heard by now. The return sound belongs to a failed
    // drop; the accepted drop further down plays gmqz_sound41 instead.
    EXPECT_EQ(env.played("gmqz_sound26"), 1);
    EXPECT_EQ(env.played("gmqz_sound42"), 1);
    env.advance(0.1f);
    expectAt(layer->pieces()[0], layer->homes()[0]);
    EXPECT_FLOAT_EQ(layer->pieces()[0]->getScale(), layer->trayScale());

    env.drag(layer->homes()[0], fingerFor(anchorOf(*layer, 0), G::kLift));
    EXPECT_EQ(env.played("gmqz_sound41"), 1);
    EXPECT_EQ(layer->board().tutorialIndex(), 1);
    EXPECT_EQ(layer->highlights().size(), layer->board().pieces()[1].solution.size());
    expectViewMatchesModel(*layer);

    // The last of these drops both solves the board and ends the tutorial, so the finger and the
    // highlights have to be gone right after it, before any time passes.
    for (std::size_t i = 1; i < layer->pieces().size(); ++i)
        env.drag(layer->homes()[i], fingerFor(anchorOf(*layer, static_cast<int>(i)), G::kLift));
    EXPECT_TRUE(layer->board().solved());
    EXPECT_FALSE(layer->teachingState);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_TRUE(layer->highlights().empty());
    expectViewMatchesModel(*layer);
    // The game-over message and the popup come with a delay after the winning drop. The count has
    // to be exactly 1, so the end is not reported twice.
    env.advance(1.5f);
    EXPECT_EQ(env.count("gameOver"), 1);
    EXPECT_NE(layer->getChildByTag(kPopupTag), nullptr);

    layer->removeChildByTag(kPopupTag);
    // The level text is refreshed first, then the next level is set up without a slide. That is
    // why the layer is not busy straight afterwards, unlike after pushNewLevelDataAction.
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_nextLevelPrepare();
    EXPECT_EQ(layer->levelId, 2);
    EXPECT_FALSE(layer->busy());
    EXPECT_FALSE(layer->board().tutorial());
    EXPECT_TRUE(layer->highlights().empty());
    ASSERT_FALSE(layer->pieces().empty());
    EXPECT_EQ(layer->pieces().size(), layer->board().pieces().size());
    expectViewMatchesModel(*layer);
}

// Probes both sides of the pick-up radius below one unit, then follows the held piece through a
// move and back to the tray.
TYPED_TEST(TrayLayerTest, APieceIsTakenWithinItsRadiusAndHeldAboveTheFinger) {
    using G = TypeParam;
    TrayLayerEnv env;
    auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(2));
    ASSERT_NE(layer, nullptr);
    // The lowest unit of the tray, so that straight below it nothing else is nearer.
    int position = 0;
    int unit = 0;
    for (std::size_t i = 0; i < layer->pieces().size(); ++i)
        for (std::size_t k = 0; k < layer->units()[i].size(); ++k)
            if (unitAt(*layer, static_cast<int>(i), static_cast<int>(k)).y < unitAt(*layer, position, unit).y)
                position = static_cast<int>(i), unit = static_cast<int>(k);
    // Taken before the touch on purpose: once the piece is held, its units move and grow with it,
    // and this point would no longer be where the finger aims.
    const eng::Vec2 u = unitAt(*layer, position, unit);
    auto& d = eng::Director::instance().getEventDispatcher();

    // Half a unit outside the radius, for example 88.5 below a hexagon, where nothing may be
    // picked up. The touch is ended again so that the next one starts afresh.
    d.touchBegan(1, {u.x, u.y - G::kRadius - 0.5f});
    EXPECT_EQ(layer->board().held(), -1);
    d.touchEnded(1, {u.x, u.y - G::kRadius - 0.5f});

    // Stays 0.01 inside the radius instead of exactly on it, because float rounding could put a
    // touch on the edge on either side.
    const eng::Vec2 touch{u.x, u.y - G::kRadius + 0.01f};
    d.touchBegan(1, touch);
    ASSERT_EQ(layer->board().held(), position);
    const eng::Node* piece = layer->pieces()[static_cast<std::size_t>(position)];
    // The piece's origin goes straight above the finger, wherever on the piece the touch fell. It
    // does not keep the offset between the finger and the unit that was touched.
    EXPECT_EQ(piece->getPosition(), (eng::Vec2{touch.x, touch.y + G::kLift}));
    EXPECT_FLOAT_EQ(piece->getScale(), layer->boardScale());
    // While held, the piece is drawn at kHeldZ, over the other pieces; once it is home again its z
    // order has to be back at 0.
    EXPECT_EQ(piece->getLocalZOrder(), PieceTrayLayer::kHeldZ);
    EXPECT_TRUE(layer->busy());
    d.touchMoved(1, {touch.x + 30, touch.y});
    EXPECT_EQ(piece->getPosition(), (eng::Vec2{touch.x + 30, touch.y + G::kLift}));
    d.touchEnded(1, {touch.x + 30, touch.y});
    env.advance(0.1f);
    EXPECT_FALSE(layer->busy());
    expectAt(piece, layer->homes()[static_cast<std::size_t>(position)]);
    EXPECT_EQ(piece->getLocalZOrder(), 0);
}

TYPED_TEST(TrayLayerTest, ASecondFingerOrTheAppComingBackPutsTheHeldPieceDown) {
    using G = TypeParam;
    TrayLayerEnv env;
    auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(2));
    ASSERT_NE(layer, nullptr);
    auto& d = eng::Director::instance().getEventDispatcher();

    // The last argument keeps finger 1 down, so the piece still hangs over its place when the
    // interruption comes.
    env.drag(layer->homes()[0], fingerFor(anchorOf(*layer, 0), G::kLift), true);
    ASSERT_EQ(layer->board().held(), 0);
    d.touchBegan(2, {100, 100});
    EXPECT_EQ(layer->board().held(), -1);
    EXPECT_TRUE(layer->board().pieces()[0].origin);  // it was over its place, so it stays there
    d.touchEnded(2, {100, 100});
    // The first finger is still to be lifted, but its drag is already over. Its release, far away
    // at (0, 0), must not move the piece or drop it a second time.
    d.touchEnded(1, {0, 0});
    EXPECT_TRUE(layer->board().pieces()[0].origin);
    EXPECT_FALSE(layer->busy());

    env.drag(layer->homes()[1], fingerFor(anchorOf(*layer, 1), G::kLift), true);
    ASSERT_EQ(layer->board().held(), 1);
    // The message for the app's return has the same effect as the second finger: the held piece is
    // put down where it is, and here that is its own place.
    env.post("gare23");
    EXPECT_EQ(layer->board().held(), -1);
    EXPECT_TRUE(layer->board().pieces()[1].origin);
    d.touchEnded(1, {0, 0});
    expectViewMatchesModel(*layer);
}

// Follows one hint from its price to its effect on a reset, then finishes the level with hints.
// Pieces are looked up by tag through positionOf, because the tray order need not follow the tags.
TYPED_TEST(TrayLayerTest, AHintIsPaidPlacesAPieceAndAResetKeepsIt) {
    using G = TypeParam;
    TrayLayerEnv env;
    auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(3));
    ASSERT_NE(layer, nullptr);
    const int before = env.coins();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(env.coins(), before);
    // On an untouched board the hint goes to the piece with tag 1.
    const int hinted = layer->board().positionOf(1);
    ASSERT_TRUE(layer->board().pieces()[static_cast<std::size_t>(hinted)].origin);
    EXPECT_TRUE(G::hintMarked(*layer, hinted));
    EXPECT_EQ(layer->pieces()[static_cast<std::size_t>(hinted)]->getName(), "Lock");
    // The model has the piece placed at once, while the view is still busy with it; only after the
    // short wait do the two have to agree.
    EXPECT_TRUE(layer->busy());
    env.advance(0.05f);
    EXPECT_FALSE(layer->busy());
    expectViewMatchesModel(*layer);

    // Another piece on its own place goes home on a reset; the hinted one stays.
    const int other = layer->board().positionOf(2);
    env.drag(layer->homes()[static_cast<std::size_t>(other)], fingerFor(anchorOf(*layer, other), G::kLift));
    ASSERT_TRUE(layer->board().pieces()[static_cast<std::size_t>(other)].origin);
    // The reset tells the two placed pieces apart by the hint, not by whether they lie correctly:
    // both are on their own places, and only the hinted one keeps its origin.
    layer->localfunc_LayerRoot_resetLevel();
    env.advance(0.05f);
    EXPECT_FALSE(layer->board().pieces()[static_cast<std::size_t>(other)].origin);
    EXPECT_TRUE(layer->board().pieces()[static_cast<std::size_t>(hinted)].origin);
    EXPECT_TRUE(G::hintMarked(*layer, hinted));
    expectViewMatchesModel(*layer);

    // Hints alone finish the level; a hint after the win is neither given nor paid.
    solveByHints(env, *layer);
    ASSERT_TRUE(layer->board().solved());
    // From here on neither a hint nor a reset may change anything: the coins stay as they are, and
    // the game-over message still comes exactly once.
    const int paid = env.coins();
    layer->localfunc_LayerRoot_useHint();
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(env.coins(), paid);
    env.advance(1.5f);
    EXPECT_EQ(env.count("gameOver"), 1);
}

// Looks at the slide at two moments, once on the way and once after its end. Both times are
// measured from the call that starts it, 0.42 s and then 0.42 + 0.35 = 0.77 s.
TYPED_TEST(TrayLayerTest, TheSlideBringsTheNextBoardInAndGrowsItsPieces) {
    using G = TypeParam;
    TrayLayerEnv env;
    auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(2));
    ASSERT_NE(layer, nullptr);
    const float width = eng::Director::instance().getWinSize().width;
    solveByHints(env, *layer);
    env.advance(1.5f);
    layer->removeChildByTag(kPopupTag);
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    EXPECT_TRUE(layer->busy());
    env.advance(0.42f);
    // By now the layer already has the new level, but the slide is not over: the board is still
    // right of the middle and the pieces are smaller than their tray size. Input stays blocked
    // through busy().
    EXPECT_EQ(layer->levelId, 3);
    ASSERT_NE(layer->boardNode(), nullptr);
    EXPECT_GT(layer->boardNode()->getPositionX(), 0.5f * width);
    EXPECT_LT(layer->pieces().front()->getScale(), layer->trayScale());
    EXPECT_TRUE(layer->busy());
    env.advance(0.35f);
    EXPECT_FLOAT_EQ(layer->boardNode()->getPositionX(), 0.5f * width);
    EXPECT_FLOAT_EQ(layer->backingNode()->getPositionX(), 0.5f * width);
    for (const eng::Node* piece : layer->pieces()) EXPECT_FLOAT_EQ(piece->getScale(), layer->trayScale());
    EXPECT_FALSE(layer->busy());
    EXPECT_EQ(layer->trayBacking()->getPositionX(), 0.5f * width);  // the tray backing stays
    // A drag after the slide shows that the new pieces really take touches and that their homes
    // match what is on the screen.
    env.drag(layer->homes()[0], fingerFor(anchorOf(*layer, 0), G::kLift));
    EXPECT_TRUE(layer->board().pieces()[0].origin);
}

TYPED_TEST(TrayLayerTest, TheBoardStandsLowerOnATallPhone) {
    using G = TypeParam;
    for (const int deviceClass : {1, 2, 3}) {
        TrayLayerEnv env;
        // Has to be set before the layer is opened, because the checks below read the layout that
        // opening produces.
        xjqz_game_data_ctrl::getInstance()->setDeviceClass(deviceClass);
        auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(2));
        ASSERT_NE(layer, nullptr);
        const eng::Size win = eng::Director::instance().getWinSize();
        // Class 2 puts the board at 0.58 of the window height, classes 1 and 3 at 0.65. The tray
        // line does not depend on the class.
        EXPECT_FLOAT_EQ(layer->boardNode()->getPositionY(), (deviceClass == 2 ? 0.58f : 0.65f) * win.height);
        EXPECT_FLOAT_EQ(layer->trayLine(), 0.26f * win.height + 15);
        EXPECT_EQ(layer->backingNode()->getPosition(), layer->boardNode()->getPosition());
        // The controller is a singleton and outlives the environment, so the class is put back for
        // the tests that follow.
        xjqz_game_data_ctrl::getInstance()->setDeviceClass(1);
    }
}

TYPED_TEST(TrayLayerTest, AMissingLevelFileLeavesAnEmptyBoardAndALogLine) {
    using G = TypeParam;
    TrayLayerEnv env;
    std::vector<std::string> lines;
    // Collects the log lines in a local vector. The earlier sink is restored right after the layer
    // is opened, as the lambda holds a reference to that vector and must not be called once the
    // test has returned.
    const eng::LogSink previous =
        eng::setLogSink([&lines](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    std::filesystem::remove_all(env.writableDir() + "assets/" +
                                (G::kGame.id == kHex.id ? "Game_Hexagon" : "Game_Tangram"));
    auto* layer = env.template open<typename G::Layer>(G::kGame, Difficulty(0), Level(2));
    eng::setLogSink(previous);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->pieces().empty());
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("文件不存在") != std::string::npos; }));
    // With no pieces and no cells, a drag, a hint and a reset all have to pass without effect. The
    // hint in particular is not paid for, so the coins are still at the starting 1000.
    env.drag({540, 500}, {540, 900});
    layer->localfunc_LayerRoot_useHint();
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_EQ(env.coins(), 1000);
}

// Checks the hexagon colours in three states: the board at rest, a piece held over its place, and
// the board after release. The numbers 39 to 43 are entries of the colour table, not colours.
TEST(HexagonLayer, CellsTakeTheirRowColoursAndThePreviewShowsThePieceColour) {
    TrayLayerEnv env;
    auto* layer =
        env.open<xjqz_hexagon_layer>(kHex, Difficulty(0), Level(4));  // a level with a pre-filled cell
    ASSERT_NE(layer, nullptr);
    using testsupport::colourOfInt;
    bool sawFixed = false;
    // Collects the highest y among the cells that are not fixed. The second loop needs the
    // finished value to tell which cells form the top row, so the two loops cannot be merged.
    float top = -1e9f;
    for (std::size_t i = 0; i < layer->cells().size(); ++i) {
        const eng::Sprite* c = layer->cells()[i];
        if (layer->board().cells()[i].fixed) {
            sawFixed = true;
            EXPECT_EQ(c->getColor(), eng::Color3B::WHITE);
            EXPECT_EQ(c->getSourceName(), "gmqz_blk03.png");
            continue;
        }
        const eng::Color3B colour = c->getColor();
        EXPECT_TRUE(colour == colourOfInt(40) || colour == colourOfInt(41) || colour == colourOfInt(42));
        top = std::max(top, c->getPositionY());
    }
    EXPECT_TRUE(sawFixed);
    for (std::size_t i = 0; i < layer->cells().size(); ++i) {
        // Cells within 2 units of the highest one count as the same row, which allows for small
        // differences in their positions.
        if (!layer->board().cells()[i].fixed && std::abs(layer->cells()[i]->getPositionY() - top) < 2) {
            EXPECT_EQ(layer->cells()[i]->getColor(), colourOfInt(40));
        }
    }
    EXPECT_EQ(layer->backings().front()->getColor(), colourOfInt(39));
    EXPECT_EQ(layer->trayBacking()->getColor(), colourOfInt(43));
    EXPECT_EQ(layer->pieces()[0]->getChildren().size(), 2 * layer->units()[0].size());  // hexagon and rim
    // The colour goes by tray position: position 0 takes the first piece colour whatever tag lies
    // there.
    EXPECT_EQ(layer->units()[0][0]->getColor(), xjqz_hexagon_layer::pieceColours()[0]);

    env.drag(layer->homes()[0], fingerFor(anchorOf(*layer, 0), 400), true);
    const tray::Preview& preview = layer->board().preview();
    ASSERT_TRUE(preview.fits);
    // Only the cells under the held piece show the preview: they take its colour at opacity 100.
    // Releasing it must bring all cells back to 255, or a faded cell would stay behind.
    for (int cell : preview.cells) {
        EXPECT_EQ(layer->cells()[static_cast<std::size_t>(cell)]->getOpacity(), 100);
        EXPECT_EQ(layer->cells()[static_cast<std::size_t>(cell)]->getColor(),
                  xjqz_hexagon_layer::pieceColours()[0]);
    }
    eng::Director::instance().getEventDispatcher().touchEnded(1, {0, 0});
    for (const eng::Sprite* c : layer->cells()) EXPECT_EQ(c->getOpacity(), 255);
}

// What carries the game for the screen check: the backing (rims and row cells), the fixed cells and
// the pieces, whose darker rims are their look. In the shipped colours the rims stand out from the
// page, the row cells from the rims, and every piece colour from every row cell, at 3:1.
TEST(HexagonLayer, TheBoardAndThePiecesAreGameStateThatStandsOut) {
    TrayLayerEnv env;
    auto* layer = env.open<HexProbe>(kHex, Difficulty(0), Level(4));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->backingNode()->getDrawRole(), eng::DrawRole::State);
    // Free cells take the State role from the backing they belong to. Fixed cells carry it
    // themselves.
    for (std::size_t i = 0; i < layer->cells().size(); ++i)
        EXPECT_EQ(layer->cells()[i]->getDrawRole(),
                  layer->board().cells()[i].fixed ? eng::DrawRole::State : eng::DrawRole::Inherit);
    for (const eng::Node* piece : layer->pieces()) {
        EXPECT_EQ(piece->getDrawRole(), eng::DrawRole::State);
        // Each unit has two children in its piece. Those at local z 1 are set to Decoration, and
        // the others inherit State from the piece.
        for (const eng::Node* part : piece->getChildren())
            EXPECT_EQ(part->getDrawRole(),
                      part->getLocalZOrder() == 1 ? eng::DrawRole::Decoration : eng::DrawRole::Inherit);
    }
    using testing_support::contrast;
    // Reads the shipped colour table directly, so the contrasts are those of the shipped values
    // and not of the records this environment puts in its pack.
    auto colour = [](std::size_t k) { return testing_support::sampleColour("LOCALSTC_ColorInfo.json", k); };
    EXPECT_GE(contrast(colour(39), testing_support::kPage), 3.0);
    for (std::size_t row = 40; row <= 42; ++row) {
        EXPECT_GE(contrast(colour(row), colour(39)), 3.0) << row;
        for (eng::Color3B piece : xjqz_hexagon_layer::pieceColours())
            EXPECT_GE(contrast(piece, colour(row)), 3.0) << row;
    }
    for (eng::Color3B piece : xjqz_hexagon_layer::pieceColours())
        EXPECT_GE(contrast(piece, colour(43)), 3.0);  // in the tray
}

TEST(HexagonLayer, ColourLookups) {
    // A known colour gives its variety. An unknown one gives variety 1, so callers always get a
    // usable number. In the other direction, 0 and 11 lie outside the varieties and share one
    // fallback colour.
    EXPECT_EQ(xjqz_hexagon_layer::localfunc_getHexagonVarietyByColor({0xEE, 0x89, 0x0F}), 10);
    EXPECT_EQ(xjqz_hexagon_layer::localfunc_getHexagonVarietyByColor({1, 2, 3}), 1);
    EXPECT_EQ(xjqz_hexagon_layer::localfunc_getHexagonColorByVariety(2), (eng::Color3B{0xBF, 0xE0, 0x00}));
    EXPECT_EQ(xjqz_hexagon_layer::localfunc_getHexagonColorByVariety(11), (eng::Color3B{0x00, 0xC1, 0xFD}));
    EXPECT_EQ(xjqz_hexagon_layer::localfunc_getHexagonColorByVariety(0), (eng::Color3B{0x00, 0xC1, 0xFD}));
}

TEST(HexagonLayer, AHintOnARefusedLevelIsNotPaid) {
    TrayLayerEnv env;
    // A cell of no piece can never be covered: the reader refuses the level, the board stays empty
    // and a hint has nothing to place, so it costs nothing.
    env.writeLevelFile(
        "Game_Hexagon/qz_hexagon_Level_100.txt",
        R"({"qz_level": [{}, {"qz_blockArray": [{"qz_tag": 100, "qz_x": 0}, {"qz_tag": 7, "qz_x": 75}],
                           "qz_nodeArray": [{"qz_tag": 1}]}]})");
    // Level 2 is the second entry of the file, which is why the JSON begins with an empty entry.
    // Its cell tag 100 belongs to piece 1, while 7 / 100 = 0 names no piece.
    auto* layer = env.open<xjqz_hexagon_layer>(kHex, Difficulty(0), Level(2));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->cells().empty());
    EXPECT_TRUE(layer->board().empty());
    layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(env.coins(), 1000);
    EXPECT_FALSE(layer->busy());
}

TEST(JigsawLayer, SizesArtworkAndTheEdgeColourPreview) {
    TrayLayerEnv env;
    auto* layer = env.open<xjqz_jigsaw_layer>(kTangram, Difficulty(0), Level(5));
    ASSERT_NE(layer, nullptr);
    // The pack's size record for level 5 is "90" and "50": the board scale is 0.9 and the tray
    // scale 0.9 * 0.5 = 0.45.
    EXPECT_FLOAT_EQ(layer->boardScale(), 0.9f);
    EXPECT_FLOAT_EQ(layer->trayScale(), 0.45f);
    EXPECT_FLOAT_EQ(layer->boardNode()->getScale(), 0.9f);
    for (const eng::Sprite* c : layer->cells()) EXPECT_EQ(c->getColor(), testsupport::colourOfInt(1));

    // Tray position 0 is variety 9; each unit shows the frame of its rotation.
    for (std::size_t k = 0; k < layer->units()[0].size(); ++k) {
        const eng::Sprite* unit = layer->units()[0][k];
        const auto* picture =
            dynamic_cast<const eng::Sprite*>(unit->getChildByTag(xjqz_jigsaw_layer::kPictureTag));
        ASSERT_NE(picture, nullptr);
        // The expected frame is worked out from the unit's own rotation, so a picture that does
        // not match its triangle's turn would be noticed.
        EXPECT_EQ(picture->getSourceName(),
                  xjqz_jigsaw_layer::unitFrame(9, static_cast<int>(unit->getRotation())));
    }
    EXPECT_EQ(xjqz_jigsaw_layer::unitFrame(9, 270), "qqbqz_dw09_02.png");
    EXPECT_EQ(xjqz_jigsaw_layer::unitFrame(11, 0), "qqbqz_dw11_03.png");

    // Over its place the triangles below take the edge colour; off it nothing is tinted.
    const eng::Color3B edge =
        xjqz_jigsaw_layer::localfunc_JigsawGetOpacityByColor(xjqz_jigsaw_layer::pieceColours()[0]);
    EXPECT_EQ(edge, (eng::Color3B{0x51, 0x3A, 0x7B}));
    env.drag(layer->homes()[0], fingerFor(anchorOf(*layer, 0), 250), true);
    ASSERT_TRUE(layer->board().preview().fits);
    for (int cell : layer->board().preview().cells)
        EXPECT_EQ(layer->cells()[static_cast<std::size_t>(cell)]->getColor(), edge);
    // The lift puts the piece's origin at (100, 1700 + 250) = (100, 1950), far from its place. The
    // tint has to disappear during the move, with the piece still held.
    eng::Director::instance().getEventDispatcher().touchMoved(1, {100, 1700});
    for (const eng::Sprite* c : layer->cells()) EXPECT_EQ(c->getColor(), testsupport::colourOfInt(1));
    eng::Director::instance().getEventDispatcher().touchEnded(1, {100, 1700});
}

// The tangram board is its backing of outlined cells and the pieces are game state for the screen
// check: the shipped cell colour tints the cells' rims, which stand out from the page, and every unit
// picture of the pack stands out from the tray and from a cell's near-black face at 3:1.
TEST(JigsawLayer, TheBoardAndThePiecesAreGameStateThatStandsOut) {
    TrayLayerEnv env;
    auto* layer = env.open<JigsawProbe>(kTangram, Difficulty(0), Level(2));
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->backingNode()->getDrawRole(), eng::DrawRole::State);
    for (const eng::Node* piece : layer->pieces()) EXPECT_EQ(piece->getDrawRole(), eng::DrawRole::State);
    using testing_support::contrast;
    const eng::Color3B rim = testing_support::sampleColour("LOCALSTC_JigsawPuzzleColorInfo.json", 1);
    EXPECT_GE(contrast(rim, testing_support::kPage), 3.0);
    const eng::Color3B tray = testing_support::sampleColour("LOCALSTC_ColorInfo.json", 43);
    // Reads the art source as text and takes the fill colours from it, so no image has to be
    // decoded to learn a picture's colour.
    std::ifstream art(std::string(trove_build::kSourceDir) + "/assets/art/70-slide.art");
    // The first group is the frame name, used in failure messages, and the second the fill colour
    // of its triangle. The other pattern finds the fill of the cell picture.
    const std::regex unit(R"(^frame (qqbqz_dw\S+) .* triangle fill=(#[0-9A-Fa-f]{6}))");
    const std::regex face(R"(^image Game_Tangram/gmqz_qqbb01\.png .* fill=(#[0-9A-Fa-f]{6}))");
    eng::Color3B cellFace{255, 255, 255};
    std::vector<std::pair<std::string, eng::Color3B>> pictures;
    for (std::string line; std::getline(art, line);) {
        std::smatch m;
        if (std::regex_search(line, m, unit)) pictures.emplace_back(m[1], testing_support::hexColour(m[2]));
        if (std::regex_search(line, m, face)) cellFace = testing_support::hexColour(m[1]);
    }
    // If the art format changed and the pattern matched nothing, the loop below would check
    // nothing and pass. The minimum count prevents that.
    ASSERT_GE(pictures.size(), 40u);  // ten varieties in four turns
    for (const auto& [name, colour] : pictures) {
        EXPECT_GE(contrast(colour, tray), 3.0) << name;
        EXPECT_GE(contrast(colour, cellFace), 3.0) << name;
    }
}

TEST(JigsawLayer, TutorialHighlightsStartAtOpacity100InTheEdgeColour) {
    TrayLayerEnv env;
    auto* layer = env.open<xjqz_jigsaw_layer>(kTangram, Difficulty(0), Level(1));
    ASSERT_NE(layer, nullptr);
    // Level 1 opens with its tutorial, so highlights must exist; without this check the loop could
    // pass on an empty list.
    ASSERT_FALSE(layer->highlights().empty());
    // Tray position 0 is taught first, so the highlights take the edge colour of the first piece
    // colour.
    const eng::Color3B edge =
        xjqz_jigsaw_layer::localfunc_JigsawGetOpacityByColor(xjqz_jigsaw_layer::pieceColours()[0]);
    for (const eng::Sprite* h : layer->highlights()) {
        EXPECT_LE(h->getOpacity(), 100);
        EXPECT_EQ(h->getColor(), edge);
    }
}

}  // namespace
}  // namespace tray::testing
