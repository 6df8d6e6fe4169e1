// Test environment of the sliding-block screen: the frame's environment on a pack that also holds
// the shipped sliding-block levels (or levels a test writes), the game's mode entry, colours and
// texts, and the built sample art; drags through the touch dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "puzzles/slide/sliding/h_r_layer.h"
#include "tests/support/frame_env.h"

namespace hr::testing {

// Loads a shipped table as source records, one per inner array. Whole numbers stay integers and
// strings stay strings; a value of another kind, such as a fraction or null, becomes an empty
// string so that later columns keep their positions. A file that cannot be read, does not parse or
// is not an array at the top gives an empty list instead of an error.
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

// The eight records of level L from its rows, bottom row first (record 8L).
inline std::vector<tables::SourceRecord> slideLevel(int levelId,
                                                    const std::vector<std::vector<std::string>>& bottomUp) {
    std::vector<tables::SourceRecord> out;
    for (int k = 0; k < 8; ++k) {
        // Ids run downwards while rows run upwards: level 2 gives id 16 to the bottom row (k = 0)
        // and id 9 to the eighth.
        tables::SourceRecord r{8 * levelId - k};
        const auto row = static_cast<std::size_t>(k);
        // A record has eight cell columns whatever the board size, so cells and rows absent from
        // `bottomUp` are written as empty strings. A 4x4 level therefore ends with four records of
        // blank cells.
        for (std::size_t i = 0; i < 8; ++i)
            r.emplace_back(row < bottomUp.size() && i < bottomUp[row].size() ? bottomUp[row][i]
                                                                             : std::string());
        r.emplace_back(0);
        r.emplace_back(0);
        out.push_back(std::move(r));
    }
    return out;
}

// Builds a record of `ints` values in all: the id 2, then packed colours with a different number
// in each byte, so that swapped channels or columns show up. For k = 1 the bytes are 1, 101 and
// 151 from the lowest up, which makes 9921793.
inline tables::SourceRecord colourRecord(int ints) {
    tables::SourceRecord r{2};
    for (int k = 1; k < ints; ++k) r.emplace_back(k | (k + 100) << 8 | (k + 150) << 16);
    return r;
}

// `root` must end with a slash, because names are appended to it directly. Files already present
// are kept, so a second call on the same root does not fail.
inline void copySampleArt(const std::string& root) {
    namespace fs = std::filesystem;
    for (const char* dir : {"Game_Image", "Game_PngPlist"})
        fs::copy(std::string(qt_build::kAssetDir) + "/" + dir, root + dir,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    // Copying a single file does not create its folder: `Game_Default` has to exist under `root`
    // before this loop runs.
    for (const char* file : {"Game_Default/qz_pz_finger1.png", "Game_Default/qz_pz_finger2.png"})
        fs::copy(std::string(qt_build::kAssetDir) + "/" + file, root + file, fs::copy_options::skip_existing);
}

// The screen with the frame's fields a test reads.
class SlideProbe : public xjqz_h_r_layer {
  public:
    // Returns null when `init` fails, after deleting the half-built layer. On success the layer is
    // autoreleased, so the caller must attach it to a parent, as `open` does, to keep it.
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
    using xjqz_h_r_layer::teachingFinger;
    using xjqz_h_r_layer::teachingState;
};

// Installs the tables and art in the constructor, before a screen exists; a test then calls `open`
// and works through `drag`, `cell` and the counters. Passing `levels` replaces the shipped ones.
class SlideLayerEnv : public testsupport::FrameEnv {
  public:
    explicit SlideLayerEnv(std::vector<tables::SourceRecord> levels = jsonRecords("LOCALSTC_escape.json")) {
        testsupport::TableRecords t = testsupport::frameTables();
        t[LOCALSTC_escape::kTable] = std::move(levels);
        t[LOCALSTC_EscapeColorInfo::kTable] = {colourRecord(3)};
        // Added to the frame's own entries, not put in their place. The 900 here is the game id
        // that `open` passes to `create`.
        t[LOCALSTC_ModeInfo::kTable].push_back({6, 900, 309, 1, "221", "5", "0", 0, 0});
        t[LOCALSTC_Text::kTable].push_back({67, 0, "请稍候", "Finding a hint"});
        useTables(t);
        copySampleArt(writableDir() + "assets/");
        // A known starting balance lets a test check a price as a difference from 1000.
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(1000);
    }

    // On failure `layer` is null and is returned as such, so a test should check it before calling
    // `cell`.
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
        // Each axis is clamped on its own, so a drag of (100, 30) is sent as (40, 30), (40, 0) and
        // (20, 0), with a frame after each. A zero drag sends no move at all.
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

    // Set by `open` and not owned here; a later `open` overwrites it.
    SlideProbe* layer = nullptr;
};

}  // namespace hr::testing
