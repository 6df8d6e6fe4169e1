// The coin label's counter shared by the puzzle frame and the popup base: a gain counts the label
// up from the number shown in steps of amount / 40 (at least 1) every 1/60 s, a spend shows the
// balance at once. It works on its owner's `coinLabel` and `coinStep` fields.
#pragma once

#include <optional>

#include "engine/base/node.h"
#include "engine/nodes/label.h"

class CoinCounter {
  public:
    CoinCounter(eng::Node& owner, eng::Label*& label, int& step)
        : owner_(owner), label_(label), step_(step) {}

    // The coins-changed notification: the last change counts up, a spend sets the balance.
    void reloadCoin();
    void showAddCoinAni(int amount, bool animate);
    void updateCoinLabel(float dt);
    void updateCoinSize();
    // While set, the label shows no more than this: a popup whose coins are already granted shows
    // them as they land. Nothing follows the balance.
    void setShownLimit(std::optional<int> limit) { limit_ = limit; }

    static constexpr const char* kScheduleKey = "coin_count_up";
    static constexpr float kInterval = 1.0f / 60.0f;

  private:
    int target() const;

    eng::Node& owner_;
    eng::Label*& label_;
    int& step_;
    std::optional<int> limit_;
};
