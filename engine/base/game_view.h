// The surface the director draws into: a window in the desktop build, a fixed-size stand-in in the
// headless one. A window backend subclasses it.
#pragma once

#include <string>

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace eng {

// How the design area fits the frame. Only show-all (uniform scale, letter-box bars) is offered.
enum class ResolutionPolicy { SHOW_ALL };

class GameView : public Ref {
  public:
    static GameView* create(const std::string& name, Size frameSize = {1080, 1920});
    GameView(std::string name, Size frameSize) : name_(std::move(name)), frameSize_(frameSize) {}

    const std::string& getViewName() const { return name_; }
    // Also tells the director when this is its view.
    virtual void setFrameSize(Size size);
    Size getFrameSize() const { return frameSize_; }
    // Sets the director's design resolution.
    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::SHOW_ALL);
    Size getDesignResolutionSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

  private:
    std::string name_;
    Size frameSize_;
};

}  // namespace eng
