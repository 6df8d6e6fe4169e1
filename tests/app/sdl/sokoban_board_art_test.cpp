// The box-pushing board as the game draws it: walls, boxes and the player share one tint, so their
// own pictures must keep them apart. Each piece's dominant colour inside its cell is read off a
// screenshot and held apart from the others.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/sdl/sdl_test_env.h"
#include "tests/support/platform_env.h"

namespace {

using eng::sdl::test::contrast;
using eng::sdl::test::Rgba;

enum class Piece { Wall, Box, Player };

struct Tile {
    Piece piece;
    float x, y;  // design units, origin at the lower left
};

// The tiles of a `tree` dump. A SokobanBlock draws its own picture through one nine-slice child; a
// wall has two more (its connectors), the player a child named "eye", a box a sprite (its boards).
std::vector<Tile> tilesOf(const std::string& tree) {
    std::vector<Tile> tiles;
    std::istringstream in(tree);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    auto indent = [](const std::string& s) { return s.find_first_not_of(' '); };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::size_t at = indent(line);
        if (at == std::string::npos || line.compare(at, 13, "SokobanBlock ") != 0) continue;
        float x = 0, y = 0;
        const std::size_t pos = line.find("pos=(");
        if (pos == std::string::npos || std::sscanf(line.c_str() + pos, "pos=(%f,%f)", &x, &y) != 2) continue;
        int nines = 0;
        bool eye = false, sprite = false;
        for (std::size_t j = i + 1; j < lines.size() && indent(lines[j]) > at; ++j) {
            nines += lines[j].find("ui::Scale9Sprite ") != std::string::npos;
            eye = eye || lines[j].find("name=\"eye\"") != std::string::npos;
            sprite = sprite || lines[j].compare(indent(lines[j]), 7, "Sprite ") == 0;
        }
        if (nines > 1)
            tiles.push_back({Piece::Wall, x, y});
        else if (eye)
            tiles.push_back({Piece::Player, x, y});
        else if (sprite)
            tiles.push_back({Piece::Box, x, y});
    }
    return tiles;
}

// The most frequent colour (in steps of 16 per channel, averaged within its step) of a square of
// `half` pixels around a point: what a player sees as the piece's colour.
Rgba dominant(const eng::sdl::test::Image& image, int cx, int cy, int half) {
    struct Sum {
        long r = 0, g = 0, b = 0, n = 0;
    };
    std::map<int, Sum> buckets;
    for (int y = cy - half; y <= cy + half; ++y)
        for (int x = cx - half; x <= cx + half; ++x) {
            const Rgba p = image.pixel(x, y);
            Sum& s = buckets[(p.r / 16) << 8 | (p.g / 16) << 4 | (p.b / 16)];
            s.r += p.r;
            s.g += p.g;
            s.b += p.b;
            ++s.n;
        }
    const Sum& top = std::max_element(buckets.begin(), buckets.end(), [](const auto& a, const auto& b) {
                         return a.second.n < b.second.n;
                     })->second;
    return {static_cast<int>(top.r / top.n), static_cast<int>(top.g / top.n), static_cast<int>(top.b / top.n),
            255};
}

// A wall, a box and the player of the fifth level, on the phone frame at one pixel per design unit:
// each piece's dominant colour stands apart from the other two by 1.5:1, so a new player tells a
// wall from a box and finds the figure they move.
TEST(SokobanBoardArt, WallsBoxesAndThePlayerHaveColoursOfTheirOwn) {
    eng::sdl::test::ensureSdl();
    testsupport::TempDir tmp;
    const std::string dir = tmp.path();
    std::ofstream(dir + "script.txt") << "wait 1.5\nexpect SokobanLayer\nshot board\ntree\n";
    const std::string cmd = std::string(TROVE_GAME_EXE) +
                            " --headless --seed 1 --size 1080x1920 --game 1200 --difficulty 0 --level 5"
                            " --writable " +
                            dir + "w --shots " + dir + "shots --script " + dir + "script.txt >" + dir +
                            "out.txt 2>" + dir + "err.txt";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    std::ifstream out(dir + "out.txt");
    std::stringstream tree;
    tree << out.rdbuf();
    const std::vector<Tile> tiles = tilesOf(tree.str());
    const eng::sdl::test::Image shot = eng::sdl::test::Image::load(dir + "shots/board.png");
    ASSERT_TRUE(shot.ok());
    ASSERT_EQ(shot.height(), 1920);
    // The smallest cell (a 9 x 9 board) is 120 units wide: a square of 61 lies inside every piece.
    std::map<Piece, Rgba> colour;
    for (const Tile& t : tiles)
        if (!colour.count(t.piece))
            colour[t.piece] = dominant(shot, static_cast<int>(std::lround(t.x)),
                                       1920 - static_cast<int>(std::lround(t.y)), 30);
    ASSERT_EQ(colour.size(), 3u) << tree.str();
    const Rgba wall = colour[Piece::Wall], box = colour[Piece::Box], player = colour[Piece::Player];
    const std::string seen = "wall " + eng::sdl::test::str(wall) + ", box " + eng::sdl::test::str(box) +
                             ", player " + eng::sdl::test::str(player);
    EXPECT_GE(contrast(box, wall), 1.5) << seen;
    EXPECT_GE(contrast(player, wall), 1.5) << seen;
    EXPECT_GE(contrast(player, box), 1.5) << seen;
}

}  // namespace
