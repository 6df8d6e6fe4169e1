/*
 * Plays sound effects on a fixed set of mixer channels. The constructor first decides whether the
 * machine has any sound output, since SDL picks its driver when the audio subsystem starts.
 * playEffect loads a file through the chunk cache, starts it on a free channel and records a fresh
 * id for that channel; stopEffect finds the channel again by that id. An id of 0 means that
 * nothing was started.
 */
#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace eng::sdl {

SoundPlaces soundPlacesOfThisMachine() {
    SoundPlaces p;
    if (const char* dir = std::getenv("XDG_RUNTIME_DIR")) p.runtimeDir = dir;
    const char* pulse = std::getenv("PULSE_SERVER");
    // A variable that is set but empty counts as unset.
    p.pulseServerSet = pulse && *pulse;
    return p;
}

bool soundDevicePresent(const SoundPlaces& places) {
    namespace fs = std::filesystem;
    // The error-code overloads turn a missing or unreadable folder into "not found" instead of an
    // exception.
    std::error_code ec;
    // The variable may name a server on another machine, so no local socket or device is looked
    // for.
    if (places.pulseServerSet) return true;
    if (!places.runtimeDir.empty())
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (fs::exists(fs::path(places.runtimeDir) / socket, ec)) return true;
    // ALSA names playback devices pcmC<card>D<device>p.
    for (fs::directory_iterator it(places.devSnd, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The last letter tells the direction: pcmC0D0p is playback, while pcmC0D0c is capture and
        // does not count.
        if (name.rfind("pcmC", 0) == 0 && !name.empty() && name.back() == 'p') return true;
    }
    return false;
}

SdlAudio::SdlAudio() {
    const char* chosen = std::getenv("SDL_AUDIODRIVER");
    // A driver chosen through the environment wins over the probe. The hint must be set before
    // SDL_InitSubSystem, which selects the driver.
    if ((!chosen || !*chosen) && !soundDevicePresent(soundPlacesOfThisMachine())) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        logInfo("audio: no sound device; effects play on the silent driver");
    }
    // Stereo at 44100 Hz with 1024 sample frames per buffer, about 23 ms.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logWarn("audio: no sound device (", Mix_GetError(), "); effects are silent");
        return;
    }
    Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
    Mix_AllocateChannels(kChannels);
    // One slot per channel; 0 marks a channel that has had no effect, which is why ids start at 1.
    playing_.assign(kChannels, 0);
    open_ = true;
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // Playback stops before the chunks it reads are freed, and both happen while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    auto it = chunks_.find(path);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto bytes = fileUtils().readBytes(path)) {
        // The stream reads the bytes in place without copying, so the load has to finish while
        // they are in scope. The 1 has the mixer close the stream.
        if (SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())))
            c = Mix_LoadWAV_RW(rw, 1);
    }
    if (!c) logMissingAsset("audio: cannot play '", path, "'; it stays silent");
    // A failure is stored as nullptr too, so a bad file is not read again on every play.
    chunks_[path] = c;
    return c;
}

unsigned SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // Channel -1 asks for any free one, and the call fails when all are busy. A loop count of -1
    // repeats until stopped, 0 plays once.
    const int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) return 0;
    // A channel keeps its volume between sounds, so it is set for each play: effects volume 0.5
    // with gain 0.5 gives 0.25 * 128 = 32.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(effectsVolume_ * gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    // Full volume on the near side, the far side fades with the pan.
    const float p = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 128 and right 255; a pan of -1 gives left 255 and right 0.
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + p))));
    const unsigned id = nextId_++;
    // Overwrites the id of the channel's earlier sound, so stopping that old id cannot cut off the
    // new one.
    playing_[static_cast<std::size_t>(channel)] = id;
    return id;
}

void SdlAudio::stopEffect(unsigned id) {
    if (!open_ || id == 0) return;
    for (int ch = 0; ch < kChannels; ++ch)
        if (playing_[static_cast<std::size_t>(ch)] == id) {
            if (Mix_Playing(ch)) Mix_HaltChannel(ch);
            playing_[static_cast<std::size_t>(ch)] = 0;
        }
}

void SdlAudio::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(static_cast<int>(std::lround(musicVolume_ * MIX_MAX_VOLUME)));
}

void SdlAudio::setEffectsVolume(float volume) {
    // playEffect multiplies this stored value by the gain of each effect it starts.
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(-1, static_cast<int>(std::lround(effectsVolume_ * MIX_MAX_VOLUME)));
}

}  // namespace eng::sdl
