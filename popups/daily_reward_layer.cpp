/*
 * Picks one of two popups by the reward count and runs it until the prize is granted, handed on or
 * left for later. The seven-day gift counts today's amount up on screen and grants it in
 * claimSevenDay. The turntable draws its spin parameters when built, and spin starts a scheduled
 * step that turns the wheel until wheelStopped reads the prize from its angle and opens the prize
 * popup. A close during or just after the spin grants the prize here instead, with spinPresses_
 * and the wheel's schedule telling closeTurntable how far the spin has got.
 */
#include "popups/daily_reward_layer.h"

#include "core/app_keys.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/records.h"
#include "core/text_format.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/nodes/sprite.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/ui/image_view.h"
#include "popups/reward_home.h"
#include "services/bridge_ad.h"

namespace {

constexpr const char* kPollKey = "daily_video";
constexpr const char* kCountUpKey = "daily_count_up";
constexpr const char* kWheelKey = "daily_wheel";
constexpr const char* kRewardPop = "gmqz_sound17";
constexpr const char* kClaimFrame = "hmqz_gbl31.png";
constexpr const char* kSpinFrame = "hmqz_gbl33.png";
constexpr const char* kCheckFrame = "hmqz_gbl19.png";
constexpr const char* kComingFrame = "hmqz_gbl17.png";
constexpr const char* kTakenFrame = "hmqz_gbl18.png";
// Replaces the computed x of the check mark when today is the seventh day.
constexpr float kLastDayCheckX = 367;

// The coins of a gift day; a missing row gives nothing (and says so).
int dayCoins(int day) {
    const auto* row = ExcelData::getInstance()->find<LOCALSTC_DailyRewards>(day);
    if (!row) {
        eng::logWarn("daily reward: no row for day ", day);
        return 0;
    }
    return row->coins();
}

std::string dayTitle(int day) {
    return formatText(xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetText(22), {day});
}

// A layout node may be a sprite or an image view, each with its own call for changing the picture.
// A null node or one of another type is left alone, so callers need no check.
void setFrame(eng::Node* node, const std::string& frame) {
    if (auto* sprite = dynamic_cast<eng::Sprite*>(node))
        sprite->setSpriteFrame(frame);
    else if (auto* image = dynamic_cast<eng::ui::ImageView*>(node))
        image->loadTexture(frame, eng::ui::TextureResType::PLIST);
}

}  // namespace

xjqz_daily_reward_layer::xjqz_daily_reward_layer() = default;
xjqz_daily_reward_layer::~xjqz_daily_reward_layer() = default;

eng::Scene* xjqz_daily_reward_layer::localfunc_scene() {
    return PopupParts::sceneWith<xjqz_daily_reward_layer>();
}

bool xjqz_daily_reward_layer::init() {
    if (!xjqz_win_root::init()) return false;
    dimBackdrop = true;
    localfunc_addKJandler(std::string(events::kVideoReward), 1);
    prizeCoins_ = 0;
    hintSalePrize_ = false;
    videoWatched_ = false;
    videoButton_ = nullptr;
    // Cleared here, so the callback has to be set after init.
    removeDailyLayerFunc_ = nullptr;
    count_ = reward_rules::giftDay(xjqz_game_data_ctrl::getInstance()->getRewardCount());
    turntable_ = count_ > reward_rules::kGiftDays;
    if (!turntable_) {
        localfunc_dailyCreateSevenGift();
        // Only the gift builds a video offer, so only the gift needs the poll.
        schedule([this](float dt) { localfunc_dailyUpdateTime(dt); }, kPollKey);
    } else {
        localfunc_dailyCreateRotateGift();
    }
    return true;
}

void xjqz_daily_reward_layer::localfunc_dailyCreateSevenGift() {
    root_ = parts_.load(this, kSevenDayFile, 2);
    timeline_ = eng::EditorLoader::createTimeline(kSevenDayFile);
    root_->runAction(timeline_);
    auto* gdc = xjqz_game_data_ctrl::getInstance();

    parts_.tint(165, 88);
    parts_.tint(151, 92);
    if (eng::ui::Button* claim = parts_.wireOnce(224, [this] { claimSevenDay(); })) {
        claim->loadTextureNormal(kClaimFrame, eng::ui::TextureResType::PLIST);
        claim->loadTextureDisabled(kClaimFrame, eng::ui::TextureResType::PLIST);
    }
    if (eng::Node* close = parts_.node(305)) close->setVisible(false);
    videoButton_ = parts_.button(95);
    offer_.build(videoButton_, parts_.text(96), {}, fontName, boldFontName, [this] {
        videoWatched_ = true;
        if (eng::Node* claim = parts_.node(224)) claim->setPositionX(0);
        if (videoButton_) videoButton_->setVisible(false);
        // targetAmount_ drives the display only; the sum paid is worked out separately at the
        // claim. With 20 coins and a rate of 2 the figure counts on from where it stands to 40.
        targetAmount_ *= xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetWatchVideoRate();
        startCountUp();
    });
    parts_.setText(164, boldFontName, 39);
    parts_.setText(242, boldFontName, 42);
    if (gdc->getLanguageType() == 0)
        if (eng::ui::Text* t = parts_.text(242)) t->setFontSize(38);
    parts_.setText(241, boldFontName, 41);
    setFrame(parts_.node(140), formatText("w_p_dailySign_3_1_theme%d.png", {2}));
    setFrame(parts_.node(141), formatText("w_p_dailySign_3_2_theme%d.png", {2}));
    setFrame(parts_.node(210), formatText("w_p_dailySign_3_theme%d.png", {2}));

    eng::Node* firstIcon = parts_.node(204);
    eng::Node* templateCheck = parts_.node(281);
    // The step from the first day's icon to the layout's own check mark, reused to place a check
    // at every other icon. With the icon at (100, 200) and the check at (130, 180) it is (30,
    // -20). The layout's check serves only as this pattern and is then hidden.
    const eng::Vec2 checkOffset =
        firstIcon && templateCheck ? templateCheck->getPosition() - firstIcon->getPosition() : eng::Vec2();
    if (templateCheck) templateCheck->setVisible(false);

    // Stays null unless the loop finds today's text node; the count-up then stops at its first
    // step.
    amountText_ = nullptr;
    targetAmount_ = 0;
    for (int d = 1; d <= reward_rules::kGiftDays; ++d) {
        // The tags run in step with the day: day 3 has title 276, amount 269 and icon 206.
        eng::ui::Text* title = parts_.text(273 + d);
        eng::ui::Text* amount = parts_.text(266 + d);
        if (title) title->setFontName(boldFontName);
        if (amount) {
            amount->setFontName(boldFontName);
            amount->setString(std::to_string(dayCoins(d)));
        }
        eng::Node* icon = parts_.node(203 + d);
        // The first six days start with the coming frame. The switch below changes it for past
        // days, while today keeps it.
        if (d != reward_rules::kGiftDays) setFrame(icon, kComingFrame);
        // Holds this pass's icon by reference, so it must not be kept beyond the pass.
        auto addCheck = [&]() -> eng::Node* {
            auto* check = eng::ui::ImageView::create(kCheckFrame, eng::ui::TextureResType::PLIST);
            check->setPosition((icon ? icon->getPosition() : eng::Vec2()) + checkOffset);
            root_->addChild(check, 3);
            return check;
        };
        switch (reward_rules::dayState(d, count_)) {
            case reward_rules::DayState::Past:
                if (title) title->setString(dayTitle(d));
                addCheck();
                setFrame(icon, kTakenFrame);
                break;
            case reward_rules::DayState::Today: {
                if (title) title->setString(gdc->localfunc_gdcGetText(40));
                amountText_ = amount;
                targetAmount_ = dayCoins(d);
                // Back to 0 from the full amount set above, because the count-up takes its
                // starting value from this text.
                if (amount) amount->setString("0");
                eng::Node* check = addCheck();
                if (d == reward_rules::kGiftDays) {
                    PopupParts::turnForever(parts_.node(142));
                    check->setPositionX(kLastDayCheckX);
                }
                // The check is hidden by its scale and pops in late: the sound and the count start
                // after 0.5 s, the check begins to grow at 1.2 s and rests at full size at 1.8 s.
                check->setScale(0);
                // The delayed call uses the check later, so it holds a reference to keep the node
                // alive until then.
                const eng::RefPtr<eng::Node> keep(check);
                runAction(eng::Sequence::create(
                    eng::DelayTime::create(0.5f), eng::CallFunc::create([this, keep] {
                        keep->runAction(eng::Sequence::create(
                            eng::DelayTime::create(0.7f), eng::ScaleTo::create(0.2f, 1.2f),
                            eng::ScaleTo::create(0.2f, 0.9f), eng::ScaleTo::create(0.2f, 1.0f)));
                        PopupParts::play(kRewardPop);
                        startCountUp();
                    })));
                break;
            }
            case reward_rules::DayState::Coming:
                if (title) title->setString(dayTitle(d));
                break;
        }
    }
    localfunc_actionIn(root_);
}

// Started by today's entry action and again by the video callback. Each time the count goes on
// from the figure on screen towards the current targetAmount_.
void xjqz_daily_reward_layer::startCountUp() {
    schedule([this](float dt) { localfunc_dailyUpdateCoinAdd(dt); }, kCountUpKey);
}

void xjqz_daily_reward_layer::localfunc_dailyUpdateCoinAdd(float) {
    if (!amountText_) {
        unschedule(kCountUpKey);
        return;
    }
    // The text is the counter itself: it is parsed, advanced and written back, with no field for
    // the progress. The steps have to land exactly on targetAmount_, as only equality ends the
    // schedule below.
    const int shown = reward_rules::countUpStep(std::atoi(amountText_->getString().c_str()), targetAmount_);
    amountText_->setString(std::to_string(shown));
    if (shown == targetAmount_) unschedule(kCountUpKey);
}

void xjqz_daily_reward_layer::localfunc_dailyUpdateTime(float) {
    offer_.poll();
}

void xjqz_daily_reward_layer::claimSevenDay() {
    PopupParts::play(sounds::kButton);
    PopupParts::play(sounds::kPopupClose);
    offer_.close();
    if (videoButton_) videoButton_->setEnabled(false);
    unschedule(kPollKey);
    // Taken afresh from the table, without the video rate, which localfunc_dailyAddPlayerCoin
    // applies. targetAmount_ may already contain the rate: 20 coins at a rate of 2 would then pay
    // 80 instead of 40.
    prizeCoins_ = dayCoins(count_);
    localfunc_dailyAddPlayerCoin();
    localfunc_actionOut(root_, true);
}

void xjqz_daily_reward_layer::localfunc_dailyAddPlayerCoin() {
    auto* gdc = xjqz_game_data_ctrl::getInstance();
    // Matters for the gift only: the turntable offers no video here, so videoWatched_ stays false.
    if (videoWatched_) prizeCoins_ *= gdc->localfunc_gdcGetWatchVideoRate();
    PopupParts::takeDailyReward(hintSalePrize_, videoWatched_, prizeCoins_, "dailyreward");
    // The day's reward has been taken by now even if the prize has no coins; the burst, the home
    // screen's hook and the removal callback follow only when there are some.
    if (prizeCoins_ < 1) return;
    PopupParts::coinBurstOnParent(this);
    eng::Node* home = getParent();
    if (const auto& hook = RewardHome::current().notifyRegister; hook && home) hook(home);
    if (removeDailyLayerFunc_) {
        // Called through a copy, so the callback may replace or clear removeDailyLayerFunc_ while
        // it runs.
        auto callback = removeDailyLayerFunc_;
        callback();
    }
}

void xjqz_daily_reward_layer::localfunc_dailyCreateRotateGift() {
    spinPresses_ = 0;
    root_ = parts_.load(this, kTurntableFile, 2, 10);
    timeline_ = eng::EditorLoader::createTimeline(kTurntableFile);
    root_->runAction(timeline_);

    parts_.tint(175, 88);
    parts_.tint(177, 92);
    wheel_ = parts_.node(112);
    setFrame(wheel_, formatText("w_p_turntable_1_theme%d.png", {2}));
    parts_.setText(147, boldFontName, 39);
    parts_.setText(178, boldFontName, 90);
    if (eng::Node* holder = parts_.node(162)) holder->setVisible(true);
    parts_.setText(161, boldFontName, 91);
    if (eng::ui::Button* spinButton = parts_.button(173)) {
        spinButton->loadTextureNormal(kSpinFrame, eng::ui::TextureResType::PLIST);
        spinButton->loadTextureDisabled(kSpinFrame, eng::ui::TextureResType::PLIST);
        // An ordinary listener and not wireOnce: repeated presses get through, and spin itself
        // sorts them out.
        spinButton->addClickEventListener([this](eng::Ref*) { spin(); });
    }
    // Drawn once, when the turntable is built. The animated spin and the quick run to the stop in
    // closeTurntable both use these parameters.
    spin_ = reward_rules::drawSpinParams(eng::random().engine());
    parts_.wireOnce(122, [this] { closeTurntable(); });
    localfunc_actionIn(root_);
}

void xjqz_daily_reward_layer::spin() {
    // A press during the slide-out must not start the wheel.
    if (isLeaving()) return;
    PopupParts::play(sounds::kButton);
    // Only the first press starts the wheel. Later ones play the sound and raise the count, which
    // closeTurntable reads as the sign that a spin has begun.
    if (++spinPresses_ != 1) return;
    wheelState_ = reward_rules::Wheel{};
    // Starts from the angle the wheel is shown at; otherwise the first step, which writes the
    // state's rotation to the node, could make it jump.
    wheelState_.rotation = wheel_ ? wheel_->getRotation() : 0;
    schedule([this](float dt) { localfunc_dailyStartRotate(dt); }, kWheelKey);
}

void xjqz_daily_reward_layer::localfunc_dailyStartRotate(float dt) {
    const bool stopped = reward_rules::wheelStep(wheelState_, spin_, dt);
    // The state advances without the node, so a spin reaches its stop and its prize even if the
    // layout has no wheel.
    if (wheel_) wheel_->setRotation(wheelState_.rotation);
    if (stopped) wheelStopped();
}

void xjqz_daily_reward_layer::wheelStopped() {
    // Besides ending the steps, this tells closeTurntable that the prize is already in the fields
    // and the wheel need not be run on.
    unschedule(kWheelKey);
    const reward_rules::Prize prize = reward_rules::prizeAt(reward_rules::stopAngle(wheelState_.rotation));
    hintSalePrize_ = prize.hintSale;
    prizeCoins_ = prize.coins;
    runAction(eng::Sequence::create(eng::DelayTime::create(kStopDelay), eng::CallFunc::create([this] {
                                        // A close in the meantime has taken the day already.
                                        if (isLeaving()) return;
                                        // The hook receives this popup's fields and the popup then
                                        // removes itself, so it has to stay alive to the end of
                                        // this call.
                                        eng::RefPtr<xjqz_daily_reward_layer> keep(this);
                                        eng::Node* home = getParent();
                                        if (const auto& open = RewardHome::current().openTurntablePrize;
                                            open && home)
                                            open(home, hintSalePrize_, prizeCoins_);
                                        else
                                            eng::logWarn("daily reward: no turntable prize popup to open");
                                        // Nothing is granted on this path; the prize goes along to
                                        // the popup just opened.
                                        removeFromParent();
                                    })));
}

void xjqz_daily_reward_layer::closeTurntable() {
    PopupParts::play(sounds::kClose);
    PopupParts::play(sounds::kPopupClose);
    // No new spin may begin once the close has looked at spinPresses_.
    if (eng::ui::Button* spinButton = parts_.button(173)) spinButton->setEnabled(false);
    // Closing never costs the day's reward. Before the spin the day stays unclaimed and the
    // turntable comes back with the next home screen; a turning wheel runs on to its stop at once,
    // at a steady 60 frames a second, and that prize is granted here.
    // A wheel that has just stopped holds its prize already; the prize popup then does not open.
    if (spinPresses_ > 0) {
        if (isScheduled(kWheelKey)) {
            // Stopped before the wheel is run on, so that no animated step can follow and reach
            // wheelStopped for a prize settled here.
            unschedule(kWheelKey);
            // Bounded for safety; the wheel stops within a few hundred steps.
            for (int step = 0; step < kMaxFinishSteps; ++step)
                if (reward_rules::wheelStep(wheelState_, spin_, kFinishStep)) break;
            if (wheel_) wheel_->setRotation(wheelState_.rotation);
            // The same reading as in wheelStopped. A change to one belongs in both, or a closed
            // spin would pay by other rules than one watched to its end.
            const reward_rules::Prize prize =
                reward_rules::prizeAt(reward_rules::stopAngle(wheelState_.rotation));
            hintSalePrize_ = prize.hintSale;
            prizeCoins_ = prize.coins;
        }
        // Serves both cases, the wheel just run on and the one that had stopped before the press.
        localfunc_dailyAddPlayerCoin();
    }
    localfunc_actionOut(root_, true);
}

void xjqz_daily_reward_layer::localfunc_onKJEvent(const localstc_k_j_event& event) {
    if (!offer_.handle(event)) xjqz_win_root::localfunc_onKJEvent(event);
}
