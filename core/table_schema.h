// The forty tables of the level-table file "Game_Default/xlsx.dat": order, fixed record counts and
// field lists. The loader and the packer both read this one definition.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tables {

inline constexpr int kTableCount = 40;

struct TableSchema {
    std::string_view name;    // record type, also the source file name: "LOCALSTC_Ball"
    int count;                // records in the file, exactly
    std::string_view layout;  // fields in order, each "I", "S", "nI" or "nS", separated by spaces
};

// clang-format off
inline constexpr std::array<TableSchema, kTableCount> kSchema = {{
    {"LOCALSTC_Ball", 2080, "I 8S I 8S I"},
    {"LOCALSTC_CharacterCustom", 62, "I S I I"},
    {"LOCALSTC_CharacterData", 360, "I 30S I S I I"},
    {"LOCALSTC_CharacterLevel", 64, "I I"},
    {"LOCALSTC_ColorInfo", 2, "77I"},
    {"LOCALSTC_DailyRewards", 17, "I I"},
    {"LOCALSTC_escape", 2880, "I 8S I I"},
    {"LOCALSTC_EscapeColorInfo", 2, "3I"},
    {"LOCALSTC_Exp", 99, "I I I"},
    {"LOCALSTC_FillColorInfo", 2, "2I"},
    {"LOCALSTC_Flowfree_Bridge", 4200, "I 14S I I"},
    {"LOCALSTC_JigsawPuzzleColorInfo", 2, "2I"},
    {"LOCALSTC_line", 3240, "I 8S I"},
    {"LOCALSTC_ModeBox", 360, "I S"},
    {"LOCALSTC_ModeBoxColorInfo", 2, "4I"},
    {"LOCALSTC_ModeCellColorData", 25, "7I"},
    {"LOCALSTC_ModeConnect", 360, "I I I S"},
    {"LOCALSTC_ModeConnectback", 200, "4I 30S"},
    {"LOCALSTC_ModeConnectBridge", 300, "I I I S"},
    {"LOCALSTC_ModeConnectLineColorInfo", 2, "4I"},
    {"LOCALSTC_ModeConnectWrap", 300, "I I I S"},
    {"LOCALSTC_ModeExtraData", 13, "I I S I"},
    {"LOCALSTC_ModeExtraNewData", 9, "I I S I"},
    {"LOCALSTC_ModeFill", 360, "I S"},
    {"LOCALSTC_ModeFillColorInfo", 2, "2I"},
    {"LOCALSTC_ModeInfo", 13, "I I I I S S S I I"},
    {"LOCALSTC_ModeVoi", 6, "I S S"},
    {"LOCALSTC_ModeWordColorInfo", 2, "5I"},
    {"LOCALSTC_PlumberColorInfo", 2, "4I"},
    {"LOCALSTC_qiqiaoban", 18, "I 10S"},
    {"LOCALSTC_qiqiaosize", 360, "I S S"},
    {"LOCALSTC_RollingBallColorInfo", 2, "3I"},
    {"LOCALSTC_rush", 2160, "I 7S I S"},
    {"LOCALSTC_sokoban", 1440, "I 9S I S"},
    {"LOCALSTC_sokobanColorInfo", 2, "7I"},
    {"LOCALSTC_Sudu", 3240, "I 9S I 9S I"},
    {"LOCALSTC_SuduColorInfo", 2, "16I"},
    {"LOCALSTC_Text", 207, "I I S S"},
    {"LOCALSTC_waterpipe", 3241, "I 9S I"},
    {"LOCALSTC_waterpipeDirection", 360, "I S"},
}};
// clang-format on

inline constexpr int kTotalRecords = [] {
    int n = 0;
    for (const auto& t : kSchema) n += t.count;
    return n;
}();
static_assert(kTotalRecords == 25998);
// Every record is keyed by its first field, so every table must start with an int.
static_assert([] {
    for (const auto& t : kSchema) {
        std::size_t i = 0;
        while (i < t.layout.size() && t.layout[i] >= '0' && t.layout[i] <= '9') ++i;
        if (i >= t.layout.size() || t.layout[i] != 'I') return false;
    }
    return true;
}());

// Field kinds of a table in order, one 'I' or 'S' per field ("I 2S" gives "ISS").
const std::string& fieldKinds(int table);
int intFieldCount(int table);
int stringFieldCount(int table);
// Index of the table with this record type name; -1 when there is none.
int tableIndex(std::string_view name);

// Keys of the filler records that pad a table to its count: far above every level id and text id
// the game looks up (level ids stay below 100000).
inline constexpr std::int32_t kFillerKeyBase = 1000000;

// One record as the packer and the tests build it: its field values in order.
using FieldValue = std::variant<std::int32_t, std::string>;
using SourceRecord = std::vector<FieldValue>;

// Appends the file bytes of one record of a table. On a mismatch with the table's fields (count,
// kind, a string longer than 32767 bytes) appends nothing, sets *error (field index and reason)
// and returns false.
bool encodeRecord(int table, const SourceRecord& record, std::string& out, std::string* error);
// A record of the table with every int 0 except the key, and every string empty.
SourceRecord fillerRecord(int table, std::int32_t key);

}  // namespace tables
