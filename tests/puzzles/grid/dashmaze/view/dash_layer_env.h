// Test environment of the dash-maze screen: the frame's environment on a pack that also holds the
// shipped dash-maze levels (or levels a test writes), the game's mode entry, colours and texts, and
// the built sample art; a running scene with the layer, swipes through the touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "puzzles/grid/dashmaze/view/layer_dash_maze.h"
#include "tests/support/screen_kit.h"

namespace dashmaze::test {

using testsupport::colourRecord;
using testsupport::copySampleArt;
using testsupport::Difficulty;
using testsupport::jsonRecords;
using testsupport::Level;

inline constexpr testsupport::Game kDash{1300};

// Six records of level L, top row first (record 6L - 5); cells of a row as strings.
inline std::vector<tables::SourceRecord> dashLevel(int levelId,
                                                   const std::vector<std::vector<std::string>>& topDown,
                                                   const std::string& solution, const std::string& size) {
    std::vector<tables::SourceRecord> out;
    for (int k = 0; k < 6; ++k) {
        tables::SourceRecord r{6 * levelId - 5 + k};
        const std::size_t row = static_cast<std::size_t>(k);
        for (std::size_t i = 0; i < 6; ++i)
            r.emplace_back(row < topDown.size() && i < topDown[row].size() ? topDown[row][i]
                                                                           : std::string("-1"));
        r.emplace_back(k == 0 ? solution : std::string());
        r.emplace_back(0);
        r.emplace_back(k == 0 ? size : std::string());
        out.push_back(std::move(r));
    }
    return out;
}

class DashLayerEnv : public testsupport::ScreenEnvFor<LayerDashMaze> {
  public:
    // Levels: the shipped table unless a test gives its own records.
    explicit DashLayerEnv(std::vector<tables::SourceRecord> levels = jsonRecords("LOCALSTC_rush.json"))
        : ScreenEnvFor(kDash, pack(std::move(levels))) {}
    static testsupport::ScreenPack pack(std::vector<tables::SourceRecord> levels) {
        testsupport::TableRecords t;
        t[LOCALSTC_rush::kTable] = std::move(levels);
        t[LOCALSTC_sokobanColorInfo::kTable] = {colourRecord(7)};
        t[LOCALSTC_ModeInfo::kTable] = {{13, 1300, 313, 1, "221", "5", "0", 0, 0}};
        auto& texts = t[LOCALSTC_Text::kTable];
        texts.push_back({72, 0, "没路了", "No way out"});
        texts.push_back({73, 0, "都要填满", "Fill every cell"});
        texts.push_back({74, 0, "不再提示", "Never again"});
        texts.push_back({75, 0, "重试", "Retry"});
        return {t};
    }

    // A swipe from the board's centre by (dx, dy), then time for the slide to finish.
    void swipe(float dx, float dy, float settle = 1.0f) {
        auto& d = eng::Director::instance().getEventDispatcher();
        const eng::Vec2 from{540, 960};
        d.touchBegan(1, from);
        d.touchMoved(1, from + eng::Vec2{dx, dy});
        d.touchEnded(1, from + eng::Vec2{dx, dy});
        advance(settle);
    }
};

}  // namespace dashmaze::test
