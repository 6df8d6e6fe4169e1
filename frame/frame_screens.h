// The screens and popups that the puzzle frame opens but that are built above it (menus, popups):
// app/ fills these builders at start-up, tests fill doubles. An unset builder opens nothing and
// says so in the log.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"
#include "engine/base/scene.h"

struct FrameScreens {
    // xjqz_win_game_over: constructed and init(gameId, difficulty, level) with the solved level.
    std::function<eng::Node*(int gameId, int difficulty, int level)> gameOver;
    // Clears the level-complete popup's native-ad flag.
    std::function<void(eng::Node* gameOver)> clearNativeAd;
    // xjqz_challenge_over_layer: init(gameId, difficulty, level), then setremovelayerFunc(onClose).
    std::function<eng::Node*(int gameId, int difficulty, int level, std::function<void(int coins)> onClose)>
        challengeOver;
    // xjqz_win_pause: constructed and init().
    std::function<eng::Node*()> pause;
    // xjqz_win_rate: constructed zero-filled and init().
    std::function<eng::Node*()> rate;
    // xjqz_layer_shop: constructed and init(1); `shopAdded` then runs localfunc_layerShopCreateTouch().
    std::function<eng::Node*()> shop;
    std::function<void(eng::Node* shop)> shopAdded;

    // Scene builders of the targets of a scene change.
    std::function<eng::Scene*(int gameId, bool scroll)> home;       // xjqz_layer_home
    std::function<eng::Scene*(int gameId, int difficulty)> levels;  // xjqz_layer_levels
    std::function<eng::Scene*(int gameId, int difficulty, bool animateIn)>
        difficultys;  // xjqz_layer_difficultys

    // Saves a picture of the running scene of the size under the file name in the writable folder;
    // `done` reports whether it was saved. Unset, the engine's render texture does it.
    std::function<void(const std::string& fileName, eng::Size size, std::function<void(bool saved)> done)>
        saveScreenshot;

    // xjqz_win_help: constructed and init(gameId, page); none when init fails.
    std::function<eng::Node*(int gameId, int page)> help;

    static FrameScreens& current();
    static void reset() { current() = FrameScreens(); }
};
