// The colour-link test environment grown to all thirteen difficulties of game 100, three levels
// each (difficulty d, level l has the level id 3d + l): wrap-around levels for difficulties 9 and
// 10 (ids 28-33) and hexagon level files for 11 and 12 (files 1-6, written by the test).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/editor/editor_loader.h"
#include "puzzles/line/colorlink/hexagon_connect_model.h"
#include "tests/puzzles/line/colorlink/view/connect_layer_env.h"

namespace colorlink::test {

// Green (colour 2) leaves its row on the left and comes back on the right: row 2 wraps.
inline constexpr const char* kWrapRow =
    "5|0|0_2|0_0,1_0,2_0,3_0,4_0+0_1,1_1,2_1,3_1,4_1+1_2,0_2,4_2,3_2,2_2+0_3,1_3,2_3,3_3,4_3+0_4,1_4,2_4,3_4,"
    "4_4";
// Row 0 wraps (0,0)-(4,0) and column 3 wraps (3,0)-(3,4); the dot at (3,4) has its copy below the
// board.
inline constexpr const char* kWrapTwo =
    "5|0|0_0+3_0|4_1,4_2,3_2,2_2+2_4,1_4,0_4,0_3,0_2+2_3,1_3,1_2,1_1+3_3,4_3,4_4,3_4+0_1,0_0,4_0,3_0,3_1+1_0,"
    "2_0,2_1";
inline constexpr int kWrapFirstId = 28;
inline constexpr int kHexFirstId = 34;

inline testsupport::TableRecords variantTables() {
    testsupport::TableRecords t = connectTables();
    t[LOCALSTC_ModeInfo::kTable] = {{1, 100, 301, 13, "220|221|222|223|224|225|226|227|228|229|230|231|232",
                                     "3|3|3|3|3|3|3|3|3|3|3|3|3", "0|0|0|0|0|0|0|0|0|0|0|0|0", 0, 0}};
    t[LOCALSTC_ModeConnectWrap::kTable] = {
        {kWrapFirstId, 5, 5, kWrapRow},     {kWrapFirstId + 1, 5, 5, kWrapRow},
        {kWrapFirstId + 2, 5, 6, kWrapTwo}, {kWrapFirstId + 3, 5, 5, kWrapRow},
        {kWrapFirstId + 4, 5, 6, kWrapTwo}, {kWrapFirstId + 5, 5, 5, kWrapRow}};
    for (int id : {229, 230, 231, 232}) t[LOCALSTC_Text::kTable].push_back({id, 0, "关", "Level"});
    return t;
}

// Writes a hexagon level file of the paths (path k has colour k) under the asset root.
inline void writeHexLevel(const std::string& assetRoot, int number, const std::vector<Path>& paths) {
    const std::filesystem::path file = assetRoot + colorlink::hexLevelFile(number);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << R"({"version": 1, "root": {"name": "level", "children": [)";
    bool first = true;
    for (std::size_t colour = 0; colour < paths.size(); ++colour) {
        for (std::size_t i = 0; i < paths[colour].size(); ++i) {
            out << (first ? "" : ", ") << R"({"tag": )"
                << colorlink::hexTag(paths[colour][i], static_cast<int>(colour), static_cast<int>(i)) << "}";
            first = false;
        }
    }
    out << "]}}";
    eng::EditorLoader::clearCache();
}

}  // namespace colorlink::test
