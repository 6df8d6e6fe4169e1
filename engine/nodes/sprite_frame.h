// A rectangle of a texture that a sprite shows, with the trimming a sheet packer applied.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/render/texture.h"

namespace eng {

class SpriteFrame : public Ref {
  public:
    // The rectangle (texture pixels) of an image file.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // `rect` is the frame as shown; when `rotated` its pixels lie turned 90 degrees clockwise in the
    // texture. `offset` moves the trimmed rectangle from the centre of the untrimmed `originalSize`.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false,
                                          Vec2 offset = {}, Size originalSize = {});

    Texture2D* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffset() const { return offset_; }
    Size getOriginalSize() const { return originalSize_; }
    bool isPlaceholder() const { return placeholder_; }
    void markPlaceholder() { placeholder_ = true; }
    SpriteFrame* clone() const;

  private:
    SpriteFrame(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize);

    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
    bool placeholder_ = false;
};

}  // namespace eng
