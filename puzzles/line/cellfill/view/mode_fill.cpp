/*
 * Builds the board for one level, feeds touch positions to model_, and draws what the model
 * reports back. Setup runs parseData, which fills level_, and then initData, which builds model_,
 * geometry_ and the widgets under board_; a change of level repeats this pair on the same board_.
 * Path widgets are not edited one by one: those in connectors_ are dropped and rebuilt from
 * model_.drawnCells(). Hint steps and the finger demonstration run on keyed schedules beside the
 * touches.
 */
#include "puzzles/line/cellfill/view/mode_fill.h"

#include <string>

#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/touch.h"
#include "engine/platform/log.h"
#include "frame/level_slide.h"
#include "puzzles/common/view/engine_sources.h"

using namespace cellfill;

namespace {

constexpr char kSheet[] = "Game_PngPlist/gmqz_yhdd.plist";
constexpr char kCellFrame[] = "gmqz_yhdd01.png";
constexpr char kTeachKey[] = "fill.teach";
constexpr char kHintKey[] = "fill.hint";
constexpr char kFreeHintKey[] = "fill.freehint";
// Higher values are drawn on top: the win ripple spreads over the cells but under the path, and
// the start square lies over the path.
constexpr int kCellZ = 0;
constexpr int kRippleZ = 1;
constexpr int kPathZ = 2;
constexpr int kStartZ = 3;
// 102 of 255 is 40 percent, so the cell below shows through a hint step.
constexpr std::uint8_t kHintOpacity = 102;

// Each cast keeps only the low eight bits left after the shift: 0x336699 gives red 51, green 102
// and blue 153.
eng::Color3B colourOf(unsigned rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb)};
}

void play(int sound) {
    playEffect("gmqz_sound" + std::to_string(sound));
}

}  // namespace

// The scene is returned even when the layer could not be initialised; it is then left without a
// layer.
eng::Scene* xjqz_mode_fill::localfunc_scene(int gameId, int pack, int level) {
    eng::Scene* s = eng::Scene::create();
    if (xjqz_mode_fill* layer = create(gameId, pack, level)) s->addChild(layer);
    return s;
}

// A layer whose init fails is deleted here and the caller gets null; otherwise autorelease takes
// it over, so the caller must not delete it.
xjqz_mode_fill* xjqz_mode_fill::create(int gameId, int pack, int level) {
    auto* layer = new xjqz_mode_fill();
    if (!layer->init(gameId, pack, level)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

xjqz_mode_fill::~xjqz_mode_fill() = default;

bool xjqz_mode_fill::init(int gameId, int pack, int levelNumber) {
    // The base class goes first because difficulty, level and levelId, used below, are inherited
    // from it. The sheet must be loaded before initData creates images from its frames.
    if (!localfunc_LayerRoot_initWithId(gameId, pack, levelNumber)) return false;
    localfunc_addPlistFile(kSheet);
    board_ = eng::Node::create();
    board_->setDrawRole(eng::DrawRole::State);
    addChild(board_);
    localfunc_ModeFill_parseData();
    localfunc_ModeFill_initData();

    listenToTouches({[this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { localfunc_onTouchMove(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { localfunc_onTouchEnd(t, e); },
                     [this](eng::Touch* t, eng::Event* e) { onTouchCancelled(t, e); }});

    if (difficulty == 0 && level == 1) localfunc_LayerRoot_setSkipStste(true);
    localfunc_ModeFill_checkShowNewGuide(true);
    return true;
}

void xjqz_mode_fill::localfunc_ModeFill_parseData() {
    // Emptied first, so that a missing or unparsable record leaves a blank level instead of the
    // previous one.
    level_ = {};
    const LOCALSTC_ModeFill* record = ExcelData::getInstance()->find<LOCALSTC_ModeFill>(levelId);
    if (!record) {
        eng::logWarn("cell fill: no level ", levelId);
        return;
    }
    if (auto parsed = parseFillLevel(record->strAt(0))) level_ = std::move(*parsed);
}

// The index is not checked, so the model's colour number must lie inside the table. Widgets ask
// for it when they are created, which is why initData builds the model before any box.
eng::Color3B xjqz_mode_fill::pathColour() const {
    return colourOf(kFillPathColours[static_cast<std::size_t>(model_.pathColour())]);
}

// The anchor is in the middle, so x and y are the centre of the box in board_ coordinates. The box
// belongs to board_; callers keep only a plain pointer.
eng::ui::Layout* xjqz_mode_fill::solidBox(float width, float height, float x, float y, int z) {
    auto* box = eng::ui::Layout::create();
    box->setContentSize({width, height});
    box->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    box->setBackGroundColor(pathColour());
    box->setAnchorPoint({0.5f, 0.5f});
    box->setPosition({x, y});
    board_->addChild(box, z);
    return box;
}

void xjqz_mode_fill::localfunc_ModeFill_initData() {
    unschedule(kHintKey);
    hintSteps_.clear();
    hintTick_ = 0;
    hintWidgets_ = 0;
    // The path widgets must go before removeAllChildren: connectors_ holds plain pointers, and
    // removing the children first would leave it pointing at widgets the board no longer keeps.
    // Clearing the children also takes away the hint boxes, which are in no list.
    localfunc_ModeFill_deleteAllDrawCells();
    board_->removeAllChildren();
    cellImages_.clear();
    // The tutorial flag of the model follows the demonstration, which checkShowNewGuide starts.
    // The path colour is drawn from the run's seeded source, so each seed shows its own colour.
    puzzles::EngineRandom random;
    if (!model_.build(level_, false, std::nullopt, &random)) {
        // A failed build leaves a fresh model and an empty board; the touch, reset and guide code
        // tests isBuilt() before using either.
        model_ = {};
        return;
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    geometry_ = FillGeometry::make(win.width, win.height, level_.cols, level_.rows);
    const LOCALSTC_ModeFillColorInfo* colours = ExcelData::getInstance()->find<LOCALSTC_ModeFillColorInfo>(2);
    const eng::Color3B cellColour =
        colours ? eng::Color3B{colours->byteAt(4), colours->byteAt(5), colours->byteAt(6)}
                : eng::Color3B::WHITE;
    for (int x = 0; x < level_.cols; ++x) {
        for (int y = 0; y < level_.rows; ++y) {
            auto* image = eng::ui::ImageView::create(kCellFrame, eng::ui::TextureResType::PLIST);
            image->setPosition({geometry_.centreX(x), geometry_.centreY(y)});
            board_->addChild(image, kCellZ);
            // Every grid position gets an image, even one outside the level, which is only made
            // invisible. getCell relies on this: skipping one would shift the index of all later
            // cells.
            cellImages_.push_back(image);
            const Cell cell{x, y};
            if (!model_.isLevelCell(cell)) {
                image->setColor({128, 128, 128});
                image->setOpacity(0);
                continue;
            }
            image->setColor(cellColour);
            if (cell == model_.solution().front())
                solidBox(FillGeometry::kSquare, FillGeometry::kSquare, geometry_.centreX(x),
                         geometry_.centreY(y), kStartZ);
        }
    }
}

// Images are stored column by column, so with 4 rows cell (2, 1) is at 2 * 4 + 1 = 9. The row
// needs its own upper check, since a too large y would land in the next column; a too large x
// already runs past the end of the list.
eng::ui::ImageView* xjqz_mode_fill::localfunc_ModeFill_getCell(Cell position) const {
    const int index = position.x * level_.rows + position.y;
    if (position.x < 0 || position.y < 0 || position.y >= level_.rows ||
        index >= static_cast<int>(cellImages_.size()))
        return nullptr;
    return cellImages_[static_cast<std::size_t>(index)];
}

bool xjqz_mode_fill::onTouchBegan(eng::Touch* touch, eng::Event*) {
    localfunc_ModeFill_touchMove(touch->getLocation());
    return true;
}

void xjqz_mode_fill::localfunc_onTouchMove(eng::Touch* touch, eng::Event*) {
    localfunc_ModeFill_touchMove(touch->getLocation());
}

void xjqz_mode_fill::localfunc_onTouchEnd(eng::Touch* touch, eng::Event*) {
    localfunc_ModeFill_touchMove(touch->getLocation());
    // Takes up the finger demonstration again if the first level is still unsolved and teaching is
    // on. The hint is not replayed, hence false.
    localfunc_ModeFill_checkShowNewGuide(false);
}

void xjqz_mode_fill::onTouchCancelled(eng::Touch*, eng::Event*) {}

void xjqz_mode_fill::localfunc_ModeFill_touchMove(eng::Vec2 location) {
    if (!model_.isBuilt() || model_.isOver()) return;
    const eng::Vec2 at = board_->convertToNodeSpace(location);
    const Cell cell = geometry_.cellAt(at.x, at.y);
    // Read before touch(), so it tells whether the demonstration was running when the finger
    // arrived.
    const bool demo = model_.tutorialRunning();
    const FillTouchResult result = model_.touch(cell);
    if (demo && result.stopDemo) localfunc_ModeFill_stopTeaching();
    // Any non-zero sound in the result plays the same step sound; its value is not used.
    if (result.sound != 0) play(kSoundStep);
    if (result.redraw) localfunc_ModeFill_drawCells();
    // Comes after the redraw, so the finished path is on the board when the ripple starts.
    if (result.won) win();
}

void xjqz_mode_fill::win() {
    play(kSoundWin);
    localfunc_LayerRoot_setSkipStste(false);
    // Needs a non-empty path, which a win reported by touch() implies. The ripple starts at the
    // size of a cell on the last one drawn, doubles while fading, and removes itself; gameFinish
    // gets the same 0.5 as the ripple's length.
    const Cell last = model_.drawnCells().back();
    auto* ripple = eng::ui::ImageView::create(kCellFrame, eng::ui::TextureResType::PLIST);
    ripple->setColor(pathColour());
    ripple->setPosition({geometry_.centreX(last.x), geometry_.centreY(last.y)});
    board_->addChild(ripple, kRippleZ);
    ripple->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.5f, 2.0f), eng::FadeOut::create(0.5f)),
        eng::RemoveSelf::create()));
    localfunc_LayerRoot_gameFinish(0.5f);
}

// Works on pairs, so a path of one cell draws nothing beyond the start square from initData. Four
// cells give three pairs and six widgets.
void xjqz_mode_fill::localfunc_ModeFill_drawCells() {
    localfunc_ModeFill_deleteAllDrawCells();
    const auto& drawn = model_.drawnCells();
    for (std::size_t i = 1; i < drawn.size(); ++i)
        localfunc_ModeFill_drawCellBetweenPoints(drawn[i - 1], drawn[i], false);
}

void xjqz_mode_fill::localfunc_ModeFill_drawCellBetweenPoints(Cell from, Cell to, bool hint) {
    const cellfill::Rect bridge = geometry_.bridge(from, to);
    const cellfill::Rect square = geometry_.square(to);
    eng::ui::Layout* bar = solidBox(bridge.width, bridge.height, bridge.x, bridge.y, kPathZ);
    eng::ui::Layout* box = solidBox(square.width, square.height, square.x, square.y, kPathZ);
    if (hint) {
        // A see-through hint step suggests the path; the drawn path is the game's state.
        bar->setDrawRole(eng::DrawRole::Decoration);
        box->setDrawRole(eng::DrawRole::Decoration);
        bar->setBackGroundColorOpacity(kHintOpacity);
        box->setBackGroundColorOpacity(kHintOpacity);
        // Hint boxes are counted but not put in connectors_, so redrawing or resetting the path
        // leaves them in place until initData empties the board.
        hintWidgets_ += 2;
        return;
    }
    connectors_.push_back(bar);
    connectors_.push_back(box);
}

void xjqz_mode_fill::localfunc_ModeFill_deleteAllDrawCells() {
    for (eng::ui::Layout* w : connectors_) w->removeFromParent();
    connectors_.clear();
}

void xjqz_mode_fill::localfunc_LayerRoot_useHint() {
    if (!model_.hasHint()) return;
    if (!localfunc_LayerRoot_canUseHint()) return;
    // Only widgets are removed here; the next drawCells rebuilds whatever path the model holds.
    localfunc_ModeFill_deleteAllDrawCells();
    localfunc_hint();
}

// New steps are added behind the old ones and hintTick_ is not set back, so a second hint goes on
// where the first ended. After 5 shown steps, 3 more make the size 8 and the ticks draw steps 5 to
// 7.
void xjqz_mode_fill::localfunc_hint() {
    for (auto& step : model_.hint()) hintSteps_.push_back(step);
    const float interval = model_.tutorialRunning() ? 0.5f : 0.1f;
    schedule([this](float) { updateHint(); }, interval, kHintKey);
}

void xjqz_mode_fill::updateHint() {
    if (hintTick_ >= hintSteps_.size()) {
        unschedule(kHintKey);
        return;
    }
    const auto& [from, to] = hintSteps_[hintTick_++];
    localfunc_ModeFill_drawCellBetweenPoints(from, to, true);
    // Stops with the last step rather than one tick later; the test at the top covers a hint that
    // brought no steps.
    if (hintTick_ >= hintSteps_.size()) unschedule(kHintKey);
}

void xjqz_mode_fill::localfunc_LayerRoot_resetLevel() {
    if (!model_.isBuilt() || model_.isOver()) return;
    localfunc_ModeFill_deleteAllDrawCells();
    model_.resetLevel();
}

void xjqz_mode_fill::localfunc_ModeFill_checkShowNewGuide(bool withHint) {
    // Safe to call repeatedly: outside the first level, or once it is won, nothing is started.
    if (!teachingState || difficulty != 0 || level != 1 || !model_.isBuilt() || model_.isOver()) return;
    localfunc_LayerRoot_setSkipStste(true);
    model_.showNewGuide();
    teachingScheduled_ = true;
    // The schedule calls startTeaching again and again until kTeachKey is unscheduled, which
    // stopTeaching and skipTeaching both do.
    schedule([this](float) { localfunc_ModeFill_startTeaching(); }, 4.0f, eng::kRepeatForever, 0.5f,
             kTeachKey);
    if (withHint) scheduleOnce([this](float) { localfunc_hint(); }, 0.5f, kFreeHintKey);
}

void xjqz_mode_fill::localfunc_ModeFill_startTeaching() {
    if (!teachingFinger) localfunc_LayerRoot_createTeachingFinger();
    if (!teachingFinger) return;
    const Cell start = model_.solution().front();
    const Cell end = model_.solution().back();
    // Ends a pass that may still be running, so two sequences never move the finger at once.
    teachingFinger->stopAllActions();
    teachingFinger->setVisible(true);
    // The finger is placed in world coordinates, so the cell centres, which are relative to
    // board_, have to be converted.
    teachingFinger->setPosition(
        board_->convertToWorldSpace({geometry_.centreX(start.x), geometry_.centreY(start.y)}));
    // Press, wait, slide, wait, release, wait, remove. The fixed parts last 0.5 + 0.7 + 0.5 + 0.5
    // = 2.2 seconds, so the two finger animations have 1.8 seconds between them before the next
    // pass at 4.0 cuts in. A null animation is left out of the sequence.
    std::vector<eng::FiniteTimeAction*> steps;
    if (auto* press = localfunc_LayerRoot_playFingerAni(1)) steps.push_back(press);
    steps.push_back(eng::DelayTime::create(0.5f));
    steps.push_back(eng::MoveTo::create(
        0.7f, board_->convertToWorldSpace({geometry_.centreX(end.x), geometry_.centreY(end.y)})));
    steps.push_back(eng::DelayTime::create(0.5f));
    if (auto* release = localfunc_LayerRoot_playFingerAni(2)) steps.push_back(release);
    steps.push_back(eng::DelayTime::create(0.5f));
    steps.push_back(eng::CallFunc::create([this] { removeTeachingFinger(); }));
    teachingFinger->runAction(eng::Sequence::create(steps));
}

void xjqz_mode_fill::localfunc_ModeFill_stopTeaching() {
    unschedule(kTeachKey);
    teachingScheduled_ = false;
    localfunc_LayerRoot_skipTeaching();
}

void xjqz_mode_fill::localfunc_LayerRoot_skipTeaching() {
    removeTeachingFinger();
    // Repeated from stopTeaching because this override can also be called directly, and the
    // demonstration must then stop as well.
    unschedule(kTeachKey);
    teachingScheduled_ = false;
    model_.skipTeaching();
}

void xjqz_mode_fill::localfunc_LayerRoot_nextLevelPrepare() {
    localfunc_ModeFill_parseData();
    localfunc_ModeFill_initData();
}

void xjqz_mode_fill::localfunc_LayerRoot_pushNewLevelDataAction() {
    board_->stopAllActions();
    LevelSlide::Steps slide;
    slide.outgoing = {board_};
    // The same node slides out and comes back in: rebuild empties and refills board_ for the new
    // level, then puts it back at the origin, so the slide's offset does not stay on the new
    // board.
    slide.rebuild = [this]() -> std::vector<eng::Node*> {
        localfunc_LayerRoot_nextLevelPrepare();
        board_->setPosition({0, 0});
        return {board_};
    };
    LevelSlide::run(this, std::move(slide));
}
