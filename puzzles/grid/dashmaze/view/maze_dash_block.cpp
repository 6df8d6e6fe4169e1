/*
 * Creates board tiles that already carry their picture and are handed over autoreleased.
 */
#include "puzzles/grid/dashmaze/view/maze_dash_block.h"

MazeDashBlock* MazeDashBlock::create(const std::string& image) {
    auto* block = new MazeDashBlock();
    block->loadTexture(image);
    block->autorelease();
    return block;
}

MazeDashBlock::~MazeDashBlock() = default;
