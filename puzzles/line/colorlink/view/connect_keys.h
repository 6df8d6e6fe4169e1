// Names the colour-link layers share: their sprite sheet, sounds, texts and stored setting.
#pragma once

namespace connect_keys {

inline constexpr const char* kLineSheet = "Game_PngPlist/gmqz_line.plist";
// True (the default): a full but wrong board opens the mistake popup; false: text 73 as a label.
inline constexpr const char* kFillFull = "XJ_MODE_CONNECT_FILL_FULL";

inline constexpr const char* kSoundCut = "gmqz_sound25";
// Followed by 26 + the number of complete colours.
inline constexpr const char* kSoundCompletionPrefix = "gmqz_sound";

inline constexpr int kTextMistakeTitle = 72;
inline constexpr int kTextMistakeMessage = 73;
inline constexpr int kTextMistakeNoMore = 74;
inline constexpr int kTextMistakeOk = 75;

inline constexpr int kWrongBoardLabelTag = 123;

}  // namespace connect_keys
