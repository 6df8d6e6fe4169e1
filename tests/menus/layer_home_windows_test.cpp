/*
 * Drives a running home screen through taps and direct calls, then checks which windows are open
 * and which stored keys changed. Keys that a test depends on are written before start(), and run()
 * moves time on between steps so that opening, closing and delayed calls can happen. Windows are
 * looked up afresh after a step, because a closed one leaves the children of the home node.
 */
#include <gtest/gtest.h>

#include "core/settings_keys.h"
#include "engine/ui/text.h"
#include "menus/home_bar_rules.h"
#include "menus/menu_keys.h"
#include "tests/menus/home_fixture.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

// Looks at direct children only. The raw pointers carry no ownership, so fetch the list again
// after a window closes.
std::vector<eng::Node*> windows(xjqz_layer_home* home) {
    std::vector<eng::Node*> out;
    for (eng::Node* c : home->getChildren())
        if (c->getName() == "home_window") out.push_back(c);
    return out;
}

std::string textOf(eng::Node* window, int tag) {
    auto* t = dynamic_cast<eng::ui::Text*>(window->findDescendantByTag(tag));
    return t ? t->getString() : "<none>";
}

TEST_F(HomeTest, PlayerLevelWindowShowsTheLevelAndClosesOnce) {
    ASSERT_TRUE(start());
    run(1.0f);
    tap(centre(home->getTopBar()->getChildByName("level_ring")));
    ASSERT_EQ(windows(home).size(), 1u);
    eng::Node* w = windows(home)[0];
    EXPECT_EQ(w->getLocalZOrder(), xjqz_layer_home::kWindowZ);
    EXPECT_EQ(textOf(w, 174), std::to_string(Ctrl::getInstance()->getPlayerLevel()));
    EXPECT_EQ(textOf(w, 165), Ctrl::getInstance()->localfunc_gdcGetText(12));
    run(0.5f);
    eng::Node* ok = w->findDescendantByTag(290);
    tap(centre(ok));
    // The window has to be gone within 0.45 s of the tap.
    run(0.45f);
    EXPECT_TRUE(windows(home).empty());
}

TEST_F(HomeTest, NewFunctionCloseChainsTheChallengeOnlyUnderBothKeys) {
    struct Case {
        bool first;
        std::size_t windowsAfter;
    };
    // With both keys true, closing the window brings up the challenge window, so one window
    // remains and kShowChallenge is used up. With the second key false nothing follows, and
    // kShowChallenge stays true.
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.first);
        Ctrl::localfunc_gdcSetBoolForKey(keys::kShowChallenge, true);
        Ctrl::localfunc_gdcSetBoolForKey(keys::kShowChallengeFirst, c.first);
        ASSERT_TRUE(start());
        run(1.0f);
        home->localfunc_layerHomeShowWinNewFunction();
        // Showing the window clears this key, not closing it, hence the check before the tap.
        EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kShowNewFunction, true));
        run(0.5f);
        tap(centre(windows(home).at(0)->findDescendantByTag(135)));
        run(0.5f);
        EXPECT_EQ(windows(home).size(), c.windowsAfter);
        EXPECT_EQ(Ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallenge, true), !c.first);
    }
}

TEST_F(HomeTest, TurntablePrizeOpensAboveTheWindows) {
    std::vector<std::pair<bool, int>> prizes;
    HomePages::current().turntablePrize = [&](bool sale, int coins) {
        prizes.push_back({sale, coins});
        return eng::Node::create();
    };
    ASSERT_TRUE(start());
    run(1.0f);
    home->localfunc_layerHomeShowWinLevelHint();
    home->localfunc_layerHomeShowWinDailyRewardConfirm(false, 60);
    // The prize is not opened inside the call but shortly after, once time runs. Comparing the
    // whole vector below also proves that the page was built exactly once.
    EXPECT_EQ(home->getChildByTag(home_bar_rules::kTurntableTag), nullptr);
    run(0.05f);
    ASSERT_EQ(prizes, (std::vector<std::pair<bool, int>>{{false, 60}}));
    eng::Node* popup = home->getChildByTag(home_bar_rules::kTurntableTag);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLocalZOrder(), 99);
}

TEST_F(HomeTest, ChallengeButtonTapClearsItsBadgeAndKeys) {
    Ctrl::localfunc_gdcSetBoolForKey(keys::kChallengeClick, true);
    ASSERT_TRUE(start());
    ASSERT_NE(home->getChallengeButton()->getChildByTag(1), nullptr);
    run(1.0f);
    tap(centre(home->getChallengeButton()));
    EXPECT_EQ(home->getChallengeButton()->getChildByTag(1), nullptr);
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kChallengeClick, true));
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallengeFirst, true));
    EXPECT_EQ(windows(home).size(), 1u);
}

TEST_F(HomeTest, AllChallengesDoneFlagFollowsTheWindow) {
    auto* data = Ctrl::getInstance();
    const auto entries = data->getChallengeEntries();
    ASSERT_TRUE(start());
    run(1.0f);
    // Starting from true makes the window's own write visible: one entry whose state is not 1 must
    // turn the flag false. An empty list counts as not done, which the loop alone would get wrong.
    data->setAllChallengesDone(true);
    home->localfunc_layerHomeShowWinChallenge();
    bool allDone = !entries.empty();
    for (const auto& e : entries) allDone = allDone && e.state == 1;
    EXPECT_EQ(data->isAllChallengesDone(), allDone);
}

}  // namespace
