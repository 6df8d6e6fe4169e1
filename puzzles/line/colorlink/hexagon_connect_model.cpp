/*
 * Reads hexagon levels from numeric tags, maps cells to screen positions and back, and supplies
 * the hexagon rules to the core model. Decoding sorts the tags into ordered paths and rejects a
 * level unless they cover the board exactly. During play, a drag that skips cells goes through
 * fillGap, which builds a wall grid, runs the route search on it and colours the cells found. The
 * decoder, the drawing geometry and the model all rely on the same test for which cells exist.
 */
#include "puzzles/line/colorlink/hexagon_connect_model.h"

#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "puzzles/common/model_log.h"
#include "puzzles/line/colorlink/hex_path_search.h"

namespace colorlink {

namespace {

// On an odd board each odd column lacks its top cell: 25 - 2 = 23 cells for size 5, but the full
// 16 for size 4.
int hexCellCount(int n) {
    return n * n - (n % 2 == 1 ? n / 2 : 0);
}

}  // namespace

bool isHexCell(int n, CellPos p) {
    if (p.x < 0 || p.y < 0 || p.x >= n || p.y >= n) return false;
    return !(n % 2 == 1 && p.x % 2 == 1 && p.y == n - 1);
}

// The result does not depend on the order of the two cells: (1,2) to (2,3) passes with dy 1 from
// the odd column, and the way back passes with dy -1 from the even one.
bool isValidDir(CellPos a, CellPos b) {
    const int dx = b.x - a.x;
    const int dy = b.y - a.y;
    if (dx == 0) return dy == 1 || dy == -1;
    if (dx != 1 && dx != -1) return false;
    return dy == 0 || dy == (a.x % 2 != 0 ? 1 : -1);
}

std::string hexLevelFile(int number) {
    return "Game_ConnectHexagon/level" + std::to_string(number) + ".csb";
}

std::optional<ConnectLevel> decodeHexLevel(const std::vector<int>& tags) {
    std::map<int, CellPos> byKey;
    for (int tag : tags) {
        if (tag < 110000) {
            puzzles::logWarn("hexagon link: tag ", tag, " names no cell");
            return std::nullopt;
        }
        // Tag 320104 gives key 104, which is colour 0 and order 4, at cell (2,1).
        const int key = tag % 10000;
        if (key / 100 < 1 || key / 100 > kMaxPaths) {
            puzzles::logWarn("hexagon link: tag ", tag, " names no colour");
            return std::nullopt;
        }
        // The map sorts by key, so cells come out colour by colour in path order, whatever the
        // child order. A row digit of 0 gives y -1 here and is rejected by isHexCell below.
        byKey[key] = CellPos{tag / 100000 - 1, (tag % 100000) / 10000 - 1};
    }
    // Rounding makes up for the missing cells: 23 keys give 4.80, which becomes 5.
    const int n = static_cast<int>(std::sqrt(static_cast<double>(byKey.size())) + 0.5);
    if (n < 2 || n > kMaxHexBoardSize) {
        puzzles::logWarn("hexagon link: no board for ", byKey.size(), " cells");
        return std::nullopt;
    }
    ConnectLevel level;
    level.size = n;
    std::set<std::pair<int, int>> used;
    for (const auto& [key, p] : byKey) {
        if (!isHexCell(n, p) || !used.insert({p.x, p.y}).second) {
            puzzles::logWarn("hexagon link: key ", key, " at (", p.x, ",", p.y,
                             ") is off the board or taken");
            return std::nullopt;
        }
        std::vector<CellPos>& path = level.solutionPaths[key / 100 - 1];
        if (!path.empty() && !isValidDir(path.back(), p)) {
            puzzles::logWarn("hexagon link: key ", key, " is no neighbour of the cell before it");
            return std::nullopt;
        }
        path.push_back(p);
    }
    // The cells in the set are distinct and on the board, so an equal count means full cover.
    if (static_cast<int>(used.size()) != hexCellCount(n)) {
        puzzles::logWarn("hexagon link: paths cover ", used.size(), " of ", hexCellCount(n), " cells");
        return std::nullopt;
    }
    for (const auto& [colour, path] : level.solutionPaths) {
        if (path.size() < 2) {
            puzzles::logWarn("hexagon link: path ", colour, " has one cell");
            return std::nullopt;
        }
    }
    return level;
}

HexGeometry HexGeometry::make(float windowWidth, float boardBottom, int n) {
    HexGeometry g;
    if (n < 1) return g;
    g.n = n;
    g.scale = 915.0f / static_cast<float>(171 * n + 60);
    g.left = (windowWidth - 915) / 2;
    g.bottom = boardBottom;
    return g;
}

Point HexGeometry::centre(CellPos p) const {
    // At scale 1, with left 0, cell (0,0) is centred at x 115.5 and 95 above the bottom, and cell
    // (1,0) at x 286.5 and 190 above it.
    const double s = scale;
    const double x = left + 115.5 * s + 171 * s * p.x;
    const double y = p.x % 2 == 0 ? bottom + 95 * s + 194 * s * p.y : bottom + 190 * s + 194.5 * s * p.y;
    return Point{static_cast<float>(x), static_cast<float>(y)};
}

CellPos HexGeometry::cellAt(Point location) const {
    // A flat-topped hexagon 171 apart in its row has an outer radius of 171 / 1.5.
    const float reach = 114 * scale;
    CellPos best = kNoCell;
    float bestDistance = std::numeric_limits<float>::max();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            if (!isHexCell(n, {x, y})) continue;
            const Point c = centre({x, y});
            const float d = std::hypot(location.x - c.x, location.y - c.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = CellPos{x, y};
            }
        }
    }
    // The reach is tested only on the nearest centre, because the circles of neighbouring cells
    // overlap.
    return bestDistance <= reach ? best : kNoCell;
}

float HexGeometry::segmentRotation(Point here, Point previous) {
    const double dx = here.x - previous.x;
    const double dy = here.y - previous.y;
    if (dx == 0 && dy == 0) return 0;
    // A previous point straight above gives 0 and one to the right gives 90, so the segment must
    // be drawn pointing up.
    return static_cast<float>(57.29578 * std::atan2(-dx, -dy));
}

std::vector<CellPos> HexagonConnectModel::completionNeighbours(CellPos p) const {
    std::vector<CellPos> around = {{p.x, p.y + 1}, {p.x, p.y - 1}, {p.x + 1, p.y}, {p.x - 1, p.y}};
    if (p.x % 2 != 0) {
        around.push_back({p.x - 1, p.y + 1});
        around.push_back({p.x + 1, p.y + 1});
    } else {
        around.push_back({p.x - 1, p.y - 1});
        around.push_back({p.x + 1, p.y - 1});
    }
    return around;
}

int HexagonConnectModel::winCellCount() const {
    return hexCellCount(cols);
}

std::vector<int> HexagonConnectModel::initCollide(CellPos start, CellPos end) const {
    std::vector<int> grid(static_cast<size_t>(cols * rows), kGridFree);
    for (int x = 0; x < cols; ++x) {
        for (int y = 0; y < rows; ++y) {
            const CellPos p{x, y};
            const ModeConnectpieceData* c = cellAt(p);
            // The search knows only a square grid, so the missing cells have to be walls to keep
            // routes off them.
            if (c == nullptr || c->colour != kNoColour) grid[static_cast<size_t>(x * rows + y)] = kGridWall;
        }
    }
    // The ends are marked after the walls, so their own colour cannot block them.
    if (isBoardCell(start)) grid[static_cast<size_t>(start.x * rows + start.y)] = kGridStart;
    if (isBoardCell(end)) grid[static_cast<size_t>(end.x * rows + end.y)] = kGridEnd;
    return grid;
}

std::vector<CellPos> HexagonConnectModel::findPath(CellPos start, CellPos end) const {
    if (!isBoardCell(start) || !isBoardCell(end)) return {};
    return APath::findPath(initCollide(start, end), cols, start, end);
}

void HexagonConnectModel::fillGap(CellPos target) {
    ModeConnectpieceData* goal = cellAt(target);
    if (goal == nullptr || goal->isDot) return;
    const std::vector<CellPos> route = findPath(lastCell, target);
    // An empty route means the target is walled off, and a single cell means the drag is already
    // there; both leave the path and lastCell as they were.
    if (route.size() < 2) return;
    // Skips route[0], which is lastCell itself. The target may already carry another colour, so
    // the old colour is saved before it is overwritten.
    for (size_t i = 1; i < route.size(); ++i) {
        ModeConnectpieceData& c = *cellAt(route[i]);
        c.savedColour = c.colour;
        c.colour = currentColour;
        addPosToMap(route[i], currentColour);
    }
    lastCell = target;
}

bool HexagonConnectModel::checkIsFull(std::vector<CellPos>& empty) const {
    // The counts must match because the loop below looks only at drawn paths and would not notice
    // a colour without one.
    if (!isBuilt() || drawnPaths.size() != solutionPaths.size()) return false;
    for (const auto& [colour, path] : drawnPaths) {
        if (!isFullConnect(colour)) return false;
    }
    for (int x = 0; x < cols; ++x) {
        for (int y = 0; y < rows; ++y) {
            const ModeConnectpieceData* c = cellAt({x, y});
            // Cells are appended without clearing the list, so the caller should pass an empty
            // one.
            if (c != nullptr && c->colour == kNoColour) empty.push_back(CellPos{x, y});
        }
    }
    return true;
}

}  // namespace colorlink
