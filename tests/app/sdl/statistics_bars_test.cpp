// The statistics page as drawn by the game: its progress bars stand out from their track and from
// the row they sit on, so a player can see how far each game has come.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/app/sdl/sdl_test_env.h"
#include "tests/support/platform_env.h"

namespace {

using eng::sdl::test::contrast;
using eng::sdl::test::Rgba;

TEST(StatisticsBars, ABarStandsOutFromItsTrackAndItsRow) {
    eng::sdl::test::ensureSdl();
    testsupport::TempDir tmp;
    const std::string dir = tmp.path();
    // 35 of Colour Link's 65 levels solved: its bar reaches past the middle of the track.
    std::filesystem::create_directories(dir + "w");
    std::ofstream(dir + "w/settings.json")
        << R"({"bool":{"FIRSTGAME":false,"mode_play_100":true},"int":{"mode_100_0":5,"mode_100_1":5,)"
           R"("mode_100_2":5,"mode_100_3":5,"mode_100_4":5,"mode_100_5":5,"mode_100_6":5}})";
    std::ofstream(dir + "script.txt")
        << "wait 1.5\ntap 675 220\nwait 0.5\nexpect text=\"35/65\"\nshot stats\n";
    const std::string cmd = std::string(TROVE_GAME_EXE) +
                            " --headless --seed 1 --size 1080x1920 --writable " + dir + "w --shots " + dir +
                            "shots --script " + dir + "script.txt >" + dir + "out.txt 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;
    const eng::sdl::test::Image shot = eng::sdl::test::Image::load(dir + "shots/stats.png");
    ASSERT_TRUE(shot.ok());
    // Colour Link's row, 412 units below the top: the row base left of the track, the filled bar
    // near the track's left end, and the empty track near its right end.
    const int y = 412;
    const Rgba row = shot.pixel(575, y), bar = shot.pixel(640, y), track = shot.pixel(990, y);
    EXPECT_GE(contrast(bar, track), 3.0) << eng::sdl::test::str(bar) << eng::sdl::test::str(track);
    EXPECT_GE(contrast(bar, row), 3.0) << eng::sdl::test::str(bar) << eng::sdl::test::str(row);
}

}  // namespace
