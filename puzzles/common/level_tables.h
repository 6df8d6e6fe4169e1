// The one reader of the level data for tools and tests: the tables' sample sources
// (`tables/<RecordType>.json`, one JSON array of records each) and the level files beside them,
// under one asset folder. The screens read the packed file through the core instead.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/common/level_records.h"

namespace puzzles {

// One record: its ints and its strings, each in field order (the key is ints[0]).
struct TableRecord {
    std::vector<int> ints;
    std::vector<std::string> strings;
};

class LevelTables {
  public:
    // Tables and files under `assetDir` (e.g. the source tree's assets/).
    explicit LevelTables(std::string assetDir);

    // The records of table `name` (e.g. "LOCALSTC_ModeBox") by key; empty when the file is missing,
    // not JSON, or holds a record that is not an array starting with an int key.
    const std::map<int, TableRecord>& table(const std::string& name) const;
    const TableRecord* find(const std::string& name, int key) const;
    // The levels of a game's difficulties before `difficulty`, as LOCALSTC_ModeInfo counts them
    // (its "5|5|..." field): the level id of level 1 of that difficulty less one.
    int levelsBefore(int gameId, int difficulty) const;
    // The text of the file at `path` under the asset folder; none when it cannot be read.
    std::optional<std::string> file(const std::string& path) const;

    // A lookup of table `name`'s records as the models read them: the first N strings and the one
    // after them. It keeps its own copy, so it may outlive this reader.
    template <std::size_t N>
    RecordLookup<N> lookup(const std::string& name) const {
        auto records = std::make_shared<std::map<int, LevelRecord<N>>>();
        for (const auto& [key, r] : table(name)) {
            LevelRecord<N>& rec = (*records)[key];
            for (std::size_t i = 0; i < N && i < r.strings.size(); ++i) rec.strings[i] = r.strings[i];
            if (N < r.strings.size()) rec.last = r.strings[N];
        }
        return [records](int id) -> const LevelRecord<N>* {
            auto it = records->find(id);
            return it == records->end() ? nullptr : &it->second;
        };
    }

  private:
    std::string dir_;
    mutable std::map<std::string, std::map<int, TableRecord>> tables_;
};

}  // namespace puzzles
