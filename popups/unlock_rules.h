// Decisions of the unlock popup as pure functions: the price list of a game's unlock string, the
// purchase at the buy button and the placement of the level texts by language.
#pragma once

#include <string>
#include <vector>

#include "engine/base/math.h"

namespace unlock_rules {

// "price|level" cut at every "|", each piece read as a base-10 integer; "" and "null" are empty.
std::vector<int> priceList(const std::string& unlockString);

// Element 0 and 1 of the list; a missing element reads as 0 and a negative price as 0.
int priceOf(const std::vector<int>& list);
int levelOf(const std::vector<int>& list);

enum class Buy {
    Ignore,    // a button of this popup was already pressed
    OpenShop,  // the price exceeds the balance: nothing is charged
    Purchase,  // charge, report, unlock through the callback
    Close,     // no unlock callback or no price: nothing is sold, nothing is charged
};
// `priced`: the unlock string gave a price (element 0); a game without one is not sold.
Buy buy(bool priced, int price, int balance, bool hasCallback, bool alreadyPressed);

std::string purchaseItem(int gameId);  // "unlock_mode_%d"

struct LevelPlacement {
    eng::Vec2 levelHolder;   // child 95
    eng::Vec2 levelText;     // child 342
    eng::Vec2 levelLabel;    // child 341
    float noteFontSize = 0;  // child 52; 0 keeps the editor's size
};
LevelPlacement placeLevelTexts(int languageType, eng::Vec2 holder, eng::Vec2 anchor91, eng::Vec2 label341);
// The centres of pieces of the given widths set side by side on one line, `gap` apart, the whole
// line centred on x = 0: the level line "Reach level", the level on its badge and "or".
std::vector<float> lineUp(const std::vector<float>& widths, float gap);

}  // namespace unlock_rules
