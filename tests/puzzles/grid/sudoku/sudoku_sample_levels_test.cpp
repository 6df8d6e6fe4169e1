// The shipped number-grid levels: well-formed records, a valid solved grid, a unique solution from the
// givens, and the cells the tutorials of levels 1 and 2 use.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/grid/sudoku/sudoku_board.h"

namespace sudoku {
namespace {

// Reads the level table into a map keyed by record id. Problems are reported with ADD_FAILURE,
// which marks the test as failed but lets it run on, so a caller can get an empty map or one that
// lacks the malformed records.
std::map<int, SudokuRecord> loadRecords() {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/LOCALSTC_Sudu.json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::map<int, SudokuRecord> records;
    if (doc.HasParseError() || !doc.IsArray()) {
        ADD_FAILURE() << "LOCALSTC_Sudu.json is not a JSON array";
        return records;
    }
    for (const rapidjson::Value& r : doc.GetArray()) {
        // Fields: id, nine givens, an int, nine blank solutions, an int.
        bool ok = r.IsArray() && r.Size() == 21 && r[0].IsInt() && r[10].IsInt() && r[20].IsInt();
        // Testing ok first ends the loop at the first bad field, and it also keeps r[i] from being
        // read when the size check above has failed. Index 10 is let through because it is an int,
        // which was checked already.
        for (rapidjson::SizeType i = 1; ok && i <= 19; ++i) ok = i == 10 || r[i].IsString();
        if (!ok) {
            ADD_FAILURE() << "malformed record " << records.size();
            continue;
        }
        SudokuRecord rec;
        // Givens go to strings 0 to 8 and solutions to 9 to 17. The solutions start at field 11,
        // one further on, because the int at field 10 lies between the two groups; neither int
        // after the id is kept.
        for (rapidjson::SizeType i = 0; i < 9; ++i) {
            rec.strings[i] = r[i + 1].GetString();
            rec.strings[i + 9] = r[i + 11].GetString();
        }
        // emplace leaves the first record in place when an id comes twice, so the later one is
        // dropped and reported.
        EXPECT_TRUE(records.emplace(r[0].GetInt(), rec).second) << "duplicate id " << r[0].GetInt();
    }
    return records;
}

std::vector<int> shippedLevelIds() {
    std::vector<int> ids;
    for (int id = 1; id <= 10; ++id) ids.push_back(id);         // difficulties 0 and 1, five levels each
    for (int id = 10001; id <= 10010; ++id) ids.push_back(id);  // daily challenge
    return ids;
}

// True when v is absent from the row, the column and the 3x3 box of the cell. The cell itself is
// scanned too, so it must be 0 when this is called. For cell 40, r and c are both 4, and the box
// starts at row 4 / 3 * 3 = 3, column 3.
bool fits(const std::array<int, kCells>& g, int cell, int v) {
    const int r = cell / 9, c = cell % 9;
    for (int i = 0; i < 9; ++i) {
        if (g[static_cast<std::size_t>(cellIndex(r, i))] == v ||
            g[static_cast<std::size_t>(cellIndex(i, c))] == v)
            return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            if (g[static_cast<std::size_t>(cellIndex(r / 3 * 3 + i, c / 3 * 3 + j))] == v) return false;
        }
    }
    return true;
}

// Number of completions of `g`, counted up to `limit`.
int countSolutions(std::array<int, kCells>& g, int limit) {
    int cell = 0;
    while (cell < kCells && g[static_cast<std::size_t>(cell)] != 0) ++cell;
    // A grid with no empty cell counts as one completion without a look at its digits, since each
    // digit placed here has already passed fits().
    if (cell == kCells) return 1;
    int n = 0;
    for (int v = 1; v <= 9 && n < limit; ++v) {
        if (!fits(g, cell, v)) continue;
        g[static_cast<std::size_t>(cell)] = v;
        // Passing on what is left of the limit stops the search early: with limit 2 and one
        // completion found, the deeper calls look for one more at most.
        n += countSolutions(g, limit - n);
        // Undoing the digit lets the next candidate be tested and hands the caller's grid back
        // unchanged.
        g[static_cast<std::size_t>(cell)] = 0;
    }
    return n;
}

class SudokuSampleLevels : public ::testing::Test {
  protected:
    // The table is parsed once for the suite and shared by its tests, which only read it.
    static void SetUpTestSuite() { records_ = new std::map<int, SudokuRecord>(loadRecords()); }
    static void TearDownTestSuite() {
        delete records_;
        records_ = nullptr;
    }
    // An unknown id gives the parser a null record. The pointers go straight into records_, which
    // no test changes while a level is parsed.
    static SudokuLevel level(int id) {
        return parseSudokuLevel(id, [](int rid) -> const SudokuRecord* {
            auto it = records_->find(rid);
            return it == records_->end() ? nullptr : &it->second;
        });
    }
    static std::map<int, SudokuRecord>* records_;
};
std::map<int, SudokuRecord>* SudokuSampleLevels::records_ = nullptr;

TEST_F(SudokuSampleLevels, EveryRecordBelongsToAShippedLevel) {
    std::map<int, int> perLevel;
    // Nine record ids make up one level: ids 1 to 9 give 1, ids 10 to 18 give 2, and ids 90001 to
    // 90009 give 10001.
    for (const auto& [id, rec] : *records_) ++perLevel[(id + 8) / 9];
    std::vector<int> levels;
    for (auto [lv, count] : perLevel) {
        levels.push_back(lv);
        EXPECT_EQ(count, 9) << "level " << lv;
    }
    // The map is walked in ascending order, so the collected levels can be compared directly with
    // the ascending shipped list.
    EXPECT_EQ(levels, shippedLevelIds());
}

TEST_F(SudokuSampleLevels, EveryLevelHasOneSolutionAndItIsStored) {
    for (int id : shippedLevelIds()) {
        const SudokuLevel lv = level(id);
        ASSERT_TRUE(lv.valid()) << id;
        ASSERT_FALSE(lv.blanks.empty()) << id;
        std::array<int, kCells> grid = lv.givens;
        // A limit of 2 is enough to tell one solution from several, and far cheaper than counting
        // them all.
        EXPECT_EQ(countSolutions(grid, 2), 1) << id;
        // The stored solution completes the grid without a repeat in any unit.
        std::array<int, kCells> full = lv.givens;
        for (std::size_t k = 0; k < lv.blanks.size(); ++k) {
            // The cell is emptied before the check because fits() would otherwise find the digit
            // in its own cell. Digits stay in once checked, so each later blank is compared with
            // the earlier ones as well as the givens.
            full[static_cast<std::size_t>(lv.blanks[k])] = 0;
            EXPECT_TRUE(fits(full, lv.blanks[k], lv.solution[k])) << id << " blank " << k;
            full[static_cast<std::size_t>(lv.blanks[k])] = lv.solution[k];
        }
        // Entering it wins.
        SudokuBoard b(lv, restoreProgress(id, lv, SavedProgress{}));
        PressResult last = PressResult::Ignored;
        // Only the result of the last press is kept, so the win has to come with the digit that
        // fills the final blank.
        for (std::size_t k = 0; k < lv.blanks.size(); ++k) {
            b.select(lv.blanks[k] / 9, lv.blanks[k] % 9);
            last = b.press(lv.solution[k]);
        }
        EXPECT_EQ(last, PressResult::Won) << id;
    }
}

TEST_F(SudokuSampleLevels, TutorialCells) {
    const SudokuLevel one = level(1);
    // Gives the solution digit of a cell, or -1 when the cell is not a blank. A result above 0
    // therefore also proves that the player can fill the cell the tutorial points at.
    const auto at = [](const SudokuLevel& lv, int row, int col) {
        auto it = std::find(lv.blanks.begin(), lv.blanks.end(), cellIndex(row, col));
        return it == lv.blanks.end() ? -1 : lv.solution[static_cast<std::size_t>(it - lv.blanks.begin())];
    };
    EXPECT_EQ(at(one, 3, 3), 6);
    EXPECT_GT(at(one, 3, 5), 0);
    EXPECT_GT(at(level(2), 4, 1), 0);
}

}  // namespace
}  // namespace sudoku
