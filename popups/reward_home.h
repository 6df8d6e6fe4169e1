// What the reward popups ask of the home screen that opened them (their parent), which is built
// above the popups: the menus fill these at start-up, tests fill doubles. Each gets the popup's
// parent; an unset hook does nothing.
#pragma once

#include <functional>

#include "engine/base/node.h"

struct RewardHome {
    // xjqz_layer_home::localfunc_showWinNotifyRegister, after a claimed daily reward.
    std::function<void(eng::Node* home)> notifyRegister;
    // xjqz_layer_home::localfunc_layerHomeShowWinDailyRewardConfirm, when the turntable stopped.
    std::function<void(eng::Node* home, bool hintSale, int coins)> openTurntablePrize;
    // xjqz_layer_home::localfunc_layerHomeUpdateTreasureTime(0), after the cup gift's grant.
    std::function<void(eng::Node* home)> treasureChanged;
    // xjqz_layer_home::localfunc_layerHomeShowWinRemindMe, after the first cup gift when the host
    // cannot push messages.
    std::function<void(eng::Node* home)> remindMe;

    static RewardHome& current();
    static void reset() { current() = RewardHome(); }
};
