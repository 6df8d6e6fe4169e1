/*
 * Drives the difficulty selection screen inside a running director and checks which tab it opens
 * on, what touching a row does, how an extension is bought and how the screen is left. Tests get a
 * screen from open(), then send touches either straight to touchRow() through touch() or as world
 * positions through the event dispatcher, and advance the frame clock so that delayed actions can
 * run. Outcomes are read from the screen, from `started`, which the puzzle builder fills, and from
 * env, which records host calls and scene requests. Coins, solved levels and unlock flags live in
 * the game data singleton, shared by every screen a test opens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/platform/message_box.h"
#include "menus/difficultys_rules.h"
#include "menus/layer_difficultys.h"
#include "menus/levels_screens.h"
#include "tests/support/frame_env.h"

namespace {

using testsupport::kFrameGame;

// Game 100 with three classic difficulties and two extensions, the last priced at 150 coins; a
// second game, 200, with only classic difficulties.
testsupport::TableRecords screenTables() {
    auto tables = testsupport::frameTables();
    // The three barred lists run in parallel with one entry per difficulty index. In the first
    // record index 1 has 30 levels and price 0, while index 4 has 12 levels and price 150. The
    // number before the lists is the count of classic entries, so indexes 3 and 4 are the
    // extensions there, and the second record has none.
    tables[LOCALSTC_ModeInfo::kTable] = {
        {1, kFrameGame, testsupport::kFrameGameName, 3, "220|221|222|227|228", "20|30|40|10|12",
         "0|0|0|0|150", 0, 0},
        {2, 200, testsupport::kFrameGameName, 2, "220|221", "5|5", "0|0", 0, 0}};
    tables[LOCALSTC_ModeExtraData::kTable] = {{1, 1, "0|1", 0}, {2, 1, "0|1", 0}};
    std::vector<tables::SourceRecord> colours;
    // Gives each key its own pair of values, for example 3 and 768 (3 << 8) for key 203, so no two
    // records look alike.
    for (int key = 201; key <= 207; ++key) colours.push_back({key, 0, 0, 0, 0, key - 200, (key - 200) << 8});
    tables[LOCALSTC_ModeCellColorData::kTable] = colours;
    // The texts are appended, where the tables above are assigned whole, so those that
    // frameTables() supplies stay available.
    tables[LOCALSTC_Text::kTable].push_back({576, 0, std::string("%d"), std::string("Unlock for %d coins")});
    tables[LOCALSTC_Text::kTable].push_back({577, 0, std::string("%s"), std::string("Unlock %s?")});
    tables[LOCALSTC_Text::kTable].push_back({578, 0, std::string("%d"), std::string("Coins: %d")});
    return tables;
}

// Setup sits in the constructor, whose body runs after env and started have been built. The
// registry and the game data are process-wide, so whatever a test stores there outlives the screen
// it opened.
class DifficultysScreen : public ::testing::Test {
  protected:
    DifficultysScreen() {
        env.useTables(screenTables());
        gdc()->localfunc_gdcSetLanguageType(1);
        registerDifficultyAndLevelScreens();
        // Stands in for the real puzzle: it notes the request and returns an empty scene. A note
        // of "100 1 30" means game 100, difficulty 1, level 30.
        SceneRegistry::instance().setBuilder(PuzzleScreen::ConnectClassic, [this](int g, int d, int l) {
            started.push_back(std::to_string(g) + " " + std::to_string(d) + " " + std::to_string(l));
            return eng::Scene::create();
        });
    }
    // The registered builder captures this fixture, so it has to be dropped before the fixture's
    // members are destroyed.
    ~DifficultysScreen() override { SceneRegistry::instance().clear(); }

    static xjqz_game_data_ctrl* gdc() { return xjqz_game_data_ctrl::getInstance(); }
    // A running difficulty screen of the game, opened on the difficulty.
    xjqz_layer_difficultys* open(int game, int difficulty, int deviceClass = 1) {
        // Device class and bar height are stored before the scene is built, so that the screen is
        // laid out for the class under test.
        gdc()->setDeviceClass(deviceClass);
        gdc()->setLevelListBarHeight(deviceClass == 3 ? 0 : 170);
        eng::Scene* scene = xjqz_layer_difficultys::localfunc_scene(game, difficulty, true);
        eng::Director::instance().replaceScene(scene);
        // A step of zero seconds runs a frame without moving time on, so delays measured by a test
        // count from the opening.
        env.step(0);
        auto* screen = dynamic_cast<xjqz_layer_difficultys*>(
            scene->getChildren().empty() ? nullptr : scene->getChildren()[0]);
        // A fatal assertion can't be used in a function that returns a value, so this only
        // reports; callers assert on the pointer again before using it.
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    // The default of true applies while the key has not been stored, so a false result means that
    // a screen wrote it.
    static bool extensionNew() {
        return xjqz_game_data_ctrl::localfunc_gdcGetBoolForKey(difficultys_rules::kExtensionNewKey, true);
    }
    // Calls the row handler directly with a start and an end point, leaving out hit testing and
    // scrolling. The travel is horizontal: 40 means from (500, 500) to (540, 500), and 0 is a
    // still tap.
    void touch(xjqz_layer_difficultys* screen, int d, float travel = 0) {
        screen->touchRow(d, {500, 500}, {500 + travel, 500});
    }

    testsupport::FrameEnv env;
    std::vector<std::string> started;
};

TEST_F(DifficultysScreen, OpensOnTheTabOfTheRequestedDifficulty) {
    auto* screen = open(kFrameGame, 0);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), difficultys_rules::kTabClassic);
    EXPECT_TRUE(screen->getClassicList()->isVisible());
    EXPECT_FALSE(screen->getExtensionList()->isVisible());
    EXPECT_NE(screen->getNewBadge(), nullptr);
    EXPECT_TRUE(extensionNew());

    // Index 3 is the first extension, so this opening lands on the other tab. The flag was still
    // true after the classic opening above, so it is showing the extensions that clears it.
    screen = open(kFrameGame, 3);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTab(), difficultys_rules::kTabExtension);
    EXPECT_TRUE(screen->getExtensionList()->isVisible());
    EXPECT_EQ(screen->getNewBadge(), nullptr);
    EXPECT_FALSE(extensionNew());
    // Three classic rows and the closing strip; two extension rows and the strip.
    EXPECT_EQ(screen->getClassicList()->getItems().size(), 4u);
    EXPECT_EQ(screen->getExtensionList()->getItems().size(), 3u);
}

TEST_F(DifficultysScreen, WithoutExtensionsOneListEndsAt286BelowTheTopOnEveryDeviceClass) {
    for (int deviceClass : {1, 2, 3}) {
        SCOPED_TRACE(deviceClass);
        auto* screen = open(200, 0, deviceClass);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getExtensionList(), nullptr);
        EXPECT_EQ(screen->getNewBadge(), nullptr);
        eng::ui::ListView* list = screen->getClassicList();
        // Position plus height is the list's top edge, expected at 1634. The bar height of 170 or
        // 0 that open() sets for the class must not move it.
        EXPECT_FLOAT_EQ(list->getPositionY() + list->getContentSize().height, 1920 - 286);
    }
    // Three openings of a game without extensions leave the flag alone, so the badge can still
    // appear for a game that has them.
    EXPECT_TRUE(extensionNew());
}

TEST_F(DifficultysScreen, ARowStartsTheNextLevelOnceAfterTheExit) {
    gdc()->localfunc_gdcSetCurLevelByGameIdAndDifficultyId(kFrameGame, 1, 30);  // all solved: the last
    auto* screen = open(kFrameGame, 1);
    ASSERT_NE(screen, nullptr);
    // The first touch begins the exit and the second, on another row, must be ignored. With 30 of
    // 30 levels solved the next one would be 31, so the last level is started again.
    touch(screen, 1);
    touch(screen, 0);
    // Brackets the exit delay: nothing has started after 0.69 s, and the level has started by 0.74
    // s.
    env.advance(0.69f);
    EXPECT_TRUE(started.empty());
    env.advance(0.05f);
    EXPECT_EQ(started, std::vector<std::string>{"100 1 30"});
}

TEST_F(DifficultysScreen, ATapOnARowOnScreenStartsItsLevel) {
    auto* screen = open(kFrameGame, 0);
    ASSERT_NE(screen, nullptr);
    env.advance(1.0f);  // rows shown and slid in
    eng::Node* base = screen->getRowBase(0);
    // The dispatcher takes world positions, so the row's centre is converted from its own space,
    // wherever the list has placed the row.
    const eng::Vec2 centre =
        base->convertToWorldSpace({base->getContentSize().width / 2, base->getContentSize().height / 2});
    eng::Director::instance().getEventDispatcher().tap(centre);
    env.advance(0.8f);
    EXPECT_EQ(started, std::vector<std::string>{"100 0 1"});
}

TEST_F(DifficultysScreen, ADragOverTheListStartsNothingAndOpensNoWindowAlsoOnALockedRow) {
    auto* screen = open(kFrameGame, 3);  // the extension tab
    ASSERT_NE(screen, nullptr);
    env.advance(1.0f);
    // Moves the finger up by 20, 40, 60 and 80 units with a frame after each move, so the list can
    // follow it as a scroll. The final second is longer than the exit delay, so a level started by
    // mistake would show up. The row is looked up on each call because the previous drag may have
    // moved it.
    const auto drag = [&](int d) {
        eng::Node* base = screen->getRowBase(d);
        const eng::Vec2 from =
            base->convertToWorldSpace({base->getContentSize().width / 2, base->getContentSize().height / 2});
        auto& events = eng::Director::instance().getEventDispatcher();
        events.touchBegan(0, from);
        for (int i = 1; i <= 4; ++i) {
            events.touchMoved(0, from + eng::Vec2{0, 20.0f * static_cast<float>(i)});
            env.step(1.0f / 60);
        }
        events.touchEnded(0, from + eng::Vec2{0, 80});
        env.advance(1.0f);
    };
    drag(3);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(screen->getUnlockMask(), nullptr);
    drag(4);
    EXPECT_EQ(screen->getUnlockMask(), nullptr);
    EXPECT_TRUE(started.empty());
    // A travel of 10 still counts as a tap, which proves that row 4 does react and that the drag
    // was what kept the window closed.
    touch(screen, 4, 10);
    EXPECT_NE(screen->getUnlockMask(), nullptr);
}

// Pins the tap tolerance from both sides: a travel of 16 no longer starts a level, while 15 still
// opens the unlock window. The second of waiting rules out a start that is merely delayed.
TEST_F(DifficultysScreen, ATouchThatTravelledOnlyFlashesAndALockedRowOpensTheWindowOnlyOnATap) {
    auto* screen = open(kFrameGame, 0);
    ASSERT_NE(screen, nullptr);
    touch(screen, 0, 16);
    touch(screen, 3, 40);  // an extension without a price is not locked
    env.advance(1.0f);
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(screen->getUnlockMask(), nullptr);
    touch(screen, 4, 40);
    EXPECT_EQ(screen->getUnlockMask(), nullptr);
    touch(screen, 4, 15);
    EXPECT_NE(screen->getUnlockMask(), nullptr);
}

TEST_F(DifficultysScreen, BuyingAnExtensionChargesOnceAndLiftsTheCover) {
    const struct {
        // The price is 150, so the balances cover the exact amount, a surplus and one coin too
        // few.
        int balance;
        bool bought;
    } cases[] = {{150, true}, {400, true}, {149, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.balance);
        // The previous case may have bought the extension, and the singleton remembers it, so the
        // lock is put back before the screen is built.
        gdc()->localfunc_gdcSetDifficultyUnlock(kFrameGame, 4, false);
        gdc()->localfunc_gdcSetCoin(c.balance);
        // The recorders are emptied so that the counts below belong to this case alone. `started`
        // keeps growing, which is why only its last entry is compared.
        env.host.clearCalls();
        env.made.clear();
        auto* screen = open(kFrameGame, 4);
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->getRowBase(4)->getChildByTag(xjqz_layer_difficultys::kLockCoverTag), nullptr);
        touch(screen, 4);
        screen->pressUnlockConfirm();
        // The repeated press must have no effect: 400 coins end at 250 and not at 100, and with
        // 149 coins the shop is requested once.
        screen->pressUnlockConfirm();
        env.advance(0.5f);
        EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), c.bought ? c.balance - 150 : c.balance);
        EXPECT_EQ(gdc()->localfunc_gdcIsDifficultyUnlock(kFrameGame, 4), c.bought);
        EXPECT_EQ(screen->getRowBase(4)->getChildByTag(xjqz_layer_difficultys::kLockCoverTag) == nullptr,
                  c.bought);
        EXPECT_EQ(env.host.callsOf("onTalkingDataPurchase").size(), c.bought ? 1u : 0u);
        if (c.bought) {
            EXPECT_EQ(env.host.callsOf("onTalkingDataPurchase")[0].args.at(2), "unlock_mode_diff_100_4");
            EXPECT_EQ(screen->getUnlockMask(), nullptr);
            // Unlocked now, the row starts its level like a classic one.
            touch(screen, 4);
            env.advance(0.8f);
            EXPECT_EQ(started.back(), "100 4 1");
        } else {
            EXPECT_EQ(env.count("shop"), 1);  // the shop opens once, over the window that stays
            EXPECT_NE(screen->getUnlockMask(), nullptr);
        }
    }
}

TEST_F(DifficultysScreen, TheUnlockWindowsButtonsTakeRealTaps) {
    // The window must be open when this is called, since the button is searched for below its
    // mask. A failed assertion ends only the lambda and the test carries on.
    const auto tapTag = [](xjqz_layer_difficultys* screen, int tag) {
        eng::Node* b = screen->getUnlockMask()->findDescendantByTag(tag);
        ASSERT_NE(b, nullptr) << tag;
        eng::Director::instance().getEventDispatcher().tap(
            b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2}));
    };
    gdc()->localfunc_gdcSetCoin(400);
    auto* screen = open(kFrameGame, 4);
    ASSERT_NE(screen, nullptr);
    touch(screen, 4);
    env.advance(0.5f);
    tapTag(screen, 345);  // close
    env.advance(0.5f);
    EXPECT_EQ(screen->getUnlockMask(), nullptr);
    // Closing the window costs nothing; the purchase below then takes 150 of the same 400 coins.
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 400);

    touch(screen, 4);
    env.advance(0.5f);
    tapTag(screen, 340);  // confirm
    env.advance(0.5f);
    EXPECT_EQ(gdc()->localfunc_gdcGetCoin(), 250);
    EXPECT_TRUE(gdc()->localfunc_gdcIsDifficultyUnlock(kFrameGame, 4));
}

TEST_F(DifficultysScreen, TheLastPlayedTagIsOnOneRowOfTheLastPlayedGame) {
    gdc()->localfunc_gdcSetRecentPlayGameId(kFrameGame);
    gdc()->localfunc_gdcSetRecentPlayDifficulty(3);
    auto* screen = open(kFrameGame, 0);
    ASSERT_NE(screen, nullptr);
    int tagged = 0;
    // Walks the rows of both tabs, three classic and two extensions. The tag is recognised by its
    // z-order of 3 among a row's children, so another child given that order would be counted too.
    for (int d = 0; d < 5; ++d)
        for (eng::Node* c : screen->getRowBase(d)->getChildren())
            if (c->getLocalZOrder() == 3) {
                ++tagged;
                EXPECT_EQ(d, 3);
            }
    EXPECT_EQ(tagged, 1);
}

// Once the screen is leaving, a second press and a row touch are both dropped, so there is one
// scene request and no level, even after the exit delay has passed.
TEST_F(DifficultysScreen, BackGoesHomeOnce) {
    auto* screen = open(kFrameGame, 0);
    ASSERT_NE(screen, nullptr);
    screen->pressBack();
    screen->pressBack();
    touch(screen, 0);
    env.advance(0.8f);
    EXPECT_EQ(env.sceneTargets, std::vector<std::string>{"home 100 0"});
    EXPECT_TRUE(started.empty());
}

}  // namespace

namespace {

TEST_F(DifficultysScreen, ARowOfADifficultyWithoutAScreenIsRefusedAndTheScreenStaysLive) {
    // Overrides the recorder from the constructor with an empty builder, so the game has no puzzle
    // screen to go to.
    SceneRegistry::instance().setBuilder(PuzzleScreen::ConnectClassic, nullptr);
    // The message box is shared by the whole process, so earlier messages are cleared before one
    // is counted.
    eng::messageBox().reset();
    auto* screen = open(kFrameGame, 0);
    ASSERT_NE(screen, nullptr);
    env.advance(1.0f);
    eng::Node* base = screen->getRowBase(0);
    eng::Director::instance().getEventDispatcher().tap(
        base->convertToWorldSpace({base->getContentSize().width / 2, base->getContentSize().height / 2}));
    env.advance(1.0f);
    EXPECT_TRUE(started.empty());
    // A refusal must leave no trace: the same scene keeps running, the game isn't marked as
    // played, and the player gets one message.
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(eng::Director::instance().getRunningScene(), screen->getParent());
    EXPECT_FALSE(gdc()->localfunc_gdcIsGamePlayed(kFrameGame));
    EXPECT_EQ(eng::messageBox().shown().size(), 1u);
}

}  // namespace
