// A play-through on the sample pack's own tables: the first classic level and the first bridge level
// are opened as the scene switch opens them, every solution path is drawn by a drag through the
// dispatcher, the level-complete popup appears, and its "next" lands on the second level.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "build_config.h"
#include "core/records.h"
#include "puzzles/line/colorlink/view/layer_connect.h"
#include "puzzles/line/colorlink/view/layer_connect_bridge.h"
#include "puzzles/line/colorlink/view/layer_connect_hexagon.h"
#include "puzzles/line/colorlink/view/layer_connect_warp.h"
#include "tests/puzzles/line/colorlink/view/connect_layer_env.h"

namespace colorlink::test {
namespace {

// The records of a sample table; "#RRGGBB" colours become the int the packer writes.
std::vector<tables::SourceRecord> sampleTable(const std::string& name) {
    // A table that cannot be opened leaves the text empty, which the parser reports as an error,
    // so a missing file fails the check below under the table's name.
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<tables::SourceRecord> records;
    EXPECT_TRUE(!doc.HasParseError() && doc.IsArray()) << name;
    // The check above only records the failure, so this return is what keeps GetArray from being
    // called on a document that is not an array.
    if (doc.HasParseError() || !doc.IsArray()) return records;
    for (const auto& r : doc.GetArray()) {
        tables::SourceRecord record;
        for (const auto& f : r.GetArray()) {
            if (f.IsInt()) {
                record.emplace_back(f.GetInt());
                continue;
            }
            const std::string s = f.GetString();
            // Only strings of exactly seven characters with a leading # are taken as colours;
            // other text is passed on unchanged.
            if (s.size() == 7 && s[0] == '#') {
                const int v = std::stoi(s.substr(1), nullptr, 16);
                // Red goes to the low byte and blue to the third: #112233 parses to 0x112233 and
                // is stored as 0x332211. Green keeps its place.
                record.emplace_back((v >> 16 & 0xFF) | (v & 0xFF00) | (v & 0xFF) << 16);
            } else {
                record.emplace_back(s);
            }
        }
        records.push_back(std::move(record));
    }
    return records;
}

class ShippedPlayThrough : public ::testing::Test {
  protected:
    ShippedPlayThrough() {
        // The frame's tables are the base, and the sample tables are put over them by name before
        // the whole set is installed.
        testsupport::TableRecords t = testsupport::frameTables();
        t[LOCALSTC_ModeInfo::kTable] = sampleTable("LOCALSTC_ModeInfo");
        t[LOCALSTC_ModeConnect::kTable] = sampleTable("LOCALSTC_ModeConnect");
        t[LOCALSTC_ModeConnectBridge::kTable] = sampleTable("LOCALSTC_ModeConnectBridge");
        t[LOCALSTC_ModeConnectLineColorInfo::kTable] = sampleTable("LOCALSTC_ModeConnectLineColorInfo");
        t[LOCALSTC_ModeConnectWrap::kTable] = sampleTable("LOCALSTC_ModeConnectWrap");
        env.useTables(t);
        // The hexagon data is a folder, not a table, so it is copied under the environment's asset
        // root before a hexagon layer is opened. The copy has no overwrite option and throws if
        // one of the files is already there.
        std::filesystem::copy(std::string(trove_build::kSourceDir) + "/assets/Game_ConnectHexagon",
                              eng::fileUtils().assetRoot() + "Game_ConnectHexagon",
                              std::filesystem::copy_options::recursive);
    }

    // Every shipped level of a difficulty, opened as the scene switch opens it and solved by drags
    // (the tutorial levels in guide order).
    template <class Layer>
    void playDifficulty(int difficulty) {
        const int levels =
            xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetModeInfoByGameId(100)->levelsOf(difficulty);
        // Without a lower bound a table with no levels would pass, because the loop below would
        // not run at all.
        ASSERT_GE(levels, 5);
        for (int level = 1; level <= levels; ++level) {
            auto* layer = Layer::create(100, difficulty, level);
            ASSERT_NE(layer, nullptr);
            env.scene->addChild(layer);
            env.step(1.0f / 60);
            ASSERT_TRUE(layer->model().isBuilt()) << difficulty << "-" << level;
            // The guides are copied before the first drag, since the model drops a guide from its
            // own map once it is accepted.
            const colorlink::PathMap guides = layer->model().getGuidePaths();
            if (layer->tutorialRunning()) {
                // In a tutorial the drags follow the order of the map's keys, because a press away
                // from the current guide's start is refused.
                for (const auto& [key, path] : guides) env.drag(layer, path);
            } else {
                solve(layer);
            }
            EXPECT_TRUE(layer->model().isWon()) << difficulty << "-" << level;
            layer->removeFromParent();
            // The second that passes after the removal is longer than the popup's delay of 0.5 s,
            // so a level's leftover actions can run out before the next one is opened.
            env.advance(1.0f);
        }
    }

    template <class Layer>
    void solve(Layer* layer) {
        const colorlink::PathMap solution = layer->model().getSolutionPaths();
        // An empty solution would draw nothing. The fatal check leaves only this helper, so the
        // caller goes on to its own check of the win.
        ASSERT_FALSE(solution.empty());
        for (const auto& [colour, path] : solution) env.drag(layer, path);
    }

    ConnectEnv env;
};

TEST_F(ShippedPlayThrough, ClassicLevelOneByDragsThenNextLandsOnLevelTwo) {
    auto* layer = xjqz_layer_connect::create(100, 0, 1);
    ASSERT_NE(layer, nullptr);
    env.scene->addChild(layer);
    env.step(1.0f / 60);
    ASSERT_TRUE(layer->model().isBuilt());
    solve(layer);
    ASSERT_TRUE(layer->model().isWon());
    env.advance(0.6f);
    ASSERT_NE(layer->getChildByTag(2001), nullptr);

    // The solution is kept as a copy, so it still holds level 1 after "next" has rebuilt the
    // model.
    const colorlink::PathMap first = layer->model().getSolutionPaths();
    env.pressNext(layer);
    ASSERT_TRUE(layer->model().isBuilt());
    EXPECT_NE(layer->model().getSolutionPaths(), first);
    EXPECT_FALSE(layer->model().isWon());
    solve(layer);
    EXPECT_TRUE(layer->model().isWon()) << "level 2 plays to its end too";
}

TEST_F(ShippedPlayThrough, BridgeLevelOneByDragsAcrossTheBridgeThenNextLandsOnLevelTwo) {
    auto* layer = LayerConnectBridge::create(100, 7, 1);
    ASSERT_NE(layer, nullptr);
    env.scene->addChild(layer);
    env.step(1.0f / 60);
    ASSERT_TRUE(layer->model().isBuilt());
    // This also guards the call of front further down, which needs at least one bridge cell.
    ASSERT_FALSE(layer->model().getBridgeCells().empty());
    solve(layer);
    ASSERT_TRUE(layer->model().isWon());
    const colorlink::CellPos bridge = layer->model().getBridgeCells().front();
    const colorlink::ModeConnectpieceData& cell =
        layer->model().getCells()[static_cast<std::size_t>(bridge.x * layer->model().size() + bridge.y)];
    // A bridge cell has a separate lane for each direction. Both must hold a colour after the win,
    // which shows that two paths crossed there and neither cut the other.
    EXPECT_NE(cell.laneH, colorlink::kNoColour);
    EXPECT_NE(cell.laneV, colorlink::kNoColour);
    env.advance(0.6f);
    ASSERT_NE(layer->getChildByTag(2001), nullptr);

    const colorlink::PathMap first = layer->model().getSolutionPaths();
    env.pressNext(layer);
    ASSERT_TRUE(layer->model().isBuilt());
    EXPECT_NE(layer->model().getSolutionPaths(), first);
    solve(layer);
    EXPECT_TRUE(layer->model().isWon());
}

// The difficulties run one after another in the same environment. A fatal check inside
// playDifficulty ends only that call, so the later difficulties are still played.
TEST_F(ShippedPlayThrough, EveryWrapAndHexagonLevelPlaysToItsEnd) {
    playDifficulty<LayerConnectWarp>(9);
    playDifficulty<LayerConnectWarp>(10);
    playDifficulty<LayerConnectHexagon>(11);
    playDifficulty<LayerConnectHexagon>(12);
}

}  // namespace
}  // namespace colorlink::test
