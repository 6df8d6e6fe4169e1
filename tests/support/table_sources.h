// Sample tables for screen tests: a JSON table source read as records, a colour record with known
// bytes, and the built pack's art copied into a test pack.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "build_config.h"
#include "core/table_schema.h"

namespace testsupport {

// The records of a JSON table source: ints and strings as they stand.
inline std::vector<tables::SourceRecord> jsonRecords(const std::string& file) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/" + file);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<tables::SourceRecord> out;
    if (doc.HasParseError() || !doc.IsArray()) return out;
    for (const auto& rec : doc.GetArray()) {
        tables::SourceRecord r;
        for (const auto& v : rec.GetArray()) {
            if (v.IsInt())
                r.emplace_back(static_cast<std::int32_t>(v.GetInt()));
            else
                r.emplace_back(std::string(v.IsString() ? v.GetString() : ""));
        }
        out.push_back(std::move(r));
    }
    return out;
}

// Int k of a colour record holds the bytes (k, k + 100, k + 150).
inline tables::SourceRecord colourRecord(int ints) {
    tables::SourceRecord r{2};
    for (int k = 1; k < ints; ++k) r.emplace_back(k | (k + 100) << 8 | (k + 150) << 16);
    return r;
}

// The art the screens draw, from the built pack.
inline void copySampleArt(const std::string& root) {
    namespace fs = std::filesystem;
    for (const char* dir : {"Game_Image", "Game_PngPlist"})
        fs::copy(std::string(trove_build::kAssetDir) + "/" + dir, root + dir,
                 fs::copy_options::recursive | fs::copy_options::skip_existing);
    for (const char* file : {"Game_Default/qz_pz_finger1.png", "Game_Default/qz_pz_finger2.png"})
        fs::copy(std::string(trove_build::kAssetDir) + "/" + file, root + file,
                 fs::copy_options::skip_existing);
}

}  // namespace testsupport
