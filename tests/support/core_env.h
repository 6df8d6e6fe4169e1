// Test environment of the core (header only; for test binaries that link core): the platform
// environment plus fresh level tables and player data, and a writer of small level-table packs.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "build_config.h"
#include "core/excel_data.h"
#include "core/game_data_ctrl.h"
#include "core/table_schema.h"
#include "engine/platform/file_utils.h"
#include "tests/support/platform_env.h"

namespace testsupport {

// Records by table index; every table is padded with filler records to its fixed count.
using TableRecords = std::map<int, std::vector<tables::SourceRecord>>;

// The plain (unscrambled) bytes of a complete level-table file.
inline std::vector<unsigned char> plainTables(const TableRecords& records) {
    std::string out;
    for (int t = 0; t < tables::kTableCount; ++t) {
        auto it = records.find(t);
        const std::size_t real = it == records.end() ? 0 : it->second.size();
        for (std::size_t r = 0; r < real; ++r) {
            std::string error;
            if (!tables::encodeRecord(t, it->second[r], out, &error))
                ADD_FAILURE() << tables::kSchema[t].name << " record " << r << ": " << error;
        }
        for (std::size_t r = real; r < static_cast<std::size_t>(tables::kSchema[t].count); ++r)
            tables::encodeRecord(t, tables::fillerRecord(t, tables::kFillerKeyBase + static_cast<int>(r)),
                                 out, nullptr);
    }
    return std::vector<unsigned char>(out.begin(), out.end());
}

class CoreEnv : public PlatformEnv {
  public:
    explicit CoreEnv(std::int64_t now = 1773144000) : PlatformEnv(now) { resetCore(); }
    ~CoreEnv() { resetCore(); }

    // Drops the level tables and the player data; the next getInstance() starts them again.
    static void resetCore() {
        xjqz_game_data_ctrl::destroyInstance();
        ExcelData::destroyInstance();
    }
    // Writes a scrambled pack of these records into a fresh asset root (the writable folder's
    // "assets/") and points the file utilities at it.
    void useTables(const TableRecords& records) {
        std::vector<unsigned char> bytes = plainTables(records);
        ExcelData::XOR(bytes.data(), static_cast<int>(bytes.size()),
                       std::string_view(trove_build::kTableKey, 64));
        const std::string root = writableDir() + "assets/";
        std::filesystem::create_directories(root + "Game_Default");
        eng::fileUtils().writeFileAtomic(
            root + ExcelData::kDefaultFile,
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        eng::fileUtils().setAssetRoot(root);
        resetCore();
    }
    // An asset root without a level-table file.
    void useNoTables() {
        const std::string root = writableDir() + "no_assets/";
        std::filesystem::create_directories(root);
        eng::fileUtils().setAssetRoot(root);
        resetCore();
    }
    // A new start of the app: settings reloaded from disk, tables and player data built again.
    void restartApp() {
        resetCore();
        restartSettings();
    }
};

class CoreTest : public ::testing::Test {
  protected:
    CoreEnv env;
};

}  // namespace testsupport
