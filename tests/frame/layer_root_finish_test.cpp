/*
 * Follows a won level from localfunc_LayerRoot_gameFinish to what comes after it: the delayed
 * popup, the saved next position, the analytics event, an interstitial, the rating prompt, replay,
 * and a challenge's payout and way home. The call takes a delay, so the tests move time past it
 * before reading those results. After an ordinary win the layer and the store hold the next
 * position by the time the popup is up, while the solved one is kept apart for a replay. Before a
 * further win counts, the tests refresh the title and prepare the next level.
 */
#include <gtest/gtest.h>

#include "core/settings_keys.h"
#include "core/time_ctrl.h"
#include "engine/base/director.h"
#include "frame/frame_keys.h"
#include "services/z_x_analytics.h"
#include "tests/frame/frame_test_base.h"
#include "tests/support/store_states.h"

namespace {

using testsupport::Difficulty;
using testsupport::FakeScreen;
using testsupport::FrameTest;
using testsupport::kChallenge;
using testsupport::Level;

using LevelFinish = FrameTest;

TEST_F(LevelFinish, OpensTheWinPopupAdvancesAndSaves) {
    const struct {
        int difficulty, level;
        int nextDifficulty, nextLevel;
    } cases[] = {
        {1, 5, 1, 6},    // within a difficulty
        {0, 20, 1, 1},   // a difficulty's end
        {2, 40, 2, 40},  // the last classic difficulty stays on its last level
        {3, 10, 3, 10},  // an extension is never left by advancing
    };
    for (const auto& c : cases) {
        env.made.clear();
        auto* layer = open(Difficulty(c.difficulty), Level(c.level));
        layer->localfunc_LayerRoot_gameFinish(0.5f);
        EXPECT_EQ(layer->callsOf("hideButtonCustom animated"), 1);
        // 0.45 and then 0.55 seconds lie on either side of the 0.5 delay, so the popup may come
        // neither early nor late.
        env.advance(0.45f);
        EXPECT_EQ(layer->getChildByTag(frame_tags::kGameOver), nullptr);
        env.advance(0.1f);
        auto* popup = dynamic_cast<FakeScreen*>(layer->getChildByTag(frame_tags::kGameOver));
        ASSERT_NE(popup, nullptr) << c.difficulty << "/" << c.level;
        EXPECT_EQ(popup->getLocalZOrder(), 10);
        EXPECT_EQ(popup->args, (std::vector<int>{testsupport::kFrameGame, c.difficulty, c.level}));
        EXPECT_EQ(layer->getSavedDifficulty(), c.difficulty);
        EXPECT_EQ(layer->getSavedLevel(), c.level);
        EXPECT_EQ(layer->difficulty, c.nextDifficulty) << c.difficulty << "/" << c.level;
        EXPECT_EQ(layer->level, c.nextLevel) << c.difficulty << "/" << c.level;
        EXPECT_EQ(gdc()->getCurrentDifficulty(), c.nextDifficulty);
        EXPECT_EQ(gdc()->getCurrentLevel(), c.nextLevel);
        EXPECT_EQ(layer->levelId,
                  gdc()->localfunc_gdcGetLevelId(testsupport::kFrameGame, c.nextDifficulty, c.nextLevel));
        env.advance(0.2f);
        // Sounds add up over the rows, so the row's index plus one is expected: 1 for the first, 4
        // for the last.
        EXPECT_EQ(soundCount("gmqz_sound52"), 1 + static_cast<int>(&c - cases));
        layer->removeFromParent();
    }
}

TEST_F(LevelFinish, QueuesTheBackendEventOfTheNewPosition) {
    auto* layer = open(Difficulty(1), Level(5));
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(0.6f);
    const auto events = xjqz_z_x_analytics::getInstance()->pendingEvents();
    // The event is filed under the difficulty's name, and its value is the new level 6, not the
    // solved 5.
    auto it = events.find("Connect|Easy");
    ASSERT_NE(it, events.end());
    EXPECT_EQ(it->second.actValue, 6);
    EXPECT_EQ(it->second.actType, 1);
    EXPECT_EQ(it->second.evtType, 2);
}

TEST_F(LevelFinish, ASecondFinishBeforeTheNextLevelIsIgnored) {
    auto* layer = open(Difficulty(1), Level(5));
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    // This call falls inside the delay of the first. If it counted, the level would go from 5 to 7
    // and two popups would open.
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(1);
    EXPECT_EQ(env.count("gameOver"), 1);
    EXPECT_EQ(layer->level, 6);
    // The popup's next: the title, then the puzzle builds the level; a later win finishes again.
    layer->getChildByTag(frame_tags::kGameOver)->removeFromParent();
    layer->localfunc_LayerRoot_refreshLevelString();
    // After this call a finish counts again, here taking level 6 to 7.
    layer->localfunc_LayerRoot_nextLevelPrepare();
    EXPECT_EQ(layer->titleLabel->getString(), "Easy-6");
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(1);
    EXPECT_EQ(env.count("gameOver"), 2);
    EXPECT_EQ(layer->level, 7);
}

// A level won while its lesson is still on (won by hints, say) leaves the lesson at the win, so the
// next level's title refresh brings the controls back and no skip button is left over.
TEST_F(LevelFinish, AWinDuringTheLessonEndsTheLessonOnce) {
    auto* layer = open(Difficulty(1), Level(5));
    env.advance(1);
    layer->localfunc_LayerRoot_setSkipStste(true);
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    // Checked before any time passes: the lesson has to end within the finish call itself, not
    // when the popup opens.
    EXPECT_FALSE(layer->teachingState);
    EXPECT_EQ(layer->callsOf("skipTeaching"), 1);
    EXPECT_FALSE(layer->skipButton->isVisible());
    env.advance(1);
    EXPECT_EQ(env.count("gameOver"), 1);
    EXPECT_FALSE(layer->getHomeButton()->isVisible());
    layer->getChildByTag(frame_tags::kGameOver)->removeFromParent();
    layer->localfunc_LayerRoot_refreshLevelString();
    layer->localfunc_LayerRoot_nextLevelPrepare();
    env.advance(1);
    EXPECT_TRUE(layer->getHomeButton()->isVisible());
    EXPECT_TRUE(layer->getHintButton()->isVisible());
    EXPECT_EQ(layer->getHintButton()->getOpacity(), 255);
    // The refresh for the next level must not end the lesson a second time.
    EXPECT_EQ(layer->callsOf("skipTeaching"), 1);
}

TEST_F(LevelFinish, ReplayRestoresTheSolvedLevel) {
    auto* layer = open(Difficulty(1), Level(5));
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(1);
    // The solved position goes back into both the layer and the store; the title is redrawn by the
    // refresh that follows.
    layer->localfunc_LayerRoot_resetGameData();
    layer->localfunc_LayerRoot_refreshLevelString();
    EXPECT_EQ(layer->difficulty, 1);
    EXPECT_EQ(layer->level, 5);
    EXPECT_EQ(gdc()->getCurrentLevel(), 5);
    EXPECT_EQ(layer->titleLabel->getString(), "Easy-5");
}

TEST_F(LevelFinish, AsksForAnInterstitialOnlyPastNinetyPseudoSeconds) {
    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    for (int ago : {90, 91}) {
        env.host.clearCalls();
        // 90 seconds ago is still too recent and 91 is enough, so the gap must be greater than 90.
        gdc()->setLastInterstitialTime(now - ago);
        auto* layer = open(Difficulty(1), Level(5));
        layer->localfunc_LayerRoot_gameFinish(0.5f);
        env.advance(0.5f + 0.45f);
        // The host call is looked for only after the helper's own update has run, which the test
        // triggers by hand.
        xjqz_z_x_event_helper::getInstance()->update();
        EXPECT_EQ(hostCalls("showInterstritial"), ago > 90 ? 1 : 0) << ago;
        layer->removeFromParent();
    }
}

TEST_F(LevelFinish, RatingPromptOpensOverThePopupWithoutItsNativeAd) {
    // A stored count of 19 makes this win the one that prompts.
    gdc()->localfunc_gdcSetIntForKey(keys::kRateGameNum, 19);
    auto* layer = open(Difficulty(1), Level(5));
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(1);
    auto* popup = dynamic_cast<FakeScreen*>(layer->getChildByTag(frame_tags::kGameOver));
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->nativeAd);
    EXPECT_EQ(hostCalls("hideNative"), 1);
    EXPECT_EQ(env.count("rate"), 1);
}

TEST_F(LevelFinish, RatingCheckSkipsAPopupClosedMeanwhile) {
    gdc()->localfunc_gdcSetIntForKey(keys::kRateGameNum, 19);
    auto* layer = open(Difficulty(1), Level(5));
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(0.55f);
    // The popup goes away between its opening and the rating check. The prompt is still expected,
    // so the check must cope with finding no popup.
    layer->getChildByTag(frame_tags::kGameOver)->removeFromParent();
    env.advance(0.5f);
    EXPECT_EQ(env.count("rate"), 1);
}

TEST_F(LevelFinish, ChallengeShowsItsResultPaysAndGoesHome) {
    gdc()->localfunc_gdcSetCoin(100);
    auto* layer = open(kChallenge, Level(4));
    // A challenge must not touch the saved progress, so the stored level is remembered for
    // comparison.
    const int savedLevel = gdc()->getCurrentLevel();
    layer->localfunc_LayerRoot_gameFinish(0.5f);
    env.advance(0.6f);
    EXPECT_EQ(env.count("gameOver"), 0);
    auto* result = dynamic_cast<FakeScreen*>(layer->getChildByTag(frame_tags::kChallengeOver));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getLocalZOrder(), 10);
    EXPECT_EQ(layer->level, 4);
    EXPECT_EQ(gdc()->getCurrentLevel(), savedLevel);

    result->onClose(200);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 300);
    EXPECT_TRUE(gdc()->localfunc_gdcGetBoolForKey(keys::kIsFromChallenge, false));
    EXPECT_EQ(soundCount("gmqz_sound10"), 1);
    env.advance(0.65f);
    // The way home waits: nothing has been switched after 0.65 seconds, and it is done by 1.25.
    EXPECT_TRUE(env.sceneTargets.empty());
    env.advance(0.6f);
    EXPECT_EQ(env.sceneTargets, (std::vector<std::string>{"home 0 0"}));
}

// The challenge is done in the same save as its reward: every state the store passes through from
// the win to the popup's press holds both or neither, so a kill before the press leaves it to play
// again and it pays once.
TEST_F(LevelFinish, AChallengeIsMarkedDoneInTheSameSaveAsItsReward) {
    const auto now = static_cast<int>(env.clock().nowSeconds());
    xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kLastDailyRefresh, now);
    xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(keys::kChallengeData,
                                                      std::to_string(testsupport::kFrameGame) + ",200,4,0");
    // The next use builds the controller anew from the two values just stored, instead of going on
    // with entries it read earlier.
    xjqz_game_data_ctrl::destroyInstance();
    gdc()->localfunc_gdcSetCoin(100);
    env.advance(0.1f);
    auto done = [this] {
        for (const auto& e : gdc()->getChallengeEntries())
            if (e.gameId == testsupport::kFrameGame) return e.state == 1;
        // A missing entry fails here, since a bare false would satisfy the check that the
        // challenge is not done yet.
        ADD_FAILURE() << "no challenge of the frame's game";
        return false;
    };
    ASSERT_FALSE(done());
    testsupport::StoreStates store;
    FakeScreen* result = nullptr;
    const std::vector<std::string> states = store.during([&] {
        auto* layer = open(kChallenge, Level(4));
        layer->localfunc_LayerRoot_gameFinish(0.5f);
        env.advance(0.6f);
        result = dynamic_cast<FakeScreen*>(layer->getChildByTag(frame_tags::kChallengeOver));
        ASSERT_NE(result, nullptr);
        // Showing the result marks nothing; only the press does.
        EXPECT_FALSE(done());
        result->onClose(200);
        // Time is moved inside the recorded span so that a save following the press is captured as
        // well.
        env.advance(0.1f);
    });
    EXPECT_TRUE(done());
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 300);
    const std::string finished = std::to_string(testsupport::kFrameGame) + ",200,4,1";
    // With no states the loop below would pass without checking anything.
    ASSERT_GE(states.size(), 2u);
    for (const std::string& state : states) {
        const bool marked = state.find(finished) != std::string::npos;
        // 300 is the starting 100 plus the 200 reward. A state with only one of the two marks
        // fails the comparison.
        const bool paid = state.find("\"user_coin\":300") != std::string::npos;
        EXPECT_EQ(marked, paid) << state;
    }
}

}  // namespace
