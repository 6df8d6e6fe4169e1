/*
 * Starts each recorded frame by dropping the previous frame's commands and keeping its size and
 * viewport.
 */
#include "engine/render/recording_renderer.h"

namespace eng {

void RecordingRenderer::beginFrame(Size frameSize, const Viewport& viewport) {
    commands_.clear();
    frameSize_ = frameSize;
    viewport_ = viewport;
}

}  // namespace eng
