#include "puzzles/slide/hexagon/hex_board.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/platform/random.h"

namespace hexagon {
namespace {

double distance(Point a, Point b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

std::vector<int> trayOrder(int pieces, bool tutorial) {
    std::vector<int> tags(static_cast<std::size_t>(std::max(pieces, 0)));
    std::iota(tags.begin(), tags.end(), 1);
    if (!tutorial) {
        for (std::size_t i = 1; i < tags.size(); ++i) {
            std::swap(tags[i], tags[static_cast<std::size_t>(eng::cRandom()) % (i + 1)]);
        }
    }
    return tags;
}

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
        if (rows.empty() || y - rows.back() > 2.0) rows.push_back(y);
    }
    std::vector<int> out(cells.size(), 0);
    int counter = 0;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        counter = counter % 3 + 1;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (!cells[i].fixed() && std::abs(cells[i].pos.y - *row) <= 2.0) out[i] = counter;
        }
    }
    return out;
}

Board::Board(const Level& level, const std::vector<int>& trayTags)
    : cells_(level.cells),
      anchors_(level.anchors),
      anchorLocked_(level.anchors.size(), false),
      occupants_(level.cells.size(), 0) {
    if (level.empty() || trayTags.size() != level.anchors.size()) return;
    for (int tag : trayTags) {
        Piece p;
        p.tag = tag;
        const Point anchor = anchors_[static_cast<std::size_t>(tag - 1)];
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i].piece() != tag) continue;
            p.offsets.push_back({cells_[i].pos.x - anchor.x, cells_[i].pos.y - anchor.y});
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

bool Board::pickUp(int position) {
    if (solved_ || held_ >= 0 || position < 0 || position >= static_cast<int>(pieces_.size())) return false;
    Piece& p = pieces_[static_cast<std::size_t>(position)];
    if (p.locked) return false;
    held_ = position;
    freeCellsOf(p.tag);
    p.origin.reset();
    preview_ = {};
    return true;
}

// Each hexagon takes the first free cell within reach that no earlier hexagon took; a fixed cell in
// reach ends the preview as not fitting.
const Preview& Board::preview(Point origin) {
    preview_ = {};
    if (held_ < 0) return preview_;
    const Piece& p = pieces_[static_cast<std::size_t>(held_)];
    for (const Point& offset : p.offsets) {
        const Point h{origin.x + offset.x, origin.y + offset.y};
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const int cell = static_cast<int>(i);
            if (occupants_[i] != 0 ||
                std::find(preview_.cells.begin(), preview_.cells.end(), cell) != preview_.cells.end()) {
                continue;
            }
            if (distance(cells_[i].pos, h) > kFitRadius) continue;
            if (cells_[i].fixed()) return preview_;
            preview_.cells.push_back(cell);
            break;
        }
    }
    preview_.fits = preview_.cells.size() == p.offsets.size();
    return preview_;
}

DropResult Board::drop(Point origin) {
    DropResult r;
    if (held_ < 0 || solved_) return r;
    Piece& p = pieces_[static_cast<std::size_t>(held_)];
    preview(origin);
    bool fits = preview_.fits && !p.offsets.empty();
    if (fits && tutorial_) {
        for (int cell : preview_.cells) {
            fits = fits && cells_[static_cast<std::size_t>(cell)].piece() == tutorialIndex_ + 1;
        }
    }
    if (fits) {
        const Point first = cells_[static_cast<std::size_t>(preview_.cells.front())].pos;
        r.fits = true;
        // Lays the first hexagon exactly on its cell, and with it every other one.
        r.origin = {first.x - p.offsets.front().x, first.y - p.offsets.front().y};
        p.origin = r.origin;
        for (int cell : preview_.cells) occupants_[static_cast<std::size_t>(cell)] = p.tag;
        if (tutorial_) {
            if (tutorialIndex_ < static_cast<int>(pieces_.size()) - 1) {
                p.locked = true;
                ++tutorialIndex_;
                pieces_[static_cast<std::size_t>(tutorialIndex_)].locked = false;
            }
        }
    }
    preview_ = {};
    held_ = -1;
    checkSolved();
    return r;
}

bool Board::checkSolved() {
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i].fixed() && occupants_[i] == 0) return false;
    }
    solved_ = !empty();
    return solved_;
}

std::optional<HintResult> Board::hint() {
    if (solved_ || held_ >= 0 || empty()) return std::nullopt;
    int target = 0;
    for (int k = 1; k <= static_cast<int>(anchors_.size()) && target == 0; ++k) {
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i].piece() == k && occupants_[i] != k) {
                target = k;
                break;
            }
        }
    }
    if (target == 0) return std::nullopt;  // every solution cell is held by its own piece

    HintResult r;
    r.position = positionOf(target);
    Piece& hinted = pieces_[static_cast<std::size_t>(r.position)];
    freeCellsOf(target);
    std::vector<int> noted;
    for (int cell : hinted.solution) {
        int& o = occupants_[static_cast<std::size_t>(cell)];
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
    hinted.origin = anchors_[static_cast<std::size_t>(target - 1)];
    checkSolved();
    return r;
}

bool Board::reset() {
    if (solved_ || held_ >= 0) return false;
    for (Piece& p : pieces_) {
        bool keep = anchorLocked_[static_cast<std::size_t>(p.tag - 1)];
        for (int cell : p.solution) keep = keep && occupants_[static_cast<std::size_t>(cell)] == p.tag;
        if (keep) continue;
        freeCellsOf(p.tag);
        p.origin.reset();
    }
    return true;
}

}  // namespace hexagon
