// Test environment of the home screen: the built sample pack and player data, a 1080 x 1920
// director, a recording host, and doubles for the pages and screens the home opens.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_helper.h"
#include "core/game_data_ctrl.h"
#include "core/scene_registry.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/scene.h"
#include "frame/frame_screens.h"
#include "menus/home_pages.h"
#include "menus/layer_home.h"
#include "popups/win_unlock_game.h"
#include "services/f_b_ctrl.h"
#include "services/host_registry.h"
#include "tests/support/core_env.h"
#include "tests/support/recording_host.h"

// SetUp replaces the process-wide services with fresh or recording ones, start() builds a home
// screen, run() and tap() drive it, and `opened` lists in order what the home asked for.
class HomeTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        eng::Director::reset();
        eng::Director::instance().setDesignResolutionSize({1080, 1920});
        // The registry hands back the host it held before, which TearDown puts back so that other
        // tests don't reach this fixture's destroyed one.
        oldHost_ = HostRegistry::set(&host);
        xjqz_z_x_event_helper::resetForTests();
        xjqz_f_b_ctrl::resetForTests();
        HomePages::reset();
        SceneRegistry::instance().clear();
        auto* data = xjqz_game_data_ctrl::getInstance();
        // These sizes are stored before any home screen is built, as its layout depends on the
        // device.
        data->setDeviceClass(1);
        data->setBottomBarHeight(307);
        HomePages& pages = HomePages::current();
        // The doubles note their arguments and return empty nodes or scenes. A request for game
        // 100, difficulty 0 with the entry animation is noted as "difficulty 100 0 in".
        FrameScreens::current().difficultys = [this](int gameId, int difficulty, bool animateIn) {
            opened.push_back("difficulty " + std::to_string(gameId) + " " + std::to_string(difficulty) +
                             (animateIn ? " in" : ""));
            return eng::Scene::create();
        };
        pages.shopPage = [this](int mode) {
            opened.push_back("shop " + std::to_string(mode));
            return eng::Node::create();
        };
        pages.cupGift = [this] {
            opened.push_back("cup gift");
            return eng::Node::create();
        };
        SceneRegistry::instance().setBuilder(PuzzleScreen::ConnectClassic, [this](int g, int d, int l) {
            opened.push_back("puzzle " + std::to_string(g) + " " + std::to_string(d) + " " +
                             std::to_string(l));
            return eng::Scene::create();
        });
    }
    // The director goes first, so its scenes are released while the host and the registries still
    // exist. The doubles capture this fixture, so they must not outlive it.
    void TearDown() override {
        eng::Director::reset();
        HostRegistry::set(oldHost_);
        HomePages::reset();
        FrameScreens::reset();
        SceneRegistry::instance().clear();
        xjqz_f_b_ctrl::resetForTests();
        xjqz_z_x_event_helper::resetForTests();
    }

    // The scene owns the returned screen, and `home` merely points to it. It is null if the scene
    // has no child or one of another type, and card() relies on it being set.
    xjqz_layer_home* start(int gameId = 0, bool scrollToGame = false) {
        eng::Scene* scene = xjqz_layer_home::localfunc_scene(gameId, scrollToGame);
        eng::Director::instance().runWithScene(scene);
        home =
            scene->getChildren().empty() ? nullptr : dynamic_cast<xjqz_layer_home*>(scene->getChildren()[0]);
        return home;
    }
    // Whole frames of about `seconds`, with the event bus drained each frame as the core's tick does.
    void run(float seconds) {
        // Adding a half rounds to the nearest frame, so 0.5 s gives 30 frames despite float error,
        // while less than half a frame runs none.
        const int n = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < n; ++i) {
            // Events are delivered before the director steps, so one posted during a step is
            // handled in the next frame.
            xjqz_z_x_event_helper::getInstance()->update();
            eng::Director::instance().step(kDt);
        }
    }
    // Without a travel no move event is sent. No frame runs here, so delayed effects need a run()
    // afterwards.
    void tap(eng::Vec2 at, eng::Vec2 moved = {}) {
        auto& d = eng::Director::instance().getEventDispatcher();
        d.touchBegan(0, at);
        if (moved != eng::Vec2()) d.touchMoved(0, at + moved);
        d.touchEnded(0, at + moved);
    }
    // The world centre of a node.
    static eng::Vec2 centre(eng::Node* n) {
        const eng::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2, s.height / 2});
    }
    // Card c (0-based, table order) of the mode list.
    eng::Node* card(int c) const {
        // Cards sit two to a row, and a banner, if present, takes the first list item. With a
        // banner, card 3 is child 1 of item 2. An index out of range throws from at().
        const auto& items = home->getListItems();
        const std::size_t first = home->getBanner() ? 1 : 0;
        eng::Node* row = items.at(first + static_cast<std::size_t>(c / 2));
        return row->getChildren().at(static_cast<std::size_t>(c % 2));
    }
    // Compares whole entries, so "shop 1" does not count "shop 10".
    int countOpened(const std::string& what) const {
        int n = 0;
        for (const auto& o : opened) n += o == what;
        return n;
    }

    testsupport::CoreEnv env;
    RecordingHost host;
    xjqz_layer_home* home = nullptr;
    std::vector<std::string> opened;

  private:
    HostApp* oldHost_ = nullptr;
};
