// The built pack's sound effects against the names the code plays, decoded by SDL2_mixer as the
// window plays them (on SDL's silent audio driver, so no sound device is needed).
#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "core/music_ctrl.h"
#include "puzzles/line/cellfill/fill_model.h"
#include "tests/app/sdl/sdl_test_env.h"

namespace {

namespace fs = std::filesystem;

// A file a sound may take at most, and the whole set: the pack stays small.
constexpr std::uintmax_t kMaxFileBytes = 48 * 1024;
constexpr std::uintmax_t kMaxPackBytes = 512 * 1024;

// Every effect name in the game's sources: the literals "gmqz_soundNN", and the names built from a
// number ("gmqz_sound" + n): cell fill's step and win, a colour-link completion (26 + the complete
// colours, 1 to 15), and word connect's wrong word (56), word found (60) and word found in a row
// (59 + the run, 2 to 5).
std::set<std::string> namesTheCodePlays() {
    std::set<std::string> names;
    const std::regex literal("\"(gmqz_sound[0-9]+)\"");
    for (const char* dir : {"core", "frame", "menus", "popups", "puzzles", "services", "app"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(trove_build::kSourceDir) / dir)) {
            const std::string ext = e.path().extension().string();
            if (ext != ".h" && ext != ".cpp") continue;
            std::ifstream in(e.path());
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            for (std::sregex_iterator m(s.begin(), s.end(), literal), end; m != end; ++m)
                names.insert((*m)[1]);
        }
    }
    std::vector<int> numbered = {cellfill::kSoundStep, cellfill::kSoundWin, 56, 60};
    for (int k = 1; k <= 15; ++k) numbered.push_back(26 + k);
    for (int run = 2; run <= 5; ++run) numbered.push_back(59 + run);
    for (int n : numbered) names.insert("gmqz_sound" + std::to_string(n));
    return names;
}

class SoundPack : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        eng::sdl::test::ensureSdl();
    }
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        ASSERT_NE(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3, 0)
            << "SDL2_mixer has no MP3 decoder: " << Mix_GetError();
        ASSERT_EQ(Mix_QuerySpec(&rate_, &format_, &channels_), 1);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    int rate_ = 0, channels_ = 0;
    Uint16 format_ = 0;
};

TEST_F(SoundPack, EveryEffectTheCodePlaysIsInThePackDecodesAndDoesNotClip) {
    const std::set<std::string> names = namesTheCodePlays();
    ASSERT_GT(names.size(), 40u);
    ASSERT_TRUE(names.count("gmqz_sound03")) << "the button click is found in the sources";
    ASSERT_EQ(format_, AUDIO_S16SYS);
    std::uintmax_t total = 0;
    for (const std::string& name : names) {
        const fs::path file = fs::path(trove_build::kAssetDir) / effectFile(name);
        ASSERT_TRUE(fs::is_regular_file(file)) << name << ": no " << file;
        const std::uintmax_t bytes = fs::file_size(file);
        total += bytes;
        EXPECT_GT(bytes, 0u) << name;
        EXPECT_LE(bytes, kMaxFileBytes) << name;

        Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
        ASSERT_NE(chunk, nullptr) << name << ": " << Mix_GetError();
        const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
        const std::size_t count = chunk->alen / sizeof(Sint16);
        const double seconds = static_cast<double>(count) / channels_ / rate_;
        int peak = 0;
        for (std::size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        Mix_FreeChunk(chunk);
        EXPECT_GT(seconds, 0.02) << name;
        EXPECT_LT(seconds, 4.0) << name;
        // Audible, and short of full scale with room to spare: nothing clips.
        EXPECT_GT(peak, 32767 / 10) << name;
        EXPECT_LT(peak, 32767 * 9 / 10) << name;

        Mix_Music* music = Mix_LoadMUS(file.c_str());
        EXPECT_NE(music, nullptr) << name << " as music: " << Mix_GetError();
        if (music) Mix_FreeMusic(music);
    }
    EXPECT_LE(total, kMaxPackBytes);
}

// A sound in the pack that nothing plays is a stale list entry.
TEST_F(SoundPack, ThePackHoldsOnlyEffectsTheCodePlays) {
    const std::set<std::string> names = namesTheCodePlays();
    const fs::path dir = fs::path(trove_build::kAssetDir) / fs::path(effectFile("x")).parent_path();
    std::set<std::string> files;
    for (const auto& e : fs::directory_iterator(dir)) files.insert(e.path().stem().string());
    std::vector<std::string> extra;
    std::set_difference(files.begin(), files.end(), names.begin(), names.end(), std::back_inserter(extra));
    std::string listed;
    for (const std::string& e : extra) listed += " " + e;
    EXPECT_TRUE(extra.empty()) << "nothing plays" << listed;
}

}  // namespace
