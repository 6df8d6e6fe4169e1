/*
 * Shows one of two popups: the notice that a game is now unlocked, or the offer to buy a locked
 * game with coins. Each init function resets the object through initBase, loads its own editor
 * file, fills it by tag and slides it in. wireButton collects the buttons so that takePress can
 * disable them together after the first accepted tap. The offer keeps its price list and leaves
 * the buying decision to unlock_rules, while buy carries that decision out.
 */
#include "popups/win_unlock_game.h"

#include <algorithm>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "frame/frame_colours.h"
#include "frame/frame_screens.h"
#include "frame/frame_widgets.h"
#include "popups/unlock_rules.h"
#include "services/bridge_ad.h"

namespace {

constexpr const char* kBoldFont = "Arial-BoldMT";
constexpr const char* kCoinsSpent = "gmqz_sound54";
constexpr float kLevelLineGap = 18;

// The id check matters because the lookup can return another game's entry; without it the popup
// would show the wrong name. An unknown game gives an empty string.
std::string gameName(int gameId) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const localstc_mode_info* mode = gdc->localfunc_gdcGetModeInfoByGameId(gameId);
    return mode && mode->gameId == gameId ? gdc->localfunc_gdcGetText(mode->nameText) : std::string();
}

}  // namespace

xjqz_win_unlock_game::xjqz_win_unlock_game() = default;
xjqz_win_unlock_game::~xjqz_win_unlock_game() = default;

// Clears what an earlier init left, so either init function can run again on the same object.
// buttons_ holds plain pointers to descendants, so it must be emptied along with the children.
bool xjqz_win_unlock_game::initBase() {
    removeAllChildren();
    buttons_.clear();
    pressed_ = false;
    root_ = nullptr;
    timeline_ = nullptr;
    if (!xjqz_win_root::init()) return false;
    dimBackdrop = true;
    // Takes the touches of the screen below while the popup is up.
    auto* swallow = eng::ui::Layout::create();
    swallow->setContentSize(eng::Director::instance().getWinSize());
    swallow->setTouchEnabled(true);
    addChild(swallow);
    return true;
}

// Starts the file's timeline on the root and then holds it at frame 0, so the page rests in its
// first frame. root_ must be set before the text, tint and wiring helpers run, as they all search
// below it.
bool xjqz_win_unlock_game::loadEditorFile(const char* file) {
    root_ = eng::EditorLoader::createNode(file);
    timeline_ = eng::EditorLoader::createTimeline(file);
    root_->runAction(timeline_);
    const eng::Size win = eng::Director::instance().getWinSize();
    root_->setPosition(win.width / 2, win.height / 2);
    addChild(root_, 2);
    timeline_->gotoFrameAndPause(0);
    return true;
}

void xjqz_win_unlock_game::setText(int tag, const std::string& text) {
    auto* node = dynamic_cast<eng::ui::Text*>(root_->findDescendantByTag(tag));
    if (!node) {
        eng::logWarn("unlock popup: no text of tag ", tag);
        return;
    }
    node->setFontName(kBoldFont);
    node->setString(text);
}

void xjqz_win_unlock_game::tint(int tag, int byte) {
    if (eng::Node* node = root_->findDescendantByTag(tag))
        FrameWidgets::tintOwnImages(node, FrameColours::colour(byte));
}

// Builds the image name from gameId_, so the field must be set first: game 16 gives
// qz_gameMode_16.png. PLIST means the name is looked up among the loaded sprite frames, not as a
// file of its own.
void xjqz_win_unlock_game::addGameIcon(int holderTag) {
    eng::Node* holder = root_->findDescendantByTag(holderTag);
    if (!holder) {
        eng::logWarn("unlock popup: no icon holder of tag ", holderTag);
        return;
    }
    auto* icon =
        eng::ui::ImageView::create("Game_Dialog/UI_ModeIcon/qz_gameMode_" + std::to_string(gameId_) + ".png",
                                   eng::ui::TextureResType::PLIST);
    icon->setPosition(0, 0);
    holder->addChild(icon);
}

// Remembers the button for takePress. The listener does not take the press itself, so each action
// has to call takePress before it does anything.
void xjqz_win_unlock_game::wireButton(int tag, std::function<void()> press) {
    auto* button = dynamic_cast<eng::ui::Widget*>(root_->findDescendantByTag(tag));
    if (!button) {
        eng::logWarn("unlock popup: no button of tag ", tag);
        return;
    }
    button->setTouchEnabled(true);
    button->addClickEventListener([press = std::move(press)](eng::Ref*) { press(); });
    buttons_.push_back(button);
}

// True for the first press only. pressed_ decides that, and disabling every wired button also
// makes the refusal visible to the touch handling.
bool xjqz_win_unlock_game::takePress() {
    if (pressed_) return false;
    pressed_ = true;
    for (eng::Node* b : buttons_)
        if (auto* w = dynamic_cast<eng::ui::Widget*>(b)) w->setEnabled(false);
    return true;
}

void xjqz_win_unlock_game::actionOut() {
    localfunc_actionOut(root_, true);
}

bool xjqz_win_unlock_game::localfunc_winUnlockInitGame(int gameId) {
    if (!initBase()) return false;
    loadEditorFile(kNewFile);
    if (eng::Node* rays = root_->findDescendantByTag(63))
        rays->runAction(eng::RepeatForever::create(eng::RotateBy::create(5, 360)));
    gameId_ = gameId;
    // The game is unlocked when the notice is built, so it stays unlocked whichever button the
    // player taps.
    xjqz_game_data_ctrl::getInstance()->localfunc_gdcUnlockMode(gameId, true);
    tint(310, 88);
    tint(106, 92);
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    setText(112, gameName(gameId));
    setText(111, gdc->localfunc_gdcGetText(19));
    setText(102, gdc->localfunc_gdcGetText(18));
    setText(113, gdc->localfunc_gdcGetText(20));
    addGameIcon(108);
    wireButton(296, [this] {
        if (!takePress()) return;
        playEffect(sounds::kButton);
        playEffect(sounds::kPopupClose);
        const auto& home = FrameScreens::current().home;
        if (!home) {
            eng::logWarn("unlock popup: the home screen is not registered");
            actionOut();
            return;
        }
        // Passes the new game's id and true, so the home scrolls to it. The scene change takes the
        // popup along, which is why no slide-out is started here.
        if (eng::Scene* scene = home(gameId_, true)) eng::Director::instance().replaceScene(scene);
    });
    wireButton(297, [this] {
        if (!takePress()) return;
        playEffect(sounds::kClose);
        playEffect(sounds::kPopupClose);
        actionOut();
    });
    localfunc_actionIn(root_);
    return true;
}

bool xjqz_win_unlock_game::localfunc_winUnlockInitLevel(int gameId) {
    if (!initBase()) return false;
    // Drops the callback of an earlier use, so the opener has to set its own after this call. One
    // set before it is lost, and buy then sees no callback.
    unlockCallback_ = nullptr;
    loadEditorFile(kLevelFile);
    gameId_ = gameId;
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    tint(86, 88);
    tint(87, 92);
    setText(77, gdc->localfunc_gdcGetText(47));
    if (root_->findDescendantByTag(89)) setText(89, gameName(gameId));

    const localstc_mode_info* mode = gdc->localfunc_gdcGetModeInfoByGameId(gameId);
    // A game missing from the mode table has no price of its own (the lookup falls back to
    // another entry).
    const bool known = mode && mode->gameId == gameId;
    // An unknown game passes an empty string here instead of the price of the entry the lookup
    // fell back to.
    priceList_ = unlock_rules::priceList(known ? mode->unlockList : std::string());
    if (priceList_.size() < 2)
        eng::logWarn("unlock popup: game ", gameId, " has no complete \"price|level\" string");

    eng::Node* holder = root_->findDescendantByTag(95);
    if (holder) holder->removeAllChildren();
    setText(99, gdc->localfunc_gdcGetText(23));
    setText(91, gdc->localfunc_gdcGetText(24));
    setText(341, gdc->localfunc_gdcGetText(52));
    setText(52, gdc->localfunc_gdcGetText(539));
    setText(342, std::to_string(unlock_rules::levelOf(priceList_)));

    eng::Node* anchor91 = root_->findDescendantByTag(91);
    eng::Node* label341 = root_->findDescendantByTag(341);
    eng::Node* level342 = root_->findDescendantByTag(342);
    // The placement depends on the language and on where the editor file put the nodes; a missing
    // node counts as position (0, 0). The results are only a start, since the line-up below moves
    // the three texts again when all are present.
    const unlock_rules::LevelPlacement place = unlock_rules::placeLevelTexts(
        gdc->getLanguageType(), holder ? holder->getPosition() : eng::Vec2(),
        anchor91 ? anchor91->getPosition() : eng::Vec2(), label341 ? label341->getPosition() : eng::Vec2());
    if (holder) holder->setPosition(place.levelHolder);
    if (level342) level342->setPosition(place.levelText);
    if (label341) label341->setPosition(place.levelLabel);
    // "Reach level", the level on its badge and "or" read as one line, at the first one's height.
    if (anchor91 && level342 && label341) {
        float badge = level342->getContentSize().width;
        if (holder)
            for (eng::Node* c : holder->getChildren()) badge = std::max(badge, c->getContentSize().width);
        // The widths are read after setText has put in the final strings, so the line fits the
        // current language and level. The results come in the order of the widths: x[0] for the
        // first text, x[1] for the level and its badge, x[2] for the last.
        const std::vector<float> x = unlock_rules::lineUp(
            {anchor91->getContentSize().width, badge, label341->getContentSize().width}, kLevelLineGap);
        const float y = anchor91->getPositionY();
        anchor91->setPosition(x[0], y);
        if (holder) holder->setPosition(x[1], y);
        level342->setPosition(x[1], y);
        label341->setPosition(x[2], y);
    }
    // A size of 0 or less means the note keeps the font size it has.
    if (place.noteFontSize > 0)
        if (auto* note = dynamic_cast<eng::ui::Text*>(root_->findDescendantByTag(52)))
            note->setFontSize(place.noteFontSize);

    if (root_->findDescendantByTag(100)) setText(100, std::to_string(unlock_rules::priceOf(priceList_)));
    addGameIcon(90);
    // The listener holds its own copy of the list, so the price it charges does not follow later
    // changes of priceList_.
    wireButton(286, [this, list = priceList_] { buy(list); });
    wireButton(308, [this] {
        if (!takePress()) return;
        playEffect(sounds::kClose);
        playEffect(sounds::kPopupClose);
        actionOut();
    });
    localfunc_actionIn(root_);
    return true;
}

// Carries out the decision on a tap of the buy button. Whatever is decided, apart from an ignored
// tap, the popup slides out at the end, also after the shop has been opened.
void xjqz_win_unlock_game::buy(const std::vector<int>& priceList) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const int price = unlock_rules::priceOf(priceList);
    const unlock_rules::Buy decision = unlock_rules::buy(
        !priceList.empty(), price, gdc->localfunc_gdcGetCoin(), static_cast<bool>(unlockCallback_), pressed_);
    // The decision is made before takePress, because it needs pressed_ as it was before this tap.
    // An ignored tap returns with the buttons still as they were.
    if (decision == unlock_rules::Buy::Ignore || !takePress()) return;
    // The callback may take the popup out of the tree; it lives until the slide has started.
    eng::RefPtr<xjqz_win_unlock_game> keep(this);
    switch (decision) {
        case unlock_rules::Buy::OpenShop:
            playEffect(sounds::kButton);
            if (openShop_)
                openShop_();
            else
                eng::logInfo("unlock popup: no shop to open");
            break;
        case unlock_rules::Buy::Purchase: {
            // The coins go and the purchase is reported before the callback unlocks anything, so
            // the callback already finds the reduced balance.
            gdc->localfunc_gdcSubCoin(price);
            xjqz_bridge_ad::localfunc_onTalkingDataPurchase(price, 1, unlock_rules::purchaseItem(gameId_));
            playEffect(kCoinsSpent);
            // The call runs on a local copy, so the callback may clear or replace unlockCallback_,
            // as a new level init does, without destroying the function that is running.
            auto callback = unlockCallback_;
            callback(gameId_);
            break;
        }
        // Neither coins nor unlock are touched here; the popup only closes.
        case unlock_rules::Buy::Close:
            eng::logWarn("unlock popup: game ", gameId_, " not sold (no price or no unlock callback)");
            break;
        case unlock_rules::Buy::Ignore:
            break;
    }
    actionOut();
}
