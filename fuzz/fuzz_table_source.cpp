// A table source of the packer: the first line names the table ("LOCALSTC_Exp"), the rest is its
// JSON text.
#include "core/table_schema.h"
#include "fuzz/fuzz_input.h"
#include "tools/tablepack/table_pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const std::size_t cut = text.find('\n');
    if (cut == std::string_view::npos) return 0;
    const int table = tables::tableIndex(std::string(text.substr(0, cut)));
    if (table < 0) return 0;
    std::vector<tables::SourceRecord> records;
    std::string error;
    (void)tablepack::parseSource(table, std::string(text.substr(cut + 1)), "fuzz", records, error);
    return 0;
}
