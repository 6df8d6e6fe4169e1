/*
 * Drives the login popup through real taps on a headless scene and checks what reaches the
 * player's progress, the account state, the sounds and the home scene. Most tests sign in against
 * a loopback server that serves a chosen backup, open one page, tap nodes by tag path and step
 * frames by hand. The choice page leads to a confirm page, and only the confirm button applies the
 * choice. Global singletons carry the state, so the fixture resets or swaps them around each test.
 */
#include "popups/win_login.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/scene.h"
#include "engine/platform/audio.h"
#include "engine/platform/headless_audio.h"
#include "engine/ui/text.h"
#include "services/host_registry.h"
#include "tests/services/social_fixture.h"
#include "tests/support/recording_host.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;
using testsupport::backupReply;
using testsupport::LoopbackServer;

// A backup of level 3 with 777 coins and five levels of game 100's first difficulty.
const std::string kGoodBackup =
    R"({"version":"7","level":3,"exp":1,"coin":777,"game_100":[{"gameid":100,"lock":1,"hasplay":1,"difficulty_0":5}]})";

// Records the names of the two events it registers for, in the order they arrive. Tests read the
// list to tell a real sign-in or sign-out from a plain close.
class EventLog : public xjqz_z_x_event {
  public:
    EventLog() {
        localfunc_addKJandler("fbq16", 0);
        localfunc_addKJandler("fbl17", 0);
    }
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { heard.push_back(event.name); }
    std::vector<std::string> heard;
};

class LoginPopupTest : public testsupport::CoreTest {
  protected:
    static constexpr float kDt = 1.0f / 60;

    // The director, event helper, music and account singletons outlive a test, so they are reset
    // before the recording host and audio go in. The previous host and audio are kept for TearDown
    // to put back.
    void SetUp() override {
        eng::Director::reset();
        eng::Director::instance().setDesignResolutionSize({1080, 1920});
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        xjqz_z_x_event_helper::resetForTests();
        xjqz_music_ctrl::resetForTests();
        xjqz_f_b_ctrl::resetForTests();
        oldHost_ = HostRegistry::set(&host);
        oldAudio_ = eng::setAudio(&audio);
        events = std::make_unique<EventLog>();
        // Replaces the real home screen: each request is noted as the game id, plus a suffix when
        // scrolling is asked for, so "0" means game 0 without scrolling.
        xjqz_win_login::setHomeSceneBuilder([this](int gameId, bool scroll) {
            homes.push_back(std::to_string(gameId) + (scroll ? " scrolled" : ""));
            return eng::Scene::create();
        });
        run(kDt);
    }
    void TearDown() override {
        // The builder captures this fixture, so it is cleared before the fixture goes away. The
        // event log is released before the event helper is reset, and the director drops its scene
        // while the recording host and audio are still installed.
        xjqz_win_login::setHomeSceneBuilder(nullptr);
        events.reset();
        eng::Director::reset();
        xjqz_f_b_ctrl::resetForTests();
        HostRegistry::set(oldHost_);
        eng::setAudio(oldAudio_);
        xjqz_z_x_event_helper::resetForTests();
    }

    void signIn(LoopbackServer::Reply backup) {
        // An ASSERT in a helper returns from the helper only. If the sign-in fails, the test is
        // marked failed but its body still runs on.
        testsupport::signInAnn(*xjqz_f_b_ctrl::getInstance(), http, server, std::move(backup));
        ASSERT_EQ(xjqz_f_b_ctrl::getInstance()->fbId(), "1234567");
    }
    xjqz_win_login* open(int page) {
        // The popup joins the scene before its page is built, then 30 frames pass, so callers tap
        // a page that has had half a second to move into place.
        xjqz_win_login* popup = xjqz_win_login::create();
        scene->addChild(popup, 10);
        popup->localfunc_winLoginCreate(page);
        run(0.5f);
        return popup;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame count, so 0.1 seconds gives 6 frames even when
        // the float quotient lands just under 6. Events are pumped before the scene in each frame.
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            xjqz_z_x_event_helper::getInstance()->update();
            eng::Director::instance().step(kDt);
        }
    }
    void tap(xjqz_win_login* popup, const char* path) {
        // The path is a chain of child tags starting at the page node, not at the popup. The touch
        // lands in the middle of the node, converted from its own coordinates to world space.
        eng::Node* n = popup->getPageNode()->getChildByTagPath(std::string_view(path));
        ASSERT_NE(n, nullptr) << path;
        const eng::Size s = n->getContentSize();
        eng::Director::instance().getEventDispatcher().tap(
            n->convertToWorldSpace({s.width / 2, s.height / 2}));
    }
    static std::string text(xjqz_win_login* popup, const char* path) {
        auto* t =
            dynamic_cast<eng::ui::Text*>(popup->getPageNode()->getChildByTagPath(std::string_view(path)));
        // A missing node and a node that is not a text both give the marker, so a wrong path shows
        // up as a failed comparison and not a crash.
        return t ? t->getString() : "<none>";
    }
    // The sounds played since the last mark().
    std::vector<std::string> sounds() const {
        // Names are cut to the file stem, so the expectations depend on neither folder nor
        // extension.
        std::vector<std::string> names;
        const auto played = audio.played();
        for (std::size_t i = mark_; i < played.size(); ++i)
            names.push_back(std::filesystem::path(played[i].path).stem().string());
        return names;
    }
    void mark() { mark_ = audio.played().size(); }
    bool popupOnScreen() const {
        // Looks only at direct children of the scene, which is where the tests add their popups,
        // and matches by type, so one leftover popup of this class is enough to return true.
        for (eng::Node* c : scene->getChildren())
            if (dynamic_cast<xjqz_win_login*>(c)) return true;
        return false;
    }
    // What the restore may change.
    struct Progress {
        int coins, level, exp, game100d0, game100d1, dailyCount;
        // Comparing all fields at once lets a test prove with a single check that nothing in the
        // list moved.
        bool operator==(const Progress&) const = default;
    };
    static Progress progress() {
        auto* gdc = Ctrl::getInstance();
        return {gdc->localfunc_gdcGetCoin(),
                gdc->getPlayerLevel(),
                gdc->localfunc_gdcGetExp(),
                gdc->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(100, 0),
                gdc->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(100, 1),
                Ctrl::localfunc_gdcGetIntForKey("XJ_user_daily_count", 1)};
    }

    eng::Scene* scene = nullptr;
    RecordingHost host;
    eng::HeadlessAudio audio;
    eng::HttpClient http;
    LoopbackServer server;
    std::unique_ptr<EventLog> events;
    std::vector<std::string> homes;

  private:
    std::size_t mark_ = 0;
    HostApp* oldHost_ = nullptr;
    eng::AudioEngine* oldAudio_ = nullptr;
};

TEST_F(LoginPopupTest, ChooseTheCloudThenConfirmRestoresCoinsAndLevelsAndAllowsBackups) {
    signIn(backupReply(kGoodBackup));
    // Taken after the sign-in, so any later difference comes from the popup and not from signing
    // in.
    const Progress before = progress();
    xjqz_win_login* popup = open(xjqz_win_login::kChoose);
    EXPECT_EQ(text(popup, "153"), "Choose your progress");
    EXPECT_EQ(text(popup, "175"), "Level 3");
    EXPECT_EQ(text(popup, "179"), "777");
    EXPECT_EQ(text(popup, "176"), "Level " + std::to_string(before.level));
    EXPECT_EQ(text(popup, "180"), std::to_string(before.coins));

    tap(popup, "159");
    run(0.1f);
    EXPECT_EQ(popup->getPage(), xjqz_win_login::kConfirm);
    EXPECT_EQ(popup->getDataChoice(), xjqz_win_login::kCloud);
    EXPECT_EQ(text(popup, "190"), "Cloud");
    EXPECT_EQ(text(popup, "214"), "Level 3");
    EXPECT_EQ(text(popup, "216"), "777");
    EXPECT_EQ(progress(), before);  // nothing changes before the confirmation

    mark();
    // The second tap must do nothing: one pair of sounds is heard here and one home scene is built
    // below.
    tap(popup, "218");
    tap(popup, "218");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"gmqz_sound03", "gmqz_sound53"}));
    const Progress after = progress();
    EXPECT_EQ(after.coins, 777);
    EXPECT_EQ(after.level, 3);
    EXPECT_EQ(after.exp, 1);  // level 4 needs 2
    EXPECT_EQ(after.game100d0, 5);
    EXPECT_TRUE(xjqz_f_b_ctrl::getInstance()->fbBackupReady());
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey("XJ_facebook_data", false));
    EXPECT_EQ(homes, std::vector<std::string>{"0"});
}

TEST_F(LoginPopupTest, AHostileBackupRestoresNothingOutOfRange) {
    // Coins far over the cap, a negative level, strings where numbers go, levels past the count,
    // no daily count.
    signIn(backupReply(R"({"level":-3,"exp":"lots","coin":1000000000,"dailyTime_count":0,)"
                       R"("game_100":[{"difficulty_0":"5","difficulty_1":100000}],"game_200":"none"})"));
    const Progress before = progress();
    xjqz_win_login* popup = open(xjqz_win_login::kChoose);
    tap(popup, "159");
    run(0.1f);
    // Confirming still counts as a decision even though no value was accepted: the progress stays
    // equal to the earlier snapshot, yet backups become ready and the home is built once.
    tap(popup, "218");
    EXPECT_EQ(progress(), before);
    EXPECT_TRUE(xjqz_f_b_ctrl::getInstance()->fbBackupReady());
    EXPECT_EQ(homes.size(), 1u);
}

TEST_F(LoginPopupTest, TheDeviceChoiceKeepsTheProgressAndStillAllowsBackups) {
    signIn(backupReply(kGoodBackup));
    const Progress before = progress();
    xjqz_win_login* popup = open(xjqz_win_login::kChoose);
    // The device side goes through the same confirm page and button as the cloud side. Here the
    // page shows the local coins, and confirming writes no progress but still sets the backup
    // flags.
    tap(popup, "169");
    run(0.1f);
    EXPECT_EQ(text(popup, "190"), "This device");
    EXPECT_EQ(text(popup, "216"), std::to_string(before.coins));
    tap(popup, "218");
    EXPECT_EQ(progress(), before);
    EXPECT_TRUE(xjqz_f_b_ctrl::getInstance()->fbBackupReady());
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey("XJ_facebook_data", false));
    EXPECT_EQ(homes, std::vector<std::string>{"0"});
}

TEST_F(LoginPopupTest, BackReturnsToTheChoiceInPlaceAndAChoiceAgainReplacesIt) {
    signIn(backupReply(kGoodBackup));
    xjqz_win_login* popup = open(xjqz_win_login::kChoose);
    tap(popup, "159");
    run(0.1f);
    mark();
    tap(popup, "219");
    EXPECT_EQ(sounds(), (std::vector<std::string>{"gmqz_sound02", "gmqz_sound53"}));
    EXPECT_EQ(popup->getPage(), xjqz_win_login::kChoose);
    // Going back does not clear the earlier choice; it stays on the cloud until another side is
    // tapped.
    EXPECT_EQ(popup->getDataChoice(), xjqz_win_login::kCloud);
    // Shown in place at once, no second slide.
    const eng::Size win = eng::Director::instance().getWinSize();
    // The page rests 10 above the centre, which for a 1080 by 1920 window is (540, 970). It is
    // checked before any frame runs, so a slide that had only just started would fail here.
    EXPECT_EQ(popup->getPageNode()->getPosition(), eng::Vec2(win.width / 2, win.height / 2 + 10));
    EXPECT_EQ(popup->getPageNode()->getNumberOfRunningActions(), 0u);
    run(0.1f);
    tap(popup, "169");
    run(0.1f);
    EXPECT_EQ(popup->getDataChoice(), xjqz_win_login::kDevice);
    EXPECT_EQ(text(popup, "190"), "This device");
}

TEST_F(LoginPopupTest, EveryPageOfTheSamplePackHoldsTheChildrenItSetsUp) {
    struct Case {
        int page;
        std::vector<const char*> paths;
    };
    const std::vector<Case> cases = {
        {xjqz_win_login::kError, {"146", "25", "143", "144", "148", "147", "142"}},
        {xjqz_win_login::kChoose,
         {"151", "150", "153", "157", "168", "170", "173", "174", "154", "156", "175", "179", "176", "180",
          "172", "159", "169", "152"}},
        {xjqz_win_login::kConfirm,
         {"184", "183", "186", "187", "189", "190", "214", "216", "221", "220", "219", "218", "185"}},
        {xjqz_win_login::kSignOut,
         {"37/36", "37/34", "37/41", "48", "37/45/44", "46/47", "37/45/38", "46/43"}},
    };
    // These popups are not added to the scene, so each page has to build its nodes without a
    // parent. A slash in a path steps from a node into its child.
    for (const Case& c : cases) {
        xjqz_win_login* popup = xjqz_win_login::create();
        popup->localfunc_winLoginCreate(c.page);
        for (const char* path : c.paths)
            EXPECT_NE(popup->getPageNode()->getChildByTagPath(std::string_view(path)), nullptr)
                << "page " << c.page << " " << path;
    }
}

TEST_F(LoginPopupTest, WithoutABackupTheCloudSideShowsNothingAndUnknownPagesBuildNothing) {
    // No sign-in comes first, so there is no backup to read and the cloud labels fall back to
    // zero.
    xjqz_win_login* popup = open(xjqz_win_login::kChoose);
    EXPECT_EQ(text(popup, "175"), "Level 0");
    EXPECT_EQ(text(popup, "179"), "0");
    for (int page : {0, 6, -1}) {
        xjqz_win_login* other = xjqz_win_login::create();
        other->localfunc_winLoginCreate(page);
        EXPECT_EQ(other->getPageNode(), nullptr) << page;
    }
}

TEST_F(LoginPopupTest, TheCloseButtonsSlideThePopupAway) {
    struct Case {
        int page;
        const char* close;
        const char* sound;
    };
    // The sign-in and sign-out pages share two buttons with swapped roles. 46/43 closes the
    // sign-out page but signs in on the other, while 37/45/38 closes the sign-in page but signs
    // out on the other.
    const Case cases[] = {{xjqz_win_login::kError, "142", "gmqz_sound03"},
                          {xjqz_win_login::kError, "147", "gmqz_sound03"},
                          {xjqz_win_login::kChoose, "152", "gmqz_sound03"},
                          {xjqz_win_login::kSignOut, "46/43", "gmqz_sound03"},
                          {xjqz_win_login::kSignIn, "37/45/38", "gmqz_sound02"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.page) + " " + c.close);
        xjqz_win_login* popup = open(c.page);
        mark();
        tap(popup, c.close);
        EXPECT_EQ(sounds(), (std::vector<std::string>{c.sound, "gmqz_sound53"}));
        // Removal is not immediate: 36 frames give the popup time to leave the scene. The next
        // case needs it gone, since popupOnScreen would also find an older one.
        run(0.6f);
        EXPECT_FALSE(popupOnScreen());
    }
    // Closing must stay silent: neither the sign-in nor the sign-out event may be raised by any of
    // the cases.
    EXPECT_TRUE(events->heard.empty());
}

TEST_F(LoginPopupTest, SignOutForgetsTheAccountAndSignInStartsTheOpenersSignIn) {
    signIn(backupReply(kGoodBackup));
    // Set to true first, so that the false read after signing out proves the sign-out cleared it.
    xjqz_f_b_ctrl::getInstance()->setBackupReady(true);
    xjqz_win_login* popup = open(xjqz_win_login::kSignOut);
    EXPECT_EQ(text(popup, "37/41"), "Sign out");
    tap(popup, "37/45/38");
    run(0.6f);
    EXPECT_FALSE(popupOnScreen());
    EXPECT_EQ(events->heard, std::vector<std::string>{"fbq16"});
    const trove_services::BackendSocial social = xjqz_f_b_ctrl::getInstance()->socialState();
    EXPECT_EQ(social.fbId, "");
    EXPECT_FALSE(social.fbBackupReady);
    EXPECT_EQ(Ctrl::localfunc_gdcGetStringForKey("XJ_FB_ME", ""), "");

    events->heard.clear();
    int signIns = 0;
    // Built by hand because open() creates the page itself, and here the sign-in callback is set
    // before that.
    popup = xjqz_win_login::create();
    popup->setSignIn([&signIns] { ++signIns; });
    scene->addChild(popup, 10);
    popup->localfunc_winLoginCreate(xjqz_win_login::kSignIn);
    run(0.5f);
    EXPECT_EQ(text(popup, "46/47"), "Sign in");
    // Two taps in a row must give one callback and one event.
    tap(popup, "46/43");
    tap(popup, "46/43");
    run(0.6f);
    EXPECT_EQ(signIns, 1);
    EXPECT_EQ(events->heard, std::vector<std::string>{"fbl17"});
    EXPECT_FALSE(popupOnScreen());
}

}  // namespace
