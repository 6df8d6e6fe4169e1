// Sound effects through SDL2_mixer. A file that is missing or cannot be decoded plays nothing and is
// logged once; with no audio device every effect is silent.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/audio.h"

namespace eng::sdl {

// Where a machine's sound can go: ALSA's device folder, the per-user runtime folder (sound servers'
// sockets) and the PulseAudio server variable.
struct SoundPlaces {
    std::string devSnd = "/dev/snd";
    std::string runtimeDir;  // $XDG_RUNTIME_DIR, empty when unset
    bool pulseServerSet = false;
};
SoundPlaces soundPlacesOfThisMachine();
// True when a sound card (an ALSA playback device) or a sound server (PulseAudio, PipeWire) is there.
bool soundDevicePresent(const SoundPlaces& places);

class SdlAudio final : public AudioEngine {
  public:
    // Without a sound device (and without SDL_AUDIODRIVER set) SDL's silent driver is used, so the
    // sound libraries print nothing; one log line says so.
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when no device opened; the engine then plays nothing.
    bool ok() const { return open_; }
    unsigned playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(unsigned id) override;
    void setBackgroundMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;

  private:
    static constexpr int kChannels = 32;
    Mix_Chunk* chunk(const std::string& path);

    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;  // nullptr: unreadable
    std::vector<unsigned> playing_;                       // effect id per channel
    unsigned nextId_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
};

}  // namespace eng::sdl
