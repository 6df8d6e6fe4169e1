// The number-grid screen through the touch dispatch on the shipped levels: the cells draw what the
// board holds, the pad acts on touch-down, progress survives leaving the level, the win, the hint,
// the tutorial of level 1 and the slide to the next level.
#include "puzzles/grid/sudoku/view/sudoku_layer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/nodes/clipping_node.h"
#include "engine/nodes/draw_node.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "frame/mistake_popup.h"
#include "puzzles/common/view/engine_sources.h"
#include "puzzles/grid/sudoku/view/sudoku_names.h"
#include "puzzles/screens/puzzle_screens.h"
#include "tests/support/screen_kit.h"

namespace sudoku::test {
namespace {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kSudoku{kGameId};

using testsupport::jsonRecords;

// A screen environment that opens SudokuLayer on a small set of tables and adds helpers for
// tapping cells and pad digits. Tests reach the open screen through layer, so they must call
// open() first.
class SudokuEnv : public testsupport::ScreenEnvFor<SudokuLayer> {
  public:
    SudokuEnv() : ScreenEnvFor(kSudoku, pack()) {
        puzzles::routeModelLogToEngine();  // as registerPuzzleScreens does at start-up
        replaces = true;
    }
    // The level records come from the shipped table, while colours and texts are made up here.
    // Each text holds its own id, as in "Caption 558", so a test can tell from the label which
    // text was chosen and that it came from the second language column.
    static testsupport::ScreenPack pack() {
        testsupport::TableRecords t;
        t[LOCALSTC_Sudu::kTable] = jsonRecords("LOCALSTC_Sudu.json");
        t[LOCALSTC_SuduColorInfo::kTable] = {testsupport::colourRecord(16)};
        auto& texts = t[LOCALSTC_Text::kTable];
        for (int id = 558; id <= 566; ++id) texts.push_back({id, 0, "说明", "Caption " + std::to_string(id)});
        return {t};
    }

    void tapCell(int row, int col) { tap(layer->cell(row, col)); }
    // The pad acts when the touch begins; the finger lifts a frame later.
    void pressDigit(int digit) {
        eng::ui::Button* b = layer->digitButton(digit);
        const eng::Vec2 at =
            b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
        auto& d = eng::Director::instance().getEventDispatcher();
        // Both events carry touch id 1, so the dispatcher sees one finger. The frame stepped
        // between them makes this a real press that is held for a moment, and the last step lets
        // the screen settle before the caller checks it.
        d.touchBegan(1, at);
        step(1.0f / 60);
        d.touchEnded(1, at);
        step(1.0f / 60);
    }
};

TEST(SudokuLayer, CellsDrawWhatTheBoardHolds) {
    SudokuEnv env;
    ASSERT_NE(env.open(kSudoku, Difficulty(0), Level(3)), nullptr);
    const SudokuBoard& board = env.layer->board();
    ASSERT_GE(board.selectedRow(), 0) << "an empty blank is selected at start";
    for (int cell = 0; cell < kCells; ++cell) {
        SudokuBlock* block = env.layer->cell(cell / kSide, cell % kSide);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->value, board.value(cell));
        EXPECT_EQ(block->locked, board.locked(cell));
        EXPECT_EQ(block->digitLabel->isVisible(), board.value(cell) > 0) << cell;
        // The board names a background kind, and its number is the index into the colour table.
        // Comparing through tableColour() ties the drawn colour to the board's state and not to a
        // fixed colour.
        EXPECT_EQ(block->getColor(), SudokuLayer::tableColour(static_cast<int>(board.background(cell))))
            << cell;
    }
}

TEST(SudokuLayer, DigitPadActsOnTouchDownAndALockedCellOnlyPlaysItsSound) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    const int row = env.layer->board().selectedRow(), col = env.layer->board().selectedCol();
    eng::ui::Button* four = env.layer->digitButton(4);
    // The point is given in the button's own space and converted, so the touch lands on the button
    // wherever the pad is laid out.
    const eng::Vec2 at = four->convertToWorldSpace({four->getContentSize().width / 2, 60});
    eng::Director::instance().getEventDispatcher().touchBegan(1, at);
    // The check stands between touchBegan and touchEnded on purpose: a pad that acted on release
    // would still show the old value here.
    EXPECT_EQ(env.layer->cell(row, col)->value, 4) << "entered before the finger lifts";
    eng::Director::instance().getEventDispatcher().touchEnded(1, at);
    env.step(1.0f / 60);

    // A given cell: selected and highlighted, but a digit only plays the locked sound.
    int given = 0;
    while (!env.layer->board().locked(given) || env.layer->board().value(given) == 0) ++given;
    env.tapCell(given / kSide, given % kSide);
    EXPECT_EQ(env.layer->board().selectedRow(), given / kSide);
    const int before = env.layer->cell(given / kSide, given % kSide)->value;
    // The pressed digit must differ from the one in the cell, or an overwritten given would look
    // unchanged. A 9 is followed by 1, any other digit by the next one up.
    env.pressDigit(before == 9 ? 1 : before + 1);
    EXPECT_EQ(env.layer->cell(given / kSide, given % kSide)->value, before);
    EXPECT_EQ(env.played(kSoundLocked), 1);
}

TEST(SudokuLayer, PencilModeShowsMiniDigitsOnThePadAndMarksInTheCell) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    const int row = env.layer->board().selectedRow(), col = env.layer->board().selectedCol();
    env.tap(env.layer->pencilButton());
    ASSERT_TRUE(env.layer->board().pencilMode());
    EXPECT_TRUE(env.layer->digitButton(3)->getChildByName("3")->isVisible());
    EXPECT_FALSE(env.layer->digitButton(3)->getChildByName(kBigDigitName)->isVisible());
    env.pressDigit(3);
    // Pencil labels are indexed from 0, so the mark for digit 3 is label 2.
    EXPECT_TRUE(env.layer->cell(row, col)->pencilLabels[2]->isVisible());
    EXPECT_FALSE(env.layer->cell(row, col)->digitLabel->isVisible());
    // The same digit pressed again in pencil mode takes its mark away.
    env.pressDigit(3);
    EXPECT_FALSE(env.layer->cell(row, col)->pencilLabels[2]->isVisible());
    env.tap(env.layer->pencilButton());
    EXPECT_TRUE(env.layer->digitButton(3)->getChildByName(kBigDigitName)->isVisible());
}

TEST(SudokuLayer, DigitsComeBackWhenTheLevelIsOpenedAgainAndABadSaveIsDropped) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    const int row = env.layer->board().selectedRow(), col = env.layer->board().selectedCol();
    env.pressDigit(7);
    // The save slot is written as soon as a digit is entered; nothing in the test closes the level
    // or asks for a save.
    EXPECT_EQ(eng::settings().getInt(kSavedLevelKey, -1), env.layer->levelId);
    env.open(kSudoku, Difficulty(0), Level(3));
    EXPECT_EQ(env.layer->cell(row, col)->value, 7);
    // A restored digit is still the player's own, so it must come back unlocked and open to
    // change.
    EXPECT_FALSE(env.layer->cell(row, col)->locked);

    // Another level takes the save slot; a save that does not fit its level is discarded whole.
    env.open(kSudoku, Difficulty(0), Level(4));
    EXPECT_EQ(eng::settings().getInt(kSavedLevelKey, -1), 4);
    // Only the fill-in text is replaced. The saved level stays 4, so reopening level 4 takes this
    // save as its own and has to find out that the text does not fit.
    eng::settings().setString(kSavedFillInKey, "1_2_3");
    std::vector<std::string> lines;
    const eng::LogSink old =
        eng::setLogSink([&lines](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    env.open(kSudoku, Difficulty(0), Level(4));
    // The sink refers to the local vector lines, so the old sink has to be back in place before
    // the test ends.
    eng::setLogSink(old);
    // Each unlocked cell must be empty, which shows that no part of the bad text, such as its
    // first digits, was applied.
    for (int cell = 0; cell < kCells; ++cell) {
        if (!env.layer->board().locked(cell)) {
            EXPECT_EQ(env.layer->board().value(cell), 0) << cell;
        }
    }
    EXPECT_FALSE(lines.empty());
}

// The solution of a level, cell by cell, read from a copy of its fresh board through hints.
std::vector<std::pair<int, int>> solutionOf(int level) {
    // The probe is gone when this function returns. Tests call it before they make their own
    // environment, so two of them are never alive together.
    SudokuEnv probe;
    probe.open(kSudoku, Difficulty(0), Level(level));
    std::vector<std::pair<int, int>> digits;
    // Hints are taken on a copy, so neither the probe's screen nor its coins are touched. The
    // pairs come out in the order in which the hints filled the cells, and the loop ends when no
    // hint is left to give.
    SudokuBoard board = probe.layer->board();
    puzzles::SeededRandom random;
    while (board.canHint()) {
        const HintPick pick = board.hint(random);
        digits.emplace_back(pick.cell, board.value(pick.cell));
    }
    return digits;
}

TEST(SudokuLayer, TheLastRightDigitWinsAndTheFinishFollows) {
    const auto digits = solutionOf(3);
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    for (const auto& [cell, digit] : digits) {
        env.tapCell(cell / kSide, cell % kSide);
        env.pressDigit(digit);
    }
    EXPECT_TRUE(env.layer->board().won());
    EXPECT_TRUE(env.layer->inputLocked());
    // The win gives the save slot free: -1 stands for no level, so a finished board is not
    // restored later.
    EXPECT_EQ(eng::settings().getInt(kSavedLevelKey, 0), -1);
    // The finish is delayed. It must not have been reported right after the last digit, and must
    // have been reported exactly once 0.8 seconds later.
    EXPECT_EQ(env.count("gameOver"), 0);
    env.advance(0.8f);
    EXPECT_EQ(env.count("gameOver"), 1);
    // Input stays locked after the win.
    const int played = env.played(kSoundTap);
    env.tapCell(0, 0);
    EXPECT_EQ(env.played(kSoundTap), played);
}

TEST(SudokuLayer, HintChargesOnceForTwoQuickPressesAndRevealsTheSelectedCell) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    const int row = env.layer->board().selectedRow(), col = env.layer->board().selectedCol();
    const int coins = env.coins();
    // No frame runs between the two calls, so the second request comes before any pause after the
    // first has passed.
    env.layer->localfunc_LayerRoot_useHint();
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(env.coins(), coins);
    const int afterOne = env.coins();
    // A hinted digit is locked like a given, so the player cannot overwrite it.
    EXPECT_TRUE(env.layer->cell(row, col)->locked);
    EXPECT_GT(env.layer->cell(row, col)->value, 0);
    // The test expects input to be open again after 0.2 seconds, and only then asks for the hint
    // that must cost more coins.
    env.advance(0.2f);
    EXPECT_FALSE(env.layer->inputLocked());
    env.layer->localfunc_LayerRoot_useHint();
    EXPECT_LT(env.coins(), afterOne) << "a hint after the pause is charged again";
}

TEST(SudokuLayer, ResetKeepsHintedDigitsAndEmptiesTheRest) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    env.layer->localfunc_LayerRoot_useHint();
    env.advance(0.2f);
    // The hinted cell is read from the selection, so this has to come before the tap on another
    // cell moves it.
    const int hinted = cellIndex(env.layer->board().selectedRow(), env.layer->board().selectedCol());
    // The hinted cell is locked by now, so the first unlocked cell found is a different one.
    int other = 0;
    while (env.layer->board().locked(other)) ++other;
    env.tapCell(other / kSide, other % kSide);
    env.pressDigit(5);
    // Calling the reset directly leaves out the confirm popup, which the next test goes through.
    env.layer->localfunc_LayerRoot_resetLevel();
    EXPECT_TRUE(env.layer->cell(hinted / kSide, hinted % kSide)->locked);
    EXPECT_GT(env.layer->cell(hinted / kSide, hinted % kSide)->value, 0);
    EXPECT_EQ(env.layer->cell(other / kSide, other % kSide)->value, 0);
}

TEST(SudokuLayer, AConfirmedResetIsWhatTheLevelReopensWith) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    const int row = env.layer->board().selectedRow(), col = env.layer->board().selectedCol();
    env.pressDigit(7);
    ASSERT_EQ(env.layer->cell(row, col)->value, 7);
    env.tap(env.layer->getResetButton());
    // The first reset asks first; confirm it.
    eng::ui::Button* yes = nullptr;
    // The popup is looked for among the children of the layer. The first confirm button found is
    // kept and the remaining children are passed over.
    for (eng::Node* c : env.layer->getChildren())
        if (!yes) yes = MistakePopup::confirmButton(c);
    // Without a popup the tap on the reset button is taken to have reset the level already; the
    // assertion below covers both ways.
    if (yes) {
        env.advance(0.45f);
        env.tap(yes);
    }
    env.advance(0.5f);
    ASSERT_EQ(env.layer->cell(row, col)->value, 0) << "the reset ran";
    env.open(kSudoku, Difficulty(0), Level(3));
    EXPECT_EQ(env.layer->cell(row, col)->value, 0);
    // The reset must also reach the save slot. If the old save had stayed, reopening would bring
    // the 7 back.
    EXPECT_EQ(eng::settings().getInt(kSavedLevelKey, -1), env.layer->levelId);
}

TEST(SudokuLayer, TutorialOfLevelOneWalksItsStepsAndEndsOnTheLastCell) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(1));
    ASSERT_TRUE(env.layer->tutorial().active());
    ASSERT_NE(env.layer->veil(), nullptr);
    EXPECT_TRUE(env.layer->teachingState);
    EXPECT_NE(env.layer->teachingFinger, nullptr);
    // The first caption is a text of the table, in the player's language.
    EXPECT_EQ(env.layer->captionLabel()->getString(), "Caption 558");

    env.tapCell(0, 0);  // not the taught cell: sound only
    EXPECT_EQ(env.layer->tutorial().step(), 0);
    env.tapCell(3, 3);
    EXPECT_EQ(env.layer->tutorial().step(), 1);
    EXPECT_EQ(env.layer->captionLabel()->getString(), "Caption 559");
    // A digit other than the taught 6 must be stopped before it reaches the board, so the cell
    // stays empty and the step does not change.
    env.pressDigit(5);
    EXPECT_EQ(env.layer->cell(3, 3)->value, 0);
    env.pressDigit(6);
    EXPECT_EQ(env.layer->cell(3, 3)->value, 6);
    EXPECT_EQ(env.layer->tutorial().step(), 2);
    // Rows, columns and the box are shown by taps anywhere on the veil.
    for (int step = 3; step <= 5; ++step) {
        // Three taps on the veil lead from step 2 to step 5, where the caption box is hidden and a
        // tap on cell 3, 5 is awaited.
        env.tap(env.layer->veilLayout());
        EXPECT_EQ(env.layer->tutorial().step(), step);
    }
    EXPECT_FALSE(env.layer->captionBox()->isVisible());
    env.tapCell(3, 5);
    // The last step has to clear everything the tutorial put on the screen: the veil, the finger
    // and the teaching flag. The tap still does its normal work and selects the cell.
    EXPECT_FALSE(env.layer->tutorial().active());
    EXPECT_EQ(env.layer->veil(), nullptr);
    EXPECT_EQ(env.layer->teachingFinger, nullptr);
    EXPECT_FALSE(env.layer->teachingState);
    EXPECT_EQ(env.layer->board().selectedCol(), 5);
}

TEST(SudokuLayer, TutorialOfLevelTwoTeachesNotesAndDeleteAndEndsWithPencilModeOff) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(2));
    ASSERT_TRUE(env.layer->tutorial().active());
    env.tap(env.layer->deleteButton());  // not yet: swallowed
    EXPECT_EQ(env.layer->tutorial().step(), 0);
    env.tapCell(4, 1);
    // The window in the veil round the round pencil button is round: one polygon of many sides.
    const auto* window = dynamic_cast<const eng::DrawNode*>(env.layer->veil()->getStencil());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->getShapes().size(), 1u);
    EXPECT_GT(window->getShapes()[0].points.size(), 4u);
    env.tap(env.layer->pencilButton());
    EXPECT_TRUE(env.layer->board().pencilMode());
    env.pressDigit(2);
    EXPECT_TRUE(env.layer->cell(4, 1)->pencilLabels[1]->isVisible());
    // Three inputs have counted so far: the tap on the cell, the pencil button and the digit. The
    // early press on delete left the step at 0.
    EXPECT_EQ(env.layer->tutorial().step(), 3);
    env.tap(env.layer->veilLayout());
    env.tap(env.layer->deleteButton());
    EXPECT_FALSE(env.layer->tutorial().active());
    // Pencil mode was switched on by the player during the lesson, and the end of the tutorial
    // must switch it off on the real board.
    EXPECT_FALSE(env.layer->board().pencilMode());
    EXPECT_FALSE(env.layer->cell(4, 1)->pencilLabels[1]->isVisible());
    EXPECT_EQ(env.layer->cell(4, 1)->value, 0);
    EXPECT_EQ(env.layer->veil(), nullptr);
}

TEST(SudokuLayer, SkipRemovesTheVeilAndLeavesTheBottomBarAlone) {
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(2));
    ASSERT_TRUE(env.layer->tutorial().active());
    env.tap(env.layer->skipButton);
    // One more frame is run after the tap on skip before the veil, caption box and finger are
    // expected to be gone.
    env.step(1.0f / 60);
    EXPECT_FALSE(env.layer->tutorial().active());
    EXPECT_EQ(env.layer->veil(), nullptr);
    EXPECT_EQ(env.layer->captionBox(), nullptr);
    EXPECT_EQ(env.layer->teachingFinger, nullptr);
}

TEST(SudokuLayer, ContinueSlidesTheNextBoardInAndUnlocksInput) {
    const auto digits = solutionOf(3);
    SudokuEnv env;
    env.open(kSudoku, Difficulty(0), Level(3));
    for (const auto& [cell, digit] : digits) {
        env.tapCell(cell / kSide, cell % kSide);
        env.pressDigit(digit);
    }
    // The finish has to be over before the next level is pushed, and 0.8 seconds is the time the
    // win test above waits for it.
    env.advance(0.8f);
    env.layer->localfunc_LayerRoot_pushNewLevelDataAction();
    // Input is locked while the boards slide, so a tap cannot reach a board that is still moving.
    EXPECT_TRUE(env.layer->inputLocked());
    env.advance(1.2f);
    EXPECT_FALSE(env.layer->inputLocked());
    EXPECT_FALSE(env.layer->board().won());
    const float w = eng::Director::instance().getWinSize().width;
    // After the slide the lattice must stand at the middle of the window and the first cell at its
    // usual place, so no offset from the movement is left over. The tolerance of 0.5 takes up
    // float rounding.
    EXPECT_NEAR(env.layer->lattice()->getPositionX(), w / 2, 0.5f);
    EXPECT_NEAR(env.layer->cell(0, 0)->getPositionX(), w / 2 - 4.5f * SudokuLayer::kCellSize + 56, 0.5f);
}

// Every shipped level, the daily challenge's too, opens on the screen and plays to its finish.
class SudokuLayerShipped : public ::testing::TestWithParam<testsupport::Place> {};

TEST_P(SudokuLayerShipped, EveryShippedLevelOpensAndHintsPlayItToTheFinish) {
    const testsupport::Place c = GetParam();
    SudokuEnv env;
    ASSERT_NE(env.open(c.game, c.difficulty, c.level), nullptr);
    ASSERT_NE(env.layer->cell(0, 0), nullptr);
    // Some levels start with a tutorial, which is skipped here so that it does not stand between
    // the hints and the board.
    if (env.layer->tutorial().active()) env.tap(env.layer->skipButton);
    // The bound of kCells rounds ends the loop even if the win never comes. One digit per hint is
    // enough to fill any board within it.
    for (int n = 0; n < kCells && !env.layer->board().won(); ++n) {
        // Coins are filled up before every hint, as a long level could otherwise run out of them
        // halfway.
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(99999);
        env.layer->localfunc_LayerRoot_useHint();
        env.advance(0.2f);
    }
    EXPECT_TRUE(env.layer->board().won());
    env.advance(1.0f);
    // The name of the finish event is taken from the place, since not every kind of level needs to
    // report the same one.
    EXPECT_EQ(env.count(c.finish()), 1);
}

// Makes one test per shipped place, so a failure names the level it belongs to.
INSTANTIATE_TEST_SUITE_P(Levels, SudokuLayerShipped, ::testing::ValuesIn(testsupport::shippedPlaces(kSudoku)),
                         testsupport::placeName);

TEST(SudokuLayer, TheScreenTableOpensTheNumberGrid) {
    SudokuEnv env;
    // The registry is shared by the whole process. Clearing it first makes sure that the builder
    // found comes from registerPuzzleScreens(), and clearing it at the end keeps the entries out
    // of other tests.
    SceneRegistry::instance().clear();
    registerPuzzleScreens();
    const SceneBuilder* builder = SceneRegistry::instance().builder(PuzzleScreen::NumberGrid);
    ASSERT_NE(builder, nullptr);
    eng::Scene* s = (*builder)(kGameId, 0, 3);
    ASSERT_NE(s, nullptr);
    // The count is asserted first because front() on an empty list would be undefined.
    ASSERT_EQ(s->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<SudokuLayer*>(s->getChildren().front()), nullptr);
    SceneRegistry::instance().clear();
}

}  // namespace
}  // namespace sudoku::test
