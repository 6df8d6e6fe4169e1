/*
 * Every sound is rendered and encoded in memory, in list order, before writeFiles compares the
 * results with the disk and replaces only what differs.
 */
#include "tools/soundgen/lib/generate.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/music_ctrl.h"
#include "tools/soundgen/lib/mp3.h"
#include "tools/soundgen/lib/synth.h"

namespace soundgen {

std::vector<OutputFile> generate(const SoundList& list) {
    std::vector<OutputFile> files;
    files.reserve(list.sounds.size());
    for (const Sound& s : list.sounds) files.push_back({effectFile(s.name), encodeMp3(render(s))});
    return files;
}

int writeFiles(const std::vector<OutputFile>& files, const std::string& root) {
    int changed = 0;
    for (const OutputFile& f : files) {
        const std::filesystem::path path = std::filesystem::path(root) / f.path;
        {
            // This stream must be closed before the path is opened for writing, hence the inner
            // scope. A missing file skips the comparison and is written as new.
            std::ifstream in(path, std::ios::binary);
            if (in) {
                const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                                    std::istreambuf_iterator<char>());
                if (old == f.bytes) continue;
            }
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream o(path, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        // The check also catches a file that could not be opened. The exception ends the run,
        // leaving earlier files in place.
        if (!o) throw std::runtime_error(path.string() + ": cannot write");
        ++changed;
    }
    return changed;
}

}  // namespace soundgen
