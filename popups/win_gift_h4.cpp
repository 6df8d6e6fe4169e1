/*
 * Runs a timed chain of actions. init loads the popup, writes the amounts on the cups and, after a
 * second, plays the coins into them; the end of the last cup's animation starts the shuffle, and
 * the wobble that follows is what opens the cups to a pick. From the pick on, prize_ carries the
 * amount: the choice sets it, a rewarded video multiplies it through offer_, and the claim pays it
 * out. offer_ is polled from init until the claim, and the payout needs the popup still attached,
 * since it takes the home from getParent().
 */
#include "popups/win_gift_h4.h"

#include <algorithm>
#include <climits>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/text_format.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/clock.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/widget.h"
#include "frame/frame_colours.h"
#include "popups/reward_home.h"
#include "popups/reward_rules.h"
#include "services/bridge_ad.h"

namespace {

// init schedules the polling under this key and claim stops it by the same key.
constexpr const char* kPollKey = "cup_video";
constexpr const char* kClaimFrame = "hmqz_gbl31.png";
constexpr const char* kCoinsIn = "fangjinbi";
constexpr const char* kOpen = "kaixiangzi";
constexpr const char* kCoinBurstSound = "gmqz_sound10";
constexpr const char* kOpenSound = "gmqz_sound08";
// Two sets of tags are mixed here: kLight, kAmount, kAmountCoin and kTouch are looked up inside a
// cup's own layout, while kHint, kResult and kCentre are looked up in the popup's layout through
// parts_.
constexpr int kLight = 37;
constexpr std::uint8_t kLightOpacity = 150;
constexpr int kAmount = 38;
constexpr int kAmountCoin = 36;
constexpr int kTouch = 18;
constexpr int kHint = 52;
constexpr int kResult = 127;
constexpr int kCentre = 199;
constexpr float kEaseRate = 0.8f;

std::string resultLine(int prize) {
    return formatText(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(50), {prize});
}

// Both nodes change together, so an amount never stays behind without its companion; a node the
// layout lacks is skipped.
void showAmount(eng::Node* cup, bool shown) {
    for (int tag : {kAmount, kAmountCoin})
        if (eng::Node* n = cup->getChildByTag(tag)) n->setVisible(shown);
}

eng::FiniteTimeAction* easeTo(float time, eng::Vec2 to) {
    return eng::EaseIn::create(eng::MoveTo::create(time, to), kEaseRate);
}

}  // namespace

xjqz_win_gift_h4::xjqz_win_gift_h4() = default;
xjqz_win_gift_h4::~xjqz_win_gift_h4() = default;

eng::Scene* xjqz_win_gift_h4::localfunc_scene() {
    return PopupParts::sceneWith<xjqz_win_gift_h4>();
}

bool xjqz_win_gift_h4::init() {
    if (!xjqz_win_root::init()) return false;
    // Video rewards arrive through localfunc_onKJEvent, which hands them to offer_.
    localfunc_addKJandler(std::string(events::kVideoReward), 1);
    dimBackdrop = true;
    prize_ = 0;
    prizeLabel_ = nullptr;
    picked_ = false;
    cups_.clear();
    cupTimelines_.clear();

    root_ = parts_.load(this, kFile, 2);
    parts_.tint(56, 88);
    parts_.tint(57, 92);
    parts_.setText(53, boldFontName, 58);
    parts_.setText(kHint, boldFontName, 64);
    if (eng::Node* hint = parts_.node(kHint)) hint->setVisible(false);
    parts_.setText(132, boldFontName, 41);
    parts_.setText(kResult, boldFontName, 0);
    if (eng::Node* result = parts_.node(kResult)) result->setVisible(false);

    videoButton_ = parts_.button(130);
    // The reward callback reads claimButton_ and prizeLabel_ when it runs, not when it is built,
    // so it may be set up here before either has its value.
    offer_.build(videoButton_, parts_.text(133), {.readyOnly = true}, fontName, boldFontName, [this] {
        // Only the pending amount changes; nothing is stored before the claim. With a rate of 2, a
        // prize of 50 becomes 100 and the claim then pays 100.
        prize_ *= xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetWatchVideoRate();
        if (claimButton_) {
            claimButton_->setVisible(true);
            claimButton_->setPositionX(0);
        }
        if (videoButton_) videoButton_->setVisible(false);
        // Read before the pulse starts, so that the label settles back at its resting size; the
        // result line pulses between the same two scales.
        const float scale = prizeLabel_ ? prizeLabel_->getScale() : 1.0f;
        if (prizeLabel_) {
            prizeLabel_->setString(std::to_string(prize_));
            PopupParts::pulse(prizeLabel_, scale + 1, scale);
        }
        if (eng::ui::Text* result = parts_.text(kResult)) {
            result->setVisible(true);
            result->setString(resultLine(prize_));
            PopupParts::pulse(result, scale + 1, scale);
        }
    });
    claimButton_ = parts_.wireOnce(131, [this] { claim(); });
    if (claimButton_) {
        // Both buttons stay hidden until a cup is chosen, because prize_ is 0 until then.
        claimButton_->setVisible(false);
        claimButton_->loadTextureNormal(kClaimFrame, eng::ui::TextureResType::PLIST);
        claimButton_->loadTextureDisabled(kClaimFrame, eng::ui::TextureResType::PLIST);
    }
    if (videoButton_) videoButton_->setVisible(false);

    // Must yield at least kCupCount amounts, since the loop below indexes the list by cup without
    // a check.
    prizes_ = reward_rules::cupPrizes([] { return eng::cRandom(); });

    for (int n = 1; n <= kCupCount; ++n) {
        eng::Node* cup = eng::EditorLoader::createNode(kCupFile);
        eng::ActionTimeline* timeline = eng::EditorLoader::createTimeline(kCupFile);
        cup->runAction(timeline);
        // Lets the fade of an unchosen cup reach its child nodes as well.
        cup->setCascadeOpacityEnabled(true);
        if (eng::Node* light = cup->getChildByTag(kLight)) light->setVisible(false);
        // The holders carry tags 196 to 198, one for each cup. Their position is copied unchanged,
        // so it has to be valid in the coordinates of root_, the cup's parent.
        if (eng::Node* holder = parts_.node(195 + n)) cup->setPosition(holder->getPosition());
        root_->addChild(cup, 2, 2000 + n);
        // Holds the cup on its first frame until the delayed start a second later.
        timeline->gotoFrameAndPause(0);
        if (auto* amount = dynamic_cast<eng::ui::Text*>(cup->getChildByTag(kAmount))) {
            amount->setTextColor({FrameColours::colour(8), 255});
            amount->setString(std::to_string(prizes_[static_cast<std::size_t>(n - 1)]));
        }
        // The delayed callback owns a reference, so the timeline is still valid when it fires.
        const eng::RefPtr<eng::ActionTimeline> keep(timeline);
        runAction(eng::Sequence::create(eng::DelayTime::create(1.0f), eng::CallFunc::create([this, keep, n] {
                                            const bool last = n == kCupCount;
                                            // The cups all start at the same moment, so only the
                                            // last one reports the end; hooking each of them would
                                            // start the shuffle three times.
                                            if (last)
                                                keep->setAnimationEndCallFunc(
                                                    kCoinsIn, [this] { localfunc_winGiftStartChangeCup(0); });
                                            // Without the animation the cups still go on to the shuffle.
                                            if (!keep->play(kCoinsIn, false) && last) {
                                                eng::logWarn("cup gift: the cup has no \"", kCoinsIn, "\"");
                                                localfunc_winGiftStartChangeCup(0);
                                            }
                                        })));
        // The touch areas open after the same second, but pick still turns presses down until the
        // cup wobbles. A cup without a touch area is logged and can't be picked, while the others
        // still work.
        const int index = n - 1;
        runAction(eng::Sequence::create(
            eng::DelayTime::create(1.0f), eng::CallFunc::create([this, cup, index] {
                auto* touch = dynamic_cast<eng::ui::Widget*>(cup->getChildByTag(kTouch));
                if (!touch) {
                    eng::logWarn("cup gift: the cup has no touch area");
                    return;
                }
                touch->setTouchEnabled(true);
                touch->addClickEventListener([this, index](eng::Ref*) { pick(index); });
            })));
        cups_.push_back(cup);
        cupTimelines_.push_back(timeline);
    }

    localfunc_actionIn(root_);
    schedule([this](float dt) { localfunc_winGiftUpdateTime(dt); }, kPollKey);
    return true;
}

void xjqz_win_gift_h4::localfunc_winGiftStartChangeCup(float) {
    eng::Node* centreMarker = parts_.node(kCentre);
    const eng::Vec2 centre = centreMarker ? centreMarker->getPosition() : eng::Vec2();
    std::vector<eng::Vec2> places;
    for (eng::Node* cup : cups_) {
        // The amounts went into the cups; only the picked one shows its amount again.
        showAmount(cup, false);
        // Noted before the move starts, because afterwards the cup's position is the centre and
        // the way back would be lost.
        places.push_back(cup->getPosition());
        cup->runAction(eng::Sequence::create(eng::DelayTime::create(0.4f), easeTo(0.1f, centre)));
    }
    // Waits out the 0.4 s pause and the 0.1 s move above before the next actions touch the cups.
    runAction(eng::Sequence::create(
        eng::DelayTime::create(0.5f), eng::CallFunc::create([this, places] {
            for (std::size_t i = 0; i < cups_.size(); ++i) {
                eng::Node* cup = cups_[i];
                cup->runAction(eng::Sequence::create(
                    eng::ScaleTo::create(0.5f, 0.5f),
                    eng::Spawn::create(eng::ScaleTo::create(0.1f, 1.0f), easeTo(0.1f, places[i]))));
                cup->runAction(eng::Sequence::create(
                    eng::DelayTime::create(0.5f), eng::RotateTo::create(0.3f, 45),
                    eng::CallFunc::create([this, cup, first = i == 0] {
                        auto* wobble = eng::RepeatForever::create(eng::Sequence::create(
                            eng::RotateTo::create(0.6f, -45), eng::RotateTo::create(0.6f, 45)));
                        // The tag is more than a label: pick looks for it to see whether the cup
                        // is ready, and the choice stops the wobble by it.
                        wobble->setTag(kWobbleTag);
                        cup->runAction(wobble);
                        // One cup is enough to reveal the hint, as the cups reach this point
                        // together.
                        if (first)
                            if (eng::Node* hint = root_->findDescendantByTag(kHint)) hint->setVisible(true);
                    })));
            }
        })));
}

// Takes one pick, and only from a cup that is already wobbling, so presses during the coin
// animation or the shuffle do nothing.
void xjqz_win_gift_h4::pick(int index) {
    if (picked_ || index < 0 || static_cast<std::size_t>(index) >= cups_.size()) return;
    eng::Node* cup = cups_[static_cast<std::size_t>(index)];
    if (!cup->getActionByTag(kWobbleTag)) return;
    picked_ = true;
    localfunc_winGiftChooseCup(cup, cupTimelines_[static_cast<std::size_t>(index)], index + 1);
}

void xjqz_win_gift_h4::localfunc_winGiftChooseCup(eng::Node* cup, eng::ActionTimeline* timeline, int) {
    if (claimButton_) claimButton_->setVisible(true);
    if (videoButton_) videoButton_->setVisible(true);
    // The index of the picked cup plays no part. With amounts 50, 20 and 70, picking the third cup
    // sets the prize to 50, and its label is rewritten from 70 to 50 below.
    prize_ = prizes_.empty() ? 0 : prizes_.front();
    prizeLabel_ = dynamic_cast<eng::ui::Text*>(cup->getChildByTag(kAmount));
    showAmount(cup, true);
    if (prizeLabel_) prizeLabel_->setString(std::to_string(prize_));
    parts_.setText(kHint, boldFontName, 18);

    eng::Node* centreMarker = parts_.node(kCentre);
    const eng::Vec2 centre = centreMarker ? centreMarker->getPosition() : eng::Vec2();
    for (eng::Node* other : cups_) {
        // The wobble can stop at any angle between -45 and 45 degrees, so the cup is set upright
        // by hand.
        other->stopActionByTag(kWobbleTag);
        other->setRotation(0);
        if (other == cup)
            other->runAction(easeTo(0.2f, centre));
        else
            other->runAction(eng::Sequence::create(eng::FadeOut::create(0.2f), eng::Hide::create()));
    }
    // Starts 0.1 s after the chosen cup has reached the centre.
    const eng::RefPtr<eng::ActionTimeline> keep(timeline);
    runAction(eng::Sequence::create(eng::DelayTime::create(0.3f), eng::CallFunc::create([this, cup, keep] {
                                        if (eng::Node* light = cup->getChildByTag(kLight)) {
                                            // Softer than the level-complete glow, so that the
                                            // amount over it stays readable.
                                            light->setOpacity(kLightOpacity);
                                            light->setVisible(true);
                                            PopupParts::turnForever(light);
                                        }
                                        // Reads prize_ when it is called, so a video reward that
                                        // lands before the box has opened is already included.
                                        auto showResult = [this] {
                                            if (eng::ui::Text* result = parts_.text(kResult)) {
                                                result->setVisible(true);
                                                result->setString(resultLine(prize_));
                                            }
                                        };
                                        keep->setAnimationEndCallFunc(kOpen, showResult);
                                        // A cup without the opening animation would never call
                                        // back, so the result is then shown at once.
                                        if (!keep->play(kOpen, false)) showResult();
                                        PopupParts::play(kCoinBurstSound);
                                        PopupParts::play(kOpenSound);
                                    })));
}

// Closes the offer and stops the polling first, so no late reward changes prize_ during the
// payout. The payout comes before the exit because it needs the parent.
void xjqz_win_gift_h4::claim() {
    PopupParts::play(sounds::kButton);
    PopupParts::play(sounds::kPopupClose);
    offer_.close();
    if (videoButton_) videoButton_->setEnabled(false);
    unschedule(kPollKey);
    if (prize_ != 0) localfunc_winGiftAddPlayerCoin();
    localfunc_actionOut(root_, true);
}

// Whether this is the first gift has to be read before the save, which overwrites the stored time
// that tells it.
void xjqz_win_gift_h4::localfunc_winGiftAddPlayerCoin() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // No treasure time stored yet: this is the first gift the player claims.
    const bool firstGift = gdc->localfunc_gdcGetTreasureTime() == 0;
    const std::int64_t now = eng::clock().nowSeconds();
    // The coins and the chest's opening time reach the file in one save: a kill never reopens it.
    gdc->localfunc_gdcSaveTogether([&] {
        gdc->localfunc_gdcAddCoin(prize_);
        // The time is kept as an int, so the 64-bit clock is clamped: a negative time becomes 0
        // and one beyond 2147483647 stays at that value.
        gdc->localfunc_gdcSetTreasureTime(static_cast<int>(std::clamp<std::int64_t>(now, 0, INT_MAX)));
    });
    xjqz_bridge_ad::localfunc_onTalkingDataReward(prize_, "open_cup");
    eng::Node* home = getParent();
    const RewardHome& hooks = RewardHome::current();
    // Runs after the save, so the home reads the new chest time.
    if (hooks.treasureChanged && home) hooks.treasureChanged(home);
    if (prize_ > 0) PopupParts::coinBurstOnParent(this);
    // The reminder is offered on the first claim only, and only while push messages can't be sent.
    if (firstGift && !xjqz_bridge_ad::localfunc_canPushMessage() && hooks.remindMe && home)
        hooks.remindMe(home);
}

void xjqz_win_gift_h4::localfunc_winGiftUpdateTime(float) {
    offer_.poll();
}

// The offer sees each event first; what it doesn't take goes on to the base window.
void xjqz_win_gift_h4::localfunc_onKJEvent(const localstc_k_j_event& event) {
    if (!offer_.handle(event)) xjqz_win_root::localfunc_onKJEvent(event);
}
