// Test kit of the puzzle screens (header only; for binaries that link frame): where a screen opens
// as types of their own (a swapped argument does not compile), every place a game ships taken from
// the shipped mode table (one test case per level), one probe that exposes the frame's fields of
// any puzzle layer, and one environment that builds a game's pack on the frame's and opens its
// screen in the running scene.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "core/game_data_ctrl.h"
#include "tests/support/frame_env.h"
#include "tests/support/table_sources.h"

namespace testsupport {

struct Game {
    constexpr explicit Game(int value) : id(value) {}
    int id;
};
struct Difficulty {
    constexpr explicit Difficulty(int value) : index(value) {}
    int index;
};
struct Level {
    constexpr explicit Level(int value) : number(value) {}
    int number;
};

// The daily challenge opens as difficulty 200 on its levels 1 to 10.
inline constexpr Difficulty kChallenge{200};
inline constexpr int kChallengeLevels = 10;

// One level of one game as a test case.
struct Place {
    Game game;
    Difficulty difficulty;
    Level level;

    bool challenge() const { return difficulty.index == kChallenge.index; }
    // The popup the frame opens when the level is won.
    const char* finish() const { return challenge() ? "challengeOver" : "gameOver"; }
};

inline std::ostream& operator<<(std::ostream& out, const Place& p) {
    return out << p.game.id << "/" << p.difficulty.index << "/" << p.level.number;
}
// The case's name: "d0_level3", "challenge_level7".
inline std::string placeName(const ::testing::TestParamInfo<Place>& info) {
    const Place& p = info.param;
    return (p.challenge() ? std::string("challenge") : "d" + std::to_string(p.difficulty.index)) + "_level" +
           std::to_string(p.level.number);
}

// The game's entry of the shipped mode table; empty when the game has none.
inline tables::SourceRecord shippedMode(Game game) {
    for (auto& r : jsonRecords("LOCALSTC_ModeInfo.json"))
        if (r.size() > 5 && std::get<std::int32_t>(r[1]) == game.id) return r;
    return {};
}

// Every level the game ships: per difficulty of its shipped mode entry as many levels as the entry
// lists, then the daily challenge's levels.
inline std::vector<Place> shippedPlaces(Game game) {
    std::vector<Place> out;
    const tables::SourceRecord mode = shippedMode(game);
    if (mode.empty()) return out;
    std::stringstream counts(std::get<std::string>(mode[5]));
    std::string count;
    for (int d = 0; std::getline(counts, count, '|'); ++d)
        for (int l = 1; l <= std::stoi(count); ++l) out.push_back({game, Difficulty(d), Level(l)});
    for (int l = 1; l <= kChallengeLevels; ++l) out.push_back({game, kChallenge, Level(l)});
    return out;
}

// A puzzle layer with the frame's protected fields a test reads.
template <class Layer>
class ScreenProbe : public Layer {
  public:
    static ScreenProbe* create(Game game, Difficulty difficulty, Level level) {
        auto* layer = new ScreenProbe();
        if (!layer->init(game.id, difficulty.index, level.number)) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }
    using Layer::level;
    using Layer::levelId;
    using Layer::skipButton;
    using Layer::teachingFinger;
    using Layer::teachingState;
};

// What a game's screen tests put into the frame's pack.
struct ScreenPack {
    // The game's tables. A table replaces the frame's table of its name, except that text records
    // are added to the frame's texts and a mode entry replaces the entry of its game. Without a
    // mode entry of its own the game gets its shipped one.
    TableRecords tables;
    // The built sample art is copied into the pack.
    bool art = true;
    // The player's coins when the pack is in place.
    std::optional<int> coins = 1000;
};

class ScreenEnv : public FrameEnv {
  public:
    ScreenEnv(Game game, ScreenPack pack) {
        TableRecords t = frameTables();
        auto& modes = t[LOCALSTC_ModeInfo::kTable];
        auto gameOf = [](const tables::SourceRecord& r) { return std::get<std::int32_t>(r[1]); };
        bool ownMode = false;
        for (auto& [table, records] : pack.tables) {
            if (table == LOCALSTC_Text::kTable) {
                t[table].insert(t[table].end(), records.begin(), records.end());
            } else if (table == LOCALSTC_ModeInfo::kTable) {
                for (auto& r : records) {
                    modes.erase(std::remove_if(modes.begin(), modes.end(),
                                               [&](const auto& m) { return gameOf(m) == gameOf(r); }),
                                modes.end());
                    modes.push_back(r);
                    ownMode = ownMode || gameOf(r) == game.id;
                }
            } else {
                t[table] = records;
            }
        }
        if (!ownMode) {
            tables::SourceRecord shipped = shippedMode(game);
            if (!shipped.empty()) {
                modes.erase(std::remove_if(modes.begin(), modes.end(),
                                           [&](const auto& m) { return gameOf(m) == game.id; }),
                            modes.end());
                modes.push_back(std::move(shipped));
            }
        }
        useTables(t);
        if (pack.art) copySampleArt(writableDir() + "assets/");
        if (pack.coins) xjqz_game_data_ctrl::getInstance()->localfunc_gdcSetCoin(*pack.coins);
    }

    // Opens the screen of a game's level in the running scene and lets one frame pass.
    template <class Layer>
    ScreenProbe<Layer>* open(Game game, Difficulty difficulty, Level level) {
        ScreenProbe<Layer>* layer = ScreenProbe<Layer>::create(game, difficulty, level);
        if (layer) scene->addChild(layer);
        step(0);
        return layer;
    }

    int coins() const { return xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetCoin(); }
    // How often a sound was played.
    int played(const std::string& sound) const {
        const std::vector<std::string> all = sounds();
        return static_cast<int>(std::count(all.begin(), all.end(), sound));
    }
};

// The environment of one screen: the layer it opened last.
template <class Layer>
class ScreenEnvFor : public ScreenEnv {
  public:
    using Probe = ScreenProbe<Layer>;
    using ScreenEnv::ScreenEnv;

    Probe* open(Game game, Difficulty difficulty, Level level) {
        if (replaces && layer) layer->removeFromParent();
        layer = ScreenEnv::open<Layer>(game, difficulty, level);
        if (settle > 0) advance(settle);
        return layer;
    }

    Probe* layer = nullptr;
    // A new screen takes the last one out of the scene first, as leaving the level does.
    bool replaces = false;
    // Time let pass after opening (for screens whose pieces come in after the first frame).
    float settle = 0;
};

}  // namespace testsupport
