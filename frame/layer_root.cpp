/*
 * Runs the screen around a puzzle board: bars, coins, hints, videos, lessons, the win sequence and
 * the change to another scene. localfunc_LayerRoot_initWithId sets the position and sizes first,
 * then builds the controls from them, and afterwards button presses and events drive the layer. A
 * level win moves difficulty and level on at once and keeps the solved pair in savedDifficulty and
 * savedLevel. Three flags steer the flow: finishing_ admits one finish per board, leaving_ makes
 * the bar buttons ignore presses once a scene change starts, and videoAsked_ marks a video that
 * this layer requested.
 */
#include "frame/layer_root.h"

#include <array>
#include <utility>

#include "core/ad_spacing.h"
#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/settings_keys.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/notification_center.h"
#include "engine/platform/log.h"
#include "frame/ad_events.h"
#include "frame/bottom_bar.h"
#include "frame/coin_burst.h"
#include "frame/coin_widget.h"
#include "frame/control_fade.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_rules.h"
#include "frame/frame_screens.h"
#include "frame/frame_widgets.h"
#include "frame/level_finish.h"
#include "frame/level_share.h"
#include "frame/mistake_popup.h"
#include "frame/teaching_finger.h"
#include "frame/video_info_popup.h"
#include "services/bridge_ad.h"

namespace {

constexpr float kShareMargin = 20;
constexpr const char* kBadgeRefreshKey = "frame_badge_refresh";
constexpr int kChallengeTitleText = 542;
constexpr int kWordGameId = 800;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

std::string textOf(int id) {
    return gdc()->localfunc_gdcGetText(id);
}

}  // namespace

xjqz_layer_root::xjqz_layer_root() {
    eng::NotificationCenter::instance().addObserver(
        this, notifications::kCoinChanged,
        [this](eng::Ref* sender) { localfunc_LayerRoot_reloadCoin(sender); });
}

xjqz_layer_root::~xjqz_layer_root() {
    // Pairs with the constructor. The observer's lambda holds `this`, so a coin change after
    // destruction would otherwise call into a dead layer.
    eng::NotificationCenter::instance().removeObserver(this, notifications::kCoinChanged);
}

bool xjqz_layer_root::init() {
    // Nothing is built here, because the screen depends on the ids that
    // localfunc_LayerRoot_initWithId receives.
    return true;
}

bool xjqz_layer_root::localfunc_LayerRoot_initWithId(int g, int d, int l) {
    if (!init()) return false;
    // localfunc_onKJEvent takes the two video events itself and hands the others to AdEvents.
    for (std::string_view name :
         {events::kVideoReward, events::kVideoClosed, events::kShowInterstitialIfReady, events::kResumeAds,
          events::kShowInterstitialNow})
        localfunc_addKJandler(std::string(name), 0);
    gameId = g;
    difficulty = d;
    level = l;
    isChallenge = false;
    teachingState = false;
    // Cleared before the builders run, since later code tests several of these pointers for null
    // to learn whether a control exists.
    homeButton = pauseButton = videoButton = resetButton = hintButton = nullptr;
    coinWidget = nullptr;
    videoCountLabel = nullptr;
    teachingFinger = nullptr;
    videoInfoBackdrop = videoRewardBackdrop = nullptr;
    videoInfoNode = videoRewardNode = nullptr;
    videoInfoTimeline = videoRewardTimeline = nullptr;
    finishing_ = false;
    leaving_ = false;
    videoAsked_ = false;

    // The heights and font names have to be set before the bars are built, because the builders
    // place and label everything from them. The top bar is 130 high, 160 for device class 3 and
    // 230 for class 2.
    topBarHeight = 130;
    bottomBarHeight = gdc()->getBottomBarHeight();
    if (gdc()->getDeviceClass() == 3) topBarHeight = 160;
    if (gdc()->getDeviceClass() == 2) topBarHeight = 230;
    boldFontName = "Arial-BoldMT";
    fontName = "Arial";
    // Difficulty 199 is still an ordinary one and 200 is a challenge. This has to be known before
    // localfunc_LayerRoot_refreshLevelData, which would otherwise store a challenge as the
    // player's current level.
    isChallenge = difficulty > 199;

    localfunc_LayerRoot_createTopButton();
    localfunc_LayerRoot_addBottomButton();
    localfunc_LayerRoot_refreshLevelData();

    // Added after the bars, yet its depth comes from frame_z and not from the order of adding. It
    // doesn't swallow touches.
    background =
        FrameWidgets::layout(eng::Director::instance().getWinSize(), FrameColours::colour(4), 255, false);
    addChild(background, frame_z::kBackground);

    // Comes before localfunc_LayerRoot_refreshLevelString, which shows the controls, the share
    // button among them.
    buildShareSkipAndCaption();

    sceneAnimation = xjqz_scene_animation::create();
    if (sceneAnimation) addChild(sceneAnimation, frame_z::kTransition);

    xjqz_bridge_ad::localfunc_showAds();
    localfunc_LayerRoot_refreshLevelString();
    // Opens the screen by uncovering it. With `cover` false no scene change is scheduled and
    // leaving_ stays false.
    localfunc_LayerRoot_showChangeSceneAni(false, ETYPEQZ_SCENE_DATA::NoChange, 0, false, "");
    return true;
}

// Wraps a button's handler so that leaving_ is read at each press and not when the button is
// built. The buttons outlast the start of a scene change by kSceneChangeDelay, and a press in that
// time could otherwise open a popup or start a second change.
eng::ui::Widget::ClickCallback xjqz_layer_root::whileStaying(std::function<void()> handler) {
    return [this, handler = std::move(handler)](eng::Ref*) {
        if (!leaving_) handler();
    };
}

// ---- Position --------------------------------------------------------------------------------

void xjqz_layer_root::localfunc_LayerRoot_refreshLevelData() {
    // levelId is derived from the three position fields, so it goes stale unless this method runs
    // after a change to any of them.
    levelId = gdc()->localfunc_gdcGetLevelId(gameId, difficulty, level);
    localfunc_LayerRoot_saveLevel();
}

void xjqz_layer_root::localfunc_LayerRoot_saveLevel() {
    if (!isChallenge) gdc()->localfunc_gdcSetCurrentLevelData(gameId, difficulty, level);
}

void xjqz_layer_root::localfunc_LayerRoot_resetGameData() {
    // Takes back the advance made in localfunc_LayerRoot_showGameWinLayer: after a win at {1, 10}
    // the position is {1, 11}, and this returns it to {1, 10} and stores that. The saved pair is
    // filled by that method, so a win has to come first.
    difficulty = savedDifficulty;
    level = savedLevel;
    localfunc_LayerRoot_refreshLevelData();
}

void xjqz_layer_root::localfunc_LayerRoot_refreshLevelString() {
    // The popup's next, replay and continue come through here before the next board is built.
    finishing_ = false;
    // Stays empty in a challenge, where the title uses the challenge text. It also stays empty for
    // a difficulty without a name, and level 7 is then titled "-7".
    std::string name;
    if (!isChallenge) {
        const localstc_mode_info* mode = gdc()->localfunc_gdcGetModeInfoByGameId(gameId);
        if (mode && difficulty >= 0 && static_cast<std::size_t>(difficulty) < mode->difficultyNames.size())
            name = textOf(mode->difficultyNames[static_cast<std::size_t>(difficulty)]);
        else
            eng::logWarn("frame: game ", gameId, " has no name for difficulty ", difficulty);
    }
    if (titleLabel)
        titleLabel->setString(frame_rules::levelTitle(isChallenge, textOf(kChallengeTitleText), name, level));
    // During a lesson the bottom controls stay hidden; localfunc_LayerRoot_setSkipStste brings
    // them back when the lesson ends.
    if (!teachingState) localfunc_LayerRoot_showButtonBottom(true);
}

// ---- Events ----------------------------------------------------------------------------------

void xjqz_layer_root::localfunc_onKJEvent(const localstc_k_j_event& event) {
    // A closed video ends the request, so a later reward that belongs to another page isn't taken
    // for this layer's own.
    if (event.name == events::kVideoClosed) {
        videoAsked_ = false;
        return;
    }
    if (event.name == events::kVideoReward) {
        // A video the frame asked for pays here whatever is open over the board; another one pays
        // here only while no page that asks for videos of its own (shop, challenge result) is open.
        const bool asked = std::exchange(videoAsked_, false);
        // The flag was cleared as it was read, so one request vouches for one reward.
        if (asked || (!getChildByTag(frame_tags::kShop) && !getChildByTag(frame_tags::kChallengeOver))) {
            localfunc_LayerRoot_createUIVideo();
            gdc()->localfunc_gdcAddDailyWatchVideoCount();
        }
        // The shop and the challenge result count their video after this handler in the same
        // drain, so the badge reads the count once the drain is over.
        scheduleOnce([this](float) { bar_.refreshVideoBadge(); }, 0, kBadgeRefreshKey);
        return;
    }
    // The loading curtain goes along as a callback, to be drawn if the event calls for it.
    AdEvents::handle(event, this, [this] { localfunc_LayerRoot_createUILoading(); });
}

// ---- Bars ------------------------------------------------------------------------------------

void xjqz_layer_root::localfunc_LayerRoot_createTopButton() {
    const eng::Size win = eng::Director::instance().getWinSize();
    auto* bar = FrameWidgets::container({win.width, topBarHeight});
    // The bar's origin lies its own height below the window's top: in a window 2000 high, a bar of
    // 130 starts at 1870.
    bar->setPosition(0, win.height - topBarHeight);
    addChild(bar, frame_z::kTopBar);

    auto* strip = FrameWidgets::layout({win.width, 3}, FrameColours::colour(76), 255, false);
    bar->addChild(strip);

    const bool tall = gdc()->getDeviceClass() == 2;
    // In the 230 high bar of class 2 the contents sit at 75, below the middle at 115. The other
    // classes centre them, for example at 65 in a bar of 130.
    const float y = tall ? 75 : topBarHeight / 2;
    // Created empty; localfunc_LayerRoot_refreshLevelString writes the text once the position is
    // known.
    titleLabel = FrameWidgets::label("", boldFontName, 50);
    titleLabel->setTextColor({FrameColours::colour(80), 255});
    // Anchored at its left edge, so a longer title grows to the right and its start stays at 29.
    titleLabel->setAnchorPoint({0, 0.5f});
    titleLabel->setHorizontalAlignment(eng::TextHAlign::Left);
    titleLabel->setPosition(29, y);
    bar->addChild(titleLabel, 5);

    auto parts = CoinWidget::build(bar, {win.width - 30, y}, fontName, 46, whileStaying([this] {
                                       playEffect(sounds::kButton);
                                       localfunc_LayerRoot_createShopLayer();
                                   }));
    coinWidget = parts.widget;
    coinLabel = parts.label;
    localfunc_LayerRoot_updateCoinSize();
}

void xjqz_layer_root::localfunc_LayerRoot_addBottomButton() {
    // The handlers go in as home, pause, video, reset, and the buttons are read back below by the
    // same order. Changing one side alone would tie a field to the wrong button.
    const BottomBar::Row row = BottomBar::build(
        this, bottomBarHeight, fontName, boldFontName,
        {whileStaying([this] {
             playEffect(sounds::kButton);
             localfunc_LayerRoot_showChangeSceneAni(true, ETYPEQZ_SCENE_DATA::Home, 0, false, "");
         }),
         whileStaying([this] { onPauseButtonPress(); }), whileStaying([this] { onVideoButtonPress(); }),
         whileStaying([this] { onResetButtonPress(); })});
    bottomBar = row.bar;
    homeButton = row.buttons[0];
    pauseButton = row.buttons[1];
    videoButton = row.buttons[2];
    resetButton = row.buttons[3];
    bar_.startVideoBadge(fontName);
    // Comes last because the hint's place is taken from the finished row.
    buildHintNode(row.y, row.hintX);
}

void xjqz_layer_root::buildHintNode(float y, float x) {
    bar_.buildHint(x, y, fontName, boldFontName, whileStaying([this] {
                       playEffect(sounds::kHint);
                       localfunc_LayerRoot_useHint();
                   }));
}

void xjqz_layer_root::localfunc_LayerRoot_hideButtonBottom(bool animate) {
    // Has to name the same controls as localfunc_LayerRoot_showButtonBottom; one missing there
    // would stay hidden after a finish or a lesson.
    ControlFade::hide({homeButton, pauseButton, videoButton, resetButton, hintButton, shareButton}, animate);
}

void xjqz_layer_root::localfunc_LayerRoot_showButtonBottom(bool animate) {
    ControlFade::show({homeButton, pauseButton, videoButton, resetButton, hintButton, shareButton}, animate);
    // A challenge has no pause.
    if (isChallenge && pauseButton) pauseButton->setVisible(false);
}

void xjqz_layer_root::localfunc_LayerRoot_hideButtonShareAndCoin() {
    // Fades the coin widget alone. The share button comes and goes with the bottom controls.
    if (coinWidget) coinWidget->runAction(eng::FadeTo::create(ControlFade::kFadeSeconds, 0));
}

void xjqz_layer_root::localfunc_LayerRoot_showButtonShareAndCoin() {
    if (!coinWidget) return;
    // Starts from fully clear, so the fade in is seen even if the widget was already visible.
    coinWidget->setOpacity(0);
    coinWidget->runAction(eng::FadeTo::create(ControlFade::kFadeSeconds, 255));
}

// ---- Coins -----------------------------------------------------------------------------------

void xjqz_layer_root::localfunc_LayerRoot_reloadCoin(eng::Ref*) {
    // This and the next three coin methods pass straight to coinCounter_, which does the counting
    // for the layer.
    coinCounter_.reloadCoin();
}
void xjqz_layer_root::localfunc_LayerRoot_showAddCoinAni(int amount, bool animate) {
    coinCounter_.showAddCoinAni(amount, animate);
}
void xjqz_layer_root::localfunc_LayerRoot_updateCoinLabel(float dt) {
    coinCounter_.updateCoinLabel(dt);
}
void xjqz_layer_root::localfunc_LayerRoot_updateCoinSize() {
    coinCounter_.updateCoinSize();
}
void xjqz_layer_root::localfunc_LayerRoot_addCoinActions(eng::Node* target) {
    CoinBurst::run(this, target);
}

// ---- Hints, videos, shop ---------------------------------------------------------------------

bool xjqz_layer_root::localfunc_LayerRoot_canUseHint() {
    // Takes the payment as well as answering: true means the coins are already gone, so the caller
    // has to give the hint. A balance of 30 against a cost of 50 takes nothing, opens the shop and
    // returns false.
    const int cost = gdc()->localfunc_gdcGetHintCost();
    const auto payment = frame_rules::hintPayment(gdc()->localfunc_gdcGetCoin(), cost);
    if (payment.openShop) {
        localfunc_LayerRoot_createShopLayer();
        return false;
    }
    // The cost was read once at the top, so the check, the deduction and the report use the same
    // number.
    gdc()->localfunc_gdcSubCoin(cost);
    // The report names the place as game, difficulty and level, such as "1_2_7".
    xjqz_bridge_ad::localfunc_onTalkingDataPurchase(
        cost, 1, std::to_string(gameId) + "_" + std::to_string(difficulty) + "_" + std::to_string(level));
    return true;
}

void xjqz_layer_root::localfunc_LayerRoot_createShopLayer() {
    // The tag marks an open shop, so repeated presses don't stack a second one.
    if (getChildByTag(frame_tags::kShop)) return;
    const FrameScreens& screens = FrameScreens::current();
    // Tested before the call because calling an empty std::function throws.
    eng::Node* shop = screens.shop ? screens.shop() : nullptr;
    if (!shop) {
        eng::logWarn("frame: no shop page is registered");
        return;
    }
    addChild(shop, frame_z::kShop, frame_tags::kShop);
    // Runs after addChild, so the shop already has its parent when this step works on it.
    if (screens.shopAdded) screens.shopAdded(shop);
}

void xjqz_layer_root::localfunc_LayerRoot_checkHintSecond(float) {
    // This and the next three methods hand the hint and video controls over to bar_.
    bar_.checkHintSale();
}

void xjqz_layer_root::localfunc_LayerRoot_setHintState(bool on) {
    bar_.setHintState(on);
}

void xjqz_layer_root::localfunc_LayerRoot_checkVideoBtnState(bool ready) {
    bar_.showVideoIcon(ready);
}

void xjqz_layer_root::localfunc_LayerRoot_checkVideo(float) {
    bar_.pollVideo();
}

void xjqz_layer_root::onVideoButtonPress() {
    playEffect(sounds::kButton);
    // The default of 1 makes a player with no stored value count as new.
    const int firstWatch = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kFirstWatchVideo, 1);
    const auto press =
        frame_rules::videoPress(xjqz_z_x_event_helper::getInstance()->networkAvailable, firstWatch,
                                gdc()->getDailyWatchVideoCount(), xjqz_bridge_ad::localfunc_isVideoReady());
    switch (press) {
        case frame_rules::VideoPress::ClickOnly:
            break;
        case frame_rules::VideoPress::FirstTimePopup:
            // The popup replaces the video on this press. The mark is then removed and 0 stored,
            // so later presses go by the day's count and by whether a video is ready.
            localfunc_LayerRoot_createVideoFreeUI();
            if (videoButton) videoButton->removeChildByName(frame_tags::kFirstVideoMarkName);
            xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kFirstWatchVideo, 0);
            break;
        case frame_rules::VideoPress::ShowVideo:
            // Set before the call, so an event that arrives while the video is being shown already
            // finds the request.
            videoAsked_ = true;
            xjqz_bridge_ad::localfunc_showVideo();
            break;
        case frame_rules::VideoPress::NotReadyMessage:
            VideoInfoPopup::showVideoNotReady();
            break;
    }
}

void xjqz_layer_root::localfunc_LayerRoot_createVideoFreeUI() {
    // The popup's callback makes the same request as a direct press, so its reward is also paid
    // when the shop is open.
    bar_.openVideoInfo(fontName, boldFontName, [this] {
        videoAsked_ = true;
        xjqz_bridge_ad::localfunc_showVideo();
    });
}

void xjqz_layer_root::localfunc_LayerRoot_createUIVideo() {
    // The callback reports the coins and starts the burst at the coin icon; it doesn't change the
    // balance itself.
    bar_.openVideoReward(gdc()->localfunc_gdcGetWatchVideoCoin(), fontName, boldFontName, [this](int coins) {
        xjqz_bridge_ad::localfunc_onTalkingDataReward(coins, "show_video");
        if (coinWidget) localfunc_LayerRoot_addCoinActions(coinWidget->getChildByTag(frame_tags::kCoinIcon));
    });
}

// ---- Finish ----------------------------------------------------------------------------------

void xjqz_layer_root::localfunc_LayerRoot_gameFinish(float delay) {
    // A board may report its win more than once. The first report holds finishing_ until
    // localfunc_LayerRoot_refreshLevelString clears it, so the position advances once and one
    // popup opens.
    if (finishing_) {
        eng::logWarn("frame: a second finish of level ", level, " ignored");
        return;
    }
    finishing_ = true;
    // A lesson still on at the win (a teaching level won by hints) ends here, as the skip button
    // ends it, so the next level opens with its own controls and without this lesson's rules.
    if (teachingState) localfunc_LayerRoot_setSkipStste(false);
    // Has to follow the end of the lesson above, which shows these controls again; in the other
    // order they would be visible behind the result.
    localfunc_LayerRoot_hideButtonBottom(true);
    localfunc_LayerRoot_hideButtonCustom(true);
    // The position doesn't move before this delay ends, so the finish check and the popup both get
    // the solved level.
    runAction(eng::delayThenCall(delay, [this] {
        if (isChallenge)
            localfunc_LayerRoot_showChallengeOverLayer();
        else
            localfunc_LayerRoot_showGameWinLayer(
                gdc()->localfunc_gdcIsDifficultyFinish(gameId, difficulty, level));
    }));
}

void xjqz_layer_root::localfunc_LayerRoot_showGameWinLayer(bool difficultyFinished) {
    runAction(eng::delayThenCall(0.1f, [] { playEffect(sounds::kLevelWin); }));
    const FrameScreens& screens = FrameScreens::current();
    // Built before the position moves on below; later it would be given the next level.
    if (eng::Node* popup = screens.gameOver ? screens.gameOver(gameId, difficulty, level) : nullptr)
        addChild(popup, frame_z::kResultPopup, frame_tags::kGameOver);
    else
        eng::logWarn("frame: no level-complete popup is registered");

    // Keeps the solved level for localfunc_LayerRoot_resetGameData, since the fields are
    // overwritten next.
    savedDifficulty = difficulty;
    savedLevel = level;
    const frame_rules::Position next = LevelFinish::next(gameId, {difficulty, level}, difficultyFinished);
    difficulty = next.difficulty;
    level = next.level;
    // Stores the new position now and not at the popup's press, while the solved board is still on
    // screen.
    localfunc_LayerRoot_refreshLevelData();
    // Receives the level after the advance, so this call can't be moved above it without changing
    // what is recorded.
    LevelFinish::recordWin(gameId, level);

    // Gives the popup time on screen first. The ad is asked for before the rating.
    runAction(eng::delayThenCall(kFinishPopupCheckDelay, [this] {
        askInterstitialIfSpaced();
        LevelFinish::askRating(this);
    }));
}

void xjqz_layer_root::localfunc_LayerRoot_showChallengeOverLayer() {
    const FrameScreens& screens = FrameScreens::current();
    // Unlike a level win, this neither advances nor stores a position. The coins arrive through
    // the callback, so opening the popup pays nothing yet.
    eng::Node* popup =
        screens.challengeOver
            ? screens.challengeOver(gameId, difficulty, level,
                                    [this](int coins) { localfunc_LayerRoot_addFixedCoin(coins); })
            : nullptr;
    if (popup)
        addChild(popup, frame_z::kResultPopup, frame_tags::kChallengeOver);
    else
        eng::logWarn("frame: no challenge result is registered");
}

// The challenge counts as done in the same save as its reward, at the popup's press: a game closed
// while the popup shows leaves it neither done nor paid, so it is played and paid once.
void xjqz_layer_root::localfunc_LayerRoot_addFixedCoin(int coins) {
    gdc()->localfunc_gdcSaveTogether([this, coins] {
        gdc()->localfunc_gdcFinishChallenge(gameId);
        gdc()->localfunc_gdcAddCoin(coins);
    });
    if (coinWidget) localfunc_LayerRoot_addCoinActions(coinWidget->getChildByTag(frame_tags::kCoinIcon));
    // Stored ahead of the delayed change, so the value is in place when the home scene is built.
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kIsFromChallenge, true);
    runAction(eng::delayThenCall(kChallengeHomeDelay, [this] {
        localfunc_LayerRoot_showChangeSceneAni(true, ETYPEQZ_SCENE_DATA::Home, 0, false, "");
    }));
}

// ---- Teaching, reset, pause, share, curtain, scene change ------------------------------------

void xjqz_layer_root::buildShareSkipAndCaption() {
    const eng::Size win = eng::Director::instance().getWinSize();
    const int deviceClass = gdc()->getDeviceClass();
    // Used for classes 2 and 3 only: in a window 2000 high, class 3 gets 1686 and class 2 gets
    // 1562. Other classes set the share button 220 and the skip button 284 below the top.
    const float classY = deviceClass == 3 ? win.height - 314 : win.height - 438;

    shareButton = FrameWidgets::button(frame_files::kShareButton, {180, 84});
    // Lets the caption fade together with the button when ControlFade changes its opacity.
    shareButton->setCascadeOpacityEnabled(true);
    shareButton->setAnchorPoint({1, 0.5f});
    shareButton->setTouchEnabled(true);
    // Its right end stays a margin inside the design area, so the whole pill and caption show.
    shareButton->setPosition(win.width - kShareMargin,
                             deviceClass == 3 || deviceClass == 2 ? classY : win.height - 220);
    shareButton->addClickEventListener(whileStaying([this] {
        playEffect(sounds::kButton);
        localfunc_LayerRoot_shareFriend();
    }));
    auto* shareLabel = FrameWidgets::label(textOf(95), boldFontName, 32);
    // Centred on the pill, clear of both its round ends.
    shareLabel->setPosition(shareButton->getContentSize().width / 2,
                            shareButton->getContentSize().height / 2);
    shareLabel->setTextColor({FrameColours::wordColour(16), 255});
    if (gdc()->getLanguageType() == 1) {
        shareLabel->setHorizontalAlignment(eng::TextHAlign::Center);
        shareLabel->setLineHeight(35);
    }
    shareButton->addChild(shareLabel, 1, 1);
    addChild(shareButton, frame_z::kControls);

    // Starts hidden. switchTeachingState swaps it with the share button, which stands in nearly
    // the same place.
    skipButton = FrameWidgets::button(frame_files::kSkipButton, {240, 100});
    skipButton->setVisible(false);
    skipButton->setAnchorPoint({1, 0.5f});
    skipButton->setTouchEnabled(true);
    skipButton->setPosition(win.width - 40, deviceClass == 3 || deviceClass == 2 ? classY : win.height - 284);
    skipButton->addClickEventListener(whileStaying([this] {
        playEffect(sounds::kButton);
        localfunc_LayerRoot_setSkipStste(false);
    }));
    auto* skipLabel = FrameWidgets::label(textOf(65), boldFontName, 50);
    // The middle of the 240 by 100 button.
    skipLabel->setPosition(120, 50);
    skipButton->addChild(skipLabel, 1);
    addChild(skipButton, frame_z::kTeaching);

    teachingCaption = FrameWidgets::label(textOf(66), boldFontName, 80);
    teachingCaption->setVisible(false);
    // Measured from the skip button, so the caption follows it to the height chosen for the device
    // class.
    teachingCaption->setPosition(win.width / 2, skipButton->getPositionY() + 50);
    teachingCaption->setTextColor({FrameColours::colour(176), 255});
    addChild(teachingCaption, frame_z::kTeaching);
}

void xjqz_layer_root::localfunc_LayerRoot_setSkipStste(bool on) {
    // A call that changes nothing stops here, so ending a lesson twice doesn't run
    // localfunc_LayerRoot_skipTeaching twice.
    if (!switchTeachingState(on)) return;
    if (on) {
        // A lesson starts with the controls gone at once, while its end fades them back in.
        localfunc_LayerRoot_hideButtonBottom(false);
    } else {
        localfunc_LayerRoot_showButtonBottom(true);
        // Called last, when teachingState is already false and the controls are on their way back.
        localfunc_LayerRoot_skipTeaching();
    }
}

void xjqz_layer_root::localfunc_LayerRoot_createTeachingFinger() {
    // Overwrites the pointer, so an earlier finger has to go through removeTeachingFinger first;
    // afterwards this class can no longer reach it.
    teachingFinger = TeachingFinger::create(this, frame_z::kFinger);
}

// Returns whether the state changed. It swaps the share button for the skip button and caption,
// and leaves the bottom controls to the caller.
bool xjqz_layer_root::switchTeachingState(bool on) {
    if (on == teachingState) return false;
    teachingState = on;
    if (shareButton) shareButton->setVisible(!on);
    if (skipButton) skipButton->setVisible(on);
    if (teachingCaption) teachingCaption->setVisible(on);
    return true;
}

void xjqz_layer_root::removeTeachingFinger() {
    if (!teachingFinger) return;
    teachingFinger->stopAllActions();
    teachingFinger->removeFromParent();
    // The null tells the demo methods that there is no finger, and keeps them from using a removed
    // node.
    teachingFinger = nullptr;
}

void xjqz_layer_root::runFingerDemo(eng::Vec2 from, eng::FiniteTimeAction* move) {
    if (!teachingFinger) return;
    // Ends the previous demo first; two loops at once would both move the finger.
    teachingFinger->stopAllActions();
    teachingFinger->runAction(TeachingFinger::dragLoop(from, move));
}

eng::EventListenerTouchOneByOne* xjqz_layer_root::listenToTouches(TouchHandlers handlers) {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // A touch that `began` accepts stops at this layer and doesn't reach what lies below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    listener->onTouchCancelled = std::move(handlers.cancelled);
    // Priority follows the layer's place in the scene graph, so buttons drawn above the board get
    // a touch first.
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, this);
    return listener;
}

void xjqz_layer_root::boardBuilt(bool teaches, const std::function<void()>& lesson) {
    // A teaching level without a lesson function falls back to the normal controls, so the player
    // isn't left without them.
    if (teaches && lesson)
        lesson();
    else
        localfunc_LayerRoot_showButtonCustom(true);
}

eng::ActionInterval* xjqz_layer_root::fingerTapLoop(eng::Vec2 at) {
    // Null when there is no finger, so callers have to test the result before running it.
    if (!teachingFinger) return nullptr;
    return TeachingFinger::tapLoop(at);
}

void xjqz_layer_root::runFingerTapDemo(eng::Vec2 at, float wait) {
    if (!teachingFinger) return;
    // Also drops a wait still pending from an earlier call, so that its tap loop doesn't start
    // later on top of this one.
    teachingFinger->stopAllActions();
    teachingFinger->runAction(eng::delayThenCall(wait, [this, at] {
        // Checked again because the wait lies between the first test and this point.
        if (!teachingFinger) return;
        if (eng::ActionInterval* loop = fingerTapLoop(at)) teachingFinger->runAction(loop);
    }));
}

eng::FiniteTimeAction* xjqz_layer_root::localfunc_LayerRoot_playFingerAni(int order) {
    if (!teachingFinger) return nullptr;
    return TeachingFinger::pressAnimation(order);
}

void xjqz_layer_root::onResetButtonPress() {
    playEffect(sounds::kButton);
    // The first reset press ever opens the explanation instead of resetting, and the stored false
    // makes later presses reset at once. That first press doesn't ask for an ad either.
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kGameFirstRefresh, true)) {
        localfunc_LayerRoot_createUIRefresh();
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kGameFirstRefresh, false);
        return;
    }
    // The board is reset before the ad is asked for, so the player comes back to a fresh level.
    localfunc_LayerRoot_resetLevel();
    askInterstitialIfSpaced();
}

void xjqz_layer_root::localfunc_LayerRoot_createUIRefresh() {
    MistakePopup::Texts texts;
    // The running screen knows its game, also in a challenge, where the player data's current
    // position stays on the last classic level.
    texts.message = gameId == kWordGameId ? 507 : 502;
    // Nothing is reset while the popup is open; the level restarts when the popup calls back.
    MistakePopup::open(this, frame_z::kTopmost, texts, fontName, boldFontName, nullptr,
                       [this] { localfunc_LayerRoot_resetLevel(); });
}

void xjqz_layer_root::onPauseButtonPress() {
    playEffect(sounds::kButton);
    // The tag keeps a second press from stacking another pause popup, though its sound has already
    // played.
    if (getChildByTag(frame_tags::kPause)) return;
    const FrameScreens& screens = FrameScreens::current();
    if (eng::Node* pause = screens.pause ? screens.pause() : nullptr)
        addChild(pause, frame_z::kPause, frame_tags::kPause);
    else
        eng::logWarn("frame: no pause popup is registered");
}

void xjqz_layer_root::localfunc_LayerRoot_shareFriend() {
    LevelShare::share(this, topBarHeight, bottomBarHeight);
}

void xjqz_layer_root::localfunc_LayerRoot_createUILoading() {
    AdEvents::showCurtain(this, boldFontName);
}

// Works from `cover` and `target` alone; the unnamed arguments are accepted and ignored.
void xjqz_layer_root::localfunc_LayerRoot_showChangeSceneAni(bool cover, ETYPEQZ_SCENE_DATA target, int, bool,
                                                             const std::string&) {
    // NoChange counts as known although it has no scene, so covering without leaving is allowed.
    const bool known = target == ETYPEQZ_SCENE_DATA::Home || target == ETYPEQZ_SCENE_DATA::Levels ||
                       target == ETYPEQZ_SCENE_DATA::Difficultys || target == ETYPEQZ_SCENE_DATA::NoChange;
    if (cover && !known) {
        // Covering without a scene to go to would leave a dead screen.
        eng::logWarn("frame: unknown scene target ", static_cast<int>(target), ", revealing instead");
        cover = false;
    }
    if (sceneAnimation) sceneAnimation->localfunc_sAniShowChangeSceneAction(cover);
    // A reveal, or a cover with NoChange, ends with the animation and leaves the buttons working.
    if (!cover || target == ETYPEQZ_SCENE_DATA::NoChange) return;
    // Set before the delay starts, so presses are ignored while the cover closes.
    leaving_ = true;
    // Waits for the cover to close before the scenes are swapped. `target` is copied into the
    // callback, while gameId and difficulty are read when it runs.
    runAction(eng::delayThenCall(frame_rules::kSceneChangeDelay, [this, target] {
        const FrameScreens& s = FrameScreens::current();
        eng::Scene* scene = nullptr;
        if (target == ETYPEQZ_SCENE_DATA::Home && s.home) scene = s.home(0, false);
        if (target == ETYPEQZ_SCENE_DATA::Levels && s.levels) scene = s.levels(gameId, difficulty);
        if (target == ETYPEQZ_SCENE_DATA::Difficultys && s.difficultys)
            scene = s.difficultys(gameId, difficulty, true);
        if (scene)
            eng::Director::instance().replaceScene(scene);
        else
            eng::logWarn("frame: no scene is registered for target ", static_cast<int>(target));
    }));
}
