/*
 * Works out where a win leads, reports the win to analytics and raises the rating request. Each
 * entry point asks the game data controller afresh, so no state is kept here between calls.
 * Missing table entries turn into empty texts or zero counts, and the call carries on.
 */
#include "frame/level_finish.h"

#include <string>
#include <vector>

#include "core/app_keys.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/settings_keys.h"
#include "engine/platform/log.h"
#include "frame/frame_keys.h"
#include "frame/frame_screens.h"
#include "services/bridge_ad.h"
#include "services/z_x_analytics.h"

namespace LevelFinish {

namespace {

xjqz_game_data_ctrl* gdc() {
    return xjqz_game_data_ctrl::getInstance();
}

// The language-1 text, whatever the device language: the backend's keys are in one language.
std::string lang1Text(int id) {
    const auto* record = ExcelData::getInstance()->find<LOCALSTC_Text>(id);
    return record ? std::string(record->text(1)) : std::string();
}

// The classic count on the mode's record takes precedence over the mode's own count; a game
// without a mode has zero difficulties.
int classicCount(const localstc_mode_info* mode) {
    if (!mode) return 0;
    return mode->record ? mode->record->classicDifficultyCount() : mode->difficultyCount();
}

}  // namespace

frame_rules::Position next(int gameId, frame_rules::Position solved, bool difficultyFinished) {
    const localstc_mode_info* mode = gdc()->localfunc_gdcGetModeInfoByGameId(gameId);
    static const std::vector<int> kNoLevels;
    return frame_rules::advanceLevel(solved, difficultyFinished, classicCount(mode),
                                     mode ? mode->levelsPerDifficulty : kNoLevels);
}

void recordWin(int gameId, int level) {
    const localstc_mode_info* mode = gdc()->localfunc_gdcGetModeInfoByGameId(gameId);
    std::string difficultyName;
    // Read from the controller, not passed in, so the name is that of the difficulty current at
    // the moment of the call.
    const int current = gdc()->getCurrentDifficulty();
    // With three names, 0 to 2 pass; otherwise the difficulty part stays empty and the record
    // still goes out as the game name followed by "|".
    if (mode && current >= 0 && static_cast<std::size_t>(current) < mode->difficultyNames.size())
        difficultyName = lang1Text(mode->difficultyNames[static_cast<std::size_t>(current)]);
    xjqz_z_x_analytics::getInstance()->localfunc_recordEvent(
        (mode ? lang1Text(mode->nameText) : std::string()) + "|" + difficultyName, level, 1, 2);
}

void askRating(eng::Node* screen) {
    if (!gdc()->localfunc_gdcNeedRate()) return;
    const FrameScreens& s = FrameScreens::current();
    // The popup may be closed or the hook unset; the native ad is hidden below in either case.
    if (eng::Node* popup = screen->getChildByTag(frame_tags::kGameOver); popup && s.clearNativeAd)
        s.clearNativeAd(popup);
    xjqz_bridge_ad::localfunc_hideNativeAd();
    if (xjqz_bridge_ad::localfunc_canShowNewRate()) {
        xjqz_bridge_ad::localfunc_rate(1, 1);
        xjqz_game_data_ctrl::localfunc_gdcSetStringForKey(keys::kRateVersion,
                                                          xjqz_bridge_ad::localfunc_getVersion());
    } else if (eng::Node* rate = s.rate ? s.rate() : nullptr) {
        screen->addChild(rate, frame_z::kShop);
    } else {
        eng::logWarn("frame: no rating popup is registered");
    }
}

}  // namespace LevelFinish
