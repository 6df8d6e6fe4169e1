/*
 * Shows a box-dropping level and turns touches into moves of the board model, which decides every
 * rule. A swipe's result is kept in cycle_ and replayed as timed actions: the swap, then falls and
 * vanishing round by round, then settleCycle, which asks the model for the verdict. images_
 * mirrors the grid by cell index and must follow each model change, or sprites and values drift
 * apart. The delays of a cycle share one tag, so a reset can stop them together before it rebuilds
 * the sprites. Hints and the first levels use the same path, with a marker on the next step.
 */
#include "puzzles/slide/boxdrop/view/layer_box.h"

#include <algorithm>
#include <cmath>
#include <numbers>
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
#include "engine/base/event_listener_touch.h"
#include "engine/ui/image_view.h"
#include "frame/control_fade.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "frame/level_slide.h"
#include "frame/mistake_popup.h"
#include "puzzles/common/view/engine_sources.h"

using namespace boxdrop;

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_fk.plist";
constexpr char kFrameMarker[] = "gmqz_fk09.png";
constexpr char kFrameBoard[] = "gmqz_fk10.png";
constexpr char kSoundSwap[] = "gmqz_sound69";
constexpr char kSoundVanish[] = "gmqz_sound67";
constexpr int kTextMoves = 68;
constexpr int kTextMistakeTitle = 72;
constexpr int kTextTurnOff = 74;
constexpr int kTextRetry = 75;
constexpr int kTextOutOfMoves = 76;
constexpr int kTextStuck = 78;
constexpr int kMessagePath = 48;
constexpr int kLabelZ = 3;
constexpr int kBoxZ = 1;
constexpr int kMarkerZ = 5;
constexpr int kMarkerFingerZ = 10;
constexpr int kMistakeZ = 20;
// Put on every delayed step of a cycle, including the wait before a popup or an automatic reset,
// so that one stopAllActionsByTag cancels whichever is pending.
constexpr int kCycleTag = 701;
constexpr int kSlideTag = 702;
constexpr int kVanishingTag = 703;  // a cleared box still shrinking away
constexpr float kCell = 130;
constexpr int kColourIntMoves = 44;

const eng::Color3B kAmber{0xD5, 0x9E, 0x1F};
const eng::Color3B kRed{0xEC, 0x31, 0x1F};

eng::Size winSize() {
    return eng::Director::instance().getWinSize();
}

// Colour k starts at byte 4 * k of the record, and the fourth byte of each set is not read: k = 2
// uses bytes 8, 9 and 10. Without the record the colour is white.
eng::Color3B boxColour(int k) {
    const auto* r = ExcelData::getInstance()->find<LOCALSTC_ModeBoxColorInfo>(2);
    if (!r) return eng::Color3B::WHITE;
    const auto at = static_cast<std::size_t>(4 * k);
    return {r->byteAt(at), r->byteAt(at + 1), r->byteAt(at + 2)};
}

std::string boxFrame(int imageNumber) {
    return "gmqz_fk0" + std::to_string(imageNumber) + ".png";
}

std::string mistakeKey(int kind) {
    return "XJ_MODE_BOX_HINT_" + std::to_string(kind);
}

eng::FiniteTimeAction* pulse() {
    return eng::Sequence::create(eng::ScaleTo::create(0.1f, 1.2f), eng::ScaleTo::create(0.1f, 1.0f));
}

}  // namespace

// When the layer cannot be created the caller still gets a scene, only an empty one.
eng::Scene* xjqz_layer_box::localfunc_scene(int gameId, int difficulty, int level) {
    eng::Scene* s = eng::Scene::create();
    if (xjqz_layer_box* layer = create(gameId, difficulty, level)) s->addChild(layer);
    return s;
}

// Until init has succeeded the layer belongs to this function, which deletes it on failure. After
// autorelease it lives only as long as something retains it, such as the scene it is added to.
xjqz_layer_box* xjqz_layer_box::create(int gameId, int difficulty, int level) {
    auto* layer = new xjqz_layer_box();
    if (!layer->init(gameId, difficulty, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// The order matters: the container must exist before decorations and boxes are added to it, the
// geometry must be set before parseData places images, and both labels must exist before a
// teaching level starts its hint and hides them.
bool xjqz_layer_box::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addPlistFile(kSheet);

    container_ = eng::Node::create();
    container_->setDrawRole(eng::DrawRole::State);
    addChild(container_);
    localfunc_LayerBox_initData(true);
    localfunc_LayerBox_parseData();

    const eng::Size win = winSize();
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const eng::Color3B colour = FrameColours::colour(4 * kColourIntMoves);
    // The counter sits level with the share button; without one, a height below the top bar is
    // used.
    const float y = shareButton ? shareButton->getPositionY() : win.height - topBarHeight - 80;
    labelA_ = gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextMoves), fontName, 56);
    labelA_->setAnchorPoint({0, 0.5f});
    labelA_->setHorizontalAlignment(eng::TextHAlign::Left);
    labelA_->setPosition(win.width / 2 - labelA_->getBoundingBox().size.width / 2 - 25, y);
    labelA_->setColor(colour);
    addChild(labelA_, kLabelZ);
    labelB_ = gdc->localfunc_gdcGetLocaleLabel("0/0", fontName, 56);
    labelB_->setAnchorPoint({0, 0.5f});
    labelB_->setHorizontalAlignment(eng::TextHAlign::Left);
    // The numbers start where the caption ends, so the caption's text and position have to be set
    // first.
    labelB_->setPosition(labelA_->getPositionX() + labelA_->getBoundingBox().size.width, y);
    labelB_->setColor(colour);
    addChild(labelB_, kLabelZ);
    localfunc_LayerBox_refreshStep();

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { localfunc_onTouchMove(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { localfunc_onTouchEnd(t, e); },
                     {}});

    if (teachingLevel()) {
        localfunc_hint();
        localfunc_LayerRoot_setSkipStste(true);
        labelA_->setVisible(false);
        labelB_->setVisible(false);
    }
    return true;
}

bool xjqz_layer_box::teachingLevel() const {
    return difficulty == 0 && level <= 3 && !isChallenge;
}

// Pass true only when container_ is new, because the decorations are added to it and a second call
// would stack another set. The call also clears sliding_, which a caller in the middle of a slide
// has to set again.
void xjqz_layer_box::localfunc_LayerBox_initData(bool first) {
    const bool tall = xjqz_game_data_ctrl::getInstance()->getDeviceClass() == 2;
    geometry_ = Geometry::forScreen(winSize().width, tall);
    if (first) buildDecorations();
    images_.assign(kCells, nullptr);
    sliding_ = false;
    waitingReset_ = false;
}

// The layers go background -2, tiles -1, frame 0, all beneath the boxes at kBoxZ. Only cells whose
// column and row add up to an even number get a tile, which makes the chequered pattern: 32 of the
// 63 cells.
void xjqz_layer_box::buildDecorations() {
    const float left = static_cast<float>(geometry_.originX) - kCell / 2;
    const float bottom = static_cast<float>(geometry_.originY) - kCell / 2;
    const eng::Size boardSize{kCell * kColumns, kCell * kRows};
    auto* background = FrameWidgets::layout(boardSize, boxColour(2), 255, false);
    background->setPosition(left, bottom);
    container_->addChild(background, -2);
    const eng::Color3B tileColour = boxColour(1);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            if ((c + r) % 2 != 0) continue;
            auto* tile = FrameWidgets::layout({kCell, kCell}, tileColour, 255, false);
            tile->setAnchorPoint({0.5f, 0.5f});
            tile->setPosition(centreOf({c, r}));
            container_->addChild(tile, -1);
        }
    }
    auto* frame = eng::ui::ImageView::create(kFrameBoard, eng::ui::TextureResType::PLIST);
    frame->setScale9Enabled(true);
    frame->ignoreContentAdaptWithSize(false);
    frame->setContentSize({boardSize.width + 20, boardSize.height + 20});
    frame->setColor(boxColour(3));
    frame->setPosition(left + boardSize.width / 2, bottom + boardSize.height / 2);
    container_->addChild(frame, 0);
}

// A missing record gives an empty level, so the board takes no touches and shows no boxes. The
// colours are drawn once per level read and kept on reset, so a retry shows the same images. They
// must be ready before placeImages, which skips any group without one.
void xjqz_layer_box::localfunc_LayerBox_parseData() {
    const auto* record = ExcelData::getInstance()->find<LOCALSTC_ModeBox>(levelId);
    level_ = record ? parseLevel(std::string(record->strAt(0)), levelId) : Level{};
    board_ = Board(level_);
    puzzles::EngineRandom random;
    colours_ = level_.empty() ? std::vector<int>{} : drawColours(level_.groups, random);
    placeImages();
}

eng::Vec2 xjqz_layer_box::centreOf(Cell c) const {
    return {static_cast<float>(geometry_.centreX(c)), static_cast<float>(geometry_.centreY(c))};
}

std::optional<Cell> xjqz_layer_box::cellOf(eng::Vec2 at) const {
    return geometry_.cellAt(at.x, at.y);
}

eng::Sprite* xjqz_layer_box::imageAt(Cell c) const {
    if (!inBoard(c)) return nullptr;
    return images_[static_cast<std::size_t>(cellIndex(c))];
}

// Group v takes the image colours_[v - 1]. The slots are cleared without removing their sprites,
// so a caller with boxes still on screen must run removeImages first.
void xjqz_layer_box::placeImages() {
    images_.assign(kCells, nullptr);
    for (int c = 0; c < kColumns; ++c) {
        for (int r = 0; r < kRows; ++r) {
            const int v = board_.value({c, r});
            if (v <= 0 || static_cast<std::size_t>(v) > colours_.size()) continue;
            auto* image =
                eng::Sprite::createWithSpriteFrameName(boxFrame(colours_[static_cast<std::size_t>(v - 1)]));
            image->setPosition(centreOf({c, r}));
            container_->addChild(image, kBoxZ);
            images_[static_cast<std::size_t>(cellIndex({c, r}))] = image;
        }
    }
}

// A vanishing box has already left images_, so it is found by its tag instead. The lookup returns
// one child at a time, hence the loop until none is left.
void xjqz_layer_box::removeImages() {
    for (eng::Sprite*& image : images_) {
        if (image) image->removeFromParent();
        image = nullptr;
    }
    while (eng::Node* vanishing = container_->getChildByTag(kVanishingTag)) vanishing->removeFromParent();
}

void xjqz_layer_box::localfunc_LayerBox_refreshStep() {
    if (!labelB_) return;
    labelB_->setString(std::to_string(board_.movesUsed()) + "/" + std::to_string(board_.moveLimit()));
    const CountStyle style = countStyle(board_.movesUsed(), board_.moveLimit());
    switch (style.colour) {
        case CountColour::Normal:
            labelB_->setColor(FrameColours::colour(4 * kColourIntMoves));
            break;
        case CountColour::Amber:
            labelB_->setColor(kAmber);
            break;
        case CountColour::Red:
            labelB_->setColor(kRed);
            break;
        case CountColour::Unchanged:
            break;
    }
    if (style.pulse) labelB_->runAction(pulse());
}

// The view's own locks are tested before the model sees the touch. They cover the times when the
// model is no longer busy but the screen is: a level slide, the wait after a loss and an open
// popup.
bool xjqz_layer_box::onTouchBegan(eng::Touch* touch, eng::Event*) {
    if (board_.busy() || sliding_ || waitingReset_ || mistake_) return false;
    const std::optional<Cell> c = cellOf(container_->convertTouchToNodeSpace(touch));
    return c && board_.touchBegan(*c);
}

void xjqz_layer_box::localfunc_onTouchMove(eng::Touch* touch, eng::Event*) {
    localfunc_LayerBox_touchMove(container_->convertTouchToNodeSpace(touch));
}

// The end of a touch is treated as one more move, so a flick that brought no move event still
// swaps. If the touch has already made its move, the model returns None and nothing happens.
void xjqz_layer_box::localfunc_onTouchEnd(eng::Touch* touch, eng::Event*) {
    localfunc_LayerBox_touchMove(container_->convertTouchToNodeSpace(touch));
}

void xjqz_layer_box::localfunc_LayerBox_touchMove(eng::Vec2 at) {
    if (sliding_) return;
    const std::optional<Cell> c = cellOf(at);
    if (!c) return;
    const SwipeResult r = board_.swipe(*c);
    if (r.kind == SwipeKind::None) return;
    if (r.hintStepTaken) removeMarker();
    localfunc_LayerBox_refreshStep();
    if (r.kind == SwipeKind::Refused) {
        // The model refuses only a move upwards into an empty cell, so the box hops half a cell up
        // and returns. Placing it at home first keeps a second bump during the first from starting
        // off centre.
        if (eng::Sprite* image = imageAt(r.from)) {
            const eng::Vec2 home = centreOf(r.from);
            image->stopAllActions();
            image->setPosition(home);
            image->runAction(eng::Sequence::create(eng::MoveTo::create(0.1f, home + eng::Vec2{0, kCell / 2}),
                                                   eng::MoveTo::create(0.1f, home)));
        }
        return;
    }
    playSwap(r);
}

// Takes a copy of the result, because the delayed rounds read it long after the touch handler has
// returned. The slots are exchanged before the sprites move, as the falls of round 0 name cells as
// they stand after the swap. One of the two slots may be null, when a box moves into an empty
// cell.
void xjqz_layer_box::playSwap(const SwipeResult& r) {
    cycle_ = r;
    std::swap(images_[static_cast<std::size_t>(cellIndex(r.from))],
              images_[static_cast<std::size_t>(cellIndex(r.to))]);
    for (Cell c : {r.from, r.to}) {
        if (eng::Sprite* image = imageAt(c)) {
            image->stopAllActions();
            image->runAction(eng::MoveTo::create(0.2f, centreOf(c)));
        }
    }
    playEffect(kSoundSwap);
    // The delay equals the 0.2 seconds of the swap, so falling starts when both boxes have
    // arrived.
    auto* next = eng::delayThenCall(0.2f, [this] { playRound(0); });
    next->setTag(kCycleTag);
    runAction(next);
}

// Plays one round and schedules the next: falls, a wait for the longest of them, vanishing, then
// the same again with index + 1. The last round clears nothing and ends the chain in settleCycle,
// which releases the model's lock.
void xjqz_layer_box::playRound(std::size_t index) {
    if (index >= cycle_.rounds.size()) {
        settleCycle();
        return;
    }
    const Round& round = cycle_.rounds[index];
    float longest = 0;
    for (const Fall& f : round.falls) {
        // The slot is emptied before the new one is filled. The falls come column by column from
        // the bottom up, so each destination has already been vacated.
        eng::Sprite*& from = images_[static_cast<std::size_t>(cellIndex(f.from))];
        eng::Sprite* image = from;
        from = nullptr;
        images_[static_cast<std::size_t>(cellIndex(f.to))] = image;
        if (!image) continue;
        const eng::Vec2 target = centreOf(f.to);
        // Boxes fall at 1000 units a second on average: one cell takes 0.13 seconds and three take
        // 0.39. The round waits for the slowest box.
        const float d = std::max(0.0f, (image->getPositionY() - target.y) / 1000.0f);
        image->stopAllActions();
        image->runAction(eng::EaseOut::create(eng::MoveTo::create(d, target), 0.6f));
        longest = std::max(longest, d);
    }
    auto* afterFall = eng::CallFunc::create([this, index] {
        const Round& r = cycle_.rounds[index];
        // settleCycle replaces cycle_, which leaves r dangling, so the callback has to return
        // straight after it.
        if (r.cleared.empty()) {
            settleCycle();
            return;
        }
        for (Cell c : r.cleared) {
            eng::Sprite*& slot = images_[static_cast<std::size_t>(cellIndex(c))];
            if (!slot) continue;
            slot->setTag(kVanishingTag);
            slot->runAction(
                eng::Sequence::create(eng::DelayTime::create(0.2f), eng::ScaleTo::create(0.1f, 1.1f),
                                      eng::ScaleTo::create(0.2f, 0.0f), eng::RemoveSelf::create()));
            // The slot is given up at once while the sprite goes on shrinking by itself, so a box
            // falling in the next round can take the place.
            slot = nullptr;
        }
        // 0.2 + 0.3 seconds matches the shrinking above, 0.2 + 0.1 + 0.2, so the next round starts
        // as the boxes disappear. The sound comes with the start of the scaling.
        auto* vanish = eng::Sequence::create(
            eng::DelayTime::create(0.2f), eng::CallFunc::create([] { playEffect(kSoundVanish); }),
            eng::DelayTime::create(0.3f), eng::CallFunc::create([this, index] { playRound(index + 1); }));
        vanish->setTag(kCycleTag);
        runAction(vanish);
    });
    auto* seq = eng::Sequence::create(eng::DelayTime::create(longest), afterFall);
    seq->setTag(kCycleTag);
    runAction(seq);
}

// The only place that calls the model's settle(), so each finished swap must end here or the board
// stays busy until a reset. PlayOn leaves the board open and, in a hint, moves the marker on. A
// win finishes the level, and either loss leads to a reset, with or without a popup.
void xjqz_layer_box::settleCycle() {
    cycle_ = SwipeResult{};
    const Evaluation e = board_.settle();
    switch (e) {
        case Evaluation::PlayOn:
            if (board_.hintMode()) localfunc_LayerBox_hintNext();
            return;
        case Evaluation::Won:
            removeMarker();
            localfunc_LayerRoot_setSkipStste(false);
            localfunc_LayerRoot_gameFinish(0.5f);
            return;
        case Evaluation::OutOfMoves:
        case Evaluation::Stuck: {
            const int kind = e == Evaluation::OutOfMoves ? kMistakeOutOfMoves : kMistakeStuck;
            if (e == Evaluation::OutOfMoves) playEffect(sounds::kMistake);
            removeMarker();
            // The flag defaults to true, so the popup appears until the player turns it off. It is
            // kept per kind of loss: silencing one leaves the other. With the popup off the level
            // restarts by itself after half a second.
            if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(mistakeKey(kind), true)) {
                localfunc_LayerBox_createMistakeLayer(kind);
                return;
            }
            waitingReset_ = true;
            auto* later = eng::delayThenCall(0.5f, [this] {
                waitingReset_ = false;
                localfunc_LayerRoot_resetLevel();
            });
            later->setTag(kCycleTag);
            runAction(later);
            return;
        }
    }
}

// Delays the popup by half a second so the final board can be seen. The delay carries kCycleTag,
// so a reset during the wait cancels the popup.
void xjqz_layer_box::localfunc_LayerBox_createMistakeLayer(int kind) {
    // The lost board takes no touch until the popup's buttons reset it.
    waitingReset_ = true;
    auto* later = eng::delayThenCall(0.5f, [this, kind] {
        waitingReset_ = false;
        openMistake(kind);
    });
    later->setTag(kCycleTag);
    runAction(later);
}

// Both buttons end in the same reset; the turn-off button first stores false for this kind.
// mistake_ is cleared before the reset, since touches are refused for as long as it is set.
void xjqz_layer_box::openMistake(int kind) {
    const int message = kind == kMistakeOutOfMoves ? kTextOutOfMoves : kTextStuck;
    auto closed = [this] {
        mistake_ = nullptr;
        localfunc_LayerRoot_resetLevel();
    };
    mistake_ = MistakePopup::open(
        this, kMistakeZ, MistakePopup::Texts{kTextMistakeTitle, message, kTextTurnOff, kTextRetry},
        boldFontName, boldFontName,
        [closed, kind] {
            xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(mistakeKey(kind), false);
            closed();
        },
        closed, sounds::kButton);  // the turn-off button clicks like the retry button
    // Only the stuck message gets a picture, that of the lowest group that can no longer be
    // cleared.
    if (!mistake_ || kind != kMistakeStuck || mistake_->getChildren().empty()) return;
    const int group = board_.stuckGroup();
    if (group < 1 || static_cast<std::size_t>(group) > colours_.size()) return;
    eng::Node* panel = mistake_->getChildren().front();
    eng::Node* text = panel->getChildByTag(kMessagePath);
    if (!text) return;
    auto* image =
        eng::Sprite::createWithSpriteFrameName(boxFrame(colours_[static_cast<std::size_t>(group - 1)]));
    image->setScale(0.8f);
    const float imageWidth = image->getBoundingBox().size.width;
    const float textWidth = text->getBoundingBox().size.width;
    // The picture goes 10 units left of the text, then both move right by half its width to keep
    // the pair near the middle. With the text 300 wide at x 500 and a picture 80 wide, the picture
    // goes to 300 and then 340, the text to 540.
    image->setPosition(text->getPositionX() - textWidth / 2 - 10 - imageWidth / 2, text->getPositionY());
    panel->addChild(image, text->getLocalZOrder());
    image->setPositionX(image->getPositionX() + imageWidth / 2);
    text->setPositionX(text->getPositionX() + imageWidth / 2);
}

// The conditions that rule out a hint are tested first, so canUseHint is asked only when one could
// start.
void xjqz_layer_box::localfunc_LayerRoot_useHint() {
    if (board_.hintMode() || board_.busy() || board_.won() || board_.empty() || sliding_) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    localfunc_hint();
}

// The layer's reset comes first because it also stops a running cycle and rebuilds the sprites,
// which the model's startHint cannot do. The order matters the other way too: a reset after
// startHint would switch hint mode off again.
void xjqz_layer_box::localfunc_hint() {
    if (board_.hintMode() || board_.won() || board_.empty()) return;
    localfunc_LayerRoot_resetLevel();
    board_.startHint();
    localfunc_LayerBox_refreshStep();
    localfunc_LayerBox_hintNext();
}

// teachingFinger is cleared before the marker goes, since it would otherwise point to a sprite
// removed along with its parent.
void xjqz_layer_box::removeMarker() {
    eng::Node* marker = container_ ? container_->getChildByTag(kMarkerTag) : nullptr;
    if (!marker) return;
    // The finger lives inside the marker and leaves with it.
    if (teachingFinger && teachingFinger->getParent() == marker) teachingFinger = nullptr;
    marker->removeFromParent();
}

// The old marker goes first, so at most one is on the board. After the last step hintStep() has no
// value and no new marker appears.
void xjqz_layer_box::localfunc_LayerBox_hintNext() {
    removeMarker();
    if (const std::optional<Step> step = board_.hintStep())
        localfunc_LayerBox_createHintLayerLayerBox_(*step);
}

// Lays a marker two cells long over the midpoint of the pair and turns it to the pair's direction.
// The swipe starts at the cell that holds a box, at a when both do.
void xjqz_layer_box::localfunc_LayerBox_createHintLayerLayerBox_(const Step& step) {
    const eng::Size win = winSize();
    auto* marker = FrameWidgets::container({2 * kCell, kCell});
    marker->setAnchorPoint({0.5f, 0.5f});
    marker->setPosition((centreOf(step.a) + centreOf(step.b)) * 0.5f);
    const float rotation = static_cast<float>(markerRotation(step, geometry_, win.width, win.height));
    marker->setRotation(rotation);
    container_->addChild(marker, kMarkerZ, kMarkerTag);
    auto* arrow = eng::Sprite::createWithSpriteFrameName(kFrameMarker);
    arrow->setPosition(kCell, kCell / 2);
    // The arrow points the way the swipe goes: from the box to the cell it moves to.
    const bool boxAtA = board_.value(step.a) != 0;
    const eng::Vec2 along = centreOf(boxAtA ? step.b : step.a) - centreOf(boxAtA ? step.a : step.b);
    const float swipeAngle = -std::atan2(along.y, along.x) * 180.0f / std::numbers::pi_v<float>;
    // The arrow inherits the marker's rotation, so that is taken off again. For a downward swipe
    // in the lower half, the swipe angle is 90 and the marker's -90, which gives the arrow 180.
    arrow->setRotation(swipeAngle - rotation);
    marker->addChild(arrow);
    arrow->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::ScaleTo::create(0.5f, 1.1f), eng::ScaleTo::create(0.5f, 1.0f))));

    if (levelId > 3) return;
    removeTeachingFinger();
    localfunc_LayerRoot_createTeachingFinger();
    if (!teachingFinger) return;
    eng::Sprite* finger = teachingFinger;
    // Removing the finger from its parent drops that parent's reference, so an extra one keeps it
    // alive until the marker holds it. Passing false leaves its actions in place.
    finger->retain();
    finger->removeFromParentAndCleanup(false);
    marker->addChild(finger, kMarkerFingerZ, kFingerTag);
    finger->release();
    // Cancels the marker's turn, so the finger stays upright.
    finger->setRotation(-rotation);
    const bool fromA = board_.value(step.a) != 0;
    // The marker is rotated and has its own origin, so board positions go through world space to
    // reach its coordinates.
    auto inMarker = [this, marker](Cell c) {
        return marker->convertToNodeSpace(container_->convertToWorldSpace(centreOf(c)));
    };
    const eng::Vec2 start = inMarker(fromA ? step.a : step.b);
    const eng::Vec2 end = inMarker(fromA ? step.b : step.a);
    runFingerDemo(start, eng::MoveTo::create(0.5f, end));
}

void xjqz_layer_box::localfunc_LayerRoot_resetLevel() {
    // A reset after a win does nothing. A running cycle stops where it is: its actions go, the model
    // drops its busy lock, and the board is built again from the level's start.
    if (board_.won() || sliding_) return;
    // The actions must stop before cycle_ is emptied, because their callbacks index its rounds.
    stopAllActionsByTag(kCycleTag);
    cycle_ = SwipeResult{};
    waitingReset_ = false;
    removeMarker();
    board_.reset();
    // The old sprites must go before placeImages clears the slots, or they would stay on screen
    // with nothing pointing to them.
    removeImages();
    placeImages();
    localfunc_LayerBox_refreshStep();
}

// Leaves hint mode without a reset, so play goes on from the current position with the moves
// already counted. The labels hidden for the teaching level fade in from opacity 0.
void xjqz_layer_box::localfunc_LayerRoot_skipTeaching() {
    board_.leaveHint();
    removeMarker();
    for (eng::Label* label : {labelA_, labelB_}) {
        label->setVisible(true);
        label->setOpacity(0);
        label->runAction(eng::FadeTo::create(0.3f, 255));
    }
    localfunc_LayerRoot_showButtonShareAndCoin();
}

void xjqz_layer_box::localfunc_LayerRoot_showButtonCustom(bool animate) {
    ControlFade::show({labelA_, labelB_}, animate);
    if (animate) {
        labelB_->setScale(0);
        labelB_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.2f, 1.5f), eng::ScaleTo::create(0.2f, 1.0f)));
    }
}

void xjqz_layer_box::localfunc_LayerRoot_hideButtonCustom(bool animate) {
    ControlFade::hide({labelA_, labelB_}, animate);
}

// Runs after a new level has been read. On a teaching level it starts the walk-through and hides
// the counter; on others it brings in the bottom buttons and the counter.
void xjqz_layer_box::startTutorialOrButtons() {
    if (!teachingLevel()) {
        localfunc_LayerRoot_showButtonBottom(true);
        localfunc_LayerRoot_showButtonCustom(true);
        return;
    }
    localfunc_hint();
    localfunc_LayerRoot_setSkipStste(true);
    labelA_->setVisible(false);
    labelB_->setVisible(false);
}

// Loads the next level in place, keeping the container and its decorations, hence the false for
// initData. A slide under way is stopped by its tag, and initData then clears sliding_, which that
// slide can no longer do.
void xjqz_layer_box::localfunc_LayerRoot_nextLevelPrepare() {
    stopAllActionsByTag(kCycleTag);
    stopAllActionsByTag(kSlideTag);
    removeMarker();
    removeImages();
    localfunc_LayerBox_initData(false);
    localfunc_LayerBox_parseData();
    localfunc_LayerBox_refreshStep();
    startTutorialOrButtons();
}

// Loads the next level with a slide: the old container goes out while the rebuild step supplies a
// new one. sliding_ blocks touches, hints and resets from here until the settled callback.
void xjqz_layer_box::localfunc_LayerRoot_pushNewLevelDataAction() {
    sliding_ = true;
    LevelSlide::Steps slide;
    slide.outgoing = {container_};
    // The next board is built in a fresh container.
    slide.rebuild = [this]() -> std::vector<eng::Node*> {
        // The marker must be removed while its container still exists, so that teachingFinger is
        // cleared. The box sprites leave with the old container, so it is enough to null their
        // slots.
        removeMarker();
        images_.assign(kCells, nullptr);
        container_->removeFromParent();
        container_ = eng::Node::create();
        addChild(container_);
        localfunc_LayerBox_initData(true);
        // initData has just cleared the flag, but the slide is still running, so it is set again.
        sliding_ = true;
        localfunc_LayerBox_parseData();
        localfunc_LayerBox_refreshStep();
        return {container_};
    };
    slide.arriving = [this] { startTutorialOrButtons(); };
    slide.settled = [this] { sliding_ = false; };
    slide.tag = kSlideTag;
    LevelSlide::run(this, std::move(slide));
}
