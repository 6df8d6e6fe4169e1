// Interim editor timeline until the engine's editor loader lands: it counts the plays it was asked
// for, which is all the frame relies on.
#pragma once

#include "engine/base/ref.h"

namespace standin {

class Timeline : public eng::Ref {
  public:
    static Timeline* create(int durationFrames);

    void gotoFrameAndPlay(int startFrame, bool loop);
    int getPlayCount() const { return plays_; }
    int getStartFrame() const { return startFrame_; }
    bool isLooping() const { return loop_; }
    int getDuration() const { return duration_; }

  private:
    int duration_ = 0;
    int plays_ = 0;
    int startFrame_ = 0;
    bool loop_ = false;
};

}  // namespace standin
