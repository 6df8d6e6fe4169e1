/*
 * Builds autoreleased frames that hold a reference to their texture, filling in the untrimmed size
 * when none is given: a 32x48 rectangle with a zero original size gets 32x48. A frame counts as a
 * placeholder if its texture is one or if it was marked later.
 */
#include "engine/nodes/sprite_frame.h"

#include "engine/render/texture_cache.h"

namespace eng {

SpriteFrame::SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize)
    : texture_(texture),
      rect_(rect),
      rotated_(rotated),
      offset_(offset),
      originalSize_(originalSize.width > 0 || originalSize.height > 0 ? originalSize : rect.size),
      placeholder_(texture && texture->isPlaceholder()) {}

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    return createWithTexture(TextureCache::instance().addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset,
                                            Size originalSize) {
    auto* f = new SpriteFrame(texture, rect, rotated, offset, originalSize);
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::clone() const {
    SpriteFrame* f = createWithTexture(texture_.get(), rect_, rotated_, offset_, originalSize_);
    // The constructor derives this flag from the texture alone, so a mark set by markPlaceholder()
    // has to be copied.
    f->placeholder_ = placeholder_;
    return f;
}

}  // namespace eng
