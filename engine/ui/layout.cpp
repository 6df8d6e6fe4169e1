/*
 * Draws an optional colour and image behind its children, and can line the children up or clip
 * them. Changes of size or type only set layoutDirty_; visit() runs doLayout() when the flag is
 * set, before anything is drawn, so several changes in a frame cost one arrangement. In the linear
 * types the order of getChildren() is the order on screen.
 */
#include "engine/ui/layout.h"

#include "engine/render/renderer.h"

namespace eng::ui {

Layout* Layout::create() {
    auto* l = new Layout();
    l->autorelease();
    return l;
}

Layout::Layout() {
    setAnchorPoint({0, 0});
    ignoreSize_ = false;
}

void Layout::setBackGroundImage(const std::string& name, TextureResType type) {
    // The sprite is made on first use and reused later, so repeated calls change its texture
    // rather than stack sprites.
    if (!bgImage_) {
        bgImage_ = Scale9Sprite::create();
        bgImage_->setScale9Enabled(true);
        addProtectedChild(bgImage_, -1);
    }
    bgImage_->setTexture(name, type);
    onSizeChanged();
}

void Layout::onSizeChanged() {
    if (bgImage_) {
        bgImage_->setContentSize(getContentSize());
        bgImage_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
    }
    layoutDirty_ = true;
}

void Layout::setLayoutType(Type type) {
    type_ = type;
    layoutDirty_ = true;
}

void Layout::doLayout() {
    layoutDirty_ = false;
    if (type_ == Type::ABSOLUTE) return;
    const Size size = getContentSize();
    // y grows upwards, so a vertical stack starts at the full height and counts down, while a
    // horizontal one starts at 0 and counts up.
    float cursor = type_ == Type::VERTICAL ? size.height : 0;
    for (Node* c : getChildren()) {
        auto* w = dynamic_cast<Widget*>(c);
        // A child that is not a widget, or has no layout parameter, is still placed, with zero
        // margins.
        Margin m = w && w->getLayoutParameter() ? w->getLayoutParameter()->getMargin() : Margin();
        Size cs =
            Size(c->getContentSize().width * c->getScaleX(), c->getContentSize().height * c->getScaleY());
        Vec2 ap = c->getAnchorPoint();
        if (type_ == Type::VERTICAL) {
            cursor -= m.top;
            // Turns the child's top edge into its anchor position. In a height of 100 with a top
            // margin of 10, a child 20 tall with anchor 0.5 has its top at 90 and is placed at y
            // 80; the cursor then moves to 70.
            c->setPosition(m.left + ap.x * cs.width, cursor - (1 - ap.y) * cs.height);
            cursor -= cs.height + m.bottom;
        } else {
            cursor += m.left;
            c->setPosition(cursor + ap.x * cs.width, size.height - m.top - (1 - ap.y) * cs.height);
            cursor += cs.width + m.right;
        }
    }
}

void Layout::visit(Renderer& renderer, const DrawContext& parent) {
    if (!isVisible()) return;
    if (layoutDirty_) doLayout();
    if (!clipping_) {
        Widget::visit(renderer, parent);
        return;
    }
    ClipCommand clip;
    clip.rect = {0, 0, getContentSize().width, getContentSize().height};
    // The clip rectangle is in local coordinates, so it needs this node's full transform, not just
    // the parent's.
    clip.transform = parent.transform * getNodeToParentTransform();
    clip.node = this;
    renderer.pushClip(clip);
    Widget::visit(renderer, parent);
    // Must match the pushClip() above, or the clip would carry on to nodes drawn later.
    renderer.popClip();
}

void Layout::draw(Renderer& renderer, const DrawContext& context) {
    if (bgType_ == BackGroundColorType::NONE) return;
    QuadCommand q;
    q.dest = {0, 0, getContentSize().width, getContentSize().height};
    q.transform = context.transform;
    // The background has its own opacity on top of the layout's.
    q.color = Color4B(Color3B(static_cast<std::uint8_t>(bgColor_.r * context.color.r / 255),
                              static_cast<std::uint8_t>(bgColor_.g * context.color.g / 255),
                              static_cast<std::uint8_t>(bgColor_.b * context.color.b / 255)),
                      static_cast<std::uint8_t>(bgOpacity_ * context.opacity / 255));
    q.node = this;
    renderer.drawQuad(q);
}

}  // namespace eng::ui
