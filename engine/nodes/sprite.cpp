/*
 * Shows an image by reducing every source, whether file, texture, rectangle or sheet name, to one
 * SpriteFrame held in frame_. The setters all end in setSpriteFrame(SpriteFrame*), which takes a
 * reference and sets the content size. draw() then turns the frame, the flip flags and the
 * inherited colour and transform into one quad command. A sprite that was given no frame draws
 * nothing.
 */
#include "engine/nodes/sprite.h"

#include "engine/nodes/sprite_frame_cache.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace eng {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

// The sprite is autoreleased, so the caller must retain it or hand it to an owner to keep it.
Sprite* Sprite::create() {
    auto* s = new Sprite();
    s->autorelease();
    return s;
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* s = create();
    s->setTexture(file);
    return s;
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    Sprite* s = create();
    // This path bypasses setTexture(file), so the source name is recorded here.
    s->source_ = file;
    s->setSpriteFrame(SpriteFrame::createWithTexture(TextureCache::instance().addImage(file), rect));
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    Sprite* s = create();
    s->setTexture(texture);
    return s;
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    Sprite* s = create();
    if (!texture) texture = TextureCache::instance().placeholder();
    s->setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated));
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Sprite* s = create();
    s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    Sprite* s = create();
    s->setSpriteFrame(name);
    return s;
}

bool Sprite::initWithFile(const std::string& file) {
    setTexture(file);
    // setTexture() has just set a frame with a texture, so getTexture() is not null here.
    return !getTexture()->isPlaceholder();
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    setSpriteFrame(name);
    return !frame_->isPlaceholder();
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    setSpriteFrame(frame);
    return frame != nullptr;
}

void Sprite::setTexture(const std::string& file) {
    source_ = file;
    setTexture(TextureCache::instance().addImage(file));
}

void Sprite::setTexture(Texture2D* texture) {
    if (!texture) texture = TextureCache::instance().placeholder();
    setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect({}, texture->getContentSize())));
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    // The new frame takes its reference to the texture before the old frame is dropped, so the
    // texture survives the switch.
    Texture2D* tex = getTexture() ? getTexture() : TextureCache::instance().placeholder();
    setSpriteFrame(SpriteFrame::createWithTexture(tex, rect, rotated));
}

// The reference points into the current frame, so copy the rectangle before changing the frame.
const Rect& Sprite::getTextureRect() const {
    static const Rect none;
    return frame_ ? frame_->getRect() : none;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) frame = SpriteFrameCache::instance().getSpriteFrameOrPlaceholder("");
    frame_ = RefPtr<SpriteFrame>(frame);
    // The untrimmed size is used, so anchoring and layout do not shift between frames that were
    // trimmed differently.
    setContentSize(frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    source_ = name;
    setSpriteFrame(SpriteFrameCache::instance().getSpriteFrameOrPlaceholder(name));
}

// Centres the trimmed rectangle in the content, adds the offset, then mirrors its position for
// flips. With content 100x80, trimmed size 60x40 and offset (5, -10), the origin is (20 + 5, 20 -
// 10) = (25, 10). Flipped in x it becomes 100 - 25 - 60 = 15, and flipped in y 80 - 10 - 40 = 30.
Rect Sprite::quadRect() const {
    if (!frame_) return {};
    const Size& content = getContentSize();
    const Size& trimmed = frame_->getRect().size;
    Vec2 offset = frame_->getOffset();
    // The packer's offset is measured from the centre of the untrimmed image.
    Vec2 origin((content.width - trimmed.width) / 2 + offset.x,
                (content.height - trimmed.height) / 2 + offset.y);
    if (isFlippedX()) origin.x = content.width - origin.x - trimmed.width;
    if (isFlippedY()) origin.y = content.height - origin.y - trimmed.height;
    return {origin, trimmed};
}

void Sprite::draw(Renderer& renderer, const DrawContext& context) {
    if (!frame_) return;
    QuadCommand q;
    q.texture = RefPtr<Texture2D>(frame_->getTexture());
    q.source = frame_->getRect();
    q.rotated = frame_->isRotated();
    q.dest = quadRect();
    // quadRect() only moved the quad for a flip; these flags tell the renderer to mirror the
    // pixels inside it.
    q.flipX = isFlippedX();
    q.flipY = isFlippedY();
    q.transform = context.transform;
    q.color = Color4B(context.color, context.opacity);
    q.node = this;
    renderer.drawQuad(q);
}

}  // namespace eng
