// Registers the sliding blocks' scene builder (xjqz_h_r_layer::localfunc_scene) for game 900 with the
// core's scene switch; app/ calls it once at start-up.
#pragma once

void registerSlidingBlocksScene();
