/*
 * Builds a wait followed by a callback as a two-step Sequence; runAfter also starts it on node,
 * which must not be null.
 */
#include "engine/actions/delayed_call.h"

#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/node.h"

namespace eng {

Sequence* delayThenCall(float seconds, std::function<void()> fn) {
    return Sequence::create(DelayTime::create(seconds), CallFunc::create(std::move(fn)));
}

Action* runAfter(Node* node, float seconds, std::function<void()> fn) {
    return node->runAction(delayThenCall(seconds, std::move(fn)));
}

}  // namespace eng
