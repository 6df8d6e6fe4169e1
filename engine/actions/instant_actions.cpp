/*
 * Carries out the actions that take no time: update ignores its progress argument and acts at
 * once. Those that work on a node do nothing without a target, while CallFunc needs only its
 * function.
 */
#include "engine/actions/instant_actions.h"

#include "engine/base/node.h"

namespace eng {

void CallFunc::update(float) {
    if (!fn_) return;
    // A copy: the callback may stop this action and so free the function it runs from.
    auto fn = fn_;
    fn();
}

void CallFuncN::update(float) {
    if (!fn_ || !target_) return;
    auto fn = fn_;
    fn(target_);
}

ActionInstant* Show::reverse() const {
    // Defined here because Hide is declared after Show in the header.
    return Hide::create();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

void ToggleVisibility::update(float) {
    if (target_) target_->setVisible(!target_->isVisible());
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

void FlipX::update(float) {
    if (target_) target_->setFlippedX(flipped_);
}

void FlipY::update(float) {
    if (target_) target_->setFlippedY(flipped_);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace eng
