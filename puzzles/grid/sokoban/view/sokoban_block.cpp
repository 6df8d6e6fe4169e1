/*
 * Creates autoreleased tiles; when init fails, the tile is deleted and the caller gets null.
 */
#include "puzzles/grid/sokoban/view/sokoban_block.h"

SokobanBlock* SokobanBlock::create(const std::string& file) {
    auto* block = new SokobanBlock();
    if (!block->init(file)) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

SokobanBlock::~SokobanBlock() = default;
