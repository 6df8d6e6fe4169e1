/*
 * Supplies the bridge level, its geometry and its widgets to the touch handling shared through
 * ConnectCoreLayer. buildBoard works in two steps: analyseData puts the parsed level, or nothing,
 * into level_, and initCellData builds the model, geometry and view from it. The order matters,
 * because initCellData takes level_ to belong to the current levelId.
 */
#include "puzzles/line/colorlink/view/layer_connect_bridge.h"

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "puzzles/line/colorlink/view/connect_tables.h"

using colorlink::CellPos;

eng::Scene* LayerConnectBridge::scene(int gameId, int difficulty, int level) {
    return sceneOf<LayerConnectBridge>(gameId, difficulty, level);
}

LayerConnectBridge* LayerConnectBridge::create(int gameId, int difficulty, int level) {
    return createOf<LayerConnectBridge>(gameId, difficulty, level);
}

bool LayerConnectBridge::init(int g, int d, int l) {
    return initWithBoard(g, d, l, colorlink::teachesOn(d, l));
}

eng::Vec2 LayerConnectBridge::boardCentre(CellPos cell) const {
    const colorlink::Point c = geometry_.centre(cell);
    return {c.x, c.y};
}

CellPos LayerConnectBridge::positionAt(eng::Vec2 location) const {
    const eng::Vec2 p = board->convertToNodeSpace(location);
    return geometry_.cellAt({p.x, p.y});
}

// ---- board -----------------------------------------------------------------------------------

void LayerConnectBridge::buildBoard() {
    analyseData();
    initCellData();
}

void LayerConnectBridge::analyseData() {
    level_ = ConnectTables::level(ConnectTables::Table::Bridge, levelId);
}

void LayerConnectBridge::initCellData() {
    view_.clear();
    const int deviceClass = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    // Chosen again on each build, ahead of the geometry that uses them.
    boardBottom = deviceClass == 3 ? 428.0f : deviceClass == 2 ? 686.0f : 569.0f;
    margin = deviceClass == 3 ? 170.0f : 50.0f;
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!level_ || !model_.build(*level_, isTutorial)) {
        eng::logError("colour link: bridge level ", levelId, " is not played; the board stays empty");
        // Back to empty defaults, so that the previous level cannot be played on after a failed
        // load. The finger circle is still made on this path, which leaves the member set whether
        // or not there is a level.
        model_ = colorlink::ConnectCoreModel();
        geometry_ = colorlink::BoardGeometry();
        fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
        return;
    }
    geometry_ = colorlink::BoardGeometry::square(win.width, margin, boardBottom, level_->size);
    colorlink::BoardLayout layout;
    layout.style = colorlink::BoardStyle::Bridge;
    layout.geometry = geometry_;
    layout.windowWidth = win.width;
    layout.margin = margin;
    layout.colours = ConnectTables::boardColours();
    // The dots are the two ends of each solution path: a path through A, B and C gives dots at A
    // and C. The path must hold at least one cell, as front and back need one.
    for (const auto& [colour, path] : model_.getSolutionPaths()) {
        layout.dots.emplace_back(path.front(), colour);
        layout.dots.emplace_back(path.back(), colour);
    }
    layout.bridges = model_.getBridgeCells();
    view_.build(board, layout);
    updateCellState();
    if (isTutorial) newGuideNext(true);
    fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
}
