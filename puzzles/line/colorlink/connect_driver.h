// The colour-link models behind the common driver shape, one adapter per board kind: classic
// (difficulties 0-6 and the daily challenge), bridge (7-8), wrap (9-10) and hexagon (11-12). A
// move is a drag: {x0, y0, x1, y1, ...}, pressed on the first cell, moved over the others in order
// and released. The listed drags are one step from the end of a drawn path, or from a dot of a
// colour not drawn yet, to a neighbouring cell (across the edge of a wrap board is left out), those of them
// that change the board. {kHintMove} takes the game's hint, which draws and locks one colour's solution path.
// The stored solution drags every colour's path; the wrap levels' paths run over the ring outside the board,
// so there the hints solve the level. Reset is the game's: the hinted paths stay. Level 1 of the first
// difficulty of each kind runs the lesson, which takes only its guide paths; the frame hides the hint and
// reset buttons meanwhile, so the driver lists no hint then and its reset starts over.
#pragma once

#include <cstdlib>
#include <set>

#include "puzzles/common/game_driver.h"
#include "puzzles/line/colorlink/classic_connect_model.h"
#include "puzzles/line/colorlink/connect_core_model.h"
#include "puzzles/line/colorlink/hexagon_connect_model.h"
#include "puzzles/line/colorlink/wrap_connect_model.h"

namespace colorlink {

template <class Model, class LevelData>
class ConnectDriver : public puzzles::GameDriver {
  public:
    static constexpr int kHintMove = -1;

    // Starts a parsed level; false when the model builds no board.
    bool start(const LevelData& level, bool tutorial);
    std::vector<puzzles::Move> moves() const override;
    bool apply(const puzzles::Move& move) override;
    bool won() const override { return model_.isWon(); }
    std::optional<puzzles::Move> hint() override;
    std::vector<puzzles::Move> solution() const override;
    void reset() override;
    std::optional<std::string> keptByReset() const override;
    std::string state() const override;

  protected:
    // The solution paths the stored solution drags.
    virtual const PathMap& storedPaths() const = 0;
    // The positions a finger touches to draw a path: its cells, or the ring outside a wrap board
    // for a step across the edge.
    virtual std::vector<CellPos> touchRoute(const std::vector<CellPos>& path) const { return path; }
    // Whether a drag step from a to b is one the board kind knows (side by side, or the hexagons'
    // six offsets); the listed drags take only those.
    virtual bool neighbours(CellPos a, CellPos b) const {
        return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1;
    }
    const LevelData& level() const { return level_; }

  private:
    LevelData level_;
    bool tutorial_ = false;
    Model model_;
    std::set<int> hinted_;
};

class ClassicDriver : public ConnectDriver<ClassicConnectModel, ConnectLevel> {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;

  protected:
    const PathMap& storedPaths() const override { return level().solutionPaths; }
};

class BridgeDriver : public ConnectDriver<ConnectCoreModel, ConnectLevel> {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;

  protected:
    const PathMap& storedPaths() const override { return level().solutionPaths; }
};

class WrapDriver : public ConnectDriver<WrapConnectModel, WrapLevel> {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;

  protected:
    const PathMap& storedPaths() const override { return level().board.solutionPaths; }
    std::vector<CellPos> touchRoute(const std::vector<CellPos>& path) const override;
};

class HexConnectDriver : public ConnectDriver<HexagonConnectModel, ConnectLevel> {
  public:
    bool load(const puzzles::LevelTables& tables, int levelId) override;

  protected:
    const PathMap& storedPaths() const override { return level().solutionPaths; }
    bool neighbours(CellPos a, CellPos b) const override { return isValidDir(a, b); }
};

// The tags of a hexagon level file's root children; none when the file is no such document.
std::optional<std::vector<int>> hexLevelTags(const std::string& text);

}  // namespace colorlink
