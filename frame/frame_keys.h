// Settings keys, notification, sound, file and image names, child tags and z-orders of the puzzle
// frame and the popup base, each defined once.
#pragma once

#include <string_view>

namespace keys {

// A saved value is found only under the exact string, letter case included, so a changed key loses
// what was stored under the old one.
inline constexpr std::string_view kFirstWatchVideo = "XJ_FIRSTWATCHVIDEO";     // int, 1
inline constexpr std::string_view kGameFirstRefresh = "XJ_GAME_FIRSTREFRESH";  // bool, true
inline constexpr std::string_view kIsFromChallenge = "XJ_IS_FROM_CHALLENGE";   // bool, false
inline constexpr std::string_view kWordEffectIndex = "XJ_word_effect_index";   // int, 0

}  // namespace keys

namespace notifications {

// Sender and listeners meet only through this string, so both sides have to use the constant.
inline constexpr const char* kCoinChanged = "XJ_DIAMOND_CHANGED";

}  // namespace notifications

namespace sounds {

inline constexpr const char* kHint = "gmqz_sound05";
// Played by the burst's first left-bowing coin as it lands, 0.6 s after `kCoinBurst` starts.
inline constexpr const char* kCoinArrive = "gmqz_sound09";
inline constexpr const char* kCoinBurst = "gmqz_sound10";
inline constexpr const char* kLevelWin = "gmqz_sound52";

}  // namespace sounds

namespace frame_files {

inline constexpr const char* kHintNode = "Game_Dialog/UI_TipsAnima/qz_TipsAnima.csb";
inline constexpr const char* kFirstVideoPopup = "Game_Dialog/UI_Free_Gift_Video/qz_qz_free_gift_video.csb";
inline constexpr const char* kVideoRewardPopup = "Game_Dialog/UI_AdsGift/qz_AdsGift.csb";
inline constexpr const char* kMistakePopup = "Game_Dialog/UI_MistakeTips/qz_MistakeTip.csb";

inline constexpr const char* kCoinWidget = "Game_Default/hmqz_gbl083.png";
// Used both for the icon in the coin widget and for the flying coins, so the two look alike; the
// burst loads it as a LOCAL texture.
inline constexpr const char* kCoinIcon = "Game_Default/qz_lp_coin_001.png";
inline constexpr const char* kFinger1 = "Game_Default/qz_pz_finger1.png";
inline constexpr const char* kFinger2 = "Game_Default/qz_pz_finger2.png";

inline constexpr const char* kRoundButton = "hmqz_gbl07.png";
inline constexpr const char* kHomeIcon = "hmqz_gbl06.png";
inline constexpr const char* kPauseIcon = "hmqz_gbl02.png";
inline constexpr const char* kVideoReadyIcon = "hmqz_gbl03.png";
inline constexpr const char* kVideoNotReadyIcon = "hmqz_gbl04.png";
inline constexpr const char* kResetIcon = "hmqz_gbl05.png";
inline constexpr const char* kFirstVideoMark = "hmqz_gbl12.png";
inline constexpr const char* kVideoBadge = "hmqz_gbl14.png";
inline constexpr const char* kTipCircle = "hmqz_gbl25.png";
inline constexpr const char* kHintOn = "hmqz_gbl26.png";
inline constexpr const char* kHintOff = "hmqz_gbl27.png";
inline constexpr const char* kPopupButton = "hmqz_gbl33.png";
inline constexpr const char* kSkipButton = "hmqz_gbl34.png";
inline constexpr const char* kShareButton = "hmqz_gbl35.png";

inline constexpr const char* kTmpShot = "tmpShot.jpg";
inline constexpr const char* kScreenShot = "screenShot.jpg";

}  // namespace frame_files

namespace frame_tags {

// Children of a puzzle screen found by tag.
inline constexpr int kShop = 2000;
// A lookup by tag returns the first match, so the tags of children on one screen have to differ.
inline constexpr int kGameOver = 2001;
inline constexpr int kPause = 2002;
inline constexpr int kChallengeOver = 2003;

// The coin icon (and the coin label) inside the coin widget.
inline constexpr int kCoinIcon = 1;
// Actions on the hint node.
inline constexpr int kHintReplay = 999;
// Differs from `kHintReplay` so that one of the two actions on the hint node can be stopped by tag
// while the other runs on.
inline constexpr int kHintCostRefresh = 1000;

inline constexpr const char* kCoinName = "COIN";
inline constexpr const char* kFirstVideoMarkName = "gantanhao";
inline constexpr const char* kTipCircleName = "tip_circle";
inline constexpr const char* kTipLabelName = "child_label";

}  // namespace frame_tags

namespace frame_z {

// A negative z puts the background behind siblings left at the default 0. The values from here on
// order children of the same parent only.
inline constexpr int kBackground = -4;
inline constexpr int kTopBar = 1;
inline constexpr int kBottomBar = 2;
inline constexpr int kControls = 3;
inline constexpr int kResultPopup = 10;
inline constexpr int kFinger = 25;
// Above the finger and the result popup, but below the pause layer.
inline constexpr int kTeaching = 30;
inline constexpr int kPause = 50;
// The same value as `CoinBurst::kZOrder`: on a shared parent, the order of adding decides which is
// in front.
inline constexpr int kTransition = 100;
inline constexpr int kShop = 200;
// One above the shop, so the reward window is drawn over a shop that is still open.
inline constexpr int kVideoReward = 201;
inline constexpr int kTopmost = 1000;

}  // namespace frame_z
