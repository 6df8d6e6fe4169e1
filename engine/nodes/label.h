// A text label in a system font: wrapping, alignment, line height, colour and shadow.
#pragma once

#include <string>

#include "engine/base/node.h"
#include "engine/nodes/text_layout.h"
#include "engine/render/draw_commands.h"

namespace eng {

class Label : public Node {
  public:
    // `dimensions` of 0 x 0 sizes the label to its text; a width wraps the text at it; a height
    // fixes the box, with the text aligned vertically in it.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = {}, TextHAlign hAlign = TextHAlign::Left,
                                       TextVAlign vAlign = TextVAlign::Top);
    static Label* create() { return createWithSystemFont("", "Arial", 12); }
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    // The text's own colour, multiplied with the node colour when drawn.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setHorizontalAlignment(TextHAlign a) { hAlign_ = a; }
    void setVerticalAlignment(TextVAlign a) { vAlign_ = a; }
    void setAlignment(TextHAlign h) { hAlign_ = h; }
    void setAlignment(TextHAlign h, TextVAlign v) {
        hAlign_ = h;
        vAlign_ = v;
    }
    TextHAlign getHorizontalAlignment() const { return hAlign_; }
    TextVAlign getVerticalAlignment() const { return vAlign_; }
    void setDimensions(float width, float height);
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    Size getDimensions() const { return dimensions_; }
    // 0 takes the font's line height.
    void setLineHeight(float height);
    float getLineHeight() const { return layout().lineHeight; }
    void enableShadow(const Color4B& color = {0, 0, 0, 128}, Vec2 offset = {2, -2}, float blur = 0);
    void disableShadow() { shadow_.enabled = false; }
    const TextShadow& getShadow() const { return shadow_; }
    int getStringNumLines() const { return static_cast<int>(layout().lines.size()); }
    // The measured text, before the box of the dimensions: widest line by total height.
    Size getTextSize() const { return layout().size; }
    const std::vector<std::string>& getLines() const { return layout().lines; }

    void draw(Renderer& renderer, const DrawContext& context) override;

  private:
    const TextLayout& layout() const;
    void relayout();

    std::string text_;
    std::string fontName_ = "Arial";
    float fontSize_ = 12;
    Size dimensions_;
    float lineHeight_ = 0;
    TextHAlign hAlign_ = TextHAlign::Left;
    TextVAlign vAlign_ = TextVAlign::Top;
    Color4B textColor_ = Color4B::WHITE;
    TextShadow shadow_;
    mutable TextLayout layout_;
};

}  // namespace eng
