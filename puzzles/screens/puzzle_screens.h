// The table of puzzle screens: which layer's scene builder plays each screen of the scene switch.
// Adding a game screen is one row in puzzle_screens.cpp.
#pragma once

#include "core/scene_registry.h"

struct PuzzleScreenRow {
    PuzzleScreen screen;
    eng::Scene* (*build)(int gameId, int difficulty, int level);
};

// Every row of the table: the screens that have a layer.
const PuzzleScreenRow* puzzleScreenRows(int* count);

// Registers every row's builder with the scene registry and routes the models' log to the engine's;
// app/ calls it once at start-up.
void registerPuzzleScreens();
