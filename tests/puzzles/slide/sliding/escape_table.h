// Reads the sliding-block level source assets/tables/LOCALSTC_escape.json into level rows, the way
// the level-table store hands them to the layer.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "build_config.h"
#include "puzzles/slide/sliding/sliding_level.h"

namespace sliding::test {

// Record id -> strings 1..6; empty when the file is missing or malformed.
inline std::map<int, std::vector<std::string>> readEscapeTable(
    const std::string& path = std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_escape.json") {
    std::map<int, std::vector<std::string>> out;
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    if (doc.HasParseError() || !doc.IsArray()) return {};
    for (const auto& rec : doc.GetArray()) {
        if (!rec.IsArray() || rec.Size() != 11 || !rec[0].IsInt()) return {};
        std::vector<std::string> cells;
        for (rapidjson::SizeType i = 1; i <= 6; ++i) {
            if (!rec[i].IsString()) return {};
            cells.emplace_back(rec[i].GetString());
        }
        out[rec[0].GetInt()] = cells;
    }
    return out;
}

inline RecordRows levelRows(const std::map<int, std::vector<std::string>>& table, int levelId) {
    RecordRows rows;
    const std::vector<int> ids = levelRecordIds(levelId);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        auto it = table.find(ids[k]);
        if (it != table.end()) rows[k] = it->second;
    }
    return rows;
}

// The level ids shipped: difficulties 0-2 with five levels each, then the daily challenges.
inline std::vector<int> shippedLevelIds() {
    std::vector<int> ids;
    for (int id = 1; id <= 15; ++id) ids.push_back(id);
    for (int id = 10001; id <= 10010; ++id) ids.push_back(id);
    return ids;
}

}  // namespace sliding::test
