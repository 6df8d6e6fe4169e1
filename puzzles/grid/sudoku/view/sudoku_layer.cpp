/*
 * Draws the number grid and its digit pad, turns touches into calls on the board model and stores
 * the progress. A touch passes the input lock, then the tutorial gate, then changes the model; the
 * cells are repainted from the model afterwards. The input lock is shared by hints, reset, winning
 * and level changes, and stays set for a level that cannot be read. A level must be parsed before
 * its cells are created, and old cells removed before new ones are made. In a tutorial, a veil
 * with a window cut into it frames the current step.
 */
#include "puzzles/grid/sudoku/view/sudoku_layer.h"
#include "puzzles/common/view/table_records.h"

#include <map>
#include <string>

#include "core/app_keys.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "frame/control_fade.h"
#include "frame/level_slide.h"
#include "puzzles/grid/sudoku/view/sudoku_names.h"

using namespace sudoku;

namespace {

constexpr int kCellZ = 0;
constexpr int kPadZ = 0;
constexpr int kPencilButtonZ = 10;
constexpr int kLatticeZ = 10;
// Above the cells, the pad and the lattice, so the veil dims them all; the caption lies one higher
// and stays bright.
constexpr int kVeilZ = 11;
constexpr int kCaptionZ = 12;
constexpr float kPadStepX = 150;
constexpr std::uint8_t kVeilOpacity = 179;

// Position of the mini digit or pencil mark of digit d inside a node of size `size`: 1 2 3 on top,
// 7 8 9 at the bottom, as on a phone keypad.
eng::Vec2 keypadSpot(int d, eng::Size size) {
    // Columns count from the left and rows from the bottom. Digit 6 gives i = 2 and j = 1, so it
    // sits at 0.775 of the width and half the height.
    const int i = (d - 1) % 3;
    const int j = 2 - (d - 1) / 3;
    return {size.width * 0.225f + size.width * 0.275f * static_cast<float>(i),
            size.height * 0.225f + size.height * 0.275f * static_cast<float>(j)};
}

eng::Label* digitText(int d, const std::string& font, float size) {
    return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLocaleLabel(std::to_string(d), font,
                                                                           static_cast<int>(size));
}

}  // namespace

eng::Scene* SudokuLayer::scene(int gameId, int difficulty, int level) {
    return puzzleScene<SudokuLayer>(gameId, difficulty, level);
}

SudokuLayer* SudokuLayer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<SudokuLayer>(gameId, difficulty, level);
}

SudokuLayer::~SudokuLayer() = default;

// Colours are stored four bytes apart and the first three bytes are used as red, green and blue:
// colour 5 is read from bytes 20, 21 and 22. Without the record everything is white.
eng::Color3B SudokuLayer::tableColour(int k) {
    const LOCALSTC_SuduColorInfo* record = ExcelData::getInstance()->find<LOCALSTC_SuduColorInfo>(2);
    if (!record) return eng::Color3B::WHITE;
    const auto at = static_cast<std::size_t>(4 * k);
    return {record->byteAt(at), record->byteAt(at + 1), record->byteAt(at + 2)};
}

bool SudokuLayer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    // Loaded before any node is built, because the lattice, the pad and the cells take their
    // colours from this array. Index 0 is left unloaded.
    for (int k = 1; k < static_cast<int>(colours_.size()); ++k)
        colours_[static_cast<std::size_t>(k)] = tableColour(k);

    const eng::Size win = eng::Director::instance().getWinSize();
    const int device = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    // The lower left corner of the grid: 4.5 cells from the centre in both directions, then raised
    // to leave room for the pad below.
    origin_ = {win.width / 2 - 4.5f * kCellSize,
               win.height / 2 - 4.5f * kCellSize + (device == 2 ? 125 : 165)};
    if (device == 3) {
        padX_ = win.width * 0.212f;
        lift_ = 30;
    } else if (device == 2) {
        padX_ = win.width * 0.11f;
        lift_ = 90;
    } else {
        padX_ = win.width * 0.09f;
        lift_ = 0;
    }

    lattice_ = eng::Sprite::create(kImageLattice);
    lattice_->setPosition(win.width / 2, origin_.y + 4.5f * kCellSize);
    lattice_->setColor(colours_[1]);
    lattice_->setDrawRole(eng::DrawRole::State);
    addChild(lattice_, kLatticeZ);
    // The pad must exist before a tutorial starts, since its steps frame the digit, pencil and
    // delete buttons.
    buildPad();

    startParseData(levelId);
    createChessBoard();
    // Saved at once, so that the store names this level from the start, even before the first
    // digit is entered.
    saveData();
    if (SudokuTutorial::teachesOn(levelId)) {
        if (skipButton) skipButton->setPositionY(skipButton->getPositionY() + 80);
        startTutorial(false);
    } else {
        // A teaching level selects its own cell in startTutorial(). Here the board picks one, and
        // a second repaint is needed because the cells were drawn while nothing was selected.
        board_.selectInitial(random_);
        refreshBoard();
    }

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); }});
    return true;
}

bool SudokuLayer::onTouchBegan(eng::Touch*, eng::Event*) {
    return true;
}
void SudokuLayer::onTouchMoved(eng::Touch*, eng::Event*) {}
void SudokuLayer::onTouchEnded(eng::Touch*, eng::Event*) {}
void SudokuLayer::onTouchCancelled(eng::Touch*, eng::Event*) {}

void SudokuLayer::buildPad() {
    const float bottom = xjqz_game_data_ctrl::getInstance()->getBottomBarHeight();
    for (int i = 0; i < 9; ++i) {
        auto* button = eng::ui::Button::create(kImagePadButton);
        // Digits 1 to 5 form the upper row and 6 to 9 the lower one. Digit 7 has i = 6, so it
        // stands one step to the right of padX_ in the lower row.
        const float x = padX_ + kPadStepX * static_cast<float>(i < 5 ? i : i - 5);
        button->setPosition({x, bottom + (i < 5 ? 225 : 80) + lift_});
        // Opacity passes down so that a fade takes the labels along; colour does not, so that
        // tinting the button leaves the digits in their own colours.
        button->setCascadeOpacityEnabled(true);
        button->setCascadeColorEnabled(false);
        button->setColor(colours_[10]);
        button->setZoomScale(0);
        button->setTouchEnabled(true);
        addChild(button, kPadZ);
        const eng::Size size = button->getContentSize();
        for (int m = 1; m <= 9; ++m) {
            eng::Label* mini = digitText(m, boldFontName, 35);
            mini->setPosition(keypadSpot(m, size));
            // changeButtonState() finds the small digits by this name, so the two must stay the
            // same.
            mini->setName(std::to_string(m));
            mini->setVisible(false);
            // All nine small digits are laid out, but only the button's own digit gets the strong
            // colour; its place shows where the pencil mark will appear in a cell.
            mini->setColor(m == i + 1 ? colours_[13] : colours_[12]);
            button->addChild(mini, 1);
        }
        eng::Label* big = digitText(i + 1, boldFontName, 90);
        big->setPosition({size.width / 2, size.height / 2});
        big->setName(kBigDigitName);
        big->setColor(colours_[13]);
        button->addChild(big, 1);
        // A digit is entered as soon as the finger comes down, while delete and pencil wait for a
        // full click.
        button->addTouchEventListener([this, i](eng::Ref*, eng::ui::Widget::TouchEventType type) {
            if (type == eng::ui::Widget::TouchEventType::BEGAN) onDigitPress(i + 1);
        });
        digitButtons_.push_back(button);
    }

    deleteButton_ = eng::ui::Button::create(kImagePadButton);
    // 600 is four steps of 150: the fifth place of the lower row, which the digits 6 to 9 leave
    // free.
    deleteButton_->setPosition({padX_ + 600, bottom + 80 + lift_});
    deleteButton_->setCascadeOpacityEnabled(true);
    deleteButton_->setCascadeColorEnabled(false);
    deleteButton_->setColor(colours_[10]);
    deleteButton_->setZoomScale(0);
    deleteButton_->setTouchEnabled(true);
    addChild(deleteButton_, kPadZ);
    auto* deleteIcon = eng::Sprite::create(kImageDelete);
    deleteIcon->setColor(colours_[13]);
    deleteIcon->setPosition(
        {deleteButton_->getContentSize().width / 2, deleteButton_->getContentSize().height / 2});
    deleteButton_->addChild(deleteIcon, 1);
    deleteButton_->addClickEventListener([this](eng::Ref*) { onDeletePress(); });

    pencilButton_ = eng::ui::Button::create(kImagePencilButton);
    // 153 is about halfway between the two rows at 80 and 225, so the button stands beside both.
    pencilButton_->setPosition({padX_ + 815, bottom + 153 + lift_});
    pencilButton_->setZoomScale(0);
    pencilButton_->setTouchEnabled(true);
    pencilButton_->setCascadeOpacityEnabled(true);
    pencilButton_->setCascadeColorEnabled(false);
    pencilButton_->setColor(colours_[10]);
    addChild(pencilButton_, kPencilButtonZ);
    auto* pencilIcon = eng::Sprite::create(kImagePencilIcon);
    pencilIcon->setColor(colours_[13]);
    pencilIcon->setName(kPencilIconName);
    pencilIcon->setPosition(
        {pencilButton_->getContentSize().width / 2, pencilButton_->getContentSize().height / 2});
    pencilButton_->addChild(pencilIcon, 1);
    pencilButton_->addClickEventListener([this](eng::Ref*) { onPencilPress(); });
}

// Replaces the level and the board, but creates no cells: createChessBoard() has to follow.
void SudokuLayer::startParseData(int id) {
    // Needed only while parsing; the level keeps plain numbers and nothing that points into the
    // records.
    std::map<int, SudokuRecord> records;
    level_ = parseSudokuLevel(id, puzzles::tableRecordLookup<LOCALSTC_Sudu>(records));
    eng::SettingsStore& store = eng::settings();
    SavedProgress saved;
    // With nothing stored the level id is -1, which no playable level has, so restoreProgress()
    // returns zeros.
    saved.levelId = store.getInt(kSavedLevelKey, -1);
    saved.fillIn = store.getString(kSavedFillInKey, "0");
    saved.hintUse = store.getString(kSavedHintUseKey, "0");
    board_ = SudokuBoard(level_, restoreProgress(id, level_, saved));
    // A level that could not be read shows an empty lattice and takes no input.
    inputLock_ = !level_.valid();
    if (inputLock_) eng::logWarn("sudoku: level ", id, " cannot be played");
}

void SudokuLayer::saveData() {
    // An unreadable level leaves the stored progress as it is, instead of replacing it with empty
    // lists.
    if (!level_.valid()) return;
    // For a won board the saved level id is -1, so the finished grid is not restored when the
    // level is opened again.
    const SavedProgress s = board_.save(levelId);
    eng::SettingsStore& store = eng::settings();
    store.setString(kSavedFillInKey, s.fillIn);
    store.setString(kSavedHintUseKey, s.hintUse);
    store.setInt(kSavedLevelKey, s.levelId);
}

// Row 0 is at the bottom, so y grows with the row. Cell (0, 0) has its centre half a cell right of
// and above origin_.
eng::Vec2 SudokuLayer::cellCentre(int row, int column) const {
    return {origin_.x + kCellSize * static_cast<float>(column) + kCellSize / 2,
            origin_.y + kCellSize * static_cast<float>(row) + kCellSize / 2};
}

SudokuBlock* SudokuLayer::cell(int row, int column) const {
    // Row and column are checked separately, because a column of 9 would otherwise land on the
    // first cell of the next row.
    if (row < 0 || row >= kSide || column < 0 || column >= kSide) return nullptr;
    return cells_[static_cast<std::size_t>(cellIndex(row, column))];
}

eng::ui::Button* SudokuLayer::digitButton(int digit) const {
    if (digit < 1 || digit > static_cast<int>(digitButtons_.size())) return nullptr;
    return digitButtons_[static_cast<std::size_t>(digit - 1)];
}

// Overwrites the cell pointers without removing the nodes behind them, so callers clear the old
// cells first.
void SudokuLayer::createChessBoard() {
    if (!level_.valid()) return;
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            SudokuBlock* block = SudokuBlock::create(kImageCell);
            block->setZoomScale(0);
            block->setTouchEnabled(true);
            block->setPosition(cellCentre(r, c));
            block->setCascadeColorEnabled(false);
            block->setColor(colours_[2]);
            block->setDrawRole(eng::DrawRole::State);
            addChild(block, kCellZ);
            block->addClickEventListener([this, r, c](eng::Ref*) { onCellTap(r, c); });
            block->row = r;
            block->column = c;
            const eng::Size size = block->getContentSize();
            // The 0 is only a placeholder: refreshBoard() at the end writes the real digit or
            // hides the label.
            block->digitLabel = digitText(0, fontName, 76);
            block->digitLabel->setPosition({size.width / 2, size.height / 2});
            block->addChild(block->digitLabel, 1);
            for (int d = 1; d <= 9; ++d) {
                eng::Label* mark = digitText(d, fontName, 32);
                mark->setColor(colours_[3]);
                mark->setVisible(false);
                // The marks use the same layout as the small digits on the pad buttons, which is
                // why both go through keypadSpot().
                mark->setPosition(keypadSpot(d, size));
                block->addChild(mark, 2);
                block->pencilLabels[static_cast<std::size_t>(d - 1)] = mark;
            }
            cells_[static_cast<std::size_t>(cellIndex(r, c))] = block;
        }
    }
    refreshBoard();
}

void SudokuLayer::refreshCell(int row, int column) {
    SudokuBlock* block = cell(row, column);
    if (!block) return;
    const int index = cellIndex(row, column);
    // The values of the Background and DigitColour enums are themselves indices into colours_, so
    // the array has to reach at least 15 and the enum numbers cannot be changed freely.
    block->setColor(colours_[static_cast<std::size_t>(board_.background(index))]);
    block->value = board_.value(index);
    block->locked = board_.locked(index);
    if (block->value > 0) {
        block->digitLabel->setString(std::to_string(block->value));
        block->digitLabel->setColor(colours_[static_cast<std::size_t>(board_.digitColour(index))]);
        block->digitLabel->setVisible(true);
    } else {
        block->digitLabel->setString("");
        block->digitLabel->setVisible(false);
    }
    const std::uint16_t marks = board_.pencilMarks(index);
    // Bit d stands for digit d + 1: a mask of 18 has bits 1 and 4 set and shows the marks 2 and 5.
    for (int d = 0; d < 9; ++d)
        block->pencilLabels[static_cast<std::size_t>(d)]->setVisible((marks >> d & 1u) != 0);
}

// Repaints the whole grid, since one new digit or selection can change the highlight and conflict
// colours of cells far from it.
void SudokuLayer::refreshBoard() {
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) refreshCell(r, c);
}

// Leaves the grid empty and the model without a level; startParseData() and createChessBoard()
// fill both again.
void SudokuLayer::wipeData() {
    for (SudokuBlock*& block : cells_) {
        if (block) block->removeFromParent();
        // Cleared along with the node, so that refreshCell() and cell() meet a null rather than a
        // removed block.
        block = nullptr;
    }
    level_ = {};
    board_ = {};
}

void SudokuLayer::pitchOnGrid(int row, int column) {
    // The board refuses a selection once won or off the grid, and then nothing needs repainting.
    if (board_.select(row, column)) refreshBoard();
}

// Returns whether the caller should go on with the input. On an advance the tutorial already shows
// its next step, or has been taken down, before the input itself takes effect.
bool SudokuLayer::gate(TutorialInput input, int row, int column, int digit) {
    if (!tutorial_.active()) return true;
    const Gate g = tutorial_.gate(input, row, column, digit);
    if (g == Gate::Swallow) return false;
    if (g == Gate::Advance) {
        if (tutorial_.active()) {
            showTutorialStep();
        } else {
            // This removes the veil and caption by way of localfunc_LayerRoot_skipTeaching().
            localfunc_LayerRoot_setSkipStste(false);
            // Ending the tutorial clears only its active flag, so the request to leave pencil mode
            // can still be read here.
            if (tutorial_.pencilOffAtEnd()) changeButtonState();
        }
    }
    return true;
}

void SudokuLayer::onCellTap(int row, int column) {
    if (inputLock_) return;
    // Played before the gate, so a tap that the tutorial swallows still sounds; the delete and
    // pencil buttons stay silent in that case.
    playEffect(kSoundTap);
    if (!gate(TutorialInput::CellTap, row, column)) return;
    pitchOnGrid(row, column);
}

void SudokuLayer::onDigitPress(int digit) {
    if (inputLock_) return;
    if (!gate(TutorialInput::Digit, -1, -1, digit)) return;
    // The model decides the outcome, and the cases below only differ in sound, repaint and saving.
    // A locked cell changes nothing, so it gets a sound but no repaint.
    const PressResult result = board_.press(digit);
    switch (result) {
        case PressResult::Ignored:
            return;
        case PressResult::Locked:
            playEffect(kSoundLocked);
            return;
        case PressResult::Accepted:
            playEffect(kSoundTap);
            refreshBoard();
            saveData();
            return;
        case PressResult::Won:
            playEffect(kSoundTap);
            refreshBoard();
            // win() saves by itself, so this case has no save of its own.
            win();
            return;
    }
}

void SudokuLayer::onDeletePress() {
    if (inputLock_) return;
    if (!gate(TutorialInput::Delete)) return;
    playEffect(sounds::kButton);
    // Repaint and save only when something was removed; pressing delete on an empty cell ends
    // here.
    if (board_.erase()) {
        refreshBoard();
        saveData();
    }
}

void SudokuLayer::onPencilPress() {
    if (inputLock_) return;
    if (!gate(TutorialInput::Pencil)) return;
    playEffect(sounds::kButton);
    changeButtonState();
}

// Flips the mode in the model first and then paints the buttons from it, so the model stays the
// one source for what is shown.
void SudokuLayer::changeButtonState() {
    board_.togglePencil();
    const bool on = board_.pencilMode();
    pencilButton_->setColor(on ? colours_[8] : colours_[10]);
    if (eng::Node* icon = pencilButton_->getChildByName(kPencilIconName))
        icon->setColor(on ? colours_[9] : colours_[13]);
    for (eng::ui::Button* button : digitButtons_) {
        for (int m = 1; m <= 9; ++m) {
            // Small and big digits take turns: with pencil mode on, the nine small ones replace
            // the big one.
            if (eng::Node* mini = button->getChildByName(std::to_string(m))) mini->setVisible(on);
        }
        if (eng::Node* big = button->getChildByName(kBigDigitName)) big->setVisible(!on);
    }
}

void SudokuLayer::win() {
    // Locked first, so that no touch gets in during the 0.2 seconds before the level finishes.
    inputLock_ = true;
    saveData();
    // A teaching level finished by hints ends its tutorial in the frame's finish, so no veil stays
    // over the next level.
    eng::runAfter(this, 0.2f, [this] { localfunc_LayerRoot_gameFinish(0.5f); });
}

// Pops the digit in: from 0.15 of its size up to 1.1 and back to 1, in 0.15 seconds altogether.
// The index must be a real cell, as it is used unchecked.
void SudokuLayer::revealCell(int index) {
    SudokuBlock* block = cells_[static_cast<std::size_t>(index)];
    if (!block) return;
    // A pop still running from earlier would change the scale at the same time as the new one.
    block->digitLabel->stopAllActions();
    block->digitLabel->setScale(0.15f);
    block->digitLabel->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.1f), eng::ScaleTo::create(0.05f, 1.0f)));
}

void SudokuLayer::localfunc_LayerRoot_useHint() {
    // The board is asked first, so the frame's own hint check is not reached when there is nothing
    // to reveal.
    if (inputLock_ || !board_.canHint()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    inputLock_ = true;
    // The colours have to be taken before the hint, because refreshBoard() paints the new ones
    // straight away.
    std::array<eng::Color3B, kCells> before{};
    for (int i = 0; i < kCells; ++i) {
        if (cells_[static_cast<std::size_t>(i)])
            before[static_cast<std::size_t>(i)] = cells_[static_cast<std::size_t>(i)]->getColor();
    }
    // Without a selected blank to fill, the board picks one at random and selects it, so the
    // highlights can move across the whole grid.
    const HintPick pick = board_.hint(random_);
    refreshBoard();
    revealCell(pick.cell);
    // Cells that hold the revealed digit outside its units tint towards their colour over 0.2 s.
    for (int i = 0; i < kCells; ++i) {
        SudokuBlock* block = cells_[static_cast<std::size_t>(i)];
        // Only cells whose new colour is SameDigit take part; the revealed cell has its own pop,
        // and the rest keep the colour just painted.
        if (!block || i == pick.cell || board_.background(i) != Background::SameDigit) continue;
        // Back to the colour from before the hint, so that the tint has a starting point to run
        // from.
        block->setColor(before[static_cast<std::size_t>(i)]);
        auto* tint = eng::TintTo::create(0.2f, colours_[static_cast<std::size_t>(Background::SameDigit)]);
        tint->setTag(kCellTintTag);
        block->runAction(tint);
    }
    endOfHint(pick.won);
}

// After a win the lock stays on; otherwise it is released after 0.15 seconds, the length of the
// digit's pop.
void SudokuLayer::endOfHint(bool won) {
    if (won) {
        win();
        return;
    }
    saveData();
    eng::runAfter(this, 0.15f, [this] { inputLock_ = false; });
}

void SudokuLayer::localfunc_LayerRoot_resetLevel() {
    // A won board refuses to reset, so its cells are left standing.
    if (!level_.valid() || board_.won()) return;
    inputLock_ = true;
    // Only the nodes go. Unlike in wipeData(), the level and the board are kept, because the reset
    // works on them.
    for (SudokuBlock*& block : cells_) {
        if (block) block->removeFromParent();
        block = nullptr;
    }
    // Before the cells are rebuilt, since createChessBoard() paints them from the board.
    board_.reset(random_);
    createChessBoard();
    // The emptied blanks are saved at once: reopened, the level must not bring them back.
    saveData();
    inputLock_ = false;
}

void SudokuLayer::localfunc_LayerRoot_nextLevelPrepare() {
    wipeData();
    // levelId must already name the new level here, as both the records and the saved progress are
    // looked up by it.
    startParseData(levelId);
    createChessBoard();
    // Level id 0 teaches nothing, so this puts an inactive tutorial in place of the previous one.
    tutorial_ = SudokuTutorial(0);
    if (levelId == 2) startTutorial(false);
    localfunc_LayerRoot_showButtonCustom(true);
    // Set last, so that the lock reflects only whether the new level could be read.
    inputLock_ = !level_.valid();
}

void SudokuLayer::localfunc_LayerRoot_pushNewLevelDataAction() {
    // Collects the nodes anew at each call: before the rebuild it returns the old cells, after it
    // the new ones. The lattice is in both sets.
    auto all = [this] {
        std::vector<eng::Node*> nodes(cells_.begin(), cells_.end());
        nodes.push_back(lattice_);
        return nodes;
    };
    LevelSlide::Steps slide;
    slide.outgoing = all();
    // The collector is captured by value, because the slide may call this after the method has
    // returned.
    slide.rebuild = [this, all] {
        wipeData();
        startParseData(levelId);
        createChessBoard();
        // The same lattice node serves both levels, so it is put back in the middle before it is
        // handed over with the new cells.
        lattice_->setPositionX(0.5f * eng::Director::instance().getWinSize().width);
        return all();
    };
    slide.settled = [this] {
        tutorial_ = SudokuTutorial(0);
        boardBuilt(levelId == 2, [this] {
            localfunc_LayerRoot_showButtonCustom(false);
            startTutorial(true);
        });
        // Decided by the new level: a readable one takes input from here on, an unreadable one
        // stays locked.
        inputLock_ = !level_.valid();
    };
    slide.settleAfter = 0.35f;
    slide.arriveEasedIn = true;
    LevelSlide::run(this, std::move(slide));
}

// The digit, delete and pencil buttons as one group, so that hiding and showing act on the same
// set.
std::vector<eng::Node*> SudokuLayer::padControls() const {
    std::vector<eng::Node*> all(digitButtons_.begin(), digitButtons_.end());
    all.push_back(deleteButton_);
    all.push_back(pencilButton_);
    return all;
}

void SudokuLayer::localfunc_LayerRoot_hideButtonCustom(bool animated) {
    ControlFade::hide(padControls(), animated, {.alwaysStop = true});
}

void SudokuLayer::localfunc_LayerRoot_showButtonCustom(bool animated) {
    ControlFade::show(padControls(), animated, {.alwaysStop = true});
}

// ---- tutorial ----

void SudokuLayer::startTutorial(bool fadeIn) {
    // Clears what an earlier tutorial left, so that a second start cannot stack two veils.
    removeTutorialNodes();
    tutorial_ = SudokuTutorial(levelId);
    // On a level that teaches nothing it stops here, with no nodes built.
    if (!tutorial_.active()) return;
    localfunc_LayerRoot_setSkipStste(true);
    const eng::Size win = eng::Director::instance().getWinSize();

    captionBox_ = eng::ui::Scale9Sprite::create(kImageCaptionBox);
    captionBox_->setScale9Enabled(true);
    captionBox_->setContentSize({win.width * 0.9f, 160});
    captionBox_->setPosition({win.width / 2, win.height * 0.75f});
    addChild(captionBox_, kCaptionZ);
    captionLabel_ = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLocaleLabel(
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(kTextFirstCaption), fontName, 40);
    captionLabel_->setDimensions(win.width * 0.8f, 0);
    captionLabel_->setAlignment(eng::TextHAlign::Center, eng::TextVAlign::Center);
    captionLabel_->setAnchorPoint({0.5f, 0.5f});
    captionLabel_->setTextColor(eng::Color4B(colours_[3].r, colours_[3].g, colours_[3].b, 255));
    // The middle of the caption box, which is 0.9 of the screen wide and 160 high.
    captionLabel_->setPosition({win.width * 0.45f, 80});
    captionBox_->addChild(captionLabel_, 1);

    veilWindow_ = eng::DrawNode::create();
    veil_ = eng::ClippingNode::create(veilWindow_);
    // Inverted clipping draws the veil everywhere except where veilWindow_ has a shape, which
    // leaves the framed target bright.
    veil_->setInverted(true);
    veil_->setContentSize(win);
    veilLayout_ = eng::ui::Layout::create();
    veilLayout_->setContentSize(win);
    veilLayout_->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    veilLayout_->setBackGroundColor(eng::Color3B::BLACK);
    veilLayout_->setBackGroundColorOpacity(kVeilOpacity);
    // Off until showTutorialStep() sets it, because only some steps want the veil to catch taps.
    veilLayout_->setTouchEnabled(false);
    // The listener is attached once for all steps; the touch flag alone decides whether it fires.
    veilLayout_->addClickEventListener([this](eng::Ref*) { onOverlayTap(); });
    veil_->addChild(veilLayout_);
    addChild(veil_, kVeilZ);
    // The opacity has to pass down to the dark layout inside, which is the part that can be seen.
    if (fadeIn) {
        veil_->setCascadeOpacityEnabled(true);
        veil_->setOpacity(0);
        veil_->runAction(eng::FadeTo::create(0.2f, 255));
    }
    // Created before the step is drawn, since drawing it may place the finger or hide it.
    localfunc_LayerRoot_createTeachingFinger();
    showTutorialStep();
    // The cell framed by the first step is selected at once, so its row, column and box are
    // already highlighted.
    if (levelId == 1) pitchOnGrid(3, 3);
    if (levelId == 2) pitchOnGrid(4, 1);
}

eng::Rect SudokuLayer::windowRect(const TutorialWindow& window) const {
    auto cellsRect = [this](int r0, int c0, int r1, int c1) {
        // Half a cell is taken off the lower left centre and added to the upper right one, so the
        // rectangle covers whole cells. A single cell comes out as one cell size square.
        const eng::Vec2 lo = cellCentre(r0, c0) - eng::Vec2{kCellSize / 2, kCellSize / 2};
        const eng::Vec2 hi = cellCentre(r1, c1) + eng::Vec2{kCellSize / 2, kCellSize / 2};
        return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    };
    auto buttonRect = [](const eng::ui::Button* b) {
        if (!b) return eng::Rect{};
        const eng::Size s = b->getContentSize();
        // The button's position is taken as its centre.
        return eng::Rect{b->getPositionX() - s.width / 2, b->getPositionY() - s.height / 2, s.width,
                         s.height};
    };
    switch (window.kind) {
        case WindowKind::Cell:
            return cellsRect(window.a, window.b, window.a, window.b);
        case WindowKind::Row:
            return cellsRect(window.a, 0, window.a, kSide - 1);
        case WindowKind::Column:
            // For a column the number is in a; b is unused, just as for a row.
            return cellsRect(0, window.a, kSide - 1, window.a);
        case WindowKind::Box:
            // a and b name the lowest row and leftmost column: the box at 3, 3 covers rows and
            // columns 3 to 5.
            return cellsRect(window.a, window.b, window.a + 2, window.b + 2);
        case WindowKind::DigitButton:
            return buttonRect(digitButton(window.a));
        case WindowKind::PencilButton:
            return buttonRect(pencilButton_);
        case WindowKind::DeleteButton:
            return buttonRect(deleteButton_);
        case WindowKind::None:
            break;
    }
    return {};
}

void SudokuLayer::loopFingerAt(eng::Vec2 target) {
    runFingerDemo(target, nullptr);
}

void SudokuLayer::showTutorialStep() {
    // Without a running tutorial there are no nodes to draw on.
    if (!veil_) return;
    const TutorialView view = tutorial_.view();
    const eng::Rect rect = windowRect(view.window);
    // Shapes add up in a draw node, so without this the window of the previous step would stay
    // open.
    veilWindow_->clear();
    if (view.window.kind == WindowKind::PencilButton) {
        // The pencil button is round: so is the window round it.
        veilWindow_->drawSolidCircle({rect.midX(), rect.midY()},
                                     std::max(rect.size.width, rect.size.height) / 2, 0, 48,
                                     eng::Color4F{1, 1, 1, 1});
    } else {
        veilWindow_->drawSolidRect(rect.origin, {rect.maxX(), rect.maxY()}, eng::Color4F{1, 1, 1, 1});
    }
    // While the veil does not catch touches, they reach the cells and buttons below, where gate()
    // sorts them.
    veilLayout_->setTouchEnabled(view.overlayTouch);
    const eng::Size win = eng::Director::instance().getWinSize();
    // A caption of -1 hides the box, and 0 is not a text id but stands for the first caption,
    // which is why it is swapped for kTextFirstCaption below.
    captionBox_->setVisible(view.caption >= 0);
    captionBox_->setPositionY(win.height * (view.captionLow ? 0.25f : 0.75f));
    if (view.caption >= 0)
        captionLabel_->setString(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(
            view.caption == 0 ? kTextFirstCaption : view.caption));
    if (view.fingerShown) {
        loopFingerAt({rect.midX(), rect.midY()});
    } else if (teachingFinger) {
        // The finger may still be looping from the step before, so it is stopped as well as
        // hidden.
        teachingFinger->stopAllActions();
        teachingFinger->setVisible(false);
    }
}

void SudokuLayer::onOverlayTap() {
    // Redraws only when the tap moved the tutorial on; on other steps a tap on the veil does
    // nothing.
    if (tutorial_.overlayTap()) showTutorialStep();
}

void SudokuLayer::removeTutorialNodes() {
    removeTeachingFinger();
    if (veil_) veil_->removeFromParent();
    if (captionBox_) captionBox_->removeFromParent();
    // The window shape, the layout and the label belong to the veil or the caption box and go with
    // them, so all five pointers are cleared together. A null veil_ is also what makes
    // showTutorialStep() return early.
    veil_ = nullptr;
    veilWindow_ = nullptr;
    veilLayout_ = nullptr;
    captionBox_ = nullptr;
    captionLabel_ = nullptr;
}

void SudokuLayer::localfunc_LayerRoot_setSkipStste(bool on) {
    // Stops when the frame reports no switch, so the cleanup below is skipped as well.
    if (!switchTeachingState(on)) return;
    if (!on) localfunc_LayerRoot_skipTeaching();
}

void SudokuLayer::localfunc_LayerRoot_skipTeaching() {
    // The tutorial may already have ended in gate(); end() only clears a flag, so a second call
    // changes nothing.
    tutorial_.end();
    removeTutorialNodes();
}
