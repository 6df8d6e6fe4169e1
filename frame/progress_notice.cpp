/*
 * Watches the settings store and puts a warning bar on the running scene once saving has failed.
 * The scheduler calls check() every frame, and a flag shared by install() and check() limits the
 * bar to one per run. The bar then fades and removes itself through its own actions.
 */
#include "frame/progress_notice.h"

#include <string>

#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/base/scheduler.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/platform/log.h"
#include "engine/platform/settings_store.h"
#include "frame/frame_widgets.h"

namespace progress_notice {
namespace {

constexpr const char* kCheckKey = "progress_notice";
constexpr float kBarHeight = 180;
constexpr float kBarTop = 120;  // below the top edge, clear of a phone's status bar
constexpr float kTextInset = 60;
constexpr int kFontSize = 40;

bool& shown() {
    static bool value = false;
    return value;
}

// The scheduler's key owner: any fixed address.
const void* checkTarget() {
    static const char target = 0;
    return &target;
}

// Both conditions are needed: a store that works in memory only keeps nothing on disk, whatever
// its last save reported.
bool progressKept() {
    const eng::SettingsStore& store = eng::settings();
    return store.lastSaveOk() && !store.inMemoryOnly();
}

eng::Node* makeNotice(const std::string& text) {
    const eng::Size win = eng::Director::instance().getWinSize();
    auto* bar = eng::LayerColor::create({156, 47, 14, 245}, win.width, kBarHeight);
    // Lets the fade of the bar reach the label, which has no fade of its own.
    bar->setCascadeOpacityEnabled(true);
    // In a window 1920 high this gives 1920 - 120 - 180 = 1620, so the bar spans 1620 to 1800.
    bar->setPosition({0, win.height - kBarTop - kBarHeight});
    eng::Label* label = FrameWidgets::label(text, "Arial-BoldMT", kFontSize);
    label->setTextColor({255, 255, 255, 255});
    label->setAlignment(eng::TextHAlign::Center, eng::TextVAlign::Center);
    label->setDimensions(win.width - 2 * kTextInset, kBarHeight);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({win.width / 2, kBarHeight / 2});
    bar->addChild(label);
    bar->runAction(eng::Sequence::create(eng::DelayTime::create(kShowSeconds),
                                         eng::FadeOut::create(kFadeSeconds), eng::RemoveSelf::create()));
    return bar;
}

}  // namespace

void install() {
    // Cleared so that a new run in the same process can show its own notice.
    shown() = false;
    eng::Director::instance().getScheduler().schedule([](float) { check(); }, checkTarget(), kCheckKey, 0,
                                                      false);
}

eng::Node* check() {
    if (shown() || progressKept()) return nullptr;
    eng::Scene* scene = eng::Director::instance().getRunningScene();
    // Returns before the flag is set, so a failure noticed before the first scene exists is still
    // reported once there is one.
    if (!scene) return nullptr;
    shown() = true;
    eng::logWarn("progress notice: the player folder cannot be written; progress of this run is not kept");
    eng::Node* notice = makeNotice(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(kTextId));
    scene->addChild(notice, kZOrder, kTag);
    return notice;
}

}  // namespace progress_notice
