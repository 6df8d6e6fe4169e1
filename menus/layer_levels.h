// The level grid of one difficulty: numbered cells five to a row, solved and next levels in the
// difficulty's colour (the next one marked), later ones closed. An open cell starts its level; the
// back button returns to the difficulty screen.
#pragma once

#include <vector>

#include "engine/base/scene.h"
#include "engine/ui/list_view.h"
#include "frame/win_root.h"
#include "menus/levels_rules.h"

struct localstc_mode_info;

class xjqz_layer_levels : public xjqz_win_root {
  public:
    static constexpr const char* kSheet = "Game_PngPlist/hmqz_lv.plist";
    static constexpr float kTopBarHeight = 238;
    static constexpr float kLeaveDelay = 0.5f;

    static eng::Scene* localfunc_scene(int gameId, int difficulty);

    bool init(int gameId, int difficulty);
    void localfunc_layerLevelsCreate(const localstc_mode_info& entry, int difficulty);
    void localfunc_layerLevelsIn();
    void localfunc_layerLevelsOut(bool);

    // A tap on cell i (0-based) that began at `from` and ended at `to`; closed cells take none.
    void tapCell(int index, eng::Vec2 from, eng::Vec2 to);
    void pressBack();

    eng::ui::ListView* getLevelList() const { return levelList_; }
    // The frame of cell i, or null.
    eng::Node* getCell(int index) const;
    float getOpeningPercent() const { return openingPercent_; }

  private:
    eng::Node* buildCell(int index, int levelCount, int currentLevel, eng::Color3B colour);
    void leave(std::function<void()> then);

    eng::ui::ListView* levelList_ = nullptr;
    eng::Size rowSize_;
    int gameId_ = 0;
    int difficulty_ = 0;
    levels_rules::Layout layout_;
    std::vector<eng::Color3B> colours_;
    std::vector<eng::Node*> cells_;
    float openingPercent_ = 0;
    bool leaving_ = false;
};
