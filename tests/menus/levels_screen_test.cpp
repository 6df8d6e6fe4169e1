/*
 * Runs the level screen inside a test frame environment and checks its cells, taps, scroll
 * position, events and the scene changes into and out of it. The fixture installs tables and
 * registers the screens; a test then stores progress, calls open() and moves time on. Starting a
 * level ends in a builder that writes game, difficulty and level into a list of strings, so no
 * real puzzle is needed. Progress has to be stored before open(), as the tests read cell states
 * and the opening position from the freshly built screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "core/z_x_event.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/message_box.h"
#include "engine/ui/widget.h"
#include "menus/layer_difficultys.h"
#include "menus/layer_levels.h"
#include "menus/levels_screens.h"
#include "tests/support/frame_env.h"
#include "tests/support/test_puzzle_layer.h"

namespace {

using testsupport::kFrameGame;

// Keeps the names of received events in order of arrival, so a test can check for repeats as well
// as for presence.
class EventLog : public xjqz_z_x_event {
  public:
    void localfunc_onKJEvent(const localstc_k_j_event& e) override { names.push_back(e.name); }
    std::vector<std::string> names;
};

class LevelsScreen : public ::testing::Test {
  protected:
    LevelsScreen() {
        auto tables = testsupport::frameTables();
        std::vector<tables::SourceRecord> colours;
        // Seven colour records with keys 201 to 207. The last two fields differ from record to
        // record: key 203 gets 3 and 3 << 8 = 768.
        for (int key = 201; key <= 207; ++key)
            colours.push_back({key, 0, 0, 0, 0, key - 200, (key - 200) << 8});
        tables[LOCALSTC_ModeCellColorData::kTable] = colours;
        env.useTables(tables);
        registerDifficultyAndLevelScreens();
        // The registry outlives the fixture while this builder captures the fixture, so the
        // destructor has to clear it.
        SceneRegistry::instance().setBuilder(PuzzleScreen::ConnectClassic, [this](int g, int d, int l) {
            started.push_back(std::to_string(g) + " " + std::to_string(d) + " " + std::to_string(l));
            return eng::Scene::create();
        });
    }
    ~LevelsScreen() override { SceneRegistry::instance().clear(); }
    static xjqz_game_data_ctrl* gdc() { return xjqz_game_data_ctrl::getInstance(); }
    xjqz_layer_levels* open(int difficulty) {
        gdc()->setLevelListBarHeight(170);
        eng::Scene* scene = xjqz_layer_levels::localfunc_scene(kFrameGame, difficulty);
        eng::Director::instance().replaceScene(scene);
        // A step of no duration lets the director take up the new scene without moving the
        // animations forward.
        env.step(0);
        auto* screen = dynamic_cast<xjqz_layer_levels*>(
            scene->getChildren().empty() ? nullptr : scene->getChildren()[0]);
        // EXPECT is used because ASSERT cannot return from a function with a result. Callers
        // therefore check the pointer themselves before using it.
        EXPECT_NE(screen, nullptr);
        return screen;
    }

    testsupport::FrameEnv env;
    std::vector<std::string> started;
};

// With 5 levels solved, cells 0 to 5 accept touches, cell 5 alone carries the marker and cell 19
// the medal. Marker and medal are told apart by their z order, 3 and 2, so changing either order
// in the screen breaks this test.
TEST_F(LevelsScreen, CellsAreSolvedNextOrClosedAndTheLastShowsTheMedal) {
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 0, 5);
    auto* screen = open(0);  // 20 levels: 4 rows and the footer
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getLevelList()->getItems().size(), 5u);
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        auto* cell = dynamic_cast<eng::ui::Widget*>(screen->getCell(i));
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->isTouchEnabled(), i <= 5);
        bool marker = false, medal = false;
        for (eng::Node* c : cell->getChildren()) {
            marker |= c->getLocalZOrder() == 3;
            medal |= c->getLocalZOrder() == 2;
        }
        EXPECT_EQ(marker, i == 5);
        EXPECT_EQ(medal, i == 19);
    }
    // An index past the last level gives null, not a cell of the footer.
    EXPECT_EQ(screen->getCell(20), nullptr);
}

TEST_F(LevelsScreen, AnOpenCellStartsItsLevelOnceAndAClosedOneNothing) {
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 1, 3);
    auto* screen = open(1);
    ASSERT_NE(screen, nullptr);
    screen->tapCell(9, {0, 0}, {0, 0});   // closed
    screen->tapCell(2, {0, 0}, {20, 0});  // dragged
    // Waits as long as a real start takes below, so an empty list means that both taps were
    // refused and not merely delayed.
    env.advance(0.6f);
    EXPECT_TRUE(started.empty());
    // A movement of 5 each way still counts as a tap, unlike the 20 above. Cell 3 starts level 4,
    // since levels count from 1, and the following tap on cell 1 is ignored because a start is
    // already under way.
    screen->tapCell(3, {0, 0}, {5, 5});
    screen->tapCell(1, {0, 0}, {0, 0});
    env.advance(0.6f);
    EXPECT_EQ(started, std::vector<std::string>{"100 1 4"});
}

TEST_F(LevelsScreen, ATapOnAnOpenCellOnScreenStartsItsLevel) {
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 0, 2);
    auto* screen = open(0);
    ASSERT_NE(screen, nullptr);
    env.advance(1.0f);  // the cells have grown in
    eng::Node* cell = screen->getCell(1);
    ASSERT_NE(cell, nullptr);
    // Goes through the event dispatcher, unlike tapCell(), so it also covers the cell's position
    // and touch area. The point is the middle of the cell in world coordinates, taken after the
    // growing has ended.
    eng::Director::instance().getEventDispatcher().tap(
        cell->convertToWorldSpace({cell->getContentSize().width / 2, cell->getContentSize().height / 2}));
    env.advance(0.6f);
    EXPECT_EQ(started, std::vector<std::string>{"100 0 2"});
}

TEST_F(LevelsScreen, BackOpensTheDifficultyScreenOfTheSameDifficulty) {
    auto* screen = open(3);
    ASSERT_NE(screen, nullptr);
    screen->pressBack();
    env.advance(0.6f);
    eng::Scene* running = eng::Director::instance().getRunningScene();
    ASSERT_NE(running, nullptr);
    ASSERT_FALSE(running->getChildren().empty());
    auto* difficultys = dynamic_cast<xjqz_layer_difficultys*>(running->getChildren()[0]);
    ASSERT_NE(difficultys, nullptr);
    // The tab number is not the difficulty number: difficulty 3 is found on tab 2.
    EXPECT_EQ(difficultys->getTab(), 2);
}

TEST_F(LevelsScreen, OpensAtTheNextLevelsRowOrTheEndOfAFinishedDifficulty) {
    const struct {
        int cur;
        bool finished;
        bool atTop;
    } cases[] = {{0, false, true}, {40, true, false}, {40, false, true}, {35, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cur);
        gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 2, c.cur);
        // Despite the name of the method, the second argument is the difficulty, the same 2 as in
        // the call above.
        gdc()->localfunc_gdcSetLevelFinishByGameIdAndLevelId(kFrameGame, 2, c.finished);
        auto* screen = open(2);  // 40 levels, 8 rows: taller than the list
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getOpeningPercent() == 0, c.atTop);
    }
}

TEST_F(LevelsScreen, RaisesTheInterstitialEventWhenTheLastOneIsLongAgo) {
    EventLog log;
    // The handler has to be added before the screen opens, and the queue is worked off by hand
    // with update() before the log is read.
    log.localfunc_addKJandler("si3", 5);
    gdc()->setLastInterstitialTime(0);
    ASSERT_NE(open(0), nullptr);
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(log.names, std::vector<std::string>{"si3"});
}

// Leaves a puzzle frame through its own scene change and expects the registered screens to appear.
// Testing for both types in each case shows that the right screen came and the other did not.
TEST_F(LevelsScreen, ThePuzzleFramesSceneChangesOpenTheRealScreens) {
    const struct {
        xjqz_layer_root::ETYPEQZ_SCENE_DATA target;
        bool levels;
    } cases[] = {{xjqz_layer_root::ETYPEQZ_SCENE_DATA::Levels, true},
                 {xjqz_layer_root::ETYPEQZ_SCENE_DATA::Difficultys, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        eng::Scene* scene = eng::Scene::create();
        auto* frame = testsupport::TestPuzzleLayer::create(testsupport::Game(kFrameGame),
                                                           testsupport::Difficulty(1), testsupport::Level(3));
        ASSERT_NE(frame, nullptr);
        scene->addChild(frame);
        eng::Director::instance().replaceScene(scene);
        env.step(0);
        frame->localfunc_LayerRoot_showChangeSceneAni(true, c.target, 0, false, "");
        env.advance(0.7f);
        eng::Scene* running = eng::Director::instance().getRunningScene();
        // Without this check a scene change that never happened would be judged by the old scene's
        // first child.
        ASSERT_NE(running, scene);
        ASSERT_FALSE(running->getChildren().empty());
        eng::Node* screen = running->getChildren()[0];
        EXPECT_EQ(dynamic_cast<xjqz_layer_levels*>(screen) != nullptr, c.levels);
        EXPECT_EQ(dynamic_cast<xjqz_layer_difficultys*>(screen) != nullptr, !c.levels);
    }
}

}  // namespace

namespace {

TEST_F(LevelsScreen, ACellOfADifficultyWithoutAScreenIsRefusedAndTheGridStaysLive) {
    // Takes away the builder set by the fixture, so the level has no screen to go to.
    SceneRegistry::instance().setBuilder(PuzzleScreen::ConnectClassic, nullptr);
    // Clears earlier messages, because the count at the end must cover this tap alone.
    eng::messageBox().reset();
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 0, 2);
    auto* screen = open(0);
    ASSERT_NE(screen, nullptr);
    env.advance(1.0f);
    eng::Node* cell = screen->getCell(1);
    ASSERT_NE(cell, nullptr);
    eng::Director::instance().getEventDispatcher().tap(
        cell->convertToWorldSpace({cell->getContentSize().width / 2, cell->getContentSize().height / 2}));
    env.advance(1.0f);
    EXPECT_TRUE(started.empty());
    // A refused start must leave no trace: the screen is not marked as leaving, so other cells can
    // still be tapped, and the game is not recorded as played. The player gets one message.
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_FALSE(gdc()->localfunc_gdcIsGamePlayed(kFrameGame));
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
}

}  // namespace
