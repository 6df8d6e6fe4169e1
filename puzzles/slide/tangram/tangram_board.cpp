/*
 * Decides whether a held tangram piece fits the open triangles under it, and works out where
 * pieces sit in the tray and how large. Board turns a level into world units once, when it is
 * built, and hands fitTriangles to the shared tray board as its fit test. fitTriangles looks for
 * one triangle per unit of the piece, then isSameShape compares the picks with the piece through
 * shapeKeys.
 */
#include "puzzles/slide/tangram/tangram_board.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace tangram {
namespace {

using Key = std::pair<int, int>;

// Keys are whole-number offsets from the smallest x and y, so shapes compare wherever they stand:
// (10.7, 5.2) and (40.9, 5.9) give (0, 0) and (30, 0). Points that land on one key raise its
// count.
std::map<Key, int> shapeKeys(const std::vector<Point>& points) {
    int mx = 1000000;
    int my = 1000000;
    std::vector<Key> raw;
    for (const Point& p : points) {
        // Truncation toward zero, clamped so a wild position cannot overflow the int.
        const int x = static_cast<int>(std::clamp(std::trunc(p.x), -1e8, 1e8));
        const int y = static_cast<int>(std::clamp(std::trunc(p.y), -1e8, 1e8));
        raw.push_back({x, y});
        mx = std::min(mx, x);
        my = std::min(my, y);
    }
    std::map<Key, int> keys;
    for (const Key& k : raw) ++keys[{k.first - mx, k.second - my}];
    return keys;
}

}  // namespace

double countFactor(int pieces) {
    if (pieces <= 4) return 0.44;
    switch (pieces) {
        case 5:
            return 0.40;
        case 6:
            return 0.38;
        case 7:
            return 0.37;
        case 8:
        case 9:
            return 0.35;
        default:
            return 0.34;
    }
}

double trayScale(const Sizes& sizes, int pieces) {
    return sizes.traySize != 0 ? sizes.traySize * sizes.boardScale : sizes.boardScale * countFactor(pieces);
}

// Up to four pieces share one row at t. Beyond that the row at t + 90 takes three of five, four of
// six or seven and five of eight or more; the rest go to t - 90.
Point trayPosition(int i, int n, double w, double t) {
    if (n <= 4) return {115.0 * i + w * (i + 1) / 7.6, t};
    if (n == 5)
        return i <= 2 ? Point{170.0 * i + w * (i + 1) / 6.0, t + 90} : Point{w * (i - 2) / 3.0, t - 90};
    if (n == 6)
        return i <= 3 ? Point{125.0 * i + w * (i + 1) / 8.0, t + 90}
                      : Point{240.0 * (i - 4) + w * (i - 3) / 4.0, t - 90};
    if (n == 7)
        return i <= 3 ? Point{120.0 * i + w * (i + 1) / 8.0, t + 90}
                      : Point{w * (i - 3) / 3.9 - 20.0 * (i - 4), t - 90};
    if (i <= 4) return {80.0 * i + w * (i + 1) / 8.5, t + 90};
    if (n == 8) return {60.0 * (i - 5) + w * (i - 4) / 4.5, t - 90};
    if (n == 9) return {15.0 * (i - 5) + w * (i - 4) / 5.0, t - 90};
    return {80.0 * (i - 5) + w * (i - 4) / 8.5, t - 90};
}

bool isSameShape(const std::vector<Point>& a, const std::vector<Point>& b) {
    if (a.size() != b.size()) return false;
    const std::map<Key, int> ka = shapeKeys(a);
    const std::map<Key, int> kb = shapeKeys(b);
    for (const auto& [key, count] : ka) {
        bool matched = false;
        for (const auto& [other, otherCount] : kb) {
            // Key (30, 0) accepts (28, -2) to (31, 1), which absorbs small placement and
            // truncation differences. The window is lopsided, so swapping a and b can change the
            // answer.
            if (other.first >= key.first - 2 && other.first <= key.first + 1 &&
                other.second >= key.second - 2 && other.second <= key.second + 1 && otherCount == count) {
                matched = true;
                break;
            }
        }
        if (!matched) return false;
    }
    return true;
}

Preview fitTriangles(const tray::Board& board, const Piece& piece, Point origin) {
    Preview preview;
    const std::vector<tray::Cell>& cells = board.cells();
    std::vector<Point> units;
    std::vector<Point> found;
    for (std::size_t k = 0; k < piece.offsets.size(); ++k) {
        const Point u{origin.x + piece.offsets[k].x, origin.y + piece.offsets[k].y};
        const int rotation = cells[static_cast<std::size_t>(piece.solution[k])].rotation;
        units.push_back(u);
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int cell = static_cast<int>(i);
            if (board.occupant(cell) != 0 || cells[i].rotation != rotation) continue;
            if (tray::distance(cells[i].pos, u) > board.reach()) continue;
            // A triangle an earlier unit took is not taken twice: the piece then lacks a triangle
            // and does not fit (a piece held off its place reaches its neighbours first).
            if (std::find(preview.cells.begin(), preview.cells.end(), cell) == preview.cells.end()) {
                preview.cells.push_back(cell);
                found.push_back(cells[i].pos);
            }
            // The scan stops at the first match even when it was taken; found then stays shorter
            // than units and isSameShape fails on size.
            break;
        }
    }
    // Two empty lists would pass as the same shape, hence the check on found. The cells list can
    // hold picks while fits is false.
    preview.fits = !found.empty() && isSameShape(units, found);
    return preview;
}

namespace {

// Keeps the level's order, so one number indexes both level.cells and the board's cells.
std::vector<tray::Cell> worldCells(const Level& level, double scale, Point origin) {
    std::vector<tray::Cell> out;
    out.reserve(level.cells.size());
    for (const Unit& u : level.cells)
        out.push_back(
            {{origin.x + u.pos.x * scale, origin.y + u.pos.y * scale}, u.piece(), false, u.rotation});
    return out;
}

std::vector<Point> worldAnchors(const Level& level, double scale, Point origin) {
    std::vector<Point> out;
    for (const Point& a : level.anchors) out.push_back({origin.x + a.x * scale, origin.y + a.y * scale});
    return out;
}

}  // namespace

// The last argument follows the board scale: 70 units at 0.85, 35 at 0.425.
Board::Board(const Level& level, const std::vector<int>& trayTags, double boardScale, Point boardOrigin)
    : tray::Board(worldCells(level, boardScale, boardOrigin), worldAnchors(level, boardScale, boardOrigin),
                  trayTags, &fitTriangles, boardScale / 0.85 * 70.0) {}

}  // namespace tangram
