// The home screen: the games as a list of mode cards two a row, closed by a coming-soon card, with
// the last-played banner above them once a first game was started; the top bar (level ring,
// treasure chest, daily challenge), the tab bar with its pages, and the home's windows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "core/mode_info.h"
#include "engine/base/ref.h"
#include "engine/base/scene.h"
#include "engine/editor/action_timeline.h"
#include "engine/nodes/label.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/page_view.h"
#include "frame/win_root.h"
#include "menus/home_rules.h"

class xjqz_layer_home : public xjqz_win_root {
  public:
    static constexpr int kLockOverlayTag = 14;
    static constexpr int kBlockerZ = 100;
    static constexpr int kWindowZ = 20;
    // Over the social-login layer (z 10000), which goes when the sign-in ends.
    static constexpr int kLoginPopupZ = 10001;

    xjqz_layer_home();
    ~xjqz_layer_home() override;

    // A new scene holding a home built with init; without the layer when init fails.
    static eng::Scene* localfunc_scene(int gameId, bool scrollToGame);
    bool init(int gameId, bool scrollToGame);
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;

    void localfunc_layerHomeActionIn();
    float localfunc_layerHomeActionOut();
    void localfunc_layerHomeStartGame(int gameId);
    void localfunc_layerHomeUnlockGame(int gameId);
    void update(float dt) override;

    // Top bar, tab bar, chest and the start-up popups.
    void localfunc_layerHomeCreate(float);
    void localfunc_layerHomeUpdateTreasureTime(float);
    void localfunc_layerHomeButtonClicked(eng::Node* tab);
    void localfunc_createShopLayer();

    // Windows.
    void localfunc_layerHomeShowWinLevelHint();
    void localfunc_layerHomeShowWinChallenge();
    void localfunc_layerHomeShowWinRemindMe();
    void localfunc_showNoNetworkWin();
    void localfunc_layerHomeShowWinNewFunction();
    // The social-login entry: the sign-out page of the login popup for a player who is signed in,
    // else the social sign-in.
    void localfunc_showFacebookWin();
    void localfunc_showWinNotifyRegister();
    void localfunc_layerHomeShowWinDailyRewardConfirm(bool hintSale, int coins);

    // What the home holds, for the screens it opens and for tests.
    bool isExiting() const { return exiting_; }
    eng::ui::ListView* getModeList() const { return modeList_; }
    eng::ui::PageView* getBannerPageView() const { return bannerPageView_; }
    eng::Node* getListContainer() const { return listInner_; }
    const std::vector<eng::Node*>& getListItems() const { return listItems_; }
    eng::Node* getTopBar() const { return topBar; }
    eng::Node* getBottomBar() const { return bottomBar; }
    eng::Node* getChestNode() const { return chestNode_; }
    eng::ui::ImageView* getChallengeButton() const { return challengeButton_; }
    eng::Label* getChestTimerLabel() const { return chestTimerLabel_; }
    eng::Node* getTabHighlight() const { return tabHighlight_; }
    using CoinWidget = std::remove_pointer_t<decltype(coinWidget)>;
    CoinWidget* getCoinWidget() const { return coinWidget; }
    eng::Node* getBanner() const { return banner_; }
    const home_rules::ListGeometry& getListGeometry() const { return geometry_; }

  private:
    // Init steps.
    void buildModeList();
    void buildBanner();
    eng::Node* buildModeCard(const localstc_mode_info& mode);
    eng::Node* buildComingSoonCard();
    void onCardTouch(eng::Node* card, const localstc_mode_info& mode);
    void appendListItem(eng::ui::Widget* item);
    void layoutList();
    void scrollListToGame(int tablePosition);
    void checkNetwork();
    void showBannerPage(int page);

    // Top bar and tab bar.
    void buildTopBar();
    void buildTabBar();
    // Where a tab rests when no slide moves it: the highlight goes there, wherever a slide has it now.
    eng::Vec2 tabRest(const eng::Node* tab) const;
    void addCoinLayer();
    void onChestTap();
    void openDailyRewardOnArrival();
    void onChallengeTap();
    std::vector<int> childTags() const;
    bool hasFeedbackBadge() const;

    // Windows.
    struct Window {
        eng::ui::Layout* dimmer = nullptr;
        eng::Node* node = nullptr;
        std::shared_ptr<bool> pressed = std::make_shared<bool>(false);
    };
    Window openWindow(const char* file);
    void slideOutWindow(const Window& w, std::function<void()> afterFade = nullptr);
    // press runs once per window; a press that `allowed` refuses leaves the window as it was.
    void wireWindowButton(const Window& w, int tag, std::function<void()> press,
                          std::function<bool()> allowed = nullptr);
    void tintTag(eng::Node* root, int tag, int byte);
    void textTag(eng::Node* root, int tag, const std::string& font, const std::string& text, float size = 0);
    void closeChallengeWindow(const Window& w, bool oldAllDone, bool newAllDone);
    void endSocialLogin();
    void startSocialLogin();
    void openLoginPopup(int page);

    eng::Size win_;

    eng::ui::ListView* modeList_ = nullptr;
    eng::Node* listInner_ = nullptr;
    std::vector<eng::Node*> listItems_;
    eng::Node* banner_ = nullptr;
    eng::ui::PageView* bannerPageView_ = nullptr;
    home_rules::ListGeometry geometry_;
    eng::Size rowSize_;
    eng::RefPtr<eng::Node> tappedCard_;

    eng::Node* chestNode_ = nullptr;
    eng::ui::ImageView* challengeButton_ = nullptr;
    eng::Label* chestTimerLabel_ = nullptr;
    eng::Node* tabHighlight_ = nullptr;
    eng::Node* levelRing_ = nullptr;

    bool exiting_ = false;
};
