/*
 * Plays sound effects only while the player's switch is on. The switch is stored under kMusicOpen
 * and cached in soundOn_; localfunc_mcSoundOn changes both and sets the engine volumes to match.
 * The named sounds and the free playEffect go through localfunc_playEffect, so its one test covers
 * them.
 */
#include "core/music_ctrl.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/platform/audio.h"

xjqz_music_ctrl* xjqz_music_ctrl::getInstance() {
    static xjqz_music_ctrl instance;
    return &instance;
}

void xjqz_music_ctrl::resetForTests() {
    getInstance()->init();
}

xjqz_music_ctrl::xjqz_music_ctrl() {
    init();
}

void xjqz_music_ctrl::init() {
    // With nothing stored yet, the switch reads as on.
    soundOn_ = localfunc_isSoundOn();
    applyVolumes(soundOn_);
}

void xjqz_music_ctrl::applyVolumes(bool on) {
    const float volume = on ? 1.0f : 0.0f;
    // The switch also governs background music, which the soundOn_ test in localfunc_playEffect
    // does not reach.
    eng::audio().setBackgroundMusicVolume(volume);
    eng::audio().setEffectsVolume(volume);
}

bool xjqz_music_ctrl::localfunc_isSoundOn() {
    return xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kMusicOpen, true);
}

void xjqz_music_ctrl::localfunc_mcSoundOn(bool on) {
    soundOn_ = on;
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kMusicOpen, on);
    applyVolumes(on);
}

unsigned xjqz_music_ctrl::localfunc_playEffect(const std::string& name, bool loop) {
    // Tests the cached switch, so playing an effect needs no settings lookup.
    if (!soundOn_) return 0;
    return eng::audio().playEffect(effectFile(name), loop, 1.0f, 0.0f, 1.0f);
}

void xjqz_music_ctrl::localfunc_mcStopEffect(unsigned id) {
    eng::audio().stopEffect(id);
}

void xjqz_music_ctrl::localfunc_mcButtonSound() {
    localfunc_playEffect(sounds::kButton, false);
}

void xjqz_music_ctrl::localfunc_mcPlaySokobanBoxMoveSound() {
    localfunc_playEffect(sounds::kBoxMove, false);
}

void xjqz_music_ctrl::localfunc_mcPlaySokobanSuccessSound() {
    localfunc_playEffect(sounds::kBoxOnGoal, false);
}

void playEffect(const std::string& name) {
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(name, false);
}
