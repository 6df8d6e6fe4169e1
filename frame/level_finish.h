// The level finish's bookkeeping: where the player goes after a win, the win's analytics record,
// and the rating ask that follows the level-complete popup.
#pragma once

#include "engine/base/node.h"
#include "frame/frame_rules.h"

namespace LevelFinish {

// The position after a win of `solved` in game `gameId` (the last level of a difficulty moves on).
frame_rules::Position next(int gameId, frame_rules::Position solved, bool difficultyFinished);
// The win's analytics record: the game's and the current difficulty's language-1 names and the level.
void recordWin(int gameId, int level);
// Asks for a rating when one is due: the host's own rating window where it has one, else the rating
// popup on `screen`. The level-complete popup (looked up now, it may be closed) drops its native ad.
void askRating(eng::Node* screen);

}  // namespace LevelFinish
