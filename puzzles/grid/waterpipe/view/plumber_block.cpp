/*
 * Creates an autoreleased tile from a sheet frame, or returns null when the image cannot be
 * initialised.
 */
#include "puzzles/grid/waterpipe/view/plumber_block.h"

PlumberBlock* PlumberBlock::create(const std::string& frame) {
    auto* block = new PlumberBlock();
    if (!block->init(frame, eng::ui::TextureResType::PLIST)) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

PlumberBlock::~PlumberBlock() = default;
