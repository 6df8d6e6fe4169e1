// Turns a whole art list into the files of the asset pack.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/lib/art_list.h"
#include "tools/artgen/lib/text.h"

namespace artgen {

struct OutputFile {
    std::string path;  // relative to the asset root
    std::vector<std::uint8_t> bytes;
};

// Each sheet yields its atlas .png and .plist; each image its .png. Throws ListError at the faulty line.
std::vector<OutputFile> generate(const ArtList& list, const Fonts& fonts);

// Writes the files under `root`, leaving files whose bytes are already the same untouched, so that
// their timestamps do not trigger rebuilds. Returns how many files changed.
int writeFiles(const std::vector<OutputFile>& files, const std::string& root);

}  // namespace artgen
