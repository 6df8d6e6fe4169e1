#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <variant>

#include "build_config.h"
#include "tests/app/sdl/sdl_test_env.h"
#include "tests/support/platform_env.h"
#include "tests/support/table_sources.h"

namespace {

using eng::sdl::test::Rgba;

// The theme colour of the top bars: int 3 of the sample colour record, "#RRGGBB".
Rgba themeColour() {
    const auto records = testsupport::jsonRecords("LOCALSTC_ColorInfo.json");
    const std::string hex = std::get<std::string>(records.at(0).at(3));
    const unsigned long v = std::stoul(hex.substr(1), nullptr, 16);
    return {static_cast<int>(v >> 16), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255), 255};
}

std::string scriptsDir() {
    return std::string(trove_build::kSourceDir) + "/tests/app/scripts/";
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameRun {
    int code = -1;
    std::string out, err;
};

// The built game, headless, on the built sample pack.
class HeadlessRunnerTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::sdl::test::ensureSdl(); }

    // In the window build when `windowed`, on SDL's dummy video driver (no display needed).
    GameRun game(const std::string& args, bool windowed = false) {
        const std::string dir = tmp_.path();
        const std::string cmd = std::string(windowed ? "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " : "") +
                                TROVE_GAME_EXE + (windowed ? "" : " --headless") + " --seed 7 --writable " +
                                dir + "w --shots " + dir + "shots " + args + " >" + dir + "out.txt 2>" + dir +
                                "err.txt";
        GameRun r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readFile(dir + "out.txt");
        r.err = readFile(dir + "err.txt");
        return r;
    }
    std::string shot(const std::string& name) const { return tmp_.path() + "shots/" + name + ".png"; }
    std::string writeScript(const std::string& text) {
        const std::string path = tmp_.path() + "script.txt";
        std::ofstream(path) << text;
        return path;
    }

    testsupport::TempDir tmp_;
};

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// Every third pixel's colour, as a set: a blank image has one.
std::set<std::uint32_t> coloursOf(const eng::sdl::test::Image& image) {
    std::set<std::uint32_t> colours;
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3) {
            const Rgba p = image.pixel(x, y);
            colours.insert(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
        }
    return colours;
}

TEST_F(HeadlessRunnerTest, AScriptTapsFromTheHomeIntoAPuzzleAndItsTreesAndScreenshotsShowIt) {
    GameRun r = game("--script " + scriptsDir() + "home_to_colorlink.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    // Every sheet, frame, image and font these screens ask for exists in the built pack.
    EXPECT_EQ(r.err.find("[warn]"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos) << r.err;
    // Two trees: the home, then the board its Colour Link card opened.
    ASSERT_EQ(count(r.out, "Scene tag=-"), 2u) << r.out;
    const std::size_t second = r.out.rfind("Scene tag=-");
    EXPECT_EQ(r.out.find("\n  xjqz_layer_home tag=-"), r.out.find('\n')) << r.out;
    EXPECT_NE(r.out.find("text=\"Colour Link\""), std::string::npos);
    EXPECT_EQ(r.out.find("\n  xjqz_layer_connect tag=-", second), r.out.find('\n', second))
        << r.out.substr(second);

    eng::sdl::test::Image home = eng::sdl::test::Image::load(shot("home"));
    eng::sdl::test::Image board = eng::sdl::test::Image::load(shot("board"));
    ASSERT_TRUE(home.ok());
    ASSERT_TRUE(board.ok());
    EXPECT_EQ(home.width(), 540);
    EXPECT_EQ(home.height(), 960);
    EXPECT_GT(coloursOf(home).size(), 20u);
    EXPECT_GT(coloursOf(board).size(), 10u);
    // The home's top bar, and the white glyph on the Colour Link card's icon at design (300, 1580).
    EXPECT_TRUE(eng::sdl::test::near(home.pixel(270, 30), themeColour(), 12))
        << eng::sdl::test::str(home.pixel(270, 30));
    EXPECT_TRUE(eng::sdl::test::near(home.pixel(150, 170), {255, 255, 255, 255}, 12))
        << eng::sdl::test::str(home.pixel(150, 170));
}

// Two paths cross on the first bridge board (at one design unit a pixel): each shows as one unbroken
// line from dot to dot over the bridge, nothing of either strays onto the plate beside the lanes,
// and an unused bridge shows its plate with its crossing mark, not a blank square.
TEST_F(HeadlessRunnerTest, PathsCrossABridgeAsTwoWholeLanes) {
    std::string script = "wait 1\nshot unused\n";
    auto path = [&script](std::initializer_list<std::pair<int, int>> cells) {
        bool first = true;
        for (auto [x, y] : cells) {
            script +=
                (first ? "down " : "move ") + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.1\n";
            first = false;
        }
        const auto last = *(cells.end() - 1);
        script += "up " + std::to_string(last.first) + " " + std::to_string(last.second) + "\nwait 1\n";
    };
    path({{146, 1060}, {342, 1060}, {538, 1060}, {734, 1060}, {930, 1060}});
    path({{538, 668}, {538, 864}, {538, 1060}, {538, 1256}, {538, 1452}});
    script += "shot crossed\n";
    GameRun r = game("--size 1080x1920 --game 100 --difficulty 7 --level 1 --script " + writeScript(script));
    ASSERT_EQ(r.code, 0) << r.err;
    eng::sdl::test::Image unused = eng::sdl::test::Image::load(shot("unused"));
    eng::sdl::test::Image crossed = eng::sdl::test::Image::load(shot("crossed"));
    ASSERT_TRUE(unused.ok() && crossed.ok());
    // Design (x, y) is pixel (x, 1920 - y).
    auto at = [](const eng::sdl::test::Image& i, int x, int y) { return i.pixel(x, 1920 - y); };
    const Rgba across = at(crossed, 146, 1060), down = at(crossed, 538, 668);
    ASSERT_FALSE(eng::sdl::test::near(across, down, 40));
    for (int x = 146; x <= 930; x += 2)
        EXPECT_TRUE(eng::sdl::test::near(at(crossed, x, 1060), across, 24))
            << "across, x " << x << eng::sdl::test::str(at(crossed, x, 1060));
    for (int y = 668; y <= 1452; y += 2) {
        if (std::abs(y - 1060) < 40) continue;  // under the horizontal lane, which lies on top
        EXPECT_TRUE(eng::sdl::test::near(at(crossed, 538, y), down, 24))
            << "down, y " << y << eng::sdl::test::str(at(crossed, 538, y));
    }
    // The plate's corners, off both lanes, show no piece of either path; the right ones (the
    // teaching finger covers the lower left of the unused board) keep the unused plate's colour.
    for (auto [dx, dy] : {std::pair{-60, -60}, {60, -60}, {-60, 60}, {60, 60}}) {
        const Rgba now = at(crossed, 538 + dx, 1060 + dy);
        EXPECT_FALSE(eng::sdl::test::near(now, across, 40)) << dx << "," << dy;
        EXPECT_FALSE(eng::sdl::test::near(now, down, 40)) << dx << "," << dy;
        if (dx > 0) {
            EXPECT_TRUE(eng::sdl::test::near(at(unused, 538 + dx, 1060 + dy), now, 40)) << dx << "," << dy;
        }
    }
    // Unused: the plate stands out from the board cell beside it, and its mark from the plate.
    const Rgba cell = at(unused, 734, 1150), plate = at(unused, 538 + 60, 1060 + 60),
               mark = at(unused, 538, 1060);
    EXPECT_FALSE(eng::sdl::test::near(cell, plate, 12))
        << eng::sdl::test::str(cell) << eng::sdl::test::str(plate);
    EXPECT_FALSE(eng::sdl::test::near(plate, mark, 12))
        << eng::sdl::test::str(plate) << eng::sdl::test::str(mark);
    EXPECT_FALSE(eng::sdl::test::near(plate, {255, 255, 255, 255}, 40)) << "a blank white square";
}

TEST_F(HeadlessRunnerTest, ADragLinksTwoDotsWithALineOfTheirColour) {
    GameRun r = game("--game 100 --difficulty 1 --level 1 --script " + scriptsDir() + "colorlink_link.txt");
    ASSERT_EQ(r.code, 0) << r.err;
    eng::sdl::test::Image board = eng::sdl::test::Image::load(shot("board"));
    eng::sdl::test::Image linked = eng::sdl::test::Image::load(shot("linked"));
    ASSERT_TRUE(board.ok());
    ASSERT_TRUE(linked.ok());
    // Pixels at design (538, 1452), a green dot, and (440, 1452), between it and the next cell.
    const Rgba dot = linked.pixel(269, 234), between = linked.pixel(220, 234);
    EXPECT_TRUE(eng::sdl::test::near(board.pixel(269, 234), dot));
    EXPECT_FALSE(eng::sdl::test::near(board.pixel(220, 234), dot))
        << eng::sdl::test::str(board.pixel(220, 234));
    EXPECT_TRUE(eng::sdl::test::near(between, dot, 24))
        << eng::sdl::test::str(between) << " vs " << eng::sdl::test::str(dot);
}

TEST_F(HeadlessRunnerTest, AScriptReplaysToTheSameBytes) {
    const std::string script = writeScript("wait 0.3\ntap 300 1580\nwait 0.5\nshot replay\ntree\n");
    GameRun first = game("--script " + script);
    ASSERT_EQ(first.code, 0) << first.err;
    const std::string firstShot = readFile(shot("replay"));
    GameRun second = game("--script " + script);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(first.out, second.out);
    EXPECT_FALSE(firstShot.empty());
    EXPECT_EQ(firstShot, readFile(shot("replay")));
}

TEST_F(HeadlessRunnerTest, TheWindowRunsTheSameScriptToTheSameScreenshotAndTree) {
    const std::string script = writeScript("wait 0.3\ntap 300 1580\nwait 0.5\nshot same\ntree\n");
    GameRun headless = game("--script " + script);
    ASSERT_EQ(headless.code, 0) << headless.err;
    const std::string headlessShot = readFile(shot("same"));
    GameRun windowed = game("--script " + script, true);
    ASSERT_EQ(windowed.code, 0) << windowed.err;
    EXPECT_NE(windowed.err.find("window: renderer"), std::string::npos) << windowed.err;
    EXPECT_EQ(windowed.out, headless.out);
    EXPECT_EQ(readFile(shot("same")), headlessShot);
}

TEST_F(HeadlessRunnerTest, AnUnscriptedRunRunsItsFramesAndReportsTheirTimes) {
    for (bool windowed : {true, false}) {
        GameRun r = game("--frames 20 --stats", windowed);
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.err.find("median frame time"), std::string::npos) << windowed << r.err;
        EXPECT_NE(r.err.find("over 20 frames"), std::string::npos) << windowed << r.err;
    }
}

TEST_F(HeadlessRunnerTest, TheFrameSizeLetterBoxesTheDesignArea) {
    const std::string script = writeScript("wait 1\nshot wide\n");
    GameRun r = game("--size 1000x800 --script " + script);
    ASSERT_EQ(r.code, 0) << r.err;
    eng::sdl::test::Image wide = eng::sdl::test::Image::load(shot("wide"));
    ASSERT_TRUE(wide.ok());
    EXPECT_EQ(wide.width(), 1000);
    EXPECT_EQ(wide.height(), 800);
    // The tablet design 1536x2048 at 800 pixels high is 600 wide: 200-pixel bars each side.
    EXPECT_EQ(wide.pixel(100, 400), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(wide.pixel(900, 400), (Rgba{0, 0, 0, 255}));
    // Inside the design area, the home's top bar between its buttons, out to the right edge.
    for (int x : {430, 560, 797})
        EXPECT_TRUE(eng::sdl::test::near(wide.pixel(x, 15), themeColour(), 12))
            << x << eng::sdl::test::str(wide.pixel(x, 15));
    EXPECT_EQ(wide.pixel(197, 15), (Rgba{0, 0, 0, 255}));
}

TEST_F(HeadlessRunnerTest, FailuresExitNonZeroWithTheirReason) {
    struct Case {
        std::string args;
        int code;
        std::string message;
    };
    const std::string bad = writeScript("wait 0.1\ntree\nfly 3\n");
    const Case cases[] = {
        {"--script " + bad, 2, bad + ":3: unknown command 'fly'"},
        {"--script " + tmp_.path() + "none.txt", 2, "cannot read the script"},
        {"--assets /no/such/pack", 1, "no asset pack at '/no/such/pack'"},
        {"--game 999", 1, "game 999 is not one of the puzzles"},
        {"--size big", 1, "--size needs WxH"},
        {"--backend-url ftp://127.0.0.1/", 1, "--backend-url needs an http:// or https:// URL"},
        {"--graph-url 127.0.0.1:8080", 1, "--graph-url needs an http:// or https:// URL"},
        {"--now 2026-02-30T10:00", 1, "--now needs a date and time"},
    };
    for (const Case& c : cases) {
        GameRun r = game(c.args);
        EXPECT_EQ(r.code, c.code) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.args << "\n" << r.err;
    }
    const std::string upFirst = writeScript("wait 0.1\nup 1 1\n");
    GameRun r = game("--script " + upFirst);
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(upFirst + ":2: no touch is down"), std::string::npos) << r.err;
}

// A player folder, an asset pack, a script and a shots folder all named relative to the working
// folder: the second start finds the progress the first kept, and nothing lands in the pack.
TEST_F(HeadlessRunnerTest, RelativeFoldersKeepTheProgressFromStartToStart) {
    namespace fs = std::filesystem;
    const std::string dir = tmp_.path() + "cwd/";
    fs::create_directories(dir + "p");
    std::ofstream(dir + "p/settings.json") << R"({"int":{"user_coin":777}})";
    std::ofstream(dir + "play.txt") << "wait 0.5\nexpect text=\"777\"\nshot home\n";
    const std::string pack = fs::relative(fs::path(trove_build::kAssetDir), fs::path(dir)).string();
    const std::string cmd = "cd '" + dir + "' && " + TROVE_GAME_EXE +
                            " --headless --seed 3 --writable p --assets '" + pack +
                            "' --script play.txt --shots pics >out.txt 2>err.txt";
    for (int start = 0; start < 2; ++start) {
        const int status = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << start << readFile(dir + "err.txt");
        EXPECT_TRUE(fs::is_regular_file(dir + "pics/home.png")) << start;
        const std::string kept = readFile(dir + "p/settings.json");
        EXPECT_NE(kept.find("\"user_coin\":777"), std::string::npos) << start << kept;
        EXPECT_FALSE(fs::exists(dir + "p/settings.json.bad")) << start;
    }
    EXPECT_FALSE(fs::exists(fs::path(trove_build::kAssetDir) / "p")) << "a player folder in the pack";
}

// Every file of a folder, by its name below the folder.
std::map<std::string, std::string> filesUnder(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[std::filesystem::relative(e.path(), root).string()] = readFile(e.path().string());
    return files;
}

// The daily challenge is drawn with the C generator seeded from the clock: with --now, a scripted
// run in a fresh folder repeats it, and with it the player's files, the trees and the screenshots.
TEST_F(HeadlessRunnerTest, AScriptWithAStartTimeRepeatsItsPlayerFilesTreesAndScreenshots) {
    namespace fs = std::filesystem;
    std::string unlocked;
    for (int g = 100; g <= 1300; g += 100)
        unlocked +=
            std::string(unlocked.empty() ? "" : ",") + "\"mode_unlock_" + std::to_string(g) + "\":true";
    const std::string script = writeScript("wait 1\nshot home\ntree\nwait 70\nshot later\ntree\n");
    struct Run {
        GameRun game;
        std::map<std::string, std::string> player, shots;
    };
    auto play = [&](const std::string& now) {
        fs::remove_all(tmp_.path() + "w");
        fs::remove_all(tmp_.path() + "shots");
        fs::create_directories(tmp_.path() + "w");
        std::ofstream(tmp_.path() + "w/settings.json") << "{\"bool\":{" << unlocked << "}}";
        Run r;
        r.game = game("--now " + now + " --script " + script);
        r.player = filesUnder(tmp_.path() + "w");
        r.shots = filesUnder(tmp_.path() + "shots");
        return r;
    };
    const Run first = play("2026-03-05T09:30:00"), second = play("2026-03-05T09:30:00");
    ASSERT_EQ(first.game.code, 0) << first.game.err;
    ASSERT_EQ(second.game.code, 0) << second.game.err;
    EXPECT_EQ(first.game.out, second.game.out);
    EXPECT_EQ(first.shots.size(), 2u);
    EXPECT_EQ(first.shots, second.shots);
    ASSERT_TRUE(first.player.count("settings.json"));
    EXPECT_NE(first.player.at("settings.json").find("CUR_CHALLENGE_DATA"), std::string::npos);
    EXPECT_EQ(first.player, second.player);
    // The start time is the clock the game reads: another day draws another set, and the refresh
    // time is that start (a minute of frames later it has not moved, as no day has passed).
    const Run other = play("2026-03-06T09:30:00");
    ASSERT_EQ(other.game.code, 0) << other.game.err;
    EXPECT_NE(other.player.at("settings.json"), first.player.at("settings.json"));
}

}  // namespace

namespace {

// A player folder the game cannot write into (the settings file's temporary name is taken by a
// folder that is not empty, which fails for any user, root included): the game plays on in memory
// and says so on screen once, over the home, with a log line; the bar passes the screen check.
TEST_F(HeadlessRunnerTest, APlayerFolderThatCannotBeWrittenIsToldOnScreenOnce) {
    namespace fs = std::filesystem;
    fs::create_directories(tmp_.path() + "w/settings.json.tmp");
    std::ofstream(tmp_.path() + "w/settings.json.tmp/keep") << "x";
    const std::string text = "text=\"The game's folder cannot be written: progress will not be kept.\"";
    const GameRun r =
        game("--check --script " + writeScript("wait 3\nexpect " + text + "\nshot notice\ncheck\n" +
                                               "wait 6\nabsent " + text + "\n"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(shot("notice")));
    EXPECT_FALSE(fs::exists(tmp_.path() + "w/settings.json"));
    const std::string line = "progress notice: the player folder cannot be written";
    const std::size_t at = r.err.find(line);
    ASSERT_NE(at, std::string::npos) << r.err;
    EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << r.err;
}

}  // namespace
