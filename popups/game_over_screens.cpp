#include "popups/game_over_screens.h"

#include "frame/frame_screens.h"
#include "popups/win_game_over.h"
#include "popups/win_pause.h"

void registerGameOverAndPausePopups() {
    FrameScreens& s = FrameScreens::current();
    s.gameOver = [](int gameId, int difficulty, int level) -> eng::Node* {
        return xjqz_win_game_over::create(gameId, difficulty, level);
    };
    s.clearNativeAd = [](eng::Node* popup) {
        if (auto* p = dynamic_cast<xjqz_win_game_over*>(popup)) p->clearNativeAdFlag();
    };
    s.pause = []() -> eng::Node* { return xjqz_win_pause::create(); };
}
