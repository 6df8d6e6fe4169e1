/*
 * Calls the natives that the phone host uses to report ads and sign-ins, and checks that their
 * effects appear on the main thread only. A native called on a host thread queues its work;
 * frame() then runs the director's queue, where the flag and the time stamps are written and
 * events are posted, and updates the bus that delivers them. The tests compare the state before
 * and after that frame. One of them lets several host threads post while frames are running.
 */
#include "services/bridge_jni.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/time_ctrl.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/platform/settings_store.h"
#include "tests/support/core_env.h"
#include "tests/support/tz_guard.h"

namespace {

// Keeps whole events, so the tests can check the data and the value as well as the name. Only
// main-thread frames reach the handler here, so the vector needs no lock.
class Recorder : public xjqz_z_x_event {
  public:
    explicit Recorder(std::vector<localstc_k_j_event>* seen) : seen_(seen) {
        for (std::string_view name : {events::kVideoReward, events::kVideoClosed, events::kInterstitialClosed,
                                      events::kSocialToken, events::kSocialNoToken})
            localfunc_addKJandler(std::string(name), 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { seen_->push_back(event); }

  private:
    std::vector<localstc_k_j_event>* seen_;
};

class BridgeJniTest : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        xjqz_z_x_event_helper::resetForTests();
        // A fixed local time makes the expected stamps repeatable. tz_ is a member and so is built
        // before SetUp runs, which means the zone is already UTC here.
        env.clock().set(env.clock().fromLocal({2026, 3, 10, 12, 0, 30, 0}));
        // Starts from the state during an ad: the flag is lowered, and the stamp holds an old
        // value, 5, that a callback must replace.
        eng::settings().setBool(keys::kShowAdsStored, false);
        eng::settings().setInt(keys::kSystemOutTimesStored, 5);
    }
    void TearDown() override { xjqz_z_x_event_helper::resetForTests(); }
    // Runs a native on a thread of its own, as the host does.
    template <typename F>
    void fromHostThread(F native) {
        std::thread host(native);
        // The native has returned when this helper returns, so a check made right after it sees
        // everything the native did by itself.
        host.join();
    }
    // One main-thread frame: the queue of the director and the bus.
    void frame() {
        // The step comes first because the queued work posts the events that the bus update hands
        // to the listeners.
        eng::Director::instance().step(1.0f / 60);
        xjqz_z_x_event_helper::getInstance()->update();
    }
    // The game's own count of seconds, which the callbacks are expected to store in both stamps.
    int pseudoNow() { return xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec(); }

    TzGuard tz_{"UTC0"};
    std::vector<localstc_k_j_event> seen_;
};

// A completed video gives the reward event "vo1" and then the closed event "vc27"; one cut short
// gives only "vc27", so no reward is paid. All three callbacks raise the ads flag and write both
// stamps.
TEST_F(BridgeJniTest, AdCallbacksPostTheirEventAndStampOnTheMainThread) {
    struct Case {
        const char* what;
        void (*native)();
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"video completed", [] { BridgeJNI::OnVungleVideoFinished(true); }, {"vo1", "vc27"}},
        {"video cut short", [] { BridgeJNI::OnVungleVideoFinished(false); }, {"vc27"}},
        {"interstitial closed", [] { BridgeJNI::OnHideAd(); }, {"io5"}},
    };
    for (const Case& c : cases) {
        Recorder recorder(&seen_);
        seen_.clear();
        // The row before raised the flag and moved both stamps, so the starting state is set again
        // for each row.
        eng::settings().setBool(keys::kShowAdsStored, false);
        eng::settings().setInt(keys::kSystemOutTimesStored, 5);
        xjqz_game_data_ctrl::getInstance()->setLastInterstitialTime(5);

        fromHostThread(c.native);
        // Nothing touched the main thread's state yet.
        EXPECT_FALSE(eng::settings().getBool(keys::kShowAdsStored, true)) << c.what;
        // The old stamp 5 is still there after the native has returned, so the work is waiting in
        // the queue and did not run on the host thread.
        EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->getLastInterstitialTime(), 5) << c.what;

        frame();
        std::vector<std::string> names;
        for (const auto& e : seen_) {
            names.push_back(e.name);
            EXPECT_EQ(e.data, "");
            EXPECT_EQ(e.value, 0);
        }
        EXPECT_EQ(names, c.events) << c.what;
        EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false)) << c.what;
        EXPECT_EQ(eng::settings().getInt(keys::kSystemOutTimesStored, 0), pseudoNow()) << c.what;
        EXPECT_EQ(xjqz_game_data_ctrl::getInstance()->getLastInterstitialTime(), pseudoNow()) << c.what;
        recorder.cleanup();
    }
}

// The resume itself travels through the director's queue, so this also requires that step() runs
// queued work while the director is paused.
TEST_F(BridgeJniTest, AVideoResumesThePausedDirectorAnInterstitialDoesNot) {
    eng::Director* director = &eng::Director::instance();
    director->pause();
    fromHostThread([] { BridgeJNI::OnHideAd(); });
    frame();
    EXPECT_TRUE(director->isPaused());
    fromHostThread([] { BridgeJNI::OnVungleVideoFinished(false); });
    frame();
    EXPECT_FALSE(director->isPaused());
}

// An empty token and a null one both give "fbtf13" with no data. The back key adds no event that
// this recorder listens for, so four calls leave three entries.
TEST_F(BridgeJniTest, TheSocialTokenTravelsUnchangedAndNoTokenMeansNoLogin) {
    Recorder recorder(&seen_);
    fromHostThread([] { BridgeJNI::OnFacebookToken("EAAB-token.with/odd=chars"); });
    fromHostThread([] { BridgeJNI::OnFacebookToken(""); });
    fromHostThread([] { BridgeJNI::OnFacebookToken(nullptr); });
    fromHostThread([] { BridgeJNI::OnBackPressed(); });
    // One frame delivers everything. The order is fixed because each host thread is joined before
    // the next one starts.
    frame();
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].name, "fbtg12");
    EXPECT_EQ(seen_[0].data, "EAAB-token.with/odd=chars");
    EXPECT_EQ(seen_[1].name, "fbtf13");
    EXPECT_EQ(seen_[1].data, "");
    EXPECT_EQ(seen_[2].name, "fbtf13");
}

// Four threads make 50 rounds each, so exactly 4 * 50 = 200 events of each kind must arrive, with
// none lost or doubled.
TEST_F(BridgeJniTest, ManyHostThreadsAtOnceWhileTheMainThreadRunsFrames) {
    Recorder recorder(&seen_);
    constexpr int kThreads = 4;
    constexpr int kCalls = 50;
    std::vector<std::thread> hosts;
    for (int t = 0; t < kThreads; ++t)
        hosts.emplace_back([] {
            for (int i = 0; i < kCalls; ++i) {
                BridgeJNI::OnVungleVideoFinished(true);
                BridgeJNI::OnHideAd();
            }
        });
    // These frames drain the queue while the host threads may still be adding to it, which is the
    // overlap under test.
    for (int i = 0; i < 20; ++i) frame();
    for (std::thread& h : hosts) h.join();
    // Collects what was queued after the last of the frames above; once the threads are joined
    // nothing more can be added.
    frame();
    int videos = 0, closed = 0;
    for (const auto& e : seen_) {
        // The comparison adds 1 for a match and 0 otherwise.
        videos += e.name == "vo1";
        closed += e.name == "io5";
    }
    EXPECT_EQ(videos, kThreads * kCalls);
    EXPECT_EQ(closed, kThreads * kCalls);
    EXPECT_TRUE(eng::settings().getBool(keys::kShowAdsStored, false));
}

}  // namespace
