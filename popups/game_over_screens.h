// Puts the level-complete and pause popups into the puzzle frame's seam; the app calls it once at
// start-up (tests call it after setting up the frame).
#pragma once

void registerGameOverAndPausePopups();

// Every registration of the popups: the frame's popups above and the level-complete popup's
// unlock announcement. The app calls it once at start-up.
void registerPopups();
