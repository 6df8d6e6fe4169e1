// The slide from a won board to the next level: the board slides one window width out to the
// left, the next board is built and slides in from the right.
#pragma once

#include <functional>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/node.h"

namespace LevelSlide {

struct Steps {
    // What slides out now: one window width left over `seconds`, eased sine in.
    std::vector<eng::Node*> outgoing;
    // Builds the next board, `rebuildAfter` seconds from now, and returns what slides in: each is
    // moved one window width right of where it stands and slides back over `seconds`.
    std::function<std::vector<eng::Node*>()> rebuild;
    // Runs once the next board has started sliding in, in the same frame (unset: nothing).
    std::function<void()> arriving;
    // Runs `settleAfter` seconds after the rebuild (unset: nothing).
    std::function<void()> settled;
    float seconds = 0.3f;
    float rebuildAfter = 0.4f;
    float settleAfter = 0.3f;
    // The slide in eased sine in like the slide out (the number grid's and the dash maze's); by
    // default eased sine out.
    bool arriveEasedIn = false;
    // The tag of the layer's two waits (for the rebuild, then for the settling).
    int tag = eng::Action::kNoTag;
};

// One window width left over `seconds`: eased sine in (leaving) or sine out (arriving).
eng::ActionInterval* slideLeft(float seconds, bool easedIn);
// Starts the slide; the waits run on `layer`. Returns the wait for the rebuild.
eng::Action* run(eng::Node* layer, Steps steps);

}  // namespace LevelSlide
