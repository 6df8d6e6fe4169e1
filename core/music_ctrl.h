// Sound effects by name under the player's sound switch, through the engine's audio engine.
#pragma once

#include <string>
#include <string_view>

// Where an effect's file lies in the asset pack: "Game_Sound/mp3/NAME.mp3".
inline std::string effectFile(std::string_view name) {
    return "Game_Sound/mp3/" + std::string(name) + ".mp3";
}

class xjqz_music_ctrl {
  public:
    static xjqz_music_ctrl* getInstance();
    // Reads the switch again and reapplies the volumes, as a new process would. Tests only.
    static void resetForTests();

    bool localfunc_isSoundOn();
    void localfunc_mcSoundOn(bool on);
    // The engine's effect id, or 0 when sound is off.
    unsigned localfunc_playEffect(const std::string& name, bool loop);
    void localfunc_mcStopEffect(unsigned id);

    void localfunc_mcButtonSound();
    void localfunc_mcPlaySokobanBoxMoveSound();
    void localfunc_mcPlaySokobanSuccessSound();

  private:
    xjqz_music_ctrl();
    void init();
    static void applyVolumes(bool on);

    bool soundOn_ = false;
};

// One effect by its sound name, not looped, under the player's sound switch: what a screen plays on
// a tap, a move or a win.
void playEffect(const std::string& name);
