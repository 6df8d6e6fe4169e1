// The widgets of a colour-link board on its `board` node: cell tints, path segments with round caps,
// dots, bridges with their lane halves, grid lines, frame and back, the finger circle, hint markers,
// completion ripples and the red blink of empty cells. It draws what a model reports and decides
// nothing; the classic board and the shared-core (bridge) board differ only in the style.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/math.h"
#include "engine/base/node.h"
#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/classic_connect_model.h"
#include "puzzles/line/colorlink/connect_core_model.h"
#include "puzzles/line/colorlink/guide_demo.h"

namespace colorlink {

// Wrap: the wrap-around board draws no frame and no back; its ring and bars are its own.
enum class BoardStyle { Classic, Bridge, Wrap };

struct BoardColours {
    eng::Color3B frame;
    eng::Color3B back;
    eng::Color3B grid;
};

struct BoardLayout {
    BoardStyle style = BoardStyle::Classic;
    BoardGeometry geometry;
    float windowWidth = 0;
    float margin = 0;
    BoardColours colours;
    std::vector<std::pair<CellPos, int>> dots;  // cell and colour
    std::vector<CellPos> bridges;
};

class ConnectBoardView {
  public:
    static constexpr int kCapNear = 101;
    static constexpr int kCapFar = 102;
    static constexpr int kLaneCap = 1;
    // Tags of the lane halves on a bridge image, by LaneHalf.
    static constexpr int kLaneTags[4] = {2, 4, 5, 6};
    static constexpr eng::Color3B kMistakeRed{246, 53, 59};

    // Adds every widget of the board to `board` (emptied first by the caller).
    void build(eng::Node* board, const BoardLayout& layout);
    void clear();

    void showClassic(const std::vector<ClassicCellView>& views);
    void showCore(const std::vector<CellView>& views);

    // The circle under the drawing finger, hidden, added to `parent`.
    static eng::Node* createFingerCircle(eng::Node* parent, int z);
    // Hidden for opacity 0, else shown at the location (world space) in the colour's main colour.
    static void showFinger(eng::Node* circle, eng::Vec2 location, int colour, int opacity);

    void pulseDots(CellPos a, CellPos b);
    // The ripple at a dot and the settling of both ends of a completed path.
    void completionRipple(CellPos at, int colour);
    void settleDot(CellPos at);
    void addHintMarker(CellPos at);
    void blinkEmptyCells(const std::vector<CellPos>& cells);

    eng::Vec2 centre(CellPos p) const;
    float lineThickness() const { return lineThickness_; }
    float dotScale() const { return dotScale_; }
    eng::Node* dotAt(CellPos p) const;
    eng::Node* tintAt(CellPos p) const;
    eng::Node* segmentAt(CellPos p) const;
    eng::Node* bridgeAt(CellPos p) const;

  private:
    struct CellWidgets {
        eng::Node* tint = nullptr;
        eng::Node* segment = nullptr;
        eng::Node* dot = nullptr;
        eng::Node* bridge = nullptr;
    };

    int indexOf(CellPos p) const;
    bool isCorner(CellPos p) const;
    eng::Node* makeCornerImage(CellPos p, eng::Color3B colour, std::uint8_t opacity) const;
    eng::Node* makeSolid(eng::Size size, eng::Color3B colour, std::uint8_t opacity) const;
    void buildSegment(CellPos p, CellWidgets& w);
    void buildDot(CellPos p, int colour, CellWidgets& w);
    void buildBridge(CellPos p, CellWidgets& w);
    void buildGrid();
    void buildFrame();
    void colourSegment(eng::Node* segment, int colour) const;

    eng::Node* board_ = nullptr;
    BoardLayout layout_;
    std::vector<CellWidgets> cells_;
    float lineThickness_ = 5;
    float dotScale_ = 1;
    float segmentHeight_ = 0;
};

}  // namespace colorlink
