// soundgen: synthesises the sound effects of the asset pack from sound lists.
#include <chrono>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "tools/soundgen/lib/generate.h"
#include "tools/soundgen/lib/sound_list.h"

namespace {

// Status 2 marks a wrong command line; a run that fails returns 1.
int usage() {
    std::fprintf(stderr, "usage: soundgen --out DIR [--stamp FILE] LIST...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    std::string outDir, stamp;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option in last place has no value, so it falls through to the "--" test and ends in
        // the usage text. If an option is repeated, the last value counts.
        if ((arg == "--out" || arg == "--stamp") && i + 1 < argc) {
            (arg == "--out" ? outDir : stamp) = argv[++i];
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            // The order is kept, and loadLists reads the files in that order.
            lists.push_back(arg);
        }
    }
    if (outDir.empty() || lists.empty()) return usage();
    try {
        const soundgen::SoundList list = soundgen::loadLists(lists);
        const auto files = soundgen::generate(list);
        const int changed = soundgen::writeFiles(files, outDir);
        std::size_t bytes = 0;
        // Adds up all generated files, whereas `changed` is the number writeFiles returns.
        for (const auto& f : files) bytes += f.bytes.size();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("soundgen: %zu sounds, %zu bytes; %d files written in %.0f ms\n", files.size(), bytes,
                    changed, ms);
        // Comes after writeFiles, so an exception from loading, generating or writing leaves an
        // existing stamp as it was.
        if (!stamp.empty()) {
            std::ofstream s(stamp, std::ios::trunc);
            s << files.size() << " files\n";
            if (!s) throw std::runtime_error(stamp + ": cannot write");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soundgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
