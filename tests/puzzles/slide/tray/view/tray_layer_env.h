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
#include "tests/support/frame_env.h"
#include "tests/support/table_sources.h"

namespace tray::testing {

// A game layer with the frame's fields a test reads.
template <class Layer>
class Probe : public Layer {
  public:
    static Probe* create(int gameId, int difficulty, int level) {
        auto* layer = new Probe();
        if (!layer->init(gameId, difficulty, level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using Layer::hintButton;
    using Layer::levelId;
    using Layer::skipButton;
    using Layer::teachingFinger;
    using Layer::teachingState;
};

using HexProbe = Probe<xjqz_hexagon_layer>;
using JigsawProbe = Probe<xjqz_jigsaw_layer>;

class TrayLayerEnv : public testsupport::FrameEnv {
  public:
    TrayLayerEnv() {
        testsupport::TableRecords t = testsupport::frameTables();
        t[LOCALSTC_ModeInfo::kTable].push_back({2, 200, 302, 2, "221|222", "5|5", "0|0", 0, 0});
        t[LOCALSTC_ModeInfo::kTable].push_back({4, 400, 304, 2, "221|222", "5|5", "0|0", 0, 0});
        t[LOCALSTC_JigsawPuzzleColorInfo::kTable] = {testsupport::colourRecord(2)};
        t[LOCALSTC_qiqiaosize::kTable] = {{4, "90", ""}, {5, "90", "50"}};
        t[LOCALSTC_Text::kTable].push_back({302, 0, "六边形", "Hex Pieces"});
        t[LOCALSTC_Text::kTable].push_back({304, 0, "七巧板", "Tangram"});
        useTables(t);
        const std::string root = writableDir() + "assets/";
        testsupport::copySampleArt(root);
        namespace fs = std::filesystem;
        for (const char* dir : {"Game_Hexagon", "Game_Tangram"})
            fs::copy(std::string(trove_build::kSourceDir) + "/assets/" + dir, root + dir,
                     fs::copy_options::recursive);
        for (const char* dir : {"Game_Tangram", "Game_Default"})
            fs::copy(std::string(trove_build::kAssetDir) + "/" + dir, root + dir,
                     fs::copy_options::recursive | fs::copy_options::skip_existing);
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    }

    // Replaces a level file of the pack.
    void writeLevelFile(const std::string& path, const std::string& json) {
        eng::fileUtils().writeFileAtomic(writableDir() + "assets/" + path, json);
    }

    template <class P>
    P* open(int gameId, int level, int difficulty = 0) {
        P* layer = P::create(gameId, difficulty, level);
        if (layer) scene->addChild(layer);
        step(0);
        return layer;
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
    int coins() { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    int played(const std::string& sound) const {
        const std::vector<std::string> all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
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
