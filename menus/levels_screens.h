// Puts the level grid and the difficulty screen into the puzzle frame's seam; the app calls it
// once at start-up (tests call it after setting up the frame).
#pragma once

void registerDifficultyAndLevelScreens();
