/*
 * Turns a level's text into a checked cell list, maps window points to grid cells and back to
 * rectangles, and runs the path game on that list. Parsing guarantees that the stored solution can
 * be drawn step by step. The model keeps two separate lists, the player's path and the revealed
 * beginning of the solution; touches change only the first and hints only the second. Both begin
 * at the start cell, and a rebuild discards both.
 */
#include "puzzles/line/cellfill/fill_model.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "puzzles/common/model_log.h"

namespace cellfill {

namespace {

// Empty pieces are kept, so a trailing comma in the cell list yields an empty piece, which the
// parser then rejects as a bad cell.
std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty() || text == "null") return pieces;
    size_t at = 0;
    while (true) {
        const size_t next = text.find(separator, at);
        pieces.emplace_back(
            text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return pieces;
}

std::optional<int> readInt(const std::string& piece) {
    // Nine characters at most keep the value within int, and the digit check below leaves
    // std::stoi nothing to throw on.
    if (piece.empty() || piece.size() > 9) return std::nullopt;
    size_t i = piece[0] == '-' ? 1 : 0;
    if (i == piece.size()) return std::nullopt;
    for (size_t k = i; k < piece.size(); ++k)
        if (piece[k] < '0' || piece[k] > '9') return std::nullopt;
    return std::stoi(piece);
}

}  // namespace

// For example "2|2|0_0,0_1,1_1" gives a 2 by 2 grid whose path goes up and then right; position
// 1,0 is not listed and stays a hole.
std::optional<FillLevel> parseFillLevel(std::string_view text) {
    const std::vector<std::string> pieces = split(text, '|');
    if (pieces.size() != 3) {
        puzzles::logWarn("cell fill: level needs three fields, has ", pieces.size());
        return std::nullopt;
    }
    std::optional<int> cols = readInt(pieces[0]);
    std::optional<int> rows = readInt(pieces[1]);
    if (!cols || !rows || *cols < 1 || *rows < 1 || *cols > kMaxFillSide || *rows > kMaxFillSide) {
        puzzles::logWarn("cell fill: no grid of \"", pieces[0], "\" by \"", pieces[1], "\"");
        return std::nullopt;
    }
    FillLevel level;
    level.cols = *cols;
    level.rows = *rows;
    for (const std::string& piece : split(pieces[2], ',')) {
        const std::vector<std::string> xy = split(piece, '_');
        // Starting at -1 lets a malformed pair fail the same bounds check as a cell off the grid.
        int x = -1;
        int y = -1;
        if (xy.size() == 2) {
            const std::optional<int> rx = readInt(xy[0]);
            const std::optional<int> ry = readInt(xy[1]);
            if (rx && ry) {
                x = *rx;
                y = *ry;
            }
        }
        if (x < 0 || y < 0 || x >= level.cols || y >= level.rows) {
            puzzles::logWarn("cell fill: bad cell \"", piece, "\"");
            return std::nullopt;
        }
        const Cell c{x, y};
        if (std::find(level.solution.begin(), level.solution.end(), c) != level.solution.end()) {
            puzzles::logWarn("cell fill: cell \"", piece, "\" listed twice");
            return std::nullopt;
        }
        // This is the neighbour test touch uses, so the solution can be replayed as touches.
        if (!level.solution.empty() && getDirFromPointToPoint(c, level.solution.back()) == 4) {
            puzzles::logWarn("cell fill: cell \"", piece, "\" is no neighbour of the one before it");
            return std::nullopt;
        }
        level.solution.push_back(c);
    }
    if (level.solution.size() < 2) {
        puzzles::logWarn("cell fill: a level needs two cells");
        return std::nullopt;
    }
    return level;
}

// Diagonal cells and a cell compared with itself also give 4.
int getDirFromPointToPoint(Cell a, Cell b) {
    if (a.x == b.x && a.y == b.y + 1) return 0;
    if (a.x == b.x && a.y == b.y - 1) return 1;
    if (a.y == b.y && a.x == b.x - 1) return 2;
    if (a.y == b.y && a.x == b.x + 1) return 3;
    return 4;
}

FillGeometry FillGeometry::make(float windowWidth, float windowHeight, int cols, int rows) {
    FillGeometry g;
    g.cols = cols;
    g.rows = rows;
    // Five columns span 5 x 156 + 4 x 24 = 876, so in a window 1080 wide the grid begins at 540 -
    // 438 = 102.
    g.originX =
        windowWidth / 2 - (kCell * static_cast<float>(cols) + kGap * static_cast<float>(cols - 1)) / 2;
    g.originY =
        windowHeight / 2 - (kCell * static_cast<float>(rows) + kGap * static_cast<float>(rows - 1)) / 2;
    return g;
}

// Each axis is resolved alone and both must hit. With the origin at 102 the first cell covers 102
// to 258 and the second begins at 282, so 270 lies in the gap and gives no cell.
Cell FillGeometry::cellAt(float x, float y) const {
    auto along = [](float v, float origin, int count) {
        if (count < 1) return -1;
        for (int i = 0; i < count; ++i) {
            const float low = origin + static_cast<float>(i) * (kCell + kGap);
            if (low <= v && v <= low + kCell) return i;
        }
        // The left and lower slack runs from the grid's edge; the right and upper one from a point
        // half a gap per cell short of it, so it reaches past the grid only on small boards.
        const float high = origin + static_cast<float>(count) * (kCell + kGap / 2);
        if (v < origin && origin - v <= kSlack) return 0;
        if (v > high && v - high <= kSlack) return count - 1;
        return -1;
    };
    const int cx = along(x, originX, cols);
    const int cy = along(y, originY, rows);
    if (cx < 0 || cy < 0) return kNoFillCell;
    return Cell{cx, cy};
}

Rect FillGeometry::square(Cell c) const {
    return Rect{centreX(c.x), centreY(c.y), kSquare, kSquare};
}

Rect FillGeometry::bridge(Cell from, Cell to) const {
    Rect r{(centreX(from.x) + centreX(to.x)) / 2, (centreY(from.y) + centreY(to.y)) / 2, 10, 10};
    // Neighbouring centres are 180 apart and a square is 134.16 wide, which leaves 45.84 between
    // the facing edges for the bar to fill exactly. Cells that are not neighbours keep the 10 by
    // 10 default.
    const float across = kCell - kSquare + kGap;
    const int dir = getDirFromPointToPoint(to, from);
    if (dir == 0 || dir == 1) {
        r.width = kSquare;
        r.height = across;
    } else if (dir == 2 || dir == 3) {
        r.width = across;
        r.height = kSquare;
    }
    return r;
}

// Everything from the previous board is dropped before the level is checked, so a failed build
// leaves the model unbuilt. Only sizes are checked here; neighbouring steps are the parser's
// guarantee. A colour index outside the table is clamped, so 12 becomes 9.
bool FillModel::build(const FillLevel& level, bool tutorial, std::optional<int> colourIndex,
                      puzzles::RandomSource* random) {
    *this = FillModel();
    if (level.cols < 1 || level.rows < 1 || level.solution.size() < 2) {
        puzzles::logWarn("cell fill: no board for an empty level");
        return false;
    }
    cols = level.cols;
    rows = level.rows;
    cells = level.solution;
    const int last = static_cast<int>(kFillPathColours.size()) - 1;
    colour = colourIndex ? std::clamp(*colourIndex, 0, last) : random ? random->intIn(0, last) : 0;
    drawn = {cells.front()};
    isTutorial = tutorial;
    return true;
}

bool FillModel::isLevelCell(Cell c) const {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

int FillModel::indexInPath(Cell c) const {
    auto it = std::find(drawn.begin(), drawn.end(), c);
    return it == drawn.end() ? -1 : static_cast<int>(it - drawn.begin());
}

FillTouchResult FillModel::touch(Cell c) {
    FillTouchResult result;
    if (!isBuilt() || over || !isLevelCell(c)) return result;
    // Done before the neighbour test, so even a touch that cannot extend the path ends the
    // demonstration.
    if (isTutorial) {
        result.stopDemo = true;
        isTutorial = false;
    }
    const int at = indexInPath(c);
    if (at < 0) {
        if (getDirFromPointToPoint(c, drawn.back()) == 4) return result;
        drawn.push_back(c);
        // Only an extension sounds; cutting back is silent.
        result.sound = kSoundStep;
    } else if (at + 1 < static_cast<int>(drawn.size())) {
        // The touched cell stays as the new end: touching index 1 of a five-cell path leaves two
        // cells. The start cell therefore can never be removed, and drawn.back() is valid on a
        // built board.
        drawn.resize(static_cast<size_t>(at) + 1);
    }
    result.redraw = true;
    // The path holds only level cells and none twice, so equal sizes mean every cell is visited.
    // Any complete route wins, not just the stored one, and the win sound replaces the step sound.
    if (drawn.size() == cells.size()) {
        over = true;
        result.won = true;
        result.sound = kSoundWin;
    }
    return result;
}

bool FillModel::hasHint() const {
    return isBuilt() && !over && hinted.size() < cells.size();
}

// The player's path plays no part here. With 12 cells the calls reveal 5, 10 and then 12 cells and
// return 4, 5 and 2 steps; a further call returns none.
std::vector<std::pair<Cell, Cell>> FillModel::hint() {
    std::vector<std::pair<Cell, Cell>> steps;
    if (!hasHint()) return steps;
    const size_t upTo = std::min(cells.size(), hinted.size() + kHintBatch);
    hinted.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(upTo));
    // The step index survives between calls, so the second batch begins with the pair joining the
    // last cell shown before to the first new one.
    for (; step + 1 < static_cast<int>(hinted.size()); ++step)
        steps.emplace_back(hinted[static_cast<size_t>(step)], hinted[static_cast<size_t>(step) + 1]);
    return steps;
}

void FillModel::resetLevel() {
    if (!isBuilt() || over) return;
    // The revealed cells and the step index stay, so the next hint continues where the last one
    // stopped.
    drawn = {cells.front()};
}

}  // namespace cellfill
