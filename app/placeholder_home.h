// A stand-in home screen until the menus have theirs, run by the start-up through the delegate's
// home-scene registration: a title in both text languages, the start-up sheets' mode icons, and a
// round play button that counts its taps (so scripted runs have something to press and check).
#pragma once

namespace eng {
class Scene;
}

class PlaceholderHome {
  public:
    static constexpr const char* kName = "placeholder_home";
    static constexpr const char* kPlayButton = "play";
    static constexpr const char* kStatus = "status";
    // A new scene (autoreleased, like every engine node).
    static eng::Scene* scene();
    // Makes the start-up run this scene as its home.
    static void registerAsHome();
};
