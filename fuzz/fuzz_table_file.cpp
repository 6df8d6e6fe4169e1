// The level-table file as the game finds it (scrambled), so that the sample pack's file seeds it.
#include "build_config.h"
#include "core/excel_data.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    ExcelData::XOR(bytes.data(), static_cast<int>(bytes.size()),
                   std::string_view(trove_build::kTableKey, 64));
    ExcelData tables;
    if (tables.loadPlain(std::move(bytes))) {
        // Every record of a loaded file can be looked up by its key.
        tables.forEachTable([](int, const auto& table) {
            for (const auto& r : table.list())
                if (!table.find(r.key())) __builtin_trap();
        });
    }
    return 0;
}
