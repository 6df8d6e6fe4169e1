/*
 * Checks how text is cut into runs of one font face, how missing font and sound files are
 * reported, and how a sound output is detected. The font tests render through a FontLibrary and
 * compare its runs or surface widths. The audio test plays a WAV file built in memory and written
 * to a temporary folder. Tests that count log lines put a LogCapture in place before building the
 * object under test, so warnings from its construction count too.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/nodes/label.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/sdl/sdl_audio.h"
#include "engine/sdl/sdl_fonts.h"
#include "tests/app/sdl/sdl_test_env.h"
#include "tests/support/platform_env.h"

namespace {

using eng::sdl::FontFace;
using eng::sdl::FontLibrary;
using eng::sdl::GlyphRun;

// Collects warnings and worse while it lives. The sink holds this object's address, so the object
// must stay in place until its destructor puts the old sink back.
class LogCapture {
  public:
    LogCapture() {
        // Forgets which once-only messages were already logged. Without this, a warning given in
        // an earlier test would stay silent here and the line counts would depend on test order.
        eng::resetLogOnce();
        old_ = eng::setLogSink([this](eng::LogLevel level, std::string_view line) {
            if (level >= eng::LogLevel::Warn) lines.emplace_back(line);
        });
    }
    ~LogCapture() { eng::setLogSink(old_); }
    std::vector<std::string> lines;

  private:
    eng::LogSink old_;
};

// Reduces runs to pairs of face and text, which compare with a plain == and keep their order.
std::vector<std::pair<FontFace, std::string>> flat(const std::vector<GlyphRun>& runs) {
    std::vector<std::pair<FontFace, std::string>> out;
    for (const GlyphRun& r : runs) out.emplace_back(r.face, r.text);
    return out;
}

TEST(Fonts, LinesSplitIntoRunsOfTheFaceThatHasTheirGlyphs) {
    eng::sdl::test::ensureSdl();
    FontLibrary fonts;
    using V = std::vector<std::pair<FontFace, std::string>>;
    // Spaces and punctuation stay with the Latin text beside them, so this line gives three runs,
    // not more.
    EXPECT_EQ(flat(fonts.runs("Coins 金币: 12", false)),
              (V{{FontFace::Latin, "Coins "}, {FontFace::Cjk, "金币"}, {FontFace::Latin, ": 12"}}));
    // The accented letter does not break the run, and bold picks a face of its own for Latin text
    // but not for Chinese, as the next check shows.
    EXPECT_EQ(flat(fonts.runs("Café", true)), (V{{FontFace::LatinBold, "Café"}}));
    EXPECT_EQ(flat(fonts.runs("第一关", true)), (V{{FontFace::Cjk, "第一关"}}));
    EXPECT_TRUE(fonts.runs("", false).empty());
}

TEST(Fonts, BoldIsPickedByTheFontName) {
    // The match ignores case and may sit anywhere in the name, path included. An empty name is not
    // bold.
    const std::pair<const char*, bool> cases[] = {{"Arial", false},
                                                  {"Arial-BoldMT", true},
                                                  {"Helvetica-Bold", true},
                                                  {"fonts/BOLD.ttf", true},
                                                  {"", false}};
    for (const auto& [name, bold] : cases) EXPECT_EQ(FontLibrary::isBold(name), bold) << name;
}

TEST(Fonts, AMissingFontFileIsLoggedOnceAndItsTextFallsBackToTheLatinFace) {
    eng::sdl::test::ensureSdl();
    LogCapture log;
    eng::sdl::FontFiles files;
    files.cjk = "/no/such/font.ttc";
    FontLibrary fonts(files);
    EXPECT_EQ(flat(fonts.runs("金币", false)),
              (std::vector<std::pair<FontFace, std::string>>{{FontFace::Latin, "金币"}}));
    SDL_Surface* s = fonts.renderLine("金币", false, 20);
    ASSERT_NE(s, nullptr);
    SDL_FreeSurface(s);
    // Different text that needs the same missing face: the warning belongs to the file, not to the
    // string, so the count stays at one.
    fonts.runs("更多", false);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("/no/such/font.ttc"), std::string::npos);
}

TEST(Fonts, RealMetricsMeasureLabelsAsTheRendererDrawsThem) {
    eng::sdl::test::ensureSdl();
    FontLibrary fonts;
    eng::sdl::TtfFontMetrics metrics(fonts);
    eng::setFontMetrics(&metrics);
    eng::Label* label = eng::Label::createWithSystemFont("Wide WWW", "Arial", 40);
    const float measured = label->getTextSize().width;
    eng::AutoreleasePool::instance().drain();  // no frame runs here to drop the label
    // The metrics object is a local behind a global pointer, so the pointer is cleared before the
    // first ASSERT, which could leave the test early with it still set.
    eng::setFontMetrics(nullptr);
    SDL_Surface* s = fonts.renderLine("Wide WWW", false, 40);
    ASSERT_NE(s, nullptr);
    EXPECT_NEAR(measured, static_cast<float>(s->w), 4.0f);
    SDL_FreeSurface(s);
}

// A short silent 16-bit mono WAV file.
std::string silentWav() {
    // 800 samples at 8000 a second last a tenth of a second and take 1600 bytes, so the RIFF size
    // field holds 36 + 1600 = 1636.
    const int samples = 800;
    std::string w = "RIFF";
    // WAV numbers are little-endian whatever the host: 1636 is written as the bytes 64 06 00 00 in
    // hex.
    auto u32 = [&w](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<char>((v >> (8 * i)) & 255));
    };
    auto u16 = [&w](std::uint16_t v) {
        w.push_back(static_cast<char>(v & 255));
        w.push_back(static_cast<char>(v >> 8));
    };
    u32(36 + samples * 2);
    w += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(8000);
    // Bytes a second: 8000 samples of 2 bytes each. It must agree with the rate, the channel count
    // and the sample size around it.
    u32(16000);
    u16(2);
    u16(16);
    w += "data";
    u32(samples * 2);
    w.append(samples * 2, '\0');
    return w;
}

TEST(Audio, AMissingSoundIsSilentAndLoggedOnceAPresentOnePlays) {
    // Must come before SDL starts its audio, which is when the driver is picked; the dummy driver
    // needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::sdl::test::ensureSdl();
    testsupport::PlatformEnv env;
    eng::fileUtils().setAssetRoot(env.writableDir());
    eng::fileUtils().writeFileAtomic(env.writableDir() + "click.wav", silentWav());
    LogCapture log;
    eng::sdl::SdlAudio audio;
    ASSERT_TRUE(audio.ok()) << log.lines.front();
    EXPECT_EQ(audio.playEffect("sounds/missing.ogg", false, 1, 0, 1), 0u);
    EXPECT_EQ(audio.playEffect("sounds/missing.ogg", true, 1, 0, 1), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("sounds/missing.ogg"), std::string::npos);
    const unsigned a = audio.playEffect("click.wav", true, 1, -1, 0.5f);
    const unsigned b = audio.playEffect("click.wav", false, 1, 0.5f, 1);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, 0u);
    EXPECT_NE(a, b);
    audio.stopEffect(a);
    // Stopping an id that has already been stopped must be harmless and add no log line, and so
    // must the out-of-range volumes below.
    audio.stopEffect(a);
    audio.setEffectsVolume(2);
    audio.setBackgroundMusicVolume(-1);
    EXPECT_EQ(log.lines.size(), 1u);
}

// The silent driver is chosen only where no sound can go: no ALSA playback device and no sound
// server's socket.
TEST(Audio, ASoundDeviceIsAPlaybackCardOrASoundServer) {
    testsupport::TempDir dir;
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        std::vector<std::string> files;  // made under the temporary folder
        bool pulseServer;
        bool present;
    };
    const Case cases[] = {
        {"nothing at all", {}, false, false},
        {"a capture device and a control only", {"snd/pcmC0D0c", "snd/controlC0"}, false, false},
        {"a playback device", {"snd/pcmC0D0p"}, false, true},
        {"a PulseAudio socket", {"run/pulse/native"}, false, true},
        {"a PipeWire socket", {"run/pipewire-0"}, false, true},
        {"a PulseAudio server named", {}, true, true},
    };
    for (const Case& c : cases) {
        // The case's index in the array names its folder, so files of one case are not seen by the
        // next. This needs c to be a reference, not a copy.
        const fs::path root = fs::path(dir.path()) / std::to_string(&c - cases);
        fs::create_directories(root / "snd");
        // Both folders exist even for the empty case, so its result comes from finding nothing in
        // them; a missing folder is checked after the loop.
        fs::create_directories(root / "run");
        for (const std::string& f : c.files) {
            fs::create_directories((root / f).parent_path());
            // An empty ordinary file stands for the device or socket, so detection has to go by
            // name: pcmC0D0p counts and pcmC0D0c does not.
            std::ofstream(root / f) << "";
        }
        eng::sdl::SoundPlaces places{(root / "snd").string(), (root / "run").string(), c.pulseServer};
        EXPECT_EQ(eng::sdl::soundDevicePresent(places), c.present) << c.what;
    }
    EXPECT_FALSE(eng::sdl::soundDevicePresent({dir.path() + "no/such/dir", "", false})) << "a missing folder";
}

}  // namespace
