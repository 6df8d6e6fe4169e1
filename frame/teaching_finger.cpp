/*
 * Assembles the finger sprite and the endless action loops that demonstrate a tap or a drag. Both
 * loops come from pressLoop and differ only in how long the press is held and whether a move
 * follows it.
 */
#include "frame/teaching_finger.h"

#include <vector>

#include "engine/actions/animate.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite_frame.h"
#include "frame/frame_keys.h"

namespace TeachingFinger {

eng::Sprite* create(eng::Node* parent, int z) {
    eng::Sprite* finger = eng::Sprite::create(frame_files::kFinger2);
    finger->setRotation(-30);
    // Place puts this anchor point, not the sprite's centre, on the target, and the tilt turns
    // about it.
    finger->setAnchorPoint({0.22f, 0.83f});
    parent->addChild(finger, z);
    return finger;
}

eng::FiniteTimeAction* pressAnimation(int order) {
    // Any order other than 1 plays the same two frames backwards, as a lift.
    const char* first = order == 1 ? frame_files::kFinger2 : frame_files::kFinger1;
    const char* second = order == 1 ? frame_files::kFinger1 : frame_files::kFinger2;
    const eng::Rect whole{{0, 0}, {210, 358}};
    auto* animation = eng::Animation::createWithSpriteFrames(
        {eng::SpriteFrame::create(first, whole), eng::SpriteFrame::create(second, whole)}, 0.3f);
    return eng::Animate::create(animation);
}

namespace {

// Show at `at`, press, `held` s, `move`, lift, 0.8 s, hide, 0.5 s; for ever.
eng::ActionInterval* pressLoop(eng::Vec2 at, float held, eng::FiniteTimeAction* move) {
    // Place returns the finger to its start in each round, since `move` may have left it
    // elsewhere.
    std::vector<eng::FiniteTimeAction*> loop{eng::Show::create(), eng::Place::create(at), pressAnimation(1),
                                             eng::DelayTime::create(held)};
    if (move) loop.push_back(move);
    loop.push_back(pressAnimation(2));
    loop.push_back(eng::DelayTime::create(0.8f));
    loop.push_back(eng::Hide::create());
    loop.push_back(eng::DelayTime::create(0.5f));
    // A tap round lasts 0.6 + 1.55 + 0.6 + 0.8 + 0.5 = 4.05 s.
    return eng::RepeatForever::create(eng::Sequence::create(loop));
}

}  // namespace

eng::ActionInterval* dragLoop(eng::Vec2 from, eng::FiniteTimeAction* move) {
    return pressLoop(from, 0.8f, move);
}

eng::ActionInterval* tapLoop(eng::Vec2 at) {
    return pressLoop(at, 1.55f, nullptr);
}

}  // namespace TeachingFinger
