// Names the number grid uses: game id, settings keys, text ids, sounds and images.
#pragma once

namespace sudoku {

inline constexpr int kGameId = 1100;

// Saved progress of one level, bare keys of the engine settings store.
inline constexpr char kSavedLevelKey[] = "Sudoku_LevelId";
inline constexpr char kSavedFillInKey[] = "Sudoku_FillIn";
inline constexpr char kSavedHintUseKey[] = "Sudoku_HintUse";

// The tutorial's first caption, the same on both teaching levels, in the player's language.
inline constexpr int kTextFirstCaption = 558;

inline constexpr char kSoundTap[] = "gmqz_sound26";
inline constexpr char kSoundLocked[] = "gmqz_sound04";

inline constexpr char kImageLattice[] = "Game_Image/sudoku/sudu_lattice.png";
inline constexpr char kImageCell[] = "Game_Image/sudoku/sudu_ditu.png";
inline constexpr char kImagePadButton[] = "Game_Image/sudoku/sudu_numb.png";
inline constexpr char kImageDelete[] = "Game_Image/sudoku/sudu_delete.png";
inline constexpr char kImagePencilButton[] = "Game_Image/sudoku/sudu_mark_1.png";
inline constexpr char kImagePencilIcon[] = "Game_Image/sudoku/sudu_mark_2.png";
inline constexpr char kImageCaptionBox[] = "Game_Image/sudoku/sudu_explain.png";

// Children of a digit-pad button: mini digits "1" to "9", the big digit "10"; the pencil icon.
inline constexpr char kBigDigitName[] = "10";
inline constexpr char kPencilIconName[] = "pencil";

}  // namespace sudoku
