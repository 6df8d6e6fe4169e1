// A text widget over a system-font label: font, size, colour, area and alignment.
#pragma once

#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// Keeps no copy of the text state: the getters read the label directly. Setters that change the
// string, font or area are in the source file because they must re-fit the widget; colour,
// alignment and shadow go straight to the label.
class Text : public Widget {
  public:
    static Text* create();
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    Text();

    void setString(const std::string& text);
    const std::string& getString() const { return label_->getString(); }
    // Decodes the UTF-8 before counting, so "é" counts as 1 although getString() holds 2 bytes for
    // it.
    std::size_t getStringLength() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return label_->getSystemFontName(); }
    void setFontSize(float size);
    float getFontSize() const { return label_->getSystemFontSize(); }
    void setTextColor(const Color4B& color) { label_->setTextColor(color); }
    const Color4B& getTextColor() const { return label_->getTextColor(); }
    // A zero area sizes the widget to its text; otherwise the text wraps and aligns inside it.
    void setTextAreaSize(const Size& size);
    Size getTextAreaSize() const { return label_->getDimensions(); }
    void setTextHorizontalAlignment(TextHAlign a) { label_->setHorizontalAlignment(a); }
    void setTextVerticalAlignment(TextVAlign a) { label_->setVerticalAlignment(a); }
    TextHAlign getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
    void enableShadow(const Color4B& color = {0, 0, 0, 128}, Vec2 offset = {2, -2}) {
        label_->enableShadow(color, offset);
    }
    Label* getVirtualRenderer() const { return label_; }
    // Widget::setContentSize prefers this while ignoreSize_ is set, so a caller's size is only
    // remembered and the label's size wins.
    std::optional<Size> getNaturalSize() const override { return label_->getContentSize(); }
    Size getAutoRenderSize() const { return label_->getTextSize(); }

  private:
    void fit();
    // Set once in the constructor, which adds it as a protected child; the methods use it without
    // a null check.
    Label* label_;
};

}  // namespace eng::ui
