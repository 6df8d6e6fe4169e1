/*
 * Moves a coin label to the current balance, either tick by tick or at once. The number shown is
 * kept only in the label's text: each tick parses it, adds a step and writes it back, until the
 * target is reached and the schedule is dropped.
 */
#include "frame/coin_counter.h"

#include <algorithm>
#include <charconv>

#include "core/game_data_ctrl.h"
#include "frame/frame_rules.h"

int CoinCounter::target() const {
    const int balance = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin();
    return limit_ ? std::min(balance, *limit_) : balance;
}

void CoinCounter::reloadCoin() {
    if (!label_) return;
    // A change of 0 passes as animated and then returns early, so the label stays as it is.
    const int amount = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetAddCoin();
    showAddCoinAni(amount, amount >= 0);
}

void CoinCounter::showAddCoinAni(int amount, bool animate) {
    if (!label_ || !label_->isVisible()) return;
    if (animate) {
        if (amount <= 0) return;
        step_ = frame_rules::coinStep(amount);
        owner_.unschedule(kScheduleKey);
        owner_.schedule([this](float dt) { updateCoinLabel(dt); }, kInterval, kScheduleKey);
        return;
    }
    // A count still running would overwrite the balance on its next tick.
    owner_.unschedule(kScheduleKey);
    label_->setString(std::to_string(target()));
    updateCoinSize();
}

void CoinCounter::updateCoinLabel(float) {
    if (!label_) {
        owner_.unschedule(kScheduleKey);
        return;
    }
    // Text that does not start with a number leaves `shown` at 0, and the count starts from there.
    const std::string& text = label_->getString();
    int shown = 0;
    std::from_chars(text.data(), text.data() + text.size(), shown);
    // The target is read again on each tick, so a balance or limit changed midway is followed.
    const auto tick = frame_rules::nextCoinTick(shown, step_, target());
    label_->setString(std::to_string(tick.shown));
    if (tick.done) owner_.unschedule(kScheduleKey);
    updateCoinSize();
}

void CoinCounter::updateCoinSize() {
    if (label_) label_->setSystemFontSize(frame_rules::coinFontSize(label_->getString()));
}
