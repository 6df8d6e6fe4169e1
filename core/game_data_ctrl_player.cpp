// Coins, experience, hints, videos, rating, language and switches of the player data.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "build_config.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "core/settings_keys.h"
#include "engine/base/notification_center.h"
#include "engine/platform/clock.h"

namespace {

// Bound applied by clampCoins on both reading and writing a balance.
constexpr int kCoinMax = 99999;
constexpr int kHintCost = 50;
constexpr int kHintCostInSale = 25;
constexpr int kSaleSeconds = 3600;
constexpr int kSaleSecondsByVideo = 7200;
constexpr int kVideoCoins = 50;
constexpr int kVideoTextId = 87;
constexpr int kRateEvery = 20;
constexpr const char* kCoinChanged = "XJ_DIAMOND_CHANGED";

// Takes 64 bits so that callers can add or subtract two ints without overflow first: 99990 + 50
// comes back as 99999, and 30 - 50 as 0.
int clampCoins(std::int64_t coins) {
    return static_cast<int>(std::clamp<std::int64_t>(coins, 0, kCoinMax));
}

// Saturates instead of wrapping: INT_MAX + 1 stays INT_MAX rather than turning negative.
int clampInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX));
}

void postCoinChanged() {
    eng::NotificationCenter::instance().postNotification(kCoinChanged);
}

// localfunc_gdcRate stores this string and localfunc_gdcNeedRate compares against it, so both must
// take it from here.
std::string appVersion() {
    const auto& version = GameDataHooks::current().appVersion;
    return version ? version() : std::string("7");
}

}  // namespace

// Coins.

int xjqz_game_data_ctrl::localfunc_gdcGetCoin() {
    // A balance stored out of range (an edited or older file) reads as the nearest one allowed.
    return clampCoins(localfunc_gdcGetIntForKey(keys::kUserCoin, keys::kUserCoinDefault));
}

// Unlike localfunc_gdcAddCoin, this leaves the value under kDiamondAdd as it was and posts no
// kCoinChanged itself.
void xjqz_game_data_ctrl::localfunc_gdcSetCoin(int coins) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetIntForKey(keys::kUserCoin, clampCoins(coins));
}

// The last amount asked for, negative after a spend, not the amount applied: adding 50 to 99990
// moves the balance by 9 but leaves 50 here.
int xjqz_game_data_ctrl::localfunc_gdcGetAddCoin() {
    return localfunc_gdcGetIntForKey(keys::kDiamondAdd, 0);
}

// Coin changes are saved together, so they reach the disk in the frame they are made: a game killed
// right after a hint or a grant starts again with the coins it had, not those of a few seconds
// before.
void xjqz_game_data_ctrl::localfunc_gdcAddCoin(int amount) {
    // A negative grant changes nothing and posts nothing; a grant of 0 still records 0 and posts.
    if (amount < 0) return;
    localfunc_gdcSaveTogether([&] {
        localfunc_gdcSetIntForKey(keys::kUserCoin, clampCoins(std::int64_t{localfunc_gdcGetCoin()} + amount));
        localfunc_gdcSetIntForKey(keys::kDiamondAdd, amount);
    });
    // Posted after both values are set, so a listener that reads them gets the new ones.
    postCoinChanged();
}

// Does not test whether the player can afford the amount: 30 coins less 50 leaves 0, with -50
// recorded. A caller that must refuse a purchase compares the balance first.
void xjqz_game_data_ctrl::localfunc_gdcSubCoin(int amount) {
    localfunc_gdcSaveTogether([&] {
        localfunc_gdcSetIntForKey(keys::kUserCoin, clampCoins(std::int64_t{localfunc_gdcGetCoin()} - amount));
        // Negated in 64 bits because -INT_MIN does not fit an int; it is stored as INT_MAX.
        localfunc_gdcSetIntForKey(keys::kDiamondAdd, clampInt(-std::int64_t{amount}));
    });
    postCoinChanged();
}

// Experience and level.

int xjqz_game_data_ctrl::localfunc_gdcGetExp() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    return exp_;
}

// Keeps exp_ and its stored copy equal under one lock. No level-up is tested here; that happens in
// localfunc_gdcAddExp.
void xjqz_game_data_ctrl::localfunc_gdcSetExp(int exp) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    exp_ = exp;
    localfunc_gdcSetIntForKey(keys::kRoleExp, exp);
}

void xjqz_game_data_ctrl::localfunc_gdcSetCurLevel(int level) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    playerLevel_ = level;
    localfunc_gdcSetIntForKey(keys::kUserLevel, level);
}

// Measures against the record keyed by the next level. With 80 held, 100 needed and 30 added, the
// level rises by one and experience restarts at 0, not 10.
void xjqz_game_data_ctrl::localfunc_gdcAddExp(int amount) {
    int newLevel = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        exp_ = clampInt(std::int64_t{exp_} + amount);
        const auto* next = ExcelData::getInstance()->find<LOCALSTC_Exp>(playerLevel_ + 1);
        if (!next) return;
        if (exp_ >= next->expNeeded()) {
            // One level per call; the surplus is dropped.
            ++playerLevel_;
            exp_ = 0;
            newLevel = playerLevel_;
        }
        localfunc_gdcSetIntForKey(keys::kRoleExp, exp_);
        localfunc_gdcSetIntForKey(keys::kUserLevel, playerLevel_);
    }
    // Reported after the block's lock is released, so that the hook's work does not extend the
    // time this function holds mutex_.
    if (newLevel != 0)
        if (const auto& report = GameDataHooks::current().reportLevel) report(newLevel);
}

int xjqz_game_data_ctrl::localfunc_gdcGetCurLevelPct() {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const auto* next = ExcelData::getInstance()->find<LOCALSTC_Exp>(playerLevel_ + 1);
    // With no next level the bar reads full; a need of 0 does too, which also keeps the division
    // below from dividing by zero.
    if (!next || next->expNeeded() <= 0) return 100;
    const double pct = static_cast<double>(exp_) / next->expNeeded() * 100.0;
    // The fraction is cut off, so 2 of 3 gives 66. The clamp is needed because localfunc_gdcSetExp
    // accepts values below 0 or above the need.
    return static_cast<int>(std::clamp(pct, 0.0, 100.0));
}

// Climbs from level 1 and stops at the first gap: records keyed 1, 2, 3 and 5 give 3.
int xjqz_game_data_ctrl::localfunc_gdcGetLastLevel() {
    const auto& table = ExcelData::getInstance()->table<LOCALSTC_Exp>();
    int level = 1;
    // The last level is the one from which no record leads further up.
    while (level < static_cast<int>(table.size()) + 1 && table.find(level + 1)) ++level;
    return level;
}

// Hints.

int xjqz_game_data_ctrl::localfunc_gdcIsHintInSale() {
    const std::int64_t end = localfunc_gdcGetIntForKey(keys::kSaleTime, 0);
    const std::int64_t now = eng::clock().nowSeconds();
    // Gives the seconds left, not a yes or no. With an end of 1000, the time 940 gives 60, 1000
    // gives 0 and still counts as in sale, and 1001 gives -1.
    return end >= now ? clampInt(end - now) : -1;
}

// The test is >= 0 because 0 is the last second of the sale.
int xjqz_game_data_ctrl::localfunc_gdcGetHintCost() {
    return localfunc_gdcIsHintInSale() >= 0 ? kHintCostInSale : kHintCost;
}

// Counts from the current time and overwrites the stored end, so a new sale replaces a running one
// instead of extending it.
void xjqz_game_data_ctrl::localfunc_gdcSetHintInSaleTime(bool byVideo) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    const std::int64_t end = eng::clock().nowSeconds() + (byVideo ? kSaleSecondsByVideo : kSaleSeconds);
    localfunc_gdcSetIntForKey(keys::kSaleTime, clampInt(end));
}

// Rewarded videos.

void xjqz_game_data_ctrl::localfunc_gdcAddDailyWatchVideoCount() {
    const int count = getDailyWatchVideoCount() + 1;
    setDailyWatchVideoCount(count);
    localfunc_gdcSetIntForKey(keys::kDailyVideoCount, count);
}

int xjqz_game_data_ctrl::localfunc_gdcGetWatchVideoRate() {
    return localfunc_gdcGetIntForKey(keys::kWatchVideoRate, keys::kWatchVideoRateDefault);
}

int xjqz_game_data_ctrl::localfunc_gdcGetWatchVideoCoin() {
    return kVideoCoins;
}

int xjqz_game_data_ctrl::localfunc_gdcGetWatchVideoHintTextID() {
    return kVideoTextId;
}

std::string xjqz_game_data_ctrl::localfunc_gdcGetWatchVideoText() {
    return localfunc_gdcGetText(kVideoTextId);
}

// Rating prompt.

bool xjqz_game_data_ctrl::localfunc_gdcNeedRate() {
    // Asking also counts: each call on a version not yet rated adds one to the stored number.
    // Starting from 0, calls 20, 40 and 60 return true. Once this version is stored as rated,
    // calls return false and the count stands still.
    if (localfunc_gdcGetStringForKey(keys::kRateVersion, "") == appVersion()) return false;
    const int n = clampInt(std::int64_t{localfunc_gdcGetIntForKey(keys::kRateGameNum, 0)} + 1);
    localfunc_gdcSetIntForKey(keys::kRateGameNum, n);
    return n % kRateEvery == 0;
}

void xjqz_game_data_ctrl::localfunc_gdcRate() {
    if (const auto& link = GameDataHooks::current().gotoLink) link(trove_build::kStoreUrl);
    // Stored whether or not a hook opened the link; it silences localfunc_gdcNeedRate until
    // appVersion() changes.
    localfunc_gdcSetStringForKey(keys::kRateVersion, appVersion());
}

// Switches.

bool xjqz_game_data_ctrl::localfunc_gdcIsNotifyOn() {
    return localfunc_gdcGetIntForKey(keys::kNotificationOpen, 1) != 0;
}

void xjqz_game_data_ctrl::localfunc_gdcSetNotify(bool on) {
    localfunc_gdcSetIntForKey(keys::kNotificationOpen, on ? 1 : 0);
}

bool xjqz_game_data_ctrl::localfunc_gdcIsCloudSynced() {
    return localfunc_gdcGetIntForKey(keys::kSyncCloud, 0) != 0;
}

// Keeps the number as given; localfunc_gdcIsCloudSynced takes anything but 0 as synced.
void xjqz_game_data_ctrl::localfunc_gdcSetCloudSynced(int on) {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    localfunc_gdcSetIntForKey(keys::kSyncCloud, on);
}
