// The decisions of the pause popup, apart from its nodes: its title and where each button leads.
#pragma once

#include "core/mode_info.h"

namespace pause_rules {

// The title text of the current difficulty (its name id plus 411); 0, an empty text, for a
// difficulty the game does not have.
int titleTextId(const localstc_mode_info& entry, int difficulty);

enum class PauseButton { Home, LevelList, DifficultyList, Resume, Close };

// The frame's scene targets: 1 home, 3 level grid, 4 difficulty screen; 0 for no scene change.
struct ButtonPlan {
    int sceneTarget = 0;
    bool touchOff = false;  // the pressed button takes no second tap
    bool closes = false;    // slides out and removes the popup
};
ButtonPlan planButton(PauseButton button);

}  // namespace pause_rules
