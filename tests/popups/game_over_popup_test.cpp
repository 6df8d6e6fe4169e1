/*
 * Plays levels to their end on a puzzle frame and checks the popup that follows: what is stored,
 * what is shown, and where each button leads. The fixture opens the frame, finishes the level and
 * hands back the popup; the tests then move a simulated clock forward, tap nodes by screen
 * position, and read the store, the recorded host calls and the recorded scene targets. Coins
 * enter the store with the solve, while the popup's balance and the reward reports follow as the
 * coins land, so the length of each time step matters.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/message_box.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "frame/frame_keys.h"
#include "popups/game_over_screens.h"
#include "popups/win_game_over.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::Difficulty;
using testsupport::kFrameGame;
using testsupport::Level;

class GameOverPopup : public testsupport::FrameTest {
  protected:
    // Experience rows: one point takes level 1 to 2 (reward 30), ten more to 3 (reward 45).
    void useExpTable() {
        // Only the experience table is replaced in this local set, whose rows read level, points
        // needed and reward. The stored experience is left alone, so a test that depends on the
        // starting points sets them itself.
        auto tables = testsupport::frameTables();
        tables[LOCALSTC_Exp::kTable] = {{1, 0, 0}, {2, 1, 30}, {3, 10, 45}};
        env.useTables(tables);
    }
    // Solves the level of the frame opened at (difficulty, level) and waits for the popup.
    xjqz_win_game_over* win(Difficulty difficulty, Level level) {
        // The popups are registered before the level finishes, because the frame puts up the popup
        // by itself and this helper only looks it up by tag afterwards.
        registerGameOverAndPausePopups();
        frame = open(difficulty, level);
        frame->localfunc_LayerRoot_gameFinish(0.5f);
        // Goes just past the 0.5 s handed to the finish call, so the popup has only just opened.
        // The times in the tests count from about here.
        env.advance(0.51f);
        auto* popup = dynamic_cast<xjqz_win_game_over*>(frame->getChildByTag(frame_tags::kGameOver));
        // EXPECT lets the helper go on and return null, so callers check the pointer with ASSERT
        // before they use it.
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // Joins the first two arguments of each recorded report in call order, amount first, as in "5
    // pass_level". Comparing the whole list therefore catches a missing, doubled or reordered
    // reward as well as a wrong amount.
    std::vector<std::string> rewards() const {
        std::vector<std::string> out;
        for (const auto& c : env.host.callsOf("onTalkingDataReward"))
            out.push_back(c.args.at(0) + " " + c.args.at(1));
        return out;
    }
    // Finds a button of the panel, node 453 under the root, and taps it through the event
    // dispatcher instead of calling its handler. That way the touch state of the button counts,
    // which the double-tap tests rely on. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void press(xjqz_win_game_over* popup, int tag) {
        eng::Node* b = popup->getRootNode()->getChildByTagPath({453, tag});
        ASSERT_NE(b, nullptr) << tag;
        tap(b);
    }
    // A tap at the centre of the node on screen.
    static void tap(eng::Node* node) {
        const eng::Size size = node->getContentSize();
        eng::Director::instance().getEventDispatcher().tap(
            node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    // Searches the popup's direct children, where the buttons of the board view sit, by the image
    // of their normal state. Null means no such button is there now, which the restore test uses
    // to see that it has gone.
    static eng::ui::Button* buttonWithImage(xjqz_win_game_over* popup, const std::string& frame) {
        for (eng::Node* c : popup->getChildren())
            if (auto* b = dynamic_cast<eng::ui::Button*>(c);
                b && b->getRendererNormal() && b->getRendererNormal()->getSourceName() == frame)
                return b;
        return nullptr;
    }

    // Set anew by each call of win() and not owned here. Once the frame has left its parent or the
    // scene has changed, the pointer must not be used unless a RefPtr holds the node.
    testsupport::TestPuzzleLayer* frame = nullptr;
};

TEST_F(GameOverPopup, ANewLevelStoresProgressExperienceAndCoinsAtOnceAndShowsTheCoinsLanding) {
    useExpTable();
    // From zero points, the single point for a new level is exactly what the second row needs.
    gdc()->localfunc_gdcSetExp(0);
    const int coins = gdc()->localfunc_gdcGetCoin();
    auto* popup = win(Difficulty(0), Level(3));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(kFrameGame, 0), 3);
    EXPECT_EQ(gdc()->getPlayerLevel(), 2);  // the one experience point raised the level
    EXPECT_EQ(popup->getPlan().route, game_over_rules::ButtonRoute::AfterLevelUp);
    // The store holds the whole reward with the solve; the popup's balance shows it as it lands.
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 5 + 30);
    const eng::Label* balance = popup->getCoinLabel();
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->getString(), std::to_string(coins));
    EXPECT_TRUE(rewards().empty());
    // Landing and counting are separate steps: the reward is reported at the landing, but the
    // label needs the further 0.8 s below before it reads five more.
    env.advance(1.0f);  // 5 coins land 1.0 s after opening, then count up
    EXPECT_EQ(rewards(), (std::vector<std::string>{"5 pass_level"}));
    env.advance(0.8f);
    EXPECT_EQ(balance->getString(), std::to_string(coins + 5));
    env.advance(3.0f);  // the bar runs to 100, the level-up coins fly in
    EXPECT_EQ(balance->getString(), std::to_string(coins + 5 + 30));
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coins + 5 + 30);
    EXPECT_EQ(rewards(), (std::vector<std::string>{"5 pass_level", "30 expper"}));
    EXPECT_TRUE(popup->areButtonsIn());
    // The level-up route plays this one animation; the full list is compared, so a second one
    // would fail.
    ASSERT_EQ(popup->getAnimationsPlayed(), std::vector<std::string>{"kaixiangzi"});
}

TEST_F(GameOverPopup, EveryWayALevelEndsBringsTheButtonsIn) {
    // The last column is the coin gain: 5 for a level beyond the stored progress, plus 50 when the
    // last level is finished for the first time, which makes 55. With the finished flag already
    // set, the same solve brings only the 5.
    const struct {
        const char* name;
        int progress, level;
        bool finishedBefore;
        int coins;
    } cases[] = {
        {"new level", 0, 1, false, 5},         {"solved before", 7, 3, false, 0},
        {"first finish", 19, 20, false, 55},   {"finished flag from a backup", 19, 20, true, 5},
        {"last level again", 20, 20, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts after a restart and writes its own progress and flag, so nothing solved
        // in the case before decides its outcome. The tables are put in place again before the
        // store is used.
        env.restartApp();
        env.useTables(testsupport::frameTables());
        gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 0, c.progress);
        gdc()->localfunc_gdcSetLevelFinishByGameIdAndLevelId(kFrameGame, 0, c.finishedBefore);
        // Read before win(), because the coins are stored with the solve; read afterwards, the
        // difference would be zero.
        const int before = gdc()->localfunc_gdcGetCoin();
        auto* popup = win(Difficulty(0), Level(c.level));
        ASSERT_NE(popup, nullptr);
        env.advance(3.0f);
        EXPECT_TRUE(popup->areButtonsIn());
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin() - before, c.coins);
        // Progress does not fall back when an older level is solved: with 7 stored, solving 3
        // leaves 7, while solving 20 with 19 stored gives 20.
        EXPECT_EQ(gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(kFrameGame, 0),
                  std::max(c.progress, c.level));
        // Level 20 is the last of this difficulty, so solving it sets the flag. In the other cases
        // the flag keeps the value written above.
        EXPECT_TRUE(gdc()->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(kFrameGame, 0) ==
                    (c.finishedBefore || c.level == 20));
        // True for a level already solved, such as 3 with progress 7 or 20 with progress 20.
        // Comparing two booleans below checks both directions: the animation plays alone in those
        // cases and the list differs in the others.
        const bool timeline = c.progress >= c.level;
        EXPECT_EQ(popup->getAnimationsPlayed() == std::vector<std::string>{"anniudonghua"}, timeline);
        frame->removeFromParent();
        env.advance(0.1f);
    }
}

TEST_F(GameOverPopup, TheFirstFinishShowsThePassViewAndHidesTheCustomView) {
    // Difficulty 1 ends at level 30, so progress 29 makes the next solve its first finish.
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 1, 29);
    auto* popup = win(Difficulty(1), Level(30));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->getRootNode()->getChildByTag(198)->isVisible());
    EXPECT_FALSE(popup->getRootNode()->getChildByTag(197)->isVisible());
    // The bonus of 50 is reported within this time, and the exact list demands that no other
    // reward has been reported by then.
    env.advance(0.6f);
    EXPECT_EQ(rewards(), (std::vector<std::string>{"50 reloadpass"}));
}

// The first-finish message stands on a plate below the panel, not over whatever the board draws
// there: the plate holds the title and the whole bonus line and keeps clear of the panel.
TEST_F(GameOverPopup, TheFirstFinishMessageStandsOnAPlateBelowThePanel) {
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 1, 29);
    auto* popup = win(Difficulty(1), Level(30));
    ASSERT_NE(popup, nullptr);
    eng::Node* pass = popup->getRootNode()->getChildByTag(198);
    ASSERT_TRUE(pass->isVisible());
    // The plate is recognised by its traits, not by a tag: a stretchable image with a negative z
    // order, which draws behind the texts and the coin.
    const eng::ui::ImageView* plate = nullptr;
    for (const eng::Node* c : pass->getChildren())
        if (const auto* image = dynamic_cast<const eng::ui::ImageView*>(c);
            image && c->getLocalZOrder() < 0 && image->isScale9Enabled())
            plate = image;
    ASSERT_NE(plate, nullptr);
    // Node 208 is the panel's background, so the plate has to follow any change of the panel's
    // colour.
    EXPECT_EQ(plate->getColor(), popup->getRootNode()->getChildByTagPath({453, 208})->getColor());
    const eng::Rect area = plate->getBoundingBox();
    // These nodes and the plate share one parent, so their boxes compare directly. Two opposite
    // corners inside the plate mean that the whole upright box is inside.
    for (int tag : {205, 204, 213, 211}) {
        const eng::Rect r = pass->getChildByTag(tag)->getBoundingBox();
        EXPECT_TRUE(area.containsPoint({r.minX(), r.minY()}) && area.containsPoint({r.maxX(), r.maxY()}))
            << tag;
    }
    // In the popup's space: the plate's top stays below the panel's bottom.
    const eng::Node* panel = popup->getRootNode()->getChildByTagPath({453, 208});
    // The panel's box is relative to node 453, so that node's height is added to bring it into the
    // popup's space; the plate is lifted by its own parent's height in the same way. The sums hold
    // only while these parents are not scaled.
    const float panelBottom = panel->getParent()->getPositionY() + panel->getBoundingBox().minY();
    EXPECT_LE(pass->getPositionY() + area.maxY(), panelBottom);
}

// The gift box's coin stands beside the level-up amount: it shows only once a level rise has
// written that amount, never as a coin without a number.
TEST_F(GameOverPopup, TheGiftBoxShowsItsCoinOnlyWithTheAmountOfALevelRise) {
    useExpTable();
    gdc()->localfunc_gdcSetExp(0);
    // Level 3 takes the one point that raises level 1 to 2; level 4 after it raises nothing.
    for (bool rises : {true, false}) {
        SCOPED_TRACE(rises ? "level rise" : "no level rise");
        auto* popup = win(Difficulty(0), Level(rises ? 3 : 4));
        ASSERT_NE(popup, nullptr);
        eng::Node* coin = popup->getGiftBox()->getChildByTag(36);
        auto* amount = dynamic_cast<eng::ui::Text*>(popup->getGiftBox()->getChildByTag(38));
        ASSERT_NE(coin, nullptr);
        ASSERT_NE(amount, nullptr);
        bool shown = false;
        // Looks every 0.05 s over 5 s instead of once at the end, so a coin that shows even
        // briefly before its amount is written is caught.
        for (int i = 0; i < 100; ++i) {
            if (coin->isVisible()) {
                shown = true;
                EXPECT_EQ(amount->getString(), "30") << "at step " << i;
            }
            env.advance(0.05f);
        }
        // Checks both rounds: without a rise the coin must stay hidden throughout, and with one it
        // must really have appeared, or the loop would have compared nothing.
        EXPECT_EQ(shown, rises);
        frame->removeFromParent();
    }
}

// A long caption keeps the first-finish line whole: caption, coin and "50" side by side without
// touching, all inside the popup's panel.
TEST_F(GameOverPopup, TheFirstFinishBonusLineKeepsItsAmountClearOfItsCaption) {
    auto tables = testsupport::frameTables();
    // The record is text id 30, a second column of 0, then the Chinese and the English wording,
    // which the language numbers 0 and 1 select below.
    tables::SourceRecord caption;
    caption.emplace_back(std::int32_t{30});
    caption.emplace_back(std::int32_t{0});
    caption.emplace_back(std::string("完成奖励"));
    caption.emplace_back(std::string("Completion bonus"));
    tables[LOCALSTC_Text::kTable].push_back(caption);
    env.useTables(tables);
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        gdc()->localfunc_gdcSetLanguageType(language);
        // The first round stores level 30 and the finished flag. Both are set back here, or the
        // second language would not get a first finish and the pass view would stay hidden.
        gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 1, 29);
        gdc()->localfunc_gdcSetLevelFinishByGameIdAndLevelId(kFrameGame, 1, false);
        auto* popup = win(Difficulty(1), Level(30));
        ASSERT_NE(popup, nullptr);
        eng::Node* pass = popup->getRootNode()->getChildByTag(198);
        ASSERT_TRUE(pass->isVisible());
        // The bonus line and the panel have different parents, so two opposite corners of each box
        // are taken to world space before they are compared.
        auto box = [](eng::Node* n) {
            const eng::Rect local = n->getBoundingBox();
            const eng::Vec2 lo = n->getParent()->convertToWorldSpace(local.origin);
            const eng::Vec2 hi = n->getParent()->convertToWorldSpace({local.maxX(), local.maxY()});
            return eng::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
        };
        const eng::Rect text = box(pass->getChildByTag(204)), coin = box(pass->getChildByTag(213)),
                        amount = box(pass->getChildByTag(211));
        const eng::Rect panel = box(popup->getRootNode()->getChildByTagPath({453, 208}));
        // Without this check an empty caption of zero width would pass the order checks that
        // follow.
        EXPECT_GT(text.size.width, 0);
        EXPECT_LE(text.maxX(), coin.minX());
        EXPECT_LE(coin.maxX(), amount.minX());
        EXPECT_GT(amount.size.width, 0);
        EXPECT_GE(text.minX(), panel.minX());
        EXPECT_LE(amount.maxX(), panel.maxX());
        frame->removeFromParent();
    }
}

TEST_F(GameOverPopup, NextTappedTwiceBuildsTheNextLevelOnceAndLeaves) {
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    // Waits until the buttons have come in, so that the taps below meet a popup ready for them.
    env.advance(2.0f);
    press(popup, 292);
    press(popup, 292);
    // The replay button is tried as well: after the first accepted press, no other button may
    // start a second build.
    press(popup, 50);
    env.advance(0.5f);
    EXPECT_EQ(frame->callsOf("nextLevelPrepare"), 1);
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), nullptr);
    // One step from level 1 to 2; a second accepted tap would have moved the frame further.
    EXPECT_EQ(frame->level, 2);
}

TEST_F(GameOverPopup, NextBeforeTheCoinsLandStillGrantsThemOnce) {
    const int before = gdc()->localfunc_gdcGetCoin();
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(0.6f);  // the 5 coins are still flying
    press(popup, 292);
    env.advance(2.0f);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), before + 5);
    // Leaving early must still report the reward, and the late landing must not report it again.
    EXPECT_EQ(rewards(), std::vector<std::string>{"5 pass_level"});
}

TEST_F(GameOverPopup, LeavingByViewBoardBeforeAnyCoinLandedStillGrantsEveryRewardOnce) {
    useExpTable();
    // Taken before the solve, so that the sum below covers the 5 coins for the level and the 30
    // for the rise.
    const int before = gdc()->localfunc_gdcGetCoin();
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    press(popup, 302);  // view board at once, before the 5 coins and the level-up reward
    // The button that continues from the board view appears only after the panel has made way, so
    // it is looked up after this wait.
    env.advance(0.6f);
    ASSERT_NE(buttonWithImage(popup, "hmqz_gbl33.png"), nullptr);
    tap(buttonWithImage(popup, "hmqz_gbl33.png"));
    env.advance(3.0f);
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), nullptr);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), before + 5 + 30);
    EXPECT_EQ(rewards(), (std::vector<std::string>{"5 pass_level", "30 expper"}));
}

TEST_F(GameOverPopup, OnTheLastLevelOfTheLastClassicDifficultyNextLeadsToTheListAndReplayReplays) {
    for (int button : {50, 292}) {  // replay first: next changes the scene
        env.sceneTargets.clear();
        // Progress and flag already stand at the end of the difficulty, so this solve brings no
        // first finish and the buttons take the route of a level solved before.
        gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 2, 40);
        gdc()->localfunc_gdcSetLevelFinishByGameIdAndLevelId(kFrameGame, 2, true);
        auto* popup = win(Difficulty(2), Level(40));
        ASSERT_NE(popup, nullptr);
        env.advance(1.0f);
        eng::RefPtr<testsupport::TestPuzzleLayer> keep(frame);  // a scene change releases it
        press(popup, button);
        env.advance(0.5f);
        if (button == 292) {
            EXPECT_EQ(keep->callsOf("nextLevelPrepare"), 0);
            // Next has no further level here, so it leads to the list of difficulties, and the
            // exact list of targets demands a single scene change.
            EXPECT_EQ(env.sceneTargets, std::vector<std::string>{"difficultys 100 2 1"});
        } else {
            // The solved level is built again in place.
            EXPECT_EQ(keep->level, 40);
            EXPECT_EQ(keep->difficulty, 2);
            EXPECT_EQ(keep->callsOf("nextLevelPrepare"), 1);
            EXPECT_TRUE(env.sceneTargets.empty());
            EXPECT_EQ(keep->getChildByTag(frame_tags::kGameOver), nullptr);
        }
        keep->removeFromParent();
    }
}

TEST_F(GameOverPopup, DifficultyListCoversAndChangesTheSceneOnce) {
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(2.0f);
    press(popup, 36);
    // The second tap falls before the scene has changed, so the popup itself has to ignore it.
    press(popup, 36);
    env.advance(1.0f);
    EXPECT_EQ(env.sceneTargets.size(), 1u);
}

TEST_F(GameOverPopup, ViewBoardThenRestoreBringsThePanelBackAndContinueBuildsTheHeldLevel) {
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(2.0f);
    const game_over_rules::AdRect rect = popup->getNativeAdRect();
    press(popup, 302);
    env.advance(0.6f);
    // Looks the button up afresh at each call, so the same lambda shows that it is there in the
    // board view and gone after the restore.
    auto restore = [&] { return buttonWithImage(popup, "hmqz_gm02.png"); };
    ASSERT_NE(restore(), nullptr);
    tap(restore());
    env.advance(1.0f);
    EXPECT_EQ(restore(), nullptr);
    EXPECT_EQ(popup->getNativeAdRect().x, rect.x);  // computed once, reused

    // The press on view board must not leave its button switched off, or the board could be viewed
    // only once.
    EXPECT_TRUE(dynamic_cast<eng::ui::Button*>(popup->getRootNode()->getChildByTagPath({453, 302}))
                    ->isTouchEnabled());
    press(popup, 302);
    env.advance(0.6f);
    ASSERT_NE(buttonWithImage(popup, "hmqz_gbl33.png"), nullptr);
    tap(buttonWithImage(popup, "hmqz_gbl33.png"));
    env.advance(0.1f);
    // Continue goes through this call and not through nextLevelPrepare, which the next and replay
    // buttons use.
    EXPECT_EQ(frame->callsOf("pushNewLevelDataAction"), 1);
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), nullptr);
}

TEST_F(GameOverPopup, OnTheLastExperienceRowTheBarSitsAt100AndEnds) {
    useExpTable();
    gdc()->localfunc_gdcSetCurLevel(3);  // no row leads further up: the percentage reads 100
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(3.0f);
    EXPECT_FLOAT_EQ(popup->getBarPercent(), 100);
    // The bar's timer has to stop itself at the target; left scheduled, it would go on running
    // under the finished popup.
    EXPECT_FALSE(popup->isScheduled("game_over_bar"));
    EXPECT_TRUE(popup->areButtonsIn());
}

TEST_F(GameOverPopup, TheNativeAdShowsOnlyWhileItsFlagHolds) {
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(0.35f);
    EXPECT_EQ(hostCalls("showNative"), 1);
    popup->clearNativeAdFlag();
    // Asks again with the flag cleared. The wait after it is as long as the one that showed the ad
    // at first, so a wrongly started show would be counted.
    popup->localfunc_gameOverCheckNativeAd();
    env.advance(0.35f);
    EXPECT_EQ(hostCalls("showNative"), 1);
}

TEST_F(GameOverPopup, AGameUnlockedByTheNewLevelIsAnnouncedAndTheNativeAdStaysHidden) {
    auto tables = testsupport::frameTables();
    tables[LOCALSTC_Exp::kTable] = {{1, 0, 0}, {2, 1, 30}, {3, 10, 45}};
    // Adds a second game, 200, which is expected to unlock when the solve's one point raises level
    // 1 to 2.
    tables[LOCALSTC_ModeInfo::kTable].push_back(
        {2, 200, testsupport::kFrameGameName, 1, "220", "5", "0", 0, 0});
    tables[LOCALSTC_ModeExtraData::kTable].push_back({2, 0, "0|2", 0});
    env.useTables(tables);
    gdc()->localfunc_gdcUnlockMode(kFrameGame, true);
    std::vector<int> announced;
    // Stands in for the real unlock popup: it notes the id it is asked for and returns an empty
    // node, which the popup adds as a child.
    xjqz_win_game_over::unlockPopupBuilder() = [&announced](int id) -> eng::Node* {
        announced.push_back(id);
        return eng::Node::create();
    };
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(4.0f);
    // The builder is shared by all popups and captures a local by reference, so it is cleared
    // before that local goes away.
    xjqz_win_game_over::unlockPopupBuilder() = nullptr;
    EXPECT_EQ(announced, std::vector<int>{200});
    EXPECT_TRUE(gdc()->localfunc_gdcIsModeUnlock(200));
    EXPECT_FALSE(popup->isNativeAdFlag());
    EXPECT_GE(hostCalls("hideNative"), 1);
    bool onTop = false;
    for (eng::Node* c : popup->getChildren())
        onTop |= c->getLocalZOrder() == xjqz_win_game_over::kUnlockPopupZ;
    EXPECT_TRUE(onTop);
    // Restoring after view board keeps the ad hidden.
    const int shown = hostCalls("showNative");
    popup->localfunc_gameOverCheckNativeAd();
    env.advance(0.4f);
    EXPECT_EQ(hostCalls("showNative"), shown);
}

}  // namespace

namespace {

TEST_F(GameOverPopup, NextToALevelThatDoesNotExistIsRefusedAndThePopupStaysUsable) {
    const int before = gdc()->localfunc_gdcGetCoin();
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(2.0f);
    // Read after the coins have landed, so any later change could come only from the refused
    // press.
    const int granted = gdc()->localfunc_gdcGetCoin();
    frame->level = 9999;  // the level the frame would build next is not in the table
    // Clears earlier messages, so that the count below is that of the refusal alone.
    eng::messageBox().reset();
    press(popup, 292);
    env.advance(1.0f);
    EXPECT_EQ(frame->callsOf("nextLevelPrepare"), 0);
    // Compares with the same pointer: the popup must have stayed, not been closed and built again.
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), popup);
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_GE(granted, before);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), granted);  // nothing more at the refused press
    press(popup, 36);                                   // the difficulty list still leaves
    env.advance(1.0f);
    EXPECT_EQ(env.sceneTargets.size(), 1u);
}

// The next level lies in its difficulty but its screen's level check refuses it (the reader found it
// cannot be won): next, and continue after viewing the board, refuse it as the scene switch would,
// instead of building an empty board; both stay usable.
TEST_F(GameOverPopup, NextAndContinueOntoALevelItsScreensCheckRefusesAreRefused) {
    const auto screen = puzzleScreenFor(kFrameGame, 0);
    ASSERT_TRUE(screen);
    std::vector<int> asked;
    // Takes the check away on every way out of the test, a failed ASSERT included. The registry is
    // a singleton that outlives the test, and the check refers to a local; as this guard is
    // declared after that local, it is destroyed first.
    struct Unset {
        PuzzleScreen screen;
        ~Unset() { SceneRegistry::instance().setLevelCheck(screen, nullptr); }
    } unset{*screen};
    SceneRegistry::instance().setLevelCheck(*screen, [&asked](int g, int d, int l) {
        // Packs game, difficulty and level into one number, so level 2 of difficulty 0 reads
        // kFrameGame * 10000 + 2. Comparing the list shows both which level was asked about and
        // that it was asked once.
        asked.push_back(g * 10000 + d * 100 + l);
        return l != 2;
    });
    auto* popup = win(Difficulty(0), Level(1));
    ASSERT_NE(popup, nullptr);
    env.advance(2.0f);
    eng::messageBox().reset();
    press(popup, 292);
    env.advance(1.0f);
    EXPECT_EQ(asked, std::vector<int>{kFrameGame * 10000 + 2});
    EXPECT_EQ(frame->callsOf("nextLevelPrepare"), 0);
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), popup);
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);

    press(popup, 302);
    env.advance(0.6f);
    eng::ui::Button* cont = buttonWithImage(popup, "hmqz_gbl33.png");
    ASSERT_NE(cont, nullptr);
    tap(cont);
    env.advance(1.0f);
    EXPECT_EQ(frame->callsOf("pushNewLevelDataAction"), 0);
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), popup);
    // The messages were not reset in between, so this is one for next and one for continue.
    EXPECT_EQ(eng::messageBox().shown().size(), 2u);
    // A refused press must give the button back, since the same one is tapped again below.
    EXPECT_TRUE(cont->isTouchEnabled());

    // Once the level is accepted the same buttons build it.
    SceneRegistry::instance().setLevelCheck(*screen, nullptr);
    tap(cont);
    env.advance(0.1f);
    EXPECT_EQ(frame->callsOf("pushNewLevelDataAction"), 1);
    EXPECT_EQ(frame->getChildByTag(frame_tags::kGameOver), nullptr);
}

}  // namespace
