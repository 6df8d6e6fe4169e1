/*
 * Gives the scene switch the function that builds the dash maze screen.
 */
#include "puzzles/grid/dashmaze/dash_maze_scene.h"

#include "core/scene_registry.h"
#include "puzzles/grid/dashmaze/layer_dash_maze.h"

void registerDashMazeScene() {
    SceneRegistry::instance().setBuilder(PuzzleScreen::DashMaze, &LayerDashMaze::scene);
}
