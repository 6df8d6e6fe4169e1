/*
 * Shows a tray::Board as nodes and turns touches into calls on it; the board decides and the nodes
 * follow. pieces_, units_ and homes_ run parallel to the board's pieces by tray position, and
 * cells_ and restingColours_ parallel to its cells. A drag passes through onTouchBegan, pickUp,
 * onTouchMoved and letGoPiece, while busy_ holds off new touches, hints and resets until a drag,
 * hint or level change is over. When a level is built, makeBoardNodes must come before addCell,
 * and setBoard before buildPieces.
 */
#include "puzzles/slide/tray/view/piece_tray_layer.h"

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
#include "frame/level_slide.h"

namespace {

constexpr char kEventForeground[] = "gare23";
constexpr char kSoundPickUp[] = "gmqz_sound26";
constexpr char kSoundSnap[] = "gmqz_sound41";
constexpr char kSoundReturn[] = "gmqz_sound42";
constexpr char kTrayBacking[] = "Game_Default/qz_pz_bg_line.png";
constexpr char kUnlocked[] = "UnLock";
constexpr char kLocked[] = "Lock";
constexpr float kReturnSeconds = 0.08f;
constexpr float kHintReturnSeconds = 0.01f;
// Longer than kHintReturnSeconds, so the displaced pieces have their time to get home before the
// win check reopens input or ends the level.
constexpr float kHintWinCheck = 0.02f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSlideWait = 0.1f;
constexpr float kGrowFrom = 0.01f;
// Negative, so the backing is drawn beneath boardNode_, which is added at the default order 0.
constexpr int kBackingNodeZ = -2;

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

}  // namespace

eng::Color3B PieceTrayLayer::colourInt(const TableRecord* record, int k) {
    if (!record) return eng::Color3B::WHITE;
    // Entries are four bytes apart and the fourth byte is not read: k = 43 takes bytes 172, 173
    // and 174.
    const auto at = static_cast<std::size_t>(4 * k);
    return {record->byteAt(at), record->byteAt(at + 1), record->byteAt(at + 2)};
}

bool PieceTrayLayer::initTray() {
    const eng::Size win = winSize();
    // A window 1000 high gives 260 + 15 = 275.
    trayLine_ = win.height * 0.26f + 15;
    // Must be settled before buildLevel, because setBoard reads tutorial_ to decide whether to
    // start the lesson.
    if (tray::Board::teachesOn(levelId)) {
        tutorial_ = true;
        localfunc_LayerRoot_setSkipStste(true);
    }
    buildLevel();

    trayBacking_ = eng::ui::ImageView::create(kTrayBacking);
    trayBacking_->setScale9Enabled(true);
    trayBacking_->ignoreContentAdaptWithSize(false);
    trayBacking_->setContentSize({0.96f * win.width, 370});
    trayBacking_->setPosition(0.5f * win.width, trayLine_);
    trayBacking_->setColor(colourInt(ExcelData::getInstance()->find<LOCALSTC_ColorInfo>(2), 43));
    addChild(trayBacking_, style_.trayBackingZ);

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); }});
    return true;
}

void PieceTrayLayer::makeBoardNodes() {
    const eng::Size win = winSize();
    // Device class 2 gets a lower board: at a height of 1000 its centre is at 580 instead of 650.
    const float y = xjqz_game_data_ctrl::getInstance()->getDeviceClass() == 2 ? 0.58f : 0.65f;
    boardNode_ = eng::Node::create();
    boardNode_->setScale(boardScale_);
    boardNode_->setPosition(0.5f * win.width, y * win.height);
    addChild(boardNode_);
    backingNode_ = eng::Node::create();
    backingNode_->setScale(boardScale_);
    backingNode_->setPosition(boardNode_->getPosition());
    // The board as a player sees it is the backing: a free cell is drawn over its own copy there and
    // shows only a preview's tint. The backing and every piece carry the game for the screen check.
    backingNode_->setDrawRole(eng::DrawRole::State);
    addChild(backingNode_, kBackingNodeZ);
}

// Call it in the order of the model's cells, as the index in cells_ is used as the board's cell
// index. The colour is kept so that endPreview can restore it.
void PieceTrayLayer::addCell(eng::Sprite* cell, eng::Color3B colour) {
    cell->setName("0");
    cell->setColor(colour);
    boardNode_->addChild(cell);
    cells_.push_back(cell);
    restingColours_.push_back(colour);
}

// origin and scale define the mapping between model and layer for everything placed afterwards;
// scale must not be 0, since toModel divides by it.
void PieceTrayLayer::setBoard(tray::Board board, eng::Vec2 origin, float scale) {
    board_ = std::move(board);
    origin_ = origin;
    modelScale_ = scale;
    if (tutorial_ && !board_.empty()) board_.startTutorial();
    // With no pieces there is nothing to teach, so the layer's flag is dropped to agree with the
    // board.
    if (board_.empty()) tutorial_ = false;
}

// With origin_ (100, 200) and modelScale_ 2, the model point (10, 5) becomes (120, 210); toModel
// undoes exactly this.
eng::Vec2 PieceTrayLayer::toLayer(tray::Point p) const {
    return {origin_.x + static_cast<float>(p.x) * modelScale_,
            origin_.y + static_cast<float>(p.y) * modelScale_};
}

tray::Point PieceTrayLayer::toModel(eng::Vec2 p) const {
    return {(p.x - origin_.x) / modelScale_, (p.y - origin_.y) / modelScale_};
}

eng::Vec2 PieceTrayLayer::cellPosition(int cell) const {
    return toLayer(board_.cells()[static_cast<std::size_t>(cell)].pos);
}

eng::Vec2 PieceTrayLayer::unitPosition(tray::Point offset) const {
    // Units are children of a piece node that is itself scaled by boardScale_ on the board, so
    // that factor is divided out. With modelScale_ 3 and boardScale_ 1.5, an offset of 10 is
    // stored as 20 and shows as 30, which is 10 model units.
    const float k = boardScale_ > 0 ? modelScale_ / boardScale_ : 1;
    return {static_cast<float>(offset.x) * k, static_cast<float>(offset.y) * k};
}

void PieceTrayLayer::buildPieces(const std::vector<eng::Vec2>& homes, float trayScale) {
    trayScale_ = trayScale;
    homes_ = homes;
    // units_ grows together with pieces_, so both keep the same index even if there are fewer
    // homes than pieces.
    for (std::size_t i = 0; i < board_.pieces().size() && i < homes.size(); ++i) {
        eng::Node* piece = eng::Node::create();
        piece->setScale(trayScale_);
        piece->setTag(board_.pieces()[i].tag);
        piece->setPosition(homes[i]);
        piece->setDrawRole(eng::DrawRole::State);
        addChild(piece);
        pieces_.push_back(piece);
        units_.push_back(makeUnits(piece, static_cast<int>(i)));
    }
    syncNames();
    // Comes last because the lesson's finger starts from homes_.
    if (tutorial_) showTutorialStep();
}

// Cells carry "0" while free and the covering piece's tag while covered; pieces "UnLock" while the
// player may take them, as the model says.
void PieceTrayLayer::syncNames() {
    for (std::size_t i = 0; i < cells_.size() && i < board_.cellCount(); ++i) {
        const int occupant = board_.occupant(static_cast<int>(i));
        cells_[i]->setName(std::to_string(occupant));
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        pieces_[i]->setName(board_.pieces()[i].locked ? kLocked : kUnlocked);
}

bool PieceTrayLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (touchCount_ > 0) {
        // A second finger while a piece is held: the held piece is put down and the finger refused.
        letGoPiece();
        return false;
    }
    // Also refuses touches while a hint or a level change is running.
    if (busy_ || board_.solved()) return false;
    const eng::Vec2 at = convertTouchToNodeSpace(touch);
    std::vector<std::vector<tray::Point>> units;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        std::vector<tray::Point> where;
        for (const eng::Sprite* unit : units_[i]) {
            // Goes through world space because the piece's scale differs between tray and board;
            // the pick radius is then measured in layer units in both places.
            const eng::Vec2 p = convertToNodeSpace(pieces_[i]->convertToWorldSpace(unit->getPosition()));
            where.push_back({p.x, p.y});
        }
        units.push_back(std::move(where));
    }
    const int position = board_.pieceAt(units, {at.x, at.y}, style_.pickRadius);
    if (position >= 0) pickUp(position, at);
    // The touch is claimed even if it hit no piece; with none held, moving and lifting the finger
    // do nothing.
    return true;
}

void PieceTrayLayer::pickUp(int position, eng::Vec2 touch) {
    if (!board_.pickUp(position)) return;
    playEffect(kSoundPickUp);
    busy_ = true;
    touchCount_ = 1;
    eng::Node* piece = pieces_[static_cast<std::size_t>(position)];
    // The piece may still be on its way home, and that move would go on pulling it from the
    // finger.
    piece->stopAllActions();
    piece->setLocalZOrder(kHeldZ);
    piece->setScale(boardScale_);
    piece->setPosition(touch.x, touch.y + style_.lift);
    // The offset is (0, -lift), so subtracting it keeps the piece above the finger: with a lift of
    // 80, a touch at (200, 300) puts the piece at (200, 380), and moving to (210, 300) puts it at
    // (210, 380).
    dragOffset_ = touch - piece->getPosition();
    if (tutorial_ && teachingFinger) {
        teachingFinger->stopAllActions();
        teachingFinger->setVisible(false);
    }
    // The cells the piece has just left go back to "0".
    syncNames();
}

void PieceTrayLayer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (board_.solved() || board_.held() < 0) return;
    pieces_[static_cast<std::size_t>(board_.held())]->setPosition(convertTouchToNodeSpace(touch) -
                                                                  dragOffset_);
    updatePreview();
}

void PieceTrayLayer::onTouchEnded(eng::Touch*, eng::Event*) {
    letGoPiece();
}

void PieceTrayLayer::onTouchCancelled(eng::Touch*, eng::Event*) {
    letGoPiece();
}

void PieceTrayLayer::updatePreview() {
    // Clears the last tint first, or cells the piece has moved away from would stay coloured.
    endPreview();
    const int held = board_.held();
    const tray::Preview& preview =
        board_.preview(toModel(pieces_[static_cast<std::size_t>(held)]->getPosition()));
    showPreview(preview);
}

void PieceTrayLayer::endPreview() {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // Cells already at rest are skipped, as this runs over the whole board on every move of
        // the finger.
        if (cells_[i]->getOpacity() == 255 && cells_[i]->getColor() == restingColours_[i]) continue;
        cells_[i]->setOpacity(255);
        cells_[i]->setColor(restingColours_[i]);
    }
}

// Lifting, cancelling, a second finger and the foreground event all end here. The first to arrive
// drops the piece; later calls find none held and return.
void PieceTrayLayer::letGoPiece() {
    const int held = board_.held();
    if (board_.solved() || held < 0) return;
    eng::Node* piece = pieces_[static_cast<std::size_t>(held)];
    piece->setLocalZOrder(0);
    // drop runs the fit test again at the piece's present position, so the result does not hang on
    // the last preview shown.
    const tray::DropResult r = board_.drop(toModel(piece->getPosition()));
    endPreview();
    if (!r.fits) {
        playEffect(kSoundReturn);
        // Back to tray size at once, while the move home takes 0.08 seconds; input reopens below
        // without waiting for it.
        piece->setScale(trayScale_);
        auto* back = eng::MoveTo::create(kReturnSeconds, homes_[static_cast<std::size_t>(held)]);
        back->setTag(kActionTag);
        piece->runAction(back);
    } else {
        playEffect(kSoundSnap);
        piece->setPosition(toLayer(r.origin));
        // The board has already moved its tutorial index on, so this shows the next piece.
        if (r.tutorialAdvanced) showTutorialStep();
        if (r.tutorialFinished) {
            removeHighlights();
            removeTeachingFinger();
        }
    }
    syncNames();
    // On a win busy_ and touchCount_ stay set, which keeps touches out until the next level is
    // built.
    if (!board_.solved()) {
        touchCount_ = 0;
        busy_ = false;
        return;
    }
    finishIfSolved();
}

void PieceTrayLayer::finishIfSolved() {
    if (!board_.solved()) return;
    if (tray::Board::teachesOn(levelId) && skipButton && skipButton->isVisible())
        localfunc_LayerRoot_setSkipStste(false);
    localfunc_LayerRoot_gameFinish(0.5f);
}

void PieceTrayLayer::sendHome(int position, float seconds) {
    eng::Node* piece = pieces_[static_cast<std::size_t>(position)];
    // An unfinished earlier move would compete with the new one for the position.
    piece->stopAllActions();
    piece->setLocalZOrder(0);
    piece->setScale(trayScale_);
    piece->runAction(eng::MoveTo::create(seconds, homes_[static_cast<std::size_t>(position)]));
}

void PieceTrayLayer::localfunc_LayerRoot_useHint() {
    if (busy_ || board_.solved()) return;
    // A board whose every anchor is held by its own piece has nothing to give: it is not charged.
    if (!board_.canHint()) return;
    // Asked last, once the board is known to have a piece to place.
    if (!localfunc_LayerRoot_canUseHint()) return;
    const std::optional<tray::HintResult> r = board_.hint();
    if (!r) return;
    busy_ = true;
    for (int position : r->displaced) sendHome(position, kHintReturnSeconds);
    eng::Node* piece = pieces_[static_cast<std::size_t>(r->position)];
    piece->stopAllActions();
    piece->setLocalZOrder(0);
    // The hinted piece may come straight from the tray, where it is drawn at trayScale_.
    piece->setScale(boardScale_);
    markHint(r->position);
    piece->setPosition(toLayer(board_.anchor(board_.pieces()[static_cast<std::size_t>(r->position)].tag)));
    syncNames();
    // busy_ stays on until this call, so nothing can be picked up while the displaced pieces are
    // moving.
    auto* check = eng::delayThenCall(kHintWinCheck, [this] {
        if (board_.solved()) {
            finishIfSolved();
        } else {
            busy_ = false;
        }
    });
    // The tag lets localfunc_LayerRoot_nextLevelPrepare stop a check still pending from the old
    // level.
    check->setTag(kActionTag);
    runAction(check);
}

void PieceTrayLayer::localfunc_LayerRoot_resetLevel() {
    if (busy_ || board_.solved()) return;
    if (!board_.reset()) return;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        // After the reset an origin is left only on pieces that a hint locked in place, and those
        // keep their hint marks.
        if (board_.pieces()[i].origin) continue;
        sendHome(static_cast<int>(i), kHintReturnSeconds);
        clearHintMarks(static_cast<int>(i));
    }
    syncNames();
}

void PieceTrayLayer::localfunc_LayerRoot_skipTeaching() {
    tutorial_ = false;
    board_.skipTeaching();
    removeTeachingFinger();
    removeHighlights();
    // The board has just unlocked every piece, and the node names must follow.
    syncNames();
}

void PieceTrayLayer::localfunc_onKJEvent(const localstc_k_j_event& event) {
    if (event.name == kEventForeground) {
        letGoPiece();
        // The event ends here; only other events reach the base class.
        return;
    }
    xjqz_layer_root::localfunc_onKJEvent(event);
}

void PieceTrayLayer::removeHighlights() {
    for (eng::Sprite* h : highlights_) h->removeFromParent();
    highlights_.clear();
}

// The highlights on the cells of the piece being taught and the finger that carries it there.
void PieceTrayLayer::showTutorialStep() {
    removeHighlights();
    const int index = board_.tutorialIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= board_.pieces().size()) return;
    const tray::Piece& taught = board_.pieces()[static_cast<std::size_t>(index)];
    for (int cell : taught.solution) {
        eng::Sprite* h = makeHighlight(cell, index);
        h->setPosition(cellPosition(cell));
        // Highlights are children of the layer, not of boardNode_, so they need layer coordinates
        // and the board's scale set by hand.
        h->setScale(boardScale_);
        addChild(h, kHighlightZ);
        const auto back = static_cast<std::uint8_t>(style_.highlightOpacity);
        // One second out and one second back, returning to the style's opacity instead of full
        // 255.
        h->runAction(eng::RepeatForever::create(
            eng::Sequence::create(eng::FadeOut::create(1.0f), eng::FadeTo::create(1.0f, back))));
        highlights_.push_back(h);
    }
    // The finger is made on first need and reused for later steps; if there is still none, the
    // highlights alone teach the step.
    if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
    if (!teachingFinger) return;
    teachingFinger->stopAllActions();
    const eng::Vec2 from = homes_[static_cast<std::size_t>(index)];
    const eng::Vec2 to = toLayer(board_.anchor(taught.tag));
    runFingerDemo(from, eng::MoveTo::create(1.0f, to));
}

// Units and cells are children of the removed piece and board nodes, so their lists are only
// cleared, whereas the highlights belong to the layer and are removed one by one. The null checks
// allow a wipe when no board was built.
void PieceTrayLayer::wipeTray() {
    removeHighlights();
    for (eng::Node* piece : pieces_) piece->removeFromParent();
    pieces_.clear();
    units_.clear();
    homes_.clear();
    cells_.clear();
    restingColours_.clear();
    if (boardNode_) boardNode_->removeFromParent();
    if (backingNode_) backingNode_->removeFromParent();
    boardNode_ = nullptr;
    backingNode_ = nullptr;
    board_ = tray::Board();
    // Otherwise the next setBoard would start the lesson again from a leftover flag.
    tutorial_ = false;
    touchCount_ = 0;
}

void PieceTrayLayer::localfunc_LayerRoot_nextLevelPrepare() {
    // Goes first, so that a pending hint check cannot run against the new level.
    stopAllActionsByTag(kActionTag);
    removeTeachingFinger();
    wipeTray();
    buildLevel();
    busy_ = false;
}

void PieceTrayLayer::localfunc_LayerRoot_pushNewLevelDataAction() {
    busy_ = true;
    LevelSlide::Steps slide;
    slide.outgoing = pieces_;
    // The backing leaves along with the board and the pieces, as it is a separate child of the
    // layer.
    slide.outgoing.insert(slide.outgoing.end(), {backingNode_, boardNode_});
    // The pieces do not slide in: they grow in the tray while the board arrives.
    slide.rebuild = [this]() -> std::vector<eng::Node*> {
        removeTeachingFinger();
        wipeTray();
        buildLevel();
        // If no board was built there is nothing to slide in, so input is released here.
        if (!boardNode_) {
            busy_ = false;
            return {};
        }
        for (eng::Node* piece : pieces_) {
            piece->setScale(kGrowFrom);
            piece->runAction(eng::EaseSineOut::create(eng::ScaleTo::create(kSlideSeconds, trayScale_)));
        }
        // The backing takes the board's x, so the two stay aligned on the way in.
        backingNode_->setPositionX(boardNode_->getPositionX());
        return {boardNode_, backingNode_};
    };
    slide.settled = [this] { busy_ = false; };
    slide.seconds = kSlideSeconds;
    // 0.3 + 0.1 = 0.4 seconds, which leaves a short pause after the slide before the old nodes are
    // wiped.
    slide.rebuildAfter = kSlideSeconds + kSlideWait;
    slide.settleAfter = kSlideSeconds;
    slide.tag = kActionTag;
    LevelSlide::run(this, std::move(slide));
}
