// A pressable image with optional pressed and disabled images, nine-slice and a title.
#pragma once

#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/widget.h"

namespace eng::ui {

// Without a pressed image, pressing zooms the normal image by the zoom scale (0.1 by default; 0
// turns it off). An empty image name leaves that state as it was.
class Button : public Widget {
  public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
    Button();
    // Set-up for subclasses made with new.
    bool init(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
              TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return scale9_; }
    void setCapInsets(const Rect& insets);

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    Label* getTitleRenderer() const { return title_; }
    Label* getTitleLabel() const { return title_; }

    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setPressedActionEnabled(bool enabled) { pressedAction_ = enabled; }

    Scale9Sprite* getRendererNormal() const { return normal_; }
    Scale9Sprite* getRendererClicked() const { return pressed_; }
    Scale9Sprite* getRendererDisabled() const { return disabled_; }
    // The image the button shows now.
    Scale9Sprite* getShownRenderer() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
    std::optional<Size> getNaturalSize() const override { return normal_->getOriginalSize(); }

  protected:
    void onPressStateChangedToNormal() override;
    void onPressStateChangedToPressed() override;
    void onPressStateChangedToDisabled() override;
    void onSizeChanged() override;

  private:
    void fitRenderers();
    void adaptSize();

    Scale9Sprite* normal_;
    Scale9Sprite* pressed_;
    Scale9Sprite* disabled_;
    Label* title_;
    bool pressedLoaded_ = false;
    bool disabledLoaded_ = false;
    bool scale9_ = false;
    float zoomScale_ = 0.1f;
    bool pressedAction_ = false;
};

}  // namespace eng::ui
