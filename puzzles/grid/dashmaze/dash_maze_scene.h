// Registers the dash maze's scene builder (LayerDashMaze::scene) for game 1300 with the core's
// scene switch; app/ calls it once at start-up.
#pragma once

void registerDashMazeScene();
