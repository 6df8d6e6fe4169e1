// Puts the level grid and the difficulty screen into the puzzle frame's seam, through which the
// home opens the difficulty screen too; the app calls it once at start-up (tests after setting up
// the frame).
#pragma once

void registerDifficultyAndLevelScreens();
