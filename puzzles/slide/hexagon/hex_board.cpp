/*
 * Supplies the hexagon rules that the shared tray board and the layer build on. Level cells become
 * tray cells, and fitHexagons goes to the tray board as its fit test along with the reach. Scale,
 * tray places and row colours are pure functions of their arguments, so they hold no state between
 * calls.
 */
#include "puzzles/slide/hexagon/hex_board.h"

#include <algorithm>
#include <cmath>

namespace hexagon {
namespace {

// Keeps the level's order, so index i means the same cell in the level, in the tray board and in
// rowColours.
std::vector<tray::Cell> trayCells(const std::vector<CellData>& cells) {
    std::vector<tray::Cell> out;
    out.reserve(cells.size());
    for (const CellData& c : cells) out.push_back({c.pos, c.piece(), c.fixed(), 0});
    return out;
}

}  // namespace

double countFactor(int pieces) {
    if (pieces <= 4) return 0.44;
    switch (pieces) {
        case 5:
            return 0.35;
        case 6:
            return 0.37;
        case 7:
            return 0.36;
        case 8:
            return 0.35;
        default:
            return 0.34;
    }
}

// Up to five pieces share one line at height t; more split into rows 90 above and below it. Six or
// seven put four on top, eight or more put five. With n = 6 and w = 1080, pieces 4 and 5 land at x
// = 270 and 780 in the lower row.
Point trayPosition(int i, int n, double w, double t) {
    if (n <= 4) return {125.0 * i + w * (i + 1) / 8.0, t};
    if (n == 5) return {110.0 * i + w * (i + 1) / 10.5, t};
    if (n == 6 || n == 7) {
        if (i <= 3) return {125.0 * i + w * (i + 1) / 8.0, t + 90};
        if (n == 6) return {240.0 * (i - 4) + w * (i - 3) / 4.0, t - 90};
        return {w * (i - 3) / 3.9 - 20.0 * (i - 4), t - 90};
    }
    if (i <= 4) return {80.0 * i + w * (i + 1) / 8.5, t + 90};
    if (n == 8) return {60.0 * (i - 5) + w * (i - 4) / 4.5, t - 90};
    if (n == 9) return {15.0 * (i - 5) + w * (i - 4) / 5.0, t - 90};
    return {80.0 * (i - 5) + w * (i - 4) / 8.5, t - 90};
}

std::vector<int> rowColours(const std::vector<CellData>& cells) {
    std::vector<double> ys;
    for (const CellData& c : cells) ys.push_back(c.pos.y);
    std::sort(ys.begin(), ys.end());
    std::vector<double> rows;
    for (double y : ys) {
        // Compares with the first y of the row, not the previous one: 0, 1.5 and 3 give rows at 0
        // and 3.
        if (rows.empty() || y - rows.back() > 2.0) rows.push_back(y);
    }
    std::vector<int> out(cells.size(), 0);
    int counter = 0;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // Cycles 1, 2, 3, 1 from the highest row down. A row of fixed cells still advances it,
        // though those cells keep 0.
        counter = counter % 3 + 1;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i].fixed() && std::abs(cells[i].pos.y - *row) <= 2.0) out[i] = counter;
        }
    }
    return out;
}

Preview fitHexagons(const tray::Board& board, const Piece& piece, Point origin) {
    Preview preview;
    const std::vector<tray::Cell>& cells = board.cells();
    for (const Point& offset : piece.offsets) {
        const Point h{origin.x + offset.x, origin.y + offset.y};
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const int cell = static_cast<int>(i);
            if (board.occupant(cell) != 0 ||
                std::find(preview.cells.begin(), preview.cells.end(), cell) != preview.cells.end()) {
                continue;
            }
            if (tray::distance(cells[i].pos, h) > board.reach()) continue;
            // The cells found so far stay in the preview, with fits still false.
            if (cells[i].fixed) return preview;
            preview.cells.push_back(cell);
            break;
        }
    }
    // A hexagon adds at most one cell, so equal sizes mean that none went without.
    preview.fits = preview.cells.size() == piece.offsets.size();
    return preview;
}

Board::Board(const Level& level, const std::vector<int>& trayTags)
    : tray::Board(trayCells(level.cells), level.anchors, trayTags, &fitHexagons, kFitRadius) {}

}  // namespace hexagon
