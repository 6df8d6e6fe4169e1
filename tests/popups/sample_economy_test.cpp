// The sample pack's economy: a new player who solves levels in order opens every game by playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "popups/game_over_rules.h"
#include "tests/support/core_env.h"

namespace {

using namespace game_over_rules;

struct Unlock {
    int price = 0, level = 0;
};

Unlock unlockOf(const localstc_mode_info& m) {
    std::vector<int> v;
    xjqz_game_data_ctrl::localfunc_gdcSplitInts(m.unlockList, v, "|");
    return {v.size() > 0 ? v[0] : 0, v.size() > 1 ? v[1] : 0};
}

// On the built sample pack, a new player plays the first game's levels in order, difficulty after
// difficulty, with no videos. Each win grants what the level-complete popup grants (a newly solved
// level: one experience point and its coins; a level rise: the experience table's reward; a first
// finish of a difficulty: its coins) and runs the popup's one unlock-by-level check; whenever the
// coins cover the cheapest locked game the player buys it. Every game is open within 40 wins.
TEST(SampleEconomy, ANewPlayerSolvingLevelsInOrderOpensEveryGameWithinFortyLevels) {
    testsupport::CoreEnv env;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const auto& modes = gdc->localfunc_gdcGetModeTable();
    ASSERT_GE(modes.size(), 13u);
    const auto& exp = ExcelData::getInstance()->table<LOCALSTC_Exp>();
    const localstc_mode_info& game = modes.front();
    ASSERT_TRUE(gdc->localfunc_gdcIsModeUnlock(game.gameId)) << "the first card is open from the start";

    auto lockedGames = [&] {
        std::vector<const localstc_mode_info*> out;
        for (const auto& m : modes)
            if (!gdc->localfunc_gdcIsModeUnlock(m.gameId)) out.push_back(&m);
        return out;
    };
    ASSERT_FALSE(lockedGames().empty()) << "the sample keeps games to open";

    int difficulty = 0, level = 1, wins = 0, boughtGames = 0;
    std::string story;
    while (!lockedGames().empty() && wins < 60) {
        ASSERT_LT(difficulty, static_cast<int>(game.difficultyNames.size()))
            << "the first game ran out of levels";
        const int progress = gdc->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(game.gameId, difficulty);
        const bool finished = gdc->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(game.gameId, difficulty);
        const bool last = gdc->localfunc_gdcIsDifficultyFinish(game.gameId, difficulty, level);
        const int before = gdc->getPlayerLevel();
        if (progress < level) {
            gdc->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(game.gameId, difficulty, level);
            gdc->localfunc_gdcAddExp(1);
        }
        const RewardPlan plan = planRewards(progress, level, last, finished, gdc->getPlayerLevel() > before);
        int coins = 0;
        if (plan.newlySolved) coins += kPassLevelCoins;
        if (gdc->getPlayerLevel() > before) coins += levelUpReward(exp, gdc->getPlayerLevel());
        if (plan.firstFinish) {
            gdc->localfunc_gdcSetLevelFinishByGameIdAndLevelId(game.gameId, difficulty, true);
            coins += kFirstFinishCoins;
        }
        gdc->localfunc_gdcAddCoin(coins);
        ++wins;
        if (const int opened = gdc->localfunc_gdcCheckHasGameUnlcok())
            story += "win " + std::to_string(wins) + ": level " + std::to_string(gdc->getPlayerLevel()) +
                     " opens " + std::to_string(opened) + "\n";
        for (bool bought = true; bought;) {
            bought = false;
            const localstc_mode_info* cheapest = nullptr;
            for (const localstc_mode_info* m : lockedGames())
                if (!cheapest || unlockOf(*m).price < unlockOf(*cheapest).price) cheapest = m;
            if (cheapest && unlockOf(*cheapest).price <= gdc->localfunc_gdcGetCoin()) {
                gdc->localfunc_gdcAddCoin(-unlockOf(*cheapest).price);
                gdc->localfunc_gdcUnlockMode(cheapest->gameId, true);
                ++boughtGames;
                bought = true;
                story += "win " + std::to_string(wins) + ": buys " + std::to_string(cheapest->gameId) + "\n";
            }
        }
        // The popup's next: the following level, or level 1 of the next difficulty.
        if (last) {
            ++difficulty;
            level = 1;
        } else {
            ++level;
        }
    }
    EXPECT_TRUE(lockedGames().empty()) << story;
    EXPECT_LE(wins, 40) << story;
    EXPECT_GE(gdc->localfunc_gdcGetCoin(), 0);
}

// Without a single purchase the levels alone open every game in the same span: the coins are a
// shortcut, not a wall.
TEST(SampleEconomy, EveryLockedGameOpensByAPlayerLevelReachedWithinFortyLevels) {
    testsupport::CoreEnv env;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const auto& exp = ExcelData::getInstance()->table<LOCALSTC_Exp>();
    int highest = 0;
    for (const auto& m : gdc->localfunc_gdcGetModeTable())
        if (!gdc->localfunc_gdcIsModeUnlock(m.gameId)) {
            const Unlock u = unlockOf(m);
            EXPECT_GT(u.level, 1) << m.gameId << " names the level that opens it";
            highest = std::max(highest, u.level);
        }
    int wins = 0;
    for (int level = 2; level <= highest; ++level) {
        const LOCALSTC_Exp* row = exp.find(level);
        ASSERT_NE(row, nullptr) << level;
        ASSERT_GT(row->expNeeded(), 0) << level;
        wins += row->expNeeded();
    }
    EXPECT_LE(wins, 40) << "player level " << highest << " takes " << wins << " solved levels";
}

}  // namespace
