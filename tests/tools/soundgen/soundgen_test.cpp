/*
 * Checks the sound generator from list text through rendered samples to MP3 bytes. Most tests
 * parse a small inline list, render one of its sounds and measure the samples by peak, length and
 * zero crossings, so no stored reference audio is needed. Parser tests compare fields and error
 * prefixes instead. The last test runs the real sound lists of the source tree through the same
 * steps and compares sounds by name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "tools/soundgen/lib/generate.h"
#include "tools/soundgen/lib/mp3.h"
#include "tools/soundgen/lib/sound_list.h"
#include "tools/soundgen/lib/synth.h"

namespace {

using soundgen::ListError;
using soundgen::SoundList;

// Parses under the fixed name "a.sound", which is why the expected positions and messages below
// start with it. A ListError passes through to the caller.
SoundList parse(const std::string& text) {
    SoundList list;
    soundgen::parseList(text, "a.sound", list);
    return list;
}

// Takes the absolute value, so a negative swing counts as much as a positive one. An empty vector
// gives 0.
float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}

// Zero crossings a second over [from, from + len) seconds: twice the pitch of a plain tone.
double crossingsPerSecond(const std::vector<float>& s, double from, double len) {
    const auto a = static_cast<std::size_t>(from * soundgen::kSampleRate);
    const auto b = std::min(s.size(), static_cast<std::size_t>((from + len) * soundgen::kSampleRate));
    int n = 0;
    // Starts one past the window's first sample because each step compares with the sample before
    // it. Zero counts as not negative, so silence adds no crossings.
    for (std::size_t i = a + 1; i < b; ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    // Divides by the requested length even when the end was clamped to the samples there are, so a
    // window should lie inside the sound. A 1000 Hz tone crosses about 160 times in 0.08 s, which
    // gives 2000.
    return n / len;
}

TEST(SoundList, ReadsSoundsAndTheirVoices) {
    SoundList list = parse(R"(# a comment
sound gmqz_sound03 level=0.5   # a click
  sine 1500..900 len=0.05 attack=0.001
  noise highpass=4000 at=0.01 len=0.012 gain=0.3 env=swell
sound other
  square 200 lowpass=700..300 q=2 env=flat release=0.01 tremolo=6
)");
    ASSERT_EQ(list.sounds.size(), 2u);
    const soundgen::Sound& click = list.sounds[0];
    EXPECT_EQ(click.name, "gmqz_sound03");
    EXPECT_DOUBLE_EQ(click.level, 0.5);
    ASSERT_EQ(click.voices.size(), 2u);
    EXPECT_EQ(click.voices[0].wave, soundgen::Wave::Sine);
    EXPECT_DOUBLE_EQ(click.voices[0].freq.from, 1500);
    EXPECT_DOUBLE_EQ(click.voices[0].freq.to, 900);
    EXPECT_EQ(click.voices[0].where, "a.sound:3");
    EXPECT_EQ(click.voices[1].wave, soundgen::Wave::Noise);
    EXPECT_EQ(click.voices[1].filter, soundgen::Filter::Highpass);
    EXPECT_DOUBLE_EQ(click.voices[1].at, 0.01);
    EXPECT_EQ(click.voices[1].env, soundgen::Envelope::Swell);
    const soundgen::Voice& buzz = list.sounds[1].voices.at(0);
    // The second sound gives no level, so this is the default.
    EXPECT_DOUBLE_EQ(list.sounds[1].level, 0.6);
    EXPECT_EQ(buzz.filter, soundgen::Filter::Lowpass);
    EXPECT_DOUBLE_EQ(buzz.cutoff.to, 300);
    EXPECT_DOUBLE_EQ(buzz.q, 2);
    EXPECT_EQ(buzz.env, soundgen::Envelope::Flat);
    EXPECT_DOUBLE_EQ(buzz.tremolo, 6);
}

TEST(SoundList, AFaultNamesItsLine) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each text holds one fault, and the message must begin with the file and the line at fault.
    // For example, at=7 with len=2 ends at 9 s, past the 8 s limit. A sound without a voice is
    // reported at its own declaration, although that shows up only once the next sound or the end
    // of the text is reached.
    const Case cases[] = {
        {"sine 440\n", "a.sound:1: a voice before the first sound line"},
        {"sound a\n  hum 440\n", "a.sound:2: unknown line \"hum\""},
        {"sound a\n  sine len=0.1\n", "a.sound:2: sine needs a pitch"},
        {"sound a\n  sine 440 len=x\n", "a.sound:2: len: \"x\" is not a number"},
        {"sound a\n  sine 440 len=9\n", "a.sound:2: len: 9 is outside"},
        {"sound a\n  sine 5 \n", "a.sound:2: pitch: 5 is outside"},
        {"sound a\n  sine 440 at=7 len=2\n", "a.sound:2: the voice ends after 8 s"},
        {"sound a\n  sine 440 len=0.1 len=0.2\n", "a.sound:2: len given twice"},
        {"sound a\n  noise lowpass=500 highpass=100\n", "a.sound:2: one filter a voice"},
        {"sound a\n  sine 440 colour=red\n", "a.sound:2: unknown key \"colour\""},
        {"sound a\n  sine 440 env=ramp\n", "a.sound:2: env: \"ramp\" is not exp, flat or swell"},
        {"sound a\n  sine 440 len=0.01 attack=0.1\n", "a.sound:2: attack is longer than the voice"},
        {"sound a level=1\n  sine 440\n", "a.sound:1: level: 1 is outside"},
        {"sound ../a\n", "a.sound:1: expected sound NAME"},
        {"sound a\n  sine 440\nsound a\n", "a.sound:3: sound \"a\" is declared twice"},
        {"sound a\nsound b\n  sine 440\n", "a.sound:1: sound \"a\" has no voice"},
    };
    for (const Case& c : cases) {
        try {
            parse(c.text);
            // Reached when the parser accepts a faulty text; the failure is recorded and the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const ListError& e) {
            // Matching the start leaves the rest of a message, such as the allowed range, free to
            // change without touching these cases.
            EXPECT_THAT(e.what(), ::testing::StartsWith(c.message)) << c.text;
        }
    }
    EXPECT_THROW(soundgen::loadLists({"/no/such/list.sound"}), ListError);
}

TEST(Synth, TheMixPeaksAtTheSoundsLevelAndEndsInSilence) {
    // Three loud voices at once would clip without the scaling.
    SoundList list = parse(R"(sound loud level=0.5
  square 220 len=0.2 env=flat
  saw 330 len=0.2 env=flat
  noise len=0.2 env=flat
)");
    const std::vector<float> s = soundgen::render(list.sounds[0]);
    ASSERT_FALSE(s.empty());
    EXPECT_NEAR(peakOf(s), 0.5f, 1e-4);
    // The voices last 0.2 s, but the render is expected to run about 10 ms longer.
    EXPECT_NEAR(static_cast<double>(s.size()) / soundgen::kSampleRate, 0.21, 0.001);
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_EQ(s.back(), 0.0f);
    // Compares the samples exactly, so the noise voice has to draw the same values on every
    // render.
    EXPECT_EQ(s, soundgen::render(list.sounds[0])) << "the same list gives the same samples";
}

TEST(Synth, VoicesStartWhereTheySayAndGlideTheirPitch) {
    SoundList list = parse(R"(sound up
  sine 400..1600 len=0.4 env=flat
sound late
  sine 1000 at=0.3 len=0.1 env=flat
)");
    const std::vector<float> up = soundgen::render(list.sounds[0]);
    // The pitch rises fourfold from end to end, but each 0.05 s window averages over part of the
    // glide. Asking for a factor above 2.5 leaves room for that and still fails for a steady tone.
    EXPECT_LT(crossingsPerSecond(up, 0.0, 0.05), crossingsPerSecond(up, 0.35, 0.05) / 2.5);
    const std::vector<float> late = soundgen::render(list.sounds[1]);
    // Looks at the first 0.29 s, 10 ms short of where the voice starts, and demands exact zeros
    // there.
    EXPECT_EQ(peakOf(std::vector<float>(late.begin(), late.begin() + soundgen::kSampleRate * 29 / 100)),
              0.0f);
    // The window from 0.31 to 0.39 s lies inside the voice, clear of both its ends. One crossing
    // more or less shifts the result by 1 / 0.08 = 12.5, so the tolerance of 30 covers two.
    EXPECT_NEAR(crossingsPerSecond(late, 0.31, 0.08), 2000, 30);
}

TEST(Mp3, EncodesMpeg1LayerThreeFramesWithTheInfoFrameFirst) {
    SoundList list = parse("sound a\n  sine 880 len=0.3\n");
    const std::vector<std::uint8_t> mp3 = soundgen::encodeMp3(soundgen::render(list.sounds[0]));
    // Stops the test on short output, because the header checks below read the first 64 bytes
    // unconditionally.
    ASSERT_GT(mp3.size(), 200u);
    // Frame sync, MPEG-1 layer III without CRC: what the mixer's format sniffing looks for.
    EXPECT_EQ(mp3[0], 0xFF);
    EXPECT_EQ(mp3[1], 0xFB);
    const std::string head(mp3.begin(), mp3.begin() + 64);
    EXPECT_NE(head.find("Info"), std::string::npos);
    // 64 kbit/s: about 8 kB a second, plus the info frame and the encoder's padding.
    EXPECT_LT(mp3.size(), 8000u * 3 / 10 + 1500);
    // Encoding the same samples again must give the same bytes.
    EXPECT_EQ(mp3, soundgen::encodeMp3(soundgen::render(list.sounds[0])));
}

// The seed list: every sound parses, renders and stays within the headroom; a move, a mistake and
// a win of one game are told apart by length and by which way their pitch goes.
TEST(SeedList, MovesMistakesAndWinsSoundApart) {
    std::vector<std::string> files;
    for (const auto& e :
         std::filesystem::directory_iterator(std::string(trove_build::kSourceDir) + "/assets/sound"))
        if (e.path().extension() == ".sound") files.push_back(e.path().string());
    // Directory iteration has no defined order; sorting makes the lists load in the same order on
    // every machine.
    std::sort(files.begin(), files.end());
    const SoundList list = soundgen::loadLists(files);
    ASSERT_GT(list.sounds.size(), 40u);
    // Renders a sound found by name. A missing name records a failure and returns no samples,
    // which the helpers measure as 0 s and no crossings, so the test goes on to report the other
    // games.
    auto rendered = [&](const std::string& name) {
        for (const soundgen::Sound& s : list.sounds)
            if (s.name == name) return soundgen::render(s);
        ADD_FAILURE() << name << " is not in the list";
        return std::vector<float>{};
    };
    auto seconds = [](const std::vector<float>& s) {
        return static_cast<double>(s.size()) / soundgen::kSampleRate;
    };
    for (const soundgen::Sound& s : list.sounds)
        EXPECT_LE(peakOf(soundgen::render(s)), soundgen::kMaxLevel) << s.name;

    // The first field labels the failure messages; the other three are names to look up in the
    // loaded list.
    struct Game {
        const char* what;
        const char* move;
        const char* mistake;
        const char* win;
    };
    const Game games[] = {{"one stroke", "gmqz_sound66", "gmqz_sound68", "gmqz_sound65"},
                          {"word", "gmqz_sound57", "gmqz_sound56", "gmqz_sound60"},
                          {"pieces", "gmqz_sound26", "gmqz_sound42", "gmqz_sound41"},
                          {"maze", "gmqz_sound14", "gmqz_sound70", "gmqz_sound12"}};
    for (const Game& g : games) {
        const std::vector<float> move = rendered(g.move), mistake = rendered(g.mistake),
                                 win = rendered(g.win);
        EXPECT_LT(seconds(move), 0.2) << g.what << ": a move is short";
        // The limit is relative: a move of 0.15 s needs a win longer than 0.3 s.
        EXPECT_GT(seconds(win), seconds(move) * 2) << g.what << ": a win rings on";
        // A mistake sits low: its crossings stay under the win's.
        EXPECT_LT(crossingsPerSecond(mistake, 0.0, 0.1), crossingsPerSecond(win, 0.0, 0.1)) << g.what;
    }
    // The level-complete fanfare climbs.
    const std::vector<float> fanfare = rendered("gmqz_sound52");
    // Compares a tenth of a second near the start with one from 0.37 s on, so the fanfare must
    // last to about 0.47 s for the later window to be full.
    EXPECT_LT(crossingsPerSecond(fanfare, 0.01, 0.1), crossingsPerSecond(fanfare, 0.37, 0.1));
}

}  // namespace
