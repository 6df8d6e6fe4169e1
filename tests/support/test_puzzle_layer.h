// The smallest puzzle layer on the frame (header only; for binaries that link frame): it counts
// the frame's calls into the puzzle's overridable operations and exposes the frame's protected fields.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/action.h"
#include "engine/base/scene.h"
#include "frame/layer_root.h"
#include "tests/support/screen_kit.h"

namespace testsupport {

// Stands in for a real puzzle where a test needs only the frame. None of the overrides calls the
// base version, so whatever the frame does in those operations does not happen here.
class TestPuzzleLayer : public xjqz_layer_root {
  public:
    // Returns null when the frame's init refuses the ids. Otherwise the layer is autoreleased, so
    // the caller must add it to a parent or retain it to keep it.
    static TestPuzzleLayer* create(Game game, Difficulty difficulty, Level level) {
        auto* layer = new TestPuzzleLayer();
        if (!layer->init(game.id, difficulty.index, level.number)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    // A new scene holding the layer, not yet running.
    static eng::Scene* scene(Game game, Difficulty difficulty, Level level) {
        // If create fails, the scene comes back empty rather than null.
        eng::Scene* s = eng::Scene::create();
        if (auto* layer = create(game, difficulty, level)) s->addChild(layer);
        return s;
    }
    virtual bool init(int g, int d, int l) { return localfunc_LayerRoot_initWithId(g, d, l); }

    void localfunc_LayerRoot_nextLevelPrepare() override { calls.push_back("nextLevelPrepare"); }
    void localfunc_LayerRoot_pushNewLevelDataAction() override { calls.push_back("pushNewLevelDataAction"); }
    void localfunc_LayerRoot_resetLevel() override { calls.push_back("resetLevel"); }
    // The request is logged before the check: two calls of which the frame allows one leave
    // callsOf("useHint") at 2 and hintsGiven at 1.
    void localfunc_LayerRoot_useHint() override {
        calls.push_back("useHint");
        if (localfunc_LayerRoot_canUseHint()) ++hintsGiven;
    }
    void localfunc_LayerRoot_skipTeaching() override { calls.push_back("skipTeaching"); }
    // The flag becomes part of the logged name, so callsOf("hideButtonCustom") leaves out the
    // animated calls.
    void localfunc_LayerRoot_hideButtonCustom(bool animate) override {
        calls.push_back(animate ? "hideButtonCustom animated" : "hideButtonCustom");
    }

    // Counts exact matches; a misspelt name gives 0, not an error.
    int callsOf(const std::string& name) const {
        int n = 0;
        for (const auto& c : calls)
            if (c == name) ++n;
        return n;
    }

    // In call order, so a test can also check which operation came first.
    std::vector<std::string> calls;
    int hintsGiven = 0;

    using xjqz_layer_root::background;
    using xjqz_layer_root::bottomBar;
    using xjqz_layer_root::bottomBarHeight;
    using xjqz_layer_root::coinWidget;
    using xjqz_layer_root::difficulty;
    using xjqz_layer_root::gameId;
    using xjqz_layer_root::hintNode;
    using xjqz_layer_root::isChallenge;
    using xjqz_layer_root::level;
    using xjqz_layer_root::levelId;
    using xjqz_layer_root::shareButton;
    using xjqz_layer_root::skipButton;
    using xjqz_layer_root::teachingFinger;
    using xjqz_layer_root::teachingState;
    using xjqz_layer_root::titleLabel;
    using xjqz_layer_root::topBarHeight;
};

}  // namespace testsupport
