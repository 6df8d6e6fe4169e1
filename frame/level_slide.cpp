/*
 * Runs a level change as a chain of two waits on the layer: old nodes leave at once, the rebuild
 * callback supplies the new ones, and the settled callback closes the change. With the default
 * times the old board is gone at 0.3 s, the rebuild comes at 0.4 s and settling at 0.7 s, just as
 * the slide in ends.
 */
#include "frame/level_slide.h"

#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"

namespace LevelSlide {

eng::ActionInterval* slideLeft(float seconds, bool easedIn) {
    const float width = eng::Director::instance().getWinSize().width;
    auto* move = eng::MoveBy::create(seconds, {-width, 0});
    if (easedIn) return eng::EaseSineIn::create(move);
    return eng::EaseSineOut::create(move);
}

eng::Action* run(eng::Node* layer, Steps steps) {
    for (eng::Node* node : steps.outgoing)
        if (node) node->runAction(slideLeft(steps.seconds, true));
    const float width = eng::Director::instance().getWinSize().width;
    // Copied out because steps is moved into the callback before the tag is set.
    const int tag = steps.tag;
    // The settling wait starts once the board is rebuilt, so a rebuild that stops the layer's
    // tagged actions (its own earlier waits) does not stop it.
    eng::Action* action =
        eng::delayThenCall(steps.rebuildAfter, [layer, steps = std::move(steps), width, tag] {
            if (steps.rebuild) {
                for (eng::Node* node : steps.rebuild()) {
                    if (!node) continue;
                    // In a window 640 wide, a node built at x 100 starts at 740 and slides back to
                    // 100.
                    node->setPositionX(node->getPositionX() + width);
                    node->runAction(slideLeft(steps.seconds, steps.arriveEasedIn));
                }
            }
            if (steps.arriving) steps.arriving();
            if (steps.settled) eng::runAfter(layer, steps.settleAfter, steps.settled)->setTag(tag);
        });
    action->setTag(tag);
    layer->runAction(action);
    return action;
}

}  // namespace LevelSlide
