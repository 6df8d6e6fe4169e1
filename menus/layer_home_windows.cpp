// The home's windows: player level, daily challenge, remind-me, no network, new function and the
// social sign-in, plus the notification register and the turntable prize opener.
#include <memory>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "frame/popup_slide.h"
#include "menus/home_bar_rules.h"
#include "menus/home_pages.h"
#include "menus/home_window_rules.h"
#include "menus/layer_home.h"
#include "menus/menu_keys.h"
#include "popups/win_login.h"
#include "services/bridge_ad.h"
#include "services/f_b_ctrl.h"

namespace hw = home_window_rules;

namespace {

// Sits in an unnamed namespace, so it does not clash with the helper of the same name in the top
// bar's source.
xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

}  // namespace

// Puts up a dimmer with the window's node inside it. The caller then fills in texts and colours,
// wires the buttons and slides the node in. The returned struct is copied into button callbacks;
// its node pointers are good only until the dimmer is removed.
xjqz_layer_home::Window xjqz_layer_home::openWindow(const char* file) {
    Window w;
    w.dimmer = eng::ui::Layout::create();
    w.dimmer->setContentSize(win_);
    w.dimmer->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    w.dimmer->setBackGroundColor(eng::Color3B::BLACK);
    // The full-screen dimmer takes touches, so the home behind does not react while a window is
    // open.
    w.dimmer->setTouchEnabled(true);
    // Starts clear, and the fade below brings it to its final darkness.
    w.dimmer->setOpacity(0);
    w.dimmer->setName("home_window");
    addChild(w.dimmer, kWindowZ);
    w.dimmer->runAction(eng::FadeTo::create(PopupSlide::kTime, PopupSlide::kDimOpacity));
    w.node = eng::EditorLoader::createNode(file);
    w.node->setPosition(win_.width / 2, win_.height / 2);
    // Because the node is a child of the dimmer, removing the dimmer takes the whole window away.
    w.dimmer->addChild(w.node, 2);
    return w;
}

// The node's slide and the dimmer's fade run side by side for the same time. The callback and the
// removal hang on the dimmer's sequence.
void xjqz_layer_home::slideOutWindow(const Window& w, std::function<void()> afterFade) {
    // The shift is one full screen width. On a screen 720 wide the centre goes from 360 to 1080,
    // so a window no wider than the screen ends completely outside it.
    w.node->runAction(eng::EaseBackIn::create(eng::MoveBy::create(PopupSlide::kTime, {win_.width, 0})));
    w.dimmer->runAction(eng::Sequence::create(eng::FadeOut::create(PopupSlide::kTime),
                                              eng::CallFunc::create([afterFade = std::move(afterFade)] {
                                                  // Runs before the dimmer removes itself, at a moment
                                                  // when it is already clear. An empty callback is
                                                  // allowed and simply skipped.
                                                  if (afterFade) afterFade();
                                              }),
                                              eng::RemoveSelf::create()));
}

// A window's buttons act once: the first press ends its input, so a second press during the
// slide-out cannot close or start anything again.
void xjqz_layer_home::wireWindowButton(const Window& w, int tag, std::function<void()> press,
                                       std::function<bool()> allowed) {
    // Tries the direct path first and then searches deeper, as editor files nest their buttons
    // differently. If neither finds a widget, a warning is logged and that button does nothing.
    auto* button = dynamic_cast<eng::ui::Widget*>(w.node->getChildByTagPath(std::to_string(tag)));
    if (!button) button = dynamic_cast<eng::ui::Widget*>(w.node->findDescendantByTag(tag));
    if (!button) {
        eng::logWarn("home window: no button of tag ", tag);
        return;
    }
    button->setTouchEnabled(true);
    // The flag is shared by all buttons wired on the same window, so a press on one also ends the
    // others. It is tested before the permission check, which may have effects of its own, and is
    // set before the action runs, so the action cannot be entered twice. An empty check means the
    // press is permitted.
    button->addClickEventListener(
        [pressed = w.pressed, press = std::move(press), allowed = std::move(allowed)](eng::Ref*) {
            // A refused press does not count: the window's other buttons (its close) stay live.
            if (*pressed || (allowed && !allowed())) return;
            *pressed = true;
            press();
        });
}

// A tag that is not in the file is skipped without a message, unlike in textTag. The last argument
// is an index into the frame colours, not a colour value.
void xjqz_layer_home::tintTag(eng::Node* root, int tag, int byte) {
    if (eng::Node* n = root->findDescendantByTag(tag))
        FrameWidgets::tintOwnImages(n, FrameColours::colour(byte));
}

void xjqz_layer_home::textTag(eng::Node* root, int tag, const std::string& font, const std::string& text,
                              float size) {
    auto* t = dynamic_cast<eng::ui::Text*>(root->findDescendantByTag(tag));
    if (!t) {
        eng::logWarn("home window: no text of tag ", tag);
        return;
    }
    t->setFontName(font);
    // A size of zero or less keeps the size set in the editor file.
    if (size > 0) t->setFontSize(size);
    t->setString(text);
}

// Shows the current level. Both of its buttons just close the window and differ only in the first
// sound.
void xjqz_layer_home::localfunc_layerHomeShowWinLevelHint() {
    auto* data = gdc();
    const Window w = openWindow(home_files::kPlayerLevel);
    tintTag(w.node, 168, 88);
    tintTag(w.node, 169, 92);
    textTag(w.node, 165, boldFontName, data->localfunc_gdcGetText(12));
    textTag(w.node, 162, fontName, data->localfunc_gdcGetText(14), 42);
    textTag(w.node, 174, boldFontName, std::to_string(data->getPlayerLevel()));
    textTag(w.node, 163, boldFontName, data->localfunc_gdcGetText(21));
    textTag(w.node, 52, fontName, data->localfunc_gdcGetText(13));
    if (auto* ok = dynamic_cast<eng::ui::Button*>(w.node->findDescendantByTag(290)))
        ok->loadTextures("dialog/PlayerLevel/PlayerLevel/routineBt.png", "",
                         "dialog/PlayerLevel/PlayerLevel/routineBt.png");
    // The window is captured by value, since the local copy is gone by the time the button is
    // pressed.
    wireWindowButton(w, 290, [this, w] {
        playEffect(sounds::kButton);
        playEffect(sounds::kPopupClose);
        slideOutWindow(w);
    });
    wireWindowButton(w, 304, [this, w] {
        playEffect(sounds::kClose);
        playEffect(sounds::kPopupClose);
        slideOutWindow(w);
    });
    // Comes last, so texts, colours and buttons are in place before the window moves into view.
    PopupSlide::slideIn(w.node, nullptr);
}

// Asking for the window also starts the delayed notification register, whichever button is pressed
// later.
void xjqz_layer_home::localfunc_layerHomeShowWinRemindMe() {
    localfunc_showWinNotifyRegister();
    auto* data = gdc();
    const Window w = openWindow(home_files::kRemindMe);
    tintTag(w.node, 133, 88);
    tintTag(w.node, 134, 92);
    textTag(w.node, 130, boldFontName, data->localfunc_gdcGetText(25));
    textTag(w.node, 126, fontName, data->localfunc_gdcGetText(26));
    textTag(w.node, 128, boldFontName, data->localfunc_gdcGetText(21));
    if (eng::Node* hidden = w.node->findDescendantByTag(135)) hidden->setVisible(false);
    if (auto* on = dynamic_cast<eng::ui::Button*>(w.node->findDescendantByTag(288)))
        on->loadTextures("hmqz_gbl33.png", "", "hmqz_gbl33.png", eng::ui::TextureResType::PLIST);
    wireWindowButton(w, 288, [this, w] {
        playEffect(sounds::kButton);
        playEffect(sounds::kPopupClose);
        // The notify setting is switched on only when pushes are already permitted. Otherwise the
        // player is sent to the notification settings and the stored setting is left as it was.
        // The window closes in both cases.
        if (xjqz_bridge_ad::localfunc_canPushMessage())
            gdc()->localfunc_gdcSetNotify(true);
        else
            xjqz_bridge_ad::localfunc_jumpToNotification();
        slideOutWindow(w);
    });
    wireWindowButton(w, 306, [this, w] {
        playEffect(sounds::kClose);
        playEffect(sounds::kPopupClose);
        slideOutWindow(w);
    });
    PopupSlide::slideIn(w.node, nullptr);
}

// An information window: both of its buttons close it, and nothing is tried again from here.
void xjqz_layer_home::localfunc_showNoNetworkWin() {
    auto* data = gdc();
    const Window w = openWindow(home_files::kNoNetwork);
    tintTag(w.node, 146, 88);
    tintTag(w.node, 25, 92);
    textTag(w.node, 143, boldFontName, data->localfunc_gdcGetText(521));
    textTag(w.node, 144, fontName, data->localfunc_gdcGetText(538), 45);
    // textTag sets font, size and text but no colour, so the label is looked up again. Alpha 255
    // makes the frame colour fully opaque.
    if (auto* t = dynamic_cast<eng::ui::Text*>(w.node->findDescendantByTag(144))) {
        const eng::Color3B c = FrameColours::colour(220);
        t->setTextColor({c.r, c.g, c.b, 255});
    }
    textTag(w.node, 148, boldFontName, data->localfunc_gdcGetText(75));
    tintTag(w.node, 147, 228);
    wireWindowButton(w, 142, [this, w] {
        playEffect(sounds::kClose);
        playEffect(sounds::kPopupClose);
        slideOutWindow(w);
    });
    wireWindowButton(w, 147, [this, w] {
        playEffect(sounds::kButton);
        playEffect(sounds::kPopupClose);
        slideOutWindow(w);
    });
    PopupSlide::slideIn(w.node, nullptr);
}

void xjqz_layer_home::localfunc_layerHomeShowWinNewFunction() {
    // Cleared on opening, not on closing, so the window counts as shown even if the app ends while
    // it is still up.
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kShowNewFunction, false);
    auto* data = gdc();
    const Window w = openWindow(home_files::kNewFunction);
    tintTag(w.node, 53, 88);
    tintTag(w.node, 52, 92);
    tintTag(w.node, 88, 296);
    tintTag(w.node, 90, 296);
    for (int tag : {89, 121}) textTag(w.node, tag, boldFontName, data->localfunc_gdcGetText(551));
    const eng::Color3B c = FrameColours::colour(304);
    // Pairs of node tag and text number: the label of tag 124 gets text 542, that of tag 125 gets
    // text 554.
    for (auto [tag, text] : {std::pair{124, 542}, std::pair{125, 554}}) {
        textTag(w.node, tag, boldFontName, data->localfunc_gdcGetText(text));
        if (auto* t = dynamic_cast<eng::ui::Text*>(w.node->findDescendantByTag(tag)))
            t->setTextColor({c.r, c.g, c.b, 255});
    }
    textTag(w.node, 122, boldFontName, data->localfunc_gdcGetText(552));
    textTag(w.node, 117, boldFontName, data->localfunc_gdcGetText(546));
    wireWindowButton(w, 135, [this, w] {
        playEffect(sounds::kClose);
        // The challenge window waits for the fade, so the two windows do not overlap. The flags
        // are read at that moment, and both must still be set; a player who has already opened the
        // challenge by hand has cleared one of them.
        slideOutWindow(w, [this] {
            if (xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallenge, true) &&
                xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(keys::kShowChallengeFirst, true)) {
                localfunc_layerHomeShowWinChallenge();
                // Makes the unasked opening happen once; the challenge button still works
                // afterwards.
                xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kShowChallenge, false);
            }
        });
    });
    PopupSlide::slideIn(w.node, nullptr);
}

// Fills one row for each entry of the view, stores whether everything is done, and leaves the
// closing to closeChallengeWindow. What a row shows and whether it can be pressed is decided by
// challengeView; this method only applies it to the nodes.
void xjqz_layer_home::localfunc_layerHomeShowWinChallenge() {
    auto* data = gdc();
    const Window w = openWindow(home_files::kDailyChallenge);
    tintTag(w.node, 140, 88);
    tintTag(w.node, 139, 92);
    textTag(w.node, 81, boldFontName, data->localfunc_gdcGetText(548));
    textTag(w.node, 142, boldFontName, data->localfunc_gdcGetText(542));
    // Has to be read before the new value is stored below. Closing compares the two to see whether
    // the set was completed since the last time.
    const bool oldFlag = data->isAllChallengesDone();

    // The entries are copied into the rules' own struct, so the rules need not know the data
    // controller's types.
    std::vector<hw::ChallengeEntry> entries;
    for (const localstc_challenge_entry& e : data->getChallengeEntries())
        entries.push_back({e.gameId, e.difficulty, e.level, e.state});
    const hw::ChallengeView view = hw::challengeView(entries, oldFlag);
    for (const hw::ChallengeRow& row : view.rows) {
        const int i = row.index;
        // A row's nodes are found by adding its index to a base tag: row 1 has its anchor at 147,
        // its name at 150, its button at 159 and the button's text at 162. The groups are three
        // tags apart, so an index of 3 would reach into the next group, as 146 + 3 is the first
        // name.
        eng::Node* anchor = w.node->findDescendantByTag(146 + i);
        const eng::Vec2 at = anchor ? anchor->getPosition() : eng::Vec2();
        auto* white = eng::Sprite::create("Game_Default/qz_pz_white_icon.png");
        white->setScale(0.5f);
        white->setPosition(at);
        // Added before the icon at the same spot, so it forms the icon's background.
        w.node->addChild(white);
        auto* icon = eng::Sprite::createWithSpriteFrameName("Game_Dialog/UI_ModeIcon/qz_gameMode_" +
                                                            std::to_string(row.gameId) + ".png");
        icon->setScale(0.5f);
        icon->setPosition(at);
        w.node->addChild(icon);
        const localstc_mode_info* mode = data->localfunc_gdcGetModeInfoByGameId(row.gameId);
        // A game id without mode info gives an empty name, and the rest of the row is still built.
        textTag(w.node, 149 + i, boldFontName,
                mode ? data->localfunc_gdcGetText(mode->nameText) : std::string());
        tintTag(w.node, 143 + i, 296);
        tintTag(w.node, 152 + i, 300);
        auto* button = dynamic_cast<eng::ui::Button*>(w.node->findDescendantByTag(158 + i));
        if (!button) {
            eng::logWarn("daily challenge: no button of tag ", 158 + i);
            // Skips the remainder of this row only; the other rows and the close button are still
            // set up.
            continue;
        }
        button->setScale9Enabled(false);
        // Lets the row's width and height decide the button's size instead of the loaded picture.
        button->ignoreContentAdaptWithSize(false);
        if (row.done) {
            button->setContentSize({row.buttonWidth, row.buttonHeight});
            button->loadTextures(row.buttonFrame, "", row.buttonFrame, eng::ui::TextureResType::PLIST);
        } else {
            button->loadTextures(row.buttonFrame, "", row.buttonFrame, eng::ui::TextureResType::PLIST);
            button->setContentSize({row.buttonWidth, row.buttonHeight});
        }
        textTag(w.node, 161 + i, boldFontName, data->localfunc_gdcGetText(row.buttonText));
        if (eng::Node* t = w.node->findDescendantByTag(161 + i)) t->setVisible(row.textVisible);
        button->setTouchEnabled(row.touchable);
        if (row.touchable) {
            // Plain copies for the callbacks, because the row belongs to a local view that is gone
            // when a button is pressed.
            const int g = row.gameId, d = row.difficulty, l = row.level;
            // A press first asks canOpenPuzzle. A refusal is reported by refusePuzzle and leaves
            // the window's buttons live, so the player can pick another row or close. An accepted
            // press changes the scene, which is why there is no slide-out here.
            wireWindowButton(
                w, 158 + i,
                [g, d, l] {
                    playEffect(sounds::kButton);
                    gdc()->localfunc_gdcChangeSceneByGameId(g, d, l);
                },
                [g, d, l] {
                    if (gdc()->canOpenPuzzle(g, d, l)) return true;
                    xjqz_game_data_ctrl::refusePuzzle();
                    return false;
                });
        }
    }
    // Stored while the window is being built. The top bar reads it when it picks the state
    // picture, so a rebuilt bar agrees with this window.
    data->setAllChallengesDone(view.allDone);
    const bool newFlag = view.allDone;
    wireWindowButton(w, 141, [this, w, oldFlag, newFlag] { closeChallengeWindow(w, oldFlag, newFlag); });
    PopupSlide::slideIn(w.node, nullptr);
}

// With a challenge button on the home, the window shrinks into it and the button bounces; without
// one it slides out like the other windows.
void xjqz_layer_home::closeChallengeWindow(const Window& w, bool oldAllDone, bool newAllDone) {
    playEffect(sounds::kClose);
    if (hw::challengeClose(challengeButton_ != nullptr) == hw::ChallengeClose::SlideOut) {
        playEffect(sounds::kPopupClose);
        slideOutWindow(w);
        return;
    }
    // The button's position is relative to its parent, so it is turned into world coordinates
    // first, and later into the dimmer's, in which the window node moves.
    eng::Vec2 target = challengeButton_->getParent()->convertToWorldSpace(challengeButton_->getPosition());
    target.y -= 100;
    eng::ui::Layout* dimmer = w.dimmer;
    // The window grows and rises for 0.2 seconds, then shrinks towards the target for 0.25. After
    // these 0.45 seconds the dimmer is removed, and the window with it.
    w.node->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.2f, 1.1f), eng::MoveBy::create(0.2f, {0, 50})),
        eng::Spawn::create(eng::ScaleTo::create(0.25f, 0.1f),
                           eng::MoveTo::create(0.25f, dimmer->convertToNodeSpace(target))),
        eng::CallFunc::create([dimmer] { dimmer->removeFromParent(); })));
    dimmer->runAction(eng::FadeOut::create(0.5f));
    // True only when this opening found the last challenge newly completed. If it was already
    // complete before, the button just bounces.
    const bool pop = !oldAllDone && newAllDone;
    eng::ui::ImageView* button = challengeButton_;
    // The 0.45 second wait matches the length of the window's flight, so the bounce starts as the
    // window arrives. The scales are absolute and end at 0.8, the button's normal scale in the top
    // bar; change them together.
    button->runAction(eng::Sequence::create(
        eng::DelayTime::create(0.45f), eng::ScaleTo::create(0.25f, 1.2f), eng::ScaleTo::create(0.15f, 0.6f),
        eng::ScaleTo::create(0.15f, 0.8f), eng::CallFunc::create([button, pop] {
            if (!pop) return;
            // Swaps the picture of tag 2 for the finished one, with the same tag and position as
            // in buildTopBar, so later code finds it in the same way.
            button->removeChildByTag(2);
            auto* done = eng::Sprite::createWithSpriteFrameName("hmqz_zjm03.png");
            done->setPosition(60, 44);
            // Starting from scale 0 keeps the picture unseen for the 0.7 second wait; then the
            // sound plays and it pops up past its size and settles at 1.
            done->setScale(0);
            button->addChild(done, 1, 2);
            done->runAction(eng::Sequence::create(
                eng::DelayTime::create(0.7f), eng::CallFunc::create([] { playEffect(sounds::kRewardPop); }),
                eng::ScaleTo::create(0.2f, 1.2f), eng::ScaleTo::create(0.2f, 0.9f),
                eng::ScaleTo::create(0.2f, 1.0f)));
        })));
}

// A stored id means there is an account to sign out of, so the popup opens on that page. With no
// id the sign-in starts at once, without a popup.
void xjqz_layer_home::localfunc_showFacebookWin() {
    if (!xjqz_f_b_ctrl::getInstance()->fbId().empty()) {
        openLoginPopup(xjqz_win_login::kSignOut);
        return;
    }
    startSocialLogin();
}

void xjqz_layer_home::openLoginPopup(int page) {
    xjqz_win_login* popup = xjqz_win_login::create();
    if (!popup) return;
    // The popup's sign-in is this window's sign-in.
    popup->setSignIn([this] { startSocialLogin(); });
    // The sign-in callback is already set at this point, before the popup builds the requested
    // page.
    addChild(popup, kLoginPopupZ);
    popup->localfunc_winLoginCreate(page);
}

// Covers the home with a half-clear blocker and starts the sign-in from it. The start and the
// timeout are both actions of the blocker, so once it is removed neither can fire any more.
void xjqz_layer_home::startSocialLogin() {
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(keys::kNoAdsFacebook, true);
    auto* blocker = eng::ui::Layout::create();
    blocker->setContentSize(win_);
    blocker->setTouchEnabled(true);
    blocker->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    blocker->setBackGroundColor(eng::Color3B::BLACK);
    // 102 of 255 is 40 percent, so the home stays visible behind the blocker.
    blocker->setBackGroundColorOpacity(102);
    // The tag lets the blocker be found again without keeping a pointer to it.
    addChild(blocker, 10000, home_bar_rules::kSocialLoginTag);
    // The short wait gives the blocker time to be drawn before the loading sign and the sign-in
    // call.
    blocker->runAction(eng::delayThenCall(0.4f, [] {
        xjqz_bridge_ad::localfunc_addLoading();
        xjqz_bridge_ad::localfunc_onFacebookLogin();
    }));
    // No result ever came (host gone, event lost): give the home back.
    blocker->runAction(eng::delayThenCall(hw::kLoginTimeout, [this] {
        eng::logWarn("home: the social sign-in gave no result; the blocker goes");
        endSocialLogin();
    }));
}

// The call is put off by a second and runs as an action of the home, so it is dropped if the home
// is removed first.
void xjqz_layer_home::localfunc_showWinNotifyRegister() {
    runAction(eng::delayThenCall(1.0f, [] { xjqz_bridge_ad::localfunc_registNotification(); }));
}

// The tiny delay moves the opening out of the caller's own step and into a later frame. The
// builder is looked up then, and a missing builder or a null popup leaves the home unchanged.
void xjqz_layer_home::localfunc_layerHomeShowWinDailyRewardConfirm(bool hintSale, int coins) {
    runAction(eng::delayThenCall(0.01f, [this, hintSale, coins] {
        const auto& builder = HomePages::current().turntablePrize;
        if (!builder) {
            eng::logWarn("home: the turntable prize popup is not built");
            return;
        }
        if (eng::Node* popup = builder(hintSale, coins)) addChild(popup, 99, home_bar_rules::kTurntableTag);
    }));
}
