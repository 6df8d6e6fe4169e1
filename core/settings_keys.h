// The settings keys of the player data, each defined once, in the form the code passes to the
// settings facade (which stores "XJ_..." keys without the prefix), with their defaults.
#pragma once

#include <string>
#include <string_view>

namespace keys {

// Progress.
inline std::string modeUnlock(int gameId) {
    return "XJ_mode_unlock_" + std::to_string(gameId);
}
inline std::string difficultyUnlock(int gameId, int difficulty) {
    return "XJ_game_difficulty_unlock_" + std::to_string(gameId) + "_" + std::to_string(difficulty);
}
inline std::string modeLevel(int gameId, int difficulty) {
    return "XJ_mode_" + std::to_string(gameId) + "_" + std::to_string(difficulty);
}
inline std::string modeFinish(int gameId, int index) {
    return "XJ_mode_finish_" + std::to_string(gameId) + "_" + std::to_string(index);
}
inline std::string modePlayed(int gameId) {
    return "XJ_mode_play_" + std::to_string(gameId);
}
inline constexpr std::string_view kFirstCheckLock = "XJ_puzzle_first_check_lock";           // bool, true
inline constexpr std::string_view kFirstGame = "XJ_FIRSTGAME";                              // bool, true
inline constexpr std::string_view kRecentGameId = "XJ_tanglerim_recent_game_id";            // int, 0
inline constexpr std::string_view kRecentDifficulty = "XJ_tanglerim_recent_difficulty_id";  // int, 0

// Player.
inline constexpr std::string_view kRoleExp = "XJ_CUR_ROLE_EXP";      // int, 0
inline constexpr std::string_view kUserLevel = "XJ_CUR_USER_LEVEL";  // int, 1
inline constexpr int kUserLevelDefault = 1;
inline constexpr std::string_view kUserCoin = "XJ_user_coin";  // int, 200
inline constexpr int kUserCoinDefault = 200;
inline constexpr std::string_view kDiamondAdd = "XJ_DIAMOND_ADD";            // int, 0
inline constexpr std::string_view kLanguage = "XJ_puzzle_current_language";  // int, 0
inline constexpr std::string_view kSaleTime = "XJ_cur_sale_time";            // int, 0
inline constexpr std::string_view kWatchVideoRate = "XJ_watch_video_rate";   // int, 2
inline constexpr int kWatchVideoRateDefault = 2;
inline constexpr std::string_view kRateVersion = "XJ_KEY_RATE";                       // string, ""
inline constexpr std::string_view kRateGameNum = "XJ_KEY_RATE_GAME_NUM";              // int, 0
inline constexpr std::string_view kNotificationOpen = "XJ_puzzle_notification_open";  // int, 1
inline constexpr std::string_view kSyncCloud = "XJ_puzzle_sync_cloud";                // int, 0

// Daily.
inline constexpr std::string_view kDailyYear = "XJ_user_daily_year";    // int, 0
inline constexpr std::string_view kDailyMonth = "XJ_user_daily_month";  // int, 0
inline constexpr std::string_view kDailyDay = "XJ_user_daily_day";      // int, 0
inline constexpr std::string_view kDailyCount = "XJ_user_daily_count";  // int, 1
inline constexpr int kDailyCountDefault = 1;
inline constexpr std::string_view kTreasureTime = "XJ_user_treasure_time";           // int, 0
inline constexpr std::string_view kLastDailyRefresh = "XJ_LAST_DAILY_REFRESH_TIME";  // int, 0
inline constexpr std::string_view kDailyVideoCount = "XJ_DAILY_WATCH_VIDEO_COUNT";   // int, 0
inline constexpr std::string_view kChallengeData = "XJ_CUR_CHALLENGE_DATA";          // string, ""
inline constexpr std::string_view kChallengeClick = "XJ_CUR_CHALLENGE_CLICK";        // bool, false
inline std::string challengeLevel(int gameId) {                                      // int, 1
    return "XJ_puzzle_challenge_level_" + std::to_string(gameId);
}

}  // namespace keys
