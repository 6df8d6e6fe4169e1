// A kill at any moment of a first solve: every state the settings file passes through is a state
// the next start can find. Each must hold the solve with its whole reward and the game its player
// level unlocks, or none of them, and solving the level then must pay exactly once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/settings_store.h"
#include "frame/frame_keys.h"
#include "popups/game_over_screens.h"
#include "popups/win_game_over.h"
#include "tests/frame/frame_test_base.h"
#include "tests/support/store_states.h"

namespace {

using testsupport::kFrameGame;

struct Solve {
    const char* name;
    int difficulty, progress, level;
    int coins;         // the whole reward
    bool finishes;     // the difficulty's finished flag comes with it
    bool raisesLevel;  // the experience point raises the player level, which unlocks kLockedGame
};

// Locked until player level 2.
constexpr int kLockedGame = 200;

class FirstSolveKill : public testsupport::FrameTest {
  protected:
    // One experience point takes level 1 to 2 (reward 30), which unlocks kLockedGame.
    void useTables() {
        auto tables = testsupport::frameTables();
        tables[LOCALSTC_Exp::kTable] = {{1, 0, 0}, {2, 1, 30}, {3, 10, 45}};
        tables[LOCALSTC_ModeInfo::kTable].push_back(
            {2, kLockedGame, testsupport::kFrameGameName, 3, "220", "20", "0", 0, 0});
        tables[LOCALSTC_ModeExtraData::kTable].push_back({2, 0, "300|2", 0});
        env.useTables(tables);
    }
    std::string storeFile() const { return env.writableDir() + "settings.json"; }

    // Solves the level and leaves the popup by "next" once it has shown everything.
    void solve(const Solve& s) {
        registerGameOverAndPausePopups();
        auto* frame = open(s.difficulty, s.level);
        frame->localfunc_LayerRoot_gameFinish(0.5f);
        env.advance(0.51f);
        auto* popup = dynamic_cast<xjqz_win_game_over*>(frame->getChildByTag(frame_tags::kGameOver));
        ASSERT_NE(popup, nullptr);
        env.advance(5.0f);
        eng::Node* next = popup->getRootNode()->getChildByTagPath({453, 292});
        ASSERT_NE(next, nullptr);
        const eng::Size size = next->getContentSize();
        eng::Director::instance().getEventDispatcher().tap(
            next->convertToWorldSpace({size.width / 2, size.height / 2}));
        env.advance(1.0f);
        frame->removeFromParent();
        env.advance(0.1f);
    }

    // The player data a start finds in this file text.
    void startFrom(const std::string& text) {
        env.restartApp();
        testsupport::putStoreState(storeFile(), text);
        env.restartApp();
        useTables();
    }

    bool solved(const Solve& s) {
        return gdc()->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(kFrameGame, s.difficulty) >= s.level;
    }
    void expectPaid(const Solve& s, int coinsBefore, bool paid) {
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), coinsBefore + (paid ? s.coins : 0));
        EXPECT_EQ(gdc()->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(kFrameGame, s.difficulty),
                  paid && s.finishes);
        EXPECT_EQ(gdc()->getPlayerLevel(), paid && s.raisesLevel ? 2 : 1);
        EXPECT_EQ(gdc()->localfunc_gdcIsModeUnlock(kLockedGame), paid && s.raisesLevel);
    }
};

TEST_F(FirstSolveKill, EverySavedStateHoldsTheSolveWithItsRewardOrNeitherAndPaysOnce) {
    const Solve solves[] = {
        {"a new player's first level", 0, 0, 1, 5 + 30, false, true},
        {"the difficulty's last level", 0, 19, 20, 5 + 50 + 30, true, true},
    };
    for (const Solve& s : solves) {
        SCOPED_TRACE(s.name);
        env.restartApp();
        std::filesystem::remove(storeFile());
        env.restartApp();
        useTables();
        std::vector<std::string> states;
        int coinsBefore = 0;
        {
            testsupport::StoreStates store;
            gdc()->localfunc_gdcSaveTogether([&] {
                gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, s.difficulty, s.progress);
            });
            coinsBefore = gdc()->localfunc_gdcGetCoin();
            env.advance(0.1f);
            states = store.during([&] { solve(s); });
        }
        ASSERT_GE(states.size(), 2u);
        ASSERT_TRUE(solved(s));
        expectPaid(s, coinsBefore, true);

        int solvedStates = 0;
        for (std::size_t k = 0; k < states.size(); ++k) {
            SCOPED_TRACE("killed after save " + std::to_string(k));
            startFrom(states[k]);
            const bool wasSolved = solved(s);
            solvedStates += wasSolved;
            expectPaid(s, coinsBefore, wasSolved);
            solve(s);
            EXPECT_TRUE(solved(s));
            expectPaid(s, coinsBefore, true);
        }
        // Both kinds of state were tried: before the solve and after it.
        EXPECT_GT(solvedStates, 0);
        EXPECT_LT(solvedStates, static_cast<int>(states.size()));
    }
}

}  // namespace
