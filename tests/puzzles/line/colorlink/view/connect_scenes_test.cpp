// Game 100's scene builders: the scene switch opens the classic board for difficulties 0-6 and the
// daily challenge, the bridge board for 7 and 8.
#include "puzzles/screens/puzzle_screens.h"

#include <gtest/gtest.h>

#include "core/scene_registry.h"
#include "engine/base/director.h"
#include "puzzles/line/colorlink/view/layer_connect.h"
#include "puzzles/line/colorlink/view/layer_connect_bridge.h"
#include "tests/puzzles/line/colorlink/view/connect_layer_env.h"

namespace colorlink::test {
namespace {

enum class Kind { Classic, Bridge };

TEST(ConnectScenes, TheSceneSwitchOpensTheBoardOfTheDifficulty) {
    ConnectEnv env;
    // The registry is one instance shared by the whole process. It is emptied first so that only
    // the builders registered here answer, and emptied again at the end so that they don't leak
    // into other tests.
    SceneRegistry::instance().clear();
    registerPuzzleScreens();
    struct Case {
        int difficulty;
        int level;
        Kind kind;
    };
    // Difficulty 200 is the daily challenge, and 7 and 8 are the two bridge difficulties. Both
    // kinds follow each other in one run, so each switch also has to replace the scene before it.
    for (const Case& c : {Case{0, 2, Kind::Classic}, Case{1, 1, Kind::Classic}, Case{200, 1, Kind::Classic},
                          Case{7, 1, Kind::Bridge}, Case{8, 1, Kind::Bridge}}) {
        SCOPED_TRACE(c.difficulty);
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcChangeSceneByGameId(100, c.difficulty, c.level);
        env.step(1.0f / 60);
        eng::Scene* running = eng::Director::instance().getRunningScene();
        ASSERT_NE(running, nullptr);
        // The scene holds the puzzle layer and nothing else, so its first child is the layer, and
        // the cast tells which board was opened.
        ASSERT_EQ(running->getChildrenCount(), 1u);
        eng::Node* layer = running->getChildren().front();
        if (c.kind == Kind::Classic) {
            auto* classic = dynamic_cast<xjqz_layer_connect*>(layer);
            ASSERT_NE(classic, nullptr);
            EXPECT_TRUE(classic->model().isBuilt());
        } else {
            auto* bridge = dynamic_cast<LayerConnectBridge*>(layer);
            ASSERT_NE(bridge, nullptr);
            // Having a bridge cell shows that a level was loaded too, as isBuilt() does for the
            // classic board.
            EXPECT_FALSE(bridge->model().getBridgeCells().empty());
        }
    }
    SceneRegistry::instance().clear();
}

}  // namespace
}  // namespace colorlink::test
