/*
 * Builds a block sprite by stretching one frame along the movement axis and placing the anchor so
 * that setPosition() addresses the first cell.
 */
#include "puzzles/slide/sliding/view/h_r_block.h"

#include "puzzles/slide/sliding/sliding_types.h"

xjqz_h_r_block* xjqz_h_r_block::create(const std::string& frame, int axis, int length) {
    auto* block = new xjqz_h_r_block();
    block->autorelease();
    block->loadTexture(frame, eng::ui::TextureResType::PLIST);
    if (length < 1) length = 1;
    const eng::Size image = block->getVirtualRendererSize();
    const auto cells = static_cast<float>(length);
    block->setScale9Enabled(true);
    block->ignoreContentAdaptWithSize(false);
    if (axis == sliding::kAxisUpDown) {
        block->setContentSize({image.width, cells * image.height});
        // A three-cell block gets 1/6 of its height, the middle of its lowest cell; the clamp
        // above keeps the divisor from being zero.
        block->setAnchorPoint({0.5f, 1 / (2 * cells)});
    } else {
        block->setContentSize({cells * image.width, image.height});
        block->setAnchorPoint({1 / (2 * cells), 0.5f});
    }
    return block;
}

xjqz_h_r_block::~xjqz_h_r_block() = default;
