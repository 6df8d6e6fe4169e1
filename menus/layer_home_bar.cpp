// The home's top bar (level ring, chest, daily challenge button, coins) and tab bar.
#include <random>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/settings_keys.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/progress_timer.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "menus/home_bar_rules.h"
#include "menus/home_pages.h"
#include "menus/layer_home.h"
#include "menus/menu_keys.h"

namespace hb = home_bar_rules;

namespace {

// Names the repeating chest tick in the scheduler, so it can be told apart from other callbacks
// scheduled on the home.
constexpr const char* kTreasureKey = "treasure";
// Lifts the tab bases one layer above the bottom bar. With the bar at 10 the bases are at 11, and
// the highlight, placed one below its base, goes to 10 between bar and icons.
constexpr int kTabBaseZOffset = 1;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

// Gives back a filled panel with no position and no parent; the caller has to place it and add it.
eng::ui::Layout* solidLayout(eng::Size size, eng::Color3B colour) {
    auto* l = eng::ui::Layout::create();
    l->setContentSize(size);
    l->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    l->setBackGroundColor(colour);
    return l;
}

}  // namespace

// The order matters: the bottom bar gets its z order before buildTabBar reads it, and the tabs
// have to exist before one can be selected. The float comes from the scheduler's callback shape
// and is not used.
void xjqz_layer_home::localfunc_layerHomeCreate(float) {
    buildTopBar();
    localfunc_addBottomButton();
    if (bottomBar) bottomBar->setLocalZOrder(10);
    // A null highlight makes the selection below create the sprite straight on its tab instead of
    // sliding one there.
    tabHighlight_ = nullptr;
    buildTabBar();
    // The starting tab goes through the same handler as a press, so colours, highlight and page
    // come from one place. Only the button sound is missing, since that is played by the click
    // listener.
    localfunc_layerHomeButtonClicked(getChildByTag(hb::kModesTab));
    addCoinLayer();
}

// The ring is the reference for the bar: the chest, its timer and the challenge button take their
// height from it. The timer label also has to exist before the first chest update, which uses it
// without a null check.
void xjqz_layer_home::buildTopBar() {
    auto* data = gdc();
    const eng::Color3B theme = FrameColours::colour(12);
    auto* bar = solidLayout({win_.width, topBarHeight}, theme);
    bar->setPosition(0, win_.height - topBarHeight);
    addChild(bar, 2);
    topBar = bar;
    // The cap starts where the bar ends, at the window's top edge, and carries the bar's colour 50
    // units further up.
    auto* cap = solidLayout({win_.width, 50}, theme);
    cap->setPosition(0, topBarHeight);
    bar->addChild(cap);

    auto* ring = eng::ui::ImageView::create("Game_Default/qz_lp_lvbg_001.png");
    ring->setPosition(60, topBarHeight / 2);
    FrameWidgets::tintOwnImages(ring, {40, 40, 40});
    ring->setTouchEnabled(true);
    ring->setName("level_ring");
    ring->addClickEventListener([this](eng::Ref*) {
        if (exiting_) return;
        playEffect(sounds::kButton);
        localfunc_layerHomeShowWinLevelHint();
    });
    bar->addChild(ring, 2);
    levelRing_ = ring;
    // The ring's own size is needed because the progress and the level label are its children and
    // are centred in its coordinates.
    const eng::Size rs = ring->getContentSize();
    auto* progress = eng::ProgressTimer::create(eng::Sprite::create("Game_Default/qz_lp_lvprogress_001.png"));
    progress->setType(eng::ProgressTimer::Type::RADIAL);
    progress->setPercentage(static_cast<float>(data->localfunc_gdcGetCurLevelPct()));
    progress->setPosition(rs.width / 2, rs.height / 2);
    progress->setName("level_progress");
    ring->addChild(progress);
    eng::Label* level =
        data->localfunc_gdcGetLocaleLabel(std::to_string(data->getPlayerLevel()), boldFontName, 45);
    level->setPosition(rs.width / 2, rs.height / 2);
    level->setName("level_label");
    ring->addChild(level, 2);

    chestNode_ = eng::EditorLoader::createNode(home_files::kChest);
    chestNode_->setScale(0.8f);
    bar->addChild(chestNode_);
    // The tappable picture is a child of the loaded root, found by tag 179. Without it the chest
    // still gets its place and its timer, but takes no taps; the tick and tap code allow for a
    // missing image too.
    if (auto* chest = dynamic_cast<eng::ui::ImageView*>(chestNode_->getChildByTagPath("179"))) {
        chest->setTouchEnabled(true);
        chest->addClickEventListener([this](eng::Ref*) { onChestTap(); });
    } else {
        eng::logWarn("home: the chest file has no image of tag 179");
    }
    // This has to come before the chest, timer and challenge button are placed, because they copy
    // the ring's y. addCoinLayer uses the same 70 for this device class, which keeps the row
    // level.
    if (data->getDeviceClass() == 2) ring->setPositionY(70);
    chestNode_->setPosition(185, ring->getPositionY());

    chestTimerLabel_ = data->localfunc_gdcGetLocaleLabel("", fontName, 20);
    // The chest file's root is an empty node: the height below which the timer sits is its image's.
    float chestHeight = chestNode_->getBoundingBox().size.height;
    // The image's box is measured inside the chest node, so the node's scale has to be applied. An
    // image 100 high at scale 0.8 counts as 80, which puts the timer 40 + 56 = 96 below the ring's
    // centre.
    if (eng::Node* image = chestNode_->getChildByTagPath("179"); image && chestHeight <= 0)
        chestHeight = image->getBoundingBox().size.height * chestNode_->getScaleY();
    chestTimerLabel_->setPosition(185, ring->getPositionY() - chestHeight / 2 - 56);
    chestTimerLabel_->setColor({242, 238, 232});
    bar->addChild(chestTimerLabel_);

    // Called once directly because the scheduled tick first fires a second later; until then the
    // chest would show neither its idle motion nor its countdown.
    localfunc_layerHomeUpdateTreasureTime(0);
    schedule([this](float dt) { localfunc_layerHomeUpdateTreasureTime(dt); }, 1.0f, kTreasureKey);

    // Whether a reward is due is decided now, but the popup builder is looked up when the delay
    // ends. The delay is an action of the home itself.
    if (data->localfunc_gdcCanGetDailyReward()) {
        runAction(eng::delayThenCall(hb::kDailyRewardDelay, [this] { openDailyRewardOnArrival(); }));
    }

    challengeButton_ = eng::ui::ImageView::create("hmqz_zjm01.png", eng::ui::TextureResType::PLIST);
    challengeButton_->setTouchEnabled(true);
    challengeButton_->setScale(0.8f);
    challengeButton_->addClickEventListener([this](eng::Ref*) { onChallengeTap(); });
    bar->addChild(challengeButton_);
    // The state picture carries tag 2, by which closeChallengeWindow finds and replaces it when
    // the last challenge is completed. The position and the frame for the finished state are
    // repeated there, so change them together.
    auto* state = eng::Sprite::createWithSpriteFrameName(data->isAllChallengesDone() ? "hmqz_zjm03.png"
                                                                                     : "hmqz_zjm02.png");
    state->setPosition(60, 44);
    challengeButton_->addChild(state, 1, 2);
    // The badge shows when the stored flag is set; with nothing stored the default is no badge.
    // Its tag 1 is what onChallengeTap removes, clearing the flag at the same time.
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kChallengeClick, false)) {
        eng::Node* badge = localfunc_createTipCircle(0, false);
        const eng::Size s = challengeButton_->getContentSize();
        badge->setPosition(s.width - 5, s.height - 5);
        challengeButton_->addChild(badge, 1, 1);
    }
    challengeButton_->setPosition(185 + 130, ring->getPositionY());
}

void xjqz_layer_home::buildTabBar() {
    const int deviceClass = gdc()->getDeviceClass();
    // Without a bottom bar the same layer of 10 is assumed, so the tabs land on 11 either way.
    const int baseZ = (bottomBar ? bottomBar->getLocalZOrder() : 10) + kTabBaseZOffset;
    // The loop number becomes the tab's tag, and the tag is its identity from here on: the click
    // handler and tabRest work from it alone.
    for (int tab = 1; tab <= hb::kTabCount; ++tab) {
        auto* base = eng::ui::ImageView::create(hb::tabFrame(deviceClass), eng::ui::TextureResType::PLIST);
        base->setAnchorPoint({0.5f, 0.5f});
        FrameWidgets::tintOwnImages(base, FrameColours::colour(48));
        // The base stays as the touch area while its own picture is invisible. Cascading has to be
        // off, or the zero opacity would reach the icon and hide that as well.
        base->setOpacity(0);
        base->setCascadeOpacityEnabled(false);
        addChild(base, baseZ);
        // Tabs 1 and 3 have pictures of their own. The others follow a numbered pattern offset by
        // two, so tab 2 uses hmqz_zjm04.png.
        eng::Node* icon = nullptr;
        switch (tab) {
            case 1:
                icon = eng::Sprite::createWithSpriteFrameName("hmqz_gbl06.png");
                break;
            case 3:
                icon = eng::Sprite::create("Game_Default/qz_lp_tongjibutton.png");
                break;
            default:
                icon = eng::Sprite::createWithSpriteFrameName("hmqz_zjm0" + std::to_string(tab + 2) + ".png");
                break;
        }
        const eng::Size s = base->getContentSize();
        icon->setPosition(s.width / 2, s.height / 2);
        // Tag 1 marks the icon inside its base; recolouring on selection and the feedback badge
        // lookup both depend on it.
        base->addChild(icon, 1, 1);
        base->setTag(tab);
        // Uses the same formulas as tabRest, so the highlight comes to rest exactly on the tab.
        // The y depends on the base's height, which is why the base is created first.
        base->setPosition(hb::tabX(tab, win_.width),
                          hb::tabY(bottomBarHeight, base->getBoundingBox().size.height));
        base->setTouchEnabled(true);
        // Capturing the base is fine for its lifetime, since the listener belongs to that same
        // widget.
        base->addClickEventListener([this, base](eng::Ref*) {
            if (exiting_) return;
            playEffect(sounds::kButton);
            localfunc_layerHomeButtonClicked(base);
        });
    }
}

// Works out the resting place from the tag instead of reading the node's position, which may be in
// the middle of a move. The highlight then gets a target that stays put.
eng::Vec2 xjqz_layer_home::tabRest(const eng::Node* tab) const {
    return {hb::tabX(tab->getTag(), win_.width),
            hb::tabY(bottomBarHeight, tab->getBoundingBox().size.height)};
}

// The base's coin widget is a click handler widget or an engine widget, by frame version.
template <class W>
void onCoinClick(W* widget, std::function<void()> press) {
    // The choice is made at compile time. As the widget type is a template parameter, the branch
    // not taken is never instantiated, so a widget needs just one of the two methods. The second
    // branch drops the sender argument to fit the plain callback.
    if constexpr (requires { widget->setClickHandler(press); })
        widget->setClickHandler(std::move(press));
    else
        widget->addClickEventListener([press = std::move(press)](eng::Ref*) { press(); });
}

// The base class part may leave no coin widget, in which case there is nothing to place or wire.
void xjqz_layer_home::addCoinLayer() {
    localfunc_addCoinLayer();
    if (!coinWidget) return;
    if (gdc()->getDeviceClass() == 2) coinWidget->setPositionY(70);
    coinWidget->setTouchEnabled(true);
    onCoinClick(coinWidget, [this] {
        if (exiting_) return;
        playEffect(sounds::kButton);
        // The coins are a shortcut to the shop tab and run its handler, so tab colours, highlight
        // and page change together. If the tab is missing the handler receives null and returns.
        localfunc_layerHomeButtonClicked(getChildByTag(hb::kShopTab));
    });
}

// Runs every second, and once directly while the bar is built. The decision rests on two facts:
// whether the chest can be opened, and whether an action with the chest tag is already on the
// node. The second keeps the idle loop from being started afresh on every tick.
void xjqz_layer_home::localfunc_layerHomeUpdateTreasureTime(float) {
    if (!chestNode_) return;
    auto* data = gdc();
    auto* chest = dynamic_cast<eng::ui::ImageView*>(chestNode_->getChildByTagPath("179"));
    switch (hb::chestTick(data->localfunc_gdcCanGetTreasure(),
                          chestNode_->getActionByTag(hb::kChestActionTag) != nullptr)) {
        case hb::ChestTick::StartIdleLoop: {
            eng::ActionTimeline* timeline = eng::EditorLoader::createTimeline(home_files::kChest);
            // The tag is what later ticks look for; without it each tick would find no running
            // action and stack another loop on the chest.
            timeline->setTag(hb::kChestActionTag);
            // The wiggle comes back every few seconds for as long as the chest can be opened.
            timeline->setIdleMotion(true);
            chestNode_->runAction(timeline);
            if (chest) chest->loadTexture("hmqz_gbl22.png", eng::ui::TextureResType::PLIST);
            // The random pause is drawn once per start of the loop, so repeats of one loop are
            // evenly spaced.
            const float pause = hb::chestIdlePause(eng::random().realIn(0, 1));
            // The repeating callback holds its own reference, so the timeline stays valid for as
            // long as the loop may call it.
            const eng::RefPtr<eng::ActionTimeline> keep(timeline);
            // Frames are counted from 0, hence the + 1, at 60 a second. A last frame of 89 would
            // give 90 / 60 = 1.5 seconds of play, and the random pause is added after that.
            const float play = static_cast<float>(hb::kChestLastFrame + 1) / 60.f;
            chestNode_->runAction(eng::RepeatForever::create(eng::Sequence::create(
                eng::CallFunc::create([keep] { keep->gotoFrameAndPlay(0, hb::kChestLastFrame, false); }),
                eng::DelayTime::create(play + pause))));
            chestTimerLabel_->setVisible(false);
            break;
        }
        case hb::ChestTick::KeepRunning:
            chestTimerLabel_->setVisible(false);
            break;
        case hb::ChestTick::CountDown: {
            // Ends the idle loop along with its timeline. The replacement is deliberately simple:
            // it gets no chest tag, so the lookup above does not take the still pose for a running
            // animation.
            chestNode_->stopAllActions();
            eng::ActionTimeline* timeline = eng::EditorLoader::createTimeline(home_files::kChest);
            chestNode_->runAction(timeline);
            timeline->gotoFrameAndPause(hb::kChestLastFrame);
            if (chest) {
                chest->loadTexture("hmqz_gbl23.png", eng::ui::TextureResType::PLIST);
                if (eng::Node* shine = chest->getChildByTag(180)) shine->setVisible(false);
            }
            chestTimerLabel_->setVisible(true);
            // The text is rebuilt on every tick from the stored time of the next treasure, so no
            // counter has to be kept in step here.
            chestTimerLabel_->setString(hb::countdownText(data->localfunc_gdcGetNextTreasureTime()));
            break;
        }
    }
}

// A tap first locks the image for a short time, whether or not the chest can be opened. Then a
// closed chest gives the refusal sound, and an open one plays its opening and brings the cup gift
// popup at the last frame.
void xjqz_layer_home::onChestTap() {
    if (exiting_) return;
    auto* chest = dynamic_cast<eng::ui::ImageView*>(chestNode_->getChildByTagPath("179"));
    if (chest) {
        chest->setTouchEnabled(false);
        // The unlock runs on the image and not on the chest node, because the chest node's actions
        // are stopped further down and by the countdown; there the image could be left without
        // touch.
        chest->runAction(eng::Sequence::create(eng::DelayTime::create(hb::kChestTapLock),
                                               eng::CallFuncN::create([](eng::Node* n) {
                                                   if (auto* w = dynamic_cast<eng::ui::Widget*>(n))
                                                       w->setTouchEnabled(true);
                                               })));
    }
    if (hb::chestTap(gdc()->localfunc_gdcCanGetTreasure()) == hb::ChestTap::Refuse) {
        playEffect(sounds::kRefused);
        return;
    }
    playEffect(sounds::kButton);
    // Ends the idle loop and its timeline, which would otherwise keep playing over the opening.
    chestNode_->stopAllActions();
    eng::ActionTimeline* timeline = eng::EditorLoader::createTimeline(home_files::kChest);
    // With the chest tag on the opening too, a tick that falls during it sees an action running.
    timeline->setTag(hb::kChestActionTag);
    chestNode_->runAction(timeline);
    timeline->gotoFrameAndPlay(hb::kChestOpenFirstFrame, hb::kChestLastFrame, false);
    timeline->setLastFrameCallFunc([this, timeline] {
        timeline->clearLastFrameCallFunc();
        // The popup's tag doubles as a guard: if a cup gift is already on the home, a second one
        // is not stacked on it.
        if (getChildByTag(hb::kCupGiftTag)) return;
        const auto& builder = HomePages::current().cupGift;
        if (!builder) {
            eng::logWarn("home: the cup gift popup is not built");
            return;
        }
        if (eng::Node* popup = builder()) addChild(popup, hb::kPopupZ, hb::kCupGiftTag);
    });
}

// Builds the daily reward popup and, if the rules ask for it, hands it a callback that opens the
// daily challenge window. The callback stays empty when no chain is wanted.
void xjqz_layer_home::openDailyRewardOnArrival() {
    const auto& builder = HomePages::current().dailyReward;
    if (!builder) {
        eng::logWarn("home: the daily reward popup is not built");
        return;
    }
    // Both flags default to true, so with nothing stored the challenge counts as not yet shown.
    const hb::RewardChain chain =
        hb::rewardChain(xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallenge, true),
                        xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallengeFirst, true));
    std::function<void()> onRemove;
    if (chain.chain) onRemove = [this] { localfunc_layerHomeShowWinChallenge(); };
    eng::Node* popup = builder(onRemove);
    if (!popup) return;
    addChild(popup, 99, hb::kDailyRewardTag);
    // The flag is cleared only after the popup is really on the home. A missing builder or a null
    // popup returns earlier and leaves it set for another arrival.
    if (chain.clearShowChallenge)
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kShowChallenge, false);
}

// Opening the window by hand clears two stored flags. One stops the badge from returning when the
// bar is next built; the other is a condition for opening the window unasked after the new
// function window.
void xjqz_layer_home::onChallengeTap() {
    if (exiting_) return;
    playEffect(sounds::kButton);
    challengeButton_->removeChildByTag(1);
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kChallengeClick, false);
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kShowChallengeFirst, false);
    localfunc_layerHomeShowWinChallenge();
}

// The single path for changing tabs, shared by tab presses, the coins and code that opens the
// shop. It updates the looks first, then lets tabSelection decide from the current child tags
// which pages go, which one is made and whether the feedback badge is cleared.
void xjqz_layer_home::localfunc_layerHomeButtonClicked(eng::Node* tab) {
    if (!tab) return;
    // Puts every tab back to its unselected look, so the previous selection need not be
    // remembered. The pressed tab is coloured afterwards; the other order would undo it.
    for (int t = 1; t <= hb::kTabCount; ++t) {
        eng::Node* base = getChildByTag(t);
        if (!base) continue;
        FrameWidgets::tintOwnImages(base, FrameColours::colour(48));
        base->setScale(1.0f);
        if (eng::Node* icon = base->getChildByTag(1)) icon->setColor(FrameColours::colour(56));
    }
    FrameWidgets::tintOwnImages(tab, FrameColours::colour(52));
    if (eng::Node* icon = tab->getChildByTag(1)) icon->setColor(FrameColours::colour(60));
    const int selected = tab->getTag();
    if (tabHighlight_) {
        // Moves add up, so a move still running from an earlier press (or the home's slide) would
        // carry the highlight past its tab: the new press replaces it.
        tabHighlight_->stopAllActions();
        tabHighlight_->runAction(eng::MoveTo::create(0.1f, tabRest(tab)));
    } else {
        // The first selection places the highlight without a move. Later ones reuse the sprite.
        tabHighlight_ = eng::Sprite::createWithSpriteFrameName(hb::tabFrame(gdc()->getDeviceClass()));
        tabHighlight_->setPosition(tabRest(tab));
        tabHighlight_->setColor({52, 52, 52});
        // One layer below the base, so the tab's icon stays on top while the highlight shows
        // through the transparent base.
        addChild(tabHighlight_, tab->getLocalZOrder() - 1);
    }
    std::vector<int> tags = childTags();
    const hb::TabSelection s = hb::tabSelection(selected, tags);
    // Zero means no change of tag here, and likewise no page to create below.
    if (s.highlightTag != 0) tabHighlight_->setTag(s.highlightTag);
    // Old pages go before the new one is added, so a page being replaced under the same tag cannot
    // be mistaken for its successor.
    for (int tag : s.removeTags) removeChildByTag(tag);
    if (s.createTag != 0) {
        const HomePages& pages = HomePages::current();
        eng::Node* page = nullptr;
        switch (s.createTag) {
            case hb::kShopPageTag:
                if (pages.shopPage) page = pages.shopPage(0);
                break;
            case hb::kStatsPageTag:
                // The badge has to be read here, before the step at the end of this method may
                // remove it.
                if (pages.statsPage) page = pages.statsPage(hasFeedbackBadge());
                break;
            case hb::kSettingsPageTag:
                if (pages.settingsPage) page = pages.settingsPage();
                break;
            default:
                break;
        }
        // A builder that is not set and one that returns null end the same way: the tab is
        // selected, no page appears, and the log says so.
        if (page)
            addChild(page, 2, s.createTag);
        else
            eng::logInfo("home: the page of tab ", selected, " is not built");
    }
    // The badge hangs on the icon, not on the base, so two lookups by tag 1 are needed: first the
    // icon, then the badge in it.
    if (s.clearFeedbackBadge)
        if (eng::Node* base = getChildByTag(hb::kStatsTab))
            if (eng::Node* icon = base->getChildByTag(1)) icon->removeChildByTag(1);
}

// Gives false if the tab, its icon or the badge is absent, so it may be called before the tab bar
// exists.
bool xjqz_layer_home::hasFeedbackBadge() const {
    eng::Node* base = getChildByTag(hb::kStatsTab);
    eng::Node* icon = base ? base->getChildByTag(1) : nullptr;
    return icon && icon->getChildByTag(1);
}

// Goes through the tab instead of building the page directly, which keeps the highlight and the
// visible page in agreement.
void xjqz_layer_home::localfunc_createShopLayer() {
    localfunc_layerHomeButtonClicked(getChildByTag(hb::kShopTab));
}
