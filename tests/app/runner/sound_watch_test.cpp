/*
 * Checks how sound requests are recorded and judged, first on SoundWatch alone and then through
 * the sounds and check commands of a script. A watch puts itself in front of the current audio
 * engine while it lives, notes each effect asked for and passes the call on. The headless engine
 * behind it keeps its own record, which lets the tests compare both ends. That engine is shared,
 * so it is reset around the tests.
 */
#include "app/runner/sound_watch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/runner/script_runner.h"
#include "core/app_delegate.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/platform/headless_audio.h"
#include "engine/platform/log.h"
#include "tests/support/platform_env.h"

namespace {

// The runner needs a delegate, but these scripts do not leave the foreground, so the calls can
// stay empty.
class QuietDelegate : public xjqz_app_delegate {
  public:
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(SoundWatch, KeepsEveryRequestPassesItOnAndPutsThePreviousEngineBack) {
    testsupport::PlatformEnv env;  // the built sample pack
    eng::headlessAudio().reset();
    {
        // Building the watch installs it and the end of this block removes it, so the checks after
        // the block see the engine that was there before.
        SoundWatch watch;
        EXPECT_EQ(&eng::audio(), &watch);
        // The id comes back through the watch and is not zero, so a caller can still use it to
        // stop the effect.
        EXPECT_NE(eng::audio().playEffect(effectFile("gmqz_sound03"), false, 1, 0, 1), 0u);
        // The pack has no such file. It is asked for twice, once looping and once not, to show
        // that requests keep duplicates while the list of missing files does not.
        eng::audio().playEffect(effectFile("gmqz_sound99"), true, 1, 0, 1);
        eng::audio().playEffect(effectFile("gmqz_sound99"), false, 1, 0, 1);
        eng::audio().stopEffect(2);
        eng::audio().setEffectsVolume(0.25f);
        EXPECT_EQ(watch.requested(), (std::vector<std::string>{"Game_Sound/mp3/gmqz_sound03.mp3",
                                                               "Game_Sound/mp3/gmqz_sound99.mp3",
                                                               "Game_Sound/mp3/gmqz_sound99.mp3"}));
        // Once each, however often it was asked for.
        EXPECT_EQ(watch.missingFiles(),
                  (std::vector<std::string>{"sound: the asset pack has no 'Game_Sound/mp3/gmqz_sound99.mp3' "
                                            "for the effect gmqz_sound99"}));
    }
    EXPECT_EQ(&eng::audio(), &eng::headlessAudio());
    // The missing effect was passed on as well: all three requests arrived, with their loop flag,
    // and so did the stop and the volume.
    ASSERT_EQ(eng::headlessAudio().played().size(), 3u);
    EXPECT_TRUE(eng::headlessAudio().played()[1].loop);
    EXPECT_EQ(eng::headlessAudio().stopped(), std::vector<unsigned>{2});
    EXPECT_FLOAT_EQ(eng::headlessAudio().effectsVolume(), 0.25f);
    eng::headlessAudio().reset();
}

TEST(SoundWatch, EffectNamesComeFromTheirPaths) {
    // A name is cut out just when folder and ending both fit and something is left between them;
    // otherwise the path comes back unchanged, so a report still shows what was asked for.
    EXPECT_EQ(effectNameOf("Game_Sound/mp3/gmqz_sound03.mp3"), "gmqz_sound03");
    EXPECT_EQ(effectNameOf("sounds/click.wav"), "sounds/click.wav");
    EXPECT_EQ(effectNameOf("Game_Sound/mp3/.mp3"), "Game_Sound/mp3/.mp3");
}

class SoundsCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Director::reset();
        eng::headlessAudio().reset();
        eng::Director::instance().setDesignResolutionSize({1080, 1920});
        // An empty scene gives the screen check something to run on without adding faults of its
        // own.
        eng::Director::instance().runWithScene(eng::Scene::create());
    }
    void TearDown() override {
        eng::Director::reset();
        eng::headlessAudio().reset();
    }
    // Runs the script; each frame after the first plays the next of `plays` (effect names).
    ScriptRunner::Result run(const std::string& text, std::vector<std::string> plays) {
        ScriptRunner::Hooks hooks;
        std::size_t next = 0;
        hooks.afterFrame = [&] {
            // One effect is asked for after a frame until the list is used up, so "wait 0.05",
            // three frames, plays three. It goes through eng::audio() at that moment and thus
            // reaches whatever engine is installed during the run.
            if (next < plays.size()) eng::audio().playEffect(effectFile(plays[next++]), false, 1, 0, 1);
            return true;
        };
        ParsedScript parsed = parseScript(text);
        EXPECT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
        // The automatic screen check is off, so faults come just from commands written in the
        // script.
        ScriptRunner runner(delegate_, ScriptRunner::Options{"shots-dir", false}, out_, std::move(hooks));
        return runner.run(std::get<std::vector<ScriptCommand>>(parsed));
    }

    testsupport::PlatformEnv env_;
    QuietDelegate delegate_;
    std::ostringstream out_;
};

TEST_F(SoundsCommandTest, ListsEveryEffectAndChecksTheOnesSinceTheLastSounds) {
    // The first sounds compares the three effects of the first wait, the second just the one added
    // since. Without names, the last one compares no order and simply lists.
    ScriptRunner::Result r =
        run("wait 0.05\nsounds gmqz_sound03 gmqz_sound19 gmqz_sound19\nwait 0.02\nsounds "
            "gmqz_sound18\nsounds",
            {"gmqz_sound03", "gmqz_sound19", "gmqz_sound19", "gmqz_sound18"});
    EXPECT_TRUE(r.ok) << r.message;
    // What is printed is the whole run so far each time, not just the new part: three lines, then
    // four, then the same four again.
    EXPECT_EQ(out_.str(),
              "sound gmqz_sound03\nsound gmqz_sound19\nsound gmqz_sound19\n"
              "sound gmqz_sound03\nsound gmqz_sound19\nsound gmqz_sound19\nsound gmqz_sound18\n"
              "sound gmqz_sound03\nsound gmqz_sound19\nsound gmqz_sound19\nsound gmqz_sound18\n");
}

TEST_F(SoundsCommandTest, EffectsOutOfOrderOrMissingStopTheScriptAtItsLine) {
    // Both effects were played, but the other way round, so this shows that the order counts and
    // not just the set.
    ScriptRunner::Result order =
        run("wait 0.05\nsounds gmqz_sound19 gmqz_sound03", {"gmqz_sound03", "gmqz_sound19"});
    EXPECT_FALSE(order.ok);
    EXPECT_EQ(order.line, 2);
    EXPECT_EQ(order.message,
              "the effects requested since the last sounds were gmqz_sound03 gmqz_sound19, not gmqz_sound19 "
              "gmqz_sound03");
    EXPECT_TRUE(order.faults.empty());

    // No frame runs before the command, so nothing has been played and the message says "none" in
    // place of a list.
    ScriptRunner::Result none = run("sounds gmqz_sound52", {});
    EXPECT_EQ(none.message, "the effects requested since the last sounds were none, not gmqz_sound52");

    const std::vector<std::string> fault = {
        "sound: the asset pack has no 'Game_Sound/mp3/gmqz_sound99.mp3' for the effect gmqz_sound99"};
    // Even without names to compare, sounds fails when a requested file is not in the pack. The
    // effect that exists adds no fault.
    ScriptRunner::Result missing = run("wait 0.05\nsounds", {"gmqz_sound03", "gmqz_sound99"});
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.line, 2);
    EXPECT_EQ(missing.message, "the sound check found 1 fault");
    EXPECT_EQ(missing.faults, fault);
    // A window's mixer logs a file it cannot decode; the sound check counts that line.
    eng::LogSink old = eng::setLogSink([](eng::LogLevel, std::string_view) {});
    ScriptRunner::Hooks logs;
    // Logs instead of playing, which run() cannot do with its own hook, so the runner is built by
    // hand here.
    logs.afterFrame = [] {
        eng::logMissingAsset("audio: cannot play 'Game_Sound/mp3/gmqz_sound03.mp3'; it stays silent");
        return true;
    };
    ParsedScript parsed = parseScript("wait 0.02\nsounds");
    ScriptRunner runner(delegate_, ScriptRunner::Options{"shots-dir", false}, out_, std::move(logs));
    ScriptRunner::Result undecodable = runner.run(std::get<std::vector<ScriptCommand>>(parsed));
    eng::setLogSink(old);
    EXPECT_EQ(
        undecodable.faults,
        std::vector<std::string>{
            "logged: missing asset: audio: cannot play 'Game_Sound/mp3/gmqz_sound03.mp3'; it stays silent"});

    // The screen check counts a missing sound too, so every play-through's check catches one.
    ScriptRunner::Result checked = run("wait 0.05\ncheck", {"gmqz_sound99"});
    // The check command fails on the sound alone, as the empty scene has no fault to report.
    EXPECT_FALSE(checked.ok);
    EXPECT_EQ(checked.faults, fault);
}

}  // namespace
