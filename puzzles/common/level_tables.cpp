/*
 * Parses a JSON table from disk on its first request and keeps it, so key lookups and level counts
 * then work from memory. A table that fails to load is kept as empty and not tried again. The
 * cache is filled inside const methods without a lock, so calls on one reader must not overlap
 * between threads.
 */
#include "puzzles/common/level_tables.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "util/json_read.h"

namespace puzzles {

LevelTables::LevelTables(std::string assetDir) : dir_(std::move(assetDir)) {}

std::optional<std::string> LevelTables::file(const std::string& path) const {
    std::ifstream in(dir_ + "/" + path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::map<int, TableRecord>& LevelTables::table(const std::string& name) const {
    auto found = tables_.find(name);
    if (found != tables_.end()) return found->second;
    // The empty entry goes in before the read, so every early return below leaves a cached empty
    // table.
    std::map<int, TableRecord>& out = tables_[name];
    const std::optional<std::string> text = file("tables/" + name + ".json");
    rapidjson::Document doc;
    if (!text || !util::parseJson(doc, *text) || !doc.IsArray()) return out;
    for (const auto& r : doc.GetArray()) {
        if (!r.IsArray() || r.Empty() || !r[0].IsInt()) {
            // One bad record discards the records already read too.
            out.clear();
            return out;
        }
        TableRecord rec;
        for (const auto& v : r.GetArray()) {
            if (v.IsInt()) rec.ints.push_back(v.GetInt());
            if (v.IsString()) rec.strings.emplace_back(v.GetString(), v.GetStringLength());
        }
        // A repeated key replaces the earlier record.
        out[rec.ints[0]] = std::move(rec);
    }
    return out;
}

int LevelTables::levelsBefore(int gameId, int difficulty) const {
    for (const auto& [key, r] : table("LOCALSTC_ModeInfo")) {
        if (r.ints.size() < 2 || r.ints[1] != gameId || r.strings.size() < 2) continue;
        // For "5|5|8", difficulty 2 sums the first two fields and gives 10.
        long long total = 0;
        std::istringstream in(r.strings[1]);
        std::string piece;
        for (int d = 0; d < difficulty && std::getline(in, piece, '|'); ++d)
            total += std::atoi(piece.c_str());
        return total > INT_MAX ? INT_MAX : static_cast<int>(total);
    }
    return 0;
}

const TableRecord* LevelTables::find(const std::string& name, int key) const {
    const auto& t = table(name);
    auto it = t.find(key);
    return it == t.end() ? nullptr : &it->second;
}

}  // namespace puzzles
