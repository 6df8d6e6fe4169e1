// Test environment of the dash-maze screen: the frame's environment on a pack that also holds the
// shipped dash-maze levels (or levels a test writes), the game's mode entry, colours and texts, and
// the built sample art; a running scene with the layer, swipes through the touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "build_config.h"
#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "puzzles/grid/dashmaze/layer_dash_maze.h"
#include "tests/support/frame_env.h"

namespace dashmaze::testing {

// The records of a JSON table source: ints and strings as they stand.
inline std::vector<tables::SourceRecord> jsonRecords(const std::string& file) {
    std::ifstream in(std::string(qt_build::kSourceDir) + "/assets/tables/" + file);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<tables::SourceRecord> out;
    if (doc.HasParseError() || !doc.IsArray()) return out;
    for (const auto& rec : doc.GetArray()) {
        tables::SourceRecord r;
        for (const auto& v : rec.GetArray()) {
            if (v.IsInt())
                r.emplace_back(static_cast<std::int32_t>(v.GetInt()));
            else
                r.emplace_back(std::string(v.IsString() ? v.GetString() : ""));
        }
        out.push_back(std::move(r));
    }
    return out;
}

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

// Int k of a colour record holds the bytes (k, k + 100, k + 150).
inline tables::SourceRecord colourRecord(int ints) {
    tables::SourceRecord r{2};
    for (int k = 1; k < ints; ++k) r.emplace_back(k | (k + 100) << 8 | (k + 150) << 16);
    return r;
}

inline void copySampleArt(const std::string& root) {
    namespace fs = std::filesystem;
    for (const char* dir : {"Game_Image", "Game_PngPlist"})
        fs::copy(std::string(qt_build::kAssetDir) + "/" + dir, root + dir,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    for (const char* file : {"Game_Default/qz_pz_finger1.png", "Game_Default/qz_pz_finger2.png"})
        fs::copy(std::string(qt_build::kAssetDir) + "/" + file, root + file, fs::copy_options::skip_existing);
}

// The screen with the frame's fields a test reads.
class DashProbe : public LayerDashMaze {
  public:
    static DashProbe* create(int gameId, int difficulty, int level) {
        auto* layer = new DashProbe();
        if (!layer->init(gameId, difficulty, level)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using LayerDashMaze::level;
    using LayerDashMaze::levelId;
    using LayerDashMaze::skipButton;
    using LayerDashMaze::teachingFinger;
    using LayerDashMaze::teachingState;
};

class DashLayerEnv : public testsupport::FrameEnv {
  public:
    // Levels: the shipped table unless a test gives its own records.
    explicit DashLayerEnv(std::vector<tables::SourceRecord> levels = jsonRecords("LOCALSTC_rush.json")) {
        testsupport::TableRecords t = testsupport::frameTables();
        t[LOCALSTC_rush::kTable] = std::move(levels);
        t[LOCALSTC_sokobanColorInfo::kTable] = {colourRecord(7)};
        t[LOCALSTC_ModeInfo::kTable].push_back({13, 1300, 313, 1, "221", "5", "0", 0, 0});
        auto& texts = t[LOCALSTC_Text::kTable];
        texts.push_back({72, 0, "没路了", "No way out"});
        texts.push_back({73, 0, "都要填满", "Fill every cell"});
        texts.push_back({74, 0, "不再提示", "Never again"});
        texts.push_back({75, 0, "重试", "Retry"});
        useTables(t);
        copySampleArt(writableDir() + "assets/");
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    }

    DashProbe* open(int level) {
        layer = DashProbe::create(1300, 0, level);
        if (layer) scene->addChild(layer);
        step(0);
        return layer;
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
    int coins() { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    int played(const std::string& sound) const {
        int n = 0;
        for (const auto& s : sounds())
            if (s == sound) ++n;
        return n;
    }

    DashProbe* layer = nullptr;
};

}  // namespace dashmaze::testing
