// Keeps every effect the game asks for while it lives and passes each call on to the audio engine
// installed before it, so a run without a sound device can still check its sounds.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/audio.h"

class SoundWatch final : public eng::AudioEngine {
  public:
    // Installs itself as the process's audio engine; the destructor puts the previous one back.
    SoundWatch();
    ~SoundWatch() override;
    SoundWatch(const SoundWatch&) = delete;
    SoundWatch& operator=(const SoundWatch&) = delete;

    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

    // The asset paths of every effect asked for, in order (with the sound switch off the game asks
    // for none).
    std::vector<std::string> requested() const;
    // One line per requested file the asset pack lacks, in the order first asked for.
    std::vector<std::string> missingFiles() const;

  private:
    eng::AudioEngine* previous_;
    eng::AudioEngine& next_;
    mutable std::mutex mutex_;
    std::vector<std::string> requested_;
};

// The effect name of an asset path ("Game_Sound/mp3/gmqz_sound03.mp3" -> "gmqz_sound03"); any other
// path as it is.
std::string effectNameOf(const std::string& path);
