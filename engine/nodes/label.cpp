/*
 * Keeps a stored text layout in step with the text, font and dimensions, and draws from it.
 * Setters that affect measurement end in relayout, which measures again and updates the content
 * size; draw uses the stored lines without measuring. A new setter that changes the layout must
 * call relayout too.
 */
#include "engine/nodes/label.h"

#include "engine/render/renderer.h"

namespace eng {

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    relayout();
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlign hAlign, TextVAlign vAlign) {
    auto* l = new Label();
    l->autorelease();
    l->text_ = text;
    l->fontName_ = fontName;
    // A size of zero or less becomes 12 here, whereas setSystemFontSize ignores such a value and
    // keeps the current one.
    l->fontSize_ = fontSize > 0 ? fontSize : 12;
    l->dimensions_ = dimensions;
    l->hAlign_ = hAlign;
    l->vAlign_ = vAlign;
    // The fields are set directly, so the text is laid out once here rather than after each of
    // them.
    l->relayout();
    return l;
}

const TextLayout& Label::layout() const {
    return layout_;
}

void Label::relayout() {
    layout_ = layoutText(text_, fontName_, fontSize_, dimensions_.width, lineHeight_);
    Size box = layout_.size;
    // A positive dimension fixes its side of the box, and the other side stays as measured:
    // dimensions (200, 0) with a measured 150 by 48 give 200 by 48.
    if (dimensions_.width > 0) box.width = dimensions_.width;
    if (dimensions_.height > 0) box.height = dimensions_.height;
    setContentSize(box);
}

void Label::setString(const std::string& text) {
    // The same text needs no new layout, so setting it repeatedly is cheap.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setSystemFontName(const std::string& name) {
    fontName_ = name;
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size <= 0) return;
    fontSize_ = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = {width < 0 ? 0 : width, height < 0 ? 0 : height};
    relayout();
}

void Label::setLineHeight(float height) {
    lineHeight_ = height < 0 ? 0 : height;
    relayout();
}

void Label::enableShadow(const Color4B& color, Vec2 offset, float blur) {
    shadow_ = {true, color, offset, blur};
}

void Label::draw(Renderer& renderer, const DrawContext& context) {
    if (text_.empty()) return;
    TextCommand t;
    t.text = text_;
    t.lines = layout_.lines;
    t.fontName = fontName_;
    t.fontSize = fontSize_;
    t.lineHeight = layout_.lineHeight;
    t.box = getContentSize();
    t.hAlign = hAlign_;
    t.vAlign = vAlign_;
    // Multiplies the text colour by the inherited colour and opacity, where 255 leaves a channel
    // unchanged. 200 under 128 gives 100, the fraction being dropped.
    t.color = {static_cast<std::uint8_t>(textColor_.r * context.color.r / 255),
               static_cast<std::uint8_t>(textColor_.g * context.color.g / 255),
               static_cast<std::uint8_t>(textColor_.b * context.color.b / 255),
               static_cast<std::uint8_t>(textColor_.a * context.opacity / 255)};
    t.shadow = shadow_;
    t.transform = context.transform;
    t.node = this;
    renderer.drawText(t);
}

}  // namespace eng
