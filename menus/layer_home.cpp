/*
 * Builds the home screen as one scrolling list, with an optional banner, rows of two game cards
 * and a footer, and animates it in and out. init works out geometry_ first; the list, the entrance
 * plan, the scroll target and the exit plan are all derived from it. A tap on a card goes through
 * onCardTouch, which either starts the game or opens the unlock popup. Starting sets exiting_,
 * plays the exit animation and changes the scene when it ends. listItems_ mirrors the list's items
 * in order, so the exit can move them one by one. In-app events for ads, the feedback badge and
 * the social login arrive in localfunc_onKJEvent.
 */
#include "menus/layer_home.h"

#include <algorithm>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/settings_keys.h"
#include "core/time_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/ui/page_view.h"
#include "frame/frame_screens.h"
#include "frame/frame_widgets.h"
#include "menus/home_banner_rules.h"
#include "menus/home_bar_rules.h"
#include "menus/home_pages.h"
#include "menus/home_window_rules.h"
#include "menus/menu_keys.h"
#include "popups/win_login.h"
#include "popups/win_unlock_game.h"
#include "services/bridge_ad.h"
#include "services/f_b_ctrl.h"

namespace {

// The two page dots carry the tags 100 and 101, by which showBannerPage finds them again.
constexpr int kBannerDotBaseTag = 100;

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

// The result is used as a sprite frame name, so the icon's sheet must be loaded before a card or
// the banner is built.
std::string modeIcon(int gameId) {
    return "Game_Dialog/UI_ModeIcon/qz_gameMode_" + std::to_string(gameId) + ".png";
}

eng::ui::ImageView* image(const std::string& file, std::uint8_t opacity = 255) {
    auto* v = eng::ui::ImageView::create(file);
    v->setOpacity(opacity);
    return v;
}

eng::Label* label(const std::string& text, const std::string& font, float size, eng::Color3B colour) {
    eng::Label* l = gdc()->localfunc_gdcGetLocaleLabel(text, font, static_cast<int>(size));
    l->setColor(colour);
    return l;
}

constexpr eng::Color3B kCardText{146, 138, 129};
// The level that opens a locked game, on its card.
constexpr eng::Color3B kLockText{255, 200, 61};
constexpr int kReachLevelText = 24;

}  // namespace

xjqz_layer_home::xjqz_layer_home() = default;
xjqz_layer_home::~xjqz_layer_home() = default;

eng::Scene* xjqz_layer_home::localfunc_scene(int gameId, bool scrollToGame) {
    eng::Scene* scene = eng::Scene::create();
    auto* layer = new xjqz_layer_home();
    layer->autorelease();
    if (layer->init(gameId, scrollToGame)) scene->addChild(layer);
    return scene;
}

// A gameId of 0 means no particular game. With scrollToGame the list moves to the given game's row
// once the entrance has begun.
bool xjqz_layer_home::init(int gameId, bool scrollToGame) {
    if (!xjqz_win_root::init()) return false;
    win_ = eng::Director::instance().getWinSize();
    setContentSize(win_);
    auto* data = gdc();

    data->localfunc_gdcAddRefOfPlist(home_files::kHomeSheet);
    // An event added here also needs a branch in localfunc_onKJEvent, which drops names it does
    // not know.
    for (const auto& e : {events::kFeedbackChanged, events::kSocialToken, events::kSocialRequestFailed,
                          events::kSocialBackupDone, events::kSocialNoToken})
        localfunc_addKJandler(std::string(e), 0);

    rowSize_ = {win_.width, home_rules::kRowHeight};
    tappedCard_ = nullptr;
    const int deviceClass = data->getDeviceClass();
    topBarHeight = home_rules::topBarHeight(deviceClass);

    const int modeCount = static_cast<int>(data->localfunc_gdcGetModeTable().size());
    // Comes before buildModeList, which takes the list's height, position and margin from it.
    geometry_ = home_rules::listGeometry({deviceClass, win_.width, win_.height, bottomBarHeight, modeCount});
    buildModeList();

    // Without a game the first table position is used.
    const int position = gameId == 0 ? 1 : data->localfunc_gdcGetTableIdWithGameid(gameId);
    // The list offset decides, together with the first-game flag, whether there is a banner and
    // which rows slide in and when.
    const float f = home_rules::referenceOffset(geometry_, gameId, position, scrollToGame);
    const bool firstGame = xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kFirstGame, true);
    const home_rules::EntrancePlan plan = home_rules::entrancePlan(geometry_, f, firstGame);
    // Added before the rows, so that the banner is the first item of the list.
    if (plan.banner) buildBanner();

    const auto cards = home_rules::cardGrid(modeCount, win_.width);
    const auto& modes = data->localfunc_gdcGetModeTable();
    for (int i = 0; i < geometry_.rowCount; ++i) {
        auto* row = eng::ui::Layout::create();
        row->setContentSize(rowSize_);
        appendListItem(row);
        // Hidden until its entrance starts, so that the row is not seen at rest before it slides
        // in. The shift to the left happens in a delayed call because layoutList, further down,
        // still has to give the row its place.
        row->setVisible(false);
        const home_rules::RowEntrance entrance = plan.rows[static_cast<std::size_t>(i)];
        const float width = win_.width;
        row->runAction(
            eng::Sequence::create(eng::DelayTime::create(0.01f), eng::CallFuncN::create([=](eng::Node* n) {
                                      n->setVisible(true);
                                      // Rows that the plan does not slide simply appear where the
                                      // layout put them.
                                      if (!entrance.slides) return;
                                      n->setPositionX(-width);
                                      // Moves by exactly the distance the row was shifted: in a
                                      // window 1080 wide it goes from -1080 back to 0.
                                      n->runAction(eng::Sequence::create(
                                          eng::DelayTime::create(entrance.delay),
                                          eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {width, 0}))));
                                  })));
        for (const home_rules::CardPlace& place : cards) {
            if (place.row != i) continue;
            // The table fills the grid row by row, two to a row: row 2, column 1 shows entry 2 * 2
            // + 1 = 5. A place beyond the end of the table gets the coming-soon card instead of
            // reading past the vector.
            const std::size_t c = static_cast<std::size_t>(2 * i + place.column);
            eng::Node* card =
                place.comingSoon || c >= modes.size() ? buildComingSoonCard() : buildModeCard(modes[c]);
            card->setAnchorPoint({0.5f, 0.5f});
            card->setPosition(place.x, home_rules::kRowHeight / 2);
            row->addChild(card);
        }
    }
    // An empty last item that lets the list scroll on below the last row. It is in listItems_ too,
    // so the exit plan counts its height.
    auto* footer = eng::ui::Layout::create();
    footer->setContentSize({win_.width, home_rules::kFooterHeight});
    appendListItem(footer);
    // Runs once after the last item is added and before the delayed entrance actions, which move
    // the items from the places set here.
    layoutList();

    if (scrollToGame) {
        // Waits until the rows have been shown at 0.01 seconds. The scroll has a further pause of
        // 0.6, so the list starts to move about 0.8 seconds after init.
        runAction(eng::delayThenCall(0.2f, [this, position] { scrollListToGame(position); }));
    }

    // Has to come before localfunc_layerHomeActionIn, which animates the bars and tabs it finds
    // and skips those that are missing.
    localfunc_layerHomeCreate(1.0f);
    localfunc_layerHomeActionIn();

    // A clear layer over the whole window that takes the touches during the entrance, so no card
    // can be tapped while it is still moving. Its removal is the last step because the sequence
    // runs on the layer itself.
    auto* blocker = eng::ui::Layout::create();
    blocker->setContentSize(win_);
    blocker->setTouchEnabled(true);
    addChild(blocker, kBlockerZ);
    blocker->runAction(eng::Sequence::create(eng::DelayTime::create(home_rules::kBlockerSeconds),
                                             eng::CallFunc::create([this] { scheduleUpdate(); }),
                                             eng::RemoveSelf::create()));

    const int now = xjqz_time_ctrl::getInstance()->localfunc_tmcGetTotolSec();
    switch (home_rules::adSpacing(data->getLastInterstitialTime(), now)) {
        // Only starts the count from now, without asking for an ad.
        case home_rules::AdSpacing::SetNow:
            data->setLastInterstitialTime(now);
            break;
        // This is only a request: when it reaches localfunc_onKJEvent, the tags of the open
        // children decide whether it is passed on.
        case home_rules::AdSpacing::RaiseInterstitial:
            xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(
                std::string(events::kShowInterstitialIfReady), "", 0);
            break;
        case home_rules::AdSpacing::Nothing:
            break;
    }

    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kFacebookData, false))
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kFacebookData, false);

    // The host reports the network state as events in the first frames; count the launch after
    // they have been delivered.
    runAction(eng::delayThenCall(1.0f, [this] { checkNetwork(); }));

    // The flag is cleared right here and not in the delayed call, so the challenge window opens
    // for this entry alone. The delay gives the entrance time to play.
    if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kIsFromChallenge, false)) {
        runAction(eng::delayThenCall(0.7f, [this] { localfunc_layerHomeShowWinChallenge(); }));
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kIsFromChallenge, false);
    }
    return true;
}

// Reads the stored state and lets noNetworkStep decide. If no check is due nothing is written.
// Otherwise the flag is cleared and the new count saved before the window opens, so the result is
// kept whatever the player does with the window.
void xjqz_layer_home::checkNetwork() {
    const bool unchecked = xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kUnnetwork, true);
    const int count = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kUnNetworkNums, 0);
    const home_rules::NoNetworkStep step =
        home_rules::noNetworkStep(unchecked, count, xjqz_z_x_event_helper::getInstance()->networkAvailable);
    if (!step.check) return;
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kUnnetwork, false);
    xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kUnNetworkNums, step.storedCount);
    if (step.openWindow) localfunc_showNoNetworkWin();
}

void xjqz_layer_home::update(float) {}

void xjqz_layer_home::buildModeList() {
    modeList_ = eng::ui::ListView::create();
    modeList_->setTouchEnabled(true);
    modeList_->setContentSize({win_.width, geometry_.height});
    modeList_->setAnchorPoint({0.5f, 0});
    modeList_->setPosition(win_.width / 2, geometry_.positionY);
    modeList_->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
    modeList_->setScrollBarEnabled(false);
    modeList_->setBounceEnabled(true);
    addChild(modeList_, 0);
    modeList_->setItemsMargin(geometry_.margin);
    // Kept for scrollListToGame, which moves this container directly, and for the exit, which
    // reads how far the list has scrolled.
    listInner_ = modeList_->getInnerContainer();
    listItems_.clear();
}

// Add items through this method only: the exit animation finds them by their index in listItems_,
// and an item pushed straight into the list would shift that order.
void xjqz_layer_home::appendListItem(eng::ui::Widget* item) {
    modeList_->pushBackCustomItem(item);
    listItems_.push_back(item);
}

void xjqz_layer_home::layoutList() {
    modeList_->doLayout();
}

// Jumps to the plan's start at once, then after a pause glides to the target for as long as the
// plan says.
void xjqz_layer_home::scrollListToGame(int tablePosition) {
    const home_rules::ScrollPlan plan = home_rules::scrollTarget(geometry_, tablePosition);
    modeList_->setInnerContainerPosition({0, plan.start});
    listInner_->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.6f),
        eng::EaseIn::create(eng::MoveTo::create(plan.seconds, {0, plan.target}), 0.8f)));
}

// The fixed positions assume a card 416 wide and 562 high, with its middle at (208, 281). A change
// to the card width or row height constants has to be carried over to them.
eng::Node* xjqz_layer_home::buildModeCard(const localstc_mode_info& mode) {
    auto* data = gdc();
    auto* card = eng::ui::Layout::create();
    card->setContentSize({home_rules::kCardWidth, home_rules::kRowHeight});
    auto* lower = image("Game_Default/qz_lp_modebg_002.png", 12);
    lower->setAnchorPoint({0.5f, 0});
    lower->setPosition(208, 0);
    card->addChild(lower);
    auto* upper = image("Game_Default/qz_lp_modebg_001.png", 25);
    upper->setAnchorPoint({0.5f, 1});
    upper->setPosition(208, 562);
    card->addChild(upper);
    eng::Label* name = label(data->localfunc_gdcGetText(mode.nameText), boldFontName, 50, kCardText);
    name->setPosition(208, 114);
    card->addChild(name);
    auto* icon = eng::Sprite::createWithSpriteFrameName(modeIcon(mode.gameId));
    icon->setPosition(208, 370);
    card->addChild(icon);

    int solved = 0;
    int finished = 0;
    for (int d = 0; d < static_cast<int>(mode.difficultyNames.size()); ++d) {
        // Adds up the current levels of the difficulties, while the next line counts the finished
        // ones. With current levels 12, 3 and 0 and one difficulty finished, the card shows 15
        // before the slash of the total and 1/3 beside the award. Both calls take the difficulty's
        // index d.
        solved += data->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(mode.gameId, d);
        if (data->localfunc_gdcCheckLevelFinishByGameIdAndLevelId(mode.gameId, d)) ++finished;
    }
    eng::Label* progress =
        label(std::to_string(solved) + "/" + std::to_string(mode.totalLevels), fontName, 38, kCardText);
    progress->setPosition(208, 57);
    card->addChild(progress);
    eng::Label* awards = label(std::to_string(finished) + "/" + std::to_string(mode.difficultyNames.size()),
                               fontName, 25, kCardText);
    awards->setPosition(375, 57);
    card->addChild(awards);
    auto* awardIcon = image("Game_Default/qz_lp_award_001.png");
    // Keeps the icon 10 to the left of the count however wide that gets. For a count 40 wide and
    // an icon 30 wide the centre is 375 - 20 - 15 - 10 = 330, so the icon ends at 345 and the text
    // begins at 355.
    awardIcon->setPosition(
        375 - awards->getContentSize().width / 2 - awardIcon->getContentSize().width / 2 - 10, 57);
    card->addChild(awardIcon);

    // The badge needs both a non-zero extraValue and a game not yet played, so it is gone when the
    // screen is next built after a first play.
    if (mode.extraValue != 0 && !data->localfunc_gdcIsGamePlayed(mode.gameId)) {
        auto* badge = image("Game_Default/qz_lp_lastplayedbg_001.png");
        FrameWidgets::tintOwnImages(badge, {0, 201, 91});
        badge->setAnchorPoint({1, 1});
        badge->setPosition(416, 562);
        eng::Label* caption = label("New mode", boldFontName, 30, eng::Color3B::WHITE);
        const eng::Size s = badge->getContentSize();
        caption->setPosition(s.width / 2 + 15, s.height / 2);
        // The caption is centred 15 right of the middle, so its room is the badge's width less 50.
        // On a badge 200 wide it may take 150, from 40 to 190, which leaves 10 free at the right
        // edge.
        FrameWidgets::shrinkToFit(caption, s.width - 2 * (15 + 10));
        badge->addChild(caption);
        card->addChild(badge, 3);
    }
    // What belongs to the locked state hangs on this one overlay, because
    // localfunc_layerHomeUnlockGame removes it by tag and leaves the rest of the card as it is.
    if (!data->localfunc_gdcIsModeUnlock(mode.gameId)) {
        auto* overlay = eng::ui::ImageView::create();
        overlay->setName("unlockBg");
        overlay->setScale9Enabled(true);
        // Switched off before the size is set, so that the overlay keeps the card's size and does
        // not take that of an image.
        overlay->ignoreContentAdaptWithSize(false);
        overlay->setContentSize(card->getContentSize());
        overlay->setOpacity(0);
        overlay->setTag(kLockOverlayTag);
        overlay->setPosition(208, 281);
        // The overlay itself stays clear; its lock and the level that opens the game show on the card.
        overlay->setCascadeOpacityEnabled(false);
        auto* lock = eng::Sprite::createWithSpriteFrameName("hmqz_zjm16.png");
        lock->setScale(0.8f);
        lock->setAnchorPoint({1, 0});
        lock->setPosition(416, lower->getContentSize().height);
        overlay->addChild(lock, 2);
        std::vector<int> unlock;
        xjqz_game_data_ctrl::localfunc_gdcSplitInts(mode.unlockList, unlock, "|");
        // The second number of the list is the level shown: a list of 3|25 gives 25. With fewer
        // than two numbers the card shows the lock alone.
        if (unlock.size() >= 2) {
            eng::Label* opens =
                label(data->localfunc_gdcGetText(kReachLevelText) + " " + std::to_string(unlock[1]),
                      boldFontName, 34, kLockText);
            opens->setName("unlock_level");
            opens->setPosition(180, lower->getContentSize().height + 36);
            FrameWidgets::shrinkToFit(opens, 300);
            overlay->addChild(opens, 2);
        }
        card->addChild(overlay);
    }
    card->setTouchEnabled(true);
    // Drags go on to the list, which scrolls; the card then gets no end of touch.
    card->setPropagateTouchEvents(true);
    // The listener keeps its own copy, so it does not depend on the reference passed in. The card
    // pointer in it is valid because the card owns the listener.
    const localstc_mode_info copy = mode;
    card->addTouchEventListener([this, card, copy](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        const eng::Vec2 a = card->getTouchBeganPosition();
        const eng::Vec2 b = card->getTouchEndPosition();
        // Compares where the touch began and ended, so a short drag that still ends on the card
        // does not open the game.
        if (!home_rules::isTap(a.x, a.y, b.x, b.y)) return;
        onCardTouch(card, copy);
    });
    return card;
}

// Has the panels of a game card but no touch listener, so a tap on it does nothing.
eng::Node* xjqz_layer_home::buildComingSoonCard() {
    auto* card = eng::ui::Layout::create();
    card->setContentSize({home_rules::kCardWidth, home_rules::kRowHeight});
    auto* lower = image("Game_Default/qz_lp_modebg_002.png", 12);
    lower->setAnchorPoint({0.5f, 0});
    lower->setPosition(208, 0);
    card->addChild(lower);
    auto* upper = image("Game_Default/qz_lp_modebg_001.png", 25);
    upper->setAnchorPoint({0.5f, 1});
    upper->setPosition(208, 562);
    card->addChild(upper);
    eng::Label* name = label(gdc()->localfunc_gdcGetText(34), boldFontName, 50, kCardText);
    name->setPosition(208, 90);
    card->addChild(name);
    auto* soon = image("Game_Default/qz_lp_comingsoon_001.png");
    soon->setPosition(208, 370);
    card->addChild(soon);
    card->setName("coming_soon");
    return card;
}

void xjqz_layer_home::onCardTouch(eng::Node* card, const localstc_mode_info& mode) {
    auto* data = gdc();
    // The lock and played states are asked at each tap and not taken from when the card was built,
    // so a game unlocked on this screen can be started at once.
    const home_rules::CardAction action = home_rules::cardAction(
        exiting_, data->localfunc_gdcIsModeUnlock(mode.gameId), data->localfunc_gdcIsGamePlayed(mode.gameId));
    if (action == home_rules::CardAction::Ignore) return;
    playEffect(sounds::kButton);
    // What is left after Ignore and OpenUnlock is a start. Whether it is a first one is found out
    // again in localfunc_layerHomeStartGame.
    if (action != home_rules::CardAction::OpenUnlock) {
        localfunc_layerHomeStartGame(mode.gameId);
        return;
    }
    auto* popup = new xjqz_win_unlock_game();
    popup->autorelease();
    // A popup that cannot be set up is not added to the screen, and the autorelease pool frees it.
    if (!popup->localfunc_winUnlockInitLevel(mode.gameId)) return;
    addChild(popup, home_bar_rules::kPopupZ);
    popup->setUnlockFunc([this](int gameId) { localfunc_layerHomeUnlockGame(gameId); });
    popup->setOpenShopFunc([this] { localfunc_createShopLayer(); });
    // The popup's callback gives only a game id, so the card is remembered here for taking its
    // lock off.
    tappedCard_ = card;
}

void xjqz_layer_home::localfunc_layerHomeStartGame(int gameId) {
    // A second tap during the exit animation would otherwise start another exit and a second scene
    // change.
    if (exiting_) return;
    const bool played = gdc()->localfunc_gdcIsGamePlayed(gameId);
    // A first start opens level 1 at once: refused before the exit animation when it cannot.
    if (!played && !gdc()->canOpenPuzzle(gameId, 0, 1)) {
        // Returns with exiting_ still false and nothing moved, so the player can pick another
        // game.
        xjqz_game_data_ctrl::refusePuzzle();
        return;
    }
    exiting_ = true;
    const float seconds = localfunc_layerHomeActionOut();
    // Runs when the exit animation is over. The played state is the one read before the exit, so
    // the branch taken here matches the check already made: a first start opens difficulty 0,
    // level 1, and a played game goes to its difficulty screen.
    runAction(eng::delayThenCall(seconds, [gameId, played] {
        if (!played) {
            gdc()->localfunc_gdcChangeSceneByGameId(gameId, 0, 1);
            return;
        }
        const auto& builder = FrameScreens::current().difficultys;
        if (!builder) {
            eng::logWarn("home: the difficulty screen is not built; game ", gameId, " not opened");
            return;
        }
        if (eng::Scene* scene = builder(gameId, 0, true)) eng::Director::instance().replaceScene(scene);
    }));
}

void xjqz_layer_home::localfunc_layerHomeUnlockGame(int gameId) {
    eng::logInfo("locklock : ", gameId);
    // Takes off the lock, with its level text, from the card that opened the popup. The card needs
    // no rebuilding, since its next tap asks for the lock state afresh.
    if (tappedCard_) tappedCard_->removeChildByTag(kLockOverlayTag);
    gdc()->localfunc_gdcUnlockMode(gameId, true);
}

void xjqz_layer_home::localfunc_layerHomeActionIn() {
    if (topBar) {
        // Starts just above the window and drops by its own height: with a window 1920 high and a
        // bar of 200 it comes to rest at 1720.
        topBar->setPositionY(win_.height);
        const float h = topBar->getContentSize().height;
        topBar->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.3f), eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {0, -h}))));
    }
    if (bottomBar) {
        const float h = bottomBar->getContentSize().height;
        bottomBar->setPositionY(-h);
        bottomBar->runAction(eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {0, h})));
    }
    // The delay for tab t is at index t - 1, so the tabs rise one after another from the first to
    // the fourth. They are children of this screen with the tags 1 to 4.
    const float delays[] = {0.01f, 0.05f, 0.10f, 0.15f};
    for (int tab = 1; tab <= 4; ++tab) {
        eng::Node* base = getChildByTag(tab);
        if (!base) continue;
        // The resting place must be read before the tab is dropped to -150, as the move back needs
        // it as its target.
        const eng::Vec2 at = base->getPosition();
        base->setPositionY(-150);
        base->runAction(eng::Sequence::create(eng::DelayTime::create(delays[tab - 1]),
                                              eng::EaseBackOut::create(eng::MoveTo::create(0.4f, at))));
    }
    if (tabHighlight_) {
        // The highlight's tag is ten times that of its tab, so 30 belongs to tab 3. The place
        // comes from tabRest because the tab itself has just been moved down to -150.
        const eng::Node* tab = getChildByTag(tabHighlight_->getTag() / 10);
        const eng::Vec2 at = tab ? tabRest(tab) : tabHighlight_->getPosition();
        // A highlight move still running would pull against the entrance.
        tabHighlight_->stopAllActions();
        tabHighlight_->setPosition({at.x, -150});
        tabHighlight_->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.01f), eng::EaseBackOut::create(eng::MoveTo::create(0.4f, at))));
    }
}

// Only starts the animations and returns how long to wait. Changing the scene is left to the
// caller.
float xjqz_layer_home::localfunc_layerHomeActionOut() {
    if (topBar) {
        const float h = topBar->getContentSize().height;
        // The top bar is gone after 0.3 + 0.4 = 0.7 seconds, later than the bottom bar with 0.4
        // and the tabs with at most 0.15 + 0.3 = 0.45.
        topBar->runAction(eng::Sequence::create(eng::DelayTime::create(0.3f),
                                                eng::EaseBackIn::create(eng::MoveBy::create(0.4f, {0, h}))));
    }
    if (bottomBar) {
        const float h = bottomBar->getContentSize().height;
        bottomBar->runAction(eng::EaseBackIn::create(eng::MoveBy::create(0.4f, {0, -h})));
    }
    unschedule("treasure");
    // Ends the updates that the blocker's sequence in init switched on.
    unscheduleUpdate();

    std::vector<float> heights;
    for (eng::Node* item : listItems_) heights.push_back(item->getContentSize().height);
    // From the item heights and the scroll position the plan picks a run of neighbouring items,
    // starting at firstItem, with one delay for each. The heights must be in list order and
    // include the banner and the footer, or the indexes no longer fit.
    const home_rules::ExitPlan plan =
        home_rules::exitPlan(geometry_.height, geometry_.margin, heights, listInner_->getPositionY());
    for (std::size_t k = 0; k < plan.delays.size(); ++k) {
        eng::Node* item = listItems_[static_cast<std::size_t>(plan.firstItem) + k];
        item->runAction(
            eng::Sequence::create(eng::DelayTime::create(plan.delays[k]),
                                  eng::EaseBackIn::create(eng::MoveBy::create(0.5f, {-win_.width, 0}))));
    }
    // The reverse of the entrance: the fourth tab leaves first and the first tab last.
    const float delays[] = {0.15f, 0.10f, 0.05f, 0.01f};
    for (int tab = 1; tab <= 4; ++tab) {
        eng::Node* base = getChildByTag(tab);
        if (!base) continue;
        base->runAction(eng::Sequence::create(
            eng::DelayTime::create(delays[tab - 1]),
            eng::EaseBackIn::create(eng::MoveTo::create(0.3f, {base->getPositionX(), -150}))));
    }
    if (tabHighlight_) {
        // The highlight heads for the first tab's column with that tab's delay and duration, so
        // both leave the screen together.
        const float x = getChildByTag(1) ? getChildByTag(1)->getPositionX() : tabHighlight_->getPositionX();
        tabHighlight_->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.15f), eng::EaseBackIn::create(eng::MoveTo::create(0.3f, {x, -150}))));
    }
    // The caller changes the scene after this time, so an animation made longer here may need a
    // larger constant to be seen to its end.
    return home_rules::kExitSeconds;
}

void xjqz_layer_home::buildBanner() {
    auto* data = gdc();
    // Without a usable last game the rules supply a fallback, so the banner always has something
    // to offer. If that game is not in the table, mode is null and the level count is 0.
    const home_banner_rules::LastPlayed recent = home_banner_rules::recentOrFallback(
        data->localfunc_gdcGetRecentPlayGameId(), data->localfunc_gdcGetRecentPlayDifficulty());
    const localstc_mode_info* mode = data->localfunc_gdcGetModeInfoByGameId(recent.gameId);
    const int levels = mode ? mode->levelsOf(recent.difficulty) : 0;
    const home_banner_rules::LastPlayed last = home_banner_rules::lastPlayed(
        recent.gameId, recent.difficulty,
        data->localfunc_gdcGetCurLevelByGameIdAndDifficultyId(recent.gameId, recent.difficulty), levels);

    auto* banner = eng::ui::Layout::create();
    banner->setContentSize({win_.width, home_rules::kBannerHeight});
    banner_ = banner;
    auto* pages = eng::ui::PageView::create();
    pages->setContentSize({910, home_rules::kBannerHeight});
    // Centres the pages: in a window 1080 wide, 85 stays free on each side.
    pages->setPosition((win_.width - 910) / 2, 0);
    pages->setName("banner_pages");
    pages->setTouchEnabled(true);
    pages->addEventListener([this](eng::Ref* sender, eng::ui::PageView::EventType) {
        showBannerPage(static_cast<int>(static_cast<eng::ui::PageView*>(sender)->getCurrentPageIndex()));
    });
    banner->addChild(pages);
    bannerPageView_ = pages;
    for (int i = 0; i < 2; ++i) {
        auto* page = eng::ui::Layout::create();
        page->setContentSize({910, home_rules::kBannerHeight});
        auto* bg = image("Game_Default/qz_lp_bigbannerbg_001.png", 25);
        // The background is almost clear at an opacity of 25. Passing that on would fade the icon,
        // the button and the texts, which are its children.
        bg->setCascadeOpacityEnabled(false);
        bg->setPosition(455, home_rules::kBannerHeight / 2);
        page->addChild(bg);
        pages->insertPage(page, static_cast<std::size_t>(i));
        const eng::Size s = bg->getContentSize();
        if (i == 0) {
            auto* icon = eng::Sprite::createWithSpriteFrameName(modeIcon(last.gameId));
            icon->setPosition(225, s.height / 2);
            bg->addChild(icon);
            auto* play = image("Game_Default/qz_lp_playbutton_001.png");
            play->setPosition(670, 198);
            FrameWidgets::tintOwnImages(play, {13, 133, 194});
            play->setTouchEnabled(true);
            // Lets a swipe that begins on the button still reach the page view and turn the page.
            play->setPropagateTouchEvents(true);
            play->setName("banner_play");
            play->addClickEventListener([this, last](eng::Ref*) {
                // No exit animation here, but the screen is leaving: one start only.
                if (exiting_) return;
                playEffect(sounds::kButton);
                // Asked before exiting_ is set, so that a refusal leaves the screen usable. The
                // level is the one captured when the banner was built, the same as in its title.
                if (!gdc()->canOpenPuzzle(last.gameId, last.difficulty, last.level)) {
                    xjqz_game_data_ctrl::refusePuzzle();
                    return;
                }
                exiting_ = true;
                gdc()->localfunc_gdcChangeSceneByGameId(last.gameId, last.difficulty, last.level);
            });
            bg->addChild(play);
            eng::Label* caption = label("Play", boldFontName, 80, eng::Color3B::WHITE);
            caption->setPosition(670, 198);
            bg->addChild(caption);
            const std::string gameName = mode ? data->localfunc_gdcGetText(mode->nameText) : std::string();
            // An unknown game, or a difficulty beyond the list of names, gives text id 0 and so
            // avoids reading past the end of the vector.
            const int difficultyText =
                mode && last.difficulty < static_cast<int>(mode->difficultyNames.size())
                    ? mode->difficultyNames[static_cast<std::size_t>(last.difficulty)]
                    : 0;
            eng::Label* title = label(
                home_banner_rules::title(gameName, data->localfunc_gdcGetText(difficultyText), last.level),
                boldFontName, 30, {190, 190, 190});
            title->setPosition(670, 198 - 110);
            title->setName("banner_title");
            bg->addChild(title);
            auto* corner = image("Game_Default/qz_lp_lastplayedbg_001.png");
            FrameWidgets::tintOwnImages(corner, {228, 10, 74});
            corner->setAnchorPoint({1, 1});
            corner->setPosition(s.width, s.height);
            eng::Label* cornerText =
                label(data->localfunc_gdcGetText(32), boldFontName, 30, eng::Color3B::WHITE);
            cornerText->setPosition(corner->getContentSize().width / 2 + 15,
                                    corner->getContentSize().height / 2);
            FrameWidgets::shrinkToFit(cornerText, corner->getContentSize().width - 2 * (15 + 10));
            corner->addChild(cornerText);
            bg->addChild(corner, 3);
        } else {
            auto* picture = image("Game_Default/lp_bigbanner_002.png");
            picture->setPosition(s.width / 2, s.height / 2);
            bg->addChild(picture, 3);
            // A clear layer of the picture's size that takes the tap, since the picture has no
            // listener of its own.
            auto* area = eng::ui::Layout::create();
            area->setContentSize(picture->getContentSize());
            area->setAnchorPoint({0.5f, 0.5f});
            area->setPosition(s.width / 2, s.height / 2);
            area->setTouchEnabled(true);
            area->setPropagateTouchEvents(true);
            area->setName("banner_more");
            area->addClickEventListener([](eng::Ref*) { xjqz_bridge_ad::localfunc_gotoMore(); });
            bg->addChild(area);
        }
    }
    for (int i = 0; i < 2; ++i) {
        auto* dot = image("Game_Default/qz_lp_smalldot_001.png");
        dot->setColor(eng::Color3B::WHITE);
        // Sets the dots 20 to either side of the middle: at 520 and 560 in a window 1080 wide.
        dot->setPosition(win_.width / 2 - 20 + 40 * static_cast<float>(i), 22);
        banner->addChild(dot, 2, kBannerDotBaseTag + i);
    }
    // No page has been turned yet, so the first state is set by hand. banner_ and both dots must
    // exist by now.
    showBannerPage(0);
    appendListItem(banner);
    // Hidden and slid in like the rows, for the same reason: the list gives it its place only
    // later in init.
    banner->setVisible(false);
    const float width = win_.width;
    banner->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.01f), eng::CallFuncN::create([width](eng::Node* n) {
            n->setVisible(true);
            n->setPositionX(-width);
            n->runAction(eng::EaseBackOut::create(eng::MoveBy::create(0.5f, {width, 0})));
        })));
}

void xjqz_layer_home::showBannerPage(int page) {
    // The banner is built only when the entrance plan asks for it, so there may be no dots to
    // update.
    if (!banner_) return;
    for (int i = 0; i < 2; ++i) {
        if (eng::Node* dot = banner_->getChildByTag(kBannerDotBaseTag + i))
            dot->setOpacity(static_cast<std::uint8_t>(home_banner_rules::dotOpacity(i, page)));
    }
}

// Gives the tags of the direct children, by which adEventsAllowed decides whether an ad may come
// up over what is open.
std::vector<int> xjqz_layer_home::childTags() const {
    std::vector<int> tags;
    for (eng::Node* child : getChildren()) tags.push_back(child->getTag());
    return tags;
}

void xjqz_layer_home::localfunc_onKJEvent(const localstc_k_j_event& event) {
    const std::string& name = event.name;
    if (name == events::kShowInterstitialIfReady || name == events::kResumeAds) {
        // A refused event is dropped and not kept for later. The event for an immediate
        // interstitial, below, skips this check.
        if (home_rules::adEventsAllowed(childTags())) xjqz_win_root::localfunc_onKJEvent(event);
    } else if (name == events::kShowInterstitialNow) {
        xjqz_win_root::localfunc_onKJEvent(event);
    } else if (name == events::kFeedbackChanged) {
        eng::Node* base = getChildByTag(3);
        eng::Node* icon = base ? base->getChildByTag(1) : nullptr;
        if (!icon) return;
        // The old badge is removed first, so repeated events do not pile up. The new one gets tag
        // 1 again, by which the next event finds it.
        icon->removeChildByTag(1);
        eng::Node* badge = localfunc_createTipCircle(0, false);
        badge->setCascadeOpacityEnabled(true);
        badge->setPosition(91, 70);
        icon->addChild(badge, 1, 1);
    } else if (name == events::kSocialToken) {
        const auto& loginOk = HomePages::current().socialLoginOk;
        // The handler is supplied from outside and may be unset; the token is then dropped with a
        // warning.
        if (loginOk)
            loginOk(event.data);
        else
            eng::logWarn("home: the social-network controller is not built; token dropped");
    } else if (home_window_rules::endsSocialLogin(name)) {
        // Closes the login and its loading sign before a popup with the outcome can open.
        endSocialLogin();
        // A cloud backup found at sign-in is offered at once; a failed sign-in says so.
        if (name == events::kSocialBackupDone && !xjqz_f_b_ctrl::getInstance()->fbCloudData().empty())
            openLoginPopup(xjqz_win_login::kChoose);
        else if (name == events::kSocialRequestFailed)
            openLoginPopup(xjqz_win_login::kError);
    }
}

void xjqz_layer_home::endSocialLogin() {
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kNoAdsFacebook, false);
    // The loading sign is taken away only together with the login node. If a second closing event
    // follows, the node is already gone and the sign is not removed twice.
    if (getChildByTag(home_bar_rules::kSocialLoginTag)) {
        removeChildByTag(home_bar_rules::kSocialLoginTag);
        xjqz_bridge_ad::localfunc_removeLoading();
    }
}
