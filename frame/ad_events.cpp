/*
 * Connects three named in-app events to the ad bridge and builds the curtain shown ahead of an
 * interstitial. handle() recognises the event by name, then acts only for a screen that sits
 * directly under the running scene. The curtain closes the loop: when its time is up it dispatches
 * the show-now event, which handle() answers without a readiness check.
 */
#include "frame/ad_events.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "frame/standin/label.h"
#include "frame/standin/widget.h"
#include "services/bridge_ad.h"

bool AdEvents::answersAdEvents(const eng::Node* screen) {
    const eng::Scene* running = eng::Director::instance().getRunningScene();
    return screen && running && screen->getParent() == running;
}

bool AdEvents::handle(const localstc_k_j_event& event, eng::Node* screen,
                      const std::function<void()>& createLoading) {
    const bool ifReady = event.name == events::kShowInterstitialIfReady;
    const bool now = event.name == events::kShowInterstitialNow;
    const bool curtain = event.name == events::kResumeAds;
    if (!ifReady && !now && !curtain) return false;
    // Still reports the event as handled, so the caller can tell it from events that are not about
    // ads.
    if (!answersAdEvents(screen)) return true;
    // An if-ready event with no interstitial ready matches neither branch: nothing is shown, yet
    // the result is true.
    if (now || (ifReady && xjqz_bridge_ad::localfunc_isInterstitialReady()))
        xjqz_bridge_ad::localfunc_showInterstritial(1, 0);
    else if (curtain && createLoading)
        createLoading();
    return true;
}

eng::Node* AdEvents::showCurtain(eng::Node* owner, const std::string& boldFont) {
    if (!owner || !xjqz_bridge_ad::localfunc_isInterstitialReady()) return nullptr;
    const eng::Size win = eng::Director::instance().getWinSize();
    auto* curtain = standin::Widget::createLayout(win, eng::Color3B::BLACK, kCurtainOpacity);
    curtain->setTouchEnabled(true);
    owner->addChild(curtain, kCurtainZ);
    const bool english = xjqz_game_data_ctrl::getInstance()->getLanguageType() == 1;
    auto* label = standin::Label::create(english ? "ADS Coming" : "       广告 时间\n\n感谢支持与观看^v^",
                                         boldFont, 50);
    label->setPosition(win.width / 2, win.height / 2);
    curtain->addChild(label);
    // After the one-second delay the event goes out first and the removal comes last, because
    // removing the curtain takes away the node that runs this sequence.
    curtain->runAction(
        eng::Sequence::create(eng::DelayTime::create(kCurtainTime), eng::CallFunc::create([] {
                                  xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(
                                      std::string(events::kShowInterstitialNow), "", 0);
                              }),
                              eng::RemoveSelf::create()));
    return curtain;
}
