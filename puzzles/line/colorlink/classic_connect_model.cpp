/*
 * Turns presses, moves and releases into coloured paths on a grid and decides when the board is
 * solved. A press picks or cuts a path through chooseFunc, moves stretch or shorten it through
 * moveFunc, and the release settles it in endFunc. During a drag a cell may stand in two lists of
 * drawnPaths: its colour names the present holder and savedColour the holder at the last commit.
 * updateState derives the segments and tints in views from these, and commit then drops the cells
 * a path has lost. Hints replay the solution through the same steps.
 */
#include "puzzles/line/colorlink/classic_connect_model.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "puzzles/common/model_log.h"
#include "puzzles/line/colorlink/connect_touch.h"

namespace colorlink {

namespace {

bool contains(const std::vector<CellPos>& list, CellPos p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

}  // namespace

// The old board is wiped before the size is checked, so a rejected level leaves an unbuilt model.
// Each solution path must have at least one cell, because its two ends become the dots of its
// colour.
bool ClassicConnectModel::build(const ConnectLevel& level, bool tutorial) {
    *this = ClassicConnectModel();
    if (level.size < 1 || level.size > kMaxBoardSize) {
        puzzles::logWarn("classic colour link: no board for size ", level.size);
        return false;
    }
    cols = rows = level.size;
    solutionPaths = level.solutionPaths;
    guidePaths = solutionPaths;
    for (const auto& [colour, path] : solutionPaths) dotMap[colour] = {path.front(), path.back()};
    cells.resize(static_cast<size_t>(cols * rows));
    views.resize(cells.size());
    for (int x = 0; x < cols; ++x) {
        for (int y = 0; y < rows; ++y) {
            localstc_normal_mode_connect_data& c = *cellAt(CellPos{x, y});
            c.col = x;
            c.row = y;
            // A dot carries its colour from the start, in both colour and savedColour; other cells
            // keep their defaults until a path reaches them.
            for (const auto& [colour, dots] : dotMap) {
                if (!contains(dots, CellPos{x, y})) continue;
                c.isDot = true;
                c.dotColour = c.colour = c.savedColour = colour;
                break;
            }
        }
    }
    isTutorial = tutorial;
    return true;
}

// Cells lie column by column: with 5 rows, (2, 3) is at 2 * 5 + 3 = 13. A position off the board
// gives null, which callers use as their bounds check.
localstc_normal_mode_connect_data* ClassicConnectModel::cellAt(CellPos p) {
    return CheckIsOut(p) ? nullptr : &cells[static_cast<size_t>(p.x * rows + p.y)];
}

const localstc_normal_mode_connect_data* ClassicConnectModel::cellAt(CellPos p) const {
    return CheckIsOut(p) ? nullptr : &cells[static_cast<size_t>(p.x * rows + p.y)];
}

// Does no bounds check, unlike cellAt, so callers test CheckIsOut first.
ClassicCellView& ClassicConnectModel::viewAt(CellPos p) {
    return views[static_cast<size_t>(p.x * rows + p.y)];
}

bool ClassicConnectModel::CheckIsOut(CellPos p) const {
    return p.x < 0 || p.x >= cols || p.y < 0 || p.y >= rows;
}

// The direction from a to b: 0 for larger y, 1 for smaller y, 2 for smaller x, 3 for larger x.
// From (2, 2) to (3, 2) it is 3; cells sharing neither row nor column give 45.
int ClassicConnectModel::getRotationByPoint(CellPos a, CellPos b) {
    if (a.x == b.x) return b.y > a.y ? 0 : 1;
    if (a.y == b.y) return b.x > a.x ? 3 : 2;
    return 45;
}

bool ClassicConnectModel::isPointAround(CellPos a, CellPos b) {
    return (a.x == b.x && std::abs(a.y - b.y) == 1) || (a.y == b.y && std::abs(a.x - b.x) == 1);
}

// For a diagonal step, adds the two cells that could join the ends, in the order moveFunc tries
// them. From (1, 1) to (2, 2) these are (2, 1) and then (1, 2).
bool ClassicConnectModel::ishypotenuse(CellPos last, CellPos target, std::vector<CellPos>& out) {
    if (std::abs(last.x - target.x) != 1 || std::abs(last.y - target.y) != 1) return false;
    out.push_back(CellPos{target.x, last.y});
    out.push_back(CellPos{last.x, target.y});
    return true;
}

// Hiding a segment leaves its colour and direction untouched, so they mean something only while
// segmentShown is set.
void ClassicConnectModel::setConnectState(CellPos p, bool show, int colour, int dir) {
    if (CheckIsOut(p)) return;
    ClassicCellView& v = viewAt(p);
    v.segmentShown = show;
    if (!show) return;
    v.segmentColour = colour;
    v.segmentDir = dir;
}

void ClassicConnectModel::setChooseLayerState(CellPos p, bool show, int colour) {
    if (CheckIsOut(p)) return;
    ClassicCellView& v = viewAt(p);
    v.tintShown = show;
    if (show) v.tintColour = colour;
}

// A segment is stored in the cell it leaves, so adding p changes the view of the previous cell and
// the last cell has none. Starting a path does not write the cell's colour: chooseFunc starts only
// on dots, which already have it. Another path that holds p keeps it in its list until commit.
void ClassicConnectModel::addNodeToMap(int colour, CellPos p) {
    if (CheckIsOut(p)) return;
    auto it = drawnPaths.find(colour);
    if (it == drawnPaths.end()) {
        drawnPaths[colour] = {p};
        return;
    }
    const CellPos previous = it->second.back();
    it->second.push_back(p);
    cellAt(p)->colour = colour;
    setConnectState(previous, true, colour, getRotationByPoint(previous, p));
}

// Removes cells from the end back to p. For the path A B C D and p = B, inclusive leaves A, and
// otherwise A B stays; if p is not on the path, all of it goes. The position is taken by value
// because callers pass the path's own first cell, which is destroyed on the way.
void ClassicConnectModel::deleteLineInMap(int colour, CellPos p, bool inclusive, bool clearTint) {
    auto it = drawnPaths.find(colour);
    if (it == drawnPaths.end()) return;
    std::vector<CellPos>& path = it->second;
    // A locked cell is never removed.
    auto keep = std::find(path.begin(), path.end(), p);
    if (keep != path.end() && !inclusive) ++keep;
    if (keep == path.end() && !contains(path, p)) keep = path.begin();
    // All cells due for removal are tested before the first is touched, so a refused cut leaves
    // the path whole.
    for (auto q = keep; q != path.end(); ++q) {
        if (cellAt(*q)->locked) {
            puzzles::logWarn("classic colour link: refused to cut locked path ", colour);
            return;
        }
    }
    while (true) {
        if (path.empty()) {
            drawnPaths.erase(it);
            return;
        }
        if (path.back() == p && !inclusive) return;
        const CellPos removed = path.back();
        path.pop_back();
        localstc_normal_mode_connect_data& c = *cellAt(removed);
        // Dots keep their colour when a path leaves them; other cells become free.
        if (!c.isDot) c.colour = kNoColour;
        // With clearTint false, savedColour survives. That lets a drag which backs off a crossed
        // cell return it: updateState reads the old owner from savedColour.
        if (clearTint) {
            setChooseLayerState(removed, false, kNoColour);
            c.savedColour = kNoColour;
        }
        if (!path.empty()) {
            setConnectState(path.back(), false, kNoColour, 0);
            setChooseLayerState(path.back(), false, kNoColour);
        }
        if (removed == p) {
            if (path.empty()) drawnPaths.erase(it);
            return;
        }
    }
}

// Recomputes the views of all paths and, for paths crossed by the current one, also the live
// colours. It must run after the lists change and before commit, which removes cells according to
// those colours.
void ClassicConnectModel::updateState() {
    const int cur = currentColour;
    const std::vector<CellPos>* current = nullptr;
    if (auto it = drawnPaths.find(cur); it != drawnPaths.end()) current = &it->second;
    for (auto& [c, path] : drawnPaths) {
        const CellPos p0 = path.front();
        localstc_normal_mode_connect_data& first = *cellAt(p0);
        if (cur == kNoColour || cur != c) {
            setChooseLayerState(p0, true, c);
        } else if (first.savedColour == kNoColour || first.savedColour == c) {
            setChooseLayerState(p0, false, kNoColour);
        } else if (path.size() == 1) {
            continue;
        }
        if (path.size() == 1) {
            if (cur == kNoColour) setConnectState(p0, false, kNoColour, 0);
            continue;
        }
        bool broken = false;
        for (size_t i = 1; i < path.size(); ++i) {
            const CellPos e = path[i - 1];
            const CellPos f = path[i];
            localstc_normal_mode_connect_data& ec = *cellAt(e);
            localstc_normal_mode_connect_data& fc = *cellAt(f);
            if (!broken) {
                if (fc.colour == c || fc.colour == kNoColour) {
                    // The cell was freed when the drag drew back, so its former owner gets it
                    // again. If red crosses a blue cell and retreats, colour is none and
                    // savedColour still blue, and the blue line closes up.
                    if (fc.colour == kNoColour) fc.colour = fc.savedColour;
                    setConnectState(e, true, c, getRotationByPoint(e, f));
                } else {
                    setConnectState(e, false, kNoColour, 0);
                    // Another colour holds this cell, so the path is cut here and the rest of its
                    // cells count as lost.
                    broken = true;
                }
            } else {
                // Cells behind the cut lose their colour unless the dragged path has taken them.
                // In blue A B X C D with X taken by red, C and D are cleared and commit later
                // leaves A B.
                if (fc.colour != cur) fc.colour = kNoColour;
                if (ec.colour != cur)
                    setConnectState(e, false, kNoColour, 0);
                else if (current != nullptr && (!contains(*current, e) || current->back() == e))
                    setConnectState(e, false, kNoColour, 0);
            }
            // Tints follow savedColour, so a crossed cell keeps its old owner's tint until the
            // release. The path being dragged shows no tint on its own cells.
            if (cur == kNoColour || cur != c)
                setChooseLayerState(f, true, fc.savedColour);
            else if (fc.savedColour == kNoColour || fc.savedColour == c)
                setChooseLayerState(f, false, kNoColour);
        }
    }
}

// Looks only at whether both ends are dots, not at their colours; checkIsWin compares those. A
// lone dot does not count as joined.
bool ClassicConnectModel::isFullConnect(int colour) const {
    auto it = drawnPaths.find(colour);
    if (it == drawnPaths.end() || it->second.size() < 2) return false;
    return cellAt(it->second.front())->isDot && cellAt(it->second.back())->isDot;
}

// The count alone is not trusted: every colour must be joined from its own dot to its other dot.
bool ClassicConnectModel::checkIsWin() const {
    if (!isBuilt() || solutionPaths.empty()) return false;
    // After commit a cell is in at most one path, so the sum of lengths counts covered cells: a 5
    // by 5 board needs 25.
    size_t total = 0;
    for (const auto& [colour, path] : drawnPaths) total += path.size();
    if (total != static_cast<size_t>(cols * rows)) return false;
    for (const auto& [colour, path] : solutionPaths) {
        if (!isFullConnect(colour)) return false;
        const std::vector<CellPos>& drawn = drawnPaths.at(colour);
        if (cellAt(drawn.front())->dotColour != colour || cellAt(drawn.back())->dotColour != colour)
            return false;
    }
    return true;
}

// True means that each colour is joined, not that the board is covered: uncovered cells are
// returned in out. On a 5 by 5 board with all pairs joined over 23 cells it returns true and two
// positions. When it returns false, out is untouched.
bool ClassicConnectModel::checkIsFull(std::vector<CellPos>& out) const {
    if (!isBuilt() || drawnPaths.size() != solutionPaths.size()) return false;
    for (const auto& [colour, path] : drawnPaths) {
        if (path.empty() || !cellAt(path.front())->isDot) return false;
        if (path.size() < 2 || !cellAt(path.back())->isDot) return false;
    }
    for (int x = 0; x < cols; ++x)
        for (int y = 0; y < rows; ++y)
            if (cellAt(CellPos{x, y})->colour == kNoColour) out.push_back(CellPos{x, y});
    return true;
}

bool ClassicConnectModel::chooseFunc(CellPos p) {
    lastPressCutSound = false;
    localstc_normal_mode_connect_data* c = cellAt(p);
    if (c == nullptr) return false;
    if (c->isDot) {
        for (const auto& [colour, dots] : dotMap) {
            if (!contains(dots, p)) continue;
            if (auto it = drawnPaths.find(colour); it != drawnPaths.end()) {
                // Taken before the deletion, while the old length is known; a path of one dot
                // makes no cut sound.
                lastPressCutSound = it->second.size() >= 2;
                // Pressing either dot drops the colour's whole path and starts again from that
                // dot. If a locked cell prevented the removal, the path is still there and the
                // press is refused before currentColour is set.
                deleteLineInMap(colour, it->second.front(), true, true);
                if (drawnPaths.count(colour) != 0) return false;
            }
            currentColour = colour;
            addNodeToMap(colour, p);
            updateState();
            return true;
        }
        return false;
    }
    if (c->colour == kNoColour) return false;
    auto it = drawnPaths.find(c->colour);
    // A coloured cell outside its colour's path would restart the path from a cell off its end.
    if (it == drawnPaths.end() || !contains(it->second, p)) {
        puzzles::logWarn("classic colour link: cell (", p.x, ",", p.y, ") not on its path");
        return false;
    }
    currentColour = c->colour;
    // The path is now the one being dragged, and such a path is shown without tint.
    for (CellPos q : it->second) setChooseLayerState(q, false, kNoColour);
    // Keeps the pressed cell as the new end: pressing the third cell of a path of six leaves three
    // and frees the others.
    deleteLineInMap(currentColour, p, false, true);
    updateState();
    return true;
}

void ClassicConnectModel::moveFunc(CellPos target) {
    if (currentColour == kNoColour || CheckIsOut(target)) return;
    auto it = drawnPaths.find(currentColour);
    if (it == drawnPaths.end() || cellAt(target)->locked) return;
    std::vector<CellPos>& path = it->second;
    const CellPos last = path.back();
    if (contains(path, target)) {
        // Moving back onto the path shortens it to that cell. clearTint is false so that crossed
        // paths can get their cells back during the drag.
        if (!(target == last)) deleteLineInMap(currentColour, target, false, false);
        return;
    }
    // A dot is entered only in its own colour, and once the path joins both dots no further cell
    // is added.
    auto append = [&](CellPos t) {
        const localstc_normal_mode_connect_data& c = *cellAt(t);
        if (c.isDot) {
            if (c.colour == currentColour) addNodeToMap(currentColour, t);
        } else if (!isFullConnect(currentColour)) {
            addNodeToMap(currentColour, t);
        }
    };
    if (isPointAround(last, target)) {
        append(target);
        return;
    }
    std::vector<CellPos> candidates;
    // Only a diagonal step is bridged. A jump such as (1, 1) to (1, 3) changes nothing, and the
    // path waits for the finger to come back beside its end.
    if (isFullConnect(currentColour) || !ishypotenuse(last, target, candidates)) return;
    for (CellPos cand : candidates) {
        const localstc_normal_mode_connect_data& c = *cellAt(cand);
        if (c.locked) continue;
        if (!c.isDot) {
            if (c.colour == currentColour) {
                if (!contains(path, cand)) continue;
                // The corner is already on the path, so the path is cut to before it and then
                // continues from it. With (3, 1), (3, 2), (2, 2) and target (3, 3), the corner (3,
                // 2) is removed and added again, giving (3, 1), (3, 2), (3, 3).
                deleteLineInMap(currentColour, cand, true, false);
                updateState();
            }
            addNodeToMap(currentColour, cand);
            updateState();
            append(target);
            return;
        }
        // A corner that is a dot helps only if it is the other dot of this colour. The path then
        // ends there and the target is not added.
        if (c.colour != currentColour || cand == path.front()) continue;
        addNodeToMap(currentColour, cand);
        return;
    }
}

// Makes the live colours permanent: cells a path still holds get its colour as savedColour, and
// cells it lost leave its list. A lost dot gets its own colour back and is ready to start a new
// path.
void ClassicConnectModel::commit() {
    for (auto it = drawnPaths.begin(); it != drawnPaths.end();) {
        const int colour = it->first;
        std::vector<CellPos>& path = it->second;
        // Runs from the end so that erasing an entry does not move those still to be visited.
        for (size_t i = path.size(); i-- > 0;) {
            const CellPos p = path[i];
            localstc_normal_mode_connect_data& c = *cellAt(p);
            if (c.isDot) {
                if (c.colour != c.dotColour) {
                    path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
                    setChooseLayerState(p, false, kNoColour);
                }
                c.colour = c.savedColour = c.dotColour;
            } else if (c.colour == colour) {
                c.savedColour = colour;
            } else {
                path.erase(path.begin() + static_cast<std::ptrdiff_t>(i));
                if (c.colour == kNoColour) {
                    c.savedColour = kNoColour;
                    setChooseLayerState(p, false, kNoColour);
                }
            }
        }
        // An emptied path is removed from the map, because other methods call front() or back() on
        // each stored path without a test.
        it = path.empty() ? drawnPaths.erase(it) : std::next(it);
    }
}

// Joins a path released right beside its missing dot. Even a tap on a dot joins the pair if its
// partner is the next cell.
bool ClassicConnectModel::autoComplete() {
    auto it = drawnPaths.find(currentColour);
    if (it == drawnPaths.end() || isFullConnect(currentColour)) return false;
    const std::vector<CellPos>& path = it->second;
    const CellPos last = path.back();
    for (CellPos n : {CellPos{last.x, last.y + 1}, CellPos{last.x, last.y - 1}, CellPos{last.x - 1, last.y},
                      CellPos{last.x + 1, last.y}}) {
        const localstc_normal_mode_connect_data* c = cellAt(n);
        if (c == nullptr || !c->isDot || c->dotColour != currentColour || contains(path, n)) continue;
        addNodeToMap(currentColour, n);
        return true;
    }
    return false;
}

ClassicReleaseResult ClassicConnectModel::endFunc() {
    ClassicReleaseResult result;
    if (currentColour == kNoColour) return result;
    result.released = true;
    commit();
    // The added dot needs a second commit, since the first ran before it was on the path.
    if (autoComplete()) commit();
    if (isFullConnect(currentColour)) {
        int complete = 0;
        for (int k = 0; k < kNoColour; ++k) complete += isFullConnect(k) ? 1 : 0;
        result.completedColour = currentColour;
        // 26 plus the number of joined colours, this one included: the third pair gives 29.
        result.completionSound = 26 + complete;
        result.rippleAt = drawnPaths.at(currentColour).back();
    }
    // Must come before currentColour is cleared, as guideCheck finds the path through it. A
    // mismatch removes the path, but completedColour and rippleAt are already filled in.
    if (isTutorial) guideCheck(result);
    // With no current colour, updateState treats all paths as finished and tints them.
    currentColour = kNoColour;
    updateState();
    if (checkIsWin()) {
        won = true;
        result.won = true;
        return result;
    }
    std::vector<CellPos> empty;
    if (checkIsFull(empty) && !empty.empty()) {
        result.wrongBoard = true;
        result.emptyCells = std::move(empty);
    }
    return result;
}

void ClassicConnectModel::guideCheck(ClassicReleaseResult& result) {
    if (guidePaths.empty()) return;
    auto it = drawnPaths.find(currentColour);
    const std::vector<CellPos>& guide = guidePaths.begin()->second;
    // The guide may be drawn from either end, so the reversed order matches too.
    if (it != drawnPaths.end() && (it->second == guide || std::equal(it->second.rbegin(), it->second.rend(),
                                                                     guide.begin(), guide.end()))) {
        // guide refers to the entry erased here and must not be read after this line.
        guidePaths.erase(guidePaths.begin());
        // Locked cells cannot be cut or crossed, so later guides leave this path as it is.
        for (CellPos p : it->second) cellAt(p)->locked = true;
        result.guide = ClassicGuide::Matched;
    } else {
        if (it != drawnPaths.end()) deleteLineInMap(currentColour, it->second.front(), true, true);
        updateState();
        result.guide = ClassicGuide::Mismatched;
    }
    result.guideHasMore = !guidePaths.empty();
}

int ClassicConnectModel::fingerOpacity(CellPos p) const {
    if (currentColour == kNoColour) return 0;
    if (isFullConnect(currentColour)) return 80;
    auto it = drawnPaths.find(currentColour);
    if (!CheckIsOut(p) && it != drawnPaths.end() && contains(it->second, p)) return 40;
    return 20;
}

ClassicPressResult ClassicConnectModel::onTouchBegan(int touchId, CellPos p) {
    ClassicPressResult result;
    result.claimed = true;
    // A second finger is claimed but not tracked while another one draws, so its moves and release
    // have no effect.
    if (!isBuilt() || won || trackedTouch.busy()) return result;
    const localstc_normal_mode_connect_data* c = cellAt(p);
    if (c != nullptr && c->locked) return result;
    if (isTutorial) {
        // The guide runs from dot to dot: either of its ends starts it.
        if (c == nullptr || guidePaths.empty() || guidePaths.begin()->second.empty()) return result;
        const std::vector<CellPos>& guide = guidePaths.begin()->second;
        if (!(guide.front() == p) && !(guide.back() == p)) return result;
        result.guideTaken = true;
    }
    if (c != nullptr) {
        chooseFunc(p);
        result.cutSound = lastPressCutSound;
    }
    // The touch is tracked even if chooseFunc picked nothing. currentColour is then none, so its
    // moves are ignored and its release returns an empty result.
    trackedTouch.claim(touchId);
    result.tracked = true;
    return result;
}

void ClassicConnectModel::onTouchMove(int touchId, CellPos p) {
    if (!trackedTouch.owns(touchId)) return;
    const localstc_normal_mode_connect_data* c = cellAt(p);
    if (c == nullptr || c->locked) return;
    moveFunc(p);
    updateState();
}

ClassicReleaseResult ClassicConnectModel::onTouchEnd(int touchId) {
    if (!trackedTouch.finish(touchId)) return ClassicReleaseResult();
    return endFunc();
}

// A cancelled touch settles the path as a release does, so what was drawn stays.
ClassicReleaseResult ClassicConnectModel::onTouchCancelled(int touchId) {
    return onTouchEnd(touchId);
}

// Changes nothing and gives no colour during a drag, since a hint takes over currentColour. In the
// tutorial, only the colour of the guide now due is allowed.
std::optional<int> ClassicConnectModel::chooseHint() const {
    if (!isBuilt() || won || currentColour != kNoColour || trackedTouch.busy()) return std::nullopt;
    const std::optional<int> colour = firstUnsolvedColour(solutionPaths, drawnPaths);
    if (!colour) return std::nullopt;
    const std::vector<CellPos>& solution = solutionPaths.at(*colour);
    const localstc_normal_mode_connect_data* start = cellAt(solution.front());
    if (start == nullptr || start->locked) return std::nullopt;
    if (isTutorial && (guidePaths.empty() || !(guidePaths.begin()->second.front() == solution.front())))
        return std::nullopt;
    return colour;
}

ClassicHintResult ClassicConnectModel::hint() {
    ClassicHintResult result;
    std::optional<int> colour = chooseHint();
    if (!colour) return result;
    const std::vector<CellPos> solution = solutionPaths.at(*colour);
    if (!chooseFunc(solution.front())) return result;
    result.given = true;
    result.colour = *colour;
    // Locked only after chooseFunc, because a locked cell would stop it from cutting the old path.
    cellAt(solution.front())->locked = true;
    // The replayed steps are neighbours, so each only appends its cell; the crossings they make are
    // settled by one update after the replay rather than one per step.
    for (size_t i = 1; i < solution.size(); ++i) {
        moveFunc(solution[i]);
        auto it = drawnPaths.find(*colour);
        // Locked after the move, as moveFunc ignores locked targets, and only if the cell really
        // joined the path.
        if (it != drawnPaths.end() && contains(it->second, solution[i])) cellAt(solution[i])->locked = true;
    }
    updateState();
    result.release = endFunc();
    result.markers = {solution.front(), solution.back()};
    return result;
}

void ClassicConnectModel::resetLevel() {
    if (!isBuilt() || won) return;
    // A drag in progress is settled first, and its touch is released so that later moves and its
    // end are ignored.
    if (currentColour != kNoColour) {
        commit();
        currentColour = kNoColour;
        trackedTouch.reset();
        updateState();
    }
    // A path with a free first cell may be locked further on, and then its deletion is refused.
    // Remembering the colours tried keeps the loop from choosing it forever; the search restarts
    // each time because a deletion removes the map entry.
    std::set<int> tried;
    while (true) {
        auto it = std::find_if(drawnPaths.begin(), drawnPaths.end(), [&](const auto& entry) {
            return tried.count(entry.first) == 0 && !cellAt(entry.second.front())->locked;
        });
        if (it == drawnPaths.end()) break;
        tried.insert(it->first);
        deleteLineInMap(it->first, it->second.front(), true, true);
        updateState();
    }
}

}  // namespace colorlink
