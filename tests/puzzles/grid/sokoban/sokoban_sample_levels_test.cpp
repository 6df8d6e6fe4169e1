// The shipped box-pushing levels: well-formed records, every level solved by replaying its stored
// solution, and the tutorial levels fitting their tutorials.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/grid/sokoban/sokoban_board.h"
#include "puzzles/grid/sokoban/sokoban_input.h"

namespace sokoban {
namespace {

// Plays the level table to prove it. A suite-wide map from record id to record is filled once, and
// levels are assembled from it through a lookup callback, then solved on a board by their stored
// solution or by the actions a tutorial accepts. A malformed row is reported as a failure and
// skipped so the other rows still load, and a table that is not an array yields an empty map.
std::map<int, SokobanRecord> loadRecords() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_sokoban.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, SokobanRecord> records;
    if (doc.HasParseError() || !doc.IsArray()) {
        ADD_FAILURE() << "LOCALSTC_sokoban.json is not a JSON array";
        return records;
    }
    for (const rapidjson::Value& r : doc.GetArray()) {
        // Fields: id, nine cell strings, an int, the solution.
        bool ok = r.IsArray() && r.Size() == 12 && r[0].IsInt() && r[10].IsInt() && r[11].IsString();
        // Keeping ok in the condition stops the loop from indexing a row whose size check failed.
        for (rapidjson::SizeType i = 1; ok && i <= 9; ++i) ok = r[i].IsString();
        if (!ok) {
            ADD_FAILURE() << "malformed record " << records.size();
            continue;
        }
        SokobanRecord rec;
        // Slot 0 is the id, so strings[0] comes from r[1] and strings[8] from r[9].
        for (rapidjson::SizeType i = 0; i < 9; ++i) rec.strings[i] = r[i + 1].GetString();
        rec.last = r[11].GetString();
        // emplace leaves an existing entry alone, so the first of two rows with one id is kept and
        // the second is reported.
        EXPECT_TRUE(records.emplace(r[0].GetInt(), rec).second) << "duplicate id " << r[0].GetInt();
    }
    return records;
}

// Must stay in ascending order, because it is compared with owners gathered in map order.
std::vector<int> shippedLevelIds() {
    std::vector<int> ids;
    for (int id = 1; id <= 10; ++id) ids.push_back(id);         // difficulties 0 and 1, five levels each
    for (int id = 10001; id <= 10010; ++id) ids.push_back(id);  // daily challenge
    return ids;
}

class SokobanSampleLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { records_ = new std::map<int, SokobanRecord>(loadRecords()); }
    static void TearDownTestSuite() {
        delete records_;
        records_ = nullptr;
    }
    // The lookup returns null for an absent id; other results point into records_, which must be
    // loaded before this is called.
    static SokobanLevel level(int id) {
        return parseSokobanLevel(id, [](int rid) -> const SokobanRecord* {
            auto it = records_->find(rid);
            return it == records_->end() ? nullptr : &it->second;
        });
    }
    static std::map<int, SokobanRecord>* records_;
};
std::map<int, SokobanRecord>* SokobanSampleLevels::records_ = nullptr;

TEST_F(SokobanSampleLevels, EveryRecordBelongsToAShippedLevel) {
    std::vector<int> levels;
    for (const auto& [id, rec] : *records_) {
        // Nine consecutive records make up a level: ids 1 to 9 give 1, ids 10 to 18 give 2, and
        // 90001 gives 10001.
        const int owner = (id + 8) / 9;
        if (levels.empty() || levels.back() != owner) levels.push_back(owner);
    }
    EXPECT_EQ(levels, shippedLevelIds());
}

TEST_F(SokobanSampleLevels, StoredSolutionSolvesEveryLevel) {
    for (int id : shippedLevelIds()) {
        const SokobanLevel lv = level(id);
        const SokobanBoard board(lv);
        EXPECT_TRUE(board.hasPlayer()) << id;
        EXPECT_FALSE(board.isSolved()) << id;
        EXPECT_FALSE(board.boxes().empty()) << id;
        EXPECT_EQ(board.boxes().size(), board.goals().size()) << id;
        EXPECT_TRUE(replaySolves(board, lv.solution)) << id << ": " << lv.solutionText;
        // The letter case marks exactly the pushes, so the replay pauses fit.
        SokobanBoard b(lv);
        // Each step must run on the position left by the steps before it; move reports a negative
        // box when nothing was pushed.
        for (std::size_t i = 0; i < lv.solution.size(); ++i) {
            EXPECT_EQ(b.move(lv.solution[i]).box >= 0, lv.solutionPushes[i]) << id << " step " << i;
        }
    }
}

TEST_F(SokobanSampleLevels, LevelOneIsOneSwipeRight) {
    SokobanBoard b(level(1));
    SokobanTutorial t(1);
    ASSERT_TRUE(t.onSwipe(kRight));
    EXPECT_TRUE(b.move(kRight).accepted);
    EXPECT_TRUE(b.isSolved());
}

TEST_F(SokobanSampleLevels, LevelTwoFollowsItsTutorial) {
    SokobanBoard b(level(2));
    SokobanTutorial t(2);
    struct Action {
        int swipe;  // 0: the undo button
    };
    // The undo takes back the first swipe down, so the last six swipes alone must solve the level.
    const std::vector<Action> actions = {{kDown}, {0}, {kRight}, {kDown}, {kLeft}, {kUp}, {kLeft}, {kDown}};
    for (std::size_t i = 0; i < actions.size(); ++i) {
        EXPECT_FALSE(b.isSolved()) << "before action " << i;
        if (actions[i].swipe == 0) {
            ASSERT_TRUE(t.onUndo());
            EXPECT_TRUE(b.undo().undone);
        } else {
            ASSERT_TRUE(t.onSwipe(actions[i].swipe)) << i;
            EXPECT_TRUE(b.move(actions[i].swipe).accepted) << i;
        }
    }
    EXPECT_TRUE(b.isSolved());
    EXPECT_FALSE(t.active());
}

}  // namespace
}  // namespace sokoban
