// The widgets of the hexagon colour-link board on its `board` node: per cell the front hexagon
// (also its touch area), the back hexagon, the path segment turned to any angle with its round cap,
// the dot and the tint hexagon; the red blink of empty cells and the hint markers. It draws what
// the hexagon model reports and decides nothing.
#pragma once

#include <vector>

#include "engine/base/math.h"
#include "engine/base/node.h"
#include "puzzles/line/colorlink/hexagon_connect_model.h"

namespace colorlink {

class HexBoardView {
  public:
    static constexpr int kCap = 101;

    // Adds every cell's widgets; `cellSize` is the nominal cell width that sizes segments, dots and
    // markers.
    void build(eng::Node* board, const HexGeometry& geometry, float cellSize,
               const HexagonConnectModel& model);
    void clear();

    // Tints and segments of the model's paths: a segment stands on its cell and reaches the centre
    // of the path's previous cell.
    void show(const HexagonConnectModel& model);

    void pulseDot(CellPos dot);
    void completionRipple(CellPos at, int colour);
    void settleDot(CellPos at);
    void addHintMarker(CellPos at);
    void blinkEmptyCells(const std::vector<CellPos>& cells);

    eng::Vec2 centre(CellPos p) const;
    float dotScale() const { return dotScale_; }
    eng::Node* cellImageAt(CellPos p) const;
    eng::Node* dotAt(CellPos p) const;
    eng::Node* tintAt(CellPos p) const;
    eng::Node* segmentAt(CellPos p) const;

  private:
    struct CellWidgets {
        eng::Node* cellImage = nullptr;
        eng::Node* tint = nullptr;
        eng::Node* segment = nullptr;
        eng::Node* dot = nullptr;
    };
    const CellWidgets* widgetsAt(CellPos p) const;

    eng::Node* board_ = nullptr;
    HexGeometry geometry_;
    float cellSize_ = 0;
    float dotScale_ = 1;
    std::vector<CellWidgets> cells_;  // index x * n + y; missing cells stay empty
};

}  // namespace colorlink
