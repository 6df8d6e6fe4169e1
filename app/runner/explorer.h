// The explorer: seeded random input on the running screen (taps on its buttons and board, drags,
// presses during animations, the host's callbacks, background and foreground), with three checks
// after every burst: the screen settles, there is a way out, nothing broke. Its inputs are script
// commands, so a finding prints as a replayable script, shrunk to the fewest inputs that still fail
// (docs/scripts.md).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/script.h"
#include "app/runner/script_runner.h"

namespace explorer {

// Simulated time without input after which every screen must be at rest.
inline constexpr float kSettleSeconds = 5;
// The longest a screen's long step by design (ScreenStatus::playingLongStep) is waited out.
inline constexpr float kLongStepSeconds = 60;
// Presses of way-out controls that must reach the home or a difficulty screen.
inline constexpr int kWayOutTaps = 6;
// Simulated time a way-out press waits for its screen change.
inline constexpr float kWayOutWait = 3;
// One input in this many kills the game and starts it again on its player folder.
inline constexpr int kRestartOdds = 60;
// Simulated time a game started again has to show the home.
inline constexpr float kRestartWait = 5;

// The runner's explorer commands: settle, leave, intact, open, explore, restart and restarted. Why one
// failed, or empty.
std::string execute(ScriptRunner& runner, const ScriptCommand& c);
// Called by the runner before each command it runs (the coin grants are counted per command).
void beforeCommand(ScriptRunner& runner);

// A finding: what failed, and the script that replays it from the run's start.
struct Finding {
    std::string message;
    std::string script;
    std::size_t inputs = 0;    // inputs in the script
    std::size_t explored = 0;  // inputs played before the failure
    bool shrunk = false;
};

// Explores the running screen for `seconds` of simulated time with input drawn from `seed`;
// nothing when no check failed.
std::optional<Finding> explore(ScriptRunner& runner, float seconds, std::uint32_t seed);

// Shrinks a failing input list by delta debugging: the shortest sub-list (keeping order) for which
// `fails` still holds, found by removing chunks of halving size. `fails` is called at most
// `budget` times.
template <class T, class Fails>
std::vector<T> shrinkInputs(std::vector<T> inputs, Fails fails, int budget) {
    std::size_t chunks = 2;
    while (inputs.size() >= 2 && budget > 0) {
        const std::size_t size = (inputs.size() + chunks - 1) / chunks;
        bool removed = false;
        for (std::size_t start = 0; start < inputs.size() && budget > 0; start += size) {
            std::vector<T> rest(inputs.begin(), inputs.begin() + static_cast<std::ptrdiff_t>(start));
            const std::size_t end = std::min(inputs.size(), start + size);
            rest.insert(rest.end(), inputs.begin() + static_cast<std::ptrdiff_t>(end), inputs.end());
            --budget;
            if (fails(rest)) {
                inputs = std::move(rest);
                chunks = std::max<std::size_t>(chunks - 1, 2);
                removed = true;
                break;
            }
        }
        if (removed) continue;
        if (size == 1) break;
        chunks = std::min(inputs.size(), chunks * 2);
    }
    if (inputs.size() == 1 && budget > 0 && fails(std::vector<T>{})) inputs.clear();
    return inputs;
}

}  // namespace explorer

// Per command, the coin grants it caused (a reward paid twice for one press shows as two).
struct ScriptRunner::ExploreWatch {
    ExploreWatch();
    ~ExploreWatch();
    ExploreWatch(const ExploreWatch&) = delete;
    ExploreWatch& operator=(const ExploreWatch&) = delete;

    std::size_t command = 0;
    // (command, amount) of each grant since the last intact check.
    std::vector<std::pair<std::size_t, int>> grants;
    int lowestCoins = 0;
};
