/*
 * Checks that a layer gives back the sprite sheets it registered and stops hearing events once it
 * is cleaned up. Sheet reference counts live in the game data controller and event handlers in a
 * shared helper, so both outlast a single layer. The fixture resets the director and the helper
 * around each test for that reason.
 */
#include "core/z_x_event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "tests/support/core_env.h"

namespace {

// Keeps the name of each event it hears, in order, so a test can count deliveries.
class SheetLayer : public xjqz_z_x_event {
  public:
    void localfunc_onKJEvent(const localstc_k_j_event& event) override { heard.push_back(event.name); }
    std::vector<std::string> heard;
};

class ZXEventTest : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
    }
    void TearDown() override {
        GameDataHooks::reset();
        eng::Director::reset();
        xjqz_z_x_event_helper::resetForTests();
    }
};

TEST_F(ZXEventTest, CleanupReleasesEachSheetOnceAndKeepsOnesOthersHold) {
    xjqz_game_data_ctrl* data = xjqz_game_data_ctrl::getInstance();
    auto* popup = new SheetLayer();
    auto* frame = new SheetLayer();
    popup->localfunc_addPlistFile("a.plist");
    popup->localfunc_addPlistFile("b.plist");
    // Both layers now hold a.plist, so its count is 2 and the first cleanup may only bring it down
    // to 1.
    frame->localfunc_addPlistFile("a.plist");

    popup->cleanup();
    EXPECT_EQ(data->getPlistRefCount("a.plist"), 1);
    EXPECT_EQ(data->getPlistRefCount("b.plist"), 0);
    popup->cleanup();  // a second cleanup releases nothing more
    EXPECT_EQ(data->getPlistRefCount("a.plist"), 1);

    frame->cleanup();
    EXPECT_EQ(data->getPlistRefCount("a.plist"), 0);
    popup->release();
    frame->release();
}

TEST_F(ZXEventTest, ALayerRemovedFromItsSceneHearsNoMoreEvents) {
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance().runWithScene(scene);
    auto* layer = new SheetLayer();
    layer->localfunc_addKJandler("e", 0);
    layer->localfunc_addKJandler("e", 1);  // a second priority for the same name is ignored
    scene->addChild(layer);
    // The scene holds the layer from here on.
    layer->release();
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("e", "", 0);
    xjqz_z_x_event_helper::getInstance()->update();
    // One entry although the name was registered twice: a second handler would have made it two.
    EXPECT_EQ(layer->heard, std::vector<std::string>{"e"});

    // Keeps the layer alive past its removal, so that its list can still be read.
    layer->retain();
    layer->removeFromParentAndCleanup(true);
    xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent("e", "", 0);
    xjqz_z_x_event_helper::getInstance()->update();
    EXPECT_EQ(layer->heard, std::vector<std::string>{"e"});
    layer->release();
    eng::Director::instance().step(0);  // the tree's reference goes at the end of the frame
}

}  // namespace
