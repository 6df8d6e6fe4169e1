#include "puzzles/slide/tangram/tangram_board.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <utility>

#include "engine/platform/random.h"

namespace tangram {
namespace {

using Key = std::pair<int, int>;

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

Board::Board(const Level& level, const std::vector<int>& trayTags, double boardScale, Point boardOrigin)
    : scale_(boardScale),
      cells_(level.cells),
      anchorLocked_(level.anchors.size(), false),
      occupants_(level.cells.size(), 0) {
    auto toWorld = [&](Point p) { return Point{boardOrigin.x + p.x * scale_, boardOrigin.y + p.y * scale_}; };
    for (const Unit& u : cells_) world_.push_back(toWorld(u.pos));
    for (const Point& a : level.anchors) anchors_.push_back(toWorld(a));
    if (level.empty() || trayTags.size() != level.anchors.size()) return;
    for (int tag : trayTags) {
        Piece p;
        p.tag = tag;
        const Point anchor = anchors_[static_cast<std::size_t>(tag - 1)];
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            if (cells_[i].piece() != tag) continue;
            p.offsets.push_back({world_[i].x - anchor.x, world_[i].y - anchor.y});
            p.rotations.push_back(cells_[i].rotation);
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

// Each unit takes the first free triangle of its rotation within reach that no earlier unit took;
// the piece fits when the triangles found form the piece's own shape.
const Preview& Board::preview(Point origin) {
    preview_ = {};
    if (held_ < 0) return preview_;
    const Piece& p = pieces_[static_cast<std::size_t>(held_)];
    std::vector<Point> units;
    std::vector<Point> found;
    for (std::size_t k = 0; k < p.offsets.size(); ++k) {
        const Point u{origin.x + p.offsets[k].x, origin.y + p.offsets[k].y};
        units.push_back(u);
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const int cell = static_cast<int>(i);
            if (occupants_[i] != 0 || cells_[i].rotation != p.rotations[k]) continue;
            if (std::find(preview_.cells.begin(), preview_.cells.end(), cell) != preview_.cells.end())
                continue;
            if (std::hypot(world_[i].x - u.x, world_[i].y - u.y) > fitRadius()) continue;
            preview_.cells.push_back(cell);
            found.push_back(world_[i]);
            break;
        }
    }
    preview_.fits = !found.empty() && isSameShape(units, found);
    return preview_;
}

DropResult Board::drop(Point origin) {
    DropResult r;
    if (held_ < 0 || solved_) return r;
    Piece& p = pieces_[static_cast<std::size_t>(held_)];
    preview(origin);
    bool fits = preview_.fits;
    if (fits && tutorial_) {
        for (int cell : preview_.cells)
            fits = fits && cells_[static_cast<std::size_t>(cell)].piece() == tutorialIndex_ + 1;
    }
    if (fits) {
        const Point first = world_[static_cast<std::size_t>(preview_.cells.front())];
        r.fits = true;
        r.origin = {first.x - p.offsets.front().x, first.y - p.offsets.front().y};
        p.origin = r.origin;
        for (int cell : preview_.cells) occupants_[static_cast<std::size_t>(cell)] = p.tag;
        if (tutorial_ && tutorialIndex_ < static_cast<int>(pieces_.size()) - 1) {
            p.locked = true;
            ++tutorialIndex_;
            pieces_[static_cast<std::size_t>(tutorialIndex_)].locked = false;
        }
    }
    preview_ = {};
    held_ = -1;
    checkSolved();
    return r;
}

void Board::checkSolved() {
    solved_ = !empty() && std::find(occupants_.begin(), occupants_.end(), 0) == occupants_.end();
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
    if (target == 0) return std::nullopt;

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

}  // namespace tangram
