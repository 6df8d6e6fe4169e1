// The coin label's counter shared by the puzzle frame and the popup base: a gain counts the label
// up from the number shown in steps of amount / 40 (at least 1) every 1/60 s, a spend shows the
// balance at once. It works on its owner's `coinLabel` and `coinStep` fields.
#pragma once

#include "engine/base/node.h"
#include "frame/standin/label.h"

class CoinCounter {
  public:
    CoinCounter(eng::Node& owner, standin::Label*& label, int& step)
        : owner_(owner), label_(label), step_(step) {}

    // The coins-changed notification: the last change counts up, a spend sets the balance.
    void reloadCoin();
    void showAddCoinAni(int amount, bool animate);
    void updateCoinLabel(float dt);
    void updateCoinSize();

    static constexpr const char* kScheduleKey = "coin_count_up";
    static constexpr float kInterval = 1.0f / 60.0f;

  private:
    eng::Node& owner_;
    standin::Label*& label_;
    int& step_;
};
