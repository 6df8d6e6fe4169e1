/*
 * Turns a sprite frame into textured quads that fill the node's content size. Setting a frame also
 * sets that size; draw asks slices() for pairs of source and destination rectangles and shifts
 * each source from frame to texture coordinates. The slices are computed again for each draw, so a
 * new size or new insets show the next time the sprite is drawn.
 */
#include "engine/ui/scale9_sprite.h"

#include <algorithm>

#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace eng::ui {

SpriteFrame* loadFrame(const std::string& name, TextureResType type) {
    if (type == TextureResType::PLIST) return SpriteFrameCache::instance().getSpriteFrameOrPlaceholder(name);
    // A plain file has no sheet entry, so it gets a frame that covers the whole texture.
    Texture2D* tex = TextureCache::instance().addImage(name);
    return SpriteFrame::createWithTexture(tex, Rect({}, tex->getContentSize()));
}

Scale9Sprite::Scale9Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& name, TextureResType type) {
    Scale9Sprite* s = create();
    s->setTexture(name, type);
    return s;
}

void Scale9Sprite::setTexture(const std::string& name, TextureResType type) {
    source_ = name;
    setSpriteFrame(loadFrame(name, type));
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = RefPtr<SpriteFrame>(frame);
    // A null frame gives the node zero size, and draw then does nothing.
    setContentSize(frame ? frame->getRect().size : Size());
}

Size Scale9Sprite::getOriginalSize() const {
    return frame_ ? frame_->getRect().size : Size();
}

std::vector<Scale9Sprite::Slice> Scale9Sprite::slices() const {
    std::vector<Slice> out;
    if (!frame_) return out;
    const Rect& fr = frame_->getRect();
    const Size size = getContentSize();
    if (!scale9_) {
        out.push_back({{0, 0, fr.size.width, fr.size.height}, {0, 0, size.width, size.height}});
        return out;
    }
    Rect in = insets_;
    // The thirds go into the local copy, so getCapInsets still returns the zero rectangle. A 90x60
    // frame gets caps 30 wide and 20 high.
    if (in.size.width <= 0 && in.size.height <= 0 && in.origin.x <= 0 && in.origin.y <= 0)
        in = {fr.size.width / 3, fr.size.height / 3, fr.size.width / 3, fr.size.height / 3};
    // Source columns and rows (y down), clamped into the frame.
    float left = std::clamp(in.origin.x, 0.f, fr.size.width);
    // Limiting the centre to what is left keeps the right cap from going negative: frame width 30
    // with inset x 20 and width 20 gives columns of 20, 10 and 0.
    float midW = std::clamp(in.size.width, 0.f, fr.size.width - left);
    float right = fr.size.width - left - midW;
    float top = std::clamp(in.origin.y, 0.f, fr.size.height);
    float midH = std::clamp(in.size.height, 0.f, fr.size.height - top);
    float bottom = fr.size.height - top - midH;
    // Destination: the caps keep their size unless the whole is smaller than both, then they shrink
    // in proportion and the middle vanishes.
    auto fit = [](float a, float b, float total, float& da, float& dmid, float& db) {
        // Caps of 20 and 10 in a total of 15 become 10 and 5 with no middle; in a total of 100
        // they stay and the middle gets 70. The second test keeps zero out of the division.
        if (a + b > total && a + b > 0) {
            da = a * total / (a + b);
            db = b * total / (a + b);
            dmid = 0;
        } else {
            da = a;
            db = b;
            dmid = total - a - b;
        }
    };
    float dl, dmw, dr, dbm, dmh, dt;
    fit(left, right, size.width, dl, dmw, dr);
    fit(bottom, top, size.height, dbm, dmh, dt);
    const float sx[3] = {0, left, left + midW}, sw[3] = {left, midW, right};
    // Source y runs down while destination y runs up. A 60-high frame with three rows of 20 has
    // sources at 40, 20 and 0, and at height 100 these land at 0, 20 and 80.
    const float sy[3] = {top + midH, top, 0}, sh[3] = {bottom, midH, top};  // bottom row first
    const float dx[3] = {0, dl, dl + dmw}, dw[3] = {dl, dmw, dr};
    const float dy[3] = {0, dbm, dbm + dmh}, dh[3] = {dbm, dmh, dt};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            if (dw[c] > 0 && dh[r] > 0 && sw[c] > 0 && sh[r] > 0)
                out.push_back({{sx[c], sy[r], sw[c], sh[r]}, {dx[c], dy[r], dw[c], dh[r]}});
    return out;
}

void Scale9Sprite::draw(Renderer& renderer, const DrawContext& context) {
    if (!frame_) return;
    const Rect& fr = frame_->getRect();
    for (const Slice& s : slices()) {
        QuadCommand q;
        q.texture = RefPtr<Texture2D>(frame_->getTexture());
        q.source = {fr.origin.x + s.source.origin.x, fr.origin.y + s.source.origin.y, s.source.size.width,
                    s.source.size.height};
        q.rotated = frame_->isRotated();
        q.dest = s.dest;
        q.flipX = isFlippedX();
        q.flipY = isFlippedY();
        q.transform = context.transform;
        q.color = Color4B(context.color, context.opacity);
        q.node = this;
        renderer.drawQuad(q);
    }
}

}  // namespace eng::ui
