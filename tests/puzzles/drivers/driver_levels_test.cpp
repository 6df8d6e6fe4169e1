// Every shipped level of every game, through the common driver shape: (a) the stored solution, or
// the hints when the game stores none, wins it; (b) seeded random play keeps the invariants every
// game shares (a won board takes no move, reset returns the start or what the game keeps across it, undo
// returns the previous position, the hint proposes a move the model takes). One test case per level.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>

#include "build_config.h"
#include "puzzles/drivers/driver_table.h"

namespace puzzles {
namespace {

// Faults the random play finds in a model that another change mends: the check named here is not
// asserted for that game's level until the entry goes. An entry whose fault no longer shows fails the test,
// so the list never outlives the fix.
struct KnownFault {
    int gameId;
    int levelId;
    const char* check;
    const char* fault;
};
constexpr std::array<KnownFault, 0> kKnownFaults{};

const KnownFault* knownFault(int gameId, int levelId, const std::string& check) {
    for (const KnownFault& f : kKnownFaults)
        if (f.gameId == gameId && f.levelId == levelId && check == f.check) return &f;
    return nullptr;
}

const LevelTables& tables() {
    static const LevelTables t(std::string(trove_build::kSourceDir) + "/assets");
    return t;
}

// One shipped level of a game and difficulty.
struct Group {
    int gameId = 0;
    int difficulty = 0;
    int level = 0;    // 1-based within the difficulty
    int levelId = 0;  // the id the screens open
};

// Every game and difficulty of the mode table that a driver plays (the challenge too).
std::vector<std::pair<int, int>> difficulties() {
    std::vector<std::pair<int, int>> out;
    for (const auto& [key, r] : tables().table("LOCALSTC_ModeInfo")) {
        if (r.ints.size() < 2) continue;
        const int game = r.ints[1];
        const int count =
            r.strings.empty()
                ? 0
                : static_cast<int>(std::count(r.strings[1].begin(), r.strings[1].end(), '|')) + 1;
        for (int d = 0; d < count; ++d)
            if (driverRowFor(game, d)) out.emplace_back(game, d);
        if (driverRowFor(game, kChallengeDifficulty)) out.emplace_back(game, kChallengeDifficulty);
    }
    return out;
}

// One case per level, so that the long ones run in parallel.
std::vector<Group> groups() {
    std::vector<Group> out;
    for (const auto& [game, d] : difficulties()) {
        const std::vector<int> ids = shippedLevelIds(tables(), game, d);
        for (std::size_t i = 0; i < ids.size(); ++i)
            out.push_back({game, d, static_cast<int>(i) + 1, ids[i]});
    }
    return out;
}

std::string groupName(const ::testing::TestParamInfo<Group>& info) {
    return "game" + std::to_string(info.param.gameId) + "_" +
           (info.param.difficulty == kChallengeDifficulty
                ? std::string("challenge")
                : "difficulty" + std::to_string(info.param.difficulty)) +
           "_level" + std::to_string(info.param.level);
}

TEST(DriverTable, EveryDifficultyOfEveryGameAndItsChallengeHaveADriver) {
    const auto& modes = tables().table("LOCALSTC_ModeInfo");
    ASSERT_EQ(modes.size(), 13u);
    for (const auto& [key, r] : modes) {
        ASSERT_GE(r.ints.size(), 2u);
        ASSERT_GE(r.strings.size(), 2u);
        const int game = r.ints[1];
        const int count = static_cast<int>(std::count(r.strings[1].begin(), r.strings[1].end(), '|')) + 1;
        for (int d = 0; d < count; ++d)
            EXPECT_TRUE(driverRowFor(game, d)) << "game " << game << " difficulty " << d;
        EXPECT_TRUE(driverRowFor(game, kChallengeDifficulty)) << "game " << game << " challenge";
    }
}

TEST(DriverTable, EveryDifficultyADriverPlaysHasShippedLevels) {
    ASSERT_FALSE(difficulties().empty());
    for (const auto& [game, d] : difficulties()) {
        EXPECT_FALSE(shippedLevelIds(tables(), game, d).empty()) << "game " << game << " difficulty " << d;
    }
}

class DriverLevels : public ::testing::TestWithParam<Group> {
  protected:
    std::unique_ptr<GameDriver> load(int levelId) {
        const DriverRow* row = driverRowFor(GetParam().gameId, GetParam().difficulty);
        if (!row) return nullptr;
        std::unique_ptr<GameDriver> d = row->make();
        if (!d->load(tables(), levelId)) return nullptr;
        return d;
    }
    std::vector<int> levels() const { return {GetParam().levelId}; }
};

// The most hints a level may take before the test calls it stuck.
constexpr int kMaxHints = 400;

TEST_P(DriverLevels, StoredOrHintedSolutionWins) {
    for (int id : levels()) {
        SCOPED_TRACE("level " + std::to_string(id));
        auto d = load(id);
        ASSERT_TRUE(d);
        EXPECT_FALSE(d->won());
        const std::vector<Move> stored = d->solution();
        if (!stored.empty()) {
            for (std::size_t i = 0; i < stored.size(); ++i) {
                EXPECT_FALSE(d->won()) << "won before step " << i;
                ASSERT_TRUE(d->apply(stored[i])) << "step " << i << " " << describe(stored[i]);
            }
        } else {
            for (int n = 0; n < kMaxHints && !d->won(); ++n) {
                const std::optional<Move> h = d->hint();
                ASSERT_TRUE(h) << "no hint after " << n;
                ASSERT_TRUE(d->apply(*h)) << "hint " << n << " " << describe(*h);
            }
        }
        EXPECT_TRUE(d->won());
        EXPECT_FALSE(d->hint());
    }
}

// Random moves per level; the checks below run on every one of them.
constexpr int kRandomMoves = 2000;

TEST_P(DriverLevels, RandomMovesKeepTheInvariants) {
    const int game = GetParam().gameId;
    std::map<std::string, int> faultsSeen;
    // Records a broken invariant: a failure, or a count when the game's fault is a known one.
    auto broken = [&](const std::string& check, const std::string& what) {
        if (knownFault(game, GetParam().levelId, check)) {
            ++faultsSeen[check];
        } else {
            ADD_FAILURE() << check << ": " << what;
        }
    };
    for (int id : levels()) {
        SCOPED_TRACE("level " + std::to_string(id));
        auto d = load(id);
        ASSERT_TRUE(d);
        const std::string start = d->state();
        std::mt19937 random(static_cast<unsigned>(id * 7919 + game));
        std::vector<Move> before;  // the moves listed before the last one
        for (int step = 0; step < kRandomMoves; ++step) {
            const std::string seed =
                " (seed " + std::to_string(id * 7919 + game) + ", move " + std::to_string(step) + ")";
            if (d->won()) {
                const std::string won = d->state();
                if (!d->moves().empty()) broken("won board takes no move", "moves listed" + seed);
                for (const Move& m : before) {
                    if (d->apply(m)) {
                        broken("won board takes no move", describe(m) + " taken" + seed);
                        break;
                    }
                }
                EXPECT_TRUE(d->won()) << "a won level stays won" << seed;
                if (!knownFault(game, GetParam().levelId, "won board takes no move")) {
                    EXPECT_EQ(d->state(), won) << seed;
                }
                const std::string expected = d->keptByReset().value_or(start);
                d->reset();
                EXPECT_EQ(d->state(), expected) << "reset after the win" << seed;
                EXPECT_FALSE(d->won());
                continue;
            }
            if (step % 97 == 0) {
                const std::string expected = d->keptByReset().value_or(start);
                d->reset();
                ASSERT_EQ(d->state(), expected) << "reset" << seed;
            }
            std::optional<Move> next;
            if (step % 41 == 0) {
                next = d->hint();
                if (next) {
                    const std::vector<Move> legal = d->moves();
                    EXPECT_NE(std::find(legal.begin(), legal.end(), *next), legal.end())
                        << "hint " << describe(*next) << " is no move of the board" << seed;
                }
            }
            before = d->moves();
            if (!next) {
                if (before.empty()) {
                    const std::string expected = d->keptByReset().value_or(start);
                    d->reset();
                    ASSERT_EQ(d->state(), expected) << "reset when stuck" << seed;
                    continue;
                }
                next = before[std::uniform_int_distribution<std::size_t>(0, before.size() - 1)(random)];
            }
            const std::string previous = d->state();
            const bool taken = d->apply(*next);
            if (!taken) {
                EXPECT_EQ(d->state(), previous) << "a refused move changes nothing" << seed;
                continue;
            }
            if (d->hasUndo() && !d->won() && random() % 4 == 0) {
                ASSERT_TRUE(d->undo()) << "undo after " << describe(*next) << seed;
                ASSERT_EQ(d->state(), previous) << "undo after " << describe(*next) << seed;
            }
        }
    }
    for (const KnownFault& f : kKnownFaults) {
        if (f.gameId != game || f.levelId != GetParam().levelId) continue;
        EXPECT_GT(faultsSeen[f.check], 0) << "known fault no longer seen, remove its entry: " << f.fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Games, DriverLevels, ::testing::ValuesIn(groups()), groupName);

}  // namespace
}  // namespace puzzles
