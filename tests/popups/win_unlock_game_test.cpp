/*
 * Runs the unlock popup in both its forms on a headless scene. The game form unlocks its game as
 * soon as it is initialised and offers a way to the home screen. The level form shows a price and
 * a level, and its buy button charges coins, reports the purchase to the host and hands the
 * unlocking to a callback, or opens the shop when coins fall short. Tests find nodes by tag, press
 * them and step frames to let the popup close.
 */
#include "popups/win_unlock_game.h"

#include <gtest/gtest.h>

#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/ui/text.h"
#include "frame/frame_screens.h"
#include "services/host_registry.h"
#include "tests/support/core_env.h"
#include "tests/support/recording_host.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

class UnlockPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::reset();
        eng::Director::instance().setDesignResolutionSize({1080, 1920});
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        oldHost_ = HostRegistry::set(&host);
        // Home requests are recorded as a game id and a scroll flag instead of building the real
        // screen. The lambda captures this fixture, so TearDown has to reset the screens.
        FrameScreens::current().home = [this](int gameId, bool scroll) {
            homes.push_back({gameId, scroll});
            return eng::Scene::create();
        };
    }
    void TearDown() override {
        eng::Director::reset();
        HostRegistry::set(oldHost_);
        FrameScreens::reset();
    }
    xjqz_win_unlock_game* open(int gameId, bool levelForm) {
        // The popup starts in the autorelease pool and is kept alive by the scene once added.
        // Initialisation comes first, so its effects, such as the unlock in the game form, happen
        // before the popup is on screen.
        auto* popup = new xjqz_win_unlock_game();
        popup->autorelease();
        const bool ok = levelForm ? popup->localfunc_winUnlockInitLevel(gameId)
                                  : popup->localfunc_winUnlockInitGame(gameId);
        EXPECT_TRUE(ok);
        scene->addChild(popup, 10);
        return popup;
    }
    void run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            eng::Director::instance().step(1.0f / 60);
    }
    void press(xjqz_win_unlock_game* popup, int tag) {
        // The tag is searched at any depth below the root. Began and ended touches at the same
        // point, the middle of the node, make a complete click.
        eng::Node* n = popup->getRootNode()->findDescendantByTag(tag);
        ASSERT_NE(n, nullptr) << tag;
        const eng::Size s = n->getContentSize();
        const eng::Vec2 at = n->convertToWorldSpace({s.width / 2, s.height / 2});
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(0, at);
        d.touchEnded(0, at);
    }
    std::string text(xjqz_win_unlock_game* popup, int tag) {
        auto* t = dynamic_cast<eng::ui::Text*>(popup->getRootNode()->findDescendantByTag(tag));
        return t ? t->getString() : "<none>";
    }
    bool inScene(xjqz_win_unlock_game* popup) {
        // Compares pointers without reading through the argument, so it can also be asked about a
        // popup that has already been removed and freed.
        for (eng::Node* c : scene->getChildren())
            if (c == popup) return true;
        return false;
    }

    testsupport::CoreEnv env;
    RecordingHost host;
    eng::Scene* scene = nullptr;
    std::vector<std::pair<int, bool>> homes;

  private:
    HostApp* oldHost_ = nullptr;
};

TEST_F(UnlockPopupTest, JustUnlockedFormUnlocksAtOnceAndCloseKeepsIt) {
    xjqz_win_unlock_game* popup = open(300, false);
    // No button has been pressed and no frame has run: initialising the form is what unlocks the
    // game, and closing it later does not undo that.
    EXPECT_TRUE(Ctrl::getInstance()->localfunc_gdcIsModeUnlock(300));
    EXPECT_EQ(popup->getRootNode()->getLocalZOrder(), 2);
    EXPECT_EQ(popup->getTimeline()->getCurrentFrame(), 0);
    EXPECT_FALSE(popup->getTimeline()->isPlaying());
    EXPECT_EQ(text(popup, 112), Ctrl::getInstance()->localfunc_gdcGetText(303));
    run(0.5f);
    press(popup, 297);
    press(popup, 296);  // the popup already closes: no scene change
    run(0.5f);
    EXPECT_FALSE(inScene(popup));
    EXPECT_TRUE(homes.empty());
    EXPECT_TRUE(Ctrl::getInstance()->localfunc_gdcIsModeUnlock(300));
}

TEST_F(UnlockPopupTest, PlayGoesToTheHomeScrolledToTheGame) {
    xjqz_win_unlock_game* popup = open(300, false);
    run(0.5f);
    press(popup, 296);
    ASSERT_EQ(homes.size(), 1u);
    EXPECT_EQ(homes[0], std::make_pair(300, true));
}

TEST_F(UnlockPopupTest, LockedFormShowsPriceAndLevelByLanguage) {
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        Ctrl::getInstance()->localfunc_gdcSetLanguageType(language);
        xjqz_win_unlock_game* popup = open(400, true);  // "400|4"
        EXPECT_EQ(popup->getPriceList(), (std::vector<int>{400, 4}));
        EXPECT_EQ(text(popup, 100), "400");
        EXPECT_EQ(text(popup, 342), "4");
        eng::Node* holder = popup->getRootNode()->findDescendantByTag(95);
        // The holder only marks a place: it gets no children, and the level text takes its
        // position.
        EXPECT_TRUE(holder->getChildren().empty());
        eng::Node* level = popup->getRootNode()->findDescendantByTag(342);
        EXPECT_EQ(level->getPosition(), holder->getPosition());
        auto* note = dynamic_cast<eng::ui::Text*>(popup->getRootNode()->findDescendantByTag(52));
        // "Reach level", the level and "or" on one line, in that order, none over the next.
        eng::Node* reach = popup->getRootNode()->findDescendantByTag(91);
        eng::Node* orText = popup->getRootNode()->findDescendantByTag(341);
        EXPECT_FLOAT_EQ(level->getPositionY(), reach->getPositionY());
        EXPECT_FLOAT_EQ(orText->getPositionY(), reach->getPositionY());
        // Edges are worked out as the centre plus or minus half the width. Strict comparisons
        // between neighbours rule out overlap in either language, whose texts differ in width.
        const auto right = [](eng::Node* n) { return n->getPositionX() + n->getContentSize().width / 2; };
        const auto left = [](eng::Node* n) { return n->getPositionX() - n->getContentSize().width / 2; };
        EXPECT_LT(right(reach), left(level));
        EXPECT_LT(right(level), left(orText));
        // The midpoint between the outer edges of the line has to fall within 1 of the panel's
        // zero.
        EXPECT_NEAR((left(reach) + right(orText)) / 2, 0, 1);  // centred in the panel
        if (language == 0) {
            EXPECT_FLOAT_EQ(note->getFontSize(), 36);
        }
        popup->removeFromParent();
    }
}

TEST_F(UnlockPopupTest, BuyAtAboveAndBelowTheBalance) {
    struct Case {
        int balance;
        bool sold;
        int left;
    };
    const Case cases[] = {{400, true, 0}, {401, true, 1}, {399, false, 399}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.balance);
        auto* data = Ctrl::getInstance();
        data->localfunc_gdcSetCoin(c.balance);
        // The same host serves all cases, so earlier calls are dropped to count this case's
        // purchases alone.
        host.clearCalls();
        xjqz_win_unlock_game* popup = open(400, true);
        std::vector<int> unlocked;
        int shops = 0;
        popup->setUnlockFunc([&](int g) { unlocked.push_back(g); });
        popup->setOpenShopFunc([&] { ++shops; });
        run(0.5f);
        // The second press must be ignored. With 400 coins, a press that got through would find 0
        // left and could open the shop, yet the shop count has to stay 0.
        press(popup, 286);
        press(popup, 286);
        EXPECT_EQ(data->localfunc_gdcGetCoin(), c.left);
        EXPECT_EQ(unlocked, c.sold ? std::vector<int>{400} : std::vector<int>{});
        EXPECT_EQ(shops, c.sold ? 0 : 1);
        EXPECT_EQ(host.callsOf("onTalkingDataPurchase").size(), c.sold ? 1u : 0u);
        // Because the game stays locked, the next case can offer it for sale again.
        EXPECT_FALSE(data->localfunc_gdcIsModeUnlock(400));  // the callback unlocks, not the popup
        run(0.5f);
        EXPECT_FALSE(inScene(popup));
    }
}

TEST_F(UnlockPopupTest, WithoutACallbackNothingIsCharged) {
    // 1000 coins cover the price of 400, so the missing callback alone is what stops the sale.
    Ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    xjqz_win_unlock_game* popup = open(400, true);
    run(0.5f);
    press(popup, 286);
    EXPECT_EQ(Ctrl::getInstance()->localfunc_gdcGetCoin(), 1000);
    EXPECT_TRUE(host.callsOf("onTalkingDataPurchase").empty());
}

TEST_F(UnlockPopupTest, InitAgainStartsWithAnEmptyCallback) {
    Ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    auto* popup = new xjqz_win_unlock_game();
    popup->autorelease();
    ASSERT_TRUE(popup->localfunc_winUnlockInitLevel(400));
    int calls = 0;
    popup->setUnlockFunc([&](int) { ++calls; });
    // The second initialisation, for another game, has to drop the callback set for the first.
    // Pressing buy then neither calls it nor takes any of the 1000 coins.
    ASSERT_TRUE(popup->localfunc_winUnlockInitLevel(500));
    scene->addChild(popup);
    run(0.5f);
    press(popup, 286);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Ctrl::getInstance()->localfunc_gdcGetCoin(), 1000);
}

TEST_F(UnlockPopupTest, AGameWithoutUnlockDataShowsZerosAndIsNotSold) {
    Ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    xjqz_win_unlock_game* popup = open(9999, true);  // not in the mode table
    EXPECT_TRUE(popup->getPriceList().empty());
    EXPECT_EQ(text(popup, 342), "0");
    EXPECT_EQ(text(popup, 100), "0");
    int calls = 0;
    // A callback and enough coins are both supplied, so only the absent price can block the sale.
    // The press still closes the popup.
    popup->setUnlockFunc([&](int) { ++calls; });
    run(0.5f);
    press(popup, 286);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Ctrl::getInstance()->localfunc_gdcGetCoin(), 1000);
    run(0.5f);
    EXPECT_FALSE(inScene(popup));
}

}  // namespace
