// The box-dropping screen through the touch dispatch: the tutorial walk-through, swaps and their
// fall-and-vanish cycle, the mistake popup and its "don't show again" setting, touches just off the
// board, the paid hint, and every shipped level played to its finish by swipes.
#include "puzzles/slide/boxdrop/view/layer_box.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "frame/frame_keys.h"
#include "frame/mistake_popup.h"
#include "tests/support/screen_kit.h"

namespace {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kBoxDrop{500};

using boxdrop::Cell;
using boxdrop::Step;

// Level 4: one swap clears both rows (limit 1); sideways moves into the empty cell waste moves.
// Level 5: the swap in column 4 clears three of group 2 and leaves one of them alone: stuck.
std::vector<tables::SourceRecord> levels() {
    // The shipped table is kept except for two entries, so the other ids play their real levels.
    // The floor of level 4 reads 1 1 2 1 2 2; swapping columns 2 and 3 gives 1 1 1 2 2 2, and both
    // runs vanish.
    std::vector<tables::SourceRecord> out = testsupport::jsonRecords("LOCALSTC_ModeBox.json");
    for (auto& r : out) {
        const int id = std::get<std::int32_t>(r[0]);
        if (id == 4) r[1] = std::string("2|0_0,1_0,3_0|2_0,4_0,5_0|2.0+3.0");
        // Column 4 reads 2 2 1 2 from the floor up. Swapping rows 2 and 3 makes it 2 2 2 1, the
        // lower three vanish, and group 2 is left with the box at (2,0).
        if (id == 5) r[1] = std::string("2|0_0,1_0,3_0,4_2|2_0,4_0,4_1,4_3|4.2+4.3");
    }
    return out;
}

// Opens the layer on tables built here and drives it through the event dispatcher, so the tests
// pass through the same touch handling as a finger. Helpers that take cells ask the open layer for
// its geometry, so open has to come before them.
class BoxEnv : public testsupport::ScreenEnvFor<xjqz_layer_box> {
  public:
    explicit BoxEnv(std::vector<tables::SourceRecord> table = levels())
        : ScreenEnvFor(kBoxDrop, pack(std::move(table))) {}
    // Static because the constructor calls it to build the base class argument, at a time when
    // this object's base does not exist yet.
    static testsupport::ScreenPack pack(std::vector<tables::SourceRecord> table) {
        testsupport::TableRecords t;
        t[LOCALSTC_ModeBox::kTable] = std::move(table);
        t[LOCALSTC_ModeBoxColorInfo::kTable] = {testsupport::colourRecord(4)};
        // The popup tests compare against the English column of these rows, so a changed text here
        // needs the same change in the expected message.
        t[LOCALSTC_Text::kTable].push_back({68, 0, "步数：", "Moves: "});
        t[LOCALSTC_Text::kTable].push_back({72, 0, "还差一点", "Almost there"});
        t[LOCALSTC_Text::kTable].push_back({74, 0, "不再提示", "Don't show again"});
        t[LOCALSTC_Text::kTable].push_back({75, 0, "重试", "Retry"});
        t[LOCALSTC_Text::kTable].push_back({76, 0, "步数用完了", "Out of moves"});
        t[LOCALSTC_Text::kTable].push_back({78, 0, "剩下的不够三个", "Too few left"});
        return {t};
    }

    eng::Vec2 at(Cell c) const {
        return {static_cast<float>(layer->geometry().centreX(c)),
                static_cast<float>(layer->geometry().centreY(c))};
    }
    // Presses on `from` and moves in steps of 30 units to `to`, then releases.
    void swipe(eng::Vec2 from, eng::Vec2 to) {
        // One frame runs after each touch event, so the layer can react between moves as it does
        // in play. The touch id stays the same from press to release, which keeps the events one
        // gesture.
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, from);
        step(1.0f / 60);
        eng::Vec2 p = from;
        while (p.x != to.x || p.y != to.y) {
            // Each axis moves by at most 30 units, and the last move covers what is left. From one
            // cell centre to the next, 130 units take five moves: four of 30 and one of 10. The
            // border lies 65 units out, so the third move is the first beyond it and the remaining
            // two come after the swap.
            p.x += std::clamp(to.x - p.x, -30.0f, 30.0f);
            p.y += std::clamp(to.y - p.y, -30.0f, 30.0f);
            d.touchMoved(1, p);
            step(1.0f / 60);
        }
        d.touchEnded(1, p);
        step(1.0f / 60);
    }
    void swipe(Cell from, Cell to) { swipe(at(from), at(to)); }
    // Counts the images the layer has filed under its cells. A sprite still in the container but
    // no longer filed is missed here, which is why the reset test also counts the container's
    // children.
    int boxImages() const {
        int n = 0;
        for (int c = 0; c < boxdrop::kColumns; ++c)
            for (int r = 0; r < boxdrop::kRows; ++r) n += layer->imageAt({c, r}) ? 1 : 0;
        return n;
    }
    // The panel is the first child of the dimming layout, and its message carries tag 48. With no
    // popup open, or no text under that tag, the answer is false rather than a crash.
    bool messageShows(const std::string& text) const {
        const eng::ui::Layout* dim = layer->mistakePopup();
        if (!dim || dim->getChildren().empty()) return false;
        const auto* label = dynamic_cast<const eng::ui::Text*>(dim->getChildren().front()->getChildByTag(48));
        return label && label->getString() == text;
    }
};

// On every teaching level the marker's arrow points the way the taught swipe goes: from the box to
// the cell it moves to, whichever half of the screen the marker stands in.
class BoxDropLayerTeaching : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(BoxDropLayerTeaching, TheTeachingArrowPointsTheWayOfTheSwipe) {
    const testsupport::Place o = GetParam();
    BoxEnv env;
    auto* layer = env.open(o.game, o.difficulty, o.level);
    ASSERT_NE(layer, nullptr);
    // A teaching level opens with its hint step already set, so the expected direction is read
    // from the board and not written down for each level.
    const std::optional<Step> step = layer->board().hintStep();
    ASSERT_TRUE(step);
    eng::Node* marker = layer->container()->getChildByTag(xjqz_layer_box::kMarkerTag);
    ASSERT_NE(marker, nullptr);
    eng::Node* arrow = nullptr;
    // The marker holds the finger and the arrow, and the arrow is found as the child without the
    // finger's tag. Another untagged child added later could be taken for it.
    for (eng::Node* child : marker->getChildren())
        if (child->getTag() != xjqz_layer_box::kFingerTag) arrow = child;
    ASSERT_NE(arrow, nullptr);
    // A step may be stored in either order, and an end can be empty. The swipe starts at the end
    // that holds a box, so the direction has to be taken from there.
    const bool boxAtA = layer->board().value(step->a) != 0;
    const eng::Vec2 along = env.at(boxAtA ? step->b : step->a) - env.at(boxAtA ? step->a : step->b);
    // Rotations turn clockwise, in degrees.
    const float turn = (marker->getRotation() + arrow->getRotation()) * std::numbers::pi_v<float> / 180;
    const float length = std::hypot(along.x, along.y);
    // The arrow is a child of the marker, so their rotations add up. Clockwise angles on an upward
    // y axis turn the sign of the sine: a total of -90 gives cosine 0 and -sin = 1, which points
    // up.
    EXPECT_NEAR(std::cos(turn), along.x / length, 1e-3f);
    EXPECT_NEAR(-std::sin(turn), along.y / length, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Levels, BoxDropLayerTeaching,
                         ::testing::Values(testsupport::Place{kBoxDrop, Difficulty(0), Level(1)},
                                           testsupport::Place{kBoxDrop, Difficulty(0), Level(2)},
                                           testsupport::Place{kBoxDrop, Difficulty(0), Level(3)}),
                         testsupport::placeName);

// Follows a teaching level from its first frame to the win. The counter stays hidden, one swap is
// accepted, the marker goes as soon as that swap is made, and the teaching state ends with the
// win.
TEST(BoxDropLayer, TutorialShowsTheMarkedSwapAndTheSwipeClearsTheBoardToTheWin) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(0), Level(1));
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->teachingState);
    EXPECT_FALSE(layer->movesCaption()->isVisible());
    EXPECT_FALSE(layer->movesCount()->isVisible());
    eng::Node* marker = layer->container()->getChildByTag(xjqz_layer_box::kMarkerTag);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getChildByTag(xjqz_layer_box::kFingerTag), layer->teachingFinger);
    // Cells (4, 2) and (4, 3), lower half of the screen: pointing up.
    EXPECT_FLOAT_EQ(marker->getRotation(), -90);
    EXPECT_EQ(marker->getPosition(), (env.at({4, 2}) + env.at({4, 3})) * 0.5f);
    EXPECT_EQ(env.boxImages(), 6);

    // Another swap is not the lesson: nothing moves and no move is counted.
    env.swipe(Cell{2, 0}, Cell{1, 0});
    EXPECT_EQ(layer->board().movesUsed(), 0);
    EXPECT_EQ(env.played("gmqz_sound69"), 0);

    env.swipe(Cell{4, 2}, Cell{4, 3});
    EXPECT_EQ(env.played("gmqz_sound69"), 1);
    EXPECT_EQ(layer->container()->getChildByTag(xjqz_layer_box::kMarkerTag), nullptr);
    EXPECT_EQ(layer->teachingFinger, nullptr);
    EXPECT_TRUE(layer->board().busy());
    // Three seconds are enough for the swap, the vanishing and the finish to run out; the checks
    // below need the whole cycle behind them.
    env.advance(3);
    EXPECT_EQ(env.played("gmqz_sound67"), 2);
    EXPECT_EQ(env.boxImages(), 0);
    EXPECT_TRUE(layer->board().won());
    EXPECT_FALSE(layer->teachingState);
    // The finish has to be announced exactly once; a second event would mean the end of the level
    // was handled twice.
    EXPECT_EQ(env.count("gameOver"), 1);
}

TEST(BoxDropLayer, SwapAnimatesAndABoxSwipedSidewaysFallsToTheFloor) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(1), Level(2));  // level id 7: no tutorial
    ASSERT_FALSE(layer->teachingState);
    // (5, 3) has an empty cell to its right: it moves there and falls to row 0.
    ASSERT_NE(layer->imageAt({5, 3}), nullptr);
    ASSERT_EQ(layer->board().value({6, 0}), 0);
    // The sprite is remembered so the checks below can tell that the same image travels with the
    // box, instead of being replaced by a new one in the target cell.
    eng::Sprite* box = layer->imageAt({5, 3});
    env.swipe(Cell{5, 3}, Cell{6, 3});
    // The count and the image's cell change with the swipe itself, before any animation has ended.
    // The fall comes later, so the box is first found at (6,3) and after 0.8 seconds at (6,0).
    EXPECT_EQ(layer->movesCount()->getString(), "1/2");
    EXPECT_EQ(layer->imageAt({6, 3}), box);
    env.advance(0.8f);
    EXPECT_EQ(layer->imageAt({6, 0}), box);
    EXPECT_EQ(box->getPosition(), env.at({6, 0}));
    EXPECT_FALSE(layer->board().busy());
}

// With limit 1 the same box is moved to and fro: the first move shows 1/1, the second turns the
// count amber, and the third turns it red and loses. The popup follows after a delay. Its cancel
// button stores the choice not to show it again and resets the board.
TEST(BoxDropLayer, OutOfMovesOpensTheMistakePopupAndTurningItOffResetsSilentlyNextTime) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(0), Level(4));
    ASSERT_EQ(layer->board().moveLimit(), 1);
    const std::string normal = "1/1";
    env.swipe(Cell{5, 0}, Cell{6, 0});
    env.advance(0.6f);
    EXPECT_EQ(layer->movesCount()->getString(), normal);
    env.swipe(Cell{6, 0}, Cell{5, 0});
    env.advance(0.6f);
    EXPECT_EQ(layer->movesCount()->getColor(), (eng::Color3B{0xD5, 0x9E, 0x1F}));
    env.swipe(Cell{5, 0}, Cell{6, 0});
    env.advance(0.4f);
    EXPECT_EQ(layer->movesCount()->getColor(), (eng::Color3B{0xEC, 0x31, 0x1F}));
    // The sound comes with the loss, while the popup is still waiting; the next line makes sure
    // that the two are not simultaneous.
    EXPECT_EQ(env.played("gmqz_sound68"), 1);
    EXPECT_EQ(layer->mistakePopup(), nullptr);
    // The lost board takes no swipe while the popup is on its way.
    env.swipe(Cell{6, 0}, Cell{5, 0});
    env.advance(0.3f);
    ASSERT_NE(layer->mistakePopup(), nullptr);
    EXPECT_TRUE(env.messageShows("Out of moves"));
    // The count is still 3, which shows that the swipe made during the delay was ignored.
    EXPECT_EQ(layer->movesCount()->getString(), "3/1");

    env.advance(0.5f);
    env.tap(MistakePopup::cancelButton(layer->mistakePopup()));
    env.advance(1);
    EXPECT_EQ(layer->mistakePopup(), nullptr);
    // The default passed is true, so a false answer can come only from a stored value.
    EXPECT_FALSE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey("XJ_MODE_BOX_HINT_1", true));
    EXPECT_EQ(layer->movesCount()->getString(), "0/1");
    EXPECT_EQ(layer->imageAt({5, 0}) != nullptr, true);

    for (int k = 0; k < 3; ++k) {
        // The expressions alternate the direction: 5 to 6 for k = 0, 6 to 5 for k = 1 and 5 to 6
        // again for k = 2. Three moves lose once more under limit 1.
        env.swipe(Cell{5 + k % 2, 0}, Cell{6 - k % 2, 0});
        env.advance(0.6f);
    }
    // The extra wait covers the delay after the loss. The board has gone back to 0/1 by then
    // without a popup, although the loss sound was played a second time.
    env.advance(0.6f);
    EXPECT_EQ(layer->mistakePopup(), nullptr);
    EXPECT_EQ(layer->movesCount()->getString(), "0/1");
    EXPECT_EQ(env.played("gmqz_sound68"), 2);
}

// A stuck group is a different loss from running out of moves: it has its own message, its own
// setting and no loss sound, and the popup shows a box image left of the text on the same height.
TEST(BoxDropLayer, StuckColourShowsItsBoxBesideTheMessageAndRetryKeepsThePopup) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(0), Level(5));
    env.swipe(Cell{4, 2}, Cell{4, 3});
    env.advance(3);
    ASSERT_NE(layer->mistakePopup(), nullptr);
    EXPECT_TRUE(env.messageShows("Too few left"));
    EXPECT_EQ(env.played("gmqz_sound68"), 0);
    eng::Node* panel = layer->mistakePopup()->getChildren().front();
    const eng::Node* text = panel->getChildByTag(48);
    const eng::Sprite* image = nullptr;
    // The panel's children are searched by type because the image has no known tag here. If there
    // were several sprites, the last one would be checked.
    for (eng::Node* child : panel->getChildren())
        if (auto* s = dynamic_cast<eng::Sprite*>(child)) image = s;
    ASSERT_NE(image, nullptr);
    EXPECT_FLOAT_EQ(image->getScale(), 0.8f);
    EXPECT_LT(image->getPositionX(), text->getPositionX());
    EXPECT_FLOAT_EQ(image->getPositionY(), text->getPositionY());

    env.advance(0.5f);
    env.tap(MistakePopup::confirmButton(layer->mistakePopup()));
    env.advance(1);
    // Retry leaves the setting on, so the popup must return at the next loss. The repeated swipe
    // also shows that the board was reset, since (4,2) and (4,3) hold their boxes again.
    EXPECT_TRUE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey("XJ_MODE_BOX_HINT_3", true));
    env.swipe(Cell{4, 2}, Cell{4, 3});
    env.advance(3);
    EXPECT_NE(layer->mistakePopup(), nullptr);
}

// The reset button pressed at each moment of a swap's cycle (the swap, the boxes before and while
// they shrink away) leaves a board that takes the next swipe: the lock is released, the cycle's callbacks
// never run, and no box of the cut cycle stays on the board.
TEST(BoxDropLayer, AResetDuringTheCycleLeavesABoardThatPlaysOn) {
    // The three waits cut the cycle right after the swipe, during its course and near the
    // vanishing. Each gets a new environment, so nothing from an earlier cut can help or disturb
    // the next.
    for (const float into : {0.0f, 0.3f, 0.5f}) {
        SCOPED_TRACE(into);
        BoxEnv env;
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(std::string(keys::kGameFirstRefresh), false);
        auto* layer = env.open(kBoxDrop, Difficulty(0), Level(4));
        env.advance(1);
        env.swipe(Cell{2, 0}, Cell{3, 0});
        ASSERT_TRUE(layer->board().busy());
        env.advance(into);
        env.tap(layer->getResetButton());
        // The busy state is normally ended by settle at the close of the cycle. A reset removes
        // that close, so it has to free the board itself or no later swipe would be taken.
        EXPECT_FALSE(layer->board().busy());
        EXPECT_EQ(layer->movesCount()->getString(), "0/1");
        EXPECT_EQ(env.boxImages(), 6);
        // Sprites are counted in the container itself, because a box of the old board could stay
        // visible there after its cell has been given a new image.
        int sprites = 0;
        for (eng::Node* child : layer->container()->getChildren())
            sprites += dynamic_cast<eng::Sprite*>(child) ? 1 : 0;
        EXPECT_EQ(sprites, 6) << "the cut cycle's boxes are gone";
        // The wait goes past the time when the cut cycle would have ended. A callback left over
        // from it would settle the new board or announce a win that was not played.
        env.advance(3);
        EXPECT_FALSE(layer->board().won());
        EXPECT_EQ(env.count("gameOver"), 0);

        env.swipe(Cell{2, 0}, Cell{3, 0});
        EXPECT_EQ(layer->board().movesUsed(), 1);
        env.advance(3);
        EXPECT_TRUE(layer->board().won());
        // The total is one for the whole pass, so the win belongs to the second swipe and not to
        // the cycle that was cut.
        EXPECT_EQ(env.count("gameOver"), 1);
    }
}

// The two buttons do different things but must sound the same. Each is tried in its own
// environment because a tap closes the popup.
TEST(BoxDropLayer, BothMistakeButtonsClickWithTheButtonSound) {
    for (const bool turnOff : {true, false}) {
        SCOPED_TRACE(turnOff);
        BoxEnv env;
        auto* layer = env.open(kBoxDrop, Difficulty(0), Level(5));
        env.swipe(Cell{4, 2}, Cell{4, 3});
        env.advance(3);
        ASSERT_NE(layer->mistakePopup(), nullptr);
        env.advance(0.5f);
        // The count is taken right before the tap, so clicks played earlier do not matter and the
        // difference belongs to this button.
        const int clicks = env.played("gmqz_sound03");
        env.tap(turnOff ? MistakePopup::cancelButton(layer->mistakePopup())
                        : MistakePopup::confirmButton(layer->mistakePopup()));
        EXPECT_EQ(env.played("gmqz_sound03"), clicks + 1);
        EXPECT_EQ(env.played("gmqz_sound02"), 0);
        EXPECT_EQ(env.played("gmqz_sound53"), 1);
    }
}

// The board's square corners stay inside the frame's rounded outer corners (the ring's art rounds
// them with a radius of 25 units): no corner of the checkerboard peeks out beside the frame.
TEST(BoxDropLayer, TheBoardsCornersStayInsideTheFramesRoundedCorners) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(0), Level(4));
    const eng::ui::ImageView* frame = nullptr;
    const eng::ui::Layout* board = nullptr;
    // Neither part has an accessor here, so they are told apart by their traits: the frame is the
    // image with nine-part scaling, the board is the layout at depth -2. A change to either trait
    // needs a change here.
    for (const eng::Node* child : layer->container()->getChildren()) {
        if (const auto* image = dynamic_cast<const eng::ui::ImageView*>(child);
            image && image->isScale9Enabled())
            frame = image;
        if (const auto* layout = dynamic_cast<const eng::ui::Layout*>(child);
            layout && child->getLocalZOrder() == -2)
            board = layout;
    }
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(board, nullptr);
    constexpr float kRadius = 25;
    // Both nodes are children of the same container, so their bounding boxes share one coordinate
    // space and can be compared directly.
    const eng::Rect outer = frame->getBoundingBox(), inner = board->getBoundingBox();
    const eng::Vec2 corners[4] = {{inner.minX(), inner.minY()},
                                  {inner.maxX(), inner.minY()},
                                  {inner.minX(), inner.maxY()},
                                  {inner.maxX(), inner.maxY()}};
    for (const eng::Vec2 corner : corners) {
        // The centre of the frame's rounding nearest to this corner.
        const eng::Vec2 centre{std::clamp(corner.x, outer.minX() + kRadius, outer.maxX() - kRadius),
                               std::clamp(corner.y, outer.minY() + kRadius, outer.maxY() - kRadius)};
        // One unit is kept as a margin, so the limit is 24. A board inset by 8 units on both sides
        // has its corner 17 * 1.414 = 24.04 from the centre and fails; an inset of 9 gives 22.63
        // and passes. A corner inset by 25 or more is its own nearest centre, at distance 0.
        EXPECT_LE(std::hypot(corner.x - centre.x, corner.y - centre.y), kRadius - 1)
            << "board corner (" << corner.x << ", " << corner.y << ") outside the frame";
    }
}

// A point 100 units from a cell's centre lies 35 units beyond its edge. Divided by the cell size
// of 130 and cut toward zero, that is still column or row 0, so the edge cell gets the touch.
TEST(BoxDropLayer, ATouchJustLeftOfOrBelowTheBoardTakesTheEdgeCell) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(0), Level(4));
    // Below row 0 under column 5, swiped right: column 5's box moves into (6, 0).
    env.swipe(env.at({5, 0}) - eng::Vec2{0, 100}, env.at({6, 0}) - eng::Vec2{0, 100});
    EXPECT_EQ(layer->board().movesUsed(), 1);
    env.advance(0.6f);
    EXPECT_NE(layer->imageAt({6, 0}), nullptr);
    // Left of column 0 (row 0): that box swaps with (1, 0), both of group 1.
    env.swipe(env.at({0, 0}) - eng::Vec2{100, 0}, env.at({1, 0}));
    // Swapping two boxes of the same group changes nothing on the board but still costs a move.
    EXPECT_EQ(layer->board().movesUsed(), 2);
}

TEST(BoxDropLayer, HintAfterTwoMovesRestartsAndMarksTheFirstStep) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(1), Level(4));  // level id 9: three steps
    // Moves the box out and back again, so the position equals the start while two moves are
    // spent. The hint must still bring the count back to 0.
    env.swipe(Cell{4, 0}, Cell{5, 0});
    env.advance(1);
    env.swipe(Cell{5, 0}, Cell{4, 0});
    env.advance(1);
    ASSERT_EQ(layer->board().movesUsed(), 2);
    // The balance is compared before and after, without naming a price, so the test holds when the
    // price changes.
    const int coins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(), coins);
    EXPECT_EQ(layer->movesCount()->getString(), "0/3");
    ASSERT_TRUE(layer->board().hintStep());
    ASSERT_NE(layer->container()->getChildByTag(xjqz_layer_box::kMarkerTag), nullptr);
    // Level id 9 is above 3: no finger.
    EXPECT_EQ(layer->teachingFinger, nullptr);
    // A second press while the walk-through runs costs nothing.
    const int after = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(), after);
    // A reset also leaves the walk-through: the mode is off and the marker is taken away, so the
    // level can be played freely again.
    layer->localfunc_LayerRoot_resetLevel();
    EXPECT_FALSE(layer->board().hintMode());
    EXPECT_EQ(layer->container()->getChildByTag(xjqz_layer_box::kMarkerTag), nullptr);
}

// The solved board leaves to the left and the next one enters from the right, in a container of
// its own. The level string has to be refreshed first, because the push that follows shows the
// level it has selected.
TEST(BoxDropLayer, ContinueSlidesTheSolvedBoardOutAndTheNextLevelIn) {
    BoxEnv env;
    auto* layer = env.open(kBoxDrop, Difficulty(0), Level(4));
    env.swipe(Cell{2, 0}, Cell{3, 0});
    env.advance(3);
    ASSERT_TRUE(layer->board().won());
    eng::Node* old = layer->container();
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_pushNewLevelDataAction();
    env.advance(0.2f);
    EXPECT_LT(old->getPositionX(), 0);
    env.advance(0.3f);
    // The old pointer is used only for comparison from here on, as the node it named may already
    // be gone.
    ASSERT_NE(layer->container(), old);
    EXPECT_EQ(layer->levelId, 5);
    EXPECT_GT(layer->container()->getPositionX(), 0);
    // Nothing is taken while the new board slides in.
    env.swipe(Cell{4, 2}, Cell{4, 3});
    // The board exists but is still on its way, and a swipe taken now would be aimed at cells that
    // are not yet in place. The same swipe counts once the container has arrived at (0, 0).
    EXPECT_EQ(layer->board().movesUsed(), 0);
    env.advance(0.5f);
    EXPECT_EQ(layer->container()->getPosition(), (eng::Vec2{0, 0}));
    // Level 5 of the replaced table has four boxes in each of its two groups, which makes eight
    // and shows that the new level was really loaded.
    EXPECT_EQ(env.boxImages(), 8);
    EXPECT_EQ(layer->movesCount()->getString(), "0/1");
    EXPECT_TRUE(layer->movesCount()->isVisible());
    env.swipe(Cell{4, 2}, Cell{4, 3});
    EXPECT_EQ(layer->board().movesUsed(), 1);
}

// Every shipped level and daily challenge: its stored solution, swiped, wins.
class BoxDropLayerShipped : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(BoxDropLayerShipped, EveryShippedLevelPlaysToItsFinish) {
    const testsupport::Place o = GetParam();
    // The unchanged table is passed in, because the default one replaces levels 4 and 5 with test
    // boards.
    BoxEnv env(testsupport::jsonRecords("LOCALSTC_ModeBox.json"));
    auto* layer = env.open(o.game, o.difficulty, o.level);
    ASSERT_NE(layer, nullptr);
    const auto* record = ExcelData::getInstance()->find<LOCALSTC_ModeBox>(layer->levelId);
    ASSERT_NE(record, nullptr) << layer->levelId;
    // The steps are parsed again from the record of the level the layer has opened, so the
    // solution and the board on screen come from the same text.
    const boxdrop::Level level = boxdrop::parseLevel(std::string(record->strAt(0)), layer->levelId);
    for (const boxdrop::Step& s : level.steps) {
        // The board is asked before each step, since earlier steps have moved or cleared boxes. An
        // empty first cell means the box stands at the other end, and the swipe runs from there.
        const bool fromA = layer->board().value(s.a) != 0;
        env.swipe(fromA ? s.a : s.b, fromA ? s.b : s.a);
        // The cycle has to end before the next swipe, because a busy board would not take it and
        // the solution would lose a step.
        env.advance(3);
    }
    EXPECT_TRUE(layer->board().won()) << layer->levelId;
    // The expected event depends on the place, since levels and daily challenges need not finish
    // in the same way. It must arrive exactly once.
    EXPECT_EQ(env.count(o.finish()), 1) << layer->levelId;
}

INSTANTIATE_TEST_SUITE_P(Levels, BoxDropLayerShipped,
                         ::testing::ValuesIn(testsupport::shippedPlaces(kBoxDrop)), testsupport::placeName);

}  // namespace
