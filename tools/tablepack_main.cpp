// tablepack pack SRC_DIR OUT_FILE | tablepack dump FILE [--table N] [--key ID]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "build_config.h"
#include "core/excel_data.h"
#include "engine/platform/file_utils.h"
#include "tools/tablepack/table_pack.h"

namespace {

// Status 2 means a wrong command line, and 1 means that packing, reading or writing failed.
int usage() {
    std::cerr << "usage: tablepack pack SRC_DIR OUT_FILE\n"
                 "       tablepack dump FILE [--table N] [--key ID]\n";
    return 2;
}

// Takes a whole decimal integer: text without digits or with anything left over, such as "12a",
// gives nullopt.
std::optional<int> number(const char* s) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (end == s || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return std::nullopt;
    return static_cast<int>(v);
}

}  // namespace

int main(int argc, char** argv) {
    // Both commands need a path, so argv[2] can be used below without another check.
    if (argc < 3) return usage();
    const std::string cmd = argv[1];
    // The length is given explicitly, so the view does not depend on a terminator.
    const std::string_view key(trove_build::kTableKey, 64);
    if (cmd == "pack") {
        if (argc != 4) return usage();
        std::string plain, error;
        if (!tablepack::packDirectory(argv[2], plain, error)) {
            std::cerr << "tablepack: " << error << '\n';
            return 1;
        }
        // Works in place, after packing is complete. The dump branch makes the same call with the
        // same key to get the plain bytes back.
        ExcelData::XOR(reinterpret_cast<unsigned char*>(plain.data()), static_cast<int>(plain.size()), key);
        // Reached only when every table was packed, so a faulty source leaves an existing output
        // file alone.
        if (!eng::fileUtils().writeFileAtomic(argv[3], plain)) {
            std::cerr << "tablepack: cannot write " << argv[3] << '\n';
            return 1;
        }
        return 0;
    }
    if (cmd == "dump") {
        std::optional<int> table, id;
        // Options come in pairs of name and number; a name without a number ends in the usage
        // text.
        for (int i = 3; i < argc; i += 2) {
            const std::string opt = argv[i];
            if (i + 1 >= argc) return usage();
            auto v = number(argv[i + 1]);
            if (!v) return usage();
            // A table number out of range matches neither test and is treated as a usage error.
            if (opt == "--table" && *v >= 0 && *v < tables::kTableCount)
                table = v;
            else if (opt == "--key")
                id = v;
            else
                return usage();
        }
        auto bytes = eng::fileUtils().readBytes(std::filesystem::absolute(argv[2]).string());
        if (!bytes) {
            std::cerr << "tablepack: cannot read " << argv[2] << '\n';
            return 1;
        }
        // Has to come before loadPlain, which expects unscrambled bytes.
        ExcelData::XOR(bytes->data(), static_cast<int>(bytes->size()), key);
        ExcelData data;
        if (!data.loadPlain(std::move(*bytes))) {
            std::cerr << "tablepack: " << argv[2] << " is not a complete level-table file\n";
            return 1;
        }
        // A key that is in no table prints nothing, and the status is still 0.
        std::cout << tablepack::dump(data, table, id);
        return 0;
    }
    return usage();
}
