// The fixture of the frame's screen tests: a frame environment and a test puzzle layer on the
// running scene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/game_data_ctrl.h"
#include "tests/support/frame_env.h"
#include "tests/support/screen_kit.h"
#include "tests/support/test_puzzle_layer.h"

namespace testsupport {

// The device class start-up picks from the screen's shape.
struct DeviceClass {
    constexpr explicit DeviceClass(int value) : id(value) {}
    int id;
};

class FrameTest : public ::testing::Test {
  protected:
    xjqz_game_data_ctrl* gdc() { return xjqz_game_data_ctrl::getInstance(); }

    // Opens the frame's game at a level on a device class with a bottom bar of 200.
    TestPuzzleLayer* open(Difficulty difficulty = Difficulty(0), Level level = Level(1),
                          DeviceClass deviceClass = DeviceClass(1)) {
        gdc()->setDeviceClass(deviceClass.id);
        gdc()->setBottomBarHeight(200);
        TestPuzzleLayer* layer = TestPuzzleLayer::create(Game(kFrameGame), difficulty, level);
        env.scene->addChild(layer);
        return layer;
    }
    int hostCalls(const std::string& method) const {
        return static_cast<int>(env.host.callsOf(method).size());
    }
    int soundCount(const std::string& name) const {
        int n = 0;
        for (const auto& s : env.sounds())
            if (s == name) ++n;
        return n;
    }

    FrameEnv env;
};

}  // namespace testsupport
