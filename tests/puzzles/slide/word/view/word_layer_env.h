// Test environment of the word screen: the frame's environment on a pack with the shipped word
// levels and layouts (or records a test writes), the game's mode entry and texts, the built sample
// art and the how-to-play popup's builder; swipes over wheel tiles through the touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "frame/frame_screens.h"
#include "popups/win_help.h"
#include "puzzles/slide/word/view/word_layer.h"
#include "tests/support/frame_env.h"
#include "tests/support/table_sources.h"

namespace word::testing {

class WordProbe : public xjqz_word_layer {
  public:
    static WordProbe* create(int gameId, int difficulty, int level) {
        auto* layer = new WordProbe();
        if (!layer->init(gameId, difficulty, level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using xjqz_word_layer::hintButton;
    using xjqz_word_layer::levelId;
    using xjqz_word_layer::teachingFinger;
};

class WordLayerEnv : public testsupport::FrameEnv {
  public:
    explicit WordLayerEnv(
        std::vector<tables::SourceRecord> levels = testsupport::jsonRecords("LOCALSTC_CharacterData.json"),
        std::vector<tables::SourceRecord> layouts =
            testsupport::jsonRecords("LOCALSTC_CharacterCustom.json")) {
        testsupport::TableRecords t = testsupport::frameTables();
        t[LOCALSTC_CharacterData::kTable] = std::move(levels);
        t[LOCALSTC_CharacterCustom::kTable] = std::move(layouts);
        t[LOCALSTC_ModeInfo::kTable].push_back({5, 800, 308, 2, "221|222", "12|12", "0|0", 0, 0});
        for (auto& r : testsupport::jsonRecords("LOCALSTC_Text.json")) {
            const int id = std::get<std::int32_t>(r[0]);
            if ((id >= 55 && id <= 62) || (id >= 79 && id <= 80) || (id >= 94 && id <= 99) || id == 308 ||
                id == 500)
                t[LOCALSTC_Text::kTable].push_back(r);
        }
        useTables(t);
        testsupport::copySampleArt(writableDir() + "assets/");
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(1000);
        // The bonus-word help (once per installation, above level id 20) would cover the board;
        // the test of the help turns it back on.
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey("XJ_puzzle_word_show_bouns", false);
        FrameScreens::current().help = [this](int g, int p) -> eng::Node* {
            helpOpened.push_back(p);
            return xjqz_win_help::create(g, p);
        };
    }

    // Opens the screen on a level of game 800 (difficulty 0: ids 1-12, difficulty 1: ids 13-24,
    // difficulty 200: the daily challenge).
    WordProbe* open(int difficulty, int level) {
        layer = WordProbe::create(800, difficulty, level);
        if (layer) scene->addChild(layer);
        step(0);
        advance(0.4f);  // the wheel tiles pop in from nothing
        return layer;
    }
    // Makes (difficulty, level) the next unsolved level.
    void reach(int difficulty, int level) {
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(800, difficulty,
                                                                                            level - 1);
    }
    // Swipes over the wheel tiles that spell the word (the first free tile of each letter), in moves
    // of at most 40 units, and releases. False when the wheel lacks a letter.
    bool spell(const std::string& w) {
        std::vector<eng::Vec2> path;
        std::vector<bool> used(layer->wheelTiles().size(), false);
        for (char c : w) {
            bool found = false;
            for (std::size_t i = 0; i < used.size() && !found; ++i) {
                if (!used[i] &&
                    layer->wheelTiles()[i]->localfunc_Character_getContentString() == std::string(1, c)) {
                    used[i] = found = true;
                    path.push_back(layer->tileWorld(i));
                }
            }
            if (!found) return false;
        }
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, path.front());
        step(1.0f / 60);
        eng::Vec2 at = path.front();
        for (std::size_t k = 1; k < path.size(); ++k) {
            // Straight moves may cross a third tile; go round through the wheel's centre.
            for (const eng::Vec2 to : {layer->wheelNode()->getPosition(), path[k]}) {
                while (at.x != to.x || at.y != to.y) {
                    const float dx = std::clamp(to.x - at.x, -40.0f, 40.0f);
                    const float dy = std::clamp(to.y - at.y, -40.0f, 40.0f);
                    at = at + eng::Vec2{dx, dy};
                    d.touchMoved(1, at);
                    step(1.0f / 60);
                }
            }
        }
        d.touchEnded(1, at);
        step(1.0f / 60);
        return true;
    }
    int stored(const char* key) { return xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(key, 0); }
    int coins() { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds())
            if (s == sound) ++n;
        return n;
    }

    WordProbe* layer = nullptr;
    std::vector<int> helpOpened;
};

}  // namespace word::testing
