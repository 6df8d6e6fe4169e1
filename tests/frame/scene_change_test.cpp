/*
 * Checks how a puzzle screen is covered by ten bands, replaced by its target scene, and revealed
 * again. Some tests go through the layer, by a tap or a direct call, and read the scenes env
 * recorded; others run the animation alone and read the bands' scale, visibility and number. The
 * checks depend on elapsed time, so the advances within a test add up.
 */
#include <gtest/gtest.h>

#include "engine/base/director.h"
#include "frame/frame_keys.h"
#include "frame/scene_animation.h"
#include "tests/frame/frame_test_base.h"

namespace {

using testsupport::Difficulty;
using testsupport::FrameTest;
using testsupport::Level;

using SceneChange = FrameTest;

// A band counts when it is visible and its drawn height, content height times vertical scale,
// reaches the full height. The 0.01 allows for float rounding.
int visibleBands(const xjqz_scene_animation* animation, float fullHeight) {
    int n = 0;
    for (eng::Node* band : animation->getContainer()->getChildren())
        if (band->isVisible() && band->getContentSize().height * band->getScaleY() >= fullHeight - 0.01f) ++n;
    return n;
}

// After the tap, the bands are not all full at 0.50 s but are at 0.51 s. The old scene still runs
// at 0.59 s, and the new one has been built by 0.61 s, so the screen is fully covered before the
// change.
TEST_F(SceneChange, HomeButtonCoversThenReplacesTheScene) {
    auto* layer = open(Difficulty(1), Level(5));
    env.advance(1.0f);
    const float band = eng::Director::instance().getWinSize().height / 10;
    env.tap(layer->getHomeButton());
    env.advance(0.5f);
    EXPECT_LT(visibleBands(layer->getSceneAnimation(), band), 10);
    env.advance(0.01f);
    EXPECT_EQ(visibleBands(layer->getSceneAnimation(), band), 10);
    env.advance(0.08f);
    EXPECT_TRUE(env.sceneTargets.empty());
    EXPECT_EQ(eng::Director::instance().getRunningScene(), env.scene);
    env.advance(0.02f);
    EXPECT_EQ(env.sceneTargets, (std::vector<std::string>{"home 0 0"}));
}

TEST_F(SceneChange, TargetsBuildTheirScenesWithThePosition) {
    const struct {
        xjqz_layer_root::ETYPEQZ_SCENE_DATA target;
        const char* scene;
    } cases[] = {
        {xjqz_layer_root::ETYPEQZ_SCENE_DATA::Home, "home 0 0"},
        {xjqz_layer_root::ETYPEQZ_SCENE_DATA::Levels, "levels 100 2"},
        {xjqz_layer_root::ETYPEQZ_SCENE_DATA::Difficultys, "difficultys 100 2 1"},
    };
    for (const auto& c : cases) {
        env.sceneTargets.clear();
        // The previous round replaced the running scene, so each target starts from a new one. The
        // step of 0 lets the replacement take effect without moving the clock.
        env.scene = eng::Scene::create();
        eng::Director::instance().replaceScene(env.scene);
        env.step(0);
        auto* layer = open(Difficulty(2), Level(3));
        layer->localfunc_LayerRoot_showChangeSceneAni(true, c.target, 0, false, "");
        env.advance(0.65f);
        EXPECT_EQ(env.sceneTargets, (std::vector<std::string>{c.scene}));
    }
}

TEST_F(SceneChange, NoChangeTargetOnlyCovers) {
    auto* layer = open();
    layer->localfunc_LayerRoot_showChangeSceneAni(true, xjqz_layer_root::ETYPEQZ_SCENE_DATA::NoChange, 0,
                                                  false, "");
    env.advance(1.0f);
    EXPECT_TRUE(env.sceneTargets.empty());
    EXPECT_EQ(layer->getSceneAnimation()->getContainer()->getChildrenCount(), 10u);
}

// The value 2 matches none of the targets this test expects to change scene. The bands are gone
// after 1.05 s, too soon for a full cover followed by a reveal, so the reveal starts at once.
TEST_F(SceneChange, AnUnknownTargetRevealsInsteadOfLeavingADeadScreen) {
    auto* layer = open();
    layer->localfunc_LayerRoot_showChangeSceneAni(true, static_cast<xjqz_layer_root::ETYPEQZ_SCENE_DATA>(2),
                                                  0, false, "");
    env.advance(1.05f);
    EXPECT_TRUE(env.sceneTargets.empty());
    EXPECT_EQ(layer->getSceneAnimation()->getContainer()->getChildrenCount(), 0u);
}

using SceneAnimation = FrameTest;

// The bands open one after another: the first is still full at 0.13 s and closed by 0.33 s, when
// the last is still full, and the last is closed by 0.66 s. Closed bands stay in the container
// until it is cleared, by 1.01 s.
TEST_F(SceneAnimation, RevealOpensFromTheBottomAndClearsByOneSecond) {
    gdc()->localfunc_gdcSetIntForKey(keys::kWordEffectIndex, 0);
    auto* animation = xjqz_scene_animation::create();
    env.scene->addChild(animation);
    animation->localfunc_sAniShowChangeSceneAction(false);
    EXPECT_EQ(gdc()->localfunc_gdcGetIntForKey(keys::kWordEffectIndex, -1), 0);
    const auto& bands = animation->getContainer()->getChildren();
    ASSERT_EQ(bands.size(), 10u);
    EXPECT_EQ(bands[0]->getColor(), testsupport::colourOfInt(64));
    env.advance(0.13f);
    EXPECT_FLOAT_EQ(bands[0]->getScaleY(), 1);
    env.advance(0.2f);
    EXPECT_FLOAT_EQ(bands[0]->getScaleY(), 0);
    EXPECT_FLOAT_EQ(bands[9]->getScaleY(), 1);
    env.advance(0.33f);
    EXPECT_FLOAT_EQ(bands[9]->getScaleY(), 0);
    EXPECT_EQ(animation->getContainer()->getChildrenCount(), 10u);
    env.advance(0.35f);
    EXPECT_EQ(animation->getContainer()->getChildrenCount(), 0u);
}

// The second cover starts 0.3 s into the first. It must replace the old bands, giving ten and not
// twenty, all hidden again, and the 0.52 s that follow count from this restart.
TEST_F(SceneAnimation, CoverKeepsTheIndexAndASecondCoverStartsAgain) {
    gdc()->localfunc_gdcSetIntForKey(keys::kWordEffectIndex, 0);
    auto* animation = xjqz_scene_animation::create();
    env.scene->addChild(animation);
    animation->localfunc_sAniShowChangeSceneAction(true);
    EXPECT_EQ(gdc()->localfunc_gdcGetIntForKey(keys::kWordEffectIndex, -1), 2);
    env.advance(0.3f);
    animation->localfunc_sAniShowChangeSceneAction(true);
    const auto& bands = animation->getContainer()->getChildren();
    ASSERT_EQ(bands.size(), 10u);
    for (eng::Node* b : bands) EXPECT_FALSE(b->isVisible());
    env.advance(0.52f);
    for (eng::Node* b : bands) EXPECT_TRUE(b->isVisible());
}

}  // namespace

namespace {

using LeavingScreen = testsupport::FrameTest;

TEST_F(LeavingScreen, TakesNoTapsOnceItCovers) {
    auto* layer = open(Difficulty(1), Level(5));
    eng::RefPtr<testsupport::TestPuzzleLayer> keep(layer);  // read after its scene is replaced
    env.tap(layer->getHomeButton());
    env.tap(layer->getHomeButton());
    env.tap(layer->getPauseButton());
    env.tap(layer->getHintButton());
    env.advance(0.7f);
    EXPECT_EQ(env.sceneTargets.size(), 1u);
    EXPECT_EQ(env.count("pause"), 0);
    EXPECT_EQ(layer->callsOf("useHint"), 0);
}

}  // namespace
