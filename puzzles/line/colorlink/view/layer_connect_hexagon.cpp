/*
 * Loads a hexagon level from an editor file and sets up its model, geometry and widgets for the
 * touch handling shared through ConnectCoreLayer. The level id becomes a file number, the tags of
 * the file's child nodes become a level, and initCellData builds the board from that. analyseData
 * must run first, since an empty level_ is how it reports a missing file. After a release, the
 * layer also asks the model whether cells were left empty.
 */
#include "puzzles/line/colorlink/view/layer_connect_hexagon.h"

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "puzzles/line/colorlink/view/connect_board_view.h"

using colorlink::CellPos;

namespace {

constexpr int kFirstHexDifficulty = 11;

}  // namespace

eng::Scene* LayerConnectHexagon::scene(int gameId, int difficulty, int level) {
    return sceneOf<LayerConnectHexagon>(gameId, difficulty, level);
}

LayerConnectHexagon* LayerConnectHexagon::create(int gameId, int difficulty, int level) {
    return createOf<LayerConnectHexagon>(gameId, difficulty, level);
}

bool LayerConnectHexagon::init(int g, int d, int l) {
    return initWithBoard(g, d, l, colorlink::teachesOn(d, l));
}

// The files count the hexagon levels from 1, so the levels of the difficulties before the first
// hexagon one are taken off the level id, however many the mode table gives them.
int LayerConnectHexagon::levelFileNumber(int levelId) {
    // Level 0 of the first hexagon difficulty stands for the id just before its first level. If
    // that id is 500, level id 503 gives file 3.
    return levelId - xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLevelId(100, kFirstHexDifficulty, 0);
}

eng::Vec2 LayerConnectHexagon::boardCentre(CellPos cell) const {
    const colorlink::Point c = geometry_.centre(cell);
    return {c.x, c.y};
}

CellPos LayerConnectHexagon::positionAt(eng::Vec2 location) const {
    const eng::Vec2 p = board->convertToNodeSpace(location);
    return geometry_.cellAt({p.x, p.y});
}

// ---- board -----------------------------------------------------------------------------------

void LayerConnectHexagon::buildBoard() {
    analyseData();
    initCellData();
}

void LayerConnectHexagon::analyseData() {
    // Cleared first, so that a missing file leads to the empty board and not to the previous level
    // being built again.
    level_.reset();
    const std::string file = colorlink::hexLevelFile(levelFileNumber(levelId));
    const auto document = eng::EditorLoader::load(file);
    if (!document) {
        eng::logWarn("colour link: no hexagon level file ", file);
        return;
    }
    std::vector<int> tags;
    // Keeps one entry per child in file order. A child without a tag adds 0 instead of being
    // dropped, which would shift the later ones: tags 3, none, 5 become 3, 0, 5.
    for (const eng::EditorNode& child : document->root.children) tags.push_back(child.tag.value_or(0));
    level_ = colorlink::decodeHexLevel(tags);
}

void LayerConnectHexagon::initCellData() {
    view_.clear();
    const int deviceClass = xjqz_game_data_ctrl::getInstance()->getDeviceClass();
    boardBottom = deviceClass == 3 ? 428.0f : deviceClass == 2 ? 686.0f : 485.0f;
    margin = deviceClass == 3 ? 170.0f : 50.0f;
    const eng::Size win = eng::Director::instance().getWinSize();
    if (!level_ || !model_.build(*level_, isTutorial)) {
        eng::logError("colour link: hexagon level ", levelId, " is not played; the board stays empty");
        model_ = colorlink::HexagonConnectModel();
        geometry_ = colorlink::HexGeometry();
        fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
        return;
    }
    const int n = level_->size;
    // The width between the margins shared among n cells: a window 750 wide with margins of 50 and
    // n = 5 gives 130. The geometry is made without this value, so the hexagons as drawn may be
    // smaller.
    cellSize = (win.width - 2 * margin) / static_cast<float>(n);
    geometry_ = colorlink::HexGeometry::make(win.width, boardBottom, n);
    view_.build(board, geometry_, cellSize, model_);
    updateCellState();
    if (isTutorial) newGuideNext(true);
    fingerCircle = colorlink::ConnectBoardView::createFingerCircle(board, 8);
}

void LayerConnectHexagon::afterRelease(const colorlink::ReleaseResult& result) {
    std::vector<CellPos> empty;
    // The released test comes first, so a touch that ended nothing never starts the blink. When
    // checkIsFull answers true, the list it was given holds the cells to blink.
    if (!result.released || !model_.checkIsFull(empty)) return;
    view_.blinkEmptyCells(empty);
    showWrongBoardFollowUp();
}
