/*
 * Builds a dot widget from a sprite-sheet frame: null when initialisation fails, otherwise an
 * autoreleased block the caller need not delete.
 */
#include "puzzles/line/onestroke/view/one_line_block.h"

xjqz_one_line_block* xjqz_one_line_block::create(const std::string& frame) {
    auto* block = new xjqz_one_line_block();
    if (!block->init(frame, eng::ui::TextureResType::PLIST)) {
        delete block;
        return nullptr;
    }
    block->autorelease();
    return block;
}

xjqz_one_line_block::~xjqz_one_line_block() = default;
