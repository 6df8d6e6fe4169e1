// The level-table packer: readable table sources (assets/tables/<RecordType>.json) to the scrambled
// "xlsx.dat", and a readable dump of such a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/excel_data.h"
#include "core/table_schema.h"

namespace tablepack {

// "#RRGGBB" as the int of a colour (red in byte 0, green in byte 1, blue in byte 2).
bool parseColour(std::string_view text, std::int32_t& out);

// Parses one source: a JSON array of records, each an array of the table's field values in order.
// On failure returns false with "<file>: record <r>: field <f>: <reason>" (or a shorter form).
bool parseSource(int table, const std::string& json, const std::string& fileName,
                 std::vector<tables::SourceRecord>& out, std::string& error);

// Builds the plain (unscrambled) file from the sources of a directory. A table without a source
// has filler records only; every table is padded with fillers to its fixed count.
bool packDirectory(const std::string& dir, std::string& plain, std::string& error);
// Encodes the tables' records in file order, padding with fillers (keys tables::kFillerKeyBase + i).
bool packTables(const std::vector<std::vector<tables::SourceRecord>>& records, std::string& plain,
                std::string& error);

// One line per table ("index record-type count"), then a total line; with a table or a key, the
// matching records as JSON arrays instead.
std::string dump(const ExcelData& data, std::optional<int> table, std::optional<int> key);

}  // namespace tablepack
