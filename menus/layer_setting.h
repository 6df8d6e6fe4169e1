// The settings page behind the home's fourth tab: sound and notification switches, rate, share and
// two buttons without an action of their own. It covers the window with the popup base's backdrop
// and shows at once; its ads curtain and its share picture go on its parent, the home.
#pragma once

#include "engine/base/scene.h"
#include "engine/ui/button.h"
#include "frame/win_root.h"

class xjqz_layer_setting : public xjqz_win_root {
  public:
    static constexpr int kSoundTag = 1;
    static constexpr int kNotifyTag = 2;
    static constexpr int kThirdTag = 3;
    static constexpr int kRateTag = 4;
    static constexpr int kShareTag = 6;
    static constexpr int kSeventhTag = 7;
    static constexpr int kIconTag = 1;
    static constexpr int kSharePictureTag = 3000;
    static constexpr int kSharePictureZ = 30000;
    static constexpr const char* kShareFile = "share.jpg";

    // A new page, or null when its init fails.
    static xjqz_layer_setting* create();
    static eng::Scene* localfunc_scene();

    bool init() override;
    void localfunc_layerSettingCreate();
    void localfunc_layerSettingButtonClicked(eng::ui::Button* button);
    void localfunc_screenShot();
    void localfunc_layerSettingShareImage(float delay);
    void localfunc_createUILoading() override;

    eng::ui::Button* getButton(int tag) const;
    // The sprite frame of a button's icon.
    std::string iconOf(int tag) const;
};
