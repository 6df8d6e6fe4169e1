/*
 * Plays a list of sprite frames as a timed action. The constructor turns the frame delays into
 * start fractions of one loop; each update then finds the frame for the current progress and
 * touches the sprite only when that frame or the loop has changed.
 */
#include "engine/actions/animate.h"

#include <cmath>

#include "engine/nodes/sprite.h"

namespace eng {

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delayPerUnit,
                                             unsigned loops) {
    auto* a = makeAutoreleased<Animation>();
    for (SpriteFrame* f : frames)
        if (f) a->addSpriteFrame(f);
    a->setDelayPerUnit(delayPerUnit);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrame(SpriteFrame* frame, float delayUnits) {
    if (frame) frames_.push_back({RefPtr<SpriteFrame>(frame), delayUnits < 0 ? 0 : delayUnits});
}

void Animation::addSpriteFrameWithFile(const std::string& file) {
    Sprite* probe = Sprite::create(file);
    addSpriteFrame(probe->getSpriteFrame());
}

float Animation::getTotalDelayUnits() const {
    float total = 0;
    for (const Frame& f : frames_) total += f.delayUnits;
    return total;
}

Animate* Animate::create(Animation* animation) {
    return animation ? makeAutoreleased<Animate>(animation) : nullptr;
}

Animate::Animate(Animation* animation) : animation_(animation) {
    // Duration and start fractions are fixed here, so delays, loops and frames must be set on the
    // animation before the action is made.
    setDuration(animation->getDuration());
    float total = animation->getTotalDelayUnits();
    float acc = 0;
    for (const Animation::Frame& f : animation->getFrames()) {
        // Units of 1, 2 and 1 give the starts 0, 0.25 and 0.75; if all units are zero, each start
        // is 0.
        splits_.push_back(total > 0 ? acc / total : 0);
        acc += f.delayUnits;
    }
}

Animate* Animate::clone() const {
    // The copy shares the same Animation object.
    return create(animation_.get());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = RefPtr<SpriteFrame>(sprite ? sprite->getSpriteFrame() : nullptr);
    current_ = -1;
    loopsDone_ = 0;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->getFrames();
    if (!sprite || frames.empty()) return;
    unsigned loops = animation_->getLoops() ? animation_->getLoops() : 1;
    float scaled = t * static_cast<float>(loops);
    // With two loops, t = 0.6 scales to 1.2: loop 1 at fraction 0.2. The end is handled apart,
    // since a whole number would wrap to fraction 0 and show the first frame.
    float loopT = t >= 1 ? 1 : scaled - std::floor(scaled);
    unsigned loop = t >= 1 ? loops - 1 : static_cast<unsigned>(scaled);
    if (loop != loopsDone_) {
        loopsDone_ = loop;
        // Forces the frame to be set again in a new loop, even if its index is the same.
        current_ = -1;
    }
    int index = 0;
    // Searching from the back finds the latest start already reached: 0.3 with starts 0, 0.25 and
    // 0.75 gives index 1.
    for (int i = static_cast<int>(splits_.size()) - 1; i >= 0; --i) {
        if (loopT >= splits_[static_cast<std::size_t>(i)]) {
            index = i;
            break;
        }
    }
    if (t >= 1) index = static_cast<int>(frames.size()) - 1;
    if (index != current_) {
        current_ = index;
        sprite->setSpriteFrame(frames[static_cast<std::size_t>(index)].frame.get());
    }
}

void Animate::stop() {
    // The frame must be restored before the base stop() clears the target.
    if (animation_->getRestoreOriginalFrame() && original_)
        if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setSpriteFrame(original_.get());
    ActionInterval::stop();
}

}  // namespace eng
