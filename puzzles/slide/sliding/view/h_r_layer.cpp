/*
 * Puts the sliding-block puzzle on screen: it loads a level, keeps one sprite per block and passes
 * touches on to board_. The rules stay in board_ and the sprites follow it, through syncBlock()
 * after a move or release and drawHint() when the hint changes. A rebuild wipes the old board,
 * parses the records and creates the new board, in that order, since each step uses what the one
 * before left. Hint searches advance from a scheduled tick behind a wait screen, and new touches
 * are refused meanwhile. blocks_ has the order of board_.blocks(), so a block's sprite sits at its
 * id minus one.
 */
#include "puzzles/slide/sliding/view/h_r_layer.h"

#include <string>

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
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "frame/level_slide.h"
#include "services/bridge_ad.h"

using namespace sliding;

namespace {

// The frame names below are looked up in this sheet, so init() loads it before it creates the
// first sprite.
constexpr char kSheet[] = "Game_PngPlist/gmqz_hrd.plist";
constexpr char kFrameExit[] = "gmqz_hrd01.png";
constexpr char kFrameGhost[] = "gmqz_hrd02.png";
constexpr char kFrameArrow[] = "gmqz_hrd03.png";
constexpr char kFrameBoardFrame[] = "gmqz_hrd04.png";
constexpr char kFrameTargetMark[] = "gmqz_hrd05.png";
constexpr char kFrameTarget[] = "gmqz_hrd06.png";
constexpr char kFrameBlock[] = "gmqz_hrd07.png";
constexpr char kFrameBacking[] = "gmqz_hrd08.png";
constexpr char kSoundRelease[] = "gmqz_sound22";
constexpr char kEventForeground[] = "gare23";
constexpr int kTextWait = 67;

// Back to front: backing, parked arrow, blocks and ghosts, board frame, exit mark, and the wait
// screen over them all.
constexpr int kBackingZ = -1;
constexpr int kArrowZ = 1;
constexpr int kBlockZ = 2;
constexpr int kBoardFrameZ = 5;
constexpr int kExitZ = 6;
constexpr int kExitStripTag = 1;
constexpr int kWaitZ = 1000;
constexpr int kTargetMarkTag = 3;
constexpr int kArrowActionTag = 901;

// k counts four-byte integers in the record, and the first three bytes of the chosen one are red,
// green and blue: k = 1 reads bytes 4, 5 and 6. Without a record the colour is white, which leaves
// a tinted image as drawn.
eng::Color3B colourOfInt(const TableRecord* record, int k) {
    if (!record) return eng::Color3B::WHITE;
    const auto at = static_cast<std::size_t>(4 * k);
    return {record->byteAt(at), record->byteAt(at + 1), record->byteAt(at + 2)};
}

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

eng::Vec2 contentCentre(const eng::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

}  // namespace

eng::Scene* xjqz_h_r_layer::localfunc_scene(int gameId, int difficulty, int level) {
    return puzzleScene<xjqz_h_r_layer>(gameId, difficulty, level);
}

xjqz_h_r_layer* xjqz_h_r_layer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<xjqz_h_r_layer>(gameId, difficulty, level);
}

// The loading notice goes through the bridge and is no child of this layer, so it would outlive a
// layer destroyed in the middle of a search.
xjqz_h_r_layer::~xjqz_h_r_layer() {
    if (search_.active()) xjqz_bridge_ad::localfunc_removeLoading();
}

bool xjqz_h_r_layer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addKJandler(kEventForeground, 0);
    localfunc_addPlistFile(kSheet);

    arrow_ = eng::Sprite::createWithSpriteFrameName(kFrameArrow);
    arrow_->setVisible(false);
    addChild(arrow_.get(), kArrowZ);

    // The board comes before the backing, the frame, the fingers and the exit mark, because these
    // take their sizes and positions from its geometry and sprites.
    localfunc_HRStartParseData(levelId);
    localfunc_HRCreateChessBoard();

    const eng::Size win = winSize();
    const Geometry& g = board_.geometry();
    // Side of the grid in layer units: 4 x 200 = 800, 5 x 160 = 800 or 6 x 132 = 792. The backing
    // extends 15 beyond it on each side and the frame 30.
    const float side = static_cast<float>(g.n) * g.cell;
    const auto* colours = ExcelData::getInstance()->find<LOCALSTC_EscapeColorInfo>(2);
    backing_ = eng::ui::ImageView::create(kFrameBacking, eng::ui::TextureResType::PLIST);
    backing_->setScale9Enabled(true);
    backing_->ignoreContentAdaptWithSize(false);
    backing_->setContentSize({side + 30, side + 30});
    backing_->setPosition(win.width / 2, win.height / 2);
    backing_->setColor(colourOfInt(colours, 1));
    addChild(backing_, kBackingZ);
    frame_ = eng::ui::ImageView::create(kFrameBoardFrame, eng::ui::TextureResType::PLIST);
    frame_->setScale9Enabled(true);
    frame_->ignoreContentAdaptWithSize(false);
    frame_->setContentSize({side + 60, side + 60});
    frame_->setPosition(win.width / 2, win.height / 2);
    frame_->setColor(colourOfInt(colours, 2));
    frame_->setDrawRole(eng::DrawRole::State);
    addChild(frame_, kBoardFrameZ);

    if (Board::teachesOn(levelId)) {
        localfunc_LayerRoot_setSkipStste(true);
        board_.setTeaching(true);
        startFingers();
    }
    placeExitMark(0);

    // A cancelled drag is put down like an ended one, so no block stays lifted out of the grid.
    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); }});
    // The tick stays scheduled for as long as the layer runs and returns at once while no search
    // is active.
    schedule([this](float dt) { tickHint(dt); }, "sliding.hint");
    return true;
}

void xjqz_h_r_layer::localfunc_HRStartParseData(int id) {
    RecordRows rows;
    const std::vector<int> ids = levelRecordIds(id);
    // An absent record leaves its row at nullopt instead of ending the loop, so parseLevel() can
    // tell a missing record from an empty one. For level 3 the ids run from 24 down to 17.
    for (std::size_t k = 0; k < ids.size() && k < rows.size(); ++k) {
        const LOCALSTC_escape* r = ExcelData::getInstance()->find<LOCALSTC_escape>(ids[k]);
        if (!r) continue;
        std::vector<std::string> cells;
        // All six strings are read whatever the board size, since N is only known once
        // parseLevel() has looked at the rows.
        for (std::size_t i = 0; i < 6; ++i) cells.emplace_back(r->strAt(i));
        rows[k] = std::move(cells);
    }
    level_ = parseLevel(rows, id);
}

// A level that failed to parse gives a default Board instead of one built from an empty grid.
// Expects level_ to be filled by localfunc_HRStartParseData() beforehand.
void xjqz_h_r_layer::localfunc_HRCreateChessBoard() {
    const eng::Size win = winSize();
    board_ = level_.empty() ? Board() : Board(level_, Geometry::forBoard(level_.n, win.width, win.height));
    buildBoard();
}

// Appends one sprite per block in board order and does not clear blocks_ first, so an earlier
// board must have been wiped or the indices would no longer match.
void xjqz_h_r_layer::buildBoard() {
    const Geometry& g = board_.geometry();
    for (const Block& b : board_.blocks()) {
        auto* sprite =
            xjqz_h_r_block::create(b.id == kTargetId ? kFrameTarget : kFrameBlock, b.axis, b.length);
        sprite->id = b.id;
        sprite->row = b.row;
        sprite->column = b.column;
        sprite->kind = b.kind;
        sprite->axis = b.axis;
        sprite->length = b.length;
        sprite->setScale(g.scale);
        sprite->setPosition(b.x, b.y);
        if (b.kind == kTarget) {
            auto* mark = eng::Sprite::createWithSpriteFrameName(kFrameTargetMark);
            const eng::Size size = sprite->getContentSize();
            mark->setPosition(size.width / 2 + sprite->getBoundingBox().size.height / 2, size.height / 2 + 8);
            sprite->addChild(mark, 2, kTargetMarkTag);
        }
        sprite->setDrawRole(eng::DrawRole::State);
        addChild(sprite, kBlockZ);
        blocks_.push_back(sprite);
    }
}

// Creates the mark on the first call and only moves it afterwards. Its height comes from the
// target's sprite, so the blocks have to be built before this runs; yOffset raises it from there.
// Without a target there is no row to mark, and the call does nothing.
void xjqz_h_r_layer::placeExitMark(float yOffset) {
    if (!board_.hasTarget() || blocks_.empty()) return;
    const Geometry& g = board_.geometry();
    if (!exitMark_) {
        exitMark_ = eng::Sprite::createWithSpriteFrameName(kFrameExit);
        exitMark_->setAnchorPoint({0, 0.5f});
        const auto* colours = ExcelData::getInstance()->find<LOCALSTC_ColorInfo>(2);
        const eng::Color3B c = colourOfInt(colours, 1);
        const float height = exitMark_->getContentSize().height - 12;
        auto* strip = eng::LayerColor::create({c.r, c.g, c.b, 255}, 0, height > 0 ? height : 0);
        strip->setPosition(6, 6);
        exitMark_->addChild(strip, -1, kExitStripTag);
        addChild(exitMark_, kExitZ);
    }
    // An action still running on the mark would carry it away from the position set below.
    exitMark_->stopAllActions();
    exitMark_->setScale(g.scale);
    const float x = g.originX + static_cast<float>(g.n) * g.cell + 11.5f;
    exitMark_->setPosition(x, blocks_.front()->getPositionY() + yOffset);
    // The strip runs from the mark to the design area's right edge and no further, whatever the
    // board's scale: beyond it lie the letter-box bars of a wider window.
    if (eng::Node* strip = exitMark_->getChildByTag(kExitStripTag)) {
        // The strip is a child of the scaled mark, so the gap is divided by the scale and the
        // strip's own offset taken off. A gap of 200 at scale 0.8 gives 250 - 6 = 244, and (6 +
        // 244) x 0.8 is 200 again.
        const float width = g.scale > 0 ? (winSize().width - x) / g.scale - strip->getPositionX() : 0;
        strip->setContentSize({width > 0 ? width : 0, strip->getContentSize().height});
    }
}

// Copies one block's position and cell from the model to its sprite, never the other way. An index
// outside blocks_, such as a negative one for no block, is ignored.
void xjqz_h_r_layer::syncBlock(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= blocks_.size()) return;
    const Block& b = board_.blocks()[static_cast<std::size_t>(index)];
    xjqz_h_r_block* sprite = blocks_[static_cast<std::size_t>(index)];
    sprite->setPosition(b.x, b.y);
    sprite->row = b.row;
    sprite->column = b.column;
}

bool xjqz_h_r_layer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // The running search works for the position it was started on, so the blocks may not move
    // until it ends.
    if (board_.busy() || search_.active()) return false;
    const eng::Vec2 p = convertTouchToNodeSpace(touch);
    return board_.touchBegan(p.x, p.y);
}

void xjqz_h_r_layer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    // Read before the move is passed on, so the sprite updated below is that of the block held
    // when the event came in, whatever the call does to the selection.
    const int selected = board_.selected();
    const eng::Vec2 p = convertTouchToNodeSpace(touch);
    const MoveResult r = board_.touchMoved(p.x, p.y);
    if (r == MoveResult::Moved) syncBlock(selected);
    if (r == MoveResult::TargetLeaves) targetLeaves();
}

void xjqz_h_r_layer::onTouchEnded(eng::Touch*, eng::Event*) {
    if (board_.busy()) return;
    localfunc_HRLetGoBlock();
}

// Slides the target out to the right, then reports the win. The finish runs from the action's
// callback, so it comes only after the half second of the slide.
void xjqz_h_r_layer::targetLeaves() {
    if (blocks_.empty()) return;
    xjqz_h_r_block* target = blocks_.front();
    // One full sprite width past the window's right edge, so no part of the block is still visible
    // when it stops.
    const eng::Vec2 out{winSize().width + target->getContentSize().width, target->getPositionY()};
    auto* exit = eng::Sequence::create(eng::MoveTo::create(0.5f, out), eng::CallFunc::create([this] {
                                           // The sprite is hidden and not removed, which keeps
                                           // blocks_ in step with the board until the next wipe.
                                           if (!blocks_.empty()) blocks_.front()->setVisible(false);
                                           if (board_.finishWin()) localfunc_LayerRoot_setSkipStste(false);
                                           localfunc_LayerRoot_setHintState(true);
                                           localfunc_LayerRoot_gameFinish(0.5f);
                                       }));
    exit->setTag(kActionTag);
    target->runAction(exit);
}

// Puts down the held block; shared by the end of a touch and the foreground event. With nothing
// held, release() reports so and neither sound nor redraw follows. The hint is drawn again only if
// the release changed it, with the arrow direction the board hands back.
void xjqz_h_r_layer::localfunc_HRLetGoBlock() {
    const Release r = board_.release();
    if (!r.released) return;
    playEffect(kSoundRelease);
    syncBlock(r.index);
    if (r.tutorialAdvanced) fingerOnTarget();
    if (r.followUp != HintFollowUp::None) drawHint(r.arrowDirection);
}

// Rebuilds all ghosts from board_.ghosts() and then points the arrow. An arrowDirection of 0 means
// that the caller has none to give, and the first ghost's direction is used.
void xjqz_h_r_layer::drawHint(int arrowDirection) {
    for (xjqz_h_r_block* ghost : ghosts_) {
        ghost->stopAllActions();
        ghost->removeFromParent();
    }
    ghosts_.clear();
    const Geometry& g = board_.geometry();
    for (const Ghost& gh : board_.ghosts()) {
        // Ids start at 1 and index blocks_ at id - 1, so 0 and ids beyond the last block are
        // skipped.
        if (gh.id < 1 || static_cast<std::size_t>(gh.id) > blocks_.size()) continue;
        const xjqz_h_r_block* block = blocks_[static_cast<std::size_t>(gh.id - 1)];
        auto* ghost = xjqz_h_r_block::create(kFrameGhost, block->axis, block->length);
        ghost->id = gh.id;
        ghost->row = gh.row;
        ghost->column = gh.column;
        ghost->axis = gh.direction;
        ghost->length = block->length;
        ghost->setScale(g.scale);
        ghost->setPosition(g.centreX(gh.column), g.centreY(gh.row));
        // Only the first ghost is shown: the list is still empty when it is created and no longer
        // so for the ones after it.
        ghost->setVisible(ghosts_.empty());
        addChild(ghost, kBlockZ);
        ghosts_.push_back(ghost);
    }
    const int arrowBlock = board_.arrowBlock();
    // No block to point at, so the arrow goes back to the layer, hidden.
    if (arrowBlock < 0 || static_cast<std::size_t>(arrowBlock) >= blocks_.size()) {
        parkArrow();
        return;
    }
    if (arrowDirection == 0 && !board_.ghosts().empty()) arrowDirection = board_.ghosts().front().direction;
    pointArrow(blocks_[static_cast<std::size_t>(arrowBlock)], arrowDirection);
}

// Attaches the one shared arrow to a block and loops its movement there. Stopping the old actions
// first matters, as two loops would both move and fade the same sprite.
void xjqz_h_r_layer::pointArrow(xjqz_h_r_block* block, int direction) {
    eng::Sprite* arrow = arrow_.get();
    arrow->stopAllActions();
    // Detached without cleanup, because the sprite is used again under its new parent.
    if (arrow->getParent() != block) {
        arrow->removeFromParentAndCleanup(false);
        block->addChild(arrow, 2);
    }
    const eng::Vec2 centre = contentCentre(block);
    arrow->setPosition(centre);
    arrow->setVisible(true);
    arrow->setRotation(0);
    arrow->setOpacity(255);
    // The arrow sits on the block's sprite, whose own scale applies to it; the move is measured in
    // the sprite's units, which are the board's cells before the scale.
    const Geometry& g = board_.geometry();
    // Undoing the scale gives 200 for every board size: 160 / 0.8 and 132 / 0.66 as well as 200 /
    // 1. A two-cell block thus has 200 units from its centre to either end.
    const float cell = g.scale > 0 ? g.cell / g.scale : g.cell;
    const float length = static_cast<float>(block->length);
    const eng::Size a = arrow->getContentSize();
    float rotation = 0;
    eng::Vec2 move;
    switch (direction) {
        case kUp:
            rotation = 90, move = {0, a.height / 2 + cell * length / 2};
            break;
        case kDown:
            rotation = -90, move = {0, a.height / 2 - cell * length / 2};
            break;
        case kLeft:
            rotation = 0, move = {a.width / 2 - cell * length / 2, 0};
            break;
        // Takes kRight and also any code that is not one of the three above.
        default:
            rotation = 180, move = {a.width / 2 + cell * length / 2, 0};
            break;
    }
    // Each round turns the arrow, moves it for half a second and fades it out. The last step
    // returns it to the centre at full opacity; without it the relative moves would add up and the
    // arrow would drift off, invisible.
    auto* loop = eng::RepeatForever::create(eng::Sequence::create(
        eng::CallFunc::create([arrow, rotation] { arrow->setRotation(rotation); }),
        eng::MoveBy::create(0.5f, move), eng::FadeOut::create(0.25f), eng::CallFunc::create([arrow, centre] {
            arrow->setPosition(centre);
            arrow->setOpacity(255);
        })));
    loop->setTag(kArrowActionTag);
    arrow->runAction(loop);
}

// Takes the arrow back from whichever block holds it and hides it. This has to happen before that
// block's sprite is removed, or the arrow would leave the scene along with it.
void xjqz_h_r_layer::parkArrow() {
    eng::Sprite* arrow = arrow_.get();
    arrow->stopAllActions();
    if (arrow->getParent() != this) {
        arrow->removeFromParentAndCleanup(false);
        addChild(arrow, kArrowZ);
    }
    arrow->setVisible(false);
    arrow->setOpacity(255);
    arrow->setRotation(0);
}

// Only starts the search; the result is picked up in tickHint(). If press() refuses, neither the
// wait screen nor the loading notice appears, so the two are always raised together.
void xjqz_h_r_layer::localfunc_LayerRoot_useHint() {
    if (!search_.press(board_)) return;
    localfunc_HRCreateWaitUI();
    xjqz_bridge_ad::localfunc_addLoading();
}

// Lets the search work for one tick and acts once frame() reports that it is over. The wait screen
// goes first, whatever the outcome, so that no early return below can leave it standing.
void xjqz_h_r_layer::tickHint(float dt) {
    if (!search_.active() || !search_.frame(dt)) return;
    removeWaitScreen();
    // A search that found nothing costs nothing.
    if (search_.steps().empty() || !board_.canHint()) return;
    // Asked last, when there is a hint to show and the board can take it.
    if (!localfunc_LayerRoot_canUseHint()) return;
    board_.showHint(search_.steps());
    localfunc_LayerRoot_setHintState(false);
    drawHint(0);
}

// Covers the window with a dark panel that takes touches, so the controls beneath stay out of
// reach during the search. Opacity 229 of 255 lets about a tenth of the scene through.
void xjqz_h_r_layer::localfunc_HRCreateWaitUI() {
    if (waitScreen_) waitScreen_->removeFromParent();
    const eng::Size win = winSize();
    waitScreen_ = eng::ui::Layout::create();
    waitScreen_->setContentSize(win);
    waitScreen_->setPosition(0, 0);
    waitScreen_->setTouchEnabled(true);
    waitScreen_->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    waitScreen_->setBackGroundColor(eng::Color3B::BLACK);
    waitScreen_->setBackGroundColorOpacity(229);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    eng::Label* text =
        gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextWait), boldFontName, 50);
    text->setPosition(win.width / 2, win.height / 2 - 100);
    waitScreen_->addChild(text);
    addChild(waitScreen_, kWaitZ);
}

// Takes the loading notice down together with the panel, and only if there is a panel, so a second
// call does not remove the notice twice.
void xjqz_h_r_layer::removeWaitScreen() {
    if (!waitScreen_) return;
    waitScreen_->removeFromParent();
    waitScreen_ = nullptr;
    xjqz_bridge_ad::localfunc_removeLoading();
}

// Clears what belongs to one level: arrow, ghosts, blocks, a running search and the board. The
// exit mark, backing, frame and fingers stay, and callers move or remove them as needed.
void xjqz_h_r_layer::localfunc_HRWipeData() {
    parkArrow();
    for (auto it = ghosts_.rbegin(); it != ghosts_.rend(); ++it) {
        (*it)->stopAllActions();
        (*it)->removeFromParent();
    }
    ghosts_.clear();
    for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) (*it)->removeFromParent();
    blocks_.clear();
    // A search left running would deliver steps for blocks that no longer exist.
    if (search_.active()) {
        search_.cancel();
        removeWaitScreen();
    }
    // A fresh Board also drops the lock and the teaching flag, so callers that need either must
    // set it again after the rebuild.
    board_ = Board();
}

void xjqz_h_r_layer::localfunc_LayerRoot_resetLevel() {
    if (board_.busy()) return;
    // Read before the wipe, which replaces the board that holds the flag.
    const bool teaching = board_.teaching() && teachingState;
    localfunc_HRWipeData();
    localfunc_HRStartParseData(levelId);
    localfunc_HRCreateChessBoard();
    localfunc_LayerRoot_setHintState(true);
    // A new board starts its tutorial over, so the finger goes back to the first block.
    if (teaching) {
        board_.setTeaching(true);
        removeFingers();
        startFingers();
    }
}

// Swaps the level without an animation. Stopping the tagged actions first ends a transition still
// running on this layer, which could otherwise rebuild the board a second time.
void xjqz_h_r_layer::localfunc_LayerRoot_nextLevelPrepare() {
    stopAllActionsByTag(kActionTag);
    localfunc_HRWipeData();
    localfunc_HRStartParseData(levelId);
    localfunc_HRCreateChessBoard();
    placeExitMark(6);
}

// Changes level with a slide: the current nodes move out, rebuild makes the next board, and its
// nodes move in. The board is locked from the start until settled runs, so no block can be dragged
// on the way.
void xjqz_h_r_layer::localfunc_LayerRoot_pushNewLevelDataAction() {
    board_.setLocked(true);
    // Collects the nodes at the moment of the call. The first call returns the old blocks and the
    // one in rebuild the new ones, while the exit mark, backing and frame are the same nodes both
    // times.
    auto all = [this] {
        std::vector<eng::Node*> nodes(blocks_.begin(), blocks_.end());
        nodes.insert(nodes.end(), {exitMark_, backing_, frame_});
        return nodes;
    };
    LevelSlide::Steps slide;
    slide.outgoing = all();
    slide.rebuild = [this, all] {
        localfunc_HRWipeData();
        localfunc_HRStartParseData(levelId);
        localfunc_HRCreateChessBoard();
        // The lock set at the start went with the old board, so the new one needs its own.
        board_.setLocked(true);
        placeExitMark(6);
        // The backing and the frame stay: sized for the next board, they come back to the middle.
        const eng::Size win = winSize();
        const Geometry& g = board_.geometry();
        const float side = static_cast<float>(g.n) * g.cell;
        // The outgoing moves are stopped before the positions are set, or they would go on pushing
        // both images away from the middle.
        backing_->stopAllActions();
        frame_->stopAllActions();
        backing_->setContentSize({side + 30, side + 30});
        frame_->setContentSize({side + 60, side + 60});
        backing_->setPosition(0.5f * win.width, win.height / 2);
        frame_->setPosition(0.5f * win.width, win.height / 2);
        return all();
    };
    slide.settled = [this] { board_.setLocked(false); };
    slide.tag = kActionTag;
    LevelSlide::run(this, std::move(slide));
}

// A touch may have been cut off while the game was in the background, so a block still held is put
// down on return. This event ends here; other events go to the base class.
void xjqz_h_r_layer::localfunc_onKJEvent(const localstc_k_j_event& event) {
    if (event.name == kEventForeground) {
        if (!board_.busy()) localfunc_HRLetGoBlock();
        return;
    }
    xjqz_layer_root::localfunc_onKJEvent(event);
}

// Gives each block named by the board a finger that sweeps down over it. The finger starts half a
// block's width above the centre of the bottom cell and travels the block's full height, and the
// indices require blocks_ to be built.
void xjqz_h_r_layer::startFingers() {
    for (int index : board_.tutorialFingerBlocks()) {
        const xjqz_h_r_block* block = blocks_[static_cast<std::size_t>(index)];
        localfunc_LayerRoot_createTeachingFinger();
        if (!teachingFinger) return;
        // teachingFinger is overwritten on each round, so this list is what lets removeFingers()
        // reach the earlier ones.
        fingers_.push_back(teachingFinger);
        const eng::Rect box = block->getBoundingBox();
        const eng::Vec2 from = block->getPosition() + eng::Vec2{0, box.size.width / 2};
        runFingerDemo(from, eng::MoveBy::create(0.75f, {0, -box.size.height}));
    }
}

// The next lesson step: the last finger made now sweeps right along the target, by the target's
// full width. Once the fingers are removed, the null check makes this do nothing.
void xjqz_h_r_layer::fingerOnTarget() {
    if (!teachingFinger || blocks_.empty()) return;
    const xjqz_h_r_block* target = blocks_.front();
    const eng::Rect box = target->getBoundingBox();
    const eng::Vec2 from = target->getPosition() + eng::Vec2{box.size.height / 2, 0};
    runFingerDemo(from, eng::MoveBy::create(0.75f, {box.size.width, 0}));
}

void xjqz_h_r_layer::removeFingers() {
    // Every finger the tutorial made, not only the one the frame remembers.
    for (eng::Node* finger : fingers_) {
        finger->stopAllActions();
        finger->removeFromParent();
    }
    fingers_.clear();
    // Cleared so that later calls do not touch a finger that has been removed.
    teachingFinger = nullptr;
}

void xjqz_h_r_layer::localfunc_LayerRoot_skipTeaching() {
    // Skip ends the lesson for good on this board and on every rebuild of it: the finger and the
    // lesson's rules go together.
    board_.setTeaching(false);
    removeFingers();
}
