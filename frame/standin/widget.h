// Interim widget until the engine's ui/ widgets land: one node type serving as button, image view,
// layout and colour layer. It keeps what the frame sets and reads (images, a solid background,
// touch swallowing, a click handler) and draws nothing.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"

namespace standin {

class Widget : public eng::Node {
  public:
    static Widget* create(const std::string& image = "");
    // A full-size solid layout; with touch enabled it swallows the touches below it.
    static Widget* createLayout(eng::Size size, eng::Color3B colour, std::uint8_t opacity = 255);

    void setImage(const std::string& image) { image_ = image; }
    const std::string& getImage() const { return image_; }
    void setDisabledImage(const std::string& image) { disabledImage_ = image; }
    const std::string& getDisabledImage() const { return disabledImage_; }

    void setBackgroundColour(eng::Color3B colour) {
        background_ = colour;
        solid_ = true;
    }
    bool hasSolidBackground() const { return solid_; }
    const eng::Color3B& getBackgroundColour() const { return background_; }

    void setTouchEnabled(bool on) { touchEnabled_ = on; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    bool isEnabled() const { return enabled_; }

    void setClickHandler(std::function<void()> handler) { onClick_ = std::move(handler); }
    // A tap: the handler runs only on a touchable, enabled widget shown in the tree.
    bool click();

  private:
    std::string image_;
    std::string disabledImage_;
    eng::Color3B background_;
    bool solid_ = false;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    std::function<void()> onClick_;
};

}  // namespace standin
