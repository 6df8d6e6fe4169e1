// Scene switch by game id, texts by id in the player's language and reference counts of sprite
// sheets.
#include "core/app_keys.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "core/settings_keys.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/device_language.h"
#include "engine/platform/log.h"
#include "engine/platform/message_box.h"

namespace {

constexpr int kColourLinkGameId = 100;

}  // namespace

// An unknown id gives an empty text. Language type 1 picks the record's second string, and any
// other type picks the first.
std::string xjqz_game_data_ctrl::localfunc_gdcGetText(int textId) {
    const auto* rec = ExcelData::getInstance()->find<LOCALSTC_Text>(textId);
    if (!rec) return {};
    std::string text(rec->text(getLanguageType() == 1 ? 1 : 0));
    if (rec->lineBreakFlag() == 0) return text;
    // The whole text is kept, however long.
    static constexpr std::string_view kBreak = "<br>";
    std::string out;
    // Each four-character break shrinks to one line feed, so the result never outgrows the source
    // and one reservation is enough.
    out.reserve(text.size());
    std::size_t start = 0;
    // For "a<br>b" the break is found at 1: "a" and a line feed are added, start moves to 5, and
    // the append after the loop adds "b". Two breaks in a row give two line feeds.
    for (std::size_t at; (at = text.find(kBreak, start)) != std::string::npos; start = at + kBreak.size()) {
        out.append(text, start, at - start);
        out.push_back('\n');
    }
    out.append(text, start, std::string::npos);
    return out;
}

eng::Label* xjqz_game_data_ctrl::localfunc_gdcGetLocaleLabel(const std::string& text,
                                                             const std::string& fontName, int fontSize) {
    return eng::Label::createWithSystemFont(text, fontName, static_cast<float>(fontSize));
}

// Only the first reference loads the sheet; later ones just raise the count. Pair each call with
// one localfunc_gdcDecRefOfPlist. The cache is called after the block's lock is released.
void xjqz_game_data_ctrl::localfunc_gdcAddRefOfPlist(const std::string& sheet) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        // An existing count is left untouched here, so inserted tells the first reference from a
        // later one.
        auto [it, inserted] = sheetRefs_.try_emplace(sheet, 1);
        if (!inserted) {
            ++it->second;
            return;
        }
    }
    eng::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
}

void xjqz_game_data_ctrl::localfunc_gdcDecRefOfPlist(const std::string& sheet) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        auto it = sheetRefs_.find(sheet);
        // Releasing a sheet that has no count is ignored, so a count never drops below 1 while it
        // stays in the map.
        if (it == sheetRefs_.end()) return;
        if (--it->second > 0) return;
        // The entry must go at zero, or the next localfunc_gdcAddRefOfPlist would only raise the
        // count and not load the sheet.
        sheetRefs_.erase(it);
    }
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
}

int xjqz_game_data_ctrl::getPlistRefCount(const std::string& sheet) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = sheetRefs_.find(sheet);
    return it == sheetRefs_.end() ? 0 : it->second;
}

// Needs a screen for the game and difficulty, a registered builder for that screen, and a playable
// level, tested in that order.
bool xjqz_game_data_ctrl::canOpenPuzzle(int gameId, int difficulty, int level) {
    const auto screen = puzzleScreenFor(gameId, difficulty);
    return screen && SceneRegistry::instance().builder(*screen) && levelPlayable(gameId, difficulty, level);
}

bool xjqz_game_data_ctrl::levelPlayable(int gameId, int difficulty, int level) {
    if (!levelExists(gameId, difficulty, level)) return false;
    const auto screen = puzzleScreenFor(gameId, difficulty);
    const LevelCheck* check = screen ? SceneRegistry::instance().levelCheck(*screen) : nullptr;
    // A screen with no registered check accepts any level that passed levelExists.
    return !check || (*check)(gameId, difficulty, level);
}

bool xjqz_game_data_ctrl::levelExists(int gameId, int difficulty, int level) {
    if (difficulty == 200) return level >= 1;  // the daily challenge
    // Colour link plays difficulties above the challenge's on its classic screen, by level id.
    if (gameId == kColourLinkGameId && difficulty > 200) return level >= 1;
    // A difficulty with 30 levels accepts 1 to 30. levelsOf gives 0 for a difficulty the game
    // lacks, so no level passes there.
    return level >= 1 && level <= localfunc_gdcGetModeInfoByGameId(gameId)->levelsOf(difficulty);
}

void xjqz_game_data_ctrl::refusePuzzle() {
    // As before every message box: the return from it is no resume of the app.
    localfunc_gdcSetBoolForKey(keys::kAdsNo, true);
    eng::messageBox().show("", eng::deviceLanguage() == eng::Language::Chinese
                                   ? "该关卡暂未开放"
                                   : "This puzzle is not available yet");
}

// A refused puzzle shows the message and leaves the current scene in place.
void xjqz_game_data_ctrl::localfunc_gdcChangeSceneByGameId(int gameId, int difficulty, int level) {
    if (!canOpenPuzzle(gameId, difficulty, level)) {
        eng::logWarn("scene switch: no screen or level for game ", gameId, " difficulty ", difficulty,
                     " level ", level);
        refusePuzzle();
        return;
    }
    // Difficulties from 200 up leave kFirstGame as it is. Reading it first avoids writing false
    // again on later games.
    if (difficulty <= 199 && localfunc_gdcGetBoolForKey(keys::kFirstGame, true))
        localfunc_gdcSetBoolForKey(keys::kFirstGame, false);
    // canOpenPuzzle has already established that the screen and its builder exist, so both are
    // dereferenced without another test.
    const auto screen = puzzleScreenFor(gameId, difficulty);
    eng::Scene* scene = (*SceneRegistry::instance().builder(*screen))(gameId, difficulty, level);
    localfunc_gdcSetGamePlayed(gameId, true);
    // No engine transition: the puzzle plays its own reveal.
    if (scene) eng::Director::instance().replaceScene(scene);
}
