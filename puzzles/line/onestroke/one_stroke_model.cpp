/*
 * Turns level rows into a node graph and judges a finger stroke over it, edge by edge. Parsing
 * checks the rows, build() makes nodes and edges from the answer, and touches then grow pieces_,
 * visited_ and the nodes' used lists in step: a stroke at rest has one more visited node than
 * pieces, and while drawing a loose last piece evens them. busy_ bars input between touchEnded()
 * or hint() and the matching finish call, and stays set after a solve until the next build.
 * Lessons narrow what judge() accepts, and hints number the answer's positions.
 */
#include "puzzles/line/onestroke/one_stroke_model.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <utility>

#include "puzzles/common/model_log.h"

namespace onestroke {

namespace {

// Wider than half a cell of 131, so the reaches of side-by-side nodes overlap, while those of
// diagonal nodes, about 185 apart, do not.
constexpr float kReach = 88;

bool holds(const std::vector<int>& list, int v) {
    return std::find(list.begin(), list.end(), v) != list.end();
}

std::vector<std::string_view> splitDots(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t at = 0;
    while (true) {
        const size_t next = text.find('.', at);
        pieces.push_back(
            text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
        if (next == std::string_view::npos) break;
        at = next + 1;
    }
    return pieces;
}

}  // namespace

int readRowValue(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Capping at each digit keeps the next value * 10 within long long however many digits
        // follow; the result stops at INT_MAX, or its negative.
        value = std::min<long long>(value * 10 + (text[i] - '0'), INT_MAX);
    }
    return static_cast<int>(negative ? -value : value);
}

std::optional<OneStrokeLevel> parseOneStrokeLevel(int levelId, const LineLookup& lookup) {
    if (levelId < 1 || levelId > INT_MAX / kRowsPerLevel || !lookup) {
        puzzles::logWarn("one stroke: no rows for level ", levelId);
        return std::nullopt;
    }
    OneStrokeLevel level;
    const int bottom = kRowsPerLevel * levelId;
    for (int k = 0; k < kRows; ++k) {
        const LineRow* row = lookup(bottom - k);
        if (row == nullptr) {
            puzzles::logWarn("one stroke: level ", levelId, " misses record ", bottom - k);
            return std::nullopt;
        }
        for (int c = 0; c < kColumns; ++c)
            level.grid[static_cast<size_t>(c * kRows + k)] = readRowValue((*row)[static_cast<size_t>(c)]);
        if (k == kRows - 1) {
            const std::string& answer = (*row)[7];
            if (!answer.empty() && answer != "null")
                for (std::string_view piece : splitDots(answer)) level.answer.push_back(readRowValue(piece));
        }
    }
    std::vector<int> numbers;
    for (int v : level.grid)
        if (v >= 1) numbers.push_back(v);
    std::sort(numbers.begin(), numbers.end());
    for (size_t i = 0; i < numbers.size(); ++i) {
        // After sorting, the number at place i must be i + 1, which catches gaps and repeats
        // alike: 1, 2, 2 fails at the third place, where 3 is due. A grid with no nodes passes
        // here and is turned down by build().
        if (numbers[i] != static_cast<int>(i) + 1) {
            puzzles::logWarn("one stroke: level ", levelId, " node numbers are not 1 to ", numbers.size(),
                             " once each");
            return std::nullopt;
        }
    }
    const int n = static_cast<int>(numbers.size());
    std::set<std::pair<int, int>> drawn;
    for (size_t i = 0; i < level.answer.size(); ++i) {
        const int a = level.answer[i];
        if (a < 1 || a > n) {
            puzzles::logWarn("one stroke: level ", levelId, " answer names no node ", a);
            return std::nullopt;
        }
        if (i == 0) continue;
        const int b = level.answer[i - 1];
        if (a == b || !drawn.insert({std::min(a, b), std::max(a, b)}).second) {
            puzzles::logWarn("one stroke: level ", levelId, " answer repeats the edge ", b, "-", a);
            return std::nullopt;
        }
    }
    return level;
}

OneStrokeGeometry OneStrokeGeometry::make(float windowWidth, float windowHeight) {
    OneStrokeGeometry g;
    g.originX = windowWidth / 2 - 3.5f * kCell;
    g.originY = windowHeight / 2 - 4.5f * kCell + 70;
    return g;
}

Point OneStrokeGeometry::centre(int cellIndex) const {
    const int c = cellIndex / kRows;
    const int k = cellIndex % kRows;
    return Point{originX + kCell * static_cast<float>(c) + kCell / 2,
                 originY + kCell * static_cast<float>(k) + kCell / 2};
}

Bar barBetween(Point a, Point b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    // atan2 takes dx first, so the angle runs clockwise from straight up: a bar to the right gives
    // 90, one upward 0.
    return Bar{Point{(a.x + b.x) / 2, (a.y + b.y) / 2},
               static_cast<float>(std::atan2(dx, dy) * 180 / 3.1415925), std::hypot(dx, dy)};
}

// Starts from a blank model, so hint counts and lesson state do not carry over. On failure
// isBuilt() is false and touches are refused. The level passed in must not be this model's own
// source_, which is emptied before the argument is read.
bool OneStrokeModel::build(const OneStrokeLevel& level, int levelId, bool tutorial,
                           OneStrokeGeometry geometry) {
    *this = OneStrokeModel();
    source_ = level;
    geometry_ = geometry;
    level_ = levelId;
    for (int cell = 0; cell < kColumns * kRows; ++cell) {
        const int v = level.grid[static_cast<size_t>(cell)];
        if (v < 1) continue;
        Node node;
        node.cellIndex = cell;
        node.number = v;
        node.centre = geometry.centre(cell);
        for (size_t p = 0; p < level.answer.size(); ++p) {
            // A node's neighbours are the numbers just before and after each of its places in the
            // answer: in 1.2.3.1.4 node 1 gets 2, 3 and 4.
            if (level.answer[p] != v) continue;
            if (p > 0 && !holds(node.joined, level.answer[p - 1])) node.joined.push_back(level.answer[p - 1]);
            if (p + 1 < level.answer.size() && !holds(node.joined, level.answer[p + 1]))
                node.joined.push_back(level.answer[p + 1]);
        }
        // Nodes with an odd number of edges are where an open stroke must start and end: 1 and 4
        // in 1.2.3.1.4. A closed answer has none.
        if (node.joined.size() % 2 == 1) odd_.push_back(v);
        nodes_.push_back(std::move(node));
    }
    if (nodes_.empty()) {
        puzzles::logWarn("one stroke: level ", levelId, " has no nodes");
        return false;
    }
    std::sort(nodes_.begin(), nodes_.end(), [](const Node& a, const Node& b) { return a.number < b.number; });
    for (const Node& node : nodes_) {
        if (node.number != static_cast<int>(&node - nodes_.data()) + 1) {
            puzzles::logWarn("one stroke: level ", levelId, " node numbers are not 1 to ", nodes_.size());
            *this = OneStrokeModel();
            return false;
        }
    }
    for (size_t p = 0; p + 1 < level.answer.size(); ++p) {
        const int a = level.answer[p];
        const int b = level.answer[p + 1];
        if (indexOf(a) < 0 || indexOf(b) < 0) {
            puzzles::logWarn("one stroke: level ", levelId, " answer names no node");
            *this = OneStrokeModel();
            return false;
        }
        edges_.emplace_back(a, b);
    }
    if (tutorial && levelId == 1) {
        tutorial_ = true;
        step_ = 0;
        // The answer is taught: it starts on its first node and may run round either way.
        startIndex_ = indexOf(level.answer.empty() ? 1 : level.answer.front());
        if (startIndex_ < 0) startIndex_ = 0;
        teachRest(0);
        startCue_ = taughtCue(nodes_[static_cast<size_t>(startIndex_)].number);
        if (startCue_.kind == TutorialCue::Kind::None && nodes_.size() >= 2)
            startCue_ = TutorialCue{TutorialCue::Kind::Loop, startIndex_, startIndex_ == 0 ? 1 : 0};
    } else if (tutorial && levelId == 2) {
        showThreeLines();
    }
    return true;
}

int OneStrokeModel::indexOf(int number) const {
    return number >= 1 && number <= static_cast<int>(nodes_.size()) ? number - 1 : -1;
}

int OneStrokeModel::nodeAt(Point p) const {
    for (size_t i = 0; i < nodes_.size(); ++i) {
        if (std::hypot(p.x - nodes_[i].centre.x, p.y - nodes_[i].centre.y) <= kReach)
            return static_cast<int>(i);
    }
    return -1;
}

// Needs a loose piece at the back of pieces_. The edge is noted at both ends, which undo() counts
// on when it takes the last entry from each.
void OneStrokeModel::fixOnto(int from, int to) {
    pieces_.back().to = to;
    pieces_.back().tip = nodes_[static_cast<size_t>(to)].centre;
    nodes_[static_cast<size_t>(to)].used.push_back(nodes_[static_cast<size_t>(from)].number);
    nodes_[static_cast<size_t>(from)].used.push_back(nodes_[static_cast<size_t>(to)].number);
    pulse_ = to;
    current_ = to;
    visited_.push_back(to);
}

// The second tutorial starts with 2 -> 4 -> 5 -> 3 drawn and asks for 3 -> 4, a dead end.
void OneStrokeModel::showThreeLines() {
    const int laid[] = {2, 4, 5, 3};
    for (size_t i = 0; i < 4; ++i) {
        const int a = indexOf(laid[i]);
        // The whole stroke is checked before anything is changed, so a level without it plays on
        // with no lesson. The last node has no next one, and the i + 1 == 4 test keeps laid from
        // being read past its end.
        const bool joinsNext =
            i + 1 == 4 || (a >= 0 && holds(nodes_[static_cast<size_t>(a)].joined, laid[i + 1]));
        if (a < 0 || !joinsNext) {
            puzzles::logWarn("one stroke: level 2 has no 2-4-5-3 stroke for its tutorial");
            return;
        }
    }
    tutorial_ = true;
    start_ = 2;
    end_ = 4;
    current_ = indexOf(2);
    visited_.push_back(current_);
    for (size_t i = 1; i < 4; ++i) {
        pieces_.push_back(Piece{current_, -1, nodes_[static_cast<size_t>(current_)].centre});
        fixOnto(current_, indexOf(laid[i]));
    }
    // Three edges are down, hence step 3. nextIndex_ and the cue hold indices, so 2 and 3 there
    // mean nodes 3 and 4, while start_ and end_ hold numbers.
    step_ = 3;
    nextIndex_ = 3;
    startCue_ = TutorialCue{TutorialCue::Kind::Loop, 2, 3};
}

// A press that misses the nodes still sets tracking_, but with no piece a later drag draws
// nothing, so a stroke begins only with a press on a node.
StrokeResult OneStrokeModel::touchBegan(Point p) {
    StrokeResult result;
    if (busy_ || !isBuilt()) {
        result.taken = false;
        return result;
    }
    tracking_ = true;
    if (!pieces_.empty()) return touchMoved(p);
    const int n = nodeAt(p);
    if (n < 0 || (tutorialRunning() && n != startIndex_)) return result;
    start_ = nodes_[static_cast<size_t>(n)].number;
    // With no odd node a full stroke closes where it began; otherwise it ends on the other odd
    // node: with 1 and 4 odd, starting on 4 sets the end to 1.
    if (odd_.empty()) {
        end_ = start_;
    } else {
        for (auto it = odd_.rbegin(); it != odd_.rend(); ++it) {
            if (*it != start_) {
                end_ = *it;
                break;
            }
        }
    }
    pulse_ = n;
    pieces_.push_back(Piece{n, -1, nodes_[static_cast<size_t>(n)].centre});
    current_ = n;
    visited_.push_back(n);
    return result;
}

StrokeResult OneStrokeModel::touchMoved(Point p) {
    StrokeResult result;
    if (busy_ || !tracking_ || pieces_.empty() || current_ < 0) return result;
    // The release dropped the loose piece, so a stroke of two edges has two pieces and three
    // visited nodes. A fresh loose one is needed before the tip is moved, or the last fixed piece
    // would be pulled off its node.
    if (pieces_.size() < visited_.size())
        pieces_.push_back(Piece{current_, -1, nodes_[static_cast<size_t>(current_)].centre});
    pieces_.back().tip = p;
    if (judge(p, result) && nodes_[static_cast<size_t>(current_)].number == end_) {
        // Only a new build clears busy_ after this: finishRelease() and finishHintReveal() both
        // stop on solved_, so the finished stroke takes no more touches, undo or hints.
        result.solved = true;
        solved_ = true;
        busy_ = true;
        tracking_ = false;
        labels_.clear();
        pulse_ = -1;
    }
    return result;
}

// Draws the edge to the node under p if it is allowed, and returns true only when that was the
// last edge. A join that leaves edges over returns false, with joined set in the result.
bool OneStrokeModel::judge(Point p, StrokeResult& result) {
    const int b = nodeAt(p);
    if (b < 0) return false;
    Node& reached = nodes_[static_cast<size_t>(b)];
    const int c = current_;
    const int cNumber = nodes_[static_cast<size_t>(c)].number;
    if (!holds(reached.joined, cNumber)) return false;
    if (holds(reached.used, cNumber)) return false;
    if (tutorialRunning()) {
        if (taught_.empty()) {
            if (b != nextIndex_) return false;
        } else {
            // A taught edge, after which the rest can still be drawn to the end.
            bool takes = false;
            for (size_t i = 0; i < taught_.size() && !takes; ++i) {
                const auto [x, y] = taught_[i];
                if (!((x == cNumber && y == reached.number) || (y == cNumber && x == reached.number)))
                    continue;
                std::vector<std::pair<int, int>> rest = taught_;
                rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
                // In 1.2.3.1.4 a first move 1-4 is refused: from 4 no walk covers 1-2, 2-3 and
                // 3-1. nextOnWalk() also gives 0 for an empty list, so the last edge is judged by
                // its end node instead.
                if (!rest.empty() && nextOnWalk(reached.number, rest, taughtEnd_) == 0) continue;
                if (rest.empty() && reached.number != taughtEnd_) continue;
                taught_ = std::move(rest);
                takes = true;
            }
            if (!takes) return false;
        }
    }
    fixOnto(c, b);
    if (level_ == 1 || level_ == 2) tutorialJoin(b, result.cue);
    result.joined = true;
    if (static_cast<int>(pieces_.size()) == edgeCount()) return true;
    result.deadEnd = reached.joined.size() == reached.used.size() && !tutorial_;
    result.rippleNode = b;
    pieces_.push_back(Piece{b, -1, reached.centre});
    return false;
}

void OneStrokeModel::tutorialJoin(int reached, TutorialCue& cue) {
    const int step = step_++;
    if (!tutorial_) return;
    if (level_ == 2 && step == 3) {
        nextIndex_ = 10;
        cue = TutorialCue{TutorialCue::Kind::UndoButton, -1, -1};
        return;
    }
    // In a taught stretch the finger shows the next edge of a way that still reaches the end.
    if (!taught_.empty()) cue = taughtCue(nodes_[static_cast<size_t>(reached)].number);
}

void OneStrokeModel::teachRest(std::size_t from) {
    taught_.clear();
    taughtEnd_ = 0;
    if (from >= edges_.size()) return;
    taught_.assign(edges_.begin() + static_cast<std::ptrdiff_t>(from), edges_.end());
    taughtEnd_ = edges_.back().second;
}

// Tries the edges in list order and backs out when the rest cannot be finished, so the time can
// grow steeply with the number of edges. 0 can stand for none because node numbers start at 1.
// From 1 over 1-2, 2-3, 3-1 and 1-4 to end 4 it gives 2.
int OneStrokeModel::nextOnWalk(int from, const std::vector<std::pair<int, int>>& edges, int end) {
    for (size_t i = 0; i < edges.size(); ++i) {
        const auto [x, y] = edges[i];
        if (x != from && y != from) continue;
        const int other = x == from ? y : x;
        std::vector<std::pair<int, int>> rest = edges;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(i));
        if (rest.empty() ? other == end : nextOnWalk(other, rest, end) != 0) return other;
    }
    return 0;
}

TutorialCue OneStrokeModel::taughtCue(int fromNumber) {
    const int next = nextOnWalk(fromNumber, taught_, taughtEnd_);
    const int from = indexOf(fromNumber);
    const int to = indexOf(next);
    if (from < 0 || to < 0) return TutorialCue{};
    nextIndex_ = to;
    return TutorialCue{TutorialCue::Kind::Loop, from, to};
}

bool OneStrokeModel::touchEnded() {
    if (busy_ || !tracking_) return false;
    tracking_ = false;
    if (pieces_.empty() || current_ < 0) return false;
    busy_ = true;
    return true;
}

void OneStrokeModel::finishRelease() {
    if (!busy_ || solved_) return;
    // After a join a new loose piece hangs on the node reached, so the last one is dropped whether
    // or not the drag drew an edge.
    if (!pieces_.empty() && !pieces_.back().fixed()) pieces_.pop_back();
    if (pieces_.empty()) {
        // Released before the first join: no stroke is left.
        visited_.clear();
        current_ = -1;
        pulse_ = -1;
    }
    busy_ = false;
}

bool OneStrokeModel::undo(TutorialCue* cue) {
    if (busy_ || tracking_ || pieces_.empty()) return false;
    if (tutorial_ && level_ == 2 && step_ > 4) return false;
    pieces_.pop_back();
    const int v = visited_.back();
    // An undone taught edge is to be drawn again.
    if (tutorial_ && taughtEnd_ != 0 && visited_.size() >= 2)
        taught_.insert(taught_.begin(), {nodes_[static_cast<size_t>(visited_[visited_.size() - 2])].number,
                                         nodes_[static_cast<size_t>(v)].number});
    if (!nodes_[static_cast<size_t>(v)].used.empty()) nodes_[static_cast<size_t>(v)].used.pop_back();
    visited_.pop_back();
    const int c = visited_.back();
    current_ = c;
    if (!nodes_[static_cast<size_t>(c)].used.empty()) {
        nodes_[static_cast<size_t>(c)].used.pop_back();
        pulse_ = c;
    }
    // Undoing the first edge leaves its start node alone in visited_; clearing it lets the next
    // press begin a new stroke.
    if (pieces_.empty()) {
        visited_.clear();
        current_ = -1;
        pulse_ = -1;
    }
    if (tutorial_ && level_ == 2 && step_ == 4) {
        // The dead end undone, the rest of the answer is taught from the node the stroke stands on.
        teachRest(static_cast<std::size_t>(edgeCount() > 3 ? 3 : edgeCount()));
        const TutorialCue next =
            current_ >= 0 ? taughtCue(nodes_[static_cast<size_t>(current_)].number) : TutorialCue{};
        if (cue != nullptr && next.kind != TutorialCue::Kind::None) *cue = next;
        step_ = 5;
    }
    return true;
}

// Leaves pieces_ alone, so the old stroke can still be drawn until finishHintReveal() empties it;
// busy_ keeps touches out while the two differ.
void OneStrokeModel::clearStroke() {
    for (Node& node : nodes_) node.used.clear();
    visited_.clear();
    start_ = end_ = 0;
    current_ = -1;
    pulse_ = -1;
}

bool OneStrokeModel::hasHint() const {
    return isBuilt() && !busy_ && !solved_ && !tracking_ &&
           hintCount_ < static_cast<int>(source_.answer.size());
}

// Positions are 1-based. A node met again in the answer shares one label: in 1.2.3.1.4 position 4
// turns node 1's orders into 1 and 4 and moves shownIndex from 1 to 2. A shared label added hidden
// gets its new text in finishHintReveal().
void OneStrokeModel::addLabel(int position, bool shown) {
    const int m = source_.answer[static_cast<size_t>(position) - 1];
    const bool earlier = std::find(source_.answer.begin(), source_.answer.begin() + position - 1, m) !=
                         source_.answer.begin() + position - 1;
    auto it = std::find_if(labels_.begin(), labels_.end(), [m](const HintLabel& l) { return l.node == m; });
    if (earlier && it != labels_.end()) {
        it->orders.push_back(position);
        ++it->shownIndex;
        if (shown)
            it->text = position;
        else
            it->shown = false;
        return;
    }
    labels_.push_back(HintLabel{m, {position}, 1, shown, position});
}

std::vector<int> OneStrokeModel::hint() {
    std::vector<int> reveal;
    if (!hasHint()) return reveal;
    busy_ = true;
    clearStroke();
    const int length = static_cast<int>(source_.answer.size());
    // hintCount_ bounds the loop, so it is raised only afterwards. An answer of 8 numbers is
    // revealed as 3, 3 and 2.
    for (int i = hintCount_ + 1; i <= hintCount_ + 3 && i <= length; ++i) {
        addLabel(i, false);
        reveal.push_back(source_.answer[static_cast<size_t>(i) - 1]);
    }
    hintCount_ += static_cast<int>(reveal.size());
    return reveal;
}

void OneStrokeModel::finishHintReveal() {
    if (!busy_ || solved_) return;
    for (HintLabel& l : labels_) {
        if (l.shown) continue;
        if (l.orders.size() >= 2) l.text = l.orders[static_cast<size_t>(l.shownIndex) - 1];
        l.shown = true;
    }
    pieces_.clear();
    busy_ = false;
}

void OneStrokeModel::tickHintLabels() {
    for (HintLabel& l : labels_) {
        if (l.orders.size() < 2 || !l.shown) continue;
        // Steps a 1-based index round: with three orders it goes 1, 2, 3, then 3 % 3 + 1 = 1.
        l.shownIndex = l.shownIndex % static_cast<int>(l.orders.size()) + 1;
        l.text = l.orders[static_cast<size_t>(l.shownIndex) - 1];
    }
}

bool OneStrokeModel::resetLevel() {
    if (!isBuilt() || busy_ || solved_ || tracking_) return false;
    for (const HintLabel& l : labels_)
        if (!l.shown) return false;
    const int revealed = hintCount_;
    // Copied because build() blanks the model, source_ included, before it reads its argument.
    const OneStrokeLevel level = source_;
    // The reset button is hidden while teaching; a reset ends any tutorial rather than leave its
    // start and next nodes unset.
    build(level, level_, false, geometry_);
    hintCount_ = revealed;
    // Positions go in from 1 up, so a repeated node finds its earlier label and ends showing its
    // latest position.
    for (int b = 1; b <= hintCount_; ++b) addLabel(b, true);
    return true;
}

}  // namespace onestroke
