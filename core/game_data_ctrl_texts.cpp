// Scene switch by game id, texts by id in the player's language and reference counts of sprite
// sheets.
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "core/settings_keys.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "engine/platform/log.h"

std::string xjqz_game_data_ctrl::localfunc_gdcGetText(int textId) {
    const auto* rec = ExcelData::getInstance()->find<LOCALSTC_Text>(textId);
    if (!rec) return {};
    std::string text(rec->text(getLanguageType() == 1 ? 1 : 0));
    if (rec->lineBreakFlag() == 0) return text;
    // The whole text is kept, however long.
    static constexpr std::string_view kBreak = "<br>";
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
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

void xjqz_game_data_ctrl::localfunc_gdcAddRefOfPlist(const std::string& sheet) {
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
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
        if (it == sheetRefs_.end()) return;
        if (--it->second > 0) return;
        sheetRefs_.erase(it);
    }
    eng::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
}

int xjqz_game_data_ctrl::getPlistRefCount(const std::string& sheet) const {
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    auto it = sheetRefs_.find(sheet);
    return it == sheetRefs_.end() ? 0 : it->second;
}

void xjqz_game_data_ctrl::localfunc_gdcChangeSceneByGameId(int gameId, int difficulty, int level) {
    if (difficulty <= 199 && localfunc_gdcGetBoolForKey(keys::kFirstGame, true))
        localfunc_gdcSetBoolForKey(keys::kFirstGame, false);
    eng::Scene* scene = nullptr;
    if (const auto screen = puzzleScreenFor(gameId, difficulty)) {
        if (const SceneBuilder* build = SceneRegistry::instance().builder(*screen))
            scene = (*build)(gameId, difficulty, level);
        else
            eng::logWarn("scene switch: no screen registered for game ", gameId, " difficulty ", difficulty);
    }
    localfunc_gdcSetGamePlayed(gameId, true);
    // No engine transition: the puzzle plays its own reveal.
    if (scene) eng::Director::instance().replaceScene(scene);
}
