/*
 * Finds a popup's children by tag and guards its one-shot buttons with a single flag. load or
 * attach comes first, since it sets the root for the look-ups and empties the button set; wireOnce
 * then adds buttons, and a press reaches its action through take. The static helpers keep no state
 * and can be used without a loaded root.
 */
#include "popups/popup_parts.h"

#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "frame/frame_colours.h"
#include "frame/win_root.h"
#include "services/bridge_ad.h"

// Before attach there is no root, so a look-up logs and returns null as it does for a missing tag.
eng::Node* PopupParts::node(int tag) const {
    eng::Node* n = root_ ? root_->findDescendantByTag(tag) : nullptr;
    if (!n) eng::logWarn(file_, ": no node of tag ", tag);
    return n;
}

eng::ui::Text* PopupParts::text(int tag) const {
    auto* t = dynamic_cast<eng::ui::Text*>(node(tag));
    return t;
}

eng::ui::Button* PopupParts::button(int tag) const {
    return dynamic_cast<eng::ui::Button*>(node(tag));
}

void PopupParts::tint(int tag, int byte) const {
    if (eng::Node* n = node(tag)) n->setColor(FrameColours::colour(byte));
}

void PopupParts::setText(int tag, const std::string& boldFont, int textId) const {
    eng::ui::Text* t = text(tag);
    if (!t) return;
    t->setFontName(boldFont);
    if (textId != 0) t->setString(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(textId));
}

eng::ui::Button* PopupParts::wireOnce(int tag, std::function<void()> press) {
    eng::ui::Button* b = button(tag);
    if (!b) return nullptr;
    b->setTouchEnabled(true);
    // The handler keeps a pointer to this object, so the object must stay in place for as long as
    // the button can be pressed.
    b->addClickEventListener([this, press = std::move(press)](eng::Ref*) {
        if (take()) press();
    });
    buttons_.push_back(b);
    return b;
}

bool PopupParts::take() {
    // The flag decides, not the disabled buttons: a second press already on its way still gets
    // false.
    if (taken_) return false;
    taken_ = true;
    for (eng::ui::Widget* b : buttons_) b->setEnabled(false);
    return true;
}

eng::Node* PopupParts::load(eng::Node* popup, const char* file, int z, float dy) {
    eng::Node* root = eng::EditorLoader::createNode(file);
    const eng::Size win = eng::Director::instance().getWinSize();
    root->setPosition(win.width / 2, win.height / 2 + dy);
    popup->addChild(root, z);
    // Clears the set and the taken flag, so buttons wired before this call would no longer be
    // disabled by take.
    attach(root, file);
    return root;
}

void PopupParts::takeDailyReward(bool hintSale, bool videoWatched, int coins, const char* reason) {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // The prize and the day's claim reach the file in one save: a kill never pays a day twice.
    gdc->localfunc_gdcSaveTogether([&] {
        if (hintSale)
            gdc->localfunc_gdcSetHintInSaleTime(videoWatched);
        else
            gdc->localfunc_gdcAddCoin(coins);
        gdc->localfunc_gdcSaveDailyRewardTime();
    });
    // Reported after the save has been made, and not for a hint sale, which adds no coins.
    if (!hintSale) xjqz_bridge_ad::localfunc_onTalkingDataReward(coins, reason);
}

void PopupParts::coinBurstOnParent(eng::Node* popup) {
    if (auto* parent = dynamic_cast<xjqz_win_root*>(popup->getParent()))
        parent->localfunc_addCoinActions(nullptr);
}

void PopupParts::play(const char* sound) {
    xjqz_music_ctrl::getInstance()->localfunc_playEffect(sound, false);
}

void PopupParts::turnForever(eng::Node* node) {
    // A full turn takes 4 seconds.
    if (node) node->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 45)));
}

void PopupParts::pulse(eng::Node* node, float peak, float rest) {
    if (!node) return;
    // Ends at the given rest scale, not at the scale the node had before.
    node->runAction(
        eng::Sequence::create(eng::ScaleTo::create(0.1f, peak), eng::ScaleTo::create(0.1f, rest)));
}
