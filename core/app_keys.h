// Settings keys, in-app event names and sound names of the start-up, the bridge, the sound and the
// event bus.
// "XJ_" keys go through the settings facade, which stores them without the prefix; the bare keys
// go to the store directly and name the same entries as their "XJ_" twins.
#pragma once

#include <string_view>

namespace keys {

inline constexpr std::string_view kPuzzleCheckTheme = "XJ_puzzle_check_theme";  // bool, false
inline constexpr std::string_view kUnnetwork = "XJ_UNNETWORK";                  // bool
inline constexpr std::string_view kShowAds = "XJ_SHOW_ADS";                     // bool, true
inline constexpr std::string_view kShowAdsStored = "SHOW_ADS";
inline constexpr std::string_view kTenMinutesNoAds = "XJ_TENMINUTES_NOADS";  // int, 0
inline constexpr std::string_view kSystemOutTimes = "XJ_system_out_times";   // int, 0
inline constexpr std::string_view kSystemOutTimesStored = "system_out_times";
inline constexpr std::string_view kNoAdsFacebook = "XJ_NO_ADS_FACEBOOK";  // bool, false
inline constexpr std::string_view kAdsNo = "XJ_ADS_NO";                   // bool, false
inline constexpr std::string_view kMusicOpen = "XJ_puzzle_music_open";    // bool, true

}  // namespace keys

namespace events {

inline constexpr std::string_view kVideoReward = "vo1";
// A rewarded video closed, watched to the end or not; after "vo1" when it was.
inline constexpr std::string_view kVideoClosed = "vc27";
inline constexpr std::string_view kInterstitialClosed = "io5";
inline constexpr std::string_view kShowInterstitialIfReady = "si3";
inline constexpr std::string_view kShowInterstitialNow = "gg08";
inline constexpr std::string_view kResumeAds = "sri4";
inline constexpr std::string_view kResume = "gare23";
inline constexpr std::string_view kVideoNoticeShown = "rg11";
inline constexpr std::string_view kSocialToken = "fbtg12";
inline constexpr std::string_view kSocialNoToken = "fbtf13";
inline constexpr std::string_view kSocialRequestFailed = "fbdf14";
inline constexpr std::string_view kSocialBackupDone = "fbdok15";
inline constexpr std::string_view kLoginPopupFirst = "fbq16";
inline constexpr std::string_view kLoginPopupSecond = "fbl17";
inline constexpr std::string_view kFeedbackChanged = "XJ_Feedback";
inline constexpr std::string_view kFeedbackOk = "XJ_FeedbackOk";
inline constexpr std::string_view kFeedbackFail = "XJ_FeedbackFail";
inline constexpr std::string_view kFiled = "filed26";
inline constexpr std::string_view kNetworkOn = "nwy20";
inline constexpr std::string_view kNetworkOff = "nwn21";

}  // namespace events

namespace sounds {

// Effect names for xjqz_music_ctrl::localfunc_playEffect.
inline constexpr const char* kButton = "gmqz_sound03";
inline constexpr const char* kClose = "gmqz_sound02";
inline constexpr const char* kPopupClose = "gmqz_sound53";
inline constexpr const char* kBoxMove = "gmqz_sound49";
inline constexpr const char* kBoxOnGoal = "gmqz_sound51";
inline constexpr const char* kStep = "gmqz_sound50";
inline constexpr const char* kBump = "gmqz_sound70";
inline constexpr const char* kMistake = "gmqz_sound68";
inline constexpr const char* kPipeTurn = "gmqz_sound44";
inline constexpr const char* kPipeFilled = "gmqz_sound45";
inline constexpr const char* kStrokeJoin = "gmqz_sound66";
inline constexpr const char* kStrokeSolved = "gmqz_sound65";
inline constexpr const char* kLetterChosen = "gmqz_sound57";
inline constexpr const char* kBonusArrive = "gmqz_sound59";
inline constexpr const char* kLetterVanish = "gmqz_sound55";
inline constexpr const char* kLettersShuffle = "gmqz_sound58";

}  // namespace sounds
