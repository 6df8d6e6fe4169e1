/*
 * Keeps the state of one level: occupants_ holds, for each cell, the tag of the piece covering it
 * or 0, and the win and the hint target are judged from it. A turn runs pickUp, then preview as
 * often as wanted, then drop; while held_ is set, another pick-up, a hint and a reset are refused.
 * Callers name pieces by tray position, while cells and anchors go by tag, and positionOf
 * translates. Nothing here clears solved_, so a new level needs a new Board.
 */
#include "puzzles/slide/tray/tray_board.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tray {

std::vector<int> trayOrder(int pieces, bool tutorial, const std::function<int()>& draw) {
    std::vector<int> tags(static_cast<std::size_t>(std::max(pieces, 0)));
    std::iota(tags.begin(), tags.end(), 1);
    if (!tutorial) {
        for (std::size_t i = 1; i < tags.size(); ++i) {
            // Negative draws count as 0, since a cast to size_t would make them huge. For three
            // pieces and draws 4 and 5: 4 % 2 = 0 swaps the first two tags, 5 % 3 = 2 leaves the
            // third in place, giving 2, 1, 3.
            const auto j = static_cast<std::size_t>(std::max(draw(), 0)) % (i + 1);
            std::swap(tags[i], tags[j]);
        }
    }
    return tags;
}

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// The vectors sized in the initialiser list read the members, because the parameters have been
// moved from by then; cells_ and anchors_ must therefore stay declared before them.
Board::Board(std::vector<Cell> cells, std::vector<Point> anchors, const std::vector<int>& trayTags,
             FitTest fit, double reach)
    : cells_(std::move(cells)),
      anchors_(std::move(anchors)),
      anchorLocked_(anchors_.size(), false),
      occupants_(cells_.size(), 0),
      fit_(fit),
      reach_(reach) {
    const std::size_t n = anchors_.size();
    if (n == 0 || trayTags.size() != n || !fit_) return;
    std::vector<bool> seen(n + 1, false);
    // Checked in full before any piece is made, so a tag out of range or repeated leaves the board
    // empty instead of half built.
    for (int tag : trayTags) {
        if (tag < 1 || static_cast<std::size_t>(tag) > n || seen[static_cast<std::size_t>(tag)]) return;
        seen[static_cast<std::size_t>(tag)] = true;
    }
    for (int tag : trayTags) {
        Piece p;
        p.tag = tag;
        const Point a = anchor(tag);
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            // One pass in cell order fills both lists, so offsets[i] and solution[i] speak of the
            // same cell.
            if (cells_[i].fixed || cells_[i].piece != tag) continue;
            p.offsets.push_back({cells_[i].pos.x - a.x, cells_[i].pos.y - a.y});
            p.solution.push_back(static_cast<int>(i));
        }
        pieces_.push_back(std::move(p));
    }
}

int Board::positionOf(int tag) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].tag == tag) return static_cast<int>(i);
    }
    return -1;
}

void Board::freeCellsOf(int tag) {
    for (int& o : occupants_) {
        if (o == tag) o = 0;
    }
}

void Board::startTutorial() {
    if (empty()) return;
    tutorial_ = true;
    tutorialIndex_ = 0;
    for (std::size_t i = 1; i < pieces_.size(); ++i) pieces_[i].locked = true;
}

void Board::skipTeaching() {
    tutorial_ = false;
    for (Piece& p : pieces_) p.locked = false;
}

int Board::pieceAt(const std::vector<std::vector<Point>>& units, Point touch, double radius) const {
    if (solved_ || held_ >= 0) return -1;
    for (std::size_t i = 0; i < pieces_.size() && i < units.size(); ++i) {
        if (pieces_[i].locked) continue;
        for (const Point& u : units[i]) {
            if (distance(u, touch) <= radius) return static_cast<int>(i);
        }
    }
    return -1;
}

bool Board::pickUp(int position) {
    if (solved_ || held_ >= 0 || position < 0 || position >= static_cast<int>(pieces_.size())) return false;
    Piece& p = pieces_[static_cast<std::size_t>(position)];
    if (p.locked) return false;
    held_ = position;
    // The old cells are freed before any preview, so the piece does not stand in its own way when
    // the fit test looks at the occupants.
    freeCellsOf(p.tag);
    p.origin.reset();
    preview_ = {};
    return true;
}

const Preview& Board::preview(Point origin) {
    preview_ = {};
    if (held_ < 0) return preview_;
    preview_ = fit_(*this, pieces_[static_cast<std::size_t>(held_)], origin);
    return preview_;
}

DropResult Board::drop(Point origin) {
    DropResult r;
    if (held_ < 0 || solved_) return r;
    Piece& p = pieces_[static_cast<std::size_t>(held_)];
    preview(origin);
    // Each unit needs a cell of its own; a preview that covers only part of the piece is not
    // enough.
    bool fits = preview_.fits && !p.offsets.empty() && preview_.cells.size() == p.offsets.size();
    if (fits && tutorial_) {
        const int taught = pieces_[static_cast<std::size_t>(tutorialIndex_)].tag;
        for (int cell : preview_.cells) fits = fits && cells_[static_cast<std::size_t>(cell)].piece == taught;
    }
    if (fits) {
        const Point first = cells_[static_cast<std::size_t>(preview_.cells.front())].pos;
        r.fits = true;
        // Lays the first unit exactly on its cell, and with it every other one.
        r.origin = {first.x - p.offsets.front().x, first.y - p.offsets.front().y};
        p.origin = r.origin;
        for (int cell : preview_.cells) occupants_[static_cast<std::size_t>(cell)] = p.tag;
        if (tutorial_) {
            // After the last piece the index stays where it is, so it remains a valid position in
            // pieces_.
            if (tutorialIndex_ < static_cast<int>(pieces_.size()) - 1) {
                p.locked = true;
                ++tutorialIndex_;
                pieces_[static_cast<std::size_t>(tutorialIndex_)].locked = false;
                r.tutorialAdvanced = true;
            } else {
                r.tutorialFinished = true;
            }
        }
    }
    // Runs for a miss as well: pickUp has already cleared the origin and the cells, so the piece
    // then counts as home.
    preview_ = {};
    held_ = -1;
    checkSolved();
    return r;
}

// Only coverage counts, not which piece covers a cell, so a solution other than the stored one
// wins too.
void Board::checkSolved() {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i].fixed && occupants_[i] == 0) return;
    }
    solved_ = !empty();
}

// The lowest tag with a solution cell not covered by its own piece, whatever the tray order; 0
// when there is none.
int Board::hintTarget() const {
    for (int k = 1; k <= static_cast<int>(anchors_.size()); ++k) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (!cells_[i].fixed && cells_[i].piece == k && occupants_[i] != k) return k;
        }
    }
    return 0;
}

bool Board::canHint() const {
    return !solved_ && held_ < 0 && !empty() && hintTarget() != 0;
}

std::optional<HintResult> Board::hint() {
    if (!canHint()) return std::nullopt;
    const int target = hintTarget();
    HintResult r;
    r.position = positionOf(target);
    Piece& hinted = pieces_[static_cast<std::size_t>(r.position)];
    freeCellsOf(target);
    std::vector<int> noted;
    for (int cell : hinted.solution) {
        int& o = occupants_[static_cast<std::size_t>(cell)];
        // The tags are noted before being overwritten, since a displaced piece may also cover
        // cells outside the target's. If piece 2 belongs on cells 4 and 5 and piece 3 lies on 5
        // and 6, cells 4 and 5 become 2, and the loop below then frees cell 6.
        if (o != 0 && std::find(noted.begin(), noted.end(), o) == noted.end()) noted.push_back(o);
        o = target;
    }
    for (int tag : noted) {
        freeCellsOf(tag);
        const int position = positionOf(tag);
        Piece& p = pieces_[static_cast<std::size_t>(position)];
        p.origin.reset();
        p.locked = false;
        r.displaced.push_back(position);
    }
    anchorLocked_[static_cast<std::size_t>(target - 1)] = true;
    hinted.locked = true;
    hinted.origin = anchor(target);
    checkSolved();
    return r;
}

bool Board::reset() {
    if (solved_ || held_ >= 0) return false;
    for (Piece& p : pieces_) {
        // A piece stays only if a hint locked its anchor and it still covers its whole solution;
        // one the player placed correctly goes home.
        bool keep = anchorLocked(p.tag);
        for (int cell : p.solution) keep = keep && occupants_[static_cast<std::size_t>(cell)] == p.tag;
        if (keep) continue;
        freeCellsOf(p.tag);
        p.origin.reset();
    }
    return true;
}

}  // namespace tray
