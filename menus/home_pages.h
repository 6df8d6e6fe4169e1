// The pages and popups the home opens that are built elsewhere (settings, shop and statistics
// pages, daily reward, turntable prize and cup gift popups, social sign-in; the difficulty screen
// comes through the frame's FrameScreens): app/ fills these builders, tests fill doubles. An unset
// builder opens nothing and says so in the log. Each builder returns a node whose init succeeded,
// or null.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"
#include "engine/base/scene.h"

struct HomePages {
    std::function<eng::Node*()> settingsPage;      // xjqz_layer_setting, init()
    std::function<eng::Node*(int mode)> shopPage;  // xjqz_layer_shop, init(mode)
    // xjqz_layer_stats, init(); `feedbackBadge` carries the tab's new-messages badge onto the page.
    std::function<eng::Node*(bool feedbackBadge)> statsPage;
    std::function<eng::Node*()> cupGift;  // xjqz_win_gift_h4
    // xjqz_daily_reward_layer; `onRemove` (may be empty) goes to setremoveDailyLayerFunc.
    std::function<eng::Node*(std::function<void()> onRemove)> dailyReward;
    std::function<eng::Node*(bool hintSale, int coins)> turntablePrize;  // xjqz_daily_reward_confirm
    // xjqz_f_b_ctrl::localfunc_fbLoginOk with the token.
    std::function<void(const std::string& token)> socialLoginOk;

    static HomePages& current();
    static void reset() { current() = HomePages(); }
};
