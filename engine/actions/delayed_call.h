// A wait followed by a callback, the most common action sequence of the screens.
#pragma once

#include <functional>

#include "engine/actions/composite_actions.h"

namespace eng {

class Node;
class Action;

// DelayTime(seconds) then CallFunc(fn), as one action to run or to put into a longer sequence.
Sequence* delayThenCall(float seconds, std::function<void()> fn);
// Runs delayThenCall on node; the returned action can be stopped or tagged like any other.
Action* runAfter(Node* node, float seconds, std::function<void()> fn);

}  // namespace eng
