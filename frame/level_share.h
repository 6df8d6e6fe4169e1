// The share button's job: the window's picture, cut to the play area between the two bars, saved
// as the share picture before the host's share is asked for.
#pragma once

#include "engine/base/node.h"

namespace LevelShare {

// Runs on `screen` (kept alive until the share is asked for); the bars' heights cut the picture.
void share(eng::Node* screen, float topBarHeight, float bottomBarHeight);

}  // namespace LevelShare
