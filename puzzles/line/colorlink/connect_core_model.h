// Colour-link board shared by the bridge, wrap and hexagon layers: cells, drawn paths, the press /
// drag / release rules, crossings, bridge lanes, the win count, the hint, the reset and the
// tutorial's guide check.
//
// How a layer drives it:
//   build(level, tutorial)           after parsing the level string; false leaves no board.
//   onTouchBegan(id, cell)           cell = BoardGeometry::cellAt(location); true claims the touch.
//   onTouchMove(id, cell)            every move of the claimed touch.
//   onTouchEnd(id) / onTouchCancelled(id)
//                                    end the drag; the result says which sound, ripple, guide
//                                    outcome and win to show.
//   hasHint() then (if the frame charges) hint(); resetLevel(); skipTeaching().
// After each call the layer draws cellViews() (tints, segments, bridge lane halves), the dots from
// getCells(), and the finger circle from getCurrentColour() / fingerOpacity(cell). Nothing here draws.
// In the tutorial the finger shows guideDemoSteps() of the first guide path, again after each
// release whose result says guideHasMore.
//
// Variants override the hooks (neighbours, completion order, cells that exist, win count).
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "puzzles/line/colorlink/connect_level.h"
#include "puzzles/line/colorlink/connect_touch.h"

namespace colorlink {

struct ModeConnectpieceData {
    int col = 0;
    int row = 0;
    int colour = kNoColour;       // path now on the cell, or the dot's colour
    int savedColour = kNoColour;  // colour before the running drag took the cell
    bool isDot = false;
    bool locked = false;  // hinted or accepted in the tutorial
    bool isBridge = false;
    int laneH = kNoColour;
    int laneHSaved = kNoColour;
    int laneV = kNoColour;
    int laneVSaved = kNoColour;

    bool isEmpty() const { return colour == kNoColour && laneH == kNoColour && laneV == kNoColour; }
};

// Halves of a bridge's lanes, towards each neighbour.
enum LaneHalf { kHalfLeft = 0, kHalfRight = 1, kHalfUp = 2, kHalfDown = 3 };

struct CellView {
    int tintColour = kNoColour;  // kNoColour: tint hidden
    bool tintWhite = false;      // a crossed bridge: white, faint
    bool segmentShown = false;
    int segmentColour = kNoColour;
    int segmentDir = 4;         // getDirByPos of the cell relative to the previous one; kept when 4
    bool segmentShort = false;  // the previous cell is a bridge: half length, far cap hidden
    std::array<int, 4> laneHalves{kNoColour, kNoColour, kNoColour, kNoColour};
};

struct PressResult {
    bool accepted = false;
    bool cutSound = false;    // an old path of two or more cells was erased from its dot
    bool guideTaken = false;  // the tutorial's guide start was pressed: stop and hide the finger
};

enum class GuideOutcome { None, Matched, Mismatched };

struct ReleaseResult {
    bool released = false;  // a drag was running
    int completedColour = kNoColour;
    int completionSound = 0;  // 26 + complete colours, 0 for none
    std::optional<CellPos> rippleAt;
    GuideOutcome guide = GuideOutcome::None;
    bool guideHasMore = false;  // show the next (or the same) guide path
    bool won = false;
};

struct HintResult {
    bool given = false;
    int colour = kNoColour;
    std::vector<CellPos> markers;  // first and last cell of the hinted path
    ReleaseResult release;
};

class ConnectCoreModel {
  public:
    ConnectCoreModel() = default;
    ConnectCoreModel(const ConnectCoreModel&) = default;
    ConnectCoreModel& operator=(const ConnectCoreModel&) = default;
    virtual ~ConnectCoreModel() = default;

    bool build(const ConnectLevel& level, bool tutorial);
    bool isBuilt() const { return cols > 0; }
    int size() const { return cols; }
    bool isWon() const { return won; }
    bool tutorialRunning() const { return isTutorial; }

    const std::vector<ModeConnectpieceData>& getCells() const { return cells; }
    const std::vector<CellView>& cellViews() const { return views; }
    const PathMap& getDrawnPaths() const { return drawnPaths; }
    const PathMap& getSolutionPaths() const { return solutionPaths; }
    const PathMap& getGuidePaths() const { return guidePaths; }
    const std::vector<CellPos>& getBridgeCells() const { return bridgeCells; }
    int getCurrentColour() const { return currentColour; }
    CellPos getLastCell() const { return lastCell; }

    // Touch front: one touch draws at a time; a cancel ends the drag like a release.
    bool onTouchBegan(int touchId, CellPos cell);
    void onTouchMove(int touchId, CellPos cell);
    ReleaseResult onTouchEnd(int touchId);
    ReleaseResult onTouchCancelled(int touchId);

    PressResult touchBegan(CellPos cell);
    void touchMove(CellPos cell);
    ReleaseResult touchEnd();
    void updateCellState(bool commit);

    // Finger circle opacity: 0 hidden, 80 complete path, 40 on the path, else 20.
    int fingerOpacity(CellPos cell) const;

    // The colour the hint would draw; none when there is nothing to give (solved, won, busy).
    std::optional<int> chooseHint() const;
    bool hasHint() const { return chooseHint().has_value(); }
    HintResult hint();
    void resetLevel();
    void skipTeaching() { isTutorial = false; }

    // Path store.
    const ModeConnectpieceData* getModeConnectpieceDataByPos(CellPos p) const;
    // The board cell a touched position stands for.
    virtual CellPos transformPos(CellPos p) const;
    static int getDirByPos(CellPos a, CellPos b);
    static bool vecContainsPos(const std::vector<CellPos>& cells, CellPos p);
    static bool isAcrossPoint(CellPos from, CellPos to, std::vector<CellPos>& cells);
    void addPosToMap(CellPos p, int colour);
    void cutMapWithPos(CellPos p, int colour);
    void deleteMapWithPos(CellPos p, int colour);
    bool isFullConnect(int colour) const;
    bool checkIsWin() const;

  protected:
    virtual bool isBoardCell(CellPos p) const;
    virtual bool isNeighbour(CellPos a, CellPos b) const { return getDirByPos(a, b) != 4; }
    // Neighbours tried by auto-completion, in order.
    virtual std::vector<CellPos> completionNeighbours(CellPos p) const;
    // Fill-in cells of a step that is no neighbour step; false when there are none.
    virtual bool fillInCandidates(CellPos from, CellPos to, std::vector<CellPos>& out) const {
        return isAcrossPoint(from, to, out);
    }
    virtual int winCellCount() const;
    // A drag of the open current path onto a cell that is no neighbour of its end.
    virtual void fillGap(CellPos target);
    // Whether a press at the touched position (before transformPos) may start a drag.
    virtual bool pressAllowedAt(CellPos /*touched*/) const { return true; }
    // Whether a drag over the touched position may cut its path back to the cell it stands for.
    virtual bool cutsBackAt(CellPos /*touched*/) const { return true; }
    // Whether the hint locks each cell as its replay draws it, or the whole path after the release.
    virtual bool locksHintAsItDraws() const { return true; }
    // Runs after each drawing refresh, once cellViews() are up to date.
    virtual void decorateViews() {}

    ModeConnectpieceData* cellAt(CellPos p);
    const ModeConnectpieceData* cellAt(CellPos p) const;
    bool pathStartsLocked(int colour) const;

    int cols = 0;
    int rows = 0;
    std::vector<ModeConnectpieceData> cells;
    std::vector<CellView> views;
    PathMap drawnPaths;
    PathMap solutionPaths;
    PathMap guidePaths;
    std::vector<CellPos> bridgeCells;
    CellPos lastCell{0, 0};
    int currentColour = kNoColour;
    bool isTutorial = false;
    bool won = false;
    DrawingTouch trackedTouch;

  private:
    bool pressAccepted(CellPos p) const;
    // A guide that runs from dot to dot may be drawn from either end; a part of a split guide only
    // from its first cell.
    bool guideReversible(const std::vector<CellPos>& guide) const;
    int pressColour(const ModeConnectpieceData& cell) const;
    bool stepOnto(CellPos target);
    bool leavesBridgeStraight(const std::vector<CellPos>& path, CellPos target) const;
    bool enterBridge(ModeConnectpieceData& bridge, CellPos from);
    void emptyCellOf(ModeConnectpieceData& cell, int colour);
    void restoreCellOf(ModeConnectpieceData& cell, int colour);
    bool removeTail(CellPos p, int colour, bool restore);
    void guideCheck(ReleaseResult& result);
    void lockPathCell(CellPos p);
};

}  // namespace colorlink
