/*
 * Each sheet is packed from its frame sizes, then its frames are drawn and copied into one atlas,
 * and the atlas and its plist join the output list before the single images. Sizes, rects and
 * frames share one index, so their order must stay the same throughout. Nothing touches the disk
 * until writeFiles gets the finished list.
 */
#include "tools/artgen/lib/generate.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/artgen/lib/draw.h"
#include "tools/artgen/lib/packer.h"
#include "tools/artgen/lib/plist.h"
#include "tools/artgen/lib/png_io.h"

namespace artgen {
namespace {

std::vector<std::uint8_t> pngOf(const Canvas& canvas) {
    return encodePng({canvas.width(), canvas.height(), canvas.rgba()});
}

}  // namespace

std::vector<OutputFile> generate(const ArtList& list, const Fonts& fonts) {
    std::vector<OutputFile> out;
    for (const Sheet& sheet : list.sheets) {
        std::vector<Size> sizes;
        for (const Item& f : sheet.frames) sizes.push_back({f.width, f.height});
        Packing packing;
        // The packer knows only numbers, so its error is rethrown with the sheet's place and path
        // in the list.
        try {
            packing = packShelves(sizes, sheet.padding);
        } catch (const std::invalid_argument& e) {
            throw ListError(sheet.where + ": sheet " + sheet.path + ": " + e.what());
        }
        Canvas atlas(packing.width, packing.height);
        std::vector<PlistFrame> frames;
        for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
            atlas.blit(drawItem(sheet.frames[i], fonts), packing.rects[i].x, packing.rects[i].y);
            frames.push_back({sheet.frames[i].name, packing.rects[i]});
        }
        std::string png = atlasPathOf(sheet.path);
        // The plist names its texture without a directory: "ui/icons.png" becomes "icons.png".
        std::string texture = std::filesystem::path(png).filename().string();
        std::string plist = writePlist(frames, texture, packing.width, packing.height);
        out.push_back({sheet.path, std::vector<std::uint8_t>(plist.begin(), plist.end())});
        out.push_back({png, pngOf(atlas)});
    }
    for (const Item& image : list.images) out.push_back({image.name, pngOf(drawItem(image, fonts))});
    return out;
}

int writeFiles(const std::vector<OutputFile>& files, const std::string& root) {
    int changed = 0;
    for (const OutputFile& f : files) {
        std::filesystem::path path = std::filesystem::path(root) / f.path;
        {
            // The inner scope closes this stream before the same path is opened for truncation
            // below.
            std::ifstream in(path, std::ios::binary);
            if (in) {
                std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
                if (old == f.bytes) continue;
            }
        }
        std::filesystem::create_directories(path.parent_path());
        std::ofstream o(path, std::ios::binary | std::ios::trunc);
        o.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
        // A stream that failed to open stays failed through write, so this catches that case too.
        // Files handled earlier in the loop stay written.
        if (!o) throw std::runtime_error(path.string() + ": cannot write");
        ++changed;
    }
    return changed;
}

}  // namespace artgen
