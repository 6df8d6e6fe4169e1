// The shipped water-pipe levels: well-formed records, not solved at the start, solved at their
// solution rotations and by three hints, and level 1 solved by its three tutorial taps.
#include <gtest/gtest.h>

#include <rapidjson/document.h>
#include "puzzles/common/random_source.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/grid/waterpipe/pipe_board.h"

namespace waterpipe {
namespace {

// A file that cannot be opened leaves the text empty, which is a parse error, so a missing file
// and broken JSON both return false.
bool readJson(const char* name, rapidjson::Document& doc) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/" + name);
    std::stringstream text;
    text << in.rdbuf();
    doc.Parse(text.str().c_str());
    return !doc.HasParseError() && doc.IsArray();
}

struct Tables {
    std::map<int, PipeRecord> records;
    std::map<int, std::string> directions;
};

// Failures here are recorded without stopping the load: a malformed record is skipped and the rest
// are still read, so one run can report several bad records.
Tables loadTables() {
    Tables t;
    rapidjson::Document pipes;
    if (!readJson("LOCALSTC_waterpipe.json", pipes)) {
        ADD_FAILURE() << "LOCALSTC_waterpipe.json is not a JSON array";
        return t;
    }
    for (const rapidjson::Value& r : pipes.GetArray()) {
        // Fields: id, nine cell strings, an int.
        bool ok = r.IsArray() && r.Size() == 11 && r[0].IsInt() && r[10].IsInt();
        // The size test comes first and ok stops the loop, so no field is indexed before the
        // record is known to have eleven.
        for (rapidjson::SizeType i = 1; ok && i <= 9; ++i) ok = r[i].IsString();
        if (!ok) {
            ADD_FAILURE() << "malformed record " << t.records.size();
            continue;
        }
        PipeRecord rec;
        for (rapidjson::SizeType i = 0; i < 9; ++i) rec.strings[i] = r[i + 1].GetString();
        // emplace keeps the first record of an id and returns false for a repeat, which is how
        // duplicates are noticed.
        EXPECT_TRUE(t.records.emplace(r[0].GetInt(), rec).second) << "duplicate id " << r[0].GetInt();
    }
    rapidjson::Document dirs;
    if (!readJson("LOCALSTC_waterpipeDirection.json", dirs)) {
        ADD_FAILURE() << "LOCALSTC_waterpipeDirection.json is not a JSON array";
        return t;
    }
    for (const rapidjson::Value& r : dirs.GetArray()) {
        if (!r.IsArray() || r.Size() != 2 || !r[0].IsInt() || !r[1].IsString()) {
            ADD_FAILURE() << "malformed direction record";
            continue;
        }
        EXPECT_TRUE(t.directions.emplace(r[0].GetInt(), r[1].GetString()).second);
    }
    return t;
}

// The ids must stay in ascending order, because they are compared as a vector with the keys of
// ordered maps.
std::vector<int> shippedLevelIds() {
    std::vector<int> ids;
    for (int id = 1; id <= 10; ++id) ids.push_back(id);         // difficulties 0 and 1, five levels each
    for (int id = 10001; id <= 10010; ++id) ids.push_back(id);  // daily challenge
    return ids;
}

// The tables are read once for the whole suite and deleted after its last test. They sit behind a
// static pointer so that the static level() and its captureless lookups can reach them. Tests must
// not change them, since the next test sees the same copy.
class PipeSampleLevels : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { tables_ = new Tables(loadTables()); }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }
    static PipeLevel level(int id) {
        return parsePipeLevel(
            id,
            [](int rid) -> const PipeRecord* {
                auto it = tables_->records.find(rid);
                return it == tables_->records.end() ? nullptr : &it->second;
            },
            [](int lid) -> const std::string* {
                auto it = tables_->directions.find(lid);
                return it == tables_->directions.end() ? nullptr : &it->second;
            });
    }
    static Tables* tables_;
};
Tables* PipeSampleLevels::tables_ = nullptr;

TEST_F(PipeSampleLevels, EveryRecordBelongsToAShippedLevel) {
    std::map<int, int> perLevel;
    // Nine records make a level and ids start at 1, so adding 8 rounds up: records 1 to 9 give
    // level 1, record 10 gives level 2, and 90001 to 90009 give 10001.
    for (const auto& [id, rec] : tables_->records) ++perLevel[(id + 8) / 9];
    std::vector<int> levels;
    std::vector<int> withDirections;
    for (auto [lv, count] : perLevel) {
        levels.push_back(lv);
        EXPECT_EQ(count, 9) << "level " << lv;
    }
    for (const auto& [lv, text] : tables_->directions) withDirections.push_back(lv);
    EXPECT_EQ(levels, shippedLevelIds());
    EXPECT_EQ(withDirections, shippedLevelIds());
}

TEST_F(PipeSampleLevels, EveryLevelIsSolvable) {
    for (int id : shippedLevelIds()) {
        const PipeLevel start = level(id);
        ASSERT_GT(start.rows, 0) << id;
        PipeBoard b(start, id);
        EXPECT_NE(b.inspect().outcome, Outcome::Won) << id << " is solved at the start";

        PipeLevel solved = start;
        // n counts pieces across the rows and moves on only at non-empty cells, because
        // startRotations has no entry for an empty cell. Resetting it per row would overwrite the
        // first rotations.
        for (std::size_t i = 0, n = 0; i < solved.cells.size(); ++i) {
            for (const PipeCell& cell : solved.cells[i]) {
                if (cell.kind >= kSource) solved.startRotations[n++] = cell.solution;
            }
        }
        EXPECT_EQ(PipeBoard(solved).inspect().outcome, Outcome::Won) << id;

        PipeBoard hinted(start);
        // Seeding with the level id makes the hints repeat from run to run, so a failing level
        // fails the same way again.
        puzzles::SeededRandom rng(static_cast<std::uint32_t>(id));
        Outcome outcome = Outcome::Playing;
        // Fewer than three hints may be enough, so the loop also ends when no hint is left. The
        // last inspection counts; a board that offers no hint stays at Playing and fails.
        for (int h = 0; h < 3 && hinted.canHint(); ++h) {
            ASSERT_TRUE(hinted.hint(rng).given);
            outcome = hinted.inspect().outcome;
        }
        EXPECT_EQ(outcome, Outcome::Won) << id << " by hints";
    }
}

TEST_F(PipeSampleLevels, LevelOneIsSolvedByItsThreeTutorialTaps) {
    PipeBoard b(level(1), 1);
    ASSERT_TRUE(b.tutorialActive());
    // Checking before each tap that the board is not yet won shows that the third tap is needed,
    // not just that three taps suffice.
    for (int piece : {1, 2, 3}) {
        EXPECT_NE(b.inspect().outcome, Outcome::Won);
        EXPECT_EQ(b.tap(piece), TapResult::Turned) << piece;
    }
    EXPECT_EQ(b.inspect().outcome, Outcome::Won);
}

}  // namespace
}  // namespace waterpipe
