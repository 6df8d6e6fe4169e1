/*
 * Shows a pipe board and plays it. A touch, hint or reset changes the PipeBoard first; the
 * pictures are then turned, and inspectConnect() runs the water, repaints the layers and acts on
 * the outcome. Tiles refer to pieces by index into the board, so tiles and board have to be
 * replaced together: wipeData(), startParseData(), then createChessBoard(). busy_ holds input back
 * from a change until its inspection and stays set after a win until the next board is built.
 */
#include "puzzles/grid/waterpipe/view/plumber_layer.h"
#include "puzzles/common/view/engine_sources.h"
#include "puzzles/common/view/table_records.h"

#include <array>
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
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "frame/level_slide.h"
#include "frame/mistake_popup.h"

using namespace waterpipe;

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_jsg.plist";
constexpr char kStraightFrame[] = "gmqz_jsg01.png";
constexpr char kElbowFrame[] = "gmqz_jsg02.png";
constexpr char kSourceFrame[] = "gmqz_jsg03.png";
constexpr char kTargetFrame[] = "gmqz_jsg04.png";
constexpr char kJunctionFrame[] = "gmqz_jsg05.png";
constexpr char kTileFrame[] = "gmqz_jsg06.png";
constexpr char kLateFrame[] = "gmqz_jsg07.png";
constexpr char kMarkerFrame[] = "gmqz_jsg08.png";
// Bare key of the settings store: true opens the mistake popup on a full wrong board.
constexpr char kMistakeKey[] = "MODE_PLUMBER_FULL";
constexpr int kTextWrongBoard = 575;
constexpr float kTurn = 0.2f;
constexpr int kTileZ = 1;
constexpr int kLabelZ = 2;
constexpr int kPopupZ = 20;
// paintWater() finds a running colour cycle by this tag and stops it.
constexpr int kCycleTag = 1001;
// While an action with this tag runs on the layer, touches, hints and resets are refused.
constexpr int kSlideTag = 1002;
constexpr eng::Color3B kMarkerTint{0xF7, 0x32, 0x47};
constexpr eng::Color3B kInnerFrame{138, 138, 148};  // the grid between the tiles

const char* layerFrame(int kind) {
    switch (kind) {
        case kSource:
            return kSourceFrame;
        case kTarget:
            return kTargetFrame;
        case kElbow:
        case kDoubleElbow:
            return kElbowFrame;
        case kJunction:
            return kJunctionFrame;
        default:
            // Straight pieces and both layers of a bridge use this picture, and so do inert kinds,
            // which still get one picture on their tile.
            return kStraightFrame;
    }
}

}  // namespace

eng::Scene* PlumberLayer::scene(int gameId, int difficulty, int level) {
    return puzzleScene<PlumberLayer>(gameId, difficulty, level);
}

PlumberLayer* PlumberLayer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<PlumberLayer>(gameId, difficulty, level);
}

PlumberLayer::~PlumberLayer() = default;

eng::Color3B PlumberLayer::codeTint(int code) {
    static constexpr std::array<eng::Color3B, 7> kTints = {{{255, 255, 255},
                                                            {0x00, 0xBE, 0xEC},
                                                            {0xFC, 0xBC, 0x1E},
                                                            {0xFE, 0x43, 0x92},
                                                            {0xB2, 0xDE, 0x12},
                                                            {0x83, 0x47, 0xDD},
                                                            {0xFE, 0x64, 0x58}}};
    // Codes outside 0..6 give white. kCycling is 7 and would turn white here, so paintWater()
    // handles it before calling this.
    return code >= 0 && code < static_cast<int>(kTints.size()) ? kTints[static_cast<std::size_t>(code)]
                                                               : eng::Color3B::WHITE;
}

eng::Color3B PlumberLayer::tableColour(int k) {
    const LOCALSTC_PlumberColorInfo* record = ExcelData::getInstance()->find<LOCALSTC_PlumberColorInfo>(2);
    if (!record) return eng::Color3B::WHITE;
    // Colours start four bytes apart and three bytes of each are read: k = 2 uses bytes 8, 9 and
    // 10. Without the record each colour is white.
    const auto at = static_cast<std::size_t>(4 * k);
    return {record->byteAt(at), record->byteAt(at + 1), record->byteAt(at + 2)};
}

bool PlumberLayer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addPlistFile(kSheet);
    // This sets the board, scale_, cell_ and origin_, which createChessBoard() and buildFrame()
    // read. The sheet above is loaded first because the sprites are made from its frames.
    startParseData(levelId);
    createChessBoard();
    if (PipeBoard::teachesOn(levelId) && board_.tutorialActive()) {
        tutorial_ = true;
        localfunc_LayerRoot_setSkipStste(true);
        // The finger starts on piece 1, the second in the list, so a board with fewer than two
        // pieces gets none. The tiles already exist here, as fingerAt() looks them up.
        if (board_.pieces().size() > 1) {
            localfunc_LayerRoot_createTeachingFinger();
            fingerAt(1);
        }
    } else {
        board_.endTutorial();
    }
    buildFrame();

    const eng::Size win = eng::Director::instance().getWinSize();
    late_ = eng::Sprite::createWithSpriteFrameName(kLateFrame);
    late_->setPosition({win.width / 2, xjqz_game_data_ctrl::getInstance()->getBottomBarHeight() + 100});
    late_->setVisible(levelId >= 250);
    addChild(late_);

    auto* gdc = xjqz_game_data_ctrl::getInstance();
    wrongLabel_ =
        gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextWrongBoard), boldFontName, 42);
    wrongLabel_->setPosition(
        {win.width / 2, (shareButton ? shareButton->getPositionY() : win.height * 0.8f) - 50});
    if (titleLabel) wrongLabel_->setTextColor(titleLabel->getTextColor());
    wrongLabel_->setVisible(false);
    addChild(wrongLabel_, kLabelZ);

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     {}});
    return true;
}

void PlumberLayer::startParseData(int id) {
    std::map<int, PipeRecord> records;
    std::string directions;
    level_ = parsePipeLevel(id, puzzles::tableRecordLookup<LOCALSTC_waterpipe>(records),
                            [&directions](int levelIdOf) -> const std::string* {
                                const LOCALSTC_waterpipeDirection* r =
                                    ExcelData::getInstance()->find<LOCALSTC_waterpipeDirection>(levelIdOf);
                                if (!r) return nullptr;
                                // The text is stored outside the lambda because the parser reads
                                // it through the returned pointer after the lambda has ended.
                                directions = std::string(r->strAt(0));
                                return &directions;
                            });
    board_ = PipeBoard(level_, id);
    scale_ = pipeBoardScale(level_.rows, level_.cols);
    cell_ = pipeCellSize(level_.rows, level_.cols);
    const eng::Size win = eng::Director::instance().getWinSize();
    // The lower left corner of the grid, centred and then raised by 80. A 5 x 5 board has cells of
    // 200 * 0.9 + 2 = 182, so it is 910 wide and starts 455 left of the centre.
    origin_ = {win.width / 2 - static_cast<float>(level_.cols) * cell_ / 2,
               win.height / 2 - static_cast<float>(level_.rows) * cell_ / 2 + 80};
    if (level_.rows == 0) eng::logWarn("water pipes: level ", id, " has no board");
}

// Sets absolute angles, which removes what the relative turns have added up: an elbow tapped from
// state 4 ends its turn at 360 and is put back to 0. An inert piece has a picture but no angle, so
// the second bound leaves it as it is.
void PlumberLayer::setAngles(PlumberBlock* block, int state) {
    const std::vector<int> angles = pictureAngles(block->kind, state);
    for (std::size_t i = 0; i < block->layers.size() && i < angles.size(); ++i)
        block->layers[i]->setRotation(static_cast<float>(angles[i]));
}

// Adds to pieces_ and empties_ without clearing them, so a rebuild needs wipeData() first. The
// water is painted last, when the layer pictures of the whole board exist.
void PlumberLayer::createChessBoard() {
    busy_ = true;
    const eng::Color3B tile = tableColour(2);
    const eng::Color3B locked = tableColour(3);
    for (int r = 0; r < level_.rows; ++r) {
        for (int c = 0; c < level_.cols; ++c) {
            PlumberBlock* block = PlumberBlock::create(kTileFrame);
            block->setScale(scale_);
            block->setPosition({origin_.x + cell_ * static_cast<float>(c) + cell_ / 2,
                                origin_.y + cell_ * static_cast<float>(r) + cell_ / 2});
            block->setColor(tile);
            // The tile's tint stays on the tile; the pipes carry their own.
            block->setCascadeColorEnabled(false);
            block->row = r;
            block->column = c;
            block->setDrawRole(eng::DrawRole::State);
            addChild(block, kTileZ);
            const int index = board_.pieceAt(r, c);
            if (index < 0) {
                // Empty cells keep a bare tile. They are listed apart, so the touch search, which
                // goes through pieces_, does not find them.
                empties_.push_back(block);
                continue;
            }
            const Piece& p = board_.pieces()[static_cast<std::size_t>(index)];
            block->kind = p.kind;
            block->piece = index;
            pieces_.push_back(block);
            if (p.hintLocked) block->setColor(locked);
            const eng::Size size = block->getContentSize();
            // An inert piece has zero water layers but still gets one picture.
            const int layers = std::max(1, layerCount(p.kind));
            for (int l = 0; l < layers; ++l) {
                if (p.kind == kDoubleElbow && l == 1 && pictureAngles(p.kind, p.state).size() < 2) break;
                auto* picture = eng::Sprite::createWithSpriteFrameName(layerFrame(p.kind));
                picture->setPosition({size.width / 2, size.height / 2});
                // The upper layer of a bridge gets order 2 and the lower one 1; a tap on the
                // bridge exchanges these two values.
                block->addChild(picture, p.kind == kBridge && l == 1 ? 2 : 1);
                block->layers.push_back(picture);
            }
            if (p.kind == kTarget) {
                block->hintMarker = eng::Sprite::createWithSpriteFrameName(kMarkerFrame);
                block->hintMarker->setPosition({size.width / 2, size.height / 2});
                block->hintMarker->setColor(kMarkerTint);
                // The marker blinks from the start but is fully transparent. inspectConnect()
                // shows it by raising the opacity to 255, so the blinking action never has to be
                // restarted.
                block->hintMarker->setOpacity(0);
                block->hintMarker->setName("hint");
                block->hintMarker->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 2)));
                block->addChild(block->hintMarker, 0);
            }
            setAngles(block, p.state);
        }
    }
    paintWater();
    busy_ = false;
}

void PlumberLayer::paintWater() {
    for (PlumberBlock* block : pieces_) {
        for (std::size_t l = 0; l < block->layers.size(); ++l) {
            eng::Sprite* picture = block->layers[l];
            // A cycle left from the last trace would keep overwriting the tint set below, so it is
            // stopped even when the new tint is plain.
            picture->stopActionByTag(kCycleTag);
            const int tint = board_.layerTint(block->piece, static_cast<int>(l));
            if (tint == kCycling) {
                auto set = [picture](int code) {
                    return eng::CallFunc::create([picture, code] { picture->setColor(codeTint(code)); });
                };
                // Codes 1, 2 and 3 last half a second each, so one round takes 1.5 s. The last
                // delay is needed to hold code 3 before the repeat.
                auto* cycle = eng::RepeatForever::create(eng::Sequence::create(
                    set(1), eng::DelayTime::create(0.5f), set(2), eng::DelayTime::create(0.5f), set(3),
                    eng::DelayTime::create(0.5f)));
                cycle->setTag(kCycleTag);
                picture->runAction(cycle);
            } else {
                picture->setColor(codeTint(tint));
            }
        }
    }
}

// The frame fits the level on show; a level of another size gets a new one.
void PlumberLayer::buildFrame() {
    // Removing the old frame first lets the method be called for each new level without frames
    // piling up.
    if (frame_) frame_->removeFromParent();
    const eng::Size win = eng::Director::instance().getWinSize();
    const float w = static_cast<float>(level_.cols) * cell_, h = static_cast<float>(level_.rows) * cell_;
    frame_ = eng::ui::Scale9Sprite::create(kTileFrame, eng::ui::TextureResType::PLIST);
    frame_->setScale9Enabled(true);
    // The frame extends 25 beyond the grid on each side: a grid 910 wide gets a frame of 960.
    frame_->setContentSize({w + 50, h + 50});
    // The height comes from origin_, so the frame follows the grid's raise by 80 instead of
    // sitting at the middle of the screen.
    frame_->setPosition({win.width / 2, origin_.y + h / 2});
    frame_->setColor(tableColour(1));
    frame_->setCascadeColorEnabled(false);
    frame_->setDrawRole(eng::DrawRole::State);
    addChild(frame_, -1);
    auto* inner = eng::ui::Scale9Sprite::create(kTileFrame, eng::ui::TextureResType::PLIST);
    inner->setScale9Enabled(true);
    inner->setContentSize({w, h});
    // This position is in the frame's own coordinates, so half the frame's size centres the inner
    // part.
    inner->setPosition({(w + 50) / 2, (h + 50) / 2});
    inner->setColor(kInnerFrame);
    frame_->addChild(inner);
}

// Empty cells are not searched, so null means either an empty cell or a place off the board.
PlumberBlock* PlumberLayer::findBlock(int row, int column) const {
    for (PlumberBlock* b : pieces_)
        if (b->row == row && b->column == column) return b;
    return nullptr;
}

// The tiles leave the layer before their pointers are dropped, and their pictures and markers go
// with them. frame_ is not touched, so a level of another size also needs buildFrame().
void PlumberLayer::wipeData() {
    for (auto it = empties_.rbegin(); it != empties_.rend(); ++it) (*it)->removeFromParent();
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) (*it)->removeFromParent();
    empties_.clear();
    pieces_.clear();
    board_ = {};
    level_ = {};
}

void PlumberLayer::fingerAt(int piece) {
    if (!teachingFinger) return;
    teachingFinger->stopAllActions();
    // The -1 passed after the last tutorial tap ends here and hides the finger.
    if (piece < 0 || piece >= static_cast<int>(pieces_.size())) {
        teachingFinger->setVisible(false);
        return;
    }
    PlumberBlock* block = nullptr;
    for (PlumberBlock* b : pieces_)
        if (b->piece == piece) block = b;
    if (!block) return;
    runFingerDemo(block->getPosition(), nullptr);
}

bool PlumberLayer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (busy_ || getActionByTag(kSlideTag)) return false;
    PlumberBlock* hit = nullptr;
    for (PlumberBlock* b : pieces_) {
        // Node space takes out the tile's position and scale, so the point is compared with the
        // unscaled content size.
        const eng::Vec2 local = b->convertToNodeSpace(touch->getLocation());
        const eng::Size s = b->getContentSize();
        if (local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height) {
            hit = b;
            break;
        }
    }
    // A touch beside the pieces is claimed but changes nothing.
    if (!hit) return true;
    const bool teaching = board_.tutorialActive();
    // tap() may advance the tutorial, so the step is read before it and compared afterwards. At
    // step 1 the finger moves to piece 2, and at step 3 it is hidden.
    const int before = board_.tutorialStep();
    const TapResult result = board_.tap(hit->piece);
    if (teaching && board_.tutorialStep() != before)
        fingerAt(board_.tutorialStep() < 3 ? board_.tutorialStep() + 1 : -1);
    switch (result) {
        case TapResult::Refused:
            return false;
        case TapResult::Ignored:
            return true;
        case TapResult::Swapped: {
            playEffect(sounds::kPipeTurn);
            // Exchanging the orders 1 and 2 brings the lower pipe to the top. No state has
            // changed, so neither busy_ nor an inspection is needed.
            if (hit->layers.size() == 2) {
                const int z0 = hit->layers[0]->getLocalZOrder();
                hit->layers[0]->setLocalZOrder(hit->layers[1]->getLocalZOrder());
                hit->layers[1]->setLocalZOrder(z0);
            }
            return true;
        }
        case TapResult::Turned:
            break;
    }
    wrongLabel_->setVisible(false);
    // Blocks a second tap during the turn. inspectConnect(), called at the end of the animation,
    // clears it unless the level is won.
    busy_ = true;
    playEffect(sounds::kPipeTurn);
    for (std::size_t l = 0; l < hit->layers.size(); ++l) {
        auto* turn = eng::Sequence::create(
            eng::RotateBy::create(kTurn, 90), eng::DelayTime::create(0.05f),
            eng::CallFunc::create([this, hit, l] {
                // The angles are set before the inspection. A double elbow turned from state 1
                // stands at 180 and 360 and is set to 0 and 180, so its layers have changed places
                // by the time paintWater() tints them.
                if (hit->piece >= 0)
                    setAngles(hit, board_.pieces()[static_cast<std::size_t>(hit->piece)].state);
                // One callback inspects for the whole piece; otherwise a double elbow would run
                // the water and its sounds twice.
                if (l == 0) inspectConnect();
            }));
        hit->layers[l]->runAction(turn);
    }
    return true;
}

void PlumberLayer::onTouchMoved(eng::Touch*, eng::Event*) {}
void PlumberLayer::onTouchEnded(eng::Touch*, eng::Event*) {}

void PlumberLayer::inspectConnect() {
    // Markers shown for an earlier wrong board are hidden first, and just the Wrong case below
    // brings them back.
    for (PlumberBlock* b : pieces_)
        if (b->hintMarker) b->hintMarker->setOpacity(0);
    // The inspection has to come before paintWater(), which reads the tints that the new trace
    // leaves in the board.
    const Inspection result = board_.inspect();
    paintWater();
    switch (result.outcome) {
        case Outcome::Won:
            if (PipeBoard::teachesOn(levelId) && tutorial_) localfunc_LayerRoot_setSkipStste(false);
            playEffect(sounds::kPipeFilled);
            runAction(eng::delayThenCall(0.15f, [this] { localfunc_LayerRoot_gameFinish(0.5f); }));
            // Returning here also skips the fillSound check, so a win plays the filling sound
            // once.
            return;  // busy stays set until the next board
        case Outcome::Wrong:
            // The popup is the default. Once one of its callbacks has stored false under this key,
            // the label is shown instead.
            if (eng::settings().getBool(kMistakeKey, true))
                createMistakeLayer();
            else
                wrongLabel_->setVisible(true);
            for (PlumberBlock* b : pieces_)
                if (b->hintMarker) b->hintMarker->setOpacity(255);
            break;
        case Outcome::Playing:
            break;
    }
    if (result.fillSound) playEffect(sounds::kPipeFilled);
    busy_ = false;
}

void PlumberLayer::createMistakeLayer() {
    // mistake_ is set while a popup is open, so a second one is not stacked on it. Both callbacks
    // clear it, or no later popup could open.
    if (mistake_) return;
    playEffect(sounds::kMistake);
    mistake_ = MistakePopup::open(
        this, kPopupZ, MistakePopup::Texts{72, kTextWrongBoard, 74, 75}, fontName, boldFontName,
        [this] {
            eng::settings().setBool(kMistakeKey, false);
            mistake_ = nullptr;
        },
        [this] { mistake_ = nullptr; });
}

void PlumberLayer::localfunc_LayerRoot_useHint() {
    // canHint() is asked before the base class is, so a board with nothing left to give never gets
    // as far as the check of whether a hint may be used.
    if (busy_ || getActionByTag(kSlideTag) || !board_.canHint()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    busy_ = true;
    std::vector<int> from;
    // hint() puts the pieces at their solutions at once, so the old states are saved first;
    // hintTurn() needs both ends of the turn.
    for (const Piece& p : board_.pieces()) from.push_back(p.state);
    puzzles::EngineRandom random;
    const HintResult hint = board_.hint(random);
    const eng::Color3B locked = tableColour(3);
    for (int index : hint.pieces) {
        for (PlumberBlock* b : pieces_) {
            if (b->piece != index) continue;
            b->setColor(locked);
            const Piece& p = board_.pieces()[static_cast<std::size_t>(index)];
            const int degrees = hintTurn(p.kind, from[static_cast<std::size_t>(index)], p.state);
            for (eng::Sprite* picture : b->layers) {
                // A piece that already stood at its solution is locked and recoloured but does not
                // turn.
                if (degrees == 0) continue;
                picture->runAction(eng::Sequence::create(
                    eng::RotateBy::create(kTurn, static_cast<float>(degrees)),
                    eng::CallFunc::create([this, b] {
                        setAngles(b, board_.pieces()[static_cast<std::size_t>(b->piece)].state);
                    })));
            }
        }
    }
    // The delay of 0.25 s outlasts the 0.2 s turn. It runs on the layer and not on a picture, so
    // the inspection also comes when none of the locked pieces had to turn.
    runAction(eng::delayThenCall(kTurn + 0.05f, [this] { inspectConnect(); }));
}

void PlumberLayer::localfunc_LayerRoot_resetLevel() {
    if (busy_ || getActionByTag(kSlideTag) || !board_.reset()) return;
    busy_ = true;
    // A reset sets the angles directly, without a turn, so the inspection can follow at once.
    for (PlumberBlock* b : pieces_) setAngles(b, board_.pieces()[static_cast<std::size_t>(b->piece)].state);
    inspectConnect();
    // Pieces locked by hints keep their solution, so the reset position can itself be a win; input
    // then stays blocked.
    busy_ = board_.won();
}

void PlumberLayer::localfunc_LayerRoot_skipTeaching() {
    // The layer's flag and the board's order of taps are separate, so both have to be ended.
    tutorial_ = false;
    board_.endTutorial();
    removeTeachingFinger();
}

void PlumberLayer::localfunc_LayerRoot_nextLevelPrepare() {
    busy_ = true;
    // The old tiles carry indexes into the old board, so they go before startParseData() replaces
    // it.
    wipeData();
    startParseData(levelId);
    // A replayed first level has no tutorial.
    board_.endTutorial();
    createChessBoard();
    late_->setVisible(levelId >= 250);
    // Releases the block that a win leaves behind.
    busy_ = false;
}

void PlumberLayer::localfunc_LayerRoot_pushNewLevelDataAction() {
    busy_ = true;
    LevelSlide::Steps slide;
    // The old tiles and frame are collected now, before rebuild() removes them and fills the same
    // lists with new ones.
    slide.outgoing = boardNodes();
    slide.rebuild = [this] {
        wipeData();
        startParseData(levelId);
        board_.endTutorial();
        createChessBoard();
        late_->setVisible(levelId >= 250);
        // The frame takes its size from level_ and cell_, so it is rebuilt after the new level is
        // parsed.
        buildFrame();
        frame_->setPositionX(0.5f * eng::Director::instance().getWinSize().width);
        return boardNodes();
    };
    // createChessBoard() has already cleared busy_ during the rebuild; until the slide ends, the
    // check for kSlideTag is what keeps input out.
    slide.settled = [this] { busy_ = false; };
    slide.tag = kSlideTag;
    LevelSlide::run(this, std::move(slide));
}

// The pointers are good until the next wipeData() or buildFrame(), so the slide asks for a new
// list after the rebuild.
std::vector<eng::Node*> PlumberLayer::boardNodes() const {
    std::vector<eng::Node*> nodes(pieces_.begin(), pieces_.end());
    nodes.insert(nodes.end(), empties_.begin(), empties_.end());
    nodes.push_back(frame_);
    return nodes;
}
