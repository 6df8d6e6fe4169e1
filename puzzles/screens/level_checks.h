// The level checks of the scene switch: for the games whose readers refuse a level that cannot be
// won, a level the reader refuses is not opened (the menus say so and stay where they are).
#pragma once

// Registers the checks with the scene registry; registerPuzzleScreens calls it.
void registerLevelChecks();
