/*
 * Checks how the home reacts to the outcome of a social sign-in, with a loopback server standing
 * in for the network. `signIn` drives the real sign-in controller, which leaves its result event
 * on the bus, and `post` sends a result directly. Either way the home acts only once time is run,
 * after which `loginPopup` finds the window it opened, if any.
 */
#include <gtest/gtest.h>

#include "menus/home_bar_rules.h"
#include "popups/win_login.h"
#include "tests/menus/home_fixture.h"
#include "tests/services/social_fixture.h"

namespace {

class HomeSocialTest : public HomeTest {
  protected:
    // Signs Ann in through the loopback server; `backup` answers the cloud load.
    void signIn(testsupport::LoopbackServer::Reply backup) {
        // The reply is handed on by move. A 404 stands for an account without a backup, a reply
        // from `backupReply` for one that has saved data.
        testsupport::signInAnn(*xjqz_f_b_ctrl::getInstance(), http, server, std::move(backup));
        ASSERT_EQ(xjqz_f_b_ctrl::getInstance()->fbId(), "1234567");
    }
    void post(const char* event) {
        xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(event, "", 0);
        // The event is handled while time runs, so checking straight after the dispatch would be
        // too early.
        run(0.1f);
    }
    xjqz_win_login* loginPopup() const {
        for (eng::Node* c : home->getChildren())
            if (auto* p = dynamic_cast<xjqz_win_login*>(c)) return p;
        return nullptr;
    }

    eng::HttpClient http;
    testsupport::LoopbackServer server;
};

TEST_F(HomeSocialTest, ASignInThatFoundABackupOffersItsChoice) {
    ASSERT_TRUE(start());
    home->localfunc_showFacebookWin();
    run(0.5f);
    EXPECT_EQ(host.callsOf("loginFacebook").size(), 1u);
    signIn(testsupport::backupReply(R"({"level":2,"coin":300})"));  // its "fbdok15" waits on the bus
    run(0.1f);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kSocialLoginTag), nullptr);
    xjqz_win_login* popup = loginPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPage(), xjqz_win_login::kChoose);
}

TEST_F(HomeSocialTest, ASignInWithoutABackupOpensNothingAndAFailedOneSaysSo) {
    ASSERT_TRUE(start());
    signIn({404, ""});
    run(0.1f);
    // Signing in without a backup leaves nothing to choose, and "fbtf13" is just as silent. Only
    // "fbdf14" brings up the error page.
    EXPECT_EQ(loginPopup(), nullptr);
    post("fbtf13");
    EXPECT_EQ(loginPopup(), nullptr);
    post("fbdf14");
    xjqz_win_login* popup = loginPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPage(), xjqz_win_login::kError);
}

TEST_F(HomeSocialTest, TheSocialEntryOffersSignOutToASignedInPlayer) {
    // The sign-in comes before the home exists here, so the social entry meets a player who is
    // already signed in: it neither asks the host for a login nor puts up the blocker.
    signIn({404, ""});
    ASSERT_TRUE(start());
    home->localfunc_showFacebookWin();
    run(0.5f);
    xjqz_win_login* popup = loginPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getPage(), xjqz_win_login::kSignOut);
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kSocialLoginTag), nullptr);
    EXPECT_TRUE(host.callsOf("loginFacebook").empty());
}

}  // namespace
