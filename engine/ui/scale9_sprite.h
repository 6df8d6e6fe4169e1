// A sprite frame stretched to any size; with nine-slice on, the corners keep their size, the edges
// stretch along one axis and the centre along both.
#pragma once

#include <string>
#include <vector>

#include "engine/base/node.h"
#include "engine/nodes/sprite_frame.h"

namespace eng::ui {

enum class TextureResType { LOCAL, PLIST };

class Scale9Sprite : public Node {
  public:
    static Scale9Sprite* create();
    static Scale9Sprite* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    Scale9Sprite();

    // A file (LOCAL) or a sheet frame (PLIST); a missing one draws a placeholder. Resets the size to
    // the frame's.
    void setTexture(const std::string& name, TextureResType type);
    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    const std::string& getSourceName() const { return source_; }
    Size getOriginalSize() const;

    void setScale9Enabled(bool enabled) { scale9_ = enabled; }
    bool isScale9Enabled() const { return scale9_; }
    // The centre part in frame pixels, from the frame's top-left; a zero rectangle means the middle
    // third each way.
    void setCapInsets(const Rect& insets) { insets_ = insets; }
    const Rect& getCapInsets() const { return insets_; }

    struct Slice {
        Rect source;  // frame pixels, y down from the frame's top
        Rect dest;    // node space
    };
    // The quads drawn at the current size: one without nine-slice, else up to nine (empty ones left out).
    std::vector<Slice> slices() const;

    void draw(Renderer& renderer, const DrawContext& context) override;

  private:
    RefPtr<SpriteFrame> frame_;
    std::string source_;
    bool scale9_ = false;
    Rect insets_;
};

// Loads a file or sheet frame as a frame, with the one-line log and placeholder for a missing one.
SpriteFrame* loadFrame(const std::string& name, TextureResType type);

}  // namespace eng::ui
