// The shipped dash-maze levels: well-formed records, and every level won by its stored solution,
// both swiped and through hints alone.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/grid/dashmaze/dash_maze_game.h"

namespace dashmaze {
namespace {

// Builds the table by record id. An unreadable or non-array file gives an empty map and a recorded
// failure; a malformed record is reported and skipped, so the later tests run on what is left.
std::map<int, DashRecord> loadRecords() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_rush.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, DashRecord> records;
    if (doc.HasParseError() || !doc.IsArray()) {
        ADD_FAILURE() << "LOCALSTC_rush.json is not a JSON array";
        return records;
    }
    for (const rapidjson::Value& r : doc.GetArray()) {
        // Fields: id, strings 1 to 7, an int, the last string.
        bool ok = r.IsArray() && r.Size() == 10 && r[0].IsInt() && r[8].IsInt() && r[9].IsString();
        // The test of ok in the loop condition keeps r[i] from being read on a value that is not
        // an array or has the wrong size.
        for (rapidjson::SizeType i = 1; ok && i <= 7; ++i) ok = r[i].IsString();
        if (!ok) {
            // The number is the count of records accepted so far, because the id itself may be
            // what is malformed.
            ADD_FAILURE() << "malformed record " << records.size();
            continue;
        }
        DashRecord rec;
        // Array elements 1 to 7 land in strings 0 to 6. Element 8 is checked to be an int but not
        // kept.
        for (rapidjson::SizeType i = 0; i < 7; ++i) rec.strings[i] = r[i + 1].GetString();
        rec.last = r[9].GetString();
        // emplace does not overwrite, so with a duplicate id the first record stays and the test
        // fails with that id.
        EXPECT_TRUE(records.emplace(r[0].GetInt(), rec).second) << "duplicate id " << r[0].GetInt();
    }
    return records;
}

// Gives 25 ids in ascending order. The order matters, since one test compares this list directly
// with the keys of a sorted map.
std::vector<int> shippedLevelIds() {
    std::vector<int> ids;
    for (int id = 1; id <= 15; ++id) ids.push_back(id);         // difficulties 0 to 2, five levels each
    for (int id = 10001; id <= 10010; ++id) ids.push_back(id);  // daily challenge
    return ids;
}

// The table is parsed once for the suite and shared through a static pointer, so tests must only
// read it.
class DashSampleLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { records_ = new std::map<int, DashRecord>(loadRecords()); }
    static void TearDownTestSuite() {
        delete records_;
        records_ = nullptr;
    }
    // Parses a level afresh on each call. The lookup hands out pointers into records_, or null for
    // an id the table lacks.
    static DashLevel level(int id) {
        return parseDashLevel(id, [](int rid) -> const DashRecord* {
            auto it = records_->find(rid);
            return it == records_->end() ? nullptr : &it->second;
        });
    }
    static std::map<int, DashRecord>* records_;
};
std::map<int, DashRecord>* DashSampleLevels::records_ = nullptr;

TEST_F(DashSampleLevels, EveryRecordBelongsToAShippedLevel) {
    std::map<int, int> perLevel;
    // Level L owns records 6L - 5 to 6L. For level 2 these are 7 to 12: (7 + 5) / 6 = 2 and,
    // rounded down, (12 + 5) / 6 = 2, while record 13 gives 3.
    for (const auto& [id, rec] : *records_) ++perLevel[(id + 5) / 6];
    std::vector<int> levels;
    for (auto [level, count] : perLevel) {
        levels.push_back(level);
        EXPECT_EQ(count, 6) << "level " << level;
    }
    EXPECT_EQ(levels, shippedLevelIds());
}

TEST_F(DashSampleLevels, StoredSolutionWinsWhenSwiped) {
    for (int id : shippedLevelIds()) {
        DashLevel l = level(id);
        // A failed ASSERT ends the whole test, so the levels after this one are not tried.
        ASSERT_GT(l.size(), 0) << id;
        ASSERT_FALSE(l.solution.empty()) << id;
        EXPECT_LE(l.rows, kMaxSide);
        EXPECT_LE(l.cols, kMaxSide);
        DashMazeGame g;
        g.load(l, false);
        EXPECT_FALSE(g.board().balls().empty()) << id;
        for (std::size_t i = 0; i < l.solution.size(); ++i) {
            DashPlay p = g.swipe(l.solution[i]);
            const bool last = i + 1 == l.solution.size();
            // An earlier move must give None: a level that is solved too soon or gets stuck on the
            // way fails at that move.
            EXPECT_EQ(p.outcome, last ? DashOutcome::Solved : DashOutcome::None) << id << " move " << i;
        }
        EXPECT_TRUE(g.over()) << id;
    }
}

TEST_F(DashSampleLevels, HintsAloneWin) {
    for (int id : shippedLevelIds()) {
        DashMazeGame g;
        g.load(level(id), false);
        // Division rounded up: with windows of four moves, a nine-move solution takes (9 + 3) / 4
        // = 3 hints.
        const int expectedHints = (static_cast<int>(g.level().solution.size()) + kHintMoves - 1) / kHintMoves;
        int hints = 0;
        // The cap ends the loop if hints stay available without the level being won; the checks
        // below then fail.
        while (g.hintAvailable() && hints < 100) {
            ASSERT_TRUE(g.useHint().given);
            ++hints;
        }
        EXPECT_TRUE(g.over()) << id;
        EXPECT_EQ(hints, expectedHints) << id;
    }
}

TEST_F(DashSampleLevels, LaterLevelsUseTheTileKinds) {
    // The level that brings in each tile kind; two balls come with the harder levels.
    struct Kind {
        const char* name;
        bool (*has)(int code);
        int firstLevel;
    };
    const std::vector<Kind> kinds = {
        {"obstacle", [](int c) { return c == kObstacle; }, 2},
        {"wall", [](int c) { return c == kWall; }, 5},
        {"turn tile", [](int c) { return isTurnTile(c); }, 7},
        {"portal", [](int c) { return c == kPortal; }, 8},
        {"key and lock", [](int c) { return c == kKey || c == kLock; }, 11},
    };
    for (const Kind& k : kinds) {
        bool found = false;
        // Only the presence of the kind in this level is checked, not that earlier levels lack it.
        for (int c : level(k.firstLevel).cells) found = found || k.has(c);
        EXPECT_TRUE(found) << k.name << " in level " << k.firstLevel;
    }
    int twoBallLevels = 0;
    for (int id : shippedLevelIds()) {
        DashBoard b(level(id));
        if (b.balls().size() == 2) ++twoBallLevels;
    }
    EXPECT_GE(twoBallLevels, 3);
}

TEST_F(DashSampleLevels, TutorialLevelFollowsTheTaughtSwipes) {
    DashLevel l = level(kTutorialLevelId);
    EXPECT_EQ(formatDashSolution(l.solution), "d.w.a");
    DashMazeGame g;
    // Loaded with the tutorial on, so a swipe that differs from the taught step would come back as
    // dropped.
    g.load(l, true);
    EXPECT_EQ(g.board().balls().size(), 1u);
    // Declared outside the loop because the checks after it look at the play of the third swipe.
    DashPlay p;
    for (int step = 0; step < 3; ++step) {
        p = g.swipe(DashMazeGame::teachingStep(step)->direction);
        EXPECT_FALSE(p.dropped);
    }
    EXPECT_TRUE(p.teachingEnded);
    EXPECT_EQ(p.outcome, DashOutcome::Solved);
}

}  // namespace
}  // namespace dashmaze
