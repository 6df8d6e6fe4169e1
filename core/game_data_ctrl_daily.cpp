// Daily reward, treasure chest, day rollover and daily challenge of the player data.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <tuple>

#include "core/game_data_ctrl.h"
#include "core/settings_keys.h"
#include "engine/platform/clock.h"
#include "engine/platform/random.h"

namespace {

constexpr int kTreasureSeconds = 14400;
constexpr int kChallengeDifficulty = 200;
constexpr int kChallengeLevels = 10;
// A std::size_t, so that std::min with the candidate count sees two arguments of one type.
constexpr std::size_t kChallengesPerDay = 3;

// Saturates instead of wrapping: the clock counts in 64 bits, while the settings keep ints.
int clampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

// Year first, then month, then day, so that tuple comparison follows the calendar: (2024, 12, 31)
// < (2025, 1, 1).
std::tuple<int, int, int> dateOf(const eng::LocalTime& t) {
    return {t.year, t.month, t.day};
}

}  // namespace

// Daily reward.

bool xjqz_game_data_ctrl::localfunc_gdcCanGetDailyReward() {
    if (getPlayerLevel() <= 1) return false;
    const std::tuple<int, int, int> claimed{localfunc_gdcGetIntForKey(keys::kDailyYear, 0),
                                            localfunc_gdcGetIntForKey(keys::kDailyMonth, 0),
                                            localfunc_gdcGetIntForKey(keys::kDailyDay, 0)};
    // Strictly earlier, so a second claim on the same day is refused, and so is one after the
    // clock went back. The 0, 0, 0 of a player who never claimed lies before every real date.
    return claimed < dateOf(eng::clock().localNow());
}

// The lock spans the date and the counter because the backup writer reads them under the same
// mutex and would otherwise see a half-written claim.
void xjqz_game_data_ctrl::localfunc_gdcSaveDailyRewardTime() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const eng::LocalTime today = eng::clock().localNow();
    localfunc_gdcSetIntForKey(keys::kDailyYear, today.year);
    localfunc_gdcSetIntForKey(keys::kDailyMonth, today.month);
    localfunc_gdcSetIntForKey(keys::kDailyDay, today.day);
    // Widened before the addition: a counter at INT_MAX stays there instead of overflowing.
    rewardCount_ = clampInt(std::int64_t{rewardCount_} + 1);
    localfunc_gdcSetIntForKey(keys::kDailyCount, rewardCount_);
}

void xjqz_game_data_ctrl::localfunc_gdcSetDailyRewardYear(int year) {
    localfunc_gdcSetIntForKey(keys::kDailyYear, year);
}
void xjqz_game_data_ctrl::localfunc_gdcSetDailyRewardMonth(int month) {
    localfunc_gdcSetIntForKey(keys::kDailyMonth, month);
}
void xjqz_game_data_ctrl::localfunc_gdcSetDailyRewardDay(int day) {
    localfunc_gdcSetIntForKey(keys::kDailyDay, day);
}
void xjqz_game_data_ctrl::localfunc_gdcSetDailyRewardNowCount(int count) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // The next claim counts on from this field, not from the store; without this line it would
    // overwrite a restored counter.
    rewardCount_ = count;
    localfunc_gdcSetIntForKey(keys::kDailyCount, count);
}

// Treasure chest.

int xjqz_game_data_ctrl::localfunc_gdcGetTreasureTime() {
    return localfunc_gdcGetIntForKey(keys::kTreasureTime, 0);
}

bool xjqz_game_data_ctrl::localfunc_gdcCanGetTreasure() {
    // Ready from exactly 14400 seconds on: opened at 1000, it is refused at 15399 and granted at
    // 15400. A stored 0 makes it ready at once.
    return eng::clock().nowSeconds() - localfunc_gdcGetTreasureTime() > kTreasureSeconds - 1;
}

int xjqz_game_data_ctrl::localfunc_gdcGetNextTreasureTime() {
    // Opened at 1000 and asked at 5000, this leaves 10400 seconds. It reaches 0 in the same second
    // in which localfunc_gdcCanGetTreasure turns true.
    const std::int64_t left =
        std::int64_t{localfunc_gdcGetTreasureTime()} - eng::clock().nowSeconds() + kTreasureSeconds;
    return left > 0 ? clampInt(left) : 0;
}

void xjqz_game_data_ctrl::localfunc_gdcSetTreasureTime(int unixSeconds) {
    localfunc_gdcSetIntForKey(keys::kTreasureTime, unixSeconds);
}

// Day rollover.

void xjqz_game_data_ctrl::localfunc_gdcInitDailyAnalyseData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::int64_t now = eng::clock().nowSeconds();
    const int last = localfunc_gdcGetIntForKey(keys::kLastDailyRefresh, 0);
    // Calendar dates, not 86400-second steps, so a 23- or 25-hour day is one day; a date before
    // the last start (the clock went back) also starts a new day.
    const bool sameDay = last != 0 && dateOf(eng::clock().toLocal(last)) == dateOf(eng::clock().toLocal(now));
    if (sameDay)
        videoCount_ = localfunc_gdcGetIntForKey(keys::kDailyVideoCount, 0);
    else
        localfunc_gdcRefreshDailyAnalyseData();
    // Written after the comparison above, which needs the previous start's time.
    localfunc_gdcSetIntForKey(keys::kLastDailyRefresh, clampInt(now));
}

void xjqz_game_data_ctrl::localfunc_gdcRefreshDailyAnalyseData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    setDailyWatchVideoCount(0);
    localfunc_gdcSetIntForKey(keys::kDailyVideoCount, 0);
    // Replaces only the stored text; challenges_ keeps its old entries until
    // localfunc_gdcParseChallengeData runs.
    localfunc_gdcRefreshDailyChallengeData();
}

// Daily challenge.

void xjqz_game_data_ctrl::localfunc_gdcRefreshDailyChallengeData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::vector<int> candidates;
    for (const auto& m : modes_)
        if (localfunc_gdcIsModeUnlock(m.gameId)) candidates.push_back(m.gameId);
    eng::seedCRandom(static_cast<unsigned int>(eng::clock().nowSeconds()));
    const int rounds = eng::random().intIn(5, 20);
    // Each round swaps position j with one from 0 to j. With no candidate or just one, the inner
    // loop never runs.
    const std::size_t n = candidates.size();
    for (int k = 0; k < rounds; ++k)
        for (std::size_t j = 1; j < n; ++j)
            std::swap(candidates[j], candidates[static_cast<std::size_t>(eng::cRandom()) % (j + 1)]);
    // With fewer than three unlocked games the set holds what there is.
    std::string data;
    for (std::size_t i = 0; i < std::min(n, kChallengesPerDay); ++i) {
        const int game = candidates[i];
        int level = localfunc_gdcGetChallengeLevelByGame(game);
        if (level < 1 || level > kChallengeLevels) level = 1;
        // Stores the level for the game's next turn as soon as it is offered, finished or not:
        // offered at 4, it stores 5; offered at 10, it starts over at 1.
        localfunc_gdcSetChallengeLevelByGame(game, level + 1 <= kChallengeLevels ? level + 1 : 1);
        if (!data.empty()) data += '|';
        data += std::to_string(game) + ',' + std::to_string(kChallengeDifficulty) + ',' +
                std::to_string(level) + ",0";
    }
    // Items look like "300,200,4,0", joined by '|'. With no game unlocked the text is empty, and
    // the next parse tries to build a set again.
    localfunc_gdcSetStringForKey(keys::kChallengeData, data);
    localfunc_gdcSetBoolForKey(keys::kChallengeClick, true);
}

void xjqz_game_data_ctrl::localfunc_gdcParseChallengeData() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    std::string data = localfunc_gdcGetStringForKey(keys::kChallengeData, "");
    if (data.empty()) {
        localfunc_gdcRefreshDailyChallengeData();
        data = localfunc_gdcGetStringForKey(keys::kChallengeData, "");
    }
    challenges_.clear();
    // Starts true, so a set without entries counts as all done.
    bool allDone = true;
    if (!data.empty() && data != "null") {
        std::size_t start = 0;
        // The last item has no '|' after it, so its end is clamped to the text size and start then
        // passes that size, which ends the loop. A trailing '|' yields an empty item, which is
        // skipped.
        while (start <= data.size()) {
            const std::size_t bar = std::min(data.find('|', start), data.size());
            std::vector<int> nums;
            localfunc_gdcSplitInts(data.substr(start, bar - start), nums, ",");
            // The game never writes an item with fewer than four numbers; such an item is skipped.
            if (nums.size() >= 4) {
                challenges_.push_back({nums[0], nums[1], nums[2], nums[3]});
                allDone = allDone && nums[3] != 0;
            }
            start = bar + 1;
        }
    }
    allChallengesDone_ = allDone;
}

// Takes no lock itself: callers hold mutex_. It writes the format that
// localfunc_gdcParseChallengeData reads, including each entry's state.
void xjqz_game_data_ctrl::storeChallenges() {
    std::string data;
    for (const auto& e : challenges_) {
        if (!data.empty()) data += '|';
        data += std::to_string(e.gameId) + ',' + std::to_string(e.difficulty) + ',' +
                std::to_string(e.level) + ',' + std::to_string(e.state);
    }
    localfunc_gdcSetStringForKey(keys::kChallengeData, data);
}

// Works on the entries in memory, so they must have been parsed first. allChallengesDone_ stays as
// it was until the next parse or setAllChallengesDone.
void xjqz_game_data_ctrl::localfunc_gdcFinishChallenge(int gameId) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (auto& e : challenges_)
        if (e.gameId == gameId) e.state = 1;
    storeChallenges();
}

int xjqz_game_data_ctrl::localfunc_gdcGetChallengeLevelByGame(int gameId) {
    // This is the level for the game's next offer, not today's; a game never offered starts at 1.
    return localfunc_gdcGetIntForKey(keys::challengeLevel(gameId), 1);
}

void xjqz_game_data_ctrl::localfunc_gdcSetChallengeLevelByGame(int gameId, int level) {
    localfunc_gdcSetIntForKey(keys::challengeLevel(gameId), level);
}

std::vector<localstc_challenge_entry> xjqz_game_data_ctrl::getChallengeEntries() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // A copy made under the lock, so the caller can walk it while the entries change.
    return challenges_;
}

bool xjqz_game_data_ctrl::isAllChallengesDone() const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return allChallengesDone_;
}

void xjqz_game_data_ctrl::setAllChallengesDone(bool done) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Held in memory only; the next parse recomputes it from the entries' states.
    allChallengesDone_ = done;
}
