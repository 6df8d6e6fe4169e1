// What the two colour-link model families share where their rules agree: the one touch that draws,
// and which path a hint would draw next.
#pragma once

#include <optional>

#include "puzzles/line/colorlink/connect_level.h"

namespace colorlink {

// The touch that draws: a press takes it only while no other touch draws, and only that touch's
// moves, release and cancel reach the board, so a second finger never breaks a drag.
class DrawingTouch {
  public:
    bool busy() const { return id_.has_value(); }
    std::optional<int> id() const { return id_; }
    bool owns(int touchId) const { return id_ == touchId; }
    bool claim(int touchId) {
        if (id_) return false;
        id_ = touchId;
        return true;
    }
    // True when the touch was the drawing one; it draws no longer.
    bool finish(int touchId) {
        if (!owns(touchId)) return false;
        id_.reset();
        return true;
    }
    void reset() { id_.reset(); }

  private:
    std::optional<int> id_;
};

// The first colour, in colour order, whose drawn path does not hold exactly the cells of its
// solution path (in any order, as a path drawn from the other dot does); none when all do.
std::optional<int> firstUnsolvedColour(const PathMap& solution, const PathMap& drawn);

}  // namespace colorlink
