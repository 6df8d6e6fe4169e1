// Interim system-font label until the engine's Label and editor Text land: it keeps the text,
// font, size, colour and alignment and draws nothing.
#pragma once

#include <string>

#include "engine/base/node.h"

namespace standin {

class Label : public eng::Node {
  public:
    enum class Align { Left, Center, Right };

    static Label* create(const std::string& text, const std::string& font, float size);

    void setString(const std::string& text) { text_ = text; }
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& font) { font_ = font; }
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size) { size_ = size; }
    float getFontSize() const { return size_; }
    void setTextColor(eng::Color4B colour) { textColour_ = colour; }
    const eng::Color4B& getTextColor() const { return textColour_; }
    void setAlignment(Align align) { align_ = align; }
    Align getAlignment() const { return align_; }
    void setLineHeight(float height) { lineHeight_ = height; }
    float getLineHeight() const { return lineHeight_; }

  private:
    std::string text_;
    std::string font_;
    float size_ = 0;
    eng::Color4B textColour_{255, 255, 255, 255};
    Align align_ = Align::Left;
    float lineHeight_ = 0;
};

}  // namespace standin
