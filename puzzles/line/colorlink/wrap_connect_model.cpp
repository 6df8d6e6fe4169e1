/*
 * Reads wrap levels, maps screen points to board cells and ring positions, and adds wrap steps to
 * the core link model. Parsing yields pairs of opposite edge cells; build turns them into
 * warpCells and ring copies, which the touch rules and the drawing then use. The core model calls
 * back through the overrides: isNeighbour lets a path step between partners, transformPos maps
 * ring positions to cells, and decorateViews replaces the segment of a wrap step with strips in
 * the ring.
 */
#include "puzzles/line/colorlink/wrap_connect_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "puzzles/common/model_log.h"

namespace colorlink {

namespace {

// Reads "x_y" and yields nothing when a part is missing or not a number. The range is left to the
// caller, who knows the board size.
std::optional<CellPos> readPoint(const std::string& piece) {
    const std::vector<std::string> xy = splitPieces(piece, '_');
    if (xy.size() != 2) return std::nullopt;
    std::optional<int> x = readLeadingInt(xy[0]);
    std::optional<int> y = readLeadingInt(xy[1]);
    if (!x || !y) return std::nullopt;
    return CellPos{*x, *y};
}

RingCopy copyAt(CellPos cell, CellPos ring, int n) {
    int rotation = 0;
    if (ring.x < 0)
        rotation = -180;
    else if (ring.y >= n)
        rotation = -90;
    else if (ring.y < 0)
        rotation = 90;
    return RingCopy{cell, ring, rotation};
}

// Half a turn from the angle copyAt gives on the same side: a square's angle points away from the
// board, an arrow's points towards it.
int arrowRotation(CellPos ring, int n) {
    if (ring.x < 0) return 0;
    if (ring.x >= n) return 180;
    if (ring.y < 0) return -90;
    return 90;
}

}  // namespace

// With N = 5, the wrap field "0_2+3_0" gives the pair (0,2)-(4,2) across the row and (3,0)-(3,4)
// up the column. One bad wrap cell rejects the whole level.
std::optional<WrapLevel> parseWrapLevel(std::string_view text) {
    const std::vector<std::string> pieces = splitPieces(text, '|');
    if (pieces.size() != 4) {
        puzzles::logWarn("wrap link: level needs four fields, has ", pieces.size());
        return std::nullopt;
    }
    // The board parser takes three fields, so the wrap field is left out and the rest joined
    // again.
    std::optional<ConnectLevel> board =
        parseConnectLevel(pieces[0] + "|" + pieces[1] + "|" + pieces[3], LevelForm::Classic);
    if (!board) return std::nullopt;
    const int n = board->size;
    WrapLevel level;
    level.board = *board;
    for (const std::string& piece : splitPieces(pieces[2], '+')) {
        std::optional<CellPos> p = readPoint(piece);
        if (!p || p->x < 0 || p->y < 0 || p->x >= n || p->y >= n) {
            puzzles::logWarn("wrap link: bad wrap cell \"", piece, "\"");
            return std::nullopt;
        }
        // Below 3 cells a side there is nothing to wrap: on a board of 2 the opposite cell is
        // already the next one.
        if (n < 3 || (p->x != 0 && p->y != 0)) {
            puzzles::logWarn("wrap link: wrap cell \"", piece, "\" is on no wrapping edge of a ", n,
                             " board");
            return std::nullopt;
        }
        for (const WrapPair& q : level.pairs) {
            if (q.first == *p) {
                puzzles::logWarn("wrap link: wrap cell \"", piece, "\" listed twice");
                return std::nullopt;
            }
        }
        // The left edge is tested first, so (0,0) wraps along its row only. The corner (n-1,0)
        // counts as a bottom cell, and can also be the partner of (0,0), which puts it in two
        // pairs.
        if (p->x == 0)
            level.pairs.push_back(WrapPair{*p, CellPos{n - 1, p->y}, true});
        else
            level.pairs.push_back(WrapPair{*p, CellPos{p->x, n - 1}, false});
    }
    return level;
}

// Divides the width into n + 2 cells, one extra on each side for the ring. A window of 720 with
// margin 10 and n = 5 gives cells of 700 / 7 = 100 and left = 110, so the ring starts at 10, right
// at the margin. For n below 1 the result keeps n = 0, which cellAt answers with kNoCell.
WrapGeometry WrapGeometry::make(float windowWidth, float boardBottom, int n, float margin) {
    WrapGeometry g;
    if (n < 1) return g;
    g.n = n;
    g.cell = (windowWidth - 2 * margin) / static_cast<float>(n + 2);
    g.left = (windowWidth - static_cast<float>(n) * g.cell) / 2;
    g.bottom = boardBottom;
    return g;
}

Point WrapGeometry::centre(CellPos p) const {
    return Point{left + static_cast<float>(2 * p.x + 1) * cell / 2,
                 bottom + static_cast<float>(2 * p.y + 1) * cell / 2};
}

CellPos WrapGeometry::cellAt(Point location) const {
    if (n < 1 || cell <= 0) return kNoCell;
    const float ringLeft = left - cell;
    const float ringBottom = bottom - cell;
    const float span = static_cast<float>(n + 2) * cell;
    if (location.x < ringLeft || location.x > ringLeft + span || location.y < ringBottom ||
        location.y > ringBottom + span)
        return kNoCell;
    // Counts cells from the ring's edge, then subtracts 1 so that the ring's first column is -1.
    // With the ring starting at 10 and cells of 100, x = 60 gives 0 - 1 = -1. The far edge x = 710
    // would give 7, and the cap at n + 1 = 6 makes it 5, the right ring column.
    const int x = std::min(static_cast<int>(std::floor((location.x - ringLeft) / cell)), n + 1) - 1;
    const int y = std::min(static_cast<int>(std::floor((location.y - ringBottom) / cell)), n + 1) - 1;
    const bool sideX = x < 0 || x >= n;
    const bool sideY = y < 0 || y >= n;
    if (sideX && sideY) return kNoCell;
    return CellPos{x, y};
}

bool WrapConnectModel::build(const WrapLevel& level, bool tutorial) {
    // Cleared before the core build, so a failure leaves no pairs of the previous level behind.
    pairs.clear();
    warpCells.clear();
    virtualCells.clear();
    wrapHorizontal = wrapVertical = false;
    ring = RingView();
    if (!ConnectCoreModel::build(level.board, tutorial)) return false;
    const int n = cols;
    for (const WrapPair& p : level.pairs) {
        const bool fits = isBoardCell(p.first) && isBoardCell(p.second) && !(p.first == p.second);
        if (!fits) {
            puzzles::logWarn("wrap link: pair (", p.first.x, ",", p.first.y, ") does not fit the board");
            continue;
        }
        pairs.push_back(p);
        warpCells.push_back(p.first);
        warpCells.push_back(p.second);
        // Each cell is copied beyond the edge opposite to it. For (0,2)-(4,2) on a board of 5, the
        // copy of (4,2) stands at (-1,2) and that of (0,2) at (5,2), which is where transformPos
        // maps back from.
        if (p.horizontal) {
            virtualCells.push_back(copyAt(p.second, CellPos{-1, p.second.y}, n));
            virtualCells.push_back(copyAt(p.first, CellPos{n, p.first.y}, n));
            wrapHorizontal = true;
        } else {
            virtualCells.push_back(copyAt(p.second, CellPos{p.second.x, -1}, n));
            virtualCells.push_back(copyAt(p.first, CellPos{p.first.x, n}, n));
            wrapVertical = true;
        }
    }
    guidePaths = splitGuides(solutionPaths, n);
    // Refreshes again now that the ring copies exist; the core build ran while those lists were
    // empty.
    updateCellState(false);
    return true;
}

// A step of n - 1 along an axis is a wrap step. With n = 5, (1,2) (0,2) (4,2) (3,2) splits at
// index 2 into (1,2) (0,2) (4,2) and (4,2) (3,2): the far cell ends one part and starts the next.
// A split of 0 means none was found. The new keys are running numbers, not colours.
PathMap WrapConnectModel::splitGuides(const PathMap& solution, int n) {
    PathMap guides;
    int key = 1;
    for (const auto& [colour, path] : solution) {
        size_t split = 0;
        for (size_t i = 1; i < path.size() && split == 0; ++i) {
            if (std::abs(path[i - 1].x - path[i].x) == n - 1 || std::abs(path[i - 1].y - path[i].y) == n - 1)
                split = i;
        }
        // A wrap step onto the far dot leaves nothing for a second part.
        if (split == 0 || split + 1 == path.size() || n < 3) {
            guides[key++] = path;
            continue;
        }
        guides[key++] =
            std::vector<CellPos>(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(split) + 1);
        guides[key++] = std::vector<CellPos>(path.begin() + static_cast<std::ptrdiff_t>(split), path.end());
    }
    return guides;
}

// Can return two cells, for a corner that wraps along both its row and its column.
std::vector<CellPos> WrapConnectModel::partnersOf(CellPos cell) const {
    std::vector<CellPos> out;
    for (const WrapPair& p : pairs) {
        if (p.first == cell) out.push_back(p.second);
        if (p.second == cell) out.push_back(p.first);
    }
    return out;
}

bool WrapConnectModel::isPartner(CellPos a, CellPos b) const {
    return std::any_of(pairs.begin(), pairs.end(), [&](const WrapPair& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    });
}

// The flags cover a whole axis, not a single row: with one horizontal pair, x = -1 becomes n - 1
// in all rows. On an axis without pairs the position is pulled to the nearest edge cell instead.
// Callers that care about the row must check warpCells or the pairs.
CellPos WrapConnectModel::transformPos(CellPos p) const {
    if (!isBuilt()) return p;
    auto wrap = [](int v, int n, bool wraps) {
        if (v < 0) return wraps ? n - 1 : 0;
        if (v >= n) return wraps ? 0 : n - 1;
        return v;
    };
    return CellPos{wrap(p.x, cols, wrapHorizontal), wrap(p.y, rows, wrapVertical)};
}

// b is the cell the path ends on; a wrap step from a locked cell is refused.
bool WrapConnectModel::isNeighbour(CellPos a, CellPos b) const {
    if (getDirByPos(a, b) != 4) return true;
    const ModeConnectpieceData* from = cellAt(b);
    return from != nullptr && !from->locked && isPartner(a, b);
}

// A board cell maps to itself and passes. A ring position passes only if the cell it maps to is a
// wrap cell, since transformPos alone does not check that.
bool WrapConnectModel::pressAllowedAt(CellPos touched) const {
    const CellPos t = transformPos(touched);
    return t == touched || vecContainsPos(warpCells, t);
}

PartnerCircle WrapConnectModel::partnerCircle(CellPos touched) const {
    PartnerCircle circle;
    if (currentColour == kNoColour) return circle;
    if (isFullConnect(currentColour)) {
        circle.action = PartnerCircleAction::Keep;
        return circle;
    }
    if (touched == kNoCell) return circle;
    const CellPos t = transformPos(touched);
    // A wrapped position moves by the full board size, as from (-1,2) to (4,2) with 5 columns, a
    // shift of 5. One pulled to the edge moves by 1 and a board cell by 0, so those leave the
    // circle hidden.
    if (std::abs(touched.x - t.x) == cols || std::abs(touched.y - t.y) == rows) {
        circle.action = PartnerCircleAction::Show;
        circle.cell = t;
        circle.shiftX = t.x - touched.x;
        circle.shiftY = t.y - touched.y;
    }
    return circle;
}

void WrapConnectModel::decorateViews() {
    ring = RingView();
    for (const RingCopy& copy : virtualCells) {
        // cellAt can be used without a null check because build kept only pairs whose cells are on
        // the board.
        if (cellAt(copy.cell)->isDot)
            ring.arrows.push_back(RingArrow{copy.cell, copy.ring, arrowRotation(copy.ring, cols), true});
    }
    auto hideArrows = [&](CellPos cell) {
        for (RingArrow& a : ring.arrows)
            if (a.dot == cell) a.shown = false;
    };
    for (const auto& [colour, path] : drawnPaths) {
        for (size_t i = 0; i < path.size(); ++i) {
            const CellPos p = path[i];
            if (cellAt(p)->colour == kNoColour) continue;
            // The path being drawn gets no ring squares, but its wrap steps below still get
            // strips.
            if (colour != currentColour) {
                for (const RingCopy& copy : virtualCells)
                    if (copy.cell == p) ring.squares.push_back(RingSquare{copy, colour});
            }
            CellView& v = views[static_cast<size_t>(p.x * rows + p.y)];
            // A shown segment whose previous cell is no plain neighbour is a wrap step. The test
            // for i == 0 must come first, as path[i - 1] is read after it.
            if (i == 0 || !v.segmentShown || getDirByPos(p, path[i - 1]) != 4) continue;
            const CellPos prev = path[i - 1];
            v.segmentShown = false;
            hideArrows(p);
            hideArrows(prev);
            int here = 0;
            int there = 0;
            // Both strips point outwards across their own edge. For a step from (4,2) to (0,2),
            // the strip at (0,2) gets 180, to the left, and the one at (4,2) gets 0, to the right.
            if (p.y == prev.y) {
                here = p.x == 0 ? 180 : 0;
                there = p.x == 0 ? 0 : 180;
            } else {
                here = p.y == 0 ? 90 : -90;
                there = p.y == 0 ? -90 : 90;
            }
            ring.strips.push_back(FadeStrip{p, colour, here});
            ring.strips.push_back(FadeStrip{prev, colour, there});
        }
    }
}

}  // namespace colorlink
