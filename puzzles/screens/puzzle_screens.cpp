/*
 * Ties screen ids to the functions that build their scenes through one constant table, and offers
 * that table in two ways: puzzleScreenRows lends it to a caller, and registerPuzzleScreens passes
 * its pairs to the shared SceneRegistry. Registration first routes the models' log to the engine,
 * then sets the builders, then adds the level checks.
 */
#include "puzzles/screens/puzzle_screens.h"

#include <iterator>

#include "puzzles/common/view/engine_sources.h"
#include "puzzles/grid/dashmaze/view/layer_dash_maze.h"
#include "puzzles/grid/sokoban/view/sokoban_layer.h"
#include "puzzles/grid/sudoku/view/sudoku_layer.h"
#include "puzzles/grid/waterpipe/view/plumber_layer.h"
#include "puzzles/line/cellfill/view/mode_fill.h"
#include "puzzles/line/colorlink/view/layer_connect.h"
#include "puzzles/line/colorlink/view/layer_connect_bridge.h"
#include "puzzles/line/colorlink/view/layer_connect_hexagon.h"
#include "puzzles/line/colorlink/view/layer_connect_warp.h"
#include "puzzles/line/onestroke/view/one_line_layer.h"
#include "puzzles/screens/level_checks.h"
#include "puzzles/slide/boxdrop/view/layer_box.h"
#include "puzzles/slide/hexagon/view/hexagon_layer.h"
#include "puzzles/slide/rollingball/view/rolling_layer.h"
#include "puzzles/slide/sliding/view/h_r_layer.h"
#include "puzzles/slide/tangram/view/jigsaw_layer.h"
#include "puzzles/slide/word/view/word_layer.h"

namespace {

// Each row names its own screen, so the rows need not follow the order of the enum. A builder has
// to match the signature of PuzzleScreenRow::build exactly, since its address is stored without a
// cast.
const PuzzleScreenRow kRows[] = {
    {PuzzleScreen::ConnectClassic, &xjqz_layer_connect::localfunc_scene},
    {PuzzleScreen::ConnectBridge, &LayerConnectBridge::scene},
    {PuzzleScreen::RollingBall, &xjqz_rolling_layer::localfunc_scene},
    {PuzzleScreen::BoxDrop, &xjqz_layer_box::localfunc_scene},
    {PuzzleScreen::OneStroke, &xjqz_one_line_layer::localfunc_scene},
    {PuzzleScreen::CellFill, &xjqz_mode_fill::localfunc_scene},
    {PuzzleScreen::HexagonPieces, &xjqz_hexagon_layer::localfunc_scene},
    {PuzzleScreen::Tangram, &xjqz_jigsaw_layer::localfunc_scene},
    {PuzzleScreen::ConnectWrap, &LayerConnectWarp::scene},
    {PuzzleScreen::ConnectHexagon, &LayerConnectHexagon::scene},
    {PuzzleScreen::SlidingBlocks, &xjqz_h_r_layer::localfunc_scene},
    {PuzzleScreen::WaterPipes, &PlumberLayer::scene},
    {PuzzleScreen::NumberGrid, &SudokuLayer::scene},
    {PuzzleScreen::BoxPushing, &SokobanLayer::scene},
    {PuzzleScreen::DashMaze, &LayerDashMaze::scene},
    {PuzzleScreen::WordConnect, &xjqz_word_layer::localfunc_scene},
};

}  // namespace

// The pointer refers to static storage: it stays valid for the whole run and the caller must not
// free it. count must not be null.
const PuzzleScreenRow* puzzleScreenRows(int* count) {
    *count = static_cast<int>(std::size(kRows));
    return kRows;
}

void registerPuzzleScreens() {
    puzzles::routeModelLogToEngine();
    SceneRegistry& registry = SceneRegistry::instance();
    // Only the function pointers are handed over, so no scene is built at start-up.
    for (const PuzzleScreenRow& row : kRows) {
        registry.setBuilder(row.screen, row.build);
    }
    registerLevelChecks();
}
