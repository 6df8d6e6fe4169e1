/*
 * Plays the classic board by passing touches to model_ and drawing what it reports back. init
 * prepares the nodes and measures, then builds the first board; a later build reuses them and
 * replaces the board's contents. Presses and drags are turned into cells through geometry_, which
 * therefore has to match the level held by model_. Releases, cancelled touches and hints all end
 * in showRelease, which handles completion effects, the next tutorial step, the win and the
 * wrong-board reaction.
 */
#include "puzzles/line/colorlink/view/layer_connect.h"

#include <string>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "puzzles/line/colorlink/view/connect_keys.h"
#include "puzzles/line/colorlink/view/connect_tables.h"

using colorlink::CellPos;

namespace {

eng::ui::Layout* windowLayout(eng::Size win) {
    auto* layout = eng::ui::Layout::create();
    layout->setContentSize(win);
    return layout;
}

}  // namespace

eng::Scene* xjqz_layer_connect::localfunc_scene(int gameId, int difficulty, int level) {
    return sceneOf<xjqz_layer_connect>(gameId, difficulty, level);
}

xjqz_layer_connect* xjqz_layer_connect::create(int gameId, int difficulty, int level) {
    return createOf<xjqz_layer_connect>(gameId, difficulty, level);
}

bool xjqz_layer_connect::init(int g, int d, int l) {
    if (!initConnectLayer(g, d, l, colorlink::teachesOn(d, l))) return false;
    const int deviceClass = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    // These measures must be set before the board is built below, because the geometry is made
    // from them. Class 3 gets 428 and 170, class 2 gets 686 and 50, and other classes get 569 and
    // 50.
    boardBottom = deviceClass == 3 ? 428.0f : deviceClass == 2 ? 686.0f : 569.0f;
    margin = deviceClass == 3 ? 170.0f : 50.0f;
    const eng::Size win = eng::Director::instance().getWinSize();
    boardWrapper = windowLayout(win);
    boardWrapper->setAnchorPoint({0.5f, 0.5f});
    boardWrapper->setPosition(win.width / 2, win.height / 2);
    addChild(boardWrapper, 0);
    board = windowLayout(win);
    boardWrapper->addChild(board);
    localfunc_LayerConnect_initChessDataByID();
    // The circle hangs on boardWrapper and not on board, since a rebuild removes all children of
    // board and would leave fingerCircle pointing at a removed node.
    fingerCircle = colorlink::ConnectBoardView::createFingerCircle(boardWrapper, 0);
    // A window-sized layer above the board wrapper, with touch off during play. A win turns it on
    // and beforeLevelChange turns it off again.
    inputBlocker = windowLayout(win);
    inputBlocker->setTouchEnabled(false);
    addChild(inputBlocker, 10);
    return true;
}

eng::Vec2 xjqz_layer_connect::boardCentre(CellPos cell) const {
    const colorlink::Point c = geometry_.centre(cell);
    return {c.x, c.y};
}

// Converts to the board's own space first, because geometry_ measures cells there.
CellPos xjqz_layer_connect::cellUnder(eng::Vec2 location) const {
    const eng::Vec2 p = board->convertToNodeSpace(location);
    return geometry_.cellAt({p.x, p.y});
}

// Offers the first guide path in the map's order, or null when no guide is left.
const std::vector<CellPos>* xjqz_layer_connect::currentGuide() const {
    const auto& guides = model_.getGuidePaths();
    return guides.empty() ? nullptr : &guides.begin()->second;
}

// ---- board -----------------------------------------------------------------------------------

void xjqz_layer_connect::localfunc_LayerConnect_initChessDataByID() {
    board->removeAllChildren();
    view_.clear();
    const eng::Size win = eng::Director::instance().getWinSize();
    const auto level = ConnectTables::level(ConnectTables::Table::Classic, levelId);
    if (!level || !model_.build(*level, isTutorial)) {
        eng::logError("colour link: level ", levelId, " is not played; the board stays empty");
        // Without this reset a level that fails to load would leave the previous level's model and
        // geometry answering touches on an empty board.
        model_ = colorlink::ClassicConnectModel();
        geometry_ = colorlink::BoardGeometry();
        return;
    }
    geometry_ = colorlink::BoardGeometry::square(win.width, margin, boardBottom, level->size);
    colorlink::BoardLayout layout;
    layout.style = colorlink::BoardStyle::Classic;
    layout.geometry = geometry_;
    layout.windowWidth = win.width;
    layout.margin = margin;
    layout.colours = ConnectTables::boardColours();
    for (const auto& [colour, dots] : model_.getDotMap())
        for (CellPos p : dots) layout.dots.emplace_back(p, colour);
    view_.build(board, layout);
    redraw();
    // Comes last because boardCentre and currentGuide answer from geometry_ and model_, which must
    // already describe the new level.
    if (isTutorial) newGuideNext(true);
}

void xjqz_layer_connect::redraw() {
    view_.showClassic(model_.cellViews());
}

// ---- touches ---------------------------------------------------------------------------------

ConnectLayerBase::Press xjqz_layer_connect::pressAt(int touchId, eng::Vec2 location) {
    const CellPos cell = cellUnder(location);
    const colorlink::ClassicPressResult press = model_.onTouchBegan(touchId, cell);
    // The first value claims the press and is true on both returns; the second tells whether the
    // model follows this touch.
    if (!press.tracked) return {true, false};
    if (press.guideTaken) hideGuideFinger();
    if (press.cutSound) playEffect(connect_keys::kSoundCut);
    redraw();
    // Looked up after onTouchBegan, as the press may have changed the current colour. The pulse
    // needs both ends, so a colour without exactly two dots is passed over.
    const auto dots = model_.getDotMap().find(model_.getCurrentColour());
    if (dots != model_.getDotMap().end() && dots->second.size() == 2)
        view_.pulseDots(dots->second.front(), dots->second.back());
    localfunc_LayerConnect_fengerShow(location, cell);
    return {true, true};
}

void xjqz_layer_connect::dragTo(int touchId, eng::Vec2 location) {
    const CellPos cell = cellUnder(location);
    model_.onTouchMove(touchId, cell);
    redraw();
    localfunc_LayerConnect_fengerShow(location, cell);
}

void xjqz_layer_connect::releaseAt(int touchId, eng::Vec2, bool cancelled) {
    fingerCircle->setVisible(false);
    showRelease(cancelled ? model_.onTouchCancelled(touchId) : model_.onTouchEnd(touchId));
}

void xjqz_layer_connect::localfunc_LayerConnect_fengerShow(eng::Vec2 location, CellPos cell) {
    colorlink::ConnectBoardView::showFinger(fingerCircle, location, model_.getCurrentColour(),
                                            model_.fingerOpacity(cell));
}

// Shows the outcome of a release or a hint. The board is redrawn before the tutorial, win and
// mistake steps, so they start from the final state; a touch that released nothing just gets the
// redraw.
void xjqz_layer_connect::showRelease(const colorlink::ClassicReleaseResult& result) {
    if (!result.released) {
        redraw();
        return;
    }
    // Zero means that no colour was completed, which skips the ripple and the settling as well. A
    // value of 3 plays the sound whose name is the prefix followed by 3.
    if (result.completionSound > 0) {
        playEffect(connect_keys::kSoundCompletionPrefix + std::to_string(result.completionSound));
        if (result.rippleAt) view_.completionRipple(*result.rippleAt, result.completedColour);
        const auto dots = model_.getDotMap().find(result.completedColour);
        if (dots != model_.getDotMap().end())
            for (CellPos p : dots->second) view_.settleDot(p);
    }
    redraw();
    if (result.guide != colorlink::ClassicGuide::None && result.guideHasMore && isTutorial)
        newGuideNext(true);
    if (result.won) {
        // The blocker goes up before the finish starts, so that no touch changes the solved board
        // meanwhile. The return keeps a win apart from the wrong-board steps below.
        inputBlocker->setTouchEnabled(true);
        localfunc_LayerRoot_setSkipStste(false);
        localfunc_LayerRoot_gameFinish(0.5f);
        return;
    }
    if (!result.wrongBoard) return;
    view_.blinkEmptyCells(result.emptyCells);
    showWrongBoardFollowUp();
}

// ---- hint, reset -----------------------------------------------------------------------------

void xjqz_layer_connect::giveHint() {
    // A hint carries a release result of its own, so one that completes a colour or the whole
    // board gets the same sound, tutorial step and finish as a drawn path.
    const colorlink::ClassicHintResult result = model_.hint();
    if (!result.given) return;
    for (CellPos p : result.markers) view_.addHintMarker(p);
    showRelease(result.release);
}

void xjqz_layer_connect::resetBoard() {
    model_.resetLevel();
    redraw();
}
