/*
 * Plays one press of a direction: each ball slides until something stops it, painting the cells it
 * enters, and the run comes back as timed events. The board is already in its final position when
 * move() returns, so the events only describe how it got there. All balls share one clock and the
 * earliest one acts first, so what one ball paints or opens affects the balls that act later.
 * Blocked directions and the trail carry over from one press to the next.
 */
#include "puzzles/grid/dashmaze/dash_board.h"

#include <algorithm>

#include "puzzles/common/model_log.h"

namespace dashmaze {

DashBoard::DashBoard(const DashLevel& level) {
    // A rejected level leaves no balls, so move() produces no events and solved() stays false.
    if (level.rows < 0 || level.cols < 0 || level.size() != level.rows * level.cols) {
        puzzles::logWarn("dash maze: a ", level.rows, "x", level.cols, " level with ", level.size(),
                         " cells, board left empty");
        return;
    }
    rows_ = level.rows;
    cols_ = level.cols;
    live_ = level.cells;
    original_ = level.cells;
    blocked_.assign(live_.size(), 0);
    trail_.assign(live_.size(), 0);
    for (int i = 0; i < size(); ++i) {
        // Cells painted at the start are where the balls stand; balls are numbered in cell order.
        if (live_[static_cast<std::size_t>(i)] == kPainted) balls_.push_back(i);
        if (live_[static_cast<std::size_t>(i)] == kKey) ++keys_;
    }
}

int DashBoard::neighbour(int cell, int d) const {
    if (cell < 0 || cell >= size() || rows_ == 0) return -1;
    // Cells are numbered column by column, with up adding one. With 4 rows, cell 6 is row 2 of
    // column 1: up is 7, down 5, left 2, and right 10 if there is a third column.
    const int row = cell % rows_;
    const int col = cell / rows_;
    switch (d) {
        case kUp:
            return row < rows_ - 1 ? cell + 1 : -1;
        case kDown:
            return row > 0 ? cell - 1 : -1;
        case kLeft:
            return col > 0 ? cell - rows_ : -1;
        case kRight:
            return col < cols_ - 1 ? cell + rows_ : -1;
        default:
            return -1;
    }
}

// canMove() passes wallsCount as true because bumping a wall breaks it, which is a useful move; a
// slide passes false, so the wall stops the ball. A turn tile refuses a ball coming against its
// direction: one that turns right cannot be entered moving left.
bool DashBoard::enterable(int cell, int d, bool wallsCount) const {
    const int c = code(cell);
    if (c == kEmpty || c == kPortal || c == kKey) return true;
    if (c == kWall) return wallsCount;
    if (isTurnTile(c)) return d != reverseDirection(turnDirection(c));
    return false;
}

bool DashBoard::solved() const {
    // none_of is true for an empty board, so the ball test keeps that from counting as solved.
    return !balls_.empty() && std::none_of(live_.begin(), live_.end(), isPaintable);
}

bool DashBoard::canMove() const {
    for (int c : balls_) {
        for (int d = kUp; d <= kRight; ++d) {
            if (blockedDirection(c) == d) continue;
            // A ball resting on a turn tile may leave only the way the tile points. The original
            // code is needed because entering the tile painted over it.
            if (isTurnTile(originalCode(c)) && d != turnDirection(originalCode(c))) continue;
            const int m = neighbour(c, d);
            if (m >= 0 && enterable(m, d, true)) return true;
        }
    }
    return false;
}

namespace {

struct Slide {
    int direction = 0;
    int stepTicks = kStepTicks;
    int next = 0;  // tick of the ball's next arrival and decision
    bool done = false;
    bool first = true;
    bool arriving = false;
    int target = -1;
    int targetCode = 0;
    int exit = -1;
};

}  // namespace

DashMoveResult DashBoard::move(int d) {
    DashMoveResult result;
    if (!isDirection(d)) return result;
    std::vector<Slide> slides(balls_.size());
    for (Slide& s : slides) s.direction = d;

    auto push = [&](DashEvent::Kind kind, int time, int ball, int cell) -> DashEvent& {
        DashEvent& e = result.events.emplace_back();
        e.kind = kind;
        e.time = time;
        e.ball = ball;
        e.cell = cell;
        return e;
    };

    // Puts the ball on the cell it was heading for and applies that cell's effect. It must run
    // before decide(), which reads the new cell and direction.
    auto arrive = [&](int b, Slide& s) {
        s.arriving = false;
        DashEvent& e = push(DashEvent::Kind::Arrive, s.next, b, s.target);
        e.code = s.targetCode;
        e.direction = s.direction;
        int& cell = balls_[static_cast<std::size_t>(b)];
        cell = s.target;
        if (isTurnTile(s.targetCode)) {
            // The faster step lasts for the rest of this slide.
            s.stepTicks = kFastStepTicks;
            s.direction = turnDirection(s.targetCode);
        } else if (s.targetCode == kPortal && s.exit >= 0) {
            e.target = s.exit;
            cell = s.exit;
            // Closes the way back: a ball that came through moving right cannot leave the exit
            // cell to the left.
            blocked_[static_cast<std::size_t>(s.exit)] = reverseDirection(s.direction);
        } else if (s.targetCode == kKey) {
            // The last key opens every lock in the same tick, before this ball decides, so it can
            // slide straight on into a former lock.
            const bool lastKey = keys_ > 0 && --keys_ == 0;
            e.keysLeft = keys_;
            if (lastKey) {
                const int time = s.next;
                for (int i = 0; i < size(); ++i) {
                    if (live_[static_cast<std::size_t>(i)] != kLock) continue;
                    live_[static_cast<std::size_t>(i)] = kEmpty;
                    push(DashEvent::Kind::Unlock, time, -1, i);
                }
            }
        }
    };

    // Either ends the ball's slide or commits it to one more cell and sets the tick of its
    // arrival.
    auto decide = [&](int b, Slide& s) {
        const int t = s.next;
        const int c = balls_[static_cast<std::size_t>(b)];
        const int dir = s.direction;
        const bool first = s.first;
        s.first = false;
        auto bump = [&] { push(DashEvent::Kind::Bump, t, b, c).direction = dir; };
        auto stop = [&](bool endTest) {
            s.done = true;
            push(DashEvent::Kind::Stop, t, b, c);
            result.duration = std::max(result.duration, t);
            // The end test runs only when no other ball is still sliding. A ball not yet started (it
            // is set off after this one) is not sliding, but then only a board on which no ball can
            // move at all gives a verdict, and that board stays as it is.
            bool sliding = false, unstarted = false;
            for (std::size_t i = 0; i < slides.size(); ++i) {
                if (static_cast<int>(i) == b || slides[i].done) continue;
                (slides[i].first ? unstarted : sliding) = true;
            }
            if (endTest && !sliding && (!unstarted || !canMove())) result.endTest = true;
        };
        // A ball that has just turned passes the second test, since arrive() gave it the tile's
        // own direction.
        if (blockedDirection(c) == dir ||
            (isTurnTile(originalCode(c)) && dir != turnDirection(originalCode(c)))) {
            bump();
            stop(false);
            return;
        }
        const int m = neighbour(c, dir);
        if (m < 0) {
            bump();
            stop(true);
            return;
        }
        const int target = code(m);
        if (!enterable(m, dir, false)) {
            bump();
            if (target == kWall) {
                // The ball stays where it is; the opened cell can be entered by a later move.
                live_[static_cast<std::size_t>(m)] = kEmpty;
                push(DashEvent::Kind::WallBreak, t, b, m);
                result.wallBrokenAtOnce = result.wallBrokenAtOnce || first;
                stop(false);
            } else {
                // Other obstacles, such as a closed lock, stop the ball without asking for the end
                // test.
                stop(target == kPainted || target == kVoid || target == kObstacle);
            }
            return;
        }
        result.advanced = result.advanced || first;
        // One bit per direction, so a cell left more than once keeps them all; direction 3 sets
        // the value 8.
        trail_[static_cast<std::size_t>(c)] |= static_cast<std::uint8_t>(1u << dir);
        // The cell is painted on departure, so another ball deciding before the arrival finds it
        // taken. It also keeps the search below from finding the entered portal itself.
        live_[static_cast<std::size_t>(m)] = kPainted;
        s.exit = -1;
        if (target == kPortal) {
            auto it = std::find(live_.begin(), live_.end(), kPortal);
            if (it != live_.end()) {
                *it = kPainted;
                s.exit = static_cast<int>(it - live_.begin());
            } else if (puzzles::logOnceKey("dash maze portal without exit")) {
                puzzles::logWarn("dash maze: a portal has no partner; it acts as a plain cell");
            }
        }
        DashEvent& e = push(DashEvent::Kind::Step, t, b, c);
        e.target = m;
        e.direction = dir;
        e.duration = s.stepTicks;
        e.code = target;
        s.arriving = true;
        s.target = m;
        s.targetCode = target;
        s.next = t + s.stepTicks;
    };

    while (true) {
        int b = -1;
        for (std::size_t i = 0; i < slides.size(); ++i) {
            // The strict comparison gives a tie to the lower-numbered ball. The loop ends because
            // each step paints a cell that can no longer be entered.
            if (!slides[i].done && (b < 0 || slides[i].next < slides[static_cast<std::size_t>(b)].next)) {
                b = static_cast<int>(i);
            }
        }
        if (b < 0) break;
        Slide& s = slides[static_cast<std::size_t>(b)];
        if (s.arriving) arrive(b, s);
        decide(b, s);
    }
    return result;
}

}  // namespace dashmaze
