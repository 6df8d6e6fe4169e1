// Names the dash maze uses: game id, settings key, text ids, sounds, images and editor files.
#pragma once

#include "puzzles/grid/dashmaze/dash_board.h"
#include "puzzles/grid/dashmaze/dash_maze_game.h"

namespace dashmaze {

inline constexpr int kGameId = 1300;

// Bool of the engine settings store (default true): the stuck position opens the mistake popup;
// false shows the stuck label instead.
inline constexpr char kMistakePopupKey[] = "MODE_DashMaze_FULL";

inline constexpr int kTextMistakeTitle = 72;
inline constexpr int kTextStuck = 73;
inline constexpr int kTextNeverAgain = 74;
inline constexpr int kTextRetry = 75;

inline constexpr char kSoundSlide[] = "gmqz_sound14";
inline constexpr char kSoundBump[] = "gmqz_sound70";
inline constexpr char kSoundWall[] = "gmqz_sound11";
inline constexpr char kSoundSolved[] = "gmqz_sound12";
inline constexpr char kSoundKey[] = "gmqz_sound13";
inline constexpr char kSoundPortal[] = "gmqz_sound15";
inline constexpr char kSoundTurn[] = "gmqz_sound16";

inline constexpr char kImageBoard[] = "Game_Image/rush/rush_board.png";
inline constexpr char kImageObstacle[] = "Game_Image/rush/rush_obstacle.png";
inline constexpr char kImageWall[] = "Game_Image/rush/rush_wall.png";
inline constexpr char kImageLock[] = "Game_Image/rush/rush_lock.png";
inline constexpr char kImagePortal[] = "Game_Image/rush/rush_portal.png";
inline constexpr char kImageKey[] = "Game_Image/rush/rush_key.png";
inline constexpr char kImageBallBase[] = "Game_Image/rush/rush_player_1.png";
inline constexpr char kImagePaint[] = "Game_Image/rush/rush_player_2.png";  // also the ball's face
inline constexpr char kImageBallTop[] = "Game_Image/rush/rush_player_3.png";
inline constexpr char kImageArrow[] = "Game_Image/Sokoban/sokoban_arrow.png";
inline constexpr char kParticleWall[] = "Game_Image/rush/particle/rush_particl.plist";
inline constexpr char kEditorTurnTile[] = "Game_Dialog/UI_RushTurnAnima/qz_rushTurnAnima.csb";
inline constexpr char kEditorWallBreak[] = "Game_Dialog/UI_RushDestroy/qz_rushDestroy.csb";
inline constexpr char kEditorMistakePopup[] = "Game_Dialog/UI_MistakeTips/qz_MistakeTip.csb";

// The swipe's own sound; null for none.
const char* moveSoundName(DashSound sound);
// The sound an event of a slide plays (turn tile entered, portal, key, wall); null for none.
const char* eventSoundName(const DashEvent& event);

}  // namespace dashmaze
