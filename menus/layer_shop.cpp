/*
 * Shows a shop page whose single offer pays coins for watching a video. A tap on the row passes
 * through onOfferTap to showVideo, which marks the request in pending_; the host's answer comes
 * back as an event to localfunc_onKJEvent, which grants the reward only if shop_rules accepts it
 * for that mark. A timer clears the mark if no answer comes. Separately, look_ records how the
 * offer is drawn, and a poll once a second keeps it in step with the daily count and the host's
 * readiness until the day's videos are used up.
 */
#include "menus/layer_shop.h"

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/base/director.h"
#include "engine/platform/log.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_rules.h"
#include "frame/frame_widgets.h"
#include "frame/video_info_popup.h"
#include "frame/video_reward_popup.h"
#include "menus/home_rules.h"
#include "menus/page_widgets.h"
#include "services/bridge_ad.h"

namespace {

constexpr const char* kSheet = "Game_PngPlist/hmqz_hoop.plist";
constexpr const char* kCheckKey = "shop_check_video";
constexpr const char* kTimeoutKey = "shop_video_timeout";
constexpr const char* kPanelFrame = "hmqz_hoop02.png";
constexpr const char* kCoinFrame = "hmqz_hoop06.png";
constexpr const char* kAmountCoin = "hmqz_hoop07.png";
constexpr const char* kRibbonFrame = "hmqz_hoop09.png";
constexpr const char* kButtonOff = "hmqz_hoop20.png";
constexpr const char* kButtonOn = "hmqz_hoop21.png";
constexpr const char* kBadgeFrame = "hmqz_gbl14.png";
constexpr const char* kCloseIcon = "hmqz_gbl11.png";
constexpr int kTitleText = 35;
constexpr int kAmountText = 8;
constexpr float kRowHeight = 240;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

void play(const char* sound) {
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(sound, false);
}

eng::Label* label(const std::string& text, const std::string& font, int size) {
    return gdc()->localfunc_gdcGetLocaleLabel(text, font, size);
}

}  // namespace

xjqz_layer_shop::xjqz_layer_shop() = default;
xjqz_layer_shop::~xjqz_layer_shop() = default;

// The page is autoreleased before init, so a failed one needs no cleanup and yields null. On
// success the caller has to add it to a parent to keep it.
xjqz_layer_shop* xjqz_layer_shop::create(int use) {
    auto* page = new xjqz_layer_shop();
    page->autorelease();
    return page->init(use) ? page : nullptr;
}

eng::Scene* xjqz_layer_shop::localfunc_scene() {
    eng::Scene* scene = eng::Scene::create();
    if (xjqz_layer_shop* page = create(kHomeUse)) scene->addChild(page);
    return scene;
}

bool xjqz_layer_shop::init(int use) {
    if (!xjqz_win_root::init()) return false;
    use_ = use;
    auto* data = gdc();
    const int deviceClass = data->getDeviceClass();
    const eng::Size win = eng::Director::instance().getWinSize();
    setContentSize(win);
    data->localfunc_gdcAddRefOfPlist(kSheet);
    // Both the reward and the closing of a video are listened for, since either can settle the
    // request held in pending_.
    localfunc_addKJandler(std::string(events::kVideoReward), 1);
    localfunc_addKJandler(std::string(events::kVideoClosed), 1);

    // Must be set before localfunc_layerShopCreate, which builds the title bar with this height,
    // and before the list, which subtracts it.
    topBarHeight = deviceClass == 2 ? 210 : 130;
    localfunc_layerShopCreate(use);
    localfunc_addCoinLayer();
    // The coin display comes from the base class and may be absent. When present it takes this
    // page's frame, and its label moves 20 to the right.
    if (coinWidget) {
        coinWidget->loadTexture(kCoinFrame, eng::ui::TextureResType::PLIST);
        if (coinLabel) coinLabel->setPositionX(coinLabel->getPositionX() + 20);
        if (deviceClass == 2) coinWidget->setPositionY(75);
    }

    rowSize_ = {win.width, kRowHeight};
    pending_ = 0;
    // These stay null when the page opens with the day's videos used up, because buildOfferRow
    // then returns before creating them. Their users test for null, so the reset has to come
    // before that call.
    badge_ = nullptr;
    badgeLabel_ = nullptr;
    ribbon_ = nullptr;

    list_ = eng::ui::ListView::create();
    list_->setTouchEnabled(true);
    list_->setContentSize({rowSize_.width, win.height - topBarHeight - bottomBarHeight});
    list_->setPosition(0, bottomBarHeight - (deviceClass == 2 ? 10 : 0));
    list_->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    list_->setScrollBarEnabled(false);
    list_->setBounceEnabled(true);
    addChild(list_);

    buildOfferRow();
    // An invisible second row of the same size adds 240 of scroll length below the offer.
    auto* spare = eng::ui::Layout::create();
    spare->setContentSize(rowSize_);
    spare->setVisible(false);
    list_->pushBackCustomItem(spare);
    return true;
}

void xjqz_layer_shop::localfunc_layerShopCreate(int use) {
    const eng::Size win = eng::Director::instance().getWinSize();
    topBar =
        PageWidgets::titleBar(this, 1, topBarHeight, themeColour1, std::nullopt, kTitleText, boldFontName, 80)
            .bar;

    // Other uses stop after the title bar. Only the popup gets a bottom bar with a close button.
    if (use != kPopupUse) return;
    localfunc_addBottomButton();
    closeButton_ = PageWidgets::roundButton(kCloseIcon, FrameColours::colour(36));
    closeButton_->setPosition(win.width / 2, bottomBarHeight - 68);
    closeButton_->addClickEventListener([this](eng::Ref*) {
        play(sounds::kButton);
        // Removing the page can destroy it together with this listener, so nothing may follow this
        // call.
        removeFromParent();
    });
    bottomBar->addChild(closeButton_, 102);
}

void xjqz_layer_shop::localfunc_layerShopCreateTouch() {
    addChild(FrameWidgets::layout(eng::Director::instance().getWinSize(), {0, 0, 0}, 0, true), -1);
}

void xjqz_layer_shop::buildOfferRow() {
    auto* data = gdc();
    offerRow_ = eng::ui::Layout::create();
    offerRow_->setContentSize(rowSize_);
    offerRow_->setTouchEnabled(true);
    // Touches are passed on to the list as well, so a drag that starts on the row still scrolls
    // it.
    offerRow_->setPropagateTouchEvents(true);
    offerRow_->addTouchEventListener([this](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        // A finger lifted while a video is pending is ignored, which prevents a second request.
        // The positions are then compared, so that the end of a scroll does not count as a tap.
        if (type != eng::ui::Widget::TouchEventType::ENDED || pending_ == shop_rules::kPendingVideo) return;
        const eng::Vec2 a = offerRow_->getTouchBeganPosition();
        const eng::Vec2 b = offerRow_->getTouchEndPosition();
        if (home_rules::isTap(a.x, a.y, b.x, b.y)) onOfferTap();
    });
    list_->pushBackCustomItem(offerRow_);

    panel_ = eng::ui::ImageView::create(kPanelFrame, eng::ui::TextureResType::PLIST);
    // Device class 3 stretches the panel to 1200 by 202 as a nine-slice image. This has to happen
    // before the size is read into p, because the panel's contents are placed from it.
    if (data->getDeviceClass() == 3) {
        panel_->setScale9Enabled(true);
        panel_->ignoreContentAdaptWithSize(false);
        panel_->setContentSize({1200, 202});
    }
    // Keeps the panel's tint from reaching its children. setLook colours the background alone, so
    // the texts and the button keep their own colours.
    panel_->setCascadeColorEnabled(false);
    // The row is 240 high, so the panel's centre lies at 120 - 52 = 68 above its lower edge.
    panel_->setPosition(rowSize_.width / 2, rowSize_.height / 2 - 52);
    offerRow_->addChild(panel_);
    const eng::Size p = panel_->getContentSize();

    eng::Label* amount = label(std::to_string(data->localfunc_gdcGetWatchVideoCoin()), fontName, 50);
    amount->setAnchorPoint({0, 0.5f});
    amount->setPosition(105, p.height / 2);
    amount->enableShadow({0, 0, 0, 50}, {3, -3}, 0);
    panel_->addChild(amount);
    // The coin and the text are children of the amount and placed from its width, so a longer
    // number pushes both along. With an amount 100 wide they start at 130 and 260.
    const eng::Size a = amount->getContentSize();
    auto* coin = eng::Sprite::createWithSpriteFrameName(kAmountCoin);
    coin->setAnchorPoint({0, 0.5f});
    coin->setPosition(a.width + 30, a.height / 2);
    amount->addChild(coin);
    eng::Label* what = label(data->localfunc_gdcGetText(kAmountText), fontName, 50);
    what->setAnchorPoint({0, 0.5f});
    what->setHorizontalAlignment(eng::TextHAlign::Left);
    what->enableShadow({0, 0, 0, 50}, {3, -3}, 0);
    what->setPosition(a.width + 160, a.height / 2);
    amount->addChild(what);

    videoButton_ = eng::Sprite::createWithSpriteFrameName(kButtonOn);
    // Anchored at its right edge, so the button ends 35 short of the panel's right side whatever
    // the panel's width. On the 1200 wide panel that is 1165.
    videoButton_->setAnchorPoint({1, 0.5f});
    videoButton_->setPosition(p.width - 35, p.height / 2);
    panel_->addChild(videoButton_);

    const int count = data->getDailyWatchVideoCount();
    // Only the daily count matters to this test, so readiness is passed as false. A page that
    // opens exhausted gets no badge, no ribbon and no poll.
    if (shop_rules::offerLook(count, false) == shop_rules::OfferLook::Exhausted) {
        setLook(shop_rules::OfferLook::Exhausted);
        return;
    }
    badge_ = eng::Sprite::createWithSpriteFrameName(kBadgeFrame);
    badge_->setPosition(285, 125);
    badge_->setColor({247, 59, 141});
    videoButton_->addChild(badge_);
    badgeLabel_ = label(shop_rules::badgeText(count), boldFontName, 40);
    const eng::Size bs = badge_->getContentSize();
    badgeLabel_->setPosition(bs.width / 2, bs.height / 2);
    badge_->addChild(badgeLabel_);

    ribbon_ = eng::Sprite::createWithSpriteFrameName(kRibbonFrame);
    ribbon_->setPosition(p.width * 0.035f, p.height * 0.92f);
    ribbon_->setRotation(-36);
    panel_->addChild(ribbon_, 1);
    eng::Label* free = label("FREE", boldFontName, 29);
    const eng::Size rs = ribbon_->getContentSize();
    free->setPosition(rs.width / 2, rs.height / 2);
    ribbon_->addChild(free);

    eng::Label* ad = label("AD", boldFontName, 22);
    // Fully opaque: at half opacity the label cannot be read on the button.
    ad->setPosition(videoButton_->getContentSize().width / 2, 14);
    videoButton_->addChild(ad, 1);

    // Sets the look at once, so the offer is drawn correctly during the second before the first
    // poll.
    setLook(shop_rules::offerLook(count, xjqz_bridge_ad::localfunc_isVideoReady()));
    // The poll follows the host both ways, so a video that stops being ready is not offered.
    schedule([this](float dt) { localfunc_layerShopCheckVideo(dt); }, 1.0f, kCheckKey);
}

// The one place where the offer's appearance changes. Any look other than Ready gives the off
// button and the other panel tint and hides the badge and ribbon. The null checks matter, because
// the exhausted path calls this before those two exist.
void xjqz_layer_shop::setLook(shop_rules::OfferLook look) {
    look_ = look;
    const bool ready = look == shop_rules::OfferLook::Ready;
    if (videoButton_) videoButton_->setSpriteFrame(ready ? kButtonOn : kButtonOff);
    if (panel_ && panel_->getVirtualRenderer())
        panel_->getVirtualRenderer()->setColor(FrameColours::colour(ready ? 180 : 184));
    if (badge_) badge_->setVisible(ready);
    if (ribbon_) ribbon_->setVisible(ready);
}

void xjqz_layer_shop::localfunc_layerShopCheckVideo(float) {
    const shop_rules::OfferLook look =
        shop_rules::offerLook(gdc()->getDailyWatchVideoCount(), xjqz_bridge_ad::localfunc_isVideoReady());
    // Exhausted is final for this page. The poll stops without applying the newly computed look,
    // so an offer once closed does not open again while the page stays up.
    if (look_ == shop_rules::OfferLook::Exhausted) {
        unschedule(kCheckKey);
        return;
    }
    setLook(look);
    // Catches a count that reached its limit outside this page's own reward handling.
    if (look == shop_rules::OfferLook::Exhausted) unschedule(kCheckKey);
}

void xjqz_layer_shop::onOfferTap() {
    // The default of 1 means a player with no stored value counts as watching for the first time.
    const int firstWatch = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kFirstWatchVideo, 1);
    xjqz_music_ctrl::getInstance()->localfunc_mcButtonSound();
    switch (frame_rules::videoPress(xjqz_z_x_event_helper::getInstance()->networkAvailable, firstWatch,
                                    gdc()->getDailyWatchVideoCount(),
                                    xjqz_bridge_ad::localfunc_isVideoReady())) {
        case frame_rules::VideoPress::ClickOnly:
            break;
        case frame_rules::VideoPress::FirstTimePopup:
            // No video starts here. The popup gets showVideo as its callback, and the flag is
            // cleared as soon as the popup has been shown, whether or not a video follows.
            localfunc_showWinVideoFree();
            xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kFirstWatchVideo, 0);
            break;
        case frame_rules::VideoPress::ShowVideo:
            showVideo();
            break;
        case frame_rules::VideoPress::NotReadyMessage:
            VideoInfoPopup::showVideoNotReady();
            break;
    }
}

// Reached from a direct tap or from the first-time popup. Setting pending_ closes the row to
// further taps and lets localfunc_onKJEvent recognise the coming events as an answer to this page.
void xjqz_layer_shop::showVideo() {
    xjqz_bridge_ad::localfunc_showVideo();
    pending_ = shop_rules::kPendingVideo;
    // A host that never reports the video's end must not leave the offer dead.
    scheduleOnce([this](float) { pending_ = shop_rules::timedOut(pending_); }, shop_rules::kPendingTimeout,
                 kTimeoutKey);
}

void xjqz_layer_shop::localfunc_showWinVideoFree() {
    VideoInfoPopup::open(this, {infoBackdrop_, infoNode_, infoTimeline_}, kInfoWindowZ, false, fontName,
                         boldFontName, [this] { showVideo(); });
}

void xjqz_layer_shop::localfunc_createUIVideo() {
    eng::Node* owner = getParent() ? getParent() : this;
    // The window lies on the parent, above the page; its grant bursts coins on this page's widget,
    // so the press keeps the page alive.
    const eng::RefPtr<xjqz_layer_shop> self(this);
    // The amount is read when the window opens and handed back to the callback as coins, which
    // reports it to the host and plays the coin animation.
    VideoRewardPopup::open(owner, {videoRewardBackdrop, videoRewardNode, videoRewardTimeline},
                           gdc()->localfunc_gdcGetWatchVideoCoin(), fontName, boldFontName,
                           [self](int coins) {
                               xjqz_bridge_ad::localfunc_onTalkingDataReward(coins, "show_video");
                               self->localfunc_addCoinActions(nullptr);
                           });
}

void xjqz_layer_shop::localfunc_onKJEvent(const localstc_k_j_event& event) {
    // The decision rests on the event's name and the current mark together. The mark is replaced
    // before anything else happens, so a repeated event is judged against the new state.
    const shop_rules::VideoEvent v = shop_rules::onVideoEvent(event.name, pending_);
    pending_ = v.pendingAfter;
    // Once nothing is pending the timeout is cancelled, or it would still be running when a later
    // request begins.
    if (pending_ == 0) unschedule(kTimeoutKey);
    if (!v.grant) {
        if (event.name == events::kVideoReward)
            eng::logInfo("shop: a video it did not ask for pays nothing here");
        return;
    }
    localfunc_createUIVideo();
    gdc()->localfunc_gdcAddDailyWatchVideoCount();
    // Without a badge the page opened exhausted, so there is nothing left to redraw.
    if (!badgeLabel_) return;
    // Read again after the increment, so the badge and the limit test already include the video
    // just watched.
    const int count = gdc()->getDailyWatchVideoCount();
    if (shop_rules::offerLook(count, false) == shop_rules::OfferLook::Exhausted) {
        setLook(shop_rules::OfferLook::Exhausted);
        unschedule(kCheckKey);
    } else {
        // Only the badge's text changes here. Whether the next video is ready is left to the poll,
        // which goes on running.
        badgeLabel_->setString(shop_rules::badgeText(count));
    }
}
