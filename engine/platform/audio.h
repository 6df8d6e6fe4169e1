// The engine's simple audio engine: sound effects by file with loop, pitch, pan and gain, and the
// background-music and effects volumes. The process uses one, replaceable by the app and tests.
#pragma once

#include <string>

namespace eng {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    // Starts an effect; the id it returns names it for stopEffect. 0 when nothing plays.
    virtual unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    virtual void stopEffect(unsigned id) = 0;
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
};

// The current audio engine: the process's headless one unless replaced. Not owned.
AudioEngine& audio();
// Replaces the audio engine (nullptr restores the headless one). Returns the previous one.
AudioEngine* setAudio(AudioEngine* engine);

}  // namespace eng
