// Test environment of the home's pages and the feedback screen: the home's environment (built
// sample pack, 1080 x 1920 director, recording host) with the real pages registered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/scene.h"
#include "engine/platform/message_box.h"
#include "menus/pages_registration.h"
#include "tests/menus/home_fixture.h"

class PagesTest : public HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        registerHomePages();
        eng::messageBox().reset();
    }
    void TearDown() override {
        eng::messageBox().reset();
        HomeTest::TearDown();
    }

    // Runs `node` alone in a new scene, as the running scene.
    template <class T>
    T* show(T* node) {
        EXPECT_NE(node, nullptr);
        if (!node) return nullptr;
        eng::Scene* scene = eng::Scene::create();
        scene->addChild(node);
        eng::Director& director = eng::Director::instance();
        if (director.getRunningScene()) {
            director.replaceScene(scene);
            run(kDt);
        } else {
            director.runWithScene(scene);
        }
        return node;
    }
    // The home, running, past its start-up blocker.
    xjqz_layer_home* startHome() {
        xjqz_layer_home* h = start();
        run(1.5f);
        return h;
    }
    std::vector<std::string> argsOf(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& c : host.callsOf(method))
            for (const auto& a : c.args) out.push_back(a);
        return out;
    }
    static int coins() { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    static int videosToday() { return xjqz_game_data_ctrl::getInstance()->getDailyWatchVideoCount(); }
    void post(const std::string& name, const std::string& data = "") {
        xjqz_z_x_event_helper::getInstance()->localfunc_dispatchKJEvent(name, data, 0);
        run(kDt);
    }
};
