// The settings store over any file: whatever it loads, what it then saves must load back.
#include <cstdio>
#include <filesystem>

#include "engine/platform/settings_store.h"
#include "fuzz/fuzz_env.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fs = std::filesystem;
    const std::string dir = fuzz::writableFolder();
    const std::string path = dir + "settings.json";
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove_all(e.path(), ec);
    if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    bool memoryOnly = false;
    {
        eng::SettingsStore store(path);
        memoryOnly = store.inMemoryOnly();
        store.setFloat("fuzz.float", 0.25f);
        store.setString("fuzz.text", fuzz::text(data, size < 64 ? size : 64));
    }
    if (memoryOnly) return 0;
    fs::remove(path + ".bad", ec);
    eng::SettingsStore again(path);
    // A saved store is always readable again, with the values written.
    if (fs::exists(path + ".bad") || again.getFloat("fuzz.float", 0) != 0.25f ||
        again.getString("fuzz.text", "") != fuzz::text(data, size < 64 ? size : 64))
        __builtin_trap();
    return 0;
}
