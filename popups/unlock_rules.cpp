/*
 * Turns a game's unlock string into a price and a level, decides what the buy button does, and
 * works out where the level texts go. priceList comes first, and priceOf and levelOf read its
 * result, so a short list needs no check by the caller.
 */
#include "popups/unlock_rules.h"

#include <algorithm>

#include "core/game_data_ctrl.h"

namespace unlock_rules {

std::vector<int> priceList(const std::string& unlockString) {
    std::vector<int> list;
    xjqz_game_data_ctrl::localfunc_gdcSplitInts(unlockString, list, "|");
    return list;
}

int priceOf(const std::vector<int>& list) {
    return list.empty() ? 0 : std::max(0, list[0]);
}

int levelOf(const std::vector<int>& list) {
    return list.size() < 2 ? 0 : list[1];
}

Buy buy(bool priced, int price, int balance, bool hasCallback, bool alreadyPressed) {
    if (alreadyPressed) return Buy::Ignore;
    // Tested before the balance, since a missing price reads as 0 and would otherwise pass as
    // affordable.
    if (!priced) return Buy::Close;
    if (price > balance) return Buy::OpenShop;
    return hasCallback ? Buy::Purchase : Buy::Close;
}

std::string purchaseItem(int gameId) {
    return "unlock_mode_" + std::to_string(gameId);
}

LevelPlacement placeLevelTexts(int languageType, eng::Vec2 holder, eng::Vec2 anchor91, eng::Vec2 label341) {
    LevelPlacement p;
    if (languageType == 1) {
        p.levelHolder = {116, -125};
        p.levelLabel = {-83, -170};
    } else {
        p.levelHolder = {holder.x - 225, anchor91.y};
        p.levelLabel = {label341.x, anchor91.y};
        p.noteFontSize = 36;
    }
    // The level number sits exactly on its holder in both branches.
    p.levelText = p.levelHolder;
    return p;
}

std::vector<float> lineUp(const std::vector<float>& widths, float gap) {
    float total = 0;
    for (float w : widths) total += w;
    if (!widths.empty()) total += gap * static_cast<float>(widths.size() - 1);
    std::vector<float> centres;
    // Widths 100 and 50 with gap 10 total 160, so the line starts at -80 and the centres are -30
    // and 55.
    float left = -total / 2;
    for (float w : widths) {
        centres.push_back(left + w / 2);
        left += w + gap;
    }
    return centres;
}

}  // namespace unlock_rules
