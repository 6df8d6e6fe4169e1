/*
 * Connects popups and home in both directions through tables of functions. HomePages and
 * FrameScreens receive makers that return a new popup or null, while RewardHome receives
 * operations that act on the home node handed to them.
 */
#include "menus/reward_registration.h"

#include "frame/frame_screens.h"
#include "menus/home_pages.h"
#include "menus/layer_home.h"
#include "popups/challenge_over_layer.h"
#include "popups/daily_reward_confirm.h"
#include "popups/daily_reward_layer.h"
#include "popups/reward_home.h"
#include "popups/win_gift_h4.h"
#include "popups/win_rate.h"

namespace {

// The engine's create pattern: a new popup, autoreleased, returned only when its init succeeded.
template <class Popup, class Init>
eng::Node* created(Init init) {
    // The popup is in the autorelease pool before init runs, so a failed one needs no delete. The
    // init step comes in as a function because the popups take different arguments.
    auto* popup = new Popup();
    popup->autorelease();
    return init(*popup) ? popup : nullptr;
}

template <class F>
void onHome(eng::Node* node, F f) {
    // A node that is null or not the home is passed over silently, so these operations do nothing
    // outside the home.
    if (auto* home = dynamic_cast<xjqz_layer_home*>(node)) f(*home);
}

}  // namespace

void registerRewardPopups() {
    HomePages& pages = HomePages::current();
    pages.dailyReward = [](std::function<void()> onRemove) {
        return created<xjqz_daily_reward_layer>([&](xjqz_daily_reward_layer& p) {
            if (!p.init()) return false;
            // The callback is handed over only once init has succeeded; when it fails, onRemove is
            // dropped without being called. Capturing by reference is fine here because created
            // runs the function before it returns.
            p.setremoveDailyLayerFunc(std::move(onRemove));
            return true;
        });
    };
    pages.turntablePrize = [](bool hintSale, int coins) {
        return created<xjqz_daily_reward_confirm>(
            [&](xjqz_daily_reward_confirm& p) { return p.init(hintSale, coins); });
    };
    pages.cupGift = [] { return created<xjqz_win_gift_h4>([](xjqz_win_gift_h4& p) { return p.init(); }); };

    FrameScreens& screens = FrameScreens::current();
    screens.challengeOver = [](int gameId, int difficulty, int level, std::function<void(int)> onClose) {
        return created<xjqz_challenge_over_layer>([&](xjqz_challenge_over_layer& p) {
            if (!p.init(gameId, difficulty, level)) return false;
            // Same order as for the daily reward: a popup whose init failed never gets onClose, so
            // its caller must check for null.
            p.setremovelayerFunc(std::move(onClose));
            return true;
        });
    };
    screens.rate = [] { return created<xjqz_win_rate>([](xjqz_win_rate& p) { return p.init(); }); };

    // Each entry takes the node first and leaves the check of its class to onHome.
    RewardHome& home = RewardHome::current();
    home.notifyRegister = [](eng::Node* n) {
        onHome(n, [](xjqz_layer_home& h) { h.localfunc_showWinNotifyRegister(); });
    };
    home.openTurntablePrize = [](eng::Node* n, bool hintSale, int coins) {
        onHome(n,
               [&](xjqz_layer_home& h) { h.localfunc_layerHomeShowWinDailyRewardConfirm(hintSale, coins); });
    };
    home.treasureChanged = [](eng::Node* n) {
        onHome(n, [](xjqz_layer_home& h) { h.localfunc_layerHomeUpdateTreasureTime(0); });
    };
    home.remindMe = [](eng::Node* n) {
        onHome(n, [](xjqz_layer_home& h) { h.localfunc_layerHomeShowWinRemindMe(); });
    };
}
