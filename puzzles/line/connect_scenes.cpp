/*
 * Hands the registry one scene function per connect screen; the functions are passed as pointers
 * and not called here.
 */
#include "puzzles/line/connect_scenes.h"

#include "core/scene_registry.h"
#include "puzzles/line/layer_connect.h"
#include "puzzles/line/layer_connect_bridge.h"

void registerConnectScenes() {
    SceneRegistry& registry = SceneRegistry::instance();
    registry.setBuilder(PuzzleScreen::ConnectClassic, &xjqz_layer_connect::localfunc_scene);
    registry.setBuilder(PuzzleScreen::ConnectBridge, &LayerConnectBridge::scene);
}
