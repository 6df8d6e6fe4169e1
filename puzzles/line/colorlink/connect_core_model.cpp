/*
 * Runs a colour-link board with bridge cells, turning presses, drags and releases into stored
 * paths, cell colours and drawable views. After a successful build(), touchBegan() sets
 * currentColour, touchMove() grows or cuts that colour's path, and touchEnd() completes it,
 * commits it and tests for a win. During a drag the crossed paths stay whole in drawnPaths and are
 * only drawn as cut; updateCellState(true) makes the loss real. The hint replays a solution path
 * through the same three calls, so it obeys the rules of a finger drag. A lock on a path's first
 * cell carries that path through a reset.
 */
#include "puzzles/line/colorlink/connect_core_model.h"

#include <algorithm>
#include <cstdlib>

#include "puzzles/common/model_log.h"

namespace colorlink {

namespace {

// A bridge can carry two colours at once, one in each lane, so a match in either lane counts.
bool laneHolds(const ModeConnectpieceData& c, int colour) {
    return c.laneH == colour || c.laneV == colour;
}

bool inLine(CellPos a, CellPos b) {
    return a.x == b.x || a.y == b.y;
}

}  // namespace

// Everything from the previous level is dropped first, even when the new size is then refused.
bool ConnectCoreModel::build(const ConnectLevel& level, bool tutorial) {
    *this = ConnectCoreModel();
    if (level.size < 1 || level.size > kMaxBoardSize) {
        puzzles::logWarn("colour link: no board for size ", level.size);
        return false;
    }
    cols = rows = level.size;
    solutionPaths = level.solutionPaths;
    guidePaths = solutionPaths;
    bridgeCells = level.bridgeCells;
    // Cells are stored column by column at index x * rows + y: on a 5 by 5 board (2,3) is element
    // 13. The views share this index, so both vectors must keep the same size.
    cells.resize(static_cast<size_t>(cols * rows));
    views.resize(cells.size());
    for (int x = 0; x < cols; ++x) {
        for (int y = 0; y < rows; ++y) {
            ModeConnectpieceData& c = cells[static_cast<size_t>(x * rows + y)];
            c.col = x;
            c.row = y;
        }
    }
    // The dots are the two ends of each solution path, and front() and back() need at least one
    // cell there. A cell that is already a dot keeps its first colour, which also covers a path
    // whose two ends are the same cell.
    for (const auto& [colour, path] : solutionPaths) {
        for (CellPos end : {path.front(), path.back()}) {
            ModeConnectpieceData* c = cellAt(end);
            if (c == nullptr || c->isDot) continue;
            c->isDot = true;
            c->colour = c->savedColour = colour;
        }
    }
    // This must follow the dot loop: a bridge listed on a dot's cell stays a plain dot, and one
    // off the board is skipped.
    for (CellPos b : bridgeCells) {
        if (ModeConnectpieceData* c = cellAt(b)) c->isBridge = !c->isDot;
    }
    isTutorial = tutorial;
    updateCellState(false);
    return true;
}

bool ConnectCoreModel::isBoardCell(CellPos p) const {
    return p.x >= 0 && p.y >= 0 && p.x < cols && p.y < rows;
}

// Gives null off the board, so a position from outside needs a null test. Cells of stored paths
// are dereferenced directly in many places, which relies on paths holding board cells only.
ModeConnectpieceData* ConnectCoreModel::cellAt(CellPos p) {
    return isBoardCell(p) ? &cells[static_cast<size_t>(p.x * rows + p.y)] : nullptr;
}

const ModeConnectpieceData* ConnectCoreModel::cellAt(CellPos p) const {
    return isBoardCell(p) ? &cells[static_cast<size_t>(p.x * rows + p.y)] : nullptr;
}

const ModeConnectpieceData* ConnectCoreModel::getModeConnectpieceDataByPos(CellPos p) const {
    const ModeConnectpieceData* c = cellAt(p);
    if (c == nullptr) puzzles::logWarn("colour link: no cell at (", p.x, ",", p.y, ")");
    return c;
}

// Pulls a position beyond the edge to the nearest border cell, so a drag that slides off still
// steers the path: on a 5 by 5 board (-1,7) becomes (0,4). The inner max keeps the upper bound of
// clamp from dropping below 0 when there is no board.
CellPos ConnectCoreModel::transformPos(CellPos p) const {
    return CellPos{std::clamp(p.x, 0, std::max(cols - 1, 0)), std::clamp(p.y, 0, std::max(rows - 1, 0))};
}

// Tells on which side of a the cell b lies: 0 for x one higher, 1 for x one lower, 2 for y one
// lower, 3 for y one higher. Equal, diagonal or distant cells give 4.
int ConnectCoreModel::getDirByPos(CellPos a, CellPos b) {
    if (a.y == b.y && a.x == b.x - 1) return 0;
    if (a.y == b.y && a.x == b.x + 1) return 1;
    if (a.x == b.x && a.y == b.y + 1) return 2;
    if (a.x == b.x && a.y == b.y - 1) return 3;
    return 4;
}

bool ConnectCoreModel::vecContainsPos(const std::vector<CellPos>& list, CellPos p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

// Accepts only a single diagonal step and appends the two cells that touch both ends: (1,1) to
// (2,2) gives (2,1), then (1,2). Earlier content of out is kept.
bool ConnectCoreModel::isAcrossPoint(CellPos from, CellPos to, std::vector<CellPos>& out) {
    if (std::abs(from.x - to.x) != 1 || std::abs(from.y - to.y) != 1) return false;
    out.push_back(CellPos{to.x, from.y});
    out.push_back(CellPos{from.x, to.y});
    return true;
}

// The order is a priority, since touchEnd() takes the first cell that fits. Some of these may lie
// off the board; the caller filters them out.
std::vector<CellPos> ConnectCoreModel::completionNeighbours(CellPos p) const {
    return {{p.x, p.y + 1}, {p.x, p.y - 1}, {p.x + 1, p.y}, {p.x - 1, p.y}};
}

// A bridge counts twice because two paths run through it: a 5 by 5 board with 2 bridges needs 27
// path cells.
int ConnectCoreModel::winCellCount() const {
    return cols * rows + static_cast<int>(bridgeCells.size());
}

void ConnectCoreModel::addPosToMap(CellPos p, int colour) {
    drawnPaths[colour].push_back(p);
}

// Bridges are never locked themselves, so the first cell of the path in a lane answers for that
// lane.
bool ConnectCoreModel::pathStartsLocked(int colour) const {
    auto it = drawnPaths.find(colour);
    if (it == drawnPaths.end() || it->second.empty()) return false;
    const ModeConnectpieceData* c = cellAt(it->second.front());
    return c != nullptr && c->locked;
}

// A dot keeps its colour whatever happens to its path. On a bridge only a lane holding this colour
// is cleared, so the path crossing it is untouched.
void ConnectCoreModel::emptyCellOf(ModeConnectpieceData& c, int colour) {
    if (c.isDot) return;
    if (c.isBridge) {
        if (c.laneH == colour) c.laneH = kNoColour;
        if (c.laneV == colour) c.laneV = kNoColour;
    } else {
        c.colour = kNoColour;
    }
}

// Gives back what the cell held before the running drag entered it, so a crossed path regains its
// colour when the finger retreats.
void ConnectCoreModel::restoreCellOf(ModeConnectpieceData& c, int colour) {
    if (c.isDot) return;
    if (c.isBridge) {
        if (c.laneV == colour) c.laneV = c.laneVSaved;
        if (c.laneH == colour) c.laneH = c.laneHSaved;
    } else {
        c.colour = c.savedColour;
    }
}

// Keeps the path up to the first occurrence of p. A locked cell is never removed.
bool ConnectCoreModel::removeTail(CellPos p, int colour, bool restore) {
    auto it = drawnPaths.find(colour);
    if (it == drawnPaths.end()) return false;
    std::vector<CellPos>& path = it->second;
    auto at = std::find(path.begin(), path.end(), p);
    if (at == path.end()) return false;
    // All locks are checked before any cell changes, so a refusal leaves the path and its cells as
    // they were. The cell p is not tested because it stays.
    for (auto r = at + 1; r != path.end(); ++r) {
        if (cellAt(*r)->locked) {
            puzzles::logWarn("colour link: refused to cut locked path ", colour);
            return false;
        }
    }
    for (auto r = at + 1; r != path.end(); ++r) {
        ModeConnectpieceData& c = *cellAt(*r);
        if (restore)
            restoreCellOf(c, colour);
        else
            emptyCellOf(c, colour);
    }
    // The cell p becomes the new end: cutting A B C D at B leaves A B.
    path.erase(at + 1, path.end());
    return true;
}

// For backing up within a drag, where the overwritten colours must return.
void ConnectCoreModel::cutMapWithPos(CellPos p, int colour) {
    removeTail(p, colour, true);
}

// For a new press, a failed guide or a reset, where the dropped cells become empty.
void ConnectCoreModel::deleteMapWithPos(CellPos p, int colour) {
    removeTail(p, colour, false);
}

// The size test stops a lone starting dot, which is both first and last, from counting as joined.
// Colours are not compared here; checkIsWin() does that.
bool ConnectCoreModel::isFullConnect(int colour) const {
    auto it = drawnPaths.find(colour);
    if (it == drawnPaths.end() || it->second.size() < 2) return false;
    const ModeConnectpieceData* first = cellAt(it->second.front());
    const ModeConnectpieceData* last = cellAt(it->second.back());
    return first != nullptr && last != nullptr && first->isDot && last->isDot;
}

// The count alone is not trusted: every solution colour must be joined from its own dot too.
bool ConnectCoreModel::checkIsWin() const {
    if (!isBuilt() || solutionPaths.empty()) return false;
    size_t total = 0;
    for (const auto& [colour, path] : drawnPaths) total += path.size();
    if (total != static_cast<size_t>(winCellCount())) return false;
    for (const auto& [colour, path] : solutionPaths) {
        if (!isFullConnect(colour)) return false;
        // at() cannot throw here, as isFullConnect() has just found this colour in drawnPaths.
        const auto& drawn = drawnPaths.at(colour);
        if (cellAt(drawn.front())->colour != colour || cellAt(drawn.back())->colour != colour) return false;
    }
    return true;
}

// On a bridge with two usable lanes the horizontal one wins.
int ConnectCoreModel::pressColour(const ModeConnectpieceData& c) const {
    if (!c.isBridge) return c.colour;
    // A lane whose path is locked is not taken up: pressing it would cut the hinted path.
    if (c.laneH != kNoColour && !pathStartsLocked(c.laneH)) return c.laneH;
    if (c.laneV != kNoColour && !pathStartsLocked(c.laneV)) return c.laneV;
    return kNoColour;
}

// Changes nothing, so chooseHint() can ask in advance whether the press made by hint() would be
// taken. While a drag runs, every further press is refused.
bool ConnectCoreModel::pressAccepted(CellPos p) const {
    if (!isBuilt() || won || currentColour != kNoColour || p == kNoCell) return false;
    if (!pressAllowedAt(p)) return false;
    const ModeConnectpieceData* c = cellAt(transformPos(p));
    if (c == nullptr || c->isEmpty()) return false;
    // The tutorial takes a press only at the start of the first guide path, or at its far end when
    // the guide is reversible. The lock test applies outside the tutorial only.
    if (isTutorial) {
        if (guidePaths.empty() || guidePaths.begin()->second.empty()) return false;
        const std::vector<CellPos>& guide = guidePaths.begin()->second;
        const CellPos at = transformPos(p);
        if (!(guide.front() == at) && !(guideReversible(guide) && guide.back() == at)) return false;
    } else if (c->locked) {
        return false;
    }
    const int colour = pressColour(*c);
    if (colour == kNoColour) return false;
    if (c->isDot) return true;
    // A coloured cell outside its colour's path would start a drag away from the path's end.
    auto it = drawnPaths.find(colour);
    return it != drawnPaths.end() && vecContainsPos(it->second, transformPos(p));
}

PressResult ConnectCoreModel::touchBegan(CellPos p) {
    PressResult result;
    if (!pressAccepted(p)) return result;
    p = transformPos(p);
    ModeConnectpieceData& c = *cellAt(p);
    result.guideTaken = isTutorial;
    lastCell = p;
    currentColour = pressColour(c);
    // A colour without a path starts one here. A dot drops its colour's old path and starts again
    // from the pressed end. Any other cell keeps the path up to itself: pressing C in A B C D E
    // leaves A B C.
    auto it = drawnPaths.find(currentColour);
    if (it == drawnPaths.end()) {
        addPosToMap(p, currentColour);
    } else if (c.isDot) {
        // Must be read before the path is erased; a lone dot has no line to cut and stays silent.
        result.cutSound = it->second.size() >= 2;
        for (CellPos q : it->second) emptyCellOf(*cellAt(q), currentColour);
        drawnPaths.erase(it);
        addPosToMap(p, currentColour);
    } else {
        deleteMapWithPos(p, currentColour);
    }
    result.accepted = true;
    updateCellState(false);
    return result;
}

// A path may not turn on a bridge: after (1,2) and a bridge at (2,2) it can go on to (3,2) but not
// to (2,3).
bool ConnectCoreModel::leavesBridgeStraight(const std::vector<CellPos>& path, CellPos target) const {
    if (path.size() < 2 || !cellAt(path.back())->isBridge) return true;
    return inLine(path[path.size() - 2], target);
}

// The lane follows from the side of entry: coming from the same column takes the vertical one. The
// other lane is left alone, which is what lets two paths cross, and the replaced colour is saved
// for a retreat.
bool ConnectCoreModel::enterBridge(ModeConnectpieceData& b, CellPos from) {
    const bool vertical = b.col == from.x;
    int& lane = vertical ? b.laneV : b.laneH;
    int& saved = vertical ? b.laneVSaved : b.laneHSaved;
    // Taking a lane from a locked path would cut it at the release.
    if (lane != kNoColour && pathStartsLocked(lane)) return false;
    saved = lane;
    lane = currentColour;
    return true;
}

// enterBridge() changes a lane, so it runs after the straightness and lock tests. The path and
// lastCell change only once the step is accepted, so a false result leaves everything as it was. A
// dot of another colour blocks the way.
bool ConnectCoreModel::stepOnto(CellPos target) {
    std::vector<CellPos>& path = drawnPaths[currentColour];
    if (!leavesBridgeStraight(path, target)) return false;
    ModeConnectpieceData& q = *cellAt(target);
    if (q.locked) return false;
    if (q.isDot) {
        if (q.colour != currentColour) return false;
    } else if (q.isBridge) {
        if (!enterBridge(q, path.back())) return false;
    } else {
        q.savedColour = q.colour;
        q.colour = currentColour;
    }
    addPosToMap(target, currentColour);
    lastCell = target;
    return true;
}

// Handles a finger that has skipped cells by looking for one cell between lastCell and p.
void ConnectCoreModel::fillGap(CellPos p) {
    std::vector<CellPos>& path = drawnPaths[currentColour];
    std::vector<CellPos> candidates;
    fillInCandidates(lastCell, p, candidates);
    // The first usable candidate ends the loop, so a move adds at most that cell and p. With
    // lastCell (1,1), p (2,2) and a free candidate (2,1), the path gains (2,1) and then tries
    // (2,2), provided isNeighbour() accepts that pair.
    for (CellPos cand : candidates) {
        ModeConnectpieceData* f = cellAt(cand);
        if (f == nullptr || f->locked || vecContainsPos(path, cand)) continue;
        if (f->isDot) {
            if (f->colour != currentColour || cand == path.front()) continue;
            addPosToMap(cand, currentColour);
            break;
        }
        // A bridge would make the path turn on it: never a fill-in cell.
        if (f->isBridge) continue;
        if (!leavesBridgeStraight(path, cand)) continue;
        f->savedColour = f->colour;
        f->colour = currentColour;
        addPosToMap(cand, currentColour);
        lastCell = cand;
        // stepOnto() applies its own tests, so p may still be refused while the fill-in cell stays
        // in the path.
        if (isNeighbour(p, cand)) stepOnto(p);
        break;
    }
}

// The clamped position steers the path, while cutsBackAt() receives the raw one.
void ConnectCoreModel::touchMove(CellPos touched) {
    if (currentColour == kNoColour || touched == kNoCell) return;
    const CellPos p = transformPos(touched);
    if (p == lastCell) return;
    const ModeConnectpieceData* q = cellAt(p);
    if (q == nullptr || q->locked) return;
    auto it = drawnPaths.find(currentColour);
    if (it == drawnPaths.end()) return;
    std::vector<CellPos>& path = it->second;
    // A cell already in the path is never added again. Moving back to B in A B C D leaves A B and
    // restores what C and D held before; if cutsBackAt() declines, the path stays as it is.
    if (vecContainsPos(path, p)) {
        if (!cutsBackAt(touched)) {
            updateCellState(false);
            return;
        }
        cutMapWithPos(p, currentColour);
        lastCell = p;
        updateCellState(false);
        return;
    }
    // A path that has reached its second dot takes no more cells. The size test is needed because
    // a lone starting dot is also the last cell of its path.
    const bool open = path.size() < 2 || !cellAt(path.back())->isDot;
    if (open) {
        if (isNeighbour(p, lastCell))
            stepOnto(p);
        else
            fillGap(p);
    }
    updateCellState(false);
}

ReleaseResult ConnectCoreModel::touchEnd() {
    ReleaseResult result;
    if (currentColour == kNoColour) return result;
    result.released = true;
    auto it = drawnPaths.find(currentColour);
    if (it != drawnPaths.end()) {
        std::vector<CellPos>& path = it->second;
        // Only an open path is completed, and never with a cell it already holds.
        if (!isFullConnect(currentColour)) {
            // A path released beside its other dot is joined to it. The starting dot is already in
            // the path and so cannot be picked.
            for (CellPos n : completionNeighbours(path.back())) {
                const ModeConnectpieceData* d = cellAt(n);
                if (d == nullptr || !d->isDot || d->colour != currentColour || vecContainsPos(path, n))
                    continue;
                if (!leavesBridgeStraight(path, n)) continue;
                addPosToMap(n, currentColour);
                lastCell = n;
                break;
            }
        }
        if (isFullConnect(currentColour)) {
            int complete = 0;
            // The colour just joined is part of the count: with two others already complete the
            // sound is 26 + 3 = 29.
            for (int k = 0; k < kNoColour; ++k) complete += isFullConnect(k) ? 1 : 0;
            result.completedColour = currentColour;
            result.completionSound = 26 + complete;
            result.rippleAt = path.back();
        }
    }
    // The commit needs currentColour to know which path did the crossing, and guideCheck() needs
    // it to find the drawn path, so it is cleared only after both. The second update then rebuilds
    // the views, which the commit leaves alone, and tints the new path.
    updateCellState(true);
    if (isTutorial) guideCheck(result);
    currentColour = kNoColour;
    updateCellState(false);
    // Tested after the commit, so that cells cut from crossed paths no longer count towards the
    // total.
    if (checkIsWin()) {
        won = true;
        result.won = true;
    }
    return result;
}

// A bridge stays unlocked because another path may still need its free lane; the lock on the
// path's first cell guards the lane in use.
void ConnectCoreModel::lockPathCell(CellPos p) {
    ModeConnectpieceData* c = cellAt(p);
    if (c != nullptr && !c->isBridge) c->locked = true;
}

// With a dot at both ends, the guide can be drawn from either one.
bool ConnectCoreModel::guideReversible(const std::vector<CellPos>& guide) const {
    if (guide.size() < 2) return false;
    const ModeConnectpieceData* first = cellAt(guide.front());
    const ModeConnectpieceData* last = cellAt(guide.back());
    return first != nullptr && last != nullptr && first->isDot && last->isDot;
}

void ConnectCoreModel::guideCheck(ReleaseResult& result) {
    if (guidePaths.empty()) return;
    const std::vector<CellPos> guide = guidePaths.begin()->second;
    auto it = drawnPaths.find(currentColour);
    // The drawn path ends with the guide's cells, in the guide's order or (from its other end) reversed.
    auto endsWith = [&](bool reversed) {
        if (it == drawnPaths.end() || guide.empty() || it->second.size() < guide.size()) return false;
        const std::vector<CellPos>& drawn = it->second;
        for (size_t j = 0; j < guide.size(); ++j) {
            const CellPos g = reversed ? guide[j] : guide[guide.size() - 1 - j];
            if (!(g == drawn[drawn.size() - 1 - j])) return false;
        }
        return true;
    };
    // Only the tail of the drawn path is compared, so extra cells before it do no harm: the guide
    // A B C accepts A B C and X A B C, and also C B A when it is reversible.
    const bool match = endsWith(false) || (guideReversible(guide) && endsWith(true));
    if (match) {
        guidePaths.erase(guidePaths.begin());
        // A match implies that the drawn path exists, so the iterator can be used here without
        // another test.
        for (CellPos p : it->second) lockPathCell(p);
        result.guide = GuideOutcome::Matched;
    } else {
        result.guide = GuideOutcome::Mismatched;
        if (it != drawnPaths.end() && !guide.empty()) {
            const CellPos start = it->second.front();
            const CellPos from =
                guideReversible(guide) && start == guide.back() ? guide.back() : guide.front();
            // This works on the stored path, so it has to empty the cells before the entry is
            // erased. It does nothing when the path does not hold this cell.
            deleteMapWithPos(from, currentColour);
            // Only a path that begins at an end of the guide goes; another first cell keeps its path.
            if (start == from) drawnPaths.erase(it);
        }
    }
    result.guideHasMore = !guidePaths.empty();
}

// With commit set, the cuts are written to paths and cells and the views stay untouched; without
// it, only the views are rebuilt. A caller that commits therefore needs a second call to show the
// result.
void ConnectCoreModel::updateCellState(bool commit) {
    const std::vector<CellPos>* current = nullptr;
    if (auto it = drawnPaths.find(currentColour); it != drawnPaths.end()) current = &it->second;

    // Index in each path from which the running drag has cut it.
    std::map<int, size_t> brokenFrom;
    for (const auto& [colour, path] : drawnPaths) {
        // The full size means the path is unbroken. A path of five cells crossed at index 3 gets 3
        // and keeps its segments up to index 2. With no drag running nothing is broken.
        size_t from = path.size();
        if (current != nullptr && colour != currentColour) {
            for (size_t i = 0; i < path.size(); ++i) {
                const ModeConnectpieceData& c = *cellAt(path[i]);
                // A bridge lets two paths cross as long as the crossed path still holds a lane.
                if (vecContainsPos(*current, path[i]) && !(c.isBridge && laneHolds(c, colour))) {
                    from = i;
                    break;
                }
            }
        }
        brokenFrom[colour] = from;
    }

    if (commit) {
        for (auto& [colour, path] : drawnPaths) {
            // The lower limit of 1 keeps the first cell of each path, so a cut never leaves an
            // empty path for front() or back() to read.
            const size_t from = std::max<size_t>(brokenFrom[colour], 1);
            if (colour == currentColour || from >= path.size()) continue;
            for (size_t i = from; i < path.size(); ++i) {
                ModeConnectpieceData& c = *cellAt(path[i]);
                // A plain cell that now has the dragged colour belongs to the crossing path and
                // must keep it.
                if (c.isBridge)
                    emptyCellOf(c, colour);
                else if (!c.isDot && c.colour != currentColour)
                    c.colour = kNoColour;
            }
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(from), path.end());
        }
        // Saved colours only serve the drag that set them; kept, they revive cut paths later.
        for (ModeConnectpieceData& c : cells) {
            if (!c.isDot) c.savedColour = kNoColour;
            c.laneHSaved = c.laneVSaved = kNoColour;
        }
        return;
    }

    for (CellView& v : views) {
        // The direction outlives the reset, because a segment whose previous cell is not beside it
        // keeps the last one.
        const int dir = v.segmentDir;
        v = CellView();
        v.segmentDir = dir;
    }
    for (const auto& [colour, path] : drawnPaths) {
        const size_t from = brokenFrom[colour];
        for (size_t i = 0; i < path.size(); ++i) {
            const ModeConnectpieceData& c = *cellAt(path[i]);
            if (c.isEmpty()) continue;
            CellView& v = views[static_cast<size_t>(path[i].x * rows + path[i].y)];
            // The path being dragged shows segments but no tint until it is released.
            if (colour != currentColour) {
                if (c.isBridge)
                    v.tintWhite = true;
                else
                    v.tintColour = colour;
            }
            // A segment points back to the previous cell, so the first cell has none. Cells from
            // the break onwards lose theirs but can still be tinted.
            if (i == 0 || i >= from) continue;
            if (c.isBridge) {
                // A bridge draws one half towards each neighbour in the path. The direction runs
                // from the neighbour to the bridge, so 0 means the neighbour is on the left: a
                // path passing from left to right lights kHalfLeft and kHalfRight.
                auto showHalf = [&, &path = path, colour = colour](CellPos n) {
                    const int d = getDirByPos(n, path[i]);
                    if (d == 0 && c.laneH == colour) v.laneHalves[kHalfLeft] = colour;
                    if (d == 1 && c.laneH == colour) v.laneHalves[kHalfRight] = colour;
                    if (d == 2 && c.laneV == colour) v.laneHalves[kHalfUp] = colour;
                    if (d == 3 && c.laneV == colour) v.laneHalves[kHalfDown] = colour;
                };
                showHalf(path[i - 1]);
                // Stopping at the break avoids a half that points to a cut cell.
                if (i + 1 < from) showHalf(path[i + 1]);
                continue;
            }
            v.segmentShown = true;
            v.segmentColour = colour;
            const int dir = getDirByPos(path[i], path[i - 1]);
            if (dir != 4) v.segmentDir = dir;
            v.segmentShort = cellAt(path[i - 1])->isBridge;
        }
    }
    decorateViews();
}

// The position is not clamped here, so a finger past the edge gives 20 even while the drag follows
// the border cells.
int ConnectCoreModel::fingerOpacity(CellPos p) const {
    if (currentColour == kNoColour) return 0;
    if (isFullConnect(currentColour)) return 80;
    auto it = drawnPaths.find(currentColour);
    if (!(p == kNoCell) && isBoardCell(p) && it != drawnPaths.end() && vecContainsPos(it->second, p))
        return 40;
    return 20;
}

// The touch is claimed only after its press is accepted, so a refused press leaves the board free
// for the next finger.
bool ConnectCoreModel::onTouchBegan(int touchId, CellPos p) {
    if (trackedTouch.busy()) return false;
    if (!touchBegan(p).accepted) return false;
    return trackedTouch.claim(touchId);
}

void ConnectCoreModel::onTouchMove(int touchId, CellPos p) {
    if (trackedTouch.owns(touchId)) touchMove(p);
}

// Ending a touch that is not the tracked one returns an empty result and leaves the drag running.
ReleaseResult ConnectCoreModel::onTouchEnd(int touchId) {
    if (!trackedTouch.finish(touchId)) return ReleaseResult();
    return touchEnd();
}

ReleaseResult ConnectCoreModel::onTouchCancelled(int touchId) {
    return onTouchEnd(touchId);
}

// Offers a colour only if a press on the first cell of its solution would be accepted now, so
// having an unsolved colour is not enough.
std::optional<int> ConnectCoreModel::chooseHint() const {
    if (!isBuilt() || won || currentColour != kNoColour || trackedTouch.busy()) return std::nullopt;
    const std::optional<int> colour = firstUnsolvedColour(solutionPaths, drawnPaths);
    if (!colour) return std::nullopt;
    const std::vector<CellPos>& solution = solutionPaths.at(*colour);
    if (solution.empty() || !pressAccepted(solution.front())) return std::nullopt;
    return colour;
}

// Calls the press, move and release steps directly, so no touch id is claimed. Solution cells go
// in one at a time, and each move can still be refused.
HintResult ConnectCoreModel::hint() {
    HintResult result;
    std::optional<int> colour = chooseHint();
    if (!colour) return result;
    const std::vector<CellPos> solution = solutionPaths.at(*colour);
    if (!touchBegan(solution.front()).accepted) return result;
    result.given = true;
    result.colour = *colour;
    const bool lockAsItDraws = locksHintAsItDraws();
    if (lockAsItDraws) lockPathCell(solution.front());
    for (size_t i = 1; i < solution.size(); ++i) {
        touchMove(solution[i]);
        // A cell is locked only if the move really added it to the path.
        if (lockAsItDraws && vecContainsPos(drawnPaths[*colour], solution[i])) lockPathCell(solution[i]);
    }
    result.release = touchEnd();
    if (!lockAsItDraws) {
        // Locking after the release also covers a dot that touchEnd() added itself.
        if (auto it = drawnPaths.find(*colour); it != drawnPaths.end())
            for (CellPos p : it->second) lockPathCell(p);
    }
    result.markers = {solution.front(), solution.back()};
    return result;
}

// Does nothing on a won board. Paths whose first cell is locked, such as hinted ones, stay.
void ConnectCoreModel::resetLevel() {
    if (!isBuilt() || won) return;
    if (currentColour != kNoColour) {
        // A running drag is committed first, so that crossed paths are really cut and no saved
        // colours remain, and then its touch is let go.
        updateCellState(true);
        currentColour = kNoColour;
        trackedTouch.reset();
    }
    for (auto it = drawnPaths.begin(); it != drawnPaths.end();) {
        const CellPos first = it->second.front();
        if (cellAt(first)->locked) {
            ++it;
            continue;
        }
        // Empties the cells behind the first one while the path still lists them; erase() then
        // returns the next valid iterator.
        deleteMapWithPos(first, it->first);
        it = drawnPaths.erase(it);
    }
    updateCellState(false);
}

}  // namespace colorlink
