// How a screen tells a runner that it has come to rest: what it still has under way after the
// player stopped touching it. The puzzle frame and the popup base report the finite actions
// running on them; a screen with its own busy flag or pending board step adds it.
#pragma once

#include <string>
#include <vector>

namespace eng {
class Node;
}

class ScreenStatus {
  public:
    virtual ~ScreenStatus() = default;
    // One short line per thing under way (an animation still running, a board step not done); empty
    // when the screen is at rest.
    virtual std::vector<std::string> unsettled() const = 0;
    // True while the screen plays a step that takes long by design (a hint replaying a whole
    // solution): a runner waits for it to end before it asks what is left under way.
    virtual bool playingLongStep() const { return false; }
    // The controls that act on the board's steps (reset, hint, undo): a runner presses them during a
    // move's animation, where a reset or a hint cuts a step short.
    virtual std::vector<const eng::Node*> stepControls() const { return {}; }
};

// The actions still running on `root` and the nodes below it, one line per node ("Sprite#12 "name":
// 2 actions"), leaving out forever-repeating ones (a screen's idle motion) and the subtrees of
// nodes that are screens themselves (they report for themselves).
// `idle` names nodes whose motion never ends on purpose (a teaching finger's repeated demo).
std::vector<std::string> runningActionsBelow(const eng::Node& root,
                                             const std::vector<const eng::Node*>& idle = {});
