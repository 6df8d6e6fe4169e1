// The window plays a level's effects through SDL2_mixer (on the silent driver, so no sound device
// is needed): every file decodes, and a pack whose file is missing or broken fails the run.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build_config.h"
#include "core/music_ctrl.h"
#include "tests/support/platform_env.h"

namespace {

namespace fs = std::filesystem;

// Cell fill's first level drawn to its end, the popup's next button, and the sound check.
constexpr char kScript[] = R"(wait 1
expect xjqz_mode_fill
down 360 780
move 540 780
move 720 780
move 720 960
move 540 960
move 360 960
move 360 1140
move 540 1140
move 720 1140
up 720 1140
wait 1
expect xjqz_win_game_over tag=2001
tap 790 880
wait 0.5
sounds gmqz_sound19 gmqz_sound19 gmqz_sound19 gmqz_sound19 gmqz_sound19 gmqz_sound19 gmqz_sound19 gmqz_sound19 gmqz_sound18 gmqz_sound52 gmqz_sound03 gmqz_sound53
)";

// The code stays -1 unless the game exited normally, and err holds the text it wrote to standard
// error.
struct GameRun {
    int code = -1;
    std::string err;
};

GameRun windowed(const testsupport::TempDir& tmp, const std::string& assets) {
    const std::string dir = tmp.path();
    // The stream is a temporary, so the script is flushed and closed at the semicolon, before the
    // command that reads it starts.
    std::ofstream(dir + "script.txt") << kScript;
    // No --headless here: the window's own path runs, on SDL's dummy drivers. The two variables
    // are set in the command, so they hold for the game and not for this test process.
    const std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + TROVE_GAME_EXE +
                            " --seed 1 --game 700 --difficulty 0 --level 1 --assets " + assets +
                            " --writable " + dir + "w --shots " + dir + "shots --script " + dir +
                            "script.txt >" + dir + "out.txt 2>" + dir + "err.txt";
    GameRun r;
    const int status = std::system(cmd.c_str());
    // A status that is no normal exit becomes -1, which matches neither the 0 nor the 3 the tests
    // expect.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(dir + "err.txt");
    std::stringstream s;
    s << in.rdbuf();
    r.err = s.str();
    return r;
}

TEST(WindowSound, ALevelsMovesAndWinPlayFromThePackWithoutAMissingSound) {
    testsupport::TempDir tmp;
    const GameRun r = windowed(tmp, trove_build::kAssetDir);
    EXPECT_EQ(r.code, 0) << r.err;
    // This text also begins the report of an undecodable effect, as the next test shows, so it
    // covers more than absent files.
    EXPECT_EQ(r.err.find("missing asset"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("effects are silent"), std::string::npos) << "the mixer opened: " << r.err;
}

TEST(WindowSound, AnUndecodableOrMissingEffectFailsTheSoundCheck) {
    testsupport::TempDir tmp;
    const fs::path pack = fs::path(tmp.path()) / "pack";
    // The damage is done to a copy, so the built pack stays whole for the other tests.
    fs::copy(trove_build::kAssetDir, pack, fs::copy_options::recursive);
    std::ofstream(pack / effectFile("gmqz_sound19"), std::ios::trunc) << "not a sound";
    fs::remove(pack / effectFile("gmqz_sound52"));
    const GameRun r = windowed(tmp, pack.string());
    // One run meets both damaged effects and must name each: the removed file as absent from the
    // pack, the overwritten one as present but not playable.
    EXPECT_EQ(r.code, 3) << r.err;
    EXPECT_NE(r.err.find("sound: the asset pack has no 'Game_Sound/mp3/gmqz_sound52.mp3'"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("logged: missing asset: audio: cannot play 'Game_Sound/mp3/gmqz_sound19.mp3'"),
              std::string::npos)
        << r.err;
}

}  // namespace
