/*
 * Sits between the game and the audio engine already installed, noting effect paths on the way
 * through, and later compares the noted paths with the files that exist.
 */
#include "app/runner/sound_watch.h"

#include <set>

#include "core/music_ctrl.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/headless_audio.h"

// previous_ may be null, in which case calls go to the headless engine; the destructor still
// restores the null, not that fallback. next_ is built from previous_, so previous_ must stay
// declared first.
SoundWatch::SoundWatch()
    : previous_(eng::setAudio(this)), next_(previous_ ? *previous_ : eng::headlessAudio()) {}

SoundWatch::~SoundWatch() {
    eng::setAudio(previous_);
}

unsigned SoundWatch::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    {
        // The lock ends before the call is passed on, so the next engine never runs under it.
        std::lock_guard<std::mutex> lock(mutex_);
        requested_.push_back(path);
    }
    return next_.playEffect(path, loop, pitch, pan, gain);
}

void SoundWatch::stopEffect(unsigned id) {
    next_.stopEffect(id);
}

void SoundWatch::setBackgroundMusicVolume(float volume) {
    next_.setBackgroundMusicVolume(volume);
}

void SoundWatch::setEffectsVolume(float volume) {
    next_.setEffectsVolume(volume);
}

std::vector<std::string> SoundWatch::requested() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requested_;
}

std::vector<std::string> SoundWatch::missingFiles() const {
    std::vector<std::string> out;
    std::set<std::string> seen;
    // requested() returns a copy, so the file lookups run without the lock.
    for (const std::string& path : requested())
        if (seen.insert(path).second && !eng::fileUtils().exists(path))
            out.push_back("sound: the asset pack has no '" + path + "' for the effect " + effectNameOf(path));
    return out;
}

// Formatting the name "|" shows where a name sits in a path: what precedes the bar is the prefix,
// what follows is the suffix. The length test keeps the two from overlapping and rejects an empty
// name.
std::string effectNameOf(const std::string& path) {
    const std::string sample = effectFile("|");
    const std::size_t bar = sample.find('|');
    const std::string prefix = sample.substr(0, bar), suffix = sample.substr(bar + 1);
    if (path.size() > prefix.size() + suffix.size() && path.starts_with(prefix) && path.ends_with(suffix))
        return path.substr(prefix.size(), path.size() - prefix.size() - suffix.size());
    return path;
}
