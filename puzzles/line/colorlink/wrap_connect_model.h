// Wrap-around colour-link board: the core board plus wrap pairs. A pair joins a cell of the left
// edge with the cell of the same row on the right edge, or a cell of the bottom edge with the cell
// of the same column on the top edge; a path may step straight from one cell of a pair to the
// other. A ring one cell wide runs around the board and shows copies of the wrap cells of the
// opposite edge; a touch in the ring acts on the cell it stands for.
//
// How a layer drives it (everything else as ConnectCoreModel):
//   parseWrapLevel(text) then build(level, pack 9 and level 1).
//   WrapGeometry::cellAt(location) gives a board cell, a ring position or kNoCell; pass that to
//   onTouchBegan / onTouchMove. A press on a won board is refused: do not claim the touch.
//   After each call draw cellViews() (a wrap step shows no segment), ringView() (ring squares, fade
//   strips across the edges, ring arrows of wrap dots) and the circles: fingerOpacity(position) and
//   partnerCircle(position) for the second circle over the cell a wrapping ring position stands for.
//   hint() replays the solution through the touch calls and locks the whole path after the release.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "puzzles/line/colorlink/board_geometry.h"
#include "puzzles/line/colorlink/connect_core_model.h"

namespace colorlink {

struct WrapPair {
    CellPos first;   // the listed cell: on the left edge, else on the bottom edge
    CellPos second;  // its partner on the opposite edge
    bool horizontal = false;
};

struct WrapLevel {
    ConnectLevel board;
    std::vector<WrapPair> pairs;
};

// "N|x|S|P" with S the wrap pairs, each given by its left-edge cell or, when not there, its
// bottom-edge cell ("" or "null": none). None, with a log line, when the board part is malformed
// (parseConnectLevel rules), or an S cell is off the board, on neither of those edges, listed
// twice, or the board is too small to wrap.
std::optional<WrapLevel> parseWrapLevel(std::string_view text);

// A ring position outside the board that shows a copy of a wrap cell.
struct RingCopy {
    CellPos cell;
    CellPos ring;
    int rotation = 0;  // degrees clockwise, for a ring square: 0 right of the board, -180 left,
                       // -90 above, 90 below
};

struct RingSquare {
    RingCopy copy;
    int colour = kNoColour;
};

struct FadeStrip {
    CellPos cell;  // the strip starts at this cell's centre and points across its edge
    int colour = kNoColour;
    int rotation = 0;  // 0 right, 180 left, 90 down, -90 up
};

struct RingArrow {
    CellPos dot;
    CellPos ring;
    int rotation = 0;  // 0 at x = -1, 180 at x = N, -90 at y = -1, 90 at y = N
    bool shown = true;
};

struct RingView {
    std::vector<RingSquare> squares;  // painted wrap cells of paths other than the one being drawn
    std::vector<FadeStrip> strips;
    std::vector<RingArrow> arrows;
};

enum class PartnerCircleAction { Hide, Keep, Show };

struct PartnerCircle {
    PartnerCircleAction action = PartnerCircleAction::Hide;
    CellPos cell;    // with Show: the board cell the ring position stands for
    int shiftX = 0;  // cells to add to the finger's location to reach the same point of cell
    int shiftY = 0;
};

// The board of N cells with the ring around it: cells of (window width - 2 * margin) / (N + 2),
// the margin 10 on phones.
struct WrapGeometry {
    int n = 0;
    float left = 0;  // the board's left edge
    float bottom = 0;
    float cell = 0;

    static WrapGeometry make(float windowWidth, float boardBottom, int n, float margin = 10);
    Point centre(CellPos p) const;  // board cells and ring positions alike
    // A board cell, a ring position, or kNoCell outside the ring and in its four corners. The
    // last units of the ring's right and top sides belong to the ring.
    CellPos cellAt(Point location) const;
};

class WrapConnectModel : public ConnectCoreModel {
  public:
    bool build(const WrapLevel& level, bool tutorial);

    bool wrapsHorizontally() const { return wrapHorizontal; }
    bool wrapsVertically() const { return wrapVertical; }
    const std::vector<CellPos>& getWarpCells() const { return warpCells; }
    const std::vector<WrapPair>& getPairs() const { return pairs; }
    // Ring copies of each wrap cell, in pair order.
    const std::vector<RingCopy>& getVirtualCells() const { return virtualCells; }
    std::vector<CellPos> partnersOf(CellPos cell) const;
    const RingView& ringView() const { return ring; }

    CellPos transformPos(CellPos p) const override;
    PartnerCircle partnerCircle(CellPos touched) const;

    // The first wrap step of each solution path splits it into two guide entries; keys from 1.
    static PathMap splitGuides(const PathMap& solution, int n);

  protected:
    bool isNeighbour(CellPos a, CellPos b) const override;
    bool pressAllowedAt(CellPos touched) const override;
    bool cutsBackAt(CellPos touched) const override { return isBoardCell(touched); }
    // A wrap step from a locked cell is refused, so the replay locks nothing until its release.
    bool locksHintAsItDraws() const override { return false; }
    void decorateViews() override;

  private:
    bool isPartner(CellPos a, CellPos b) const;

    std::vector<WrapPair> pairs;
    std::vector<CellPos> warpCells;
    std::vector<RingCopy> virtualCells;
    bool wrapHorizontal = false;
    bool wrapVertical = false;
    RingView ring;
};

}  // namespace colorlink
