// A stand-in home screen until the menus have theirs: an empty scene with the home's name, run by
// the start-up through the delegate's home-scene registration.
#pragma once

namespace eng {
class Scene;
}

class PlaceholderHome {
  public:
    static constexpr const char* kName = "placeholder_home";
    // A new scene (autoreleased, like every engine node).
    static eng::Scene* scene();
    // Makes the start-up run this scene as its home.
    static void registerAsHome();
};
