// Level files of the pieces games as a damaged or hostile pack could hold them: refused whole,
// with the level left empty, never a crash.
#include <gtest/gtest.h>

#include <string>

#include "puzzles/slide/hexagon/hex_level.h"
#include "puzzles/slide/tangram/tangram_level.h"

namespace {

TEST(HostileLevelFiles, DeepNestingLeavesTheLevelEmpty) {
    const std::string deep(300000, '[');
    const std::string texts[] = {
        deep,
        deep + std::string(300000, ']'),
        "{\"qz_level\": [" + deep,
        "{\"qz_level\": [{\"qz_blockArray\": " + std::string(300000, '{'),
    };
    for (const std::string& text : texts) {
        EXPECT_TRUE(hexagon::parseLevel(text, 0, 1).empty()) << text.substr(0, 40);
        EXPECT_TRUE(tangram::parseLevel(text, 0, 1).empty()) << text.substr(0, 40);
    }
}

}  // namespace
