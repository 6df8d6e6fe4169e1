// Test fixture that starts every engine test from a fresh director with a running scene.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "build_config.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace eng::test {

class EngineTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 1.0f / 60;

    void SetUp() override {
        Director::reset();
        resetLogOnce();
        oldSink_ = setLogSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warn) logLines.emplace_back(line);
        });
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    void TearDown() override {
        Director::reset();
        setLogSink(oldSink_);
        if (rootChanged_) fileUtils().setAssetRoot(oldRoot_);
    }
    // The folder of the engine's test files, tests/fixtures/engine/.
    static std::string fixtureDir() {
        return std::string(trove_build::kSourceDir) + "/tests/fixtures/engine/";
    }
    // Makes asset names resolve inside fixtureDir() for this test.
    void useFixtureAssets() {
        if (!rootChanged_) oldRoot_ = fileUtils().assetRoot();
        rootChanged_ = true;
        fileUtils().setAssetRoot(fixtureDir());
    }
    Director& director() { return Director::instance(); }
    // Advances whole frames of kDt.
    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) director().step(dt);
    }

    Scene* scene = nullptr;
    std::vector<std::string> logLines;

  private:
    LogSink oldSink_;
    std::string oldRoot_;
    bool rootChanged_ = false;
};

}  // namespace eng::test
