// An audio engine that plays nothing and records what it was asked, for headless runs and tests.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/audio.h"

namespace eng {

class HeadlessAudio final : public AudioEngine {
  public:
    struct Effect {
        unsigned id = 0;
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    std::vector<Effect> played() const;
    std::vector<unsigned> stopped() const;
    float backgroundMusicVolume() const;
    float effectsVolume() const;
    // Forgets the record and the volumes; ids start again from 1.
    void reset();

  private:
    mutable std::mutex mutex_;
    std::vector<Effect> played_;
    std::vector<unsigned> stopped_;
    unsigned nextId_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

// The process's headless audio engine, the default of audio().
HeadlessAudio& headlessAudio();

}  // namespace eng
