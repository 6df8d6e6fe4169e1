/*
 * Draws the filled share of one sprite frame as a single quad. setPercent and the direction setter
 * only store values; draw works out the filled rectangle afresh and cuts the matching part from
 * the frame.
 */
#include "engine/ui/loading_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/render/renderer.h"

namespace eng::ui {

LoadingBar* LoadingBar::create() {
    auto* b = new LoadingBar();
    b->autorelease();
    return b;
}

LoadingBar* LoadingBar::create(const std::string& name, float percent) {
    return create(name, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& name, TextureResType type, float percent) {
    LoadingBar* b = create();
    b->loadTexture(name, type);
    b->setPercent(percent);
    return b;
}

LoadingBar::LoadingBar() = default;

void LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // An empty name keeps the present frame and size.
    if (name.empty()) return;
    frame_ = RefPtr<SpriteFrame>(loadFrame(name, type));
    Node::setContentSize(frame_->getRect().size);
}

void LoadingBar::setPercent(float percent) {
    // std::clamp lets NaN through, so non-finite input is caught first; infinity therefore gives
    // 0, not 100.
    percent_ = std::isfinite(percent) ? std::clamp(percent, 0.f, 100.f) : 0.f;
}

Rect LoadingBar::getFilledRect() const {
    const Size s = getContentSize();
    float w = s.width * percent_ / 100;
    return direction_ == Direction::LEFT ? Rect(0, 0, w, s.height) : Rect(s.width - w, 0, w, s.height);
}

void LoadingBar::draw(Renderer& renderer, const DrawContext& context) {
    if (!frame_ || percent_ <= 0) return;
    const Rect& fr = frame_->getRect();
    Rect filled = getFilledRect();
    const Size s = getContentSize();
    // Frame pixels per node unit. A 200-pixel frame on a 100-wide bar gives 2, so 25 % from the
    // right covers x 75..100 of the bar and pixels 150..200 of the frame.
    float kx = s.width > 0 ? fr.size.width / s.width : 1;
    QuadCommand q;
    q.texture = RefPtr<Texture2D>(frame_->getTexture());
    q.source = {fr.origin.x + filled.origin.x * kx, fr.origin.y, filled.size.width * kx, fr.size.height};
    q.rotated = frame_->isRotated();
    q.dest = filled;
    q.transform = context.transform;
    q.color = Color4B(context.color, context.opacity);
    q.node = this;
    renderer.drawQuad(q);
}

}  // namespace eng::ui
