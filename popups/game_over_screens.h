// Puts the level-complete and pause popups into the puzzle frame's seam; the app calls it once at
// start-up (tests call it after setting up the frame).
#pragma once

void registerGameOverAndPausePopups();
