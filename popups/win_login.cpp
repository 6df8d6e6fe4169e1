/*
 * Runs a popup whose pages replace one another over the same dimmed backdrop.
 * localfunc_winLoginCreate picks a builder; the builder loads its editor file through showPage,
 * fills texts and colours by tag path and wires the buttons. Every wired button passes one press
 * guard, which showPage re-arms for the next page. The choose and confirm pages share dataChoice_:
 * a tap on the first stores it, and the second either goes back or applies it and replaces the
 * scene.
 */
#include "popups/win_login.h"

#include <string>

#include "core/app_keys.h"
#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "core/text_format.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"
#include "services/f_b_ctrl.h"

namespace {

constexpr std::string_view kFacebookData = "XJ_facebook_data";
constexpr int kLevelFormatText = 43;
constexpr eng::Size kMessageArea{780, 260};

// The static is built on first use, so the home may register before any popup exists, and one
// registration serves every later popup. Until then the function is empty, which confirm tests
// for.
xjqz_win_login::HomeSceneBuilder& homeBuilder() {
    static xjqz_win_login::HomeSceneBuilder builder;
    return builder;
}

eng::Color4B opaque(eng::Color3B c) {
    return {c.r, c.g, c.b, 255};
}

std::string levelText(int level) {
    return formatText(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(kLevelFormatText), {level});
}

// Looks a child up by its tag path ("37/45/38") and says so once when the file lacks it.
eng::Node* child(eng::Node* page, const char* path) {
    eng::Node* n = page ? page->getChildByTagPath(std::string_view(path)) : nullptr;
    if (!n) eng::logWarn("login popup: the page has no child ", path);
    return n;
}

void tint(eng::Node* page, const char* path, int byte) {
    if (eng::Node* n = child(page, path)) n->setColor(FrameColours::colour(byte));
}

// Returns the text for further styling, or null when the path has no node or the node is not a
// Text. Callers that style it further therefore test the result first.
eng::ui::Text* text(eng::Node* page, const char* path, const std::string& font, const std::string& value) {
    auto* t = dynamic_cast<eng::ui::Text*>(child(page, path));
    if (!t) return nullptr;
    t->setFontName(font);
    t->setString(value);
    return t;
}

std::string textOf(int id) {
    return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(id);
}

}  // namespace

void xjqz_win_login::setHomeSceneBuilder(HomeSceneBuilder builder) {
    homeBuilder() = std::move(builder);
}

xjqz_win_login* xjqz_win_login::create() {
    auto* popup = new xjqz_win_login();
    if (!popup->init()) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool xjqz_win_login::init() {
    if (!xjqz_win_root::init()) return false;
    // The page slides in over a backdrop that is already dim.
    dimBackdrop = false;
    backdrop->setBackGroundColor(eng::Color3B::BLACK);
    // 102 of 255 is 40 % black, set once here because dimBackdrop is off.
    backdrop->setBackGroundColorOpacity(102);
    pageNode_ = nullptr;
    page_ = 0;
    dataChoice_ = kNoChoice;
    slideInOnce_ = true;
    return true;
}

void xjqz_win_login::localfunc_winLoginCreate(int page) {
    switch (page) {
        case kError:
            buildError();
            break;
        case kChoose:
            buildChoose();
            break;
        case kConfirm:
            buildConfirm();
            break;
        case kSignOut:
            buildAccount(false);
            break;
        case kSignIn:
            buildAccount(true);
            break;
        default:
            break;
    }
}

eng::Node* xjqz_win_login::showPage(int page, const char* file) {
    if (pageNode_) {
        // The old page may be the one whose button is still running its tap.
        pageNode_->retain();
        // The parent's reference ends here. The one retained above passes to the autorelease pool,
        // so the count balances and the node outlives the current tap.
        pageNode_->removeFromParent();
        pageNode_->autorelease();
    }
    const eng::Size win = eng::Director::instance().getWinSize();
    pageNode_ = eng::EditorLoader::createNode(file);
    pageNode_->setPosition(win.width / 2, win.height / 2 + 10);
    addChild(pageNode_, 2);
    page_ = page;
    // The guard belongs to the page on show. Without this reset the buttons of a page reached by a
    // tap, such as confirm after choose, would ignore every press.
    pressed_ = false;
    return pageNode_;
}

bool xjqz_win_login::takePress() {
    if (pressed_ || isLeaving()) return false;
    pressed_ = true;
    return true;
}

// Looks the button up in pageNode_, so it has to run after showPage. A path without a button is
// logged or skipped and the rest of the page still works.
void xjqz_win_login::wire(const char* path, std::function<void()> action) {
    auto* b = dynamic_cast<eng::ui::Button*>(child(pageNode_, path));
    if (!b) return;
    b->setTouchEnabled(true);
    // Going through takePress means that two quick taps, or taps on two buttons of one page, run
    // one action. The listener owns the moved action.
    b->addClickEventListener([this, action = std::move(action)](eng::Ref*) {
        if (takePress()) action();
    });
}

// Plays the given sound and the popup's closing sound, then slides the page out. The guard stays
// taken, because no new page resets it.
void xjqz_win_login::close(const char* firstSound) {
    playEffect(firstSound);
    playEffect(sounds::kPopupClose);
    localfunc_actionOut(pageNode_, true);
}

void xjqz_win_login::buildError() {
    eng::Node* page = showPage(kError, kErrorFile);
    tint(page, "146", 88);
    tint(page, "25", 92);
    text(page, "143", boldFontName, textOf(521));
    if (auto* t = text(page, "144", fontName, textOf(522)))
        t->setTextColor(opaque(FrameColours::colour(220)));
    text(page, "148", boldFontName, textOf(21));
    tint(page, "147", 228);
    wire("147", [this] { close(sounds::kButton); });
    wire("142", [this] { close(sounds::kButton); });
    localfunc_actionIn(page);
}

// Puts the backup's progress beside this device's. Texts 175 and 179 hold the cloud's level and
// coins, 176 and 180 the device's. Each pair must keep matching its button: 159 chooses the cloud,
// 169 the device.
void xjqz_win_login::buildChoose() {
    eng::Node* page = showPage(kChoose, kChooseFile);
    // The call fills both by reference; the zeros are what the page shows if it leaves them
    // untouched.
    int cloudLevel = 0, cloudCoins = 0;
    xjqz_f_b_ctrl::getInstance()->localfunc_fbGetBaseData(cloudLevel, cloudCoins);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const eng::Color4B body = opaque(FrameColours::colour(220));

    tint(page, "151", 88);
    tint(page, "150", 92);
    text(page, "153", boldFontName, textOf(525));
    if (auto* t = text(page, "157", fontName, textOf(526))) t->setTextColor(body);
    text(page, "168", boldFontName, textOf(529));
    text(page, "170", boldFontName, textOf(529));
    text(page, "173", fontName, textOf(527));
    text(page, "174", fontName, textOf(528));
    tint(page, "154", 288);
    tint(page, "156", 288);
    if (auto* t = text(page, "175", fontName, levelText(cloudLevel))) t->setTextColor(body);
    if (auto* t = text(page, "179", fontName, std::to_string(cloudCoins)))
        t->setColor(FrameColours::colour(8));
    if (auto* t = text(page, "176", fontName, levelText(gdc->getPlayerLevel()))) t->setTextColor(body);
    if (auto* t = text(page, "180", fontName, std::to_string(gdc->localfunc_gdcGetCoin())))
        t->setColor(FrameColours::colour(8));
    if (auto* s = dynamic_cast<eng::Sprite*>(child(page, "172"))) {
        s->setSpriteFrame("dialog/DateSelect/DateSelect/nativeData.png");
        s->setColor({149, 53, 240});
    }
    tint(page, "159", 228);
    tint(page, "169", 228);
    wire("159", [this] { choose(kCloud); });
    wire("169", [this] { choose(kDevice); });
    wire("152", [this] { close(sounds::kButton); });

    // init sets the flag, so the first choose page slides in. Coming back from the confirm page
    // swaps it in place, since the popup is already up.
    if (slideInOnce_) {
        slideInOnce_ = false;
        localfunc_actionIn(page);
    }
}

// Stores the choice before the confirm page is built, because buildConfirm reads it to decide
// which side to show. Nothing is restored at this point.
void xjqz_win_login::choose(int choice) {
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    dataChoice_ = choice;
    localfunc_winLoginCreate(kConfirm);
}

void xjqz_win_login::buildConfirm() {
    eng::Node* page = showPage(kConfirm, kConfirmFile);
    const eng::Color4B body = opaque(FrameColours::colour(220));
    tint(page, "184", 88);
    tint(page, "183", 92);
    text(page, "186", boldFontName, textOf(530));
    if (auto* t = text(page, "187", fontName, textOf(531))) t->setTextColor(body);
    if (auto* t = dynamic_cast<eng::ui::Text*>(child(page, "190"))) t->setFontName(fontName);
    text(page, "220", boldFontName, textOf(21));
    text(page, "221", boldFontName, textOf(532));
    tint(page, "219", 224);
    tint(page, "218", 228);

    // With no choice made, the side's icon, name, level and coins stay as the editor file has
    // them. Otherwise the figures are read afresh from the chosen side, not handed over by the
    // choose page.
    if (dataChoice_ == kCloud || dataChoice_ == kDevice) {
        const bool cloud = dataChoice_ == kCloud;
        int level = 0, coins = 0;
        if (cloud) {
            xjqz_f_b_ctrl::getInstance()->localfunc_fbGetBaseData(level, coins);
        } else {
            level = xjqz_game_data_ctrl::getInstance()->getPlayerLevel();
            coins = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
        }
        const int sideByte = cloud ? 276 : 280;
        if (auto* s = dynamic_cast<eng::Sprite*>(child(page, "189"))) {
            s->setSpriteFrame(cloud ? "hmqz_gbl20.png" : "hmqz_gbl21.png");
            s->setColor(FrameColours::colour(sideByte));
        }
        if (auto* t = text(page, "190", fontName, textOf(cloud ? 527 : 528)))
            t->setTextColor(opaque(FrameColours::colour(sideByte)));
        if (auto* t = text(page, "214", fontName, levelText(level))) t->setTextColor(body);
        if (auto* t = text(page, "216", fontName, std::to_string(coins)))
            t->setColor(FrameColours::colour(8));
    }

    // Going back keeps the old dataChoice_; the next tap on a side overwrites it before it is read
    // again.
    wire("219", [this] {
        playEffect(sounds::kClose);
        playEffect(sounds::kPopupClose);
        localfunc_winLoginCreate(kChoose);
    });
    wire("218", [this] { confirm(); });
    wire("185", [this] { close(sounds::kButton); });
}

// Both choices turn the backup on and lead to a new home scene. Only kCloud first loads the backup
// into the game data; with kDevice the local progress stays as it is.
void xjqz_win_login::confirm() {
    playEffect(sounds::kButton);
    playEffect(sounds::kPopupClose);
    xjqz_f_b_ctrl* social = xjqz_f_b_ctrl::getInstance();
    // The reader takes only values of the right type and range, so a hostile backup restores
    // nothing out of range.
    if (dataChoice_ == kCloud)
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcParseGameData(social->fbCloudData());
    social->setBackupReady(true);
    xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey(kFacebookData, true);
    // By now the data and both flags are set, so without a registered home only the scene change
    // is dropped and the popup slides out.
    if (!homeBuilder()) {
        eng::logWarn("login popup: no home scene is registered");
        localfunc_actionOut(pageNode_, true);
        return;
    }
    if (eng::Scene* scene = homeBuilder()(0, false)) eng::Director::instance().replaceScene(scene);
}

// One editor file serves both pages, and the two buttons swap roles. Button 37/45/38 declines on
// the sign-in page but logs out on the sign-out page; 46/43 signs in on the former and merely
// closes the latter. Texts and listeners must be changed together.
void xjqz_win_login::buildAccount(bool signIn) {
    eng::Node* page = showPage(signIn ? kSignIn : kSignOut, kAccountFile);
    tint(page, "37/36", 88);
    tint(page, "37/34", 92);
    text(page, "37/41", boldFontName, textOf(signIn ? 533 : 523));
    if (auto* t = text(page, "48", fontName, textOf(signIn ? 534 : 524))) {
        t->setTextColor(opaque(FrameColours::colour(220)));
        // The message is a sentence or two: it wraps inside the panel.
        t->setTextAreaSize(kMessageArea);
        t->setTextHorizontalAlignment(eng::TextHAlign::Center);
        t->setTextVerticalAlignment(eng::TextVAlign::Center);
        // Only the sign-in message gets a size here, 45 for language type 0 and 42 for the others;
        // the sign-out message keeps the one from the editor file.
        if (signIn) t->setFontSize(xjqz_game_data_ctrl::getInstance()->getLanguageType() == 0 ? 45 : 42);
    }
    text(page, "37/45/44", boldFontName, textOf(signIn ? 536 : 21));
    text(page, "46/47", boldFontName, textOf(signIn ? 535 : 81));
    tint(page, "37/45/38", 224);
    tint(page, "46/43", 228);
    if (signIn) {
        wire("37/45/38", [this] { close(sounds::kClose); });
        // The event goes out first, then the opener's sign-in starts, then the page slides out. If
        // setSignIn was not called, the middle step is skipped.
        wire("46/43", [this] {
            playEffect(sounds::kButton);
            playEffect(sounds::kPopupClose);
            xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(
                std::string(events::kLoginPopupSecond), "", 0);
            if (signIn_) signIn_();
            localfunc_actionOut(pageNode_, true);
        });
    } else {
        wire("37/45/38", [this] {
            playEffect(sounds::kClose);
            playEffect(sounds::kPopupClose);
            xjqz_f_b_ctrl::getInstance()->localfunc_logout();
            xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(
                std::string(events::kLoginPopupFirst), "", 0);
            localfunc_actionOut(pageNode_, true);
        });
        wire("46/43", [this] { close(sounds::kButton); });
    }
    localfunc_actionIn(page);
}
