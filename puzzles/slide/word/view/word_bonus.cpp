/*
 * Shows how many bonus words are stored towards a chest and pays out coins when there are enough.
 * The init builds the touch shield, the popup and the chest, and fills the display from the stored
 * count. That count is the state everything turns on: the update method reads it to set the text,
 * the bar and whether the bottom button opens the chest or closes the popup. Opening pays the
 * coins, takes one chest's words off the count and runs the update again. The progress text and
 * bar must be looked up before the first update, which skips whatever is missing.
 */
#include "puzzles/slide/word/view/word_bonus.h"

#include <string>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "services/bridge_ad.h"

namespace {

constexpr char kFile[] = "Game_Dialog/UI_ExtraWord/qz_extraword.csb";
constexpr char kChestFile[] = "Game_Dialog/UI_GiftBox/qz_giftbox.csb";
constexpr char kKeyBonusCount[] = "XJ_WORD_CONNECT_BOUNS_WORD";
constexpr char kFrameOpenChest[] = "w_p_turntableBt_2.png";
constexpr char kFrameClose[] = "w_p_word_closeBt.png";
// Tags from 168 to 180 are looked up in the popup node and 36 to 38 in the chest node, so they
// must match the two editor files.
constexpr int kTagCloseButton = 168;
constexpr int kTagBar = 170;
constexpr int kTagProgress = 173;
constexpr int kTagChestPlace = 175;
constexpr int kTagBottomButton = 179;
constexpr int kTagBottomCaption = 180;
constexpr int kTagChestGlow = 37;
constexpr int kTagChestCoins = 38;
constexpr int kTagChestCoin = 36;
// The chest rests on this frame while closed, and each opening starts from it.
constexpr int kChestPauseFrame = 25;

}  // namespace

xjqz_word_bonus* xjqz_word_bonus::create(int foundBonus, int bonusWords) {
    auto* popup = new xjqz_word_bonus();
    if (!popup->init(foundBonus, bonusWords)) {
        delete popup;
        return nullptr;
    }
    popup->autorelease();
    return popup;
}

bool xjqz_word_bonus::init(int, int) {
    if (!xjqz_win_root::init()) return false;
    dimBackdrop = true;
    const eng::Size win = eng::Director::instance().getWinSize();

    auto* bar = eng::ui::Layout::create();
    bar->setContentSize({win.width, topBarHeight});
    bar->setPosition({0, win.height - topBarHeight});
    addChild(bar);
    topBar = bar;
    localfunc_addCoinLayer();
    if (coinWidget) {
        coinWidget->setLocalZOrder(10);
        coinWidget->setVisible(false);
    }

    // Covers the whole window and swallows touches, so nodes beneath it don't react. The popup is
    // added at order 2, above the shield, and its buttons stay usable. Opacity 76 of 255 is about
    // 30 % black.
    shield_ = eng::ui::Layout::create();
    shield_->setContentSize(win);
    shield_->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    shield_->setBackGroundColor(eng::Color3B::BLACK);
    shield_->setBackGroundColorOpacity(76);
    shield_->setTouchEnabled(true);
    shield_->setSwallowTouches(true);
    addChild(shield_);

    popup_ = eng::EditorLoader::createNode(kFile);
    popupTimeline_ = eng::EditorLoader::createTimeline(kFile);
    // The timeline acts on the node it runs on, so it is started there before being set to a
    // frame.
    popup_->runAction(popupTimeline_);
    popup_->setPosition({win.width / 2, win.height / 2});
    addChild(popup_, 2);
    popupTimeline_->gotoFrameAndPause(0);

    // The colour lookup takes four times the colour's number, so 22 is asked for as 88. A tag
    // without a node is passed over.
    const auto tint = [this](int tag, int colourInt) {
        if (eng::Node* n = popup_->getChildByTag(tag)) n->setColor(FrameColours::colour(4 * colourInt));
    };
    tint(166, 22);
    tint(164, 23);
    tint(172, 37);
    localfunc_transformText(popup_->getChildByTag<eng::ui::Text>(182), 79);
    localfunc_transformText(popup_->getChildByTag<eng::ui::Text>(181), 80);
    progress_ = popup_->getChildByTag<eng::ui::Text>(kTagProgress);
    if (progress_) progress_->setFontName(boldFontName);
    bar_ = popup_->getChildByTag<eng::ui::LoadingBar>(kTagBar);
    // Only logged, because the update checks both pointers and the popup can still open without
    // them.
    if (!progress_ || !bar_) eng::logWarn("editor file ", kFile, " lacks its progress text or bar");

    if (auto* closeButton = popup_->getChildByTag<eng::ui::Button>(kTagCloseButton)) {
        closeButton->setTouchEnabled(true);
        closeButton->addClickEventListener([this](eng::Ref*) { close(); });
    }
    localfunc_WordBonus_updateBounState();
    // Without the place node no chest is built and chest_ stays null, which openChest allows for.
    if (eng::Node* place = popup_->getChildByTag(kTagChestPlace))
        localfunc_WordBonus_addTreasureAction(place->getPosition());
    localfunc_actionIn(popup_);
    return true;
}

eng::ui::Button* xjqz_word_bonus::bottomButton() const {
    return popup_ ? popup_->getChildByTag<eng::ui::Button>(kTagBottomButton) : nullptr;
}

void xjqz_word_bonus::close() {
    // A second press while the popup is leaving does nothing, so the sounds and the exit are not
    // started twice.
    if (isLeaving()) return;
    playEffect(sounds::kClose);
    playEffect(sounds::kPopupClose);
    localfunc_actionOut(popup_, true);
}

void xjqz_word_bonus::localfunc_WordBonus_addTreasureAction(eng::Vec2 position) {
    chest_ = eng::EditorLoader::createNode(kChestFile);
    chestTimeline_ = eng::EditorLoader::createTimeline(kChestFile);
    chest_->runAction(chestTimeline_);
    // The position is in the popup's own coordinates, since the chest becomes its child; it sits
    // 10 units above the place node.
    chest_->setPosition({position.x, position.y + 10});
    popup_->addChild(chest_, 2);
    chestTimeline_->gotoFrameAndPause(kChestPauseFrame);
    if (eng::Node* glow = chest_->getChildByTag(kTagChestGlow)) glow->setVisible(false);
    // The coin shows beside the chest's amount, which opening the chest writes.
    if (eng::Node* coin = chest_->getChildByTag(kTagChestCoin)) coin->setVisible(false);
    chest_->setScale(0.8f);
}

void xjqz_word_bonus::localfunc_WordBonus_updateBounState() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    const int c = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(kKeyBonusCount, 0);
    // Whole-number division: 49 words give 98 and 50 give 100, so the chest counts as full exactly
    // from 50. With 75 words the result is 150; the bar stops at 100 while the text still reads
    // 75/50.
    const int percent = c * 100 / kWordsPerChest;
    if (progress_) progress_->setString(std::to_string(c) + "/" + std::to_string(kWordsPerChest));
    if (bar_) bar_->setPercent(static_cast<float>(percent > 100 ? 100 : percent < 0 ? 0 : percent));
    eng::ui::Button* button = bottomButton();
    auto* caption = popup_->getChildByTag<eng::ui::Text>(kTagBottomCaption);
    const bool full = percent >= 100;
    if (caption) caption->setString(gdc->localfunc_gdcGetText(full ? 41 : 81));
    if (!button) return;
    const char* picture = full ? kFrameOpenChest : kFrameClose;
    button->loadTextures(picture, "", picture, eng::ui::TextureResType::PLIST);
    button->setTouchEnabled(true);
    // The choice is made anew on every update: with 50 words the button opens the chest, and after
    // the payout leaves 0 it closes the popup.
    if (full)
        button->addClickEventListener([this](eng::Ref*) { openChest(); });
    else
        button->addClickEventListener([this](eng::Ref*) { close(); });
}

void xjqz_word_bonus::openChest() {
    if (isLeaving()) return;
    // Read again: the count must still cover a chest when the press arrives.
    if (xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(kKeyBonusCount, 0) < kWordsPerChest) return;
    playEffect(sounds::kButton);
    if (eng::Node* glow = chest_ ? chest_->getChildByTag(kTagChestGlow) : nullptr) {
        glow->setVisible(true);
        // With words for several chests this can run more than once; stopping the old spin keeps
        // the rotations from adding up. The glow turns 90 degrees a second.
        glow->stopAllActions();
        glow->runAction(eng::RepeatForever::create(eng::RotateBy::create(0.5f, 45)));
    }
    if (chestTimeline_) {
        // Rewound first, so a second opening plays from the same frame as the first.
        chestTimeline_->gotoFrameAndPause(kChestPauseFrame);
        chestTimeline_->play("kaixiangzi", false);
    }
    playEffect(sounds::kCoinBurst);
    if (auto* coins = chest_ ? chest_->getChildByTag<eng::ui::Text>(kTagChestCoins) : nullptr)
        coins->setString(std::to_string(kChestCoins));
    if (eng::Node* coin = chest_ ? chest_->getChildByTag(kTagChestCoin) : nullptr) coin->setVisible(true);
    localfunc_addCoinActions(nullptr);
    xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddCoin(kChestCoins);
    xjqz_bridge_ad::localfunc_onTalkingDataReward(kChestCoins, "wordvonnectbouns");
    // One chest's words are subtracted rather than the count cleared, so the surplus carries over:
    // 120 words leave 70, then 20, which is two chests.
    xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(
        kKeyBonusCount, xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(kKeyBonusCount, 0) - kWordsPerChest);
    // Must follow the write above, as it reads the stored count to redraw the progress and choose
    // the button's action.
    localfunc_WordBonus_updateBounState();
}
