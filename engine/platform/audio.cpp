/*
 * Hands out the process-wide audio engine through an atomic pointer, where null selects the
 * headless one; a replacement must outlive its use.
 */
#include "engine/platform/audio.h"

#include <atomic>

#include "engine/platform/headless_audio.h"

namespace eng {
namespace {

std::atomic<AudioEngine*>& current() {
    static std::atomic<AudioEngine*> engine{nullptr};
    return engine;
}

}  // namespace

AudioEngine& audio() {
    AudioEngine* engine = current().load();
    return engine ? *engine : headlessAudio();
}

AudioEngine* setAudio(AudioEngine* engine) {
    return current().exchange(engine);
}

}  // namespace eng
