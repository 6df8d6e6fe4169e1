/*
 * Puts one wrap level on the screen and keeps the drawing in step with the model. buildBoard loads
 * the level, then initCellData builds the model, the geometry, the grid view and the ring view in
 * that order, because each needs results of the ones before it. Later refreshes pass through
 * updateCellState, which hands the model's state to both views. Touches are turned into cells with
 * the same geometry_ that placed the nodes, so what is seen and what is touched agree.
 */
#include "puzzles/line/colorlink/view/layer_connect_warp.h"

#include <algorithm>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "puzzles/line/colorlink/view/connect_effects.h"
#include "puzzles/line/colorlink/view/connect_tables.h"

using colorlink::CellPos;

namespace {

// Room between the bottom buttons and the ring's lower edge on a tablet.
constexpr float kBottomBarClearance = 20;

}  // namespace

eng::Scene* LayerConnectWarp::scene(int gameId, int difficulty, int level) {
    return sceneOf<LayerConnectWarp>(gameId, difficulty, level);
}

LayerConnectWarp* LayerConnectWarp::create(int gameId, int difficulty, int level) {
    return createOf<LayerConnectWarp>(gameId, difficulty, level);
}

bool LayerConnectWarp::init(int g, int d, int l) {
    return initWithBoard(g, d, l, colorlink::teachesOn(d, l));
}

eng::Vec2 LayerConnectWarp::boardCentre(CellPos cell) const {
    const colorlink::Point c = geometry_.centre(cell);
    return {c.x, c.y};
}

// The touch is taken into the board node's space first, because geometry_ is measured there. After
// a failed build n is 0 and the answer is kNoCell.
CellPos LayerConnectWarp::positionAt(eng::Vec2 location) const {
    const eng::Vec2 p = board->convertToNodeSpace(location);
    return geometry_.n > 0 ? geometry_.cellAt({p.x, p.y}) : colorlink::kNoCell;
}

// ---- board -----------------------------------------------------------------------------------

void LayerConnectWarp::buildBoard() {
    analyseData();
    initCellData();
}

// Must run before initCellData, which treats an empty level_ as a level that cannot be played.
void LayerConnectWarp::analyseData() {
    level_ = ConnectTables::wrapLevel(levelId);
}

void LayerConnectWarp::initCellData() {
    view_.clear();
    ring_.clear();
    const int deviceClass = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    boardBottom = deviceClass == 3 ? 428.0f : deviceClass == 2 ? 850.0f : 700.0f;
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!level_ || !model_.build(*level_, isTutorial)) {
        eng::logError("colour link: wrap level ", levelId, " is not played; the board stays empty");
        // A failed build may leave the model partly filled, so model and geometry go back to their
        // unbuilt state. The finger circle is still made on this path.
        model_ = colorlink::WrapConnectModel();
        geometry_ = colorlink::WrapGeometry();
        fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
        return;
    }
    const int n = level_->board.size;
    // A tablet's window is wider than it is tall for the phone's layout: there the ring takes the
    // margin of the other colour-link boards and stands clear of the bottom buttons.
    margin = deviceClass == 3 ? 170.0f : 10.0f;
    geometry_ = colorlink::WrapGeometry::make(win.width, boardBottom, n, margin);
    if (deviceClass == 3) {
        // The ring reaches one cell below the board. With a bar 400 high and cells of 100, the
        // bottom becomes 400 + 20 + 100 = 520 and the ring ends at 420, clear of the bar. The cell
        // size does not depend on the bottom, so geometry_ needs only this one field changed.
        boardBottom = std::max(boardBottom, bottomBarHeight + kBottomBarClearance + geometry_.cell);
        geometry_.bottom = boardBottom;
    }
    colorlink::BoardLayout layout;
    layout.style = colorlink::BoardStyle::Wrap;
    layout.geometry.cols = n;
    layout.geometry.rows = n;
    layout.geometry.left = geometry_.left;
    layout.geometry.bottom = geometry_.bottom;
    layout.geometry.cellWidth = geometry_.cell;
    layout.geometry.cellHeight = geometry_.cell;
    layout.windowWidth = win.width;
    layout.margin = margin;
    layout.colours = ConnectTables::boardColours();
    // The two ends of a solution path are the dots of its colour.
    for (const auto& [colour, path] : model_.getSolutionPaths()) {
        layout.dots.emplace_back(path.front(), colour);
        layout.dots.emplace_back(path.back(), colour);
    }
    view_.build(board, layout);
    // Comes after view_.build because the ring arrows take the grid's dot scale.
    ring_.build(board, geometry_, model_, layout.colours.grid, view_.dotScale());
    updateCellState();
    if (isTutorial) newGuideNext(true);
    fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
}

void LayerConnectWarp::updateCellState() {
    // Both views must be refreshed together: a wrap step has its segment hidden in the cell views
    // and appears as fade strips in the ring view.
    view_.showCore(model_.cellViews());
    ring_.show(model_.ringView());
}

// ---- touches ---------------------------------------------------------------------------------

// A dot's pulse and settling include its copy in the ring.
void LayerConnectWarp::pulseDot(CellPos dot) {
    colorlink::pulseDot(view_.dotAt(dot), view_.dotScale());
    colorlink::pulseDot(ring_.ringArrowAt(dot), view_.dotScale());
}

void LayerConnectWarp::settleDot(CellPos dot) {
    view_.settleDot(dot);
    colorlink::settleDot(ring_.ringArrowAt(dot), view_.dotScale());
}

void LayerConnectWarp::fengerShow(eng::Vec2 location, CellPos position) {
    ConnectCoreLayer::fengerShow(location, position);
    const int colour = model_.getCurrentColour();
    if (colour == colorlink::kNoColour) {
        ring_.hidePartner();
        return;
    }
    // The partner circle is a child of the board, so the location is converted to board space
    // before the shift in cells is added to it.
    ring_.showPartner(model_.partnerCircle(position), board->convertToNodeSpace(location), colour,
                      static_cast<std::uint8_t>(model_.fingerOpacity(position)));
}

void LayerConnectWarp::beforeFinish() {
    eng::logInfo("checkIsWincheckIsWincheckIsWin-----");
}

// ---- hint ------------------------------------------------------------------------------------

void LayerConnectWarp::localfunc_LayerRoot_useHint() {
    eng::logInfo("localfunc_LayerRoot_useHint----checkIsWin");
    ConnectLayerBase::localfunc_LayerRoot_useHint();
}

void LayerConnectWarp::giveHint() {
    eng::logInfo("localfunc_LayerRoot_useHint----");
    ConnectCoreLayer::giveHint();
}
