// A node that draws a sprite frame: a whole image file, a rectangle of one, or a sheet frame.
#pragma once

#include <string>

#include "engine/base/node.h"
#include "engine/nodes/sprite_frame.h"

namespace eng {

// Missing images and frames draw as a placeholder (logged once per name), never as nothing.
class Sprite : public Node {
  public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture2D* texture);
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    Sprite();
    // Set-up for subclasses made with new; false when the image or frame was missing (the sprite
    // then shows the placeholder).
    bool initWithFile(const std::string& file);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithSpriteFrame(SpriteFrame* frame);

    void setTexture(const std::string& file);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    // Shows another rectangle of the current texture; the content size follows it.
    void setTextureRect(const Rect& rect, bool rotated = false);
    const Rect& getTextureRect() const;
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame_.get() == frame; }
    // The name of the file or sheet frame shown last, for tests and logs.
    const std::string& getSourceName() const { return source_; }

    void draw(Renderer& renderer, const DrawContext& context) override;

  protected:
    // The quad in node space, after the frame's trimming offset.
    Rect quadRect() const;

  private:
    RefPtr<SpriteFrame> frame_;
    std::string source_;
};

}  // namespace eng
