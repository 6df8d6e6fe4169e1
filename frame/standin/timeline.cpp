/*
 * Records the latest play request and counts the requests; no frame advances, and a negative
 * duration is stored as zero.
 */
#include "frame/standin/timeline.h"

#include "engine/actions/action.h"

namespace standin {

Timeline* Timeline::create(int durationFrames) {
    Timeline* t = eng::makeAutoreleased<Timeline>();
    t->duration_ = durationFrames < 0 ? 0 : durationFrames;
    return t;
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame_ = startFrame;
    loop_ = loop;
    ++plays_;
}

}  // namespace standin
