/*
 * Checks that HostServices reaches the registered host through the bridge, by comparing the
 * answers and the recorded calls of one sequence.
 */
#include "services/host_services.h"

#include <gtest/gtest.h>

#include "services/host_registry.h"
#include "tests/support/platform_env.h"
#include "tests/support/recording_host.h"

namespace {

TEST(HostServices, TheStartUpsHostCallsGoThroughTheBridge) {
    testsupport::PlatformEnv env;
    RecordingHost host;
    host.setDeviceId("id-7");
    HostApp* old = HostRegistry::set(&host);
    HostServices services;
    EXPECT_EQ(services.deviceId(), "id-7");
    EXPECT_EQ(services.currentSystem(), "android4.1.1");
    EXPECT_TRUE(services.canPushMessage());
    services.showBanner();
    services.clearNotifications();
    services.pushNotification(780, "Daily reward", "puzzle_login", true);
    // The host is a local variable, so the registry must let go of it before the test ends.
    HostRegistry::set(old);
    using Call = RecordingHost::Call;
    // Clearing notifications leaves no record, and the system name and the push permission are
    // answered without asking the host, so six service calls give three host calls.
    EXPECT_EQ(
        host.calls(),
        (std::vector<Call>{{"getIMEI", {}}, {"showAds", {}}, {"pushNotification", {"Daily reward", "780"}}}));
}

}  // namespace
