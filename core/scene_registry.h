// The puzzle screens that the scene switch opens, which screen plays a game and difficulty, and
// the builders of those screens. The puzzles sit above the core, so app/ registers their static
// scene builders at start-up (tests register fakes).
#pragma once

#include <array>
#include <functional>
#include <optional>

namespace eng {
class Scene;
}

enum class PuzzleScreen {
    ConnectClassic,  // xjqz_layer_connect::localfunc_scene
    ConnectBridge,   // LayerConnectBridge::scene
    ConnectWrap,     // LayerConnectWarp::scene
    ConnectHexagon,  // LayerConnectHexagon::scene
    HexagonPieces,   // xjqz_hexagon_layer::localfunc_scene
    RollingBall,     // xjqz_rolling_layer::localfunc_scene
    Tangram,         // xjqz_jigsaw_layer::localfunc_scene
    BoxDrop,         // xjqz_layer_box::localfunc_scene
    OneStroke,       // xjqz_one_line_layer::localfunc_scene
    CellFill,        // xjqz_mode_fill::localfunc_scene
    WordConnect,     // xjqz_word_layer::localfunc_scene
    SlidingBlocks,   // xjqz_h_r_layer::localfunc_scene
    WaterPipes,      // PlumberLayer::scene
    NumberGrid,      // SudokuLayer::scene
    BoxPushing,      // SokobanLayer::scene
    DashMaze,        // LayerDashMaze::scene (keep it last: the count follows from it)
};
inline constexpr int kPuzzleScreenCount = static_cast<int>(PuzzleScreen::DashMaze) + 1;

// The screen of a game and difficulty; none for a game id that is not one of the thirteen. Game
// 100 picks its variant by difficulty: 7-8 bridge, 9-10 wrap-around, 11-199 hexagon board, any
// other (the daily challenge too) classic.
std::optional<PuzzleScreen> puzzleScreenFor(int gameId, int difficulty);

// A new scene (not yet running) holding a new puzzle layer made with the three values.
using SceneBuilder = std::function<eng::Scene*(int gameId, int difficulty, int level)>;

// Whether a level can be played: its reader accepts it (it holds what winning it needs). False
// when the reader refused it, which has said why in the log.
using LevelCheck = std::function<bool(int gameId, int difficulty, int level)>;

class SceneRegistry {
  public:
    static SceneRegistry& instance();

    void setBuilder(PuzzleScreen screen, SceneBuilder builder);
    // The registered builder; nullptr when none is.
    const SceneBuilder* builder(PuzzleScreen screen) const;
    // A screen without a check plays every level that lies in its difficulty.
    void setLevelCheck(PuzzleScreen screen, LevelCheck check);
    const LevelCheck* levelCheck(PuzzleScreen screen) const;
    void clear();

  private:
    std::array<SceneBuilder, kPuzzleScreenCount> builders_;
    std::array<LevelCheck, kPuzzleScreenCount> checks_;
};
