/*
 * Fills two slots of FrameScreens with functions that build a scene when called, so callers need
 * not include the headers of these screens.
 */
#include "menus/levels_screens.h"

#include "frame/frame_screens.h"
#include "menus/layer_difficultys.h"
#include "menus/layer_levels.h"

void registerDifficultyAndLevelScreens() {
    FrameScreens& s = FrameScreens::current();
    s.levels = [](int gameId, int difficulty) {
        return xjqz_layer_levels::localfunc_scene(gameId, difficulty);
    };
    s.difficultys = [](int gameId, int difficulty, bool animateIn) {
        return xjqz_layer_difficultys::localfunc_scene(gameId, difficulty, animateIn);
    };
}
