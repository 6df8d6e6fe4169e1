// The difficulty screen of one game: the classic difficulties and, when the game has more, the
// extension ones under a second tab; rows with progress, the last-played tag and lock covers. A
// row starts the difficulty's next level; a locked extension row opens the unlock window, which
// buys it with coins or opens the shop.
#pragma once

#include <vector>

#include "engine/base/scene.h"
#include "engine/ui/layout.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "frame/win_root.h"
#include "menus/difficultys_rules.h"

struct localstc_mode_info;

class xjqz_layer_difficultys : public xjqz_win_root {
  public:
    static constexpr const char* kUnlockFile = "Game_Dialog/UI_Extension/qz_Extension.csb";
    static constexpr int kLockCoverTag = 100;
    static constexpr int kShopTag = 101;
    static constexpr int kShopZ = 200;
    static constexpr int kMaskZ = 20;
    static constexpr float kHeaderHeight = 238;
    static constexpr float kExitTime = 0.7f;

    static eng::Scene* localfunc_scene(int gameId, int difficulty, bool animateIn);

    bool init(int gameId, int difficulty, bool animateIn);
    void chooseDifficulty(int tab);
    void createNormalChildList(const localstc_mode_info& entry, int gameId, float topOffset, int difficulty);
    void createExtensionChildList(const localstc_mode_info& entry, int gameId, float topOffset,
                                  int difficulty);
    void localfunc_createDifficultyUI(const localstc_mode_info& entry);
    void localfunc_actionIn(bool);
    float localfunc_actionOut(bool);
    void localfunc_chooseDifficulty(int gameId, int difficulty);
    void localfunc_layerHomeShowUnlock(int price, const std::string& name, const std::string& progress,
                                       int gameId, int difficulty, eng::Node* rowBase);
    void localfunc_LayerDifficultys_createShopLayer();

    // The end of a touch on the row of difficulty d that began at `from` and ended at `to`.
    void touchRow(int difficulty, eng::Vec2 from, eng::Vec2 to);
    void pressBack();
    void pressUnlockConfirm();
    void pressUnlockClose();

    eng::ui::ListView* getClassicList() const { return classicList_; }
    eng::ui::ListView* getExtensionList() const { return extensionList_; }
    int getTab() const { return tab_; }
    // The base image of difficulty d's row, or null.
    eng::Node* getRowBase(int difficulty) const;
    eng::Node* getUnlockMask() const { return unlockMask_; }
    eng::Node* getNewBadge() const { return newBadge_; }

  private:
    void buildTabBar();
    void fillList(eng::ui::ListView* list, const localstc_mode_info& entry, int first, int last,
                  int requested);
    eng::ui::Layout* buildRow(const localstc_mode_info& entry, int difficulty);
    void closeUnlock();
    void leave(float delay, std::function<void()> then);

    eng::ui::ListView* classicList_ = nullptr;
    eng::ui::ListView* extensionList_ = nullptr;
    eng::ui::Layout* classicTab_ = nullptr;
    eng::ui::Layout* extensionTab_ = nullptr;
    eng::Node* banner_ = nullptr;
    eng::Node* slider_ = nullptr;
    eng::ui::Text* classicLabel_ = nullptr;
    eng::ui::Text* extensionLabel_ = nullptr;
    eng::Node* newBadge_ = nullptr;
    int gameId_ = 0;
    eng::Size rowSize_;
    std::vector<eng::Color3B> rowColours_;
    difficultys_rules::Layout layout_;
    int classicCount_ = 0;
    int tab_ = difficultys_rules::kTabClassic;
    std::vector<eng::Node*> rowBases_;  // by difficulty
    std::vector<eng::Node*> nameLabels_;
    std::vector<eng::Node*> progressLabels_;

    // The open unlock window.
    eng::ui::Layout* unlockMask_ = nullptr;
    eng::Node* unlockNode_ = nullptr;
    int unlockPrice_ = 0;
    int unlockDifficulty_ = -1;
    eng::Node* unlockRowBase_ = nullptr;
    bool unlockBusy_ = false;
    bool leaving_ = false;
};
