// Makes the home screen the one every caller opens: the start-up's home scene, the puzzle frame's
// scene change to home, and the unlock popup's play button.
#pragma once

class HomeRegistration {
  public:
    static void registerHome();
};
