/*
 * Tests the music controller against a headless audio backend that records what is played, stopped
 * and set as volume. The controller keeps one sound switch, which is stored in the settings, sets
 * both volumes and decides whether an effect starts at all. The backend and the controller are
 * shared by the whole process, so the backend is cleared around every test and the controller is
 * rebuilt by start().
 */
#include "core/music_ctrl.h"

#include <gtest/gtest.h>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/platform/headless_audio.h"
#include "tests/support/platform_env.h"

namespace {

class MusicCtrlTest : public testsupport::PlatformTest {
  protected:
    void SetUp() override { eng::headlessAudio().reset(); }
    void TearDown() override { eng::headlessAudio().reset(); }
    // A new process with the switch as stored.
    xjqz_music_ctrl* start() {
        // A controller that already exists would keep the switch it read earlier, so it is
        // discarded before the next one is fetched.
        xjqz_music_ctrl::resetForTests();
        return xjqz_music_ctrl::getInstance();
    }
};

TEST_F(MusicCtrlTest, EffectsPlayByNameWithFixedPitchPanAndGain) {
    xjqz_music_ctrl* music = start();
    // The returned id is the handle for stopping the effect later, which matters for a loop
    // because it does not end by itself.
    unsigned looped = music->localfunc_playEffect("gmqz_sound40", true);
    music->localfunc_mcButtonSound();
    music->localfunc_mcPlaySokobanBoxMoveSound();
    music->localfunc_mcPlaySokobanSuccessSound();
    music->localfunc_mcStopEffect(looped);

    // Listed in the order of the calls, so index 0 is the loop and 1 to 3 are the three named
    // sounds. The bare name is completed with the folder in front and the extension behind.
    auto played = eng::headlessAudio().played();
    ASSERT_EQ(played.size(), 4u);
    EXPECT_NE(looped, 0u);
    EXPECT_EQ(played[0].id, looped);
    EXPECT_EQ(played[0].path, "Game_Sound/mp3/gmqz_sound40.mp3");
    EXPECT_TRUE(played[0].loop);
    EXPECT_EQ(played[0].pitch, 1.0f);
    EXPECT_EQ(played[0].pan, 0.0f);
    EXPECT_EQ(played[0].gain, 1.0f);
    EXPECT_EQ(played[1].path, "Game_Sound/mp3/gmqz_sound03.mp3");
    EXPECT_FALSE(played[1].loop);
    EXPECT_EQ(played[2].path, "Game_Sound/mp3/gmqz_sound49.mp3");
    EXPECT_EQ(played[3].path, "Game_Sound/mp3/gmqz_sound51.mp3");
    EXPECT_EQ(eng::headlessAudio().stopped(), std::vector<unsigned>{looped});
}

TEST_F(MusicCtrlTest, WithTheSwitchOffNothingPlaysEvenLooped) {
    xjqz_music_ctrl* music = start();
    music->localfunc_mcSoundOn(false);
    // An id of 0 means that nothing was started. The effect is refused outright, not played at
    // volume 0, so the list of played effects stays empty.
    EXPECT_EQ(music->localfunc_playEffect("gmqz_sound40", true), 0u);
    EXPECT_EQ(music->localfunc_playEffect("gmqz_sound03", false), 0u);
    EXPECT_TRUE(eng::headlessAudio().played().empty());
    EXPECT_EQ(eng::headlessAudio().backgroundMusicVolume(), 0.0f);
    EXPECT_EQ(eng::headlessAudio().effectsVolume(), 0.0f);
    // The fallback is true, so false can only come from the stored switch.
    EXPECT_FALSE(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kMusicOpen, true));
}

TEST_F(MusicCtrlTest, SwitchingOnRestoresBothVolumesAtOnce) {
    xjqz_music_ctrl* music = start();
    music->localfunc_mcSoundOn(false);
    music->localfunc_mcSoundOn(true);
    EXPECT_EQ(eng::headlessAudio().backgroundMusicVolume(), 1.0f);
    EXPECT_EQ(eng::headlessAudio().effectsVolume(), 1.0f);
    // Effects must start again too, as restored volumes alone would not show that the switch is
    // back on.
    EXPECT_NE(music->localfunc_playEffect("gmqz_sound03", false), 0u);
}

TEST_F(MusicCtrlTest, AStartReadsTheStoredSwitchAndAppliesTheVolumes) {
    struct Case {
        // No value means that the switch was never stored, which counts as on.
        std::optional<bool> stored;
        float volume;
    };
    const Case cases[] = {{std::nullopt, 1.0f}, {true, 1.0f}, {false, 0.0f}};
    for (const Case& c : cases) {
        env.restartSettings();
        if (c.stored) xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kMusicOpen, *c.stored);
        // Comes after the switch is stored and before the start, so the volumes read below are
        // those the new controller applied.
        eng::headlessAudio().reset();
        xjqz_music_ctrl* music = start();
        EXPECT_EQ(eng::headlessAudio().backgroundMusicVolume(), c.volume);
        EXPECT_EQ(eng::headlessAudio().effectsVolume(), c.volume);
        EXPECT_EQ(music->localfunc_playEffect("gmqz_sound03", false) != 0u, c.volume > 0);
    }
}

}  // namespace
