/*
 * Holds the one shared FrameScreens, built on first use.
 */
#include "frame/frame_screens.h"

FrameScreens& FrameScreens::current() {
    static FrameScreens screens;
    return screens;
}
