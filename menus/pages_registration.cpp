/*
 * Hands out the pages through HomePages and FrameScreens as functions that create a fresh page at
 * each call; a result can be null when the page's init fails.
 */
#include "menus/pages_registration.h"

#include "frame/frame_screens.h"
#include "menus/home_pages.h"
#include "menus/layer_setting.h"
#include "menus/layer_shop.h"
#include "menus/layer_stats.h"

void registerHomePages() {
    HomePages& pages = HomePages::current();
    pages.shopPage = [](int use) -> eng::Node* { return xjqz_layer_shop::create(use); };
    pages.settingsPage = []() -> eng::Node* { return xjqz_layer_setting::create(); };
    pages.statsPage = [](bool feedbackBadge) -> eng::Node* {
        return xjqz_layer_stats::create(feedbackBadge);
    };

    FrameScreens& screens = FrameScreens::current();
    screens.shop = []() -> eng::Node* { return xjqz_layer_shop::create(xjqz_layer_shop::kPopupUse); };
    screens.shopAdded = [](eng::Node* shop) {
        // The cast skips null and nodes of another class, so only a shop page gets the touch
        // layer.
        if (auto* page = dynamic_cast<xjqz_layer_shop*>(shop)) page->localfunc_layerShopCreateTouch();
    };
}
