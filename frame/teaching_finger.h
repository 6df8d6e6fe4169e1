// The teaching finger's pieces: the sprite, its press and lift animation, and the two repeated
// demonstrations (a drag and a tap) that the puzzle screens' lessons run on it.
#pragma once

#include "engine/actions/action.h"
#include "engine/base/node.h"
#include "engine/nodes/sprite.h"

namespace TeachingFinger {

// The finger sprite, tilted, added to `parent` at `z`.
eng::Sprite* create(eng::Node* parent, int z);
// Order 1 presses (the two frames of the finger in press order), 2 lifts: 0.3 s a frame.
eng::FiniteTimeAction* pressAnimation(int order);
// Show at `from`, press, 0.8 s, `move` (may be null), lift, 0.8 s, hide, 0.5 s; for ever.
eng::ActionInterval* dragLoop(eng::Vec2 from, eng::FiniteTimeAction* move);
// Show at `at`, press, 1.55 s, lift, 0.8 s, hide, 0.5 s; for ever.
eng::ActionInterval* tapLoop(eng::Vec2 at);

}  // namespace TeachingFinger
