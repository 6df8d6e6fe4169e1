/*
 * Shows a box-pushing level and turns swipes, undo presses and hint replays into moves on board_,
 * then animates what the results report. startParseData() fills the level, the board and the
 * layout, and createChessBoard() must come after it because it reads them. Touches reach perform()
 * through touch_, or through gate() while a lesson runs; a hint calls perform() from ballMove().
 * isMoving_ is the shared lock, taken before a slide and given back when it ends. boxes_[i] must
 * stay the tile of board_.boxes()[i].
 */
#include "puzzles/grid/sokoban/view/sokoban_layer.h"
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
#include "engine/base/touch.h"
#include "engine/platform/log.h"
#include "engine/ui/scale9_sprite.h"
#include "frame/control_fade.h"
#include "frame/level_slide.h"

using namespace sokoban;

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_lx.plist";
constexpr char kImgFloor[] = "Game_Image/Sokoban/w_p_cz_1.png";
constexpr char kImgFrame[] = "Game_Image/Sokoban/sokoban_frame.png";
constexpr char kImgPlayer[] = "Game_Image/Sokoban/sokoban_player_1.png";
constexpr char kImgPlayerEye[] = "Game_Image/Sokoban/sokoban_player_2.png";
constexpr char kImgPlayerBody[] = "Game_Image/Sokoban/sokoban_player_3.png";
constexpr char kImgBox[] = "Game_Image/Sokoban/sokoban_box_1.png";
constexpr char kImgBoxOnGoal[] = "Game_Image/Sokoban/sokoban_box_2.png";
constexpr char kImgBoxInner[] = "Game_Image/Sokoban/sokoban_box_3.png";
constexpr char kImgGoal[] = "Game_Image/Sokoban/sokoban_goal.png";
constexpr char kImgWall[] = "Game_Image/Sokoban/sokoban_obstacle_1.png";
constexpr char kImgConnector[] = "Game_Image/Sokoban/sokoban_obstacle_2.png";
constexpr char kImgArrow[] = "Game_Image/Sokoban/sokoban_arrow.png";
constexpr char kRingFrame[] = "gmqz_lx02.png";
constexpr char kEyeName[] = "eye";
constexpr char kArrowName[] = "arrows";
constexpr int kTextUndo = 82;
// replayPause() waits the same 0.15 s before a plain step. With a longer slide here, the next
// replay step would start while the player is still moving.
constexpr float kMoveTime = 0.15f;
constexpr int kReplayTag = 1201;
// Also works as a lock: while an action with this tag runs, touches, undo, reset and hint are
// turned away.
constexpr int kSlideTag = 1202;
constexpr int kPulseTag = 1203;

// The angles suit a picture that points up and turns clockwise: right is 90, down 180, left 270.
float arrowRotation(int direction) {
    switch (direction) {
        case 4:
            return 90;
        case 2:
            return 180;
        case 3:
            return 270;
        default:
            return 0;
    }
}

}  // namespace

eng::Scene* SokobanLayer::scene(int gameId, int difficulty, int level) {
    return puzzleScene<SokobanLayer>(gameId, difficulty, level);
}

SokobanLayer* SokobanLayer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<SokobanLayer>(gameId, difficulty, level);
}

SokobanLayer::~SokobanLayer() = default;

eng::Color3B SokobanLayer::colour(int k) {
    const LOCALSTC_sokobanColorInfo* record = ExcelData::getInstance()->find<LOCALSTC_sokobanColorInfo>(2);
    if (!record) return eng::Color3B::WHITE;
    // Colours lie four bytes apart and the first three are used, so k = 5 reads bytes 20, 21 and
    // 22.
    const auto at = static_cast<std::size_t>(4 * k);
    return {record->byteAt(at), record->byteAt(at + 1), record->byteAt(at + 2)};
}

bool SokobanLayer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addPlistFile(kSheet);
    boardNode_ = eng::Node::create();
    boardNode_->setDrawRole(eng::DrawRole::State);
    addChild(boardNode_);
    touch_ = SokobanTouch(levelId);
    startParseData(levelId);
    createChessBoard();

    const eng::Size win = eng::Director::instance().getWinSize();
    undo_ = eng::ui::Button::create("hmqz_gbl15.png", "", "", eng::ui::TextureResType::PLIST);
    undo_->setTouchEnabled(true);
    undo_->setCascadeOpacityEnabled(true);
    const eng::Size size = undo_->getContentSize();
    const float hintY = hintNode ? hintNode->getPositionY() : bottomBarHeight / 2;
    // A margin from the right edge keeps the button and the finger that teaches it on screen.
    undo_->setPosition({win.width - size.width / 2 - 40, hintY + 150});
    addChild(undo_, 10);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    eng::Label* caption =
        gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextUndo), fontName, 35);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition({90, size.height / 2});
    undo_->addChild(caption, 1);
    undo_->addClickEventListener([this](eng::Ref*) { onUndoPress(); });

    // The order matters: the view needs a running tutorial_, and demonstrate() does nothing until
    // the finger exists.
    if (SokobanTutorial::teachesOn(levelId)) {
        tutorial_ = SokobanTutorial(levelId);
        localfunc_LayerRoot_setSkipStste(true);
        localfunc_LayerRoot_createTeachingFinger();
        applyTutorialView();
    }
    // Scheduled once for the layer's life; each run walks the current blocks_, so a rebuilt board
    // needs no new timer.
    schedule([this](float dt) { updateChangeSize(dt); }, 5.0f, "sokoban.pulse");

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     {}});
    return true;
}

void SokobanLayer::startParseData(int id) {
    // Needed during the parse alone, because level_ holds its own copies of the cells and the
    // solution.
    std::map<int, SokobanRecord> records;
    level_ = parseSokobanLevel(id, puzzles::tableRecordLookup<LOCALSTC_sokoban>(records));
    board_ = SokobanBoard(level_);
    scale_ = sokobanBoardScale(level_.rows, level_.cols);
    // Example: 6 rows by 8 columns gives scale 0.65 and cells of 130, so the board is 1040 wide
    // and left_ lies 520 left of the middle. An empty level gets scale 1, so cell_ is not zero
    // when perform() divides by it.
    cell_ = 200 * scale_;
    const eng::Size win = eng::Director::instance().getWinSize();
    left_ = win.width * 0.5f - static_cast<float>(level_.cols) * 0.5f * cell_;
    // The extra 50 lifts the board above the exact middle of the window.
    bottom_ = win.height * 0.5f - static_cast<float>(level_.rows) * 0.5f * cell_ + 50;
    if (!board_.hasPlayer()) eng::logWarn("box pushing: level ", id, " has no player");
}

eng::Vec2 SokobanLayer::cellCentre(int row, int col) const {
    // left_ and bottom_ are the board's lower left corner, so half a cell is added. With cells of
    // 130, column 2 is centred at left_ + 325.
    return {left_ + static_cast<float>(col) * cell_ + cell_ * 0.5f,
            bottom_ + static_cast<float>(row) * cell_ + cell_ * 0.5f};
}

eng::Vec2 SokobanLayer::step(int direction) const {
    // The signs must agree with rowStep() and colStep(): up is a higher row and a larger y. A
    // mismatch would slide tiles away from the cells the board has recorded.
    switch (direction) {
        case 1:
            return {0, cell_};
        case 2:
            return {0, -cell_};
        case 3:
            return {-cell_, 0};
        case 4:
            return {cell_, 0};
        default:
            return {};
    }
}

void SokobanLayer::createChessBoard() {
    // The z values stack a cell from frame 0 and floor 1 through goal or wall 2 and box 3 to the
    // player at 4, so pieces slide over floors and goals.
    auto add = [this](eng::Node* n, int r, int c, int z) {
        n->setPosition(cellCentre(r, c));
        n->setScale(scale_);
        boardNode_->addChild(n, z);
    };
    auto child = [](eng::Node* parent, const char* file, int z) {
        auto* s = eng::Sprite::create(file);
        // Uses the parent's unscaled size, because the parent's own scale applies to its children
        // as well.
        s->setPosition({parent->getContentSize().width / 2, parent->getContentSize().height / 2});
        parent->addChild(s, z);
        return s;
    };
    auto tile = [&](const char* file, int r, int c, int z, int type) {
        SokobanBlock* b = SokobanBlock::create(file);
        // Keeps a tile's colour off its children; a wall and its connectors are tinted
        // differently.
        b->setCascadeColorEnabled(false);
        b->row = r;
        b->col = c;
        b->blockType = type;
        add(b, r, c, z);
        // The player is held in player_ alone, which is why wipeData() removes it separately.
        if (type != 1) {
            b->blockIndex = static_cast<int>(blocks_.size());
            blocks_.push_back(b);
        }
        return b;
    };
    // Rows and columns run in the same order as in the board's constructor, so the boxes get the
    // same indices. The codes come from level_, since the board has already replaced code 4 with a
    // plain box.
    for (int r = 0; r < level_.rows; ++r) {
        for (int c = 0; c < level_.cols; ++c) {
            const int code = level_.cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Void cells get neither floor nor frame, so the background shows through.
            if (code < 0) continue;
            auto* floor = eng::Sprite::create(kImgFloor);
            add(floor, r, c, 1);
            // Neighbouring cells differ by one in r + c, which gives a checkerboard.
            floor->setColor(colour((r + c) % 2 == 0 ? 2 : 3));
            tileSprites_.push_back(floor);
            auto* frame = eng::Sprite::create(kImgFrame);
            add(frame, r, c, 0);
            frame->setColor(colour(1));
            tileSprites_.push_back(frame);
            switch (code) {
                case 1: {
                    player_ = tile(kImgPlayer, r, c, 4, 1);
                    child(player_, kImgPlayerBody, -1)->setColor(colour(4));
                    // perform() finds the eye by this name to turn the player's look.
                    child(player_, kImgPlayerEye, 1)->setName(kEyeName);
                    break;
                }
                case 2:
                case 4: {
                    SokobanBlock* box = tile(code == 4 ? kImgBoxOnGoal : kImgBox, r, c, 3, 2);
                    box->goalCount = code == 4 ? 1 : 0;
                    child(box, kImgBoxInner, -1)->setColor(colour(4));
                    boxes_.push_back(box);
                    // The goal gets its own tile under the box, ready to show when the box is
                    // pushed away.
                    if (code == 4) tile(kImgGoal, r, c, 2, 3)->setColor(colour(5));
                    break;
                }
                case 3:
                    tile(kImgGoal, r, c, 2, 3)->setColor(colour(5));
                    break;
                case 5: {
                    SokobanBlock* wall = tile(kImgWall, r, c, 2, 5);
                    wall->setColor(colour(1));
                    // Neighbours are read from level_, so walls whose tiles do not exist yet are
                    // found too.
                    connectWall(wall, r, c);
                    break;
                }
                default:
                    break;
            }
        }
    }
}

// Draws two bars on a wall tile: a runs vertically and b horizontally, each stretched toward
// neighbouring walls. Where a neighbouring corner is filled by walls as well, b also grows in
// height to cover the gap between the bars. A wall standing alone keeps two centred bars of the
// original size.
void SokobanLayer::connectWall(SokobanBlock* wall, int r, int c) {
    auto isWall = [this](int row, int col) {
        // Cells outside the board count as no wall, so bars at the rim do not reach outward.
        return row >= 0 && row < level_.rows && col >= 0 && col < level_.cols &&
               level_.cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == 5;
    };
    const float w = wall->getContentSize().width, h = wall->getContentSize().height;
    // Each connector is a nine-slice stretched to the length it reaches, so its rounded corners keep
    // their shape; the stretch factors are those of a plain sprite scaled toward the neighbours.
    auto connector = [&]() {
        auto* s = eng::ui::Scale9Sprite::create(kImgConnector);
        s->setScale9Enabled(true);
        // With the anchor at the lower left, a larger size grows up and to the right. Reaching
        // down or left therefore also needs the position moved.
        s->setAnchorPoint({0, 0});
        s->setPosition({(w - s->getContentSize().width) / 2, (h - s->getContentSize().height) / 2});
        s->setColor(colour(4));
        wall->addChild(s, 1);
        return s;
    };
    eng::ui::Scale9Sprite* a = connector();
    eng::ui::Scale9Sprite* b = connector();
    const float ca = a->getContentSize().width, cb = a->getContentSize().height;
    float aY = 1, bX = 1, bY = 1;
    const bool up = isWall(r + 1, c), down = isWall(r - 1, c), left = isWall(r, c - 1),
               right = isWall(r, c + 1);
    // Stretch for a bar that reaches one way. With a 200 wall and a 100 connector it is 204 / 150
    // = 1.36, so the bar becomes 136 long.
    const float halfV = (w + 4) / (cb + (h - cb) * 0.5f);
    if (up && !down) aY = halfV;
    if (down && !up) {
        aY = halfV;
        // Moves the bar down by exactly what it gained, so its top edge stays in place: in the
        // same example it starts at 14 instead of 50 and still ends at 150.
        a->setPositionY(a->getPositionY() - (cb * halfV - cb));
    }
    if (up && down) {
        // With walls on both sides the bar starts at the tile's edge and runs 4 units past the
        // other one, so it overlaps the neighbour.
        aY = (w + 4) / cb;
        a->setPositionY(0);
    }
    const float halfH = (w + 4) / (ca + (w - ca) * 0.5f);
    if (left && !right) {
        bX = halfH;
        b->setPositionX(b->getPositionX() - (ca * halfH - ca));
    }
    if (right && !left) bX = halfH;
    if (left && right) {
        bX = (w + 4) / ca;
        b->setPositionX(0);
    }
    // Needs the side wall, the wall above and the diagonal between them; without the diagonal the
    // corner is open and must not be covered.
    if ((up && right && isWall(r + 1, c + 1)) || (up && left && isWall(r + 1, c - 1))) bY = aY;
    // Comes after the upper test, so when corners are filled above and below, this height and the
    // position at the bottom edge are the ones that stay.
    if ((down && right && isWall(r - 1, c + 1)) || (down && left && isWall(r - 1, c - 1))) {
        bY = up ? halfV : aY;
        b->setPositionY(0);
    }
    a->setContentSize({ca, cb * aY});
    b->setContentSize({ca * bX, cb * bY});
}

SokobanBlock* SokobanLayer::findBlock(int row, int col) const {
    for (SokobanBlock* b : blocks_)
        if (b->blockType == 2 && b->row == row && b->col == col) return b;
    return nullptr;
}

// Takes the tiles off the board and forgets the pointers to them, so nothing reaches a removed
// tile. isMoving_ is left alone: the callers hold it across the rebuild and decide when to release
// it.
void SokobanLayer::wipeData() {
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) (*it)->removeFromParent();
    blocks_.clear();
    // These tiles are in blocks_ too and were removed with it, so clearing the list is enough.
    boxes_.clear();
    for (auto it = tileSprites_.rbegin(); it != tileSprites_.rend(); ++it) (*it)->removeFromParent();
    tileSprites_.clear();
    if (player_) player_->removeFromParent();
    player_ = nullptr;
    replayIndex_ = 0;
    isReplaying_ = false;
    // Ends a swipe in progress and disarms the bump, so the old touch state does not act on the
    // new board.
    touch_.reset();
}

void SokobanLayer::rebuild() {
    // Must come first: a waiting replay step would otherwise play on the new board.
    stopActionByTag(kReplayTag);
    wipeData();
    startParseData(levelId);
    createChessBoard();
}

bool SokobanLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Refused during the slide between levels, when the tiles under the finger are being replaced.
    if (getActionByTag(kSlideTag)) return false;
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    return touch_.began(p.x, p.y, isMoving_);
}

void SokobanLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    // Both callbacks are passed in each time, and touch_ picks one: gate() for a swipe under a
    // lesson, perform() otherwise.
    touch_.moved(
        p.x, p.y, isMoving_, tutorial_.active(), [this](const MoveRequest& r) { return perform(r); },
        [this](int direction) { gate(direction); });
}

void SokobanLayer::onTouchEnded(eng::Touch*, eng::Event*) {
    touch_.ended(isMoving_);
}

// Makes the move on the board first and then lets the tiles follow, so a refused move leaves the
// tiles as they are. The return value tells touch_ whether a slide has started.
bool SokobanLayer::perform(const MoveRequest& request) {
    if (!player_) return false;
    const MoveResult result = board_.move(request.direction, request.allowPush);
    if (!result.accepted) {
        // Replay and lesson moves also claim to be swipes, but they do not arm the bump: a replay
        // follows a reset of touch_, and a gated swipe leaves moved() before arming.
        if (touch_.takeBump(request)) playEffect(sounds::kBump);
        return false;
    }
    switch (result.sound) {
        case MoveSound::Step:
            playEffect(sounds::kStep);
            break;
        case MoveSound::BoxMove:
            xjqz_music_ctrl::getInstance()->localfunc_mcPlaySokobanBoxMoveSound();
            break;
        case MoveSound::BoxOnGoal:
            xjqz_music_ctrl::getInstance()->localfunc_mcPlaySokobanSuccessSound();
            break;
        case MoveSound::None:
            break;
    }
    const eng::Vec2 delta = step(result.direction);
    // A plain step has box -1 and moves the player alone.
    if (result.box >= 0 && result.box < static_cast<int>(boxes_.size())) {
        SokobanBlock* box = boxes_[static_cast<std::size_t>(result.box)];
        // Read after the move, so this is already the box's new place and goal state.
        const SokobanPiece& piece = board_.boxes()[static_cast<std::size_t>(result.box)];
        box->row = piece.row;
        box->col = piece.col;
        box->goalCount = piece.goalCount;
        box->loadTexture(result.boxOntoGoal ? kImgBoxOnGoal : kImgBox);
        // The box's slide and bounce last 0.35 s, but the lock opens after 0.15 s, so the next
        // push may arrive during the bounce. Stopping it and restoring the scale keeps a half-done
        // bounce from leaving the box at a wrong size.
        box->stopAllActions();
        box->setScale(scale_);
        box->runAction(eng::Sequence::create(
            eng::MoveBy::create(kMoveTime, delta), eng::ScaleTo::create(0.05f, scale_ - 0.02f),
            eng::ScaleTo::create(0.1f, scale_ + 0.02f), eng::ScaleTo::create(0.05f, scale_)));
    }
    player_->row = board_.player().row;
    player_->col = board_.player().col;
    player_->goalCount = board_.player().goalCount;
    isMoving_ = true;
    if (eng::Node* eye = player_->getChildByName(kEyeName)) {
        const eng::Size s = player_->getContentSize();
        // delta is one cell long, so dividing by cell_ shifts the eye 13 units toward the move
        // whatever the board's scale.
        const eng::Vec2 off = delta * (13.0f / cell_);
        eye->setPosition(eng::Vec2{s.width / 2, s.height / 2} + off);
    }
    // The lock taken above is handled in finishMove(), when the player's slide ends.
    player_->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime, delta),
                                             eng::CallFunc::create([this] { finishMove(); })));
    return true;
}

void SokobanLayer::finishMove() {
    if (!board_.isSolved()) {
        // During a replay the lock stays closed between steps, so touches and buttons cannot mix
        // their moves into the solution.
        if (!isReplaying_) isMoving_ = false;
        return;
    }
    // The won board keeps its lock until the next level is built; a hint's replay ends with the win.
    stopActionByTag(kReplayTag);
    isReplaying_ = false;
    localfunc_LayerRoot_gameFinish(0.5f);
}

void SokobanLayer::onUndoPress() {
    // Clicks even when the press is then refused.
    playEffect(sounds::kButton);
    if (isMoving_ || getActionByTag(kSlideTag)) return;
    if (tutorial_.active() && levelId == 2) {
        // The lesson waits for a swipe, so the board keeps its last move.
        if (!tutorial_.onUndo()) return;
        applyTutorialView();
    }
    const UndoResult result = board_.undo();
    // Leaves before the lock is taken, since without a slide there would be nothing to open it
    // again.
    if (!result.undone || !player_) return;
    isMoving_ = true;
    // The result names the direction of the original move, so the slide is its opposite: a move to
    // the right goes back by (-cell_, 0).
    const eng::Vec2 back = step(result.direction) * -1.0f;
    if (result.box >= 0 && result.box < static_cast<int>(boxes_.size())) {
        SokobanBlock* box = boxes_[static_cast<std::size_t>(result.box)];
        const SokobanPiece& piece = board_.boxes()[static_cast<std::size_t>(result.box)];
        box->row = piece.row;
        box->col = piece.col;
        box->goalCount = piece.goalCount;
        box->loadTexture(result.boxOnGoal ? kImgBoxOnGoal : kImgBox);
        // A quarter of the normal time, about 0.04 s, and the same as the player's, so both arrive
        // together.
        box->runAction(eng::MoveBy::create(kMoveTime * 0.25f, back));
    }
    player_->row = board_.player().row;
    player_->col = board_.player().col;
    player_->goalCount = board_.player().goalCount;
    player_->runAction(eng::Sequence::create(eng::MoveBy::create(kMoveTime * 0.25f, back),
                                             eng::CallFunc::create([this] { isMoving_ = false; })));
}

void SokobanLayer::localfunc_LayerRoot_resetLevel() {
    if (isMoving_ || getActionByTag(kSlideTag)) return;
    // Held just for the rebuild; no slide follows, so it is opened again at the end. The new board
    // starts with an empty undo history.
    isMoving_ = true;
    rebuild();
    localfunc_LayerRoot_setHintState(true);
    isMoving_ = false;
}

void SokobanLayer::localfunc_LayerRoot_useHint() {
    // A level without a stored solution has no hint to give, so nothing is charged.
    if (isMoving_ || getActionByTag(kSlideTag) || level_.solution.empty()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    // The replay plays the level from its start, past the lesson's gates: a hint ends the lesson for
    // good, as the skip button does, so its arrow, finger and rules do not outlast the replay.
    if (tutorial_.active()) localfunc_LayerRoot_setSkipStste(false);
    isMoving_ = true;
    // Must come before isReplaying_ is set, because wipeData() clears that flag and puts the
    // replay back to step 0.
    rebuild();
    isReplaying_ = true;
    localfunc_LayerRoot_setHintState(false);
    ballMove();
}

// Plays one solution step and sets a timer for the next. It calls perform() without looking at
// isMoving_, which is closed for the whole replay. For "rR" the plain step runs at once, the push
// follows 0.3 s later, and then no timer is set.
void SokobanLayer::ballMove() {
    if (replayIndex_ >= level_.solution.size()) return;
    perform({level_.solution[replayIndex_], true, true});
    // Raised before the pause is asked for, because the wait depends on the step to come, not on
    // the one just played.
    ++replayIndex_;
    if (replayIndex_ >= level_.solution.size()) return;
    auto* next = eng::delayThenCall(replayPause(level_, replayIndex_), [this] { ballMove(); });
    // The tag lets rebuild() and finishMove() cancel the waiting step.
    next->setTag(kReplayTag);
    runAction(next);
}

void SokobanLayer::gate(int direction) {
    if (!tutorial_.onSwipe(direction)) return;
    perform({direction, true, true});
    // onSwipe() may have ended the lesson with this very swipe; then the finger and arrow are
    // removed instead of being given a new direction.
    if (!tutorial_.active()) {
        localfunc_LayerRoot_setSkipStste(false);
        return;
    }
    applyTutorialView();
}

void SokobanLayer::applyTutorialView() {
    const TutorialView& view = tutorial_.view();
    // Built on first use and kept for the rest of the lesson. localfunc_LayerRoot_skipTeaching()
    // sets the pointer to null, so a later lesson builds a new one.
    if (!arrow_ && view.teaching) {
        arrow_ = eng::Sprite::create(kImgArrow);
        arrow_->setName(kArrowName);
        const float hintY = hintNode ? hintNode->getPositionY() : bottomBarHeight / 2;
        arrow_->setPosition({eng::Director::instance().getWinSize().width * 0.5f, hintY + 200});
        arrow_->setColor(colour(6));
        addChild(arrow_, 10);
    }
    if (arrow_) {
        arrow_->setVisible(view.arrowDirection != 0);
        arrow_->setRotation(arrowRotation(view.arrowDirection));
    }
    // This can show the button but not hide it; hiding happens when the lesson is switched on.
    if (view.undoButtonVisible && undo_ && !undo_->isVisible()) LayerRoot_showButtonCustom(true);
    if (view.fingerOnUndo) {
        fingerOnUndo();
    } else if (view.arrowDirection != 0) {
        demonstrate(view.arrowDirection);
    }
}

void SokobanLayer::demonstrate(int direction) {
    if (!teachingFinger || !arrow_) return;
    // The finger's path is laid out around the arrow: 160 units long, 40 to its right for up and
    // down, 40 below it for left and right.
    const eng::Vec2 a = arrow_->getPosition();
    eng::Vec2 from, to;
    switch (direction) {
        case 1:
            from = a + eng::Vec2{40, -80}, to = a + eng::Vec2{40, 80};
            break;
        case 4:
            from = a + eng::Vec2{-80, -40}, to = a + eng::Vec2{80, -40};
            break;
        case 2:
            from = a + eng::Vec2{40, 80}, to = a + eng::Vec2{40, -80};
            break;
        // Left ends up here, as the one direction without a case of its own.
        default:
            from = a + eng::Vec2{80, -40}, to = a + eng::Vec2{-80, -40};
            break;
    }
    runFingerDemo(from, eng::MoveTo::create(0.2f, to));
}

void SokobanLayer::fingerOnUndo() {
    runFingerTapDemo(undo_->getPosition(), 0.4f);
}

void SokobanLayer::localfunc_LayerRoot_setSkipStste(bool on) {
    // Goes on just when the call reports true, so the button and the lesson are otherwise left as
    // they are.
    if (!switchTeachingState(on)) return;
    if (on) {
        LayerRoot_hideButtonCustom(false);
    } else {
        LayerRoot_showButtonCustom(true);
        localfunc_LayerRoot_skipTeaching();
        LayerRoot_showButtonCustom(true);
    }
}

void SokobanLayer::localfunc_LayerRoot_skipTeaching() {
    // May run after the lesson has ended by itself; ending it again gives the same state.
    tutorial_.end();
    removeTeachingFinger();
    if (arrow_) arrow_->removeFromParent();
    arrow_ = nullptr;
}

void SokobanLayer::LayerRoot_showButtonCustom(bool animated) {
    ControlFade::show({undo_}, animated);
}

void SokobanLayer::LayerRoot_hideButtonCustom(bool animated) {
    ControlFade::hide({undo_}, animated);
}

void SokobanLayer::updateChangeSize(float) {
    for (SokobanBlock* b : blocks_) {
        if (b->blockType != 3) continue;
        // Only the last pulse stops: the goal's slide to the next level runs on.
        b->stopAllActionsByTag(kPulseTag);
        // A pulse stopped halfway would leave the goal too large or too small, so the new one
        // starts from the normal scale.
        b->setScale(scale_);
        // The pulse comes back every five seconds for good: idle motion, not a step under way.
        auto* pulse = eng::IdleMotion::create(eng::Sequence::create(
            eng::ScaleTo::create(0.4f, scale_ + 0.1f), eng::ScaleTo::create(0.2f, scale_ - 0.1f),
            eng::ScaleTo::create(0.1f, scale_), eng::DelayTime::create(0.05f), eng::CallFunc::create([b] {
                auto* ring = eng::Sprite::createWithSpriteFrameName(kRingFrame);
                // Tinted by hand, since tile() turned off passing colours to children.
                ring->setColor(b->getColor());
                ring->setOpacity(200);
                ring->setName("circleAction");
                ring->setPosition({b->getContentSize().width / 2, b->getContentSize().height / 2});
                b->addChild(ring);
                ring->runAction(eng::IdleMotion::create(eng::Sequence::create(
                    eng::Spawn::create(eng::ScaleTo::create(0.6f, 2.5f), eng::FadeTo::create(0.6f, 0)),
                    eng::RemoveSelf::create())));
            })));
        pulse->setTag(kPulseTag);
        b->runAction(pulse);
    }
}

void SokobanLayer::localfunc_LayerRoot_nextLevelPrepare() {
    localfunc_LayerRoot_setHintState(true);
    isMoving_ = true;
    // Builds from levelId, so that must already name the new level.
    rebuild();
    undoLessonOrButton();
    isMoving_ = false;
}

// Runs once the new board stands. Level 2 starts a fresh lesson, which hides the undo button until
// its first swipe is done; other levels show the button, which an earlier lesson may have left
// hidden.
void SokobanLayer::undoLessonOrButton() {
    if (levelId == 2) {
        tutorial_ = SokobanTutorial(levelId);
        localfunc_LayerRoot_setSkipStste(true);
        if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
        applyTutorialView();
    } else {
        LayerRoot_showButtonCustom(true);
    }
}

void SokobanLayer::localfunc_LayerRoot_pushNewLevelDataAction() {
    localfunc_LayerRoot_setHintState(true);
    isMoving_ = true;
    // Collects the tiles that exist at the moment of the call, so the same helper gives the old
    // board first and the new one after the rebuild.
    auto all = [this] {
        std::vector<eng::Node*> nodes(blocks_.begin(), blocks_.end());
        nodes.insert(nodes.end(), tileSprites_.begin(), tileSprites_.end());
        if (player_) nodes.push_back(player_);
        return nodes;
    };
    LevelSlide::Steps slide;
    slide.outgoing = all();
    // all is copied into the callback because the slide may call it after this method has
    // returned. The old tiles are gone after rebuild(), so the returned list holds new ones only.
    slide.rebuild = [this, all] {
        isMoving_ = true;
        rebuild();
        return all();
    };
    slide.arriving = [this] { undoLessonOrButton(); };
    // The lock opens here, after the new tiles have come to rest, not when they are built.
    slide.settled = [this] { isMoving_ = false; };
    slide.tag = kSlideTag;
    LevelSlide::run(this, std::move(slide));
}
