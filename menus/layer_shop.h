// The shop page: the coin balance and free coins for rewarded videos, six a day. As the home's
// second tab (init(0)) it has no close button; as a popup over a puzzle or the difficulty screen
// (init(1)) it has the bottom bar and a close button. The offer row starts a video through the host
// bridge, explains the offer on the very first tap, and a video the page asked for ends in the
// reward window with 50 coins.
#pragma once

#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "frame/win_root.h"
#include "menus/shop_rules.h"

class xjqz_layer_shop : public xjqz_win_root {
  public:
    static constexpr int kHomeUse = 0;
    static constexpr int kPopupUse = 1;
    static constexpr int kInfoWindowZ = 100;

    xjqz_layer_shop();
    ~xjqz_layer_shop() override;

    // A new page of the use, or null when its init fails.
    static xjqz_layer_shop* create(int use);
    // A scene holding a page of use 0.
    static eng::Scene* localfunc_scene();

    bool init(int use);
    void localfunc_layerShopCreate(int use);
    // A full-window layer under the page that takes every touch.
    void localfunc_layerShopCreateTouch();
    void localfunc_onKJEvent(const localstc_k_j_event& event) override;
    void localfunc_layerShopCheckVideo(float dt);
    void localfunc_showWinVideoFree();
    using xjqz_win_root::localfunc_createUIVideo;
    void localfunc_createUIVideo();

    // What the page shows, for the screens around it and for tests.
    int getUse() const { return use_; }
    int getPending() const { return pending_; }
    shop_rules::OfferLook getLook() const { return look_; }
    eng::ui::Layout* getOfferRow() const { return offerRow_; }
    eng::ui::ImageView* getPanel() const { return panel_; }
    eng::Sprite* getVideoButton() const { return videoButton_; }
    eng::Sprite* getBadge() const { return badge_; }
    eng::Label* getBadgeLabel() const { return badgeLabel_; }
    eng::Sprite* getRibbon() const { return ribbon_; }
    eng::ui::ImageView* getCloseButton() const { return closeButton_; }
    eng::ui::ListView* getList() const { return list_; }
    eng::Node* getInfoWindow() const { return infoNode_; }
    eng::Node* getRewardWindow() const { return videoRewardNode; }

  private:
    void buildOfferRow();
    void onOfferTap();
    void showVideo();
    void setLook(shop_rules::OfferLook look);

    int use_ = kHomeUse;
    int pending_ = 0;
    shop_rules::OfferLook look_ = shop_rules::OfferLook::Waiting;
    eng::Size rowSize_;
    eng::ui::ListView* list_ = nullptr;
    eng::ui::Layout* offerRow_ = nullptr;
    eng::ui::ImageView* panel_ = nullptr;
    eng::Sprite* videoButton_ = nullptr;
    eng::Sprite* badge_ = nullptr;
    eng::Label* badgeLabel_ = nullptr;
    eng::Sprite* ribbon_ = nullptr;
    eng::ui::ImageView* closeButton_ = nullptr;
    eng::ui::Layout* infoBackdrop_ = nullptr;
    eng::Node* infoNode_ = nullptr;
    eng::ActionTimeline* infoTimeline_ = nullptr;
};
