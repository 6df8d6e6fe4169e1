/*
 * Checks that registering the home fills the frame's home slot with a builder whose scene holds a
 * single home layer, and that the unlock popup reaches a new home through that slot.
 */
#include "menus/home_registration.h"

#include <gtest/gtest.h>

#include "frame/frame_screens.h"
#include "tests/menus/home_fixture.h"

namespace {

TEST_F(HomeTest, RegistrationMakesTheFrameAndTheUnlockPopupOpenThisHome) {
    HomeRegistration::registerHome();
    ASSERT_TRUE(FrameScreens::current().home);
    eng::Scene* scene = FrameScreens::current().home(0, false);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildren().size(), 1u);
    EXPECT_NE(dynamic_cast<xjqz_layer_home*>(scene->getChildren()[0]), nullptr);

    ASSERT_TRUE(start());
    run(1.0f);
    auto* popup = new xjqz_win_unlock_game();
    popup->autorelease();
    ASSERT_TRUE(popup->localfunc_winUnlockInitGame(300));
    home->addChild(popup, 300);
    run(0.5f);
    // Pressing tag 296 replaces the running scene, so the old `home` pointer is only compared
    // afterwards and not followed.
    tap(centre(popup->getRootNode()->findDescendantByTag(296)));
    run(0.1f);
    auto* next =
        dynamic_cast<xjqz_layer_home*>(eng::Director::instance().getRunningScene()->getChildren().at(0));
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, home);
    FrameScreens::reset();
}

}  // namespace
