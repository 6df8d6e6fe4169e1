// The burst of 25 flying coins towards a target (the coin icon): 12 along curves bowing left, then
// 13 bowing right, from random points around the window's centre. Draws from the engine's random
// source, so a seeded test sees the same burst.
#pragma once

#include "engine/base/node.h"

class CoinBurst {
  public:
    static constexpr int kFirstGroup = 12;
    static constexpr int kSecondGroup = 13;
    static constexpr int kZOrder = 100;

    // The coins are added to `layer`; nothing when the target is null.
    static void run(eng::Node* layer, eng::Node* target);
};
