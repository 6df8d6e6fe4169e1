// Pictures of the sample pack that the frame's popups tint: a tinted picture must be drawn in the
// tintable (white) fill, or the tint multiplies its own colour and the button shows darker than the
// colour table says, like a disabled one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "build_config.h"
#include "frame/frame_keys.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fill of every frame and image the art lists name.
std::map<std::string, std::string> fillsOfTheArt() {
    std::map<std::string, std::string> out;
    const std::regex entry(R"(^(?:frame|image) (\S+) \S+ \S+ .*fill=(\S+))");
    for (const auto& e : fs::directory_iterator(fs::path(trove_build::kSourceDir) / "assets" / "art")) {
        if (e.path().extension() != ".art") continue;
        std::ifstream in(e.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, entry)) out[m[1]] = m[2];
        }
    }
    return out;
}

TEST(PopupArt, TheMistakePopupsTintedButtonsAreDrawnTintable) {
    const std::string file =
        readFile(fs::path(trove_build::kSourceDir) / "assets" / frame_files::kMistakePopup);
    const std::map<std::string, std::string> fills = fillsOfTheArt();
    // The cancel (38) and confirm (43) buttons take the colour table's tints.
    for (const char* tag : {"38", "43"}) {
        SCOPED_TRACE(tag);
        std::smatch m;
        const std::regex button("\"tag\": " + std::string(tag) +
                                R"re(,[^}]*"normal": \{"frame": "([^"]+)")re");
        ASSERT_TRUE(std::regex_search(file, m, button));
        const std::string frame = m[1];
        ASSERT_EQ(fills.count(frame), 1u) << frame;
        EXPECT_EQ(fills.at(frame), "tintable") << frame;
    }
}

}  // namespace
