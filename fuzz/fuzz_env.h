// What the fuzz targets share: a private writable folder (on a memory file system when there is
// one) and a quiet log.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace fuzz {

// Points the file utilities' writable folder at a fresh folder of this process, once; the folder
// goes when the process exits. The name is never destroyed, so the exit handler can still use it.
inline const std::string& writableFolder() {
    static const std::string* dir = [] {
        std::string pattern =
            (std::getenv("TMPDIR") ? std::string(std::getenv("TMPDIR")) : "/tmp") + "/trove_fuzz_XXXXXX";
        if (!::mkdtemp(pattern.data())) std::abort();
        eng::fileUtils().setWritableDir(pattern);
        eng::setLogLevel(eng::LogLevel::Error);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(writableFolder(), ec);
        });
        return new std::string(pattern + "/");
    }();
    return *dir;
}

}  // namespace fuzz
