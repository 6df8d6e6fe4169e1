// An image widget from a file or a sheet frame, optionally nine-sliced to a set size.
#pragma once

#include <string>

#include "engine/ui/widget.h"

namespace eng::ui {

class ImageView : public Widget {
  public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    ImageView();
    // Set-up for subclasses made with new.
    bool init(const std::string& name, TextureResType type = TextureResType::LOCAL);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return renderer_->isScale9Enabled(); }
    void setCapInsets(const Rect& insets) { renderer_->setCapInsets(insets); }
    Scale9Sprite* getVirtualRenderer() const { return renderer_; }
    Size getVirtualRendererSize() const { return renderer_->getOriginalSize(); }
    void ignoreContentAdaptWithSize(bool ignore) override;
    std::optional<Size> getNaturalSize() const override { return renderer_->getOriginalSize(); }

  protected:
    void onSizeChanged() override;

  private:
    void adaptSize();
    Scale9Sprite* renderer_;
};

}  // namespace eng::ui
