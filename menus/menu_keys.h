// Settings keys, sounds and editor files of the home screen, its bars, windows and banner.
// Keys the core owns (first game, challenge click, unnetwork, no-ads-facebook) live in
// core/settings_keys.h and core/app_keys.h.
#pragma once

#include <string_view>

namespace keys {

inline constexpr std::string_view kFacebookData = "XJ_facebook_data";                // bool, false
inline constexpr std::string_view kUnNetworkNums = "XJ_UN_NETWORK_NUMS";             // int, 0
inline constexpr std::string_view kIsFromChallenge = "XJ_IS_FROM_CHALLENGE";         // bool, false
inline constexpr std::string_view kShowChallenge = "XJ_show_challenge";              // bool, true
inline constexpr std::string_view kShowChallengeFirst = "XJ_show_challenge_first";   // bool, true
inline constexpr std::string_view kShowNewFunction = "XJ_puzzle_show_new_function";  // bool, true

}  // namespace keys

namespace sounds {

inline constexpr const char* kRefused = "gmqz_sound04";
inline constexpr const char* kCoinsSpent = "gmqz_sound54";
inline constexpr const char* kRewardPop = "gmqz_sound17";

}  // namespace sounds

namespace home_files {

inline constexpr const char* kHomeSheet = "Game_PngPlist/hmqz_zjm.plist";
inline constexpr const char* kChest = "Game_Dialog/UI_Baoxiangman/qz_baoxiangman.csb";
inline constexpr const char* kPlayerLevel = "Game_Dialog/UI_PlayerLevel/qz_PlayerLevel.csb";
inline constexpr const char* kRemindMe = "Game_Dialog/UI_RemindMe/qz_remindme.csb";
inline constexpr const char* kNoNetwork = "Game_Dialog/UI_LoginError/qz_loginError.csb";
inline constexpr const char* kNewFunction = "Game_Dialog/UI_DailyNews/qz_DailyNews.csb";
inline constexpr const char* kDailyChallenge = "Game_Dialog/UI_DailyChallenge/qz_DailyChallenge.csb";
inline constexpr const char* kModeIconFormat = "Game_Dialog/UI_ModeIcon/qz_gameMode_%d.png";

}  // namespace home_files
