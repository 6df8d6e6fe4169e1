/*
 * Installs the backend wiring and then drives a sign-in by the global timer alone, so the outcome
 * event can arrive only if the wiring connects the timer to the social controller.
 */
#include <gtest/gtest.h>

#include "core/global_timer.h"
#include "services/backend_wiring.h"
#include "services/z_x_analytics.h"
#include "tests/services/social_fixture.h"

namespace {

class SocialWiringTest : public testsupport::SocialTest {
  protected:
    void TearDown() override {
        // The social step is global and would outlast this test, so it is cleared before the base
        // fixture resets the controller.
        xjqz_global_timer::setSocialStep(nullptr);
        delete xjqz_z_x_analytics::_local_instance;
        xjqz_z_x_analytics::_local_instance = nullptr;
        SocialTest::TearDown();
    }
};

TEST_F(SocialWiringTest, TheFrameTickStepsTheControllersQueue) {
    trove_services::installBackendEnv();
    ASSERT_EQ(xjqz_f_b_ctrl::getInstance(), ctrl);
    serveSignIn(testsupport::kProfileAnn, {404, ""});
    ctrl->localfunc_fbLoginOk("token");
    // The fixture's frame() is not used here because it steps the controller itself and would hide
    // a missing connection.
    for (int i = 0; i < 200 && events->heard.empty(); ++i) {
        xjqz_global_timer::getInstance()->localfunc_globalUpdate(1.0f / 60);
        if (http.pending() > 0) http.waitForCompleted(std::chrono::milliseconds(50));
        http.drainCompleted();
    }
    EXPECT_EQ(events->heard, std::vector<std::string>{"fbdok15"});
    EXPECT_EQ(ctrl->fbId(), "1234567");
}

}  // namespace
