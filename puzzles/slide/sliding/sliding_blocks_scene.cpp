/*
 * Hands the scene registry the builder's address for PuzzleScreen::SlidingBlocks, not a built
 * scene.
 */
#include "puzzles/slide/sliding/sliding_blocks_scene.h"

#include "core/scene_registry.h"
#include "puzzles/slide/sliding/h_r_layer.h"

void registerSlidingBlocksScene() {
    SceneRegistry::instance().setBuilder(PuzzleScreen::SlidingBlocks, &xjqz_h_r_layer::localfunc_scene);
}
