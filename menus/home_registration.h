// Makes the home screen the one every caller opens: the start-up's home scene (the core's seam),
// the frame's home seam (through which the puzzle frame, the difficulty screen and the unlock
// popup's play button open it) and the login popup's confirmation.
#pragma once

class HomeRegistration {
  public:
    static void registerHome();
};

// Every registration of the menus: the home above, the difficulty screen and the level grid. The
// app calls it once at start-up.
void registerMenus();
