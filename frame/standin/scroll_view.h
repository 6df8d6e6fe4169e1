// Interim scroll view until the engine's ui/ views land: an inner container and the tracking of
// the touches on it, with the moved flag a drag sets. It does not scroll.
#pragma once

#include <vector>

#include "engine/base/touch.h"
#include "frame/standin/widget.h"

namespace standin {

class ScrollView : public Widget {
  public:
    static constexpr float kMoveThreshold = 10;

    ScrollView();

    eng::Node* getInnerContainer() const { return inner_; }

    virtual bool onTouchBegan(eng::Touch* touch);
    virtual void onTouchMoved(eng::Touch* touch);
    virtual void onTouchEnded(eng::Touch* touch);
    virtual void onTouchCancelled(eng::Touch* touch);

    std::size_t getTrackedTouchCount() const { return touches_.size(); }
    bool isTouchMoved() const { return touchMoved_; }

  protected:
    void setInnerContainer(eng::Node* inner);

  private:
    void drop(eng::Touch* touch);

    eng::Node* inner_ = nullptr;
    std::vector<int> touches_;
    bool touchMoved_ = false;
};

}  // namespace standin
