// Test environment of the hexagon-pieces and tangram screens: the frame's environment on a pack
// with the shipped level files (or files a test writes), the two games' mode entries, colours and
// size records and the built sample art; drags through the touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/file_utils.h"
#include "puzzles/slide/hexagon/view/hexagon_layer.h"
#include "puzzles/slide/tangram/view/jigsaw_layer.h"
#include "tests/support/screen_kit.h"

namespace tray::testing {

using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kHex{200};
inline constexpr testsupport::Game kTangram{400};

using HexProbe = testsupport::ScreenProbe<xjqz_hexagon_layer>;
using JigsawProbe = testsupport::ScreenProbe<xjqz_jigsaw_layer>;

class TrayLayerEnv : public testsupport::ScreenEnv {
  public:
    TrayLayerEnv() : ScreenEnv(kHex, pack()) {
        const std::string root = writableDir() + "assets/";
        namespace fs = std::filesystem;
        for (const char* dir : {"Game_Hexagon", "Game_Tangram"})
            fs::copy(std::string(trove_build::kSourceDir) + "/assets/" + dir, root + dir,
                     fs::copy_options::recursive);
        for (const char* dir : {"Game_Tangram", "Game_Default"})
            fs::copy(std::string(trove_build::kAssetDir) + "/" + dir, root + dir,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
    }
    // The tables of both games; the tangram's shipped mode entry beside the hexagon's.
    static testsupport::ScreenPack pack() {
        testsupport::TableRecords t;
        t[LOCALSTC_ModeInfo::kTable] = {testsupport::shippedMode(kHex), testsupport::shippedMode(kTangram)};
        t[LOCALSTC_JigsawPuzzleColorInfo::kTable] = {testsupport::colourRecord(2)};
        t[LOCALSTC_qiqiaosize::kTable] = {{4, "90", ""}, {5, "90", "50"}};
        t[LOCALSTC_Text::kTable].push_back({302, 0, "六边形", "Hex Pieces"});
        t[LOCALSTC_Text::kTable].push_back({304, 0, "七巧板", "Tangram"});
        return {t};
    }

    // Replaces a level file of the pack.
    void writeLevelFile(const std::string& path, const std::string& json) {
        eng::fileUtils().writeFileAtomic(writableDir() + "assets/" + path, json);
    }

    // Presses at `from`, moves to `to` in moves of at most 40 units, releases unless `hold`.
    void drag(eng::Vec2 from, eng::Vec2 to, bool hold = false, int id = 1) {
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(id, from);
        eng::Vec2 at = from;
        while (at.x != to.x || at.y != to.y) {
            at = at +
                 eng::Vec2{std::clamp(to.x - at.x, -40.0f, 40.0f), std::clamp(to.y - at.y, -40.0f, 40.0f)};
            d.touchMoved(id, at);
            step(1.0f / 60);
        }
        if (!hold) d.touchEnded(id, at);
        step(1.0f / 60);
    }
};

// Where the finger lets go so that the held piece's origin lands on a layer point.
inline eng::Vec2 fingerFor(eng::Vec2 target, float lift) {
    return {target.x, target.y - lift};
}

// The layer position of the anchor of the piece at a tray position.
inline eng::Vec2 anchorOf(const PieceTrayLayer& layer, int position) {
    return layer.toLayer(
        layer.board().anchor(layer.board().pieces()[static_cast<std::size_t>(position)].tag));
}

}  // namespace tray::testing
