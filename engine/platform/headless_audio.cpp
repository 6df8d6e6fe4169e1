/*
 * Stands in for sound output by recording the requests. Each call takes the one mutex, so calls
 * from several threads are recorded one after another, and the getters return copies that the
 * caller can read without the lock. Starts and stops go to separate lists, linked by the id that
 * playEffect hands out.
 */
#include "engine/platform/headless_audio.h"

namespace eng {

unsigned HeadlessAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    std::lock_guard<std::mutex> lock(mutex_);
    Effect effect{nextId_++, path, loop, pitch, pan, gain};
    played_.push_back(effect);
    return effect.id;
}

void HeadlessAudio::stopEffect(unsigned id) {
    std::lock_guard<std::mutex> lock(mutex_);
    // The id is not checked: an unknown or repeated one is recorded too, and the effect's entry in
    // played_ stays.
    stopped_.push_back(id);
}

void HeadlessAudio::setBackgroundMusicVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    musicVolume_ = volume;
}

void HeadlessAudio::setEffectsVolume(float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    effectsVolume_ = volume;
}

std::vector<HeadlessAudio::Effect> HeadlessAudio::played() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return played_;
}

std::vector<unsigned> HeadlessAudio::stopped() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return stopped_;
}

float HeadlessAudio::backgroundMusicVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return musicVolume_;
}

float HeadlessAudio::effectsVolume() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return effectsVolume_;
}

void HeadlessAudio::reset() {
    std::lock_guard<std::mutex> lock(mutex_);
    played_.clear();
    stopped_.clear();
    nextId_ = 1;
    musicVolume_ = 1.0f;
    effectsVolume_ = 1.0f;
}

HeadlessAudio& headlessAudio() {
    static HeadlessAudio engine;
    return engine;
}

}  // namespace eng
