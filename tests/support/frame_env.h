// Test environment of the puzzle frame (header only; for binaries that link frame): the core
// environment on a small level-table pack (one game of 20/30/40 classic levels and a 10-level
// extension, a colour record whose every int is distinct, the frame's texts), the frame's editor
// files, a recording host, a fresh director with a running scene, recorded sounds, and doubles for
// the popups and screens the frame opens.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "core/event_helper.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/layer.h"
#include "engine/base/notification_center.h"
#include "engine/base/scene.h"
#include "engine/platform/audio.h"
#include "engine/platform/headless_audio.h"
#include "engine/platform/message_box.h"
#include "engine/platform/random.h"
#include "frame/frame_screens.h"
#include "services/host_registry.h"
#include "tests/support/core_env.h"
#include "tests/support/recording_host.h"

namespace testsupport {

// Both ids are used again in the mode record below, which is how the game finds its name among the
// texts.
inline constexpr int kFrameGame = 100;
inline constexpr int kFrameGameName = 301;

// Int k of the colour record holds the bytes (k, k + 100, k + 150), so byte 4k is colour k.
inline eng::Color3B colourOfInt(int k) {
    // The bytes stay distinct without wrapping as long as k + 150 fits in 255, so k may go up to
    // 105; the record below ends at 76. For example, k = 3 gives the colour (3, 103, 153).
    return {static_cast<std::uint8_t>(k), static_cast<std::uint8_t>(k + 100),
            static_cast<std::uint8_t>(k + 150)};
}

inline TableRecords frameTables() {
    tables::SourceRecord colours;
    colours.emplace_back(std::int32_t{2});
    // Addition binds tighter than the shift and the shift tighter than the or, so red lands in the
    // low byte, green in the next and blue in the third. With the id in front, the record has 77
    // ints, and an int's position in it equals its k.
    for (std::int32_t k = 1; k < 77; ++k) colours.emplace_back(k | (k + 100) << 8 | (k + 150) << 16);
    tables::SourceRecord wordColours;
    for (std::int32_t v : {2, 0, 0, 0, 7 | 8 << 8 | 9 << 16}) wordColours.emplace_back(v);
    std::vector<tables::SourceRecord> texts;
    // Adds one text record: the id, a 0, then the Chinese and the English wording.
    auto text = [&texts](std::int32_t id, const char* zh, const char* en) {
        tables::SourceRecord r;
        r.emplace_back(id);
        r.emplace_back(std::int32_t{0});
        r.emplace_back(std::string(zh));
        r.emplace_back(std::string(en));
        texts.push_back(std::move(r));
    };
    text(9, "看视频", "Watch a video");
    text(10, "每天%d次", "%d times a day");
    text(11, "免费", "Free");
    text(18, "奖励", "Reward");
    text(21, "确定", "OK");
    text(41, "领取", "Claim");
    text(46, "提示", "Bottom");
    text(49, "看", "Watch");
    text(51, "提示", "Hint");
    text(59, "获得%d金币", "Get %d coins");
    text(65, "跳过", "Skip");
    text(66, "教学", "Tutorial");
    text(77, "恭喜", "Well done");
    text(81, "取消", "Cancel");
    text(95, "分享", "Share");
    text(220, "入门", "Beginner");
    text(221, "简单", "Easy");
    text(222, "中等", "Medium");
    text(227, "桥梁", "Bridge");
    text(kFrameGameName, "连线", "Connect");
    text(501, "重置", "Reset");
    text(502, "重新开始?", "Start again?");
    text(507, "重新开始单词?", "Start the words again?");
    text(542, "每日挑战", "Daily challenge");
    // The lists split by bars match by position: text 220 goes with 20 levels, 221 with 30, 222
    // with 40, and 227 with the extension's 10. Tables not named here are filled up with filler
    // records when the pack is written.
    return {{LOCALSTC_ColorInfo::kTable, {colours}},
            {LOCALSTC_ModeWordColorInfo::kTable, {wordColours}},
            {LOCALSTC_Text::kTable, texts},
            {LOCALSTC_ModeInfo::kTable,
             {{1, kFrameGame, kFrameGameName, 3, "220|221|222|227", "20|30|40|10", "0|0|0|0", 0, 0}}},
            {LOCALSTC_ModeExtraData::kTable, {{1, 1, "0|1", 0}}}};
}

// A popup or screen double: a layer that remembers how it was made.
class FakeScreen : public eng::Layer {
  public:
    static FakeScreen* create(std::string kind) {
        auto* s = new FakeScreen();
        s->kind = std::move(kind);
        s->autorelease();
        return s;
    }
    std::string kind;
    // The numbers passed by the frame, in call order; empty for kinds that are opened without any.
    std::vector<int> args;
    // Starts true so that a test can see the frame's request to clear the ad turn it false. The
    // touch flag below works the other way round and turns true once the shop has been reported as
    // added.
    bool nativeAd = true;
    bool touchLayer = false;
    // Set only for the challenge popup, so that a test can answer for the player by calling it
    // with a number.
    std::function<void(int)> onClose;
};

class FrameEnv : public CoreEnv {
  public:
    // The tables come first because they create the asset root that the editor files are then
    // copied into. The director is reset before it gets its design size and its scene, and the
    // random generator has a fixed seed so that each run draws the same numbers.
    FrameEnv() {
        useTables(frameTables());
        const std::string root = writableDir() + "assets/";
        // The copy has no overwrite option, so it throws if one of these files is already in the
        // target folder.
        std::filesystem::copy(std::string(trove_build::kSourceDir) + "/assets/Game_Dialog",
                              root + "Game_Dialog", std::filesystem::copy_options::recursive);
        eng::Director::reset();
        eng::Director::instance().setDesignResolutionSize({1080, 1920});
        scene = eng::Scene::create();
        eng::Director::instance().runWithScene(scene);
        eng::NotificationCenter::instance().clear();
        xjqz_z_x_event_helper::resetForTests();
        xjqz_music_ctrl::resetForTests();
        // The engine now points at a member of this object, so the previous audio is kept for the
        // destructor to put back. The host below is handled in the same way.
        previousAudio_ = eng::setAudio(&audio);
        eng::messageBox().reset();
        eng::random().seed(7);
        previousHost_ = HostRegistry::set(&host);
        host.setVideoReady(true);
        installScreens();
    }
    ~FrameEnv() {
        // The director is reset first, while the screen factories, host and audio are still in
        // place for anything that runs during its teardown. The globals must be restored in this
        // body, because the members they point to are destroyed right after it.
        eng::Director::reset();
        FrameScreens::reset();
        HostRegistry::set(previousHost_);
        eng::setAudio(previousAudio_);
        eng::messageBox().reset();
        eng::NotificationCenter::instance().clear();
        xjqz_z_x_event_helper::resetForTests();
    }

    void step(float dt) { eng::Director::instance().step(dt); }
    // Runs time forward in frames of at most 1/60 s.
    void advance(float seconds) {
        const float frame = 1.0f / 60;
        // The small limit swallows the rounding left over from the subtractions, which would
        // otherwise cause an extra step of almost no time. For example, 0.04 s runs two full
        // frames and one of about 0.0067 s; zero or a negative time runs none.
        while (seconds > 1e-6f) {
            const float dt = seconds < frame ? seconds : frame;
            step(dt);
            seconds -= dt;
        }
    }
    // A full tap at the middle of the node, through the touch dispatch.
    void tap(const eng::Node* node) {
        const eng::Size size = node->getContentSize();
        // The middle is given in the node's own space and converted to world space, so the
        // position and scale of the node and its parents are taken into account.
        eng::Director::instance().getEventDispatcher().tap(
            node->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    void post(const std::string& name) {
        xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(name, "", 0);
        // Updates the bus straight after the dispatch, so that listeners hear the event without a
        // director step in between.
        xjqz_z_x_event_helper::getInstance()->update();
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> names;
        // Keeps only the file name without folder and extension, so a test can compare names in
        // the order they were played.
        for (const auto& e : audio.played()) names.push_back(std::filesystem::path(e.path).stem().string());
        return names;
    }
    // Counts how often a kind was created, not how many are showing: a popup that has been closed
    // still counts.
    int count(const std::string& kind) const {
        int n = 0;
        for (const auto& k : made)
            if (k == kind) ++n;
        return n;
    }

    eng::Scene* scene = nullptr;
    RecordingHost host;
    eng::HeadlessAudio audio;
    std::vector<std::string> made;
    // One line for each scene the frame asked for, with its arguments separated by spaces, such as
    // "home 100 1"; flags are written as 1 or 0.
    std::vector<std::string> sceneTargets;
    // The result for each screenshot by order of request. A request past the end of the list
    // fails, so by default the third one does.
    std::vector<bool> screenshotAnswers{true, true};
    std::vector<std::pair<std::string, eng::Size>> screenshots;

  private:
    // The factories capture this object, so they must not outlive it; the destructor resets them.
    void installScreens() {
        FrameScreens& s = FrameScreens::current();
        s.gameOver = [this](int g, int d, int l) {
            auto* p = FakeScreen::create("gameOver");
            p->args = {g, d, l};
            made.push_back("gameOver");
            return p;
        };
        s.clearNativeAd = [](eng::Node* popup) {
            // Nodes that are not doubles, and null, fail the cast and are left alone.
            if (auto* p = dynamic_cast<FakeScreen*>(popup)) p->nativeAd = false;
        };
        s.challengeOver = [this](int g, int d, int l, std::function<void(int)> onClose) {
            auto* p = FakeScreen::create("challengeOver");
            p->args = {g, d, l};
            p->onClose = std::move(onClose);
            made.push_back("challengeOver");
            return p;
        };
        s.pause = [this] {
            made.push_back("pause");
            return FakeScreen::create("pause");
        };
        s.rate = [this] {
            made.push_back("rate");
            return FakeScreen::create("rate");
        };
        s.shop = [this] {
            made.push_back("shop");
            return FakeScreen::create("shop");
        };
        s.shopAdded = [](eng::Node* shop) {
            if (auto* p = dynamic_cast<FakeScreen*>(shop)) p->touchLayer = true;
        };
        s.home = [this](int g, bool scroll) {
            sceneTargets.push_back("home " + std::to_string(g) + " " + std::to_string(scroll));
            // The caller gets a new empty scene to switch to, so the real screen is never built.
            return eng::Scene::create();
        };
        s.levels = [this](int g, int d) {
            sceneTargets.push_back("levels " + std::to_string(g) + " " + std::to_string(d));
            return eng::Scene::create();
        };
        s.difficultys = [this](int g, int d, bool in) {
            sceneTargets.push_back("difficultys " + std::to_string(g) + " " + std::to_string(d) + " " +
                                   std::to_string(in));
            return eng::Scene::create();
        };
        s.saveScreenshot = [this](const std::string& path, eng::Size size, std::function<void(bool)> done) {
            screenshots.emplace_back(std::filesystem::path(path).filename().string(), size);
            // The request was recorded just above, so the size is already its number counted from
            // 1 and the answer sits one place lower. The callback runs before this function
            // returns, which means a test needs no extra frame to see the outcome.
            const bool ok =
                screenshots.size() <= screenshotAnswers.size() && screenshotAnswers[screenshots.size() - 1];
            done(ok);
        };
    }

    eng::AudioEngine* previousAudio_ = nullptr;
    HostApp* previousHost_ = nullptr;
};

}  // namespace testsupport
