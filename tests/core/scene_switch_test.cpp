/*
 * Checks how a puzzle start, given as game id, difficulty and level, picks a screen, builds its
 * scene and replaces the running one, and when such a start is refused. The fixture hands small
 * mode tables to the controller and registers a builder for each screen that only records its
 * arguments, so a test can tell from the records what was opened. A refused start must leave the
 * running scene, the records and the played mark as they were. Tests that look at the running
 * scene step the director one frame first, so that a swap put off to the frame has happened.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "core/settings_keys.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/platform/message_box.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

// The mapping takes only game and difficulty and needs no tables, hence no fixture. Game 100 is
// the one whose screen changes with the difficulty: 7 and 8 give the bridge screen, 9 and 10 the
// wrap screen, 11 to 199 the hexagon one, and both negative values and those from 200 up fall back
// to the classic one.
TEST(PuzzleScreenFor, GameAndDifficultyPickTheScreen) {
    const struct {
        int game, difficulty;
        // Empty for a game id that has no screen, such as 0 or 1400.
        std::optional<PuzzleScreen> want;
    } cases[] = {
        {100, 6, PuzzleScreen::ConnectClassic},
        {100, 7, PuzzleScreen::ConnectBridge},
        {100, 8, PuzzleScreen::ConnectBridge},
        {100, 9, PuzzleScreen::ConnectWrap},
        {100, 10, PuzzleScreen::ConnectWrap},
        {100, 11, PuzzleScreen::ConnectHexagon},
        {100, 199, PuzzleScreen::ConnectHexagon},
        {100, 200, PuzzleScreen::ConnectClassic},
        {100, 250, PuzzleScreen::ConnectClassic},
        {100, -1, PuzzleScreen::ConnectClassic},
        {200, 9, PuzzleScreen::HexagonPieces},
        {300, 0, PuzzleScreen::RollingBall},
        {400, 0, PuzzleScreen::Tangram},
        {500, 0, PuzzleScreen::BoxDrop},
        {600, 8, PuzzleScreen::OneStroke},
        {700, 0, PuzzleScreen::CellFill},
        {800, 0, PuzzleScreen::WordConnect},
        {900, 200, PuzzleScreen::SlidingBlocks},
        {1000, 0, PuzzleScreen::WaterPipes},
        {1100, 0, PuzzleScreen::NumberGrid},
        {1200, 0, PuzzleScreen::BoxPushing},
        {1300, 1, PuzzleScreen::DashMaze},
        {1400, 1, std::nullopt},
        {0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.game << "/" << c.difficulty);
        EXPECT_EQ(puzzleScreenFor(c.game, c.difficulty), c.want);
    }
}

class SceneSwitch : public testsupport::CoreTest {
  protected:
    // One record per builder call, so the size of the list is the number of scenes built.
    struct Built {
        PuzzleScreen screen;
        int game, difficulty, level;
    };
    void SetUp() override {
        // Games 100 (nine difficulties), 300 (two) and 1300 (one), five levels each.
        env.useTables(
            {{LOCALSTC_ModeInfo::kTable,
              {{1, 100, 301, 9, "1|2|3|4|5|6|7|8|9", "5|5|5|5|5|5|5|5|5", "0|0|0|0|0|0|0|0|0", 0, 0},
               {2, 300, 303, 2, "1|2", "5|5", "0|0", 0, 0},
               {3, 1300, 313, 1, "1", "5", "0", 0, 0}}},
             {LOCALSTC_ModeExtraData::kTable, {{1, 1, "0|1", 0}, {2, 1, "0|1", 0}, {3, 1, "0|1", 0}}}});
        // The director is shared by the whole process; the reset drops what an earlier test left
        // running before the home scene goes in.
        eng::Director::reset();
        home = eng::Scene::create();
        eng::Director::instance().runWithScene(home);
        for (int s = 0; s < kPuzzleScreenCount; ++s) {
            const auto screen = static_cast<PuzzleScreen>(s);
            // The screen is captured by value because the builder is called long after this loop
            // has ended.
            SceneRegistry::instance().setBuilder(screen, [this, screen](int g, int d, int l) {
                built.push_back({screen, g, d, l});
                return eng::Scene::create();
            });
        }
    }
    void TearDown() override {
        // The builders hold a pointer to this fixture while the registry outlives it, so they must
        // go before the fixture does.
        SceneRegistry::instance().clear();
        eng::Director::reset();
    }
    // The scene running before each start; a refused start must leave it in place.
    eng::Scene* home = nullptr;
    std::vector<Built> built;
};

TEST_F(SceneSwitch, BuildsTheScreenOfTheGameAndReplacesTheRunningScene) {
    Ctrl* c = Ctrl::getInstance();
    // Difficulties count from 0, so 8 is the last of the nine that the tables give game 100, and
    // levels count from 1.
    c->localfunc_gdcChangeSceneByGameId(100, 8, 3);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].screen, PuzzleScreen::ConnectBridge);
    EXPECT_EQ(built[0].difficulty, 8);
    EXPECT_EQ(built[0].level, 3);
    EXPECT_TRUE(c->localfunc_gdcIsGamePlayed(100));
    eng::Director::instance().step(1.0f / 60);
    EXPECT_NE(eng::Director::instance().getRunningScene(), home);
}

TEST_F(SceneSwitch, OnlyANonChallengeStartClearsTheFirstGameFlag) {
    Ctrl* c = Ctrl::getInstance();
    // Difficulty 200 is a challenge, which leaves the flag alone. It has to be tried first: once
    // the start at difficulty 1 has stored false, the flag could no longer show that a challenge
    // does not touch it.
    c->localfunc_gdcChangeSceneByGameId(300, 200, 1);
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kFirstGame, true));
    c->localfunc_gdcChangeSceneByGameId(300, 1, 1);
    // The default passed is true, so false can only come from a stored value.
    EXPECT_FALSE(Ctrl::localfunc_gdcGetBoolForKey(keys::kFirstGame, true));
}

TEST_F(SceneSwitch, AnUnknownGameIsRefusedWithAMessageAndNotMarkedPlayed) {
    Ctrl* c = Ctrl::getInstance();
    eng::messageBox().reset();
    // Stored as false beforehand, and read below with a default of false, so a true there can only
    // have been written during the refused start.
    Ctrl::localfunc_gdcSetBoolForKey(keys::kAdsNo, false);
    c->localfunc_gdcChangeSceneByGameId(1400, 1, 1);
    EXPECT_TRUE(built.empty());
    EXPECT_FALSE(c->localfunc_gdcIsGamePlayed(1400));
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    // The return from the box is no resume of the app.
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kAdsNo, false));
    eng::Director::instance().step(1.0f / 60);
    EXPECT_EQ(eng::Director::instance().getRunningScene(), home);
}

TEST_F(SceneSwitch, AScreenWithoutABuilderLeavesTheRunningScene) {
    // Level 1 of difficulty 0 exists in the tables for game 1300, so the missing builder is the
    // only thing that can stop this start. Neither the played mark nor the first-game flag may
    // change before a scene has really been built.
    SceneRegistry::instance().setBuilder(PuzzleScreen::DashMaze, nullptr);
    Ctrl::getInstance()->localfunc_gdcChangeSceneByGameId(1300, 0, 1);
    eng::Director::instance().step(1.0f / 60);
    EXPECT_EQ(eng::Director::instance().getRunningScene(), home);
    EXPECT_FALSE(Ctrl::getInstance()->localfunc_gdcIsGamePlayed(1300));
    EXPECT_TRUE(Ctrl::localfunc_gdcGetBoolForKey(keys::kFirstGame, true));
}

TEST_F(SceneSwitch, ALevelOutsideItsDifficultyIsRefused) {
    Ctrl* c = Ctrl::getInstance();
    struct Case {
        int game, difficulty, level;
        bool opens;
    };
    // Each difficulty in the tables has five levels: level 5 is the last that opens, 6 is past the
    // end and 0 is below the first. Difficulty 9 of game 100 would be a tenth and is refused, as
    // is a negative one. Challenges still refuse level 0.
    const Case cases[] = {
        {100, 0, 5, true},
        {100, 0, 6, false},
        {100, 0, 0, false},
        {100, 9, 1, false},
        {300, 200, 3, true},
        {300, 200, 0, false},
        {1300, -1, 1, false},
        // Colour link above the challenge: the classic screen, by level id.
        {100, 201, 3, true},
        {100, 250, 3, true},
        {100, 250, 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.game << "/" << k.difficulty << "/" << k.level);
        EXPECT_EQ(c->canOpenPuzzle(k.game, k.difficulty, k.level), k.opens);
    }
    // Emptied so that the counts below belong to the two starts alone.
    built.clear();
    c->localfunc_gdcChangeSceneByGameId(100, 0, 6);
    EXPECT_TRUE(built.empty());
    EXPECT_FALSE(c->localfunc_gdcIsGamePlayed(100));
    c->localfunc_gdcChangeSceneByGameId(100, 250, 3);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0].screen, PuzzleScreen::ConnectClassic);
    EXPECT_EQ(built[0].difficulty, 250);
}

// A level the screen's reader refuses (it cannot be won) is refused like a missing one: the running
// scene stays, the player is told, nothing is marked played.
TEST_F(SceneSwitch, ALevelItsScreensCheckRefusesIsNotOpened) {
    Ctrl* c = Ctrl::getInstance();
    std::vector<int> asked;
    // Packs each call into one number: game 300, difficulty 1, level 2 becomes 3000000 + 10 + 2 =
    // 3000012. The lambda refers to a local vector, so the check must not be called once this test
    // body has ended.
    SceneRegistry::instance().setLevelCheck(PuzzleScreen::RollingBall, [&asked](int g, int d, int l) {
        asked.push_back(g * 10000 + d * 10 + l);
        return l != 2;
    });
    EXPECT_TRUE(c->canOpenPuzzle(300, 1, 1));
    EXPECT_FALSE(c->canOpenPuzzle(300, 1, 2));
    EXPECT_FALSE(c->canOpenPuzzle(300, 1, 0));  // outside the difficulty: the check is not asked
    // Two entries for three questions, in the order asked, show that the range test comes before
    // the screen's own check.
    EXPECT_EQ(asked, (std::vector<int>{3000011, 3000012}));
    EXPECT_TRUE(c->canOpenPuzzle(1300, 0, 2));  // another screen's levels are not checked
    built.clear();
    eng::messageBox().reset();
    c->localfunc_gdcChangeSceneByGameId(300, 1, 2);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
    EXPECT_FALSE(c->localfunc_gdcIsGamePlayed(300));
    eng::Director::instance().step(1.0f / 60);
    EXPECT_EQ(eng::Director::instance().getRunningScene(), home);
    // Clearing must drop the level checks along with the builders; a screen without a check
    // reports null.
    SceneRegistry::instance().clear();
    EXPECT_EQ(SceneRegistry::instance().levelCheck(PuzzleScreen::RollingBall), nullptr);
}

}  // namespace
