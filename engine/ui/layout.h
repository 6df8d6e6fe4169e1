// A widget container: optional solid background with its own opacity, optional clipping of its
// children to its rectangle, and an optional linear arrangement of its children.
#pragma once

#include "engine/ui/widget.h"

namespace eng::ui {

class Layout : public Widget {
  public:
    enum class BackGroundColorType { NONE, SOLID, GRADIENT };
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };

    static Layout* create();
    Layout();

    void setBackGroundColorType(BackGroundColorType type) { bgType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return bgType_; }
    void setBackGroundColor(const Color3B& color) { bgColor_ = bgEndColor_ = color; }
    void setBackGroundColor(const Color3B& start, const Color3B& end) {
        bgColor_ = start;
        bgEndColor_ = end;
    }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { bgOpacity_ = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }

    // VERTICAL stacks children from the top down, HORIZONTAL from the left, each with the margins of
    // its layout parameter.
    void setLayoutType(Type type);
    Type getLayoutType() const { return type_; }
    // Marks the arrangement stale; it is redone before the next draw or by forceDoLayout().
    void requestDoLayout() { layoutDirty_ = true; }
    void forceDoLayout() {
        layoutDirty_ = true;
        doLayout();
    }
    virtual void doLayout();

    void visit(Renderer& renderer, const DrawContext& parent) override;
    void draw(Renderer& renderer, const DrawContext& context) override;

  protected:
    void onSizeChanged() override;

    bool layoutDirty_ = true;

  private:
    BackGroundColorType bgType_ = BackGroundColorType::NONE;
    Color3B bgColor_;
    Color3B bgEndColor_;
    std::uint8_t bgOpacity_ = 255;
    bool clipping_ = false;
    Type type_ = Type::ABSOLUTE;
    Scale9Sprite* bgImage_ = nullptr;
};

}  // namespace eng::ui
