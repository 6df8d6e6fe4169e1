// Test environment of the sliding-block screen: the frame's environment on a pack that also holds
// the shipped sliding-block levels (or levels a test writes), the game's mode entry, colours and
// texts, and the built sample art; drags through the touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "build_config.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "puzzles/slide/sliding/view/h_r_layer.h"
#include "tests/support/frame_env.h"
#include "tests/support/table_sources.h"

namespace sliding::test {

using testsupport::colourRecord;
using testsupport::copySampleArt;
using testsupport::jsonRecords;

// The eight records of level L from its rows, bottom row first (record 8L).
inline std::vector<tables::SourceRecord> slideLevel(int levelId,
                                                    const std::vector<std::vector<std::string>>& bottomUp) {
    std::vector<tables::SourceRecord> out;
    for (int k = 0; k < 8; ++k) {
        tables::SourceRecord r{8 * levelId - k};
        const auto row = static_cast<std::size_t>(k);
        for (std::size_t i = 0; i < 8; ++i)
            r.emplace_back(row < bottomUp.size() && i < bottomUp[row].size() ? bottomUp[row][i]
                                                                             : std::string());
        r.emplace_back(0);
        r.emplace_back(0);
        out.push_back(std::move(r));
    }
    return out;
}

// The screen with the frame's fields a test reads.
class SlideProbe : public xjqz_h_r_layer {
  public:
    static SlideProbe* create(int gameId, int difficulty, int level) {
        auto* layer = new SlideProbe();
        if (!layer->init(gameId, difficulty, level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using xjqz_h_r_layer::hintButton;
    using xjqz_h_r_layer::levelId;
    using xjqz_h_r_layer::resetButton;
    using xjqz_h_r_layer::skipButton;
    using xjqz_h_r_layer::teachingFinger;
    using xjqz_h_r_layer::teachingState;
};

class SlideLayerEnv : public testsupport::FrameEnv {
  public:
    explicit SlideLayerEnv(std::vector<tables::SourceRecord> levels = jsonRecords("LOCALSTC_escape.json")) {
        testsupport::TableRecords t = testsupport::frameTables();
        t[LOCALSTC_escape::kTable] = std::move(levels);
        t[LOCALSTC_EscapeColorInfo::kTable] = {colourRecord(3)};
        t[LOCALSTC_ModeInfo::kTable].push_back({6, 900, 309, 1, "221", "5", "0", 0, 0});
        t[LOCALSTC_Text::kTable].push_back({67, 0, "请稍候", "Finding a hint"});
        useTables(t);
        copySampleArt(writableDir() + "assets/");
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    }

    SlideProbe* open(int level) {
        layer = SlideProbe::create(900, 0, level);
        if (layer) scene->addChild(layer);
        step(0);
        return layer;
    }
    // Presses at `from`, moves by (dx, dy) in moves of at most 40 units, releases unless `hold`.
    void drag(eng::Vec2 from, float dx, float dy, bool hold = false) {
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(1, from);
        eng::Vec2 at = from;
        const eng::Vec2 to = from + eng::Vec2{dx, dy};
        while (at.x != to.x || at.y != to.y) {
            const float sx = std::clamp(to.x - at.x, -40.0f, 40.0f);
            const float sy = std::clamp(to.y - at.y, -40.0f, 40.0f);
            at = at + eng::Vec2{sx, sy};
            d.touchMoved(1, at);
            step(1.0f / 60);
        }
        if (!hold) d.touchEnded(1, at);
        step(1.0f / 60);
    }
    // Layer position of the centre of a cell of the board.
    eng::Vec2 cell(int row, int column) const {
        const Geometry& g = layer->board().geometry();
        return {g.centreX(column), g.centreY(row)};
    }
    int coins() { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds())
            if (s == sound) ++n;
        return n;
    }

    SlideProbe* layer = nullptr;
};

}  // namespace sliding::test
