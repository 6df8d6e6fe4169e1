/*
 * Passes the home screen's scene function, not a finished scene, to the three places that open it,
 * then runs the other menus' registrations.
 */
#include "menus/home_registration.h"

#include "core/app_delegate.h"
#include "frame/frame_screens.h"
#include "menus/layer_home.h"
#include "menus/levels_screens.h"
#include "menus/pages_registration.h"
#include "menus/reward_registration.h"
#include "popups/win_login.h"

void HomeRegistration::registerHome() {
    // The start-up builder takes no arguments, so game 0 is fixed here.
    xjqz_app_delegate::setHomeSceneBuilder([] { return xjqz_layer_home::localfunc_scene(0, false); });
    FrameScreens::current().home = &xjqz_layer_home::localfunc_scene;
    xjqz_win_login::setHomeSceneBuilder(&xjqz_layer_home::localfunc_scene);
}

void registerMenus() {
    HomeRegistration::registerHome();
    registerDifficultyAndLevelScreens();
    registerHomePages();
    registerRewardPopups();
}
