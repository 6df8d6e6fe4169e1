/*
 * Fills the frame's set of screen builders with lambdas that make the popups and hand them back as
 * plain nodes. The builders are stored here and run when something calls them, so both functions
 * can run before a popup exists.
 */
#include "popups/game_over_screens.h"

#include "frame/frame_screens.h"
#include "popups/win_game_over.h"
#include "popups/win_help.h"
#include "popups/win_pause.h"
#include "popups/win_unlock_game.h"

void registerGameOverAndPausePopups() {
    FrameScreens& s = FrameScreens::current();
    s.gameOver = [](int gameId, int difficulty, int level) -> eng::Node* {
        return xjqz_win_game_over::create(gameId, difficulty, level);
    };
    s.clearNativeAd = [](eng::Node* popup) {
        // The cast turns a null node or a popup of another class into no action.
        if (auto* p = dynamic_cast<xjqz_win_game_over*>(popup)) p->clearNativeAdFlag();
    };
    s.pause = []() -> eng::Node* { return xjqz_win_pause::create(); };
    s.help = [](int gameId, int page) -> eng::Node* { return xjqz_win_help::create(gameId, page); };
}

void registerPopups() {
    registerGameOverAndPausePopups();
    // A level that unlocks a game announces it with the unlock popup's first form.
    xjqz_win_game_over::unlockPopupBuilder() = [](int gameId) -> eng::Node* {
        auto* popup = new xjqz_win_unlock_game();
        popup->autorelease();
        // On a failed init nothing is deleted by hand, because the popup is already in the
        // autorelease pool.
        return popup->localfunc_winUnlockInitGame(gameId) ? popup : nullptr;
    };
}
