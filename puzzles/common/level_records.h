// The table records a level is read from, as the models see them: one record type for every game
// whose level spans N records (record N x L down to N x L - N + 1 for level L).
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace puzzles {

// The first N strings of a record, in table order, and the string after them (a solution or a
// parameter, where the game has one).
template <std::size_t N>
struct LevelRecord {
    std::array<std::string, N> strings;
    std::string last;
};

// Finds a record by id; null when the table has none.
template <std::size_t N>
using RecordLookup = std::function<const LevelRecord<N>*(int id)>;

// The ids of level L's records with perLevel records a level: perLevel x L first, then downwards.
// Empty for a level below 1 or one whose ids leave the int range.
std::vector<int> levelRecordIds(int levelId, int perLevel);

}  // namespace puzzles
