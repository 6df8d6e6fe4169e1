#include "services/host_desktop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/platform/settings_store.h"
#include "services/bridge_ad.h"
#include "services/host_registry.h"
#include "tests/support/core_env.h"

namespace {

// Listens for three events and notes each as text: the name alone, or the name, a space and the
// data. It writes through a pointer, so the vector must outlive it, which is why the tests declare
// the vector first.
class Recorder : public xjqz_z_x_event {
  public:
    explicit Recorder(std::vector<std::string>* seen) : seen_(seen) {
        localfunc_addKJandler("vo1", 0);
        localfunc_addKJandler("io5", 0);
        localfunc_addKJandler("fbtg12", 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override {
        seen_->push_back(event.data.empty() ? event.name : event.name + " " + event.data);
    }

  private:
    std::vector<std::string>* seen_;
};

class DesktopHostTest : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        // The bus is a singleton. Resetting it before and after each test keeps listeners and
        // waiting events from reaching the next one.
        xjqz_z_x_event_helper::resetForTests();
        old_ = HostRegistry::set(&host_);
    }
    void TearDown() override {
        HostRegistry::set(old_);
        xjqz_z_x_event_helper::resetForTests();
    }
    // The director's step runs the results queued by the host, and those post events that the bus
    // update then delivers. In this order one frame is enough; the other way round the events
    // would wait for the next frame.
    void frame() {
        eng::Director::instance().step(1.0f / 60);
        xjqz_z_x_event_helper::getInstance()->update();
    }

    // With no playback delay the simulated work ends at once, so waitIdle does not slow the tests.
    DesktopHost host_{std::chrono::milliseconds(0)};
    HostApp* old_ = nullptr;
};

TEST_F(DesktopHostTest, AVideoPlaysAndThenReportsItsRewardThroughTheCallback) {
    std::vector<std::string> seen;
    Recorder recorder(&seen);
    xjqz_bridge_ad::localfunc_showVideo();
    // The fallback is the opposite of the expected value, here and below, so a missing entry
    // cannot pass for a stored one.
    EXPECT_FALSE(eng::settings().getBool(keys::kShowAdsStored, true));
    // The background work must have queued its result before the frame runs, or the frame would
    // find nothing to deliver.
    host_.waitIdle();
    frame();
    EXPECT_EQ(seen, std::vector<std::string>{"vo1"});
    EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false));

    seen.clear();
    xjqz_bridge_ad::localfunc_showInterstritial(1, 0);
    host_.waitIdle();
    frame();
    EXPECT_EQ(seen, std::vector<std::string>{"io5"});
    EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false));
}

TEST_F(DesktopHostTest, TheSimulatedSignInHandsOverItsToken) {
    std::vector<std::string> seen;
    Recorder recorder(&seen);
    xjqz_bridge_ad::localfunc_onFacebookLogin();
    host_.waitIdle();
    frame();
    EXPECT_EQ(seen, std::vector<std::string>{std::string("fbtg12 ") + DesktopHost::kSimulatedToken});
}

TEST_F(DesktopHostTest, TheDeviceIdIsMadeOnceKeptAcrossStartsAndNeverLogged) {
    std::vector<std::string> lines;
    // The sink writes into a local vector, so the old one is put back before the ASSERT below,
    // which could otherwise leave the function with the sink still installed.
    eng::LogSink old = eng::setLogSink([&](eng::LogLevel, std::string_view l) { lines.emplace_back(l); });
    eng::setLogLevel(eng::LogLevel::Debug);
    const std::string id = xjqz_bridge_ad::localfunc_getIDFV();
    EXPECT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), id);
    // The id read after the settings restart must equal the first one, so it has to come from what
    // was stored.
    env.restartSettings();
    EXPECT_EQ(xjqz_bridge_ad::localfunc_getIDFV(), id);
    eng::setLogLevel(eng::LogLevel::Info);
    eng::setLogSink(old);
    // Without a captured line the loop below would check nothing and still pass.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) EXPECT_EQ(line.find(id), std::string::npos) << line;
}

// A run with a seed makes the same id in every new player folder; another seed makes another, and
// the game's shared random source draws on as if no id had been made.
TEST_F(DesktopHostTest, ASeededHostMakesTheSameDeviceIdForTheSameSeed) {
    auto idOf = [&](std::optional<std::uint32_t> seed) {
        env.restartSettings();
        // Drops the stored id, so the new host has to make one and cannot return the id of the run
        // before.
        eng::settings().remove(DesktopHost::kDeviceIdKey);
        DesktopHost host(std::chrono::milliseconds(0), seed);
        HostRegistry::set(&host);
        eng::random().seed(9);
        const std::string id = xjqz_bridge_ad::localfunc_getIDFV();
        // The first draw from the shared source must equal the first draw of a fresh generator
        // with seed 9. If making the id had used up a shared draw, the two would differ.
        EXPECT_EQ(eng::random().intIn(0, 1 << 30), eng::Random(9).intIn(0, 1 << 30));
        // The local host is destroyed on return, so the registry must point back to host_ before
        // that.
        HostRegistry::set(&host_);
        EXPECT_EQ(id.size(), 32u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        return id;
    };
    const std::string one = idOf(1);
    EXPECT_EQ(idOf(1), one);
    EXPECT_NE(idOf(2), one);
    // Without a seed, two ids made one after the other must differ.
    EXPECT_NE(idOf(std::nullopt), idOf(std::nullopt));
}

TEST_F(DesktopHostTest, StoppingTheHostDropsAPlaybackStillRunning) {
    std::vector<std::string> seen;
    Recorder recorder(&seen);
    {
        DesktopHost slow(std::chrono::hours(1));
        HostRegistry::set(&slow);
        xjqz_bridge_ad::localfunc_showVideo();
        // Registers host_ again while slow is still alive, so the registry does not keep a pointer
        // to a destroyed host.
        HostRegistry::set(&host_);
    }  // joins without waiting the hour
    frame();
    EXPECT_TRUE(seen.empty());
}

}  // namespace
