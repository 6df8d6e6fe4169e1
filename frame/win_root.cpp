/*
 * Sets up a screen's shared state and passes most of the work on to the frame helpers, keeping the
 * nodes they build as raw pointers in members that later calls read. init() clears those pointers
 * and creates the backdrop, so it comes before the calls that build bars or slide panels. The coin
 * counter is constructed with the screen and its label and step members, and coin notifications
 * are forwarded to it. Slides and bounces are engine actions: the methods start them and return at
 * once.
 */
#include "frame/win_root.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/notification_center.h"
#include "engine/nodes/sprite.h"
#include "frame/ad_events.h"
#include "frame/ad_placeholder.h"
#include "frame/coin_burst.h"
#include "frame/coin_widget.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"
#include "frame/popup_slide.h"
#include "frame/video_reward_popup.h"

xjqz_win_root::xjqz_win_root() {
    // The callback captures `this`, so the registration must not outlive the screen; the
    // destructor removes it under the same name. Observing starts before init(), so a coin change
    // can arrive while there is no coin label yet.
    eng::NotificationCenter::instance().addObserver(
        this, notifications::kCoinChanged, [this](eng::Ref* sender) { localfunc_reloadCoin(sender); });
}

xjqz_win_root::~xjqz_win_root() {
    eng::NotificationCenter::instance().removeObserver(this, notifications::kCoinChanged);
}

bool xjqz_win_root::init() {
    for (std::string_view name :
         {events::kShowInterstitialIfReady, events::kResumeAds, events::kShowInterstitialNow})
        localfunc_addKJandler(std::string(name), 0);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    boldFontName = "Arial-BoldMT";
    fontName = "Arial";
    // Device class 2 gets the taller bar. localfunc_addCoinLayer centres the coin widget on half
    // this height, so 115 or 63.5 below the top bar's upper edge.
    topBarHeight = gdc->getDeviceClass() == 2 ? 230 : 127;
    bottomBarHeight = gdc->getBottomBarHeight();
    coinLabel = nullptr;
    bottomBar = nullptr;
    coinWidget = nullptr;
    topBar = nullptr;
    videoRewardBackdrop = nullptr;
    videoRewardNode = nullptr;
    videoRewardTimeline = nullptr;
    themeColour1 = FrameColours::colour(12);
    themeColour2 = FrameColours::colour(16);
    dimBackdrop = false;
    leaving_ = false;

    backdrop = FrameWidgets::layout(eng::Director::instance().getWinSize(), kBackdropColour, 255, true);
    addChild(backdrop);
    return true;
}

void xjqz_win_root::localfunc_onKJEvent(const localstc_k_j_event& event) {
    // The curtain is requested through the virtual method, so a subclass that overrides
    // localfunc_createUILoading shows its own.
    AdEvents::handle(event, this, [this] { localfunc_createUILoading(); });
}

void xjqz_win_root::localfunc_createUILoading() {
    AdEvents::showCurtain(this, boldFontName);
}

void xjqz_win_root::localfunc_createUIVideo(int coins) {
    // The callback ignores its number and only starts the coin burst, which does nothing on a
    // screen without a coin widget.
    VideoRewardPopup::open(this, {videoRewardBackdrop, videoRewardNode, videoRewardTimeline}, coins, fontName,
                           boldFontName, [this](int) { localfunc_addCoinActions(nullptr); });
}

void xjqz_win_root::localfunc_actionIn(eng::Node* panel) {
    PopupSlide::slideIn(panel, dimBackdrop ? backdrop : nullptr);
}

void xjqz_win_root::localfunc_actionOut(eng::Node* panel, bool remove) {
    // Set before the null check, so isLeaving() also holds for a screen that has no panel to
    // slide.
    leaving_ = true;
    if (backdrop) backdrop->runAction(eng::FadeTo::create(PopupSlide::kTime, 0));
    if (!panel) {
        // With no panel there is no slide to wait for, so the screen goes at once. Removal may
        // release this object, hence the return straight after it.
        if (remove) removeFromParent();
        return;
    }
    const float w = eng::Director::instance().getWinSize().width;
    // The move is relative: a panel at x 0 in a 720-wide window ends at 720. With `remove` set,
    // the removal is sequenced behind it, so the screen stays until the slide is over.
    auto* move = eng::EaseBackIn::create(eng::MoveBy::create(PopupSlide::kTime, {w, 0}));
    if (remove)
        panel->runAction(eng::Sequence::create(move, eng::CallFunc::create([this] { removeFromParent(); })));
    else
        panel->runAction(move);
}

void xjqz_win_root::localfunc_addCoinLayer() {
    if (!topBar) return;
    const float w = eng::Director::instance().getWinSize().width;
    // This is the window's right edge in the coordinates of an unscaled bar centred in the window,
    // less 30. A bar 640 wide in a 720 window starts at 40, so the edge is at (640 + 720) / 2 =
    // 680 and x is 650.
    const float x = (topBar->getBoundingBox().size.width + w) / 2 - 30;
    const float y = topBar->getContentSize().height - topBarHeight / 2;
    auto parts = CoinWidget::build(topBar, {x, y}, fontName, 50, [](eng::Ref*) {});
    coinWidget = parts.widget;
    coinLabel = parts.label;
    // Runs last because the counter works on coinLabel, which has to be stored first.
    localfunc_updateCoinSize();
}

void xjqz_win_root::localfunc_reloadCoin(eng::Ref*) {
    coinCounter_.reloadCoin();
}
void xjqz_win_root::localfunc_showAddCoinAni(int amount, bool animate) {
    coinCounter_.showAddCoinAni(amount, animate);
}
void xjqz_win_root::localfunc_updateCoinLabel(float dt) {
    coinCounter_.updateCoinLabel(dt);
}
void xjqz_win_root::localfunc_updateCoinSize() {
    coinCounter_.updateCoinSize();
}

void xjqz_win_root::localfunc_addCoinActions(eng::Node*) {
    if (coinWidget) CoinBurst::run(this, coinWidget->getChildByTag(frame_tags::kCoinIcon));
}

void xjqz_win_root::localfunc_addBottomButton() {
    const float w = eng::Director::instance().getWinSize().width;
    bottomBar = FrameWidgets::layout({w, bottomBarHeight}, FrameColours::colour(20), 255, false);
    addChild(bottomBar, kBottomBarZ);
    auto* line = FrameWidgets::layout({w, 3}, FrameColours::colour(24), 255, false);
    line->setPosition(0, bottomBarHeight);
    bottomBar->addChild(line);
    auto* apron = FrameWidgets::layout({w, 50}, FrameColours::colour(20), 255, false);
    // Anchored by its top edge at y 0, the strip hangs 50 below the bar and continues its colour
    // there.
    apron->setAnchorPoint({0, 1});
    bottomBar->addChild(apron);
    auto* caption =
        FrameWidgets::label(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(46), fontName, 50);
    caption->setTextColor({FrameColours::colour(28), 255});
    caption->setPosition(w / 2, 70);
    bottomBar->addChild(caption, 101, 1);
    AdPlaceholder::addBannerStandIn(bottomBar, caption, fontName);
}

void xjqz_win_root::localfunc_TipAction(eng::Node* node, float pause) {
    if (!node) return;
    struct Step {
        float dy, time;
    };
    // Each rise is followed by an equal fall, so the offsets add up to 0 and the node does not
    // drift however often the round repeats. The times add up to 0.84 s; with a pause of 1 s a
    // round takes 1.84 s.
    static constexpr Step kSteps[] = {{26, 0.13f}, {-26, 0.11f}, {21, 0.11f}, {-21, 0.09f},
                                      {16, 0.09f}, {-16, 0.07f}, {11, 0.07f}, {-11, 0.05f},
                                      {8, 0.05f},  {-8, 0.03f},  {4, 0.03f},  {-4, 0.01f}};
    std::vector<eng::FiniteTimeAction*> steps;
    for (const Step& s : kSteps) steps.push_back(eng::MoveBy::create(s.time, {0, s.dy}));
    steps.push_back(eng::DelayTime::create(pause));
    node->runAction(eng::RepeatForever::create(eng::Sequence::create(std::move(steps))));
}

eng::Node* xjqz_win_root::localfunc_createTipCircle(int count, bool bounce) {
    eng::Node* circle = eng::Node::create();
    circle->setName(frame_tags::kTipCircleName);
    auto* badge = eng::Sprite::createWithSpriteFrameName(frame_files::kTipCircle);
    badge->setScale(0.43f);
    badge->setColor({255, 42, 89});
    circle->addChild(badge);
    // A count of 0 or less leaves the badge without a number; the label still exists and can be
    // found by its name.
    auto* label = FrameWidgets::label(count > 0 ? std::to_string(count) : "", fontName, 30);
    label->setName(frame_tags::kTipLabelName);
    circle->addChild(label);
    // The bounce moves the parent node, so badge and number stay together.
    if (bounce) localfunc_TipAction(circle, 1.0f);
    return circle;
}

eng::ui::Text* xjqz_win_root::localfunc_transformText(eng::ui::Text* text, int textId) {
    if (!text) return nullptr;
    text->setFontName(boldFontName);
    // Id 0 keeps the string the text already has and changes only its font.
    if (textId != 0) text->setString(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(textId));
    return text;
}
