// Turns a whole sound list into the effect files of the asset pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/soundgen/lib/sound_list.h"

namespace soundgen {

struct OutputFile {
    std::string path;  // relative to the asset root
    std::vector<std::uint8_t> bytes;
};

// One MP3 file a sound, at the path the game plays it from.
std::vector<OutputFile> generate(const SoundList& list);

// Writes the files under `root`, leaving files whose bytes are already the same untouched, so that
// their timestamps do not trigger rebuilds. Returns how many files changed.
int writeFiles(const std::vector<OutputFile>& files, const std::string& root);

}  // namespace soundgen
