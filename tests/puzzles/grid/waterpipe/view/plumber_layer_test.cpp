// The water-pipe screen through the touch dispatch on the shipped levels: a tap turns a piece and the
// board is inspected when the turn ends, the tutorial's order and finger, the wrong full board with
// its popup or label, hints and reset, and every shipped level played to its finish.
#include "puzzles/grid/waterpipe/view/plumber_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/settings_store.h"
#include "frame/mistake_popup.h"
#include "tests/support/screen_kit.h"

namespace waterpipe::testing {
namespace {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kPipes{1000};

// Opens the real layer on tables prepared by pack() and adds lookups by piece index, the numbering
// that board().pieces() uses.
class PipeEnv : public testsupport::ScreenEnvFor<PlumberLayer> {
  public:
    // Tables of the shipped levels; `replaced` swaps whole tables for a test's own records.
    explicit PipeEnv(const testsupport::TableRecords& replaced = {}) : ScreenEnvFor(kPipes, pack(replaced)) {}
    // Builds the shipped tables first and applies the replacements last, so a replacement wins. It
    // swaps the table as a whole: a test that passes records for level 3 alone has no other level
    // to open.
    static testsupport::ScreenPack pack(const testsupport::TableRecords& replaced) {
        testsupport::TableRecords t;
        t[LOCALSTC_waterpipe::kTable] = testsupport::jsonRecords("LOCALSTC_waterpipe.json");
        t[LOCALSTC_waterpipeDirection::kTable] = testsupport::jsonRecords("LOCALSTC_waterpipeDirection.json");
        t[LOCALSTC_PlumberColorInfo::kTable] = {testsupport::colourRecord(4)};
        auto& texts = t[LOCALSTC_Text::kTable];
        for (int id : {72, 74, 75, 575}) texts.push_back({id, 0, "字", "Text " + std::to_string(id)});
        for (const auto& [table, records] : replaced) t[table] = records;
        return {t, true, 5000};
    }
    // Returns null when no block carries that piece index.
    PlumberBlock* block(int piece) const {
        for (PlumberBlock* b : layer->pieceBlocks())
            if (b->piece == piece) return b;
        return nullptr;
    }
    // Returns the lowest index of a piece that turns and is not locked, or -1. The answer can
    // change after a hint locks pieces, so the reset test asks for it after its hint.
    int firstTurnable() const {
        const auto& pieces = layer->board().pieces();
        for (std::size_t i = 0; i < pieces.size(); ++i)
            if (turns(pieces[i].kind) && !pieces[i].locked) return static_cast<int>(i);
        return -1;
    }
};

TEST(PlumberLayer, ATapTurnsThePieceAndTheBoardIsInspectedWhenTheTurnEnds) {
    PipeEnv env;
    ASSERT_NE(env.open(kPipes, Difficulty(0), Level(3)), nullptr);
    const int piece = env.firstTurnable();
    ASSERT_GE(piece, 0);
    // The state is copied out before the tap, because the board changes it and the expected value
    // is worked out from the old one.
    const int before = env.layer->board().pieces()[static_cast<std::size_t>(piece)].state;
    env.tap(env.block(piece));
    EXPECT_TRUE(env.layer->busy());
    EXPECT_EQ(env.played("gmqz_sound44"), 1);
    // A second tap while the first turns is refused.
    env.tap(env.block(piece));
    EXPECT_EQ(env.played("gmqz_sound44"), 1);
    // 0.3 seconds is long enough for a turn to finish, and the other tests wait the same time
    // before their next tap, which would be refused while the layer is busy.
    env.advance(0.3f);
    EXPECT_FALSE(env.layer->busy());
    const Piece& p = env.layer->board().pieces()[static_cast<std::size_t>(piece)];
    EXPECT_EQ(p.state, tappedState(p.kind, before));
    const std::vector<int> angles = pictureAngles(p.kind, p.state);
    // The picture must end on the angle from the table itself, not on an equal one a full turn
    // away: 360 would fail where 0 is expected.
    EXPECT_FLOAT_EQ(env.block(piece)->layers[0]->getRotation(), static_cast<float>(angles[0]));
}

TEST(PlumberLayer, TheFirstLevelTeachesItsThreeTapsAndTheWinEndsTheTeaching) {
    PipeEnv env;
    env.open(kPipes, Difficulty(0), Level(1));
    ASSERT_TRUE(env.layer->teachingState);
    ASSERT_NE(env.layer->teachingFinger, nullptr);
    // One frame runs before the finger is compared with the block it points at, the first piece of
    // the order.
    env.step(1.0f / 60);
    EXPECT_EQ(env.layer->teachingFinger->getPosition(), env.block(1)->getPosition());
    env.tap(env.block(2));
    EXPECT_EQ(env.played("gmqz_sound44"), 0) << "piece 2 is not the first of the order";
    for (int piece : {1, 2, 3}) {
        env.tap(env.block(piece));
        // The turn has to end before the next piece is tapped, as a tap during a turn does
        // nothing.
        env.advance(0.3f);
    }
    ASSERT_TRUE(env.layer->board().won());
    EXPECT_FALSE(env.layer->teachingState);
    EXPECT_EQ(env.layer->teachingFinger, nullptr);
    // The finish is reported some time after the win, so the clock runs on before the event is
    // counted.
    env.advance(1.0f);
    EXPECT_EQ(env.count("gameOver"), 1);
}

// Level 3 replaced by a column of three: a blue source, a straight pipe, a target that wants yellow.
std::vector<tables::SourceRecord> wrongColourLevel() {
    std::vector<tables::SourceRecord> out;
    // Builds a full table record: the id, the given cell, eight "-1" cells to make nine strings,
    // and the closing int.
    auto row = [](int id, const std::string& first) {
        tables::SourceRecord r{id, first};
        for (int i = 0; i < 8; ++i) r.emplace_back(std::string("-1"));
        r.emplace_back(0);
        return r;
    };
    // Level 3 owns records 19 to 27. The six with nothing but "-1" add no row, which leaves a
    // board three rows high and one column wide.
    for (int id = 19; id <= 24; ++id) out.push_back(row(id, "-1"));
    // Rows are read from the highest id, so record 27 is the bottom row and holds piece 0, the
    // source opening upwards. The target in record 25 opens downwards and is piece 2. Their
    // colours are 1 and 2, so water can arrive but never match.
    out.push_back(row(25, "2_2_2"));
    out.push_back(row(26, "3_1"));
    out.push_back(row(27, "1_1_1"));
    return out;
}

TEST(PlumberLayer, AWrongFullBoardOpensThePopupUntilNeverAgainThenShowsTheLabel) {
    PipeEnv env({{LOCALSTC_waterpipe::kTable, wrongColourLevel()},
                 {LOCALSTC_waterpipeDirection::kTable, {{3, std::string("1_2_2")}}}});
    // The rotations "1_2_2" follow the piece order: source up, straight pipe across, target down.
    // Only the straight pipe in the middle keeps the water from the target.
    env.open(kPipes, Difficulty(0), Level(3));
    ASSERT_EQ(env.layer->pieceBlocks().size(), 3u);
    // The straight pipe starts across; one tap stands it up and the water reaches the wrong target.
    env.tap(env.block(1));
    env.advance(0.3f);
    ASSERT_NE(env.layer->mistakeLayer(), nullptr);
    EXPECT_FALSE(env.layer->board().won());
    EXPECT_EQ(env.block(2)->hintMarker->getOpacity(), 255) << "the targets blink";
    env.advance(0.5f);
    env.tap(MistakePopup::cancelButton(env.layer->mistakeLayer()));
    env.advance(0.5f);
    // The default passed is true, so false can only come from a value that was stored when the
    // popup was cancelled.
    EXPECT_FALSE(eng::settings().getBool("MODE_PLUMBER_FULL", true));
    // Two more taps bring the full wrong board back: now the label, no popup.
    for (int i = 0; i < 2; ++i) {
        // A straight pipe has two states: the first tap takes it from 1 to 2 and breaks the flow,
        // the second brings it back to 1 and fills the board again.
        env.tap(env.block(1));
        env.advance(0.3f);
    }
    EXPECT_EQ(env.layer->mistakeLayer(), nullptr);
    EXPECT_TRUE(env.layer->wrongLabel()->isVisible());
    // No time is advanced after this tap: the label must go when the turn starts, not when it
    // ends.
    env.tap(env.block(1));
    EXPECT_FALSE(env.layer->wrongLabel()->isVisible()) << "the next turn hides it";
}

TEST(PlumberLayer, ThreeHintsSolveTheBoardAndAFourthIsFree) {
    PipeEnv env;
    env.open(kPipes, Difficulty(0), Level(4));
    for (int h = 1; h <= 3; ++h) {
        // The balance is read again for each hint, so every one of the three must cost something
        // by itself.
        const int coins = env.coins();
        env.layer->localfunc_LayerRoot_useHint();
        EXPECT_LT(env.coins(), coins) << h;
        EXPECT_TRUE(env.layer->busy());
        env.advance(0.3f);
    }
    EXPECT_TRUE(env.layer->board().won());
    const int coins = env.coins();
    // On a won board the call must take no coins, and the count below shows that it does not
    // finish the level a second time either.
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_EQ(env.coins(), coins);
    env.advance(1.0f);
    EXPECT_EQ(env.count("gameOver"), 1);
}

TEST(PlumberLayer, ResetTurnsUnlockedPiecesBackAndKeepsHintedOnes) {
    PipeEnv env;
    env.open(kPipes, Difficulty(0), Level(5));
    // The hint has to come first: it creates the locked pieces that the reset must keep, and
    // firstTurnable() then picks one that is still free.
    env.layer->localfunc_LayerRoot_useHint();
    env.advance(0.3f);
    const int piece = env.firstTurnable();
    ASSERT_GE(piece, 0);
    const int start = env.layer->board().pieces()[static_cast<std::size_t>(piece)].start;
    env.tap(env.block(piece));
    env.advance(0.3f);
    env.layer->localfunc_LayerRoot_resetLevel();
    // Read without advancing the clock, so the board's state is back at once, whatever the
    // pictures still do.
    EXPECT_EQ(env.layer->board().pieces()[static_cast<std::size_t>(piece)].state, start);
    int hinted = 0;
    for (const Piece& p : env.layer->board().pieces()) hinted += p.hintLocked ? 1 : 0;
    EXPECT_GT(hinted, 0);
}

// Each level slides in inside a frame of its own size, whatever size the level before it had.
TEST(PlumberLayer, TheBoardFrameFitsEveryLevelItShows) {
    PipeEnv env;
    ASSERT_NE(env.open(kPipes, Difficulty(0), Level(1)), nullptr);
    std::set<std::pair<int, int>> sizes;
    // The same layer goes on from level 1 to 5, so a frame left over from the level before would
    // be caught here.
    for (int next = 2; next <= 5; ++next) {
        SCOPED_TRACE(next);
        // The level number is set before the refresh, which loads the board for it, and the push
        // then slides that board in.
        env.layer->level = next;
        env.layer->localfunc_LayerRoot_refreshLevelData();
        env.layer->localfunc_LayerRoot_pushNewLevelDataAction();
        env.advance(1.0f);
        sizes.insert({env.layer->board().rows(), env.layer->board().cols()});
        const eng::Rect frame = env.layer->boardFrame()->getBoundingBox();
        for (PlumberBlock* b : env.layer->pieceBlocks()) {
            const eng::Rect box = b->getBoundingBox();
            // Two opposite corners inside the frame put the whole box inside. They are drawn in by
            // 1 so that a block flush with the frame's edge still passes.
            EXPECT_TRUE(frame.containsPoint({box.minX() + 1, box.minY() + 1}) &&
                        frame.containsPoint({box.maxX() - 1, box.maxY() - 1}))
                << "block " << b->row << "," << b->column << " outside the frame";
        }
    }
    // Without a change of size the loop could pass with a frame that never adapts.
    EXPECT_GT(sizes.size(), 1u) << "the levels have boards of more than one size";
}

class PlumberLayerShipped : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(PlumberLayerShipped, EveryShippedLevelPlaysToItsFinish) {
    const testsupport::Place c = GetParam();
    PipeEnv env;
    ASSERT_NE(env.open(c.game, c.difficulty, c.level), nullptr);
    // A level that teaches accepts taps in its own order, so the lesson is skipped before the
    // hints are used.
    if (env.layer->teachingState) env.tap(env.layer->skipButton);
    for (int h = 0; h < 3 && !env.layer->board().won(); ++h) {
        env.layer->localfunc_LayerRoot_useHint();
        env.advance(0.3f);
    }
    EXPECT_TRUE(env.layer->board().won());
    env.advance(1.0f);
    // The event expected at the finish comes from the place being played, and it must arrive
    // exactly once.
    EXPECT_EQ(env.count(c.finish()), 1);
}

// Makes one test case per shipped place, so a failure names the level and the others still run.
INSTANTIATE_TEST_SUITE_P(Levels, PlumberLayerShipped, ::testing::ValuesIn(testsupport::shippedPlaces(kPipes)),
                         testsupport::placeName);

}  // namespace
}  // namespace waterpipe::testing
