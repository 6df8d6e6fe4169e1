/*
 * Draws the one-stroke board and turns touches into model calls; the model judges each move and
 * this code only shows the outcome. A touch is converted to layer space and passed to the model,
 * and handle then redraws the stroke before it acts on the cue, win, ripple or dead end in the
 * result. Stroke sprites are rebuilt from the model, so syncStroke has to follow a change to the
 * stroke. A level goes through parsing, the model's build and sprite creation, in that order. A
 * repeating refresher updates the hint numbers and is stopped by a wipe, a win or a hint reveal.
 * While an action tagged kSlideTag runs on the layer, new touches, undo, hints and reset are
 * refused.
 */
#include "puzzles/line/onestroke/view/one_line_layer.h"

#include <array>
#include <cmath>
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
#include "frame/control_fade.h"
#include "frame/level_slide.h"
#include "frame/mistake_popup.h"

using namespace onestroke;

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_lx.plist";
constexpr char kBarFrame[] = "gmqz_lx01.png";
constexpr char kDotFrame[] = "gmqz_lx02.png";
constexpr char kPulseFrame[] = "gmqz_lx03.png";
constexpr char kUndoFrame[] = "hmqz_gbl15.png";
// The stored switch for the dead-end popup. It reads as true until one of the popup's two
// callbacks stores false.
constexpr char kMistakeKey[] = "XJ_MODE_FILL_FULL";
constexpr char kRefresherKey[] = "oneline.refresh";
constexpr int kTextUndo = 82;
constexpr int kEdgeZ = 2;
// The same z as the edges, so the order of adding decides: stroke pieces are added after the edges
// and lie on top of them.
constexpr int kPieceZ = 2;
constexpr int kNodeZ = 3;
constexpr int kLabelZ = 5;
constexpr int kRippleZ = 6;
// The pulse is a ring that grows from under the current node's dot (added before the dots, at their
// z), so it never veils the dot it marks.
constexpr int kPulseZ = kNodeZ;
constexpr int kUndoZ = 10;
constexpr int kMistakeZ = 20;
constexpr int kSlideTag = 6001;
// The figure's edges are a thin track under the stroke: the stroke drawn over an edge shows on the
// page on both sides of it, so it stands out whatever the track's colour.
constexpr float kTrackWidth = 0.4f;

// Two shades of one level colour as 0xRRGGBB. The light one tints dots, the loose piece, the pulse
// and ripples; the dark one tints the fixed pieces.
struct Pair {
    unsigned light;
    unsigned dark;
};
constexpr std::array<Pair, 10> kPalette = {{{0x49B5F6, 0x1195C6},
                                            {0xDB812E, 0xCD720B},
                                            {0x7AB020, 0x5C930D},
                                            {0xE84986, 0xCD1C65},
                                            {0xA14FD3, 0x9E40CC},
                                            {0x72A5BB, 0x358AA6},
                                            {0x3C8BE0, 0x0C7CC4},
                                            {0x79DA5E, 0x28B921},
                                            {0xE76B5A, 0xD83B2C},
                                            {0xEBBD52, 0xD59E1F}}};

// Each cast keeps only the lowest eight bits, which is why no masks are needed: 0x49B5F6 shifted
// by 8 is 0x49B5, and the cast leaves 0xB5.
eng::Color3B rgb(unsigned v) {
    return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8),
            static_cast<std::uint8_t>(v)};
}

eng::Vec2 vec(Point p) {
    return {p.x, p.y};
}

// A bar standing on `from` and reaching `to`: rotated clockwise from straight up, stretched to length.
void stretch(eng::Sprite* bar, eng::Vec2 from, eng::Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    bar->setPosition(from);
    // The arguments are swapped from the usual atan2(y, x) so that the angle is measured from the
    // vertical and grows clockwise: straight up gives 0, and dx = 10 with dy = 0 gives about 90.
    bar->setRotation(std::atan2(dx, dy) * 180.0f / 3.1415925f);
    const float h = bar->getContentSize().height;
    // Height is stretched as a ratio of the frame's own height: a 50-high frame spanning a
    // distance of 100 gets scale 2. A frame without height gets 0 rather than a division by zero.
    bar->setScaleY(h > 0 ? std::sqrt(dx * dx + dy * dy) / h : 0);
}

}  // namespace

eng::Scene* xjqz_one_line_layer::localfunc_scene(int gameId, int difficulty, int level) {
    return puzzleScene<xjqz_one_line_layer>(gameId, difficulty, level);
}

xjqz_one_line_layer* xjqz_one_line_layer::create(int gameId, int difficulty, int level) {
    return createPuzzleLayer<xjqz_one_line_layer>(gameId, difficulty, level);
}

xjqz_one_line_layer::~xjqz_one_line_layer() = default;

// The frame's own init comes first, because the later steps use what it prepares, such as levelId.
// The colours are picked before the pulse and the dots are made, since both are tinted with
// light_.
bool xjqz_one_line_layer::init(int gameId, int difficultyId, int levelNumber) {
    if (!localfunc_LayerRoot_initWithId(gameId, difficultyId, levelNumber)) return false;
    localfunc_addPlistFile(kSheet);
    const eng::Size win = eng::Director::instance().getWinSize();
    geometry_ = OneStrokeGeometry::make(win.width, win.height);
    localfunc_OneLineRandomShuffle();
    localfunc_OneLineStartParseData(levelId);

    undo_ = eng::ui::Button::create(kUndoFrame, "", "", eng::ui::TextureResType::PLIST);
    undo_->setTouchEnabled(true);
    const eng::Size undoSize = undo_->getContentSize();
    // The undo button is placed relative to the hint button; when there is none, half the bottom
    // bar's height stands in for its y.
    const float hintY = hintNode ? hintNode->getPositionY() : bottomBarHeight / 2;
    // A margin from the right edge keeps the button and the finger that teaches it on screen.
    undo_->setPosition({win.width - undoSize.width / 2 - 40, hintY + 150});
    // Lets the caption fade together with the button when ControlFade changes its opacity.
    undo_->setCascadeOpacityEnabled(true);
    addChild(undo_, kUndoZ);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    eng::Label* caption =
        gdc->localfunc_gdcGetLocaleLabel(gdc->localfunc_gdcGetText(kTextUndo), fontName, 35);
    caption->setAnchorPoint({0, 0.5f});
    caption->setPosition({90, undoSize.height / 2});
    undo_->addChild(caption, 1);
    undo_->addClickEventListener([this](eng::Ref*) { onUndoPress(); });
    undo_->setVisible(false);

    pulse_ = eng::Sprite::createWithSpriteFrameName(kPulseFrame);
    pulse_->setColor(light_);
    pulse_->setOpacity(200);
    pulse_->setPosition({win.width / 2, win.height / 2});
    pulse_->setVisible(false);
    addChild(pulse_, kPulseZ);
    // One cycle lasts 1.1 seconds: the ring grows to 2.5 and fades out in 0.7, rests for 0.4, then
    // is put back to its starting scale and opacity. The loop is never restarted by this class;
    // other methods only move, tint, show or hide the sprite.
    pulse_->runAction(eng::RepeatForever::create(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.7f, 2.5f), eng::FadeTo::create(0.7f, 0)),
        eng::DelayTime::create(0.4f), eng::CallFunc::create([this] {
            pulse_->setScale(1.0f);
            pulse_->setOpacity(200);
        }))));

    createdOnTutorial_ = OneStrokeModel::teachesOn(levelId);
    buildLevel(createdOnTutorial_);
    // The finger has to exist before the cue is applied, because applyCue skips its finger
    // animations when there is none.
    boardBuilt(createdOnTutorial_ && model_.tutorialRunning(), [this] {
        localfunc_LayerRoot_setSkipStste(true);
        localfunc_LayerRoot_createTeachingFinger();
        applyCue(model_.tutorialStartCue());
    });
    startRefresher();

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchMoved(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchEnded(t, e); },
                     {}});
    return true;
}

// Each pass overwrites the pick, so the last of the hundred draws decides. The upper bound is 9
// for the ten pairs, which keeps the index inside the palette. Sprites already on screen keep
// their old tint, so callers wipe the board first and recolour the pulse, which outlives it.
void xjqz_one_line_layer::localfunc_OneLineRandomShuffle() {
    std::size_t pick = 0;
    for (int i = 0; i < 100; ++i)
        pick = static_cast<std::size_t>(eng::random().intIn(0, static_cast<int>(kPalette.size()) - 1));
    light_ = rgb(kPalette[pick].light);
    dark_ = rgb(kPalette[pick].dark);
}

void xjqz_one_line_layer::localfunc_OneLineStartParseData(int id) {
    // Owns the rows handed to the parser by pointer, so it must live until the parse returns. A
    // std::map does not move its elements on insertion, so pointers given out earlier stay valid
    // while more records are read.
    std::map<int, LineRow> rows;
    auto parsed = parseOneStrokeLevel(id, [&rows](int recordId) -> const LineRow* {
        const LOCALSTC_line* r = ExcelData::getInstance()->find<LOCALSTC_line>(recordId);
        if (!r) return nullptr;
        LineRow row;
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = std::string(r->strAt(i));
        return &rows.insert_or_assign(recordId, std::move(row)).first->second;
    });
    levelRead_ = parsed.has_value();
    // A failed read leaves an empty level here, and levelRead_ keeps buildLevel from offering it
    // to the model.
    level_ = parsed ? std::move(*parsed) : OneStrokeLevel{};
}

// Feeds the parsed level to the model and creates the sprites only when it accepts. On failure the
// model is reset to a fresh one, so nothing of the earlier level stays in it, and no board is
// drawn.
void xjqz_one_line_layer::buildLevel(bool tutorial) {
    if (!levelRead_ || !model_.build(level_, levelId, tutorial, geometry_)) {
        model_ = {};
        eng::logWarn("one stroke: level ", levelId, " cannot be played");
        return;
    }
    localfunc_OneLineCreateChessBoard();
}

// Takes a zero-based index, as the stroke pieces, cues and ripples use. An index outside the node
// list gives a default vector instead of reading past the end.
eng::Vec2 xjqz_one_line_layer::centreOf(int nodeIndex) const {
    const auto& nodes = model_.nodes();
    if (nodeIndex < 0 || nodeIndex >= static_cast<int>(nodes.size())) return {};
    return vec(nodes[static_cast<std::size_t>(nodeIndex)].centre);
}

// Edges and hint labels name nodes by number, counted from 1, so number 1 is index 0. Mixing the
// two up would shift everything by one node.
eng::Vec2 xjqz_one_line_layer::nodeCentre(int number) const {
    return centreOf(number - 1);
}

// Expects empty sprite lists, since it only appends to them; after an earlier board,
// localfunc_OneLineWipeData has to run first. The layer holds the sprites as children, and the
// vectors keep plain pointers for later access.
void xjqz_one_line_layer::localfunc_OneLineCreateChessBoard() {
    for (const onestroke::Node& n : model_.nodes()) {
        xjqz_one_line_block* block = xjqz_one_line_block::create(kDotFrame);
        block->cellIndex = n.cellIndex;
        block->number = n.number;
        block->setPosition(vec(n.centre));
        block->setColor(light_);
        block->setDrawRole(eng::DrawRole::State);
        addChild(block, kNodeZ);
        nodes_.push_back(block);
    }
    // The edge colour comes from bytes 4 to 6 of record 2, with a light grey in its place when the
    // table has no such record.
    const LOCALSTC_FillColorInfo* colours = ExcelData::getInstance()->find<LOCALSTC_FillColorInfo>(2);
    const eng::Color3B edgeColour =
        colours ? eng::Color3B{colours->byteAt(4), colours->byteAt(5), colours->byteAt(6)}
                : eng::Color3B{200, 200, 200};
    for (const auto& [a, b] : model_.edges()) {
        auto* bar = eng::Sprite::createWithSpriteFrameName(kBarFrame);
        bar->setColor(edgeColour);
        bar->setAnchorPoint({0.5f, 0.5f});
        const eng::Vec2 pa = nodeCentre(a), pb = nodeCentre(b);
        stretch(bar, pa, pb);
        bar->setScaleX(kTrackWidth);
        // stretch puts the bar at its first node, which suits a bar anchored at its foot. This one
        // is anchored at its centre, so it is moved to the midpoint: for nodes at (0, 0) and (0,
        // 100) it sits at (0, 50) and reaches both.
        bar->setPosition((pa + pb) * 0.5f);
        bar->setDrawRole(eng::DrawRole::State);
        addChild(bar, kEdgeZ);
        edges_.push_back(bar);
    }
    syncStroke();
    syncLabels();
}

// Removes the board's sprites and labels but leaves the pulse, the undo button and the model
// alone. The refresher goes too, as its next tick would create the labels again from the model; a
// caller that builds a new board must call startRefresher afterwards.
void xjqz_one_line_layer::localfunc_OneLineWipeData() {
    unschedule(kRefresherKey);
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) (*it)->removeFromParent();
    nodes_.clear();
    for (auto& [n, label] : labels_) label->removeFromParent();
    labels_.clear();
    for (auto it = pieces_.rbegin(); it != pieces_.rend(); ++it) (*it)->removeFromParent();
    pieces_.clear();
    for (auto it = edges_.rbegin(); it != edges_.rend(); ++it) (*it)->removeFromParent();
    edges_.clear();
}

// Throws away the drawn stroke and rebuilds it from the model, so pointers taken from pieces_
// earlier must not be used after this call. The order of pieces_ follows the model's, which
// onTouchEnded relies on when it takes the last one.
void xjqz_one_line_layer::syncStroke() {
    for (eng::Sprite* s : pieces_) s->removeFromParent();
    pieces_.clear();
    for (const Piece& p : model_.pieces()) {
        auto* bar = eng::Sprite::createWithSpriteFrameName(kBarFrame);
        // Anchored at the foot, so that the bar grows out of its starting node and can later
        // shrink back into it.
        bar->setAnchorPoint({0.5f, 0});
        const eng::Vec2 from = centreOf(p.from);
        // A fixed piece ends at its second node, while a loose one ends at the free tip.
        stretch(bar, from, p.fixed() ? centreOf(p.to) : vec(p.tip));
        bar->setColor(p.fixed() ? dark_ : light_);
        bar->setDrawRole(eng::DrawRole::State);
        addChild(bar, kPieceZ);
        pieces_.push_back(bar);
    }
    const int pulse = model_.pulseNode();
    // A negative index means that no node is to be marked.
    pulse_->setVisible(pulse >= 0);
    if (pulse >= 0) pulse_->setPosition(centreOf(pulse));
}

eng::Label* xjqz_one_line_layer::hintLabelOn(int nodeNumber) const {
    auto it = labels_.find(nodeNumber);
    return it == labels_.end() ? nullptr : it->second;
}

// Creates missing labels and refreshes the text of those that exist. Opacity is set only on
// creation, so a fade that is already running is not disturbed. Labels are not removed here; a
// wipe or a win does that.
void xjqz_one_line_layer::syncLabels() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    for (const HintLabel& l : model_.hintLabels()) {
        // Indexing adds a null entry for a new node, and the reference lets the label created
        // below be stored straight into the map.
        eng::Label*& label = labels_[l.node];
        if (!label) {
            label = gdc->localfunc_gdcGetLocaleLabel(std::to_string(l.text), boldFontName, 50);
            label->setPosition(nodeCentre(l.node));
            label->setOpacity(l.shown ? 255 : 0);
            addChild(label, kLabelZ);
        }
        label->setString(std::to_string(l.text));
    }
}

// Ticks every two seconds. The key is what lets a wipe, a win or a hint reveal stop it.
void xjqz_one_line_layer::startRefresher() {
    schedule([this](float dt) { localfunc_OneLineUpdateChangeValue(dt); }, 2.0f, kRefresherKey);
}

void xjqz_one_line_layer::localfunc_OneLineUpdateChangeValue(float) {
    model_.tickHintLabels();
    syncLabels();
}

// A short-lived dot that scales and fades out, then removes itself. It is kept in no list, so a
// wipe leaves a running ripple to finish on its own.
void xjqz_one_line_layer::ripple(eng::Vec2 at, float from, float to, std::uint8_t opacity, float seconds) {
    auto* dot = eng::Sprite::createWithSpriteFrameName(kDotFrame);
    dot->setColor(light_);
    dot->setPosition(at);
    dot->setScale(from);
    dot->setOpacity(opacity);
    addChild(dot, kRippleZ);
    dot->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(seconds, to), eng::FadeTo::create(seconds, 0)),
        eng::RemoveSelf::create()));
}

bool xjqz_one_line_layer::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Returning false declines the whole gesture, so no move or end follows for it. That keeps a
    // stroke from starting on a board that is missing, busy or sliding.
    if (!model_.isBuilt() || model_.isBusy() || getActionByTag(kSlideTag)) return false;
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    const StrokeResult r = model_.touchBegan({p.x, p.y});
    // The result is handled even when the touch is not taken; only the return value tells the
    // dispatcher whether to keep sending this touch.
    handle(r);
    return r.taken;
}

void xjqz_one_line_layer::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (!model_.isBuilt()) return;
    const eng::Vec2 p = convertToNodeSpace(touch->getLocation());
    handle(model_.touchMoved({p.x, p.y}));
}

void xjqz_one_line_layer::onTouchEnded(eng::Touch*, eng::Event*) {
    if (!model_.isBuilt() || !model_.touchEnded()) return;
    // The loose piece shrinks back into its node before the release is done.
    syncStroke();
    // With no piece left to animate, the release is completed at once; otherwise no callback would
    // exist to call finishRelease.
    if (pieces_.empty()) {
        model_.finishRelease();
        syncStroke();
        return;
    }
    // Only the height goes to zero, over 0.05 seconds, while the width stays at 1. The model is
    // told in the callback, after the animation, because the redraw that follows replaces this
    // very sprite.
    eng::Sprite* last = pieces_.back();
    last->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.05f, 1.0f, 0.0f), eng::CallFunc::create([this] {
                                  model_.finishRelease();
                                  syncStroke();
                              })));
}

// The stroke is redrawn first so that effects appear over the current state. A solved board
// returns early, so neither a ripple nor the dead-end popup can follow a win.
void xjqz_one_line_layer::handle(const StrokeResult& r) {
    syncStroke();
    if (r.joined) playEffect(sounds::kStrokeJoin);
    applyCue(r.cue);
    if (r.solved) {
        localfunc_OneLineGameOver();
        return;
    }
    if (r.rippleNode >= 0) ripple(centreOf(r.rippleNode), 2.0f, 4.0f, 180, 0.5f);
    // The popup is held back while a tutorial runs and when the player has switched it off.
    if (r.deadEnd && !model_.tutorialRunning() &&
        xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(kMistakeKey, true))
        localfunc_OneLineCreateMistakeLayer();
}

void xjqz_one_line_layer::fingerLoop(eng::Vec2 from, eng::Vec2 to) {
    if (!teachingFinger) return;
    runFingerDemo(from, eng::MoveTo::create(0.75f, to));
}

// Carries out the model's tutorial step. The finger may already be gone, for instance after
// teaching was skipped, so each animated case checks for it.
void xjqz_one_line_layer::applyCue(const TutorialCue& cue) {
    switch (cue.kind) {
        case TutorialCue::Kind::None:
            return;
        case TutorialCue::Kind::Loop:
            fingerLoop(centreOf(cue.fromNode), centreOf(cue.toNode));
            return;
        case TutorialCue::Kind::Stop:
            if (teachingFinger) teachingFinger->stopAllActions();
            return;
        case TutorialCue::Kind::UndoButton: {
            if (!teachingFinger) return;
            // Entering the teaching state hides the undo button, so it has to be shown again
            // before the finger taps on it.
            localfunc_LayerRoot_showButtonCustom(true);
            runFingerTapDemo(undo_->getPosition(), 0.4f);
            return;
        }
    }
}

// The click sound plays even when the undo is then refused, by a running slide or by the model
// having nothing to undo.
void xjqz_one_line_layer::onUndoPress() {
    playEffect(sounds::kButton);
    if (getActionByTag(kSlideTag)) return;
    TutorialCue cue;
    if (!model_.undo(&cue)) return;
    syncStroke();
    applyCue(cue);
}

// Stops the refresher before dropping the labels, since a later tick would bring them back. The
// pulse is hidden by hand because no syncStroke follows here.
void xjqz_one_line_layer::localfunc_OneLineGameOver() {
    unschedule(kRefresherKey);
    for (auto& [n, label] : labels_) label->removeFromParent();
    labels_.clear();
    removeTeachingFinger();
    pulse_->setVisible(false);
    for (xjqz_one_line_block* node : nodes_) ripple(node->getPosition(), 2.0f, 5.0f, 180, 0.8f);
    playEffect(sounds::kStrokeSolved);
    // Waits half a second before ending the level. On a teaching level whose skip button still
    // shows, the teaching state is left first, so the frame's controls are back when the finish
    // begins.
    runAction(eng::delayThenCall(0.5f, [this] {
        if (OneStrokeModel::teachesOn(levelId) && skipButton && skipButton->isVisible())
            localfunc_LayerRoot_setSkipStste(false);
        localfunc_LayerRoot_gameFinish(0.5f);
    }));
}

void xjqz_one_line_layer::localfunc_OneLineCreateMistakeLayer() {
    // A popup that is already open blocks a second one; mistake_ is cleared in the callbacks
    // below.
    if (mistake_) return;
    playEffect(sounds::kMistake);
    // The popup plays its own button and closing sounds.
    auto popupUndo = [this] {
        mistake_ = nullptr;
        TutorialCue cue;
        if (model_.undo(&cue)) {
            syncStroke();
            applyCue(cue);
        }
    };
    mistake_ = MistakePopup::open(
        this, kMistakeZ, MistakePopup::Texts{72, 83, 74, 75}, fontName, boldFontName,
        [popupUndo] {
            xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(kMistakeKey, false);
            popupUndo();
        },
        popupUndo);
}

// Reveals the hint numbers one after another. The model's and the slide's conditions are tested
// before the frame is asked whether a hint may be used.
void xjqz_one_line_layer::localfunc_LayerRoot_useHint() {
    if (!model_.hasHint() || model_.isBusy() || getActionByTag(kSlideTag)) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    // A refresher tick during the reveal could change the numbers while they fade in, so it rests
    // until the last callback restarts it.
    unschedule(kRefresherKey);
    // A release still shrinking would call finishRelease and rebuild the stroke in the middle of
    // the reveal.
    for (eng::Sprite* s : pieces_) s->stopAllActions();
    const std::vector<int> reveal = model_.hint();
    pulse_->setVisible(false);
    // Has to come before the loop, which looks the labels up by node number and passes over those
    // it cannot find.
    syncLabels();
    for (std::size_t k = 0; k < reveal.size(); ++k) {
        eng::Label* label = hintLabelOn(reveal[k]);
        if (!label) continue;
        // A number that is already fully visible is hidden first, so that it fades in again with
        // the others.
        if (label->getOpacity() == 255) label->setOpacity(0);
        const eng::Vec2 at = label->getPosition();
        // Starts are half a second apart: the first label begins at once, the fourth after 1.5
        // seconds. Each ripple follows its label's 0.2-second fade.
        label->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.5f * static_cast<float>(k)), eng::FadeTo::create(0.2f, 255),
            eng::CallFunc::create([this, at] { ripple(at, 2.0f, 4.0f, 200, 1.0f); })));
    }
    // Four labels give a wait of 2 seconds, past the end of the last fade at 1.7. With nothing to
    // reveal the wait is zero, yet the model is still told and the refresher restarted.
    runAction(eng::delayThenCall(0.5f * static_cast<float>(reveal.size()), [this] {
        model_.finishHintReveal();
        syncStroke();
        syncLabels();
        startRefresher();
    }));
}

void xjqz_one_line_layer::localfunc_LayerRoot_resetLevel() {
    // The slide test comes first, so the model is not reset during a slide. Once it has been
    // reset, the sprites are rebuilt from it.
    if (getActionByTag(kSlideTag) || !model_.resetLevel()) return;
    localfunc_OneLineWipeData();
    localfunc_OneLineCreateChessBoard();
    startRefresher();
}

// Swaps in the next level without a slide. Later levels start a tutorial only where undo is
// taught, unlike init, which asks teachesOn.
void xjqz_one_line_layer::localfunc_LayerRoot_nextLevelPrepare() {
    localfunc_OneLineWipeData();
    localfunc_OneLineRandomShuffle();
    pulse_->setColor(light_);
    localfunc_OneLineStartParseData(levelId);
    buildLevel(OneStrokeModel::teachesUndoOn(levelId));
    boardBuilt(OneStrokeModel::teachesUndoOn(levelId) && model_.tutorialRunning(), [this] {
        localfunc_LayerRoot_setSkipStste(true);
        // The finger may be left from an earlier level, so it is created only when missing.
        if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
        applyCue(model_.tutorialStartCue());
    });
    startRefresher();
}

void xjqz_one_line_layer::localfunc_LayerRoot_pushNewLevelDataAction() {
    // Reads the lists at the moment it is called, so the same lambda yields the old board before
    // the rebuild and the new one after it.
    auto all = [this] {
        std::vector<eng::Node*> nodes(nodes_.begin(), nodes_.end());
        nodes.insert(nodes.end(), edges_.begin(), edges_.end());
        nodes.insert(nodes.end(), pieces_.begin(), pieces_.end());
        return nodes;
    };
    LevelSlide::Steps slide;
    slide.outgoing = all();
    // Captures the collecting lambda by value, because this step may run after the function has
    // returned and its locals are gone.
    slide.rebuild = [this, all] {
        localfunc_OneLineWipeData();
        localfunc_OneLineRandomShuffle();
        pulse_->setColor(light_);
        localfunc_OneLineStartParseData(levelId);
        buildLevel(OneStrokeModel::teachesUndoOn(levelId));
        // The pulse and the finger are not among the sliding nodes, so they are hidden rather than
        // left standing while the board moves beneath them.
        pulse_->setVisible(false);
        if (teachingFinger) teachingFinger->setVisible(false);
        return all();
    };
    slide.settled = [this] {
        boardBuilt(OneStrokeModel::teachesUndoOn(levelId) && model_.tutorialRunning(), [this] {
            localfunc_LayerRoot_setSkipStste(true);
            // Brings back the pulse that the rebuild step hid, if the model wants a node marked.
            syncStroke();
            if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
            applyCue(model_.tutorialStartCue());
        });
        startRefresher();
    };
    slide.settleAfter = 0.35f;
    slide.tag = kSlideTag;
    LevelSlide::run(this, std::move(slide));
}

// Acts only when switchTeachingState reports true. Entering hides the bottom and undo buttons
// without a fade; leaving fades them in and ends the tutorial in the model as well.
void xjqz_one_line_layer::localfunc_LayerRoot_setSkipStste(bool on) {
    if (!switchTeachingState(on)) return;
    if (on) {
        localfunc_LayerRoot_hideButtonBottom(false);
        localfunc_LayerRoot_hideButtonCustom(false);
    } else {
        localfunc_LayerRoot_showButtonBottom(true);
        localfunc_LayerRoot_skipTeaching();
        localfunc_LayerRoot_showButtonCustom(true);
    }
}

void xjqz_one_line_layer::localfunc_LayerRoot_skipTeaching() {
    model_.skipTeaching();
    removeTeachingFinger();
}

void xjqz_one_line_layer::localfunc_LayerRoot_showButtonCustom(bool animated) {
    ControlFade::show({undo_}, animated, {.alwaysStop = true});
}

void xjqz_one_line_layer::localfunc_LayerRoot_hideButtonCustom(bool animated) {
    ControlFade::hide({undo_}, animated, {.alwaysStop = true});
}
