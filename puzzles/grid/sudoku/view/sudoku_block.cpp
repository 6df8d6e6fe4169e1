/*
 * Creates a cell button from an image; a failed init frees it and gives null.
 */
#include "puzzles/grid/sudoku/view/sudoku_block.h"

SudokuBlock* SudokuBlock::create(const std::string& image) {
    auto* block = new SudokuBlock();
    if (!block->init(image)) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

SudokuBlock::~SudokuBlock() = default;
