/*
 * Tracks the ids of the touches on the view, from began to ended or cancelled, with a moved flag
 * that stays set until the last of them is gone.
 */
#include "frame/standin/scroll_view.h"

#include <algorithm>

namespace standin {

ScrollView::ScrollView() {
    setInnerContainer(eng::Node::create());
}

void ScrollView::setInnerContainer(eng::Node* inner) {
    if (inner_) inner_->removeFromParent();
    inner_ = inner;
    if (inner_ && !inner_->getParent()) addChild(inner_);
}

bool ScrollView::onTouchBegan(eng::Touch* touch) {
    if (!touch || !isVisibleInTree()) return false;
    touches_.push_back(touch->getId());
    return true;
}

void ScrollView::onTouchMoved(eng::Touch* touch) {
    if (!touch) return;
    const eng::Vec2 d = touch->getLocation() - touch->getStartLocation();
    // Compares squared lengths: a drag of (6, 8) is exactly 10 and does not count, (8, 8) does.
    if (d.x * d.x + d.y * d.y > kMoveThreshold * kMoveThreshold) touchMoved_ = true;
}

void ScrollView::drop(eng::Touch* touch) {
    if (touch) std::erase(touches_, touch->getId());
    if (touches_.empty()) touchMoved_ = false;
}

void ScrollView::onTouchEnded(eng::Touch* touch) {
    drop(touch);
}
void ScrollView::onTouchCancelled(eng::Touch* touch) {
    drop(touch);
}

}  // namespace standin
