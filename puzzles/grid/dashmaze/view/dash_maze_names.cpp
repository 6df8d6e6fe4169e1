/*
 * Maps a swipe's result and the events of its slide to sound names, with null when nothing should
 * play, so callers test the result before playing it.
 */
#include "puzzles/grid/dashmaze/view/dash_maze_names.h"

namespace dashmaze {

const char* moveSoundName(DashSound sound) {
    switch (sound) {
        case DashSound::Slide:
            return kSoundSlide;
        case DashSound::Bump:
            return kSoundBump;
        case DashSound::None:
            return nullptr;
    }
    return nullptr;
}

const char* eventSoundName(const DashEvent& event) {
    switch (event.kind) {
        case DashEvent::Kind::Step:
            // A step onto a plain tile is silent; the turn sound needs a turn-tile code.
            return isTurnTile(event.code) ? kSoundTurn : nullptr;
        case DashEvent::Kind::Arrive:
            if (event.code == kPortal) return kSoundPortal;
            if (event.code == kKey) return kSoundKey;
            return nullptr;
        case DashEvent::Kind::WallBreak:
            return kSoundWall;
        default:
            return nullptr;
    }
}

}  // namespace dashmaze
