// A bar image shown up to a percentage, filling from the left or from the right.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
  public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0);
    LoadingBar();

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }
    // The part of the bar shown, in node space.
    Rect getFilledRect() const;
    std::optional<Size> getNaturalSize() const override {
        return frame_ ? std::optional<Size>(frame_->getRect().size) : std::nullopt;
    }

    void draw(Renderer& renderer, const DrawContext& context) override;

  private:
    RefPtr<SpriteFrame> frame_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace eng::ui
