// Frame-by-frame animation of a sprite: a list of sprite frames, each shown for its delay.
#pragma once

#include <vector>

#include "engine/actions/action.h"
#include "engine/base/ref.h"
#include "engine/nodes/sprite_frame.h"

namespace eng {

class Animation : public Ref {
  public:
    // Each frame shows for `delayPerUnit` times its units (1 each here); `loops` plays it that often.
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops = 1);
    void addSpriteFrame(SpriteFrame* frame, float delayUnits = 1);
    void addSpriteFrameWithFile(const std::string& file);
    void setDelayPerUnit(float d) { delayPerUnit_ = d < 0 ? 0 : d; }
    float getDelayPerUnit() const { return delayPerUnit_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Shows the sprite's first frame again when the animation ends.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    float getTotalDelayUnits() const;
    float getDuration() const { return getTotalDelayUnits() * delayPerUnit_ * static_cast<float>(loops_); }

    struct Frame {
        RefPtr<SpriteFrame> frame;
        float delayUnits;
    };
    const std::vector<Frame>& getFrames() const { return frames_; }

  private:
    std::vector<Frame> frames_;
    float delayPerUnit_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Runs an animation on a Sprite (on any other node it does nothing).
class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    explicit Animate(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    Animation* getAnimation() const { return animation_.get(); }
    int getCurrentFrameIndex() const { return current_; }

  private:
    RefPtr<Animation> animation_;
    std::vector<float> splits_;  // start of each frame as a fraction of one loop
    RefPtr<SpriteFrame> original_;
    int current_ = -1;
    unsigned loopsDone_ = 0;
};

}  // namespace eng
