// The fade in and out of a screen's controls: the bottom bar's buttons and each puzzle's own
// (undo, digit pad, counters). Shown controls fade in over 0.4 s after a short wait, eased back in;
// hidden ones fade out over 0.4 s and are then hidden. Without animation both are immediate.
#pragma once

#include <vector>

#include "engine/base/node.h"

namespace ControlFade {

inline constexpr float kFadeSeconds = 0.4f;

struct Options {
    // Wait before the fade in (none: the fade starts at once).
    float delay = 0.05f;
    // Stop what the controls run also when not animating (a screen whose controls run nothing else).
    bool alwaysStop = false;
};

// Shows each control (null ones skipped); animated from transparent, otherwise opaque at once.
void show(const std::vector<eng::Node*>& controls, bool animate, Options options = {});
// Hides each control (null ones skipped); animated through a fade to transparent.
void hide(const std::vector<eng::Node*>& controls, bool animate, Options options = {});

}  // namespace ControlFade
