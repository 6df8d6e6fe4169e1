// The frame's test environment with game 100's colour-link levels: nine difficulties of three
// levels (classic 0-6, bridge 7-8: level ids 22, 23 and 25), the board colour record, the
// mistake popup's texts, and touches sent through the engine's dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/game_data_ctrl.h"
#include "core/records.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "puzzles/line/colorlink/connect_level.h"
#include "tests/support/screen_kit.h"

namespace colorlink::test {

using colorlink::CellPos;
using Path = std::vector<CellPos>;
using testsupport::Difficulty;
using testsupport::Level;

inline constexpr testsupport::Game kConnect{100};

// Three rows, one per colour.
inline constexpr const char* kRows = "3|0|0_0,1_0,2_0+0_1,1_1,2_1+0_2,1_2,2_2";
// Three columns, one per colour.
inline constexpr const char* kColumns = "3|0|0_0,0_1,0_2+1_0,1_1,1_2+2_0,2_1,2_2";
// Colour 0's dots are neighbours, so joining them straight leaves (0,1) and (1,1) empty.
inline constexpr const char* kDetour = "3|0|0_0,0_1,1_1,1_0+2_0,2_1,2_2,1_2,0_2";
// A bridge in the middle: colour 0 crosses it horizontally, colour 1 vertically.
inline constexpr const char* kBridge =
    "5|0|2_2|0_2,1_2,2_2,3_2,4_2+2_0,2_1,2_2,2_3,2_4+0_0,1_0,1_1,0_1+3_0,4_0,4_1,3_1+0_3,1_3,1_4,0_4+3_3,4_3,"
    "4_4,3_4";
// The same board turned: colour 0 crosses vertically, colour 1 horizontally.
inline constexpr const char* kBridgeTurned =
    "5|0|2_2|2_0,2_1,2_2,2_3,2_4+0_2,1_2,2_2,3_2,4_2+0_0,0_1,1_1,1_0+0_3,0_4,1_4,1_3+3_0,3_1,4_1,4_0+3_3,3_4,"
    "4_4,4_3";

inline constexpr int kBridgeFirstId = 22;

inline testsupport::TableRecords connectTables() {
    testsupport::TableRecords t = testsupport::frameTables();
    t[LOCALSTC_ModeInfo::kTable] = {{1, 100, 301, 7, "220|221|222|223|224|225|226|227|228",
                                     "3|3|3|3|3|3|3|3|3", "0|0|0|0|0|0|0|0|0", 0, 0}};
    t[LOCALSTC_ModeConnect::kTable] = {
        {1, 3, 3, kRows}, {2, 3, 3, kColumns}, {3, 3, 2, kDetour}, {4, 3, 2, kDetour}, {10001, 3, 3, kRows}};
    t[LOCALSTC_ModeConnectBridge::kTable] = {{kBridgeFirstId, 5, 6, kBridge},
                                             {kBridgeFirstId + 1, 5, 6, kBridgeTurned},
                                             {kBridgeFirstId + 3, 5, 6, kBridge}};
    t[LOCALSTC_ModeConnectLineColorInfo::kTable] = {
        {2, 0xFFFFFF, 0xD3DCE0, 0x3C3C3C}};  // frame white, back E0DCD3, grid 3C3C3C
    for (int id : {223, 224, 225, 226, 228}) t[LOCALSTC_Text::kTable].push_back({id, 0, "关", "Level"});
    t[LOCALSTC_Text::kTable].push_back({72, 0, "提示", "Oops"});
    t[LOCALSTC_Text::kTable].push_back({73, 0, "所有格子都要填满哦", "Every cell must be filled"});
    t[LOCALSTC_Text::kTable].push_back({74, 0, "不再提示", "Don't show again"});
    t[LOCALSTC_Text::kTable].push_back({75, 0, "好的", "OK"});
    return t;
}

class ConnectEnv : public testsupport::ScreenEnv {
  public:
    // The whole pack is the test's own: no sample art, the coins of a new player.
    ConnectEnv() : ScreenEnv(kConnect, {{}, false, std::nullopt}) { useTables(connectTables()); }

    // Opens a colour-link screen of game 100 and lets a frame of 1/60 s pass.
    template <class Layer>
    Layer* openConnect(Difficulty difficulty, Level level) {
        Layer* layer = open<Layer>(kConnect, difficulty, level);
        EXPECT_NE(layer, nullptr);
        step(1.0f / 60);
        return layer;
    }

    eng::EventDispatcher& touches() { return eng::Director::instance().getEventDispatcher(); }

    // Presses the first cell, moves over the others and lifts on the last, one frame apart.
    template <class Layer>
    void drag(Layer* layer, const Path& cells, int id = 1) {
        touches().touchBegan(id, layer->cellCentre(cells.front()));
        step(1.0f / 60);
        for (std::size_t i = 1; i < cells.size(); ++i) {
            touches().touchMoved(id, layer->cellCentre(cells[i]));
            step(1.0f / 60);
        }
        touches().touchEnded(id, layer->cellCentre(cells.back()));
        step(1.0f / 60);
    }

    int countSound(const std::string& name) const {
        int n = 0;
        for (const auto& s : sounds())
            if (s == name) ++n;
        return n;
    }

    // What the level-complete popup's "next" does: closes the popup, lets the frame refresh the
    // title and asks the puzzle for the level the frame has set.
    template <class Layer>
    void pressNext(Layer* layer) {
        if (eng::Node* popup = layer->getChildByTag(2001)) popup->removeFromParent();
        layer->localfunc_LayerRoot_refreshLevelString();
        layer->localfunc_LayerRoot_nextLevelPrepare();
        step(1.0f / 60);
    }
};

}  // namespace colorlink::test
