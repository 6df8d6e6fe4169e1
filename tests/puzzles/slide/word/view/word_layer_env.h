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
#include "tests/support/screen_kit.h"

namespace word::testing {

using testsupport::Difficulty;
using testsupport::Level;

// Difficulty 0 holds the level ids 1-12, difficulty 1 the ids 13-24; difficulty 200 is the daily
// challenge.
inline constexpr testsupport::Game kWord{800};
using WordProbe = testsupport::ScreenProbe<xjqz_word_layer>;

class WordLayerEnv : public testsupport::ScreenEnvFor<xjqz_word_layer> {
  public:
    explicit WordLayerEnv(
        std::vector<tables::SourceRecord> levels = testsupport::jsonRecords("LOCALSTC_CharacterData.json"),
        std::vector<tables::SourceRecord> layouts = testsupport::jsonRecords("LOCALSTC_CharacterCustom.json"))
        : ScreenEnvFor(kWord, pack(std::move(levels), std::move(layouts))) {
        // The wheel tiles pop in from nothing.
        settle = 0.4f;
        // The bonus-word help (once per installation, above level id 20) would cover the board;
        // the test of the help turns it back on.
        xjqz_game_data_ctrl::localfunc_gdcSetBoolForKey("XJ_puzzle_word_show_bouns", false);
        FrameScreens::current().help = [this](int g, int p) -> eng::Node* {
            helpOpened.push_back(p);
            return xjqz_win_help::create(g, p);
        };
    }
    static testsupport::ScreenPack pack(std::vector<tables::SourceRecord> levels,
                                        std::vector<tables::SourceRecord> layouts) {
        testsupport::TableRecords t;
        t[LOCALSTC_CharacterData::kTable] = std::move(levels);
        t[LOCALSTC_CharacterCustom::kTable] = std::move(layouts);
        for (auto& r : testsupport::jsonRecords("LOCALSTC_Text.json")) {
            const int id = std::get<std::int32_t>(r[0]);
            if ((id >= 55 && id <= 62) || (id >= 79 && id <= 80) || (id >= 94 && id <= 99) || id == 308 ||
                id == 500)
                t[LOCALSTC_Text::kTable].push_back(r);
        }
        return {t};
    }

    // Makes (difficulty, level) the next unsolved level.
    void reach(Difficulty difficulty, Level level) {
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(
            kWord.id, difficulty.index, level.number - 1);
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

    std::vector<int> helpOpened;
};

}  // namespace word::testing
