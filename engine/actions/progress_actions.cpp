/*
 * Sets a ProgressTimer's percentage from the progress t; a ProgressTo first reads its start value
 * from the timer when it starts.
 */
#include "engine/actions/progress_actions.h"

#include "engine/nodes/progress_timer.h"

namespace eng {

void ProgressFromTo::update(float t) {
    if (auto* p = dynamic_cast<ProgressTimer*>(target_)) p->setPercentage(from_ + (to_ - from_) * t);
}

void ProgressTo::startWithTarget(Node* target) {
    ProgressFromTo::startWithTarget(target);
    auto* p = dynamic_cast<ProgressTimer*>(target);
    from_ = p ? p->getPercentage() : 0;
    to_ = end_;
}

}  // namespace eng
