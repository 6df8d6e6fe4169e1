// Classic colour-link board: its own cell grid and path store, with the classic redraw rules (a
// crossed path loses its colours from the crossing on while the drag lasts), the commit on
// release, auto-completion, the win and full-but-wrong tests, the hint, the reset and the
// tutorial's guide check.
//
// How a layer drives it:
//   build(level, tutorial)                 after parsing the level string; false leaves no board.
//   onTouchBegan(id, cell)                 cell = BoardGeometry::cellAt(location) (kNoCell for
//                                          none); every touch is claimed, only one is tracked.
//   onTouchMove(id, cell), onTouchEnd(id), onTouchCancelled(id)
//                                          the release result says which sound, ripple, guide
//                                          outcome, win or wrong-board blink to show.
//   hasHint() then (if the frame charges) hint(); resetLevel(); skipTeaching().
// After each call the layer draws cellViews() (tints and segments, which persist between calls as
// the widgets do), the dots from getCells(), and the finger circle from fingerOpacity(cell).
// In the tutorial the finger shows guideDemoSteps() of the first guide path, again after each
// release whose result says guideHasMore.
#pragma once

#include <optional>
#include <vector>

#include "puzzles/line/colorlink/connect_level.h"
#include "puzzles/line/colorlink/connect_touch.h"

namespace colorlink {

struct localstc_normal_mode_connect_data {
    int col = 0;
    int row = 0;
    int dotColour = kNoColour;
    int colour = kNoColour;       // path now running through the cell (changes while drawing)
    int savedColour = kNoColour;  // colour committed at the last release
    bool isDot = false;
    bool locked = false;
};

struct ClassicCellView {
    bool tintShown = false;
    int tintColour = kNoColour;
    bool segmentShown = false;
    int segmentColour = kNoColour;
    int segmentDir = 0;  // getRotationByPoint towards the next cell of the path
};

struct ClassicPressResult {
    bool claimed = false;
    bool tracked = false;
    bool cutSound = false;
    bool guideTaken = false;  // stop and hide the tutorial finger
};

enum class ClassicGuide { None, Matched, Mismatched };

struct ClassicReleaseResult {
    bool released = false;
    int completedColour = kNoColour;
    int completionSound = 0;  // 26 + complete colours, 0 for none
    std::optional<CellPos> rippleAt;
    ClassicGuide guide = ClassicGuide::None;
    bool guideHasMore = false;
    bool won = false;
    bool wrongBoard = false;          // every colour joined, cells left empty
    std::vector<CellPos> emptyCells;  // column by column
};

struct ClassicHintResult {
    bool given = false;
    int colour = kNoColour;
    std::vector<CellPos> markers;
    ClassicReleaseResult release;
};

class ClassicConnectModel {
  public:
    bool build(const ConnectLevel& level, bool tutorial);
    bool isBuilt() const { return cols > 0; }
    int size() const { return cols; }
    bool isWon() const { return won; }
    bool tutorialRunning() const { return isTutorial; }

    const std::vector<localstc_normal_mode_connect_data>& getCells() const { return cells; }
    const std::vector<ClassicCellView>& cellViews() const { return views; }
    const PathMap& getDrawnPaths() const { return drawnPaths; }
    const PathMap& getSolutionPaths() const { return solutionPaths; }
    const PathMap& getGuidePaths() const { return guidePaths; }
    const PathMap& getDotMap() const { return dotMap; }
    int getCurrentColour() const { return currentColour; }
    std::optional<int> getTrackedTouch() const { return trackedTouch.id(); }

    // Touch front. A cancel of the tracked touch ends its drag like a release; a cancel of any
    // other touch changes nothing.
    ClassicPressResult onTouchBegan(int touchId, CellPos cell);
    void onTouchMove(int touchId, CellPos cell);
    ClassicReleaseResult onTouchEnd(int touchId);
    ClassicReleaseResult onTouchCancelled(int touchId);

    // Press, drag and release on a cell (the hint replays through them).
    bool chooseFunc(CellPos cell);
    void moveFunc(CellPos target);
    ClassicReleaseResult endFunc();
    void updateState();

    int fingerOpacity(CellPos cell) const;

    std::optional<int> chooseHint() const;
    bool hasHint() const { return chooseHint().has_value(); }
    ClassicHintResult hint();
    void resetLevel();
    void skipTeaching() { isTutorial = false; }

    // Path store.
    static int getRotationByPoint(CellPos a, CellPos b);
    static bool isPointAround(CellPos a, CellPos b);
    static bool ishypotenuse(CellPos last, CellPos target, std::vector<CellPos>& out);
    bool CheckIsOut(CellPos p) const;
    void addNodeToMap(int colour, CellPos p);
    void deleteLineInMap(int colour, CellPos p, bool inclusive, bool clearTint);
    bool isFullConnect(int colour) const;
    bool checkIsWin() const;
    bool checkIsFull(std::vector<CellPos>& out) const;

  private:
    localstc_normal_mode_connect_data* cellAt(CellPos p);
    const localstc_normal_mode_connect_data* cellAt(CellPos p) const;
    ClassicCellView& viewAt(CellPos p);
    void setConnectState(CellPos p, bool show, int colour, int dir);
    void setChooseLayerState(CellPos p, bool show, int colour);
    void commit();
    bool autoComplete();
    void guideCheck(ClassicReleaseResult& result);

    int cols = 0;
    int rows = 0;
    std::vector<localstc_normal_mode_connect_data> cells;
    std::vector<ClassicCellView> views;
    PathMap dotMap;
    PathMap drawnPaths;
    PathMap solutionPaths;
    PathMap guidePaths;
    int currentColour = kNoColour;
    DrawingTouch trackedTouch;
    bool isTutorial = false;
    bool won = false;
    bool lastPressCutSound = false;
};

}  // namespace colorlink
