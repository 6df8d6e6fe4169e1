// artgen: draws the placeholder sprite sheets and images of the asset pack from art lists.
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <vector>

#include "tools/artgen/lib/art_list.h"
#include "tools/artgen/lib/generate.h"
#include "tools/artgen/lib/text.h"

namespace {

// Exit code 2 marks a bad command line, apart from the 1 of a failed run.
int usage() {
    std::fprintf(stderr, "usage: artgen --out DIR [--font FILE]... [--stamp FILE] LIST...\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string outDir, stamp;
    std::vector<std::string> fonts, lists;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option without a value falls through to the usage message. Repeated fonts add up in
        // fallback order, while for the other two options the last value wins.
        if ((arg == "--out" || arg == "--font" || arg == "--stamp") && i + 1 < argc) {
            std::string value = argv[++i];
            if (arg == "--out")
                outDir = value;
            else if (arg == "--font")
                fonts.push_back(value);
            else
                stamp = value;
        } else if (arg.starts_with("--")) {
            return usage();
        } else {
            lists.push_back(arg);
        }
    }
    if (outDir.empty() || lists.empty()) return usage();
    try {
        artgen::ArtList list = artgen::loadLists(lists);
        artgen::Fonts faces(fonts);
        // All files are made in memory before the first is written, so a faulty list leaves the
        // output directory untouched.
        auto files = artgen::generate(list, faces);
        int changed = artgen::writeFiles(files, outDir);
        std::size_t frames = 0;
        for (const auto& s : list.sheets) frames += s.frames.size();
        std::printf("artgen: %zu sheets, %zu frames, %zu images; %d files written\n", list.sheets.size(),
                    frames, list.images.size(), changed);
        // The stamp is written last, and even when no file changed, so its timestamp marks a
        // completed run. Two sheets and three images give "7 files", as a sheet counts twice.
        if (!stamp.empty()) {
            std::ofstream s(stamp, std::ios::trunc);
            s << files.size() << " files\n";
            if (!s) throw std::runtime_error(stamp + ": cannot write");
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "artgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
