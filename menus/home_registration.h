// Makes the home screen the one every caller opens: the start-up's home scene, the puzzle frame's
// scene change to home, the unlock popup's play button and the login popup's confirmation.
#pragma once

class HomeRegistration {
  public:
    static void registerHome();
};
