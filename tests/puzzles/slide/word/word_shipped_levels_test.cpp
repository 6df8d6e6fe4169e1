// The sample word levels of assets/tables/LOCALSTC_CharacterData.json with the layouts of
// LOCALSTC_CharacterCustom.json: every level of game 800 (ids 1-24, challenge 10001-10010) parses, gives
// every answer boxes that stay on the panel without overlapping the next column, and is won by spelling its
// answers on the shuffled wheel.
#include <gtest/gtest.h>

#include <algorithm>

#include "puzzles/common/random_source.h"

#include <fstream>
#include <map>
#include <sstream>

#include <rapidjson/document.h>

#include "build_config.h"
#include "puzzles/slide/word/word_board.h"

namespace word {
namespace {

// Reports no failure itself: a file that can't be opened leaves empty text, which does not parse,
// so callers must check the document before using it.
rapidjson::Document readTable(const char* name) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/" + name);
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    return doc;
}

// Looks for a row of 35 fields whose first is the id and copies the 30 strings after it. The
// result is empty if the table doesn't parse, no row fits or one of those fields is no string.
std::optional<std::array<std::string, 30>> characterRecord(int id) {
    const rapidjson::Document doc = readTable("LOCALSTC_CharacterData.json");
    if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
    for (const auto& r : doc.GetArray()) {
        if (!r.IsArray() || r.Size() != 35 || !r[0].IsInt() || r[0].GetInt() != id) continue;
        std::array<std::string, 30> s;
        for (rapidjson::SizeType i = 0; i < 30; ++i) {
            if (!r[i + 1].IsString()) return std::nullopt;
            // Slot i comes from field i + 1, because field 0 holds the id. The copy also outlives
            // the document, which ends with this function.
            s[i] = r[i + 1].GetString();
        }
        return s;
    }
    return std::nullopt;
}

// One layout row: the column string and the two numbers handed on to layoutBoxes as its last
// arguments.
struct Custom {
    std::string columns;
    int a = 0;
    int b = 0;
};

std::optional<Custom> customRecord(int n) {
    const rapidjson::Document doc = readTable("LOCALSTC_CharacterCustom.json");
    if (doc.HasParseError() || !doc.IsArray()) return std::nullopt;
    for (const auto& r : doc.GetArray()) {
        if (r.IsArray() && r.Size() == 4 && r[0].IsInt() && r[0].GetInt() == n && r[1].IsString() &&
            r[2].IsInt() && r[3].IsInt()) {
            return Custom{r[1].GetString(), r[2].GetInt(), r[3].GetInt()};
        }
    }
    return std::nullopt;
}

// The parameter is a level id, so each level runs and fails as a test of its own.
class WordShippedLevelTest : public ::testing::TestWithParam<int> {};

TEST_P(WordShippedLevelTest, BoxesFitAndSpellingTheAnswersWins) {
    const int id = GetParam();
    const auto rec = characterRecord(id);
    ASSERT_TRUE(rec) << id;
    const Level level = parseLevel(*rec, id);
    ASSERT_FALSE(level.empty());
    for (const std::string& b : level.bonus) EXPECT_TRUE(spellable(b, level.letters)) << b;

    // Layouts are looked up by the number of answers, not by level id, so levels with equally many
    // answers share one.
    const auto custom = customRecord(static_cast<int>(level.answers.size()));
    ASSERT_TRUE(custom);
    const Layout layout = layoutBoxes(level.answers, custom->columns, custom->a, custom->b);
    ASSERT_EQ(layout.rows.size(), level.answers.size());
    // Side length of a box, which is 200 at scale 1.
    const double e = layout.scale * 200;
    for (const BoxRow& row : layout.rows) {
        const double letters =
            static_cast<double>(level.answers[static_cast<std::size_t>(row.answer - 1)].size());
        // Right edge of the last box. For x 126, five letters, side 180 and gap 10 this is 126 + 4
        // * 190 + 90 = 976.
        const double right = row.x + (letters - 1) * (e + layout.gap) + e / 2;
        EXPECT_GE(row.x - e / 2, 0) << row.answer;
        EXPECT_LE(right, 1012) << row.answer;
        EXPECT_GT(row.y - e / 2, 0) << row.answer;
        for (const BoxRow& other : layout.rows) {
            // Only rows at the same height and further right can be hit by this one. The small
            // tolerance absorbs rounding in y.
            if (other.x > row.x && std::abs(other.y - row.y) < 1e-9) {
                EXPECT_LT(right, other.x - e / 2) << row.answer;
            }
        }
    }

    // Seeding with the id repeats the same wheel for a level on every run.
    puzzles::SeededRandom rng(static_cast<unsigned>(id));
    // The board is built as the newest level, where a word that is both answer and bonus would
    // count as a bonus. The NewAnswer check below holds because parseLevel takes answers out of
    // the bonus list.
    Board board(level, rng, true, "", id);
    for (std::size_t k = 0; k < level.answers.size(); ++k) {
        // The game must stay open until the last answer; if it ended early, the touches below
        // would be refused.
        ASSERT_FALSE(board.gameOver());
        const std::string& w = level.answers[k];
        std::vector<bool> used(board.wheel().size(), false);
        for (char c : w) {
            for (std::size_t p = 0; p < used.size(); ++p) {
                if (!used[p] && level.letters[static_cast<std::size_t>(board.wheel()[p])] == c) {
                    used[p] = true;
                    ASSERT_TRUE(board.touchTile(static_cast<int>(p)));
                    break;
                }
            }
        }
        // Read before check(), which ends the selection. A mismatch here points to the touches
        // rather than to the judging of the word.
        ASSERT_EQ(board.chosenWord(), w);
        const auto r = board.check();
        ASSERT_TRUE(r);
        EXPECT_EQ(r->kind, Feedback::NewAnswer) << w;
    }
    EXPECT_TRUE(board.gameOver());
}

// Supplies the test parameters outside any running test, so it returns an empty list for an
// unreadable table instead of asserting.
std::vector<int> shippedIds() {
    std::vector<int> ids;
    const rapidjson::Document doc = readTable("LOCALSTC_CharacterData.json");
    if (doc.IsArray())
        for (const auto& r : doc.GetArray())
            if (r.IsArray() && r.Size() > 0 && r[0].IsInt()) ids.push_back(r[0].GetInt());
    return ids;
}

// Every classic level of game 800 (both difficulties: 12 each) and the ten daily-challenge levels.
TEST(WordShippedLevels, CoverBothDifficultiesAndTheChallenge) {
    // Also catches an empty or shortened table, which would otherwise just produce fewer
    // parameterised tests.
    const std::vector<int> ids = shippedIds();
    for (int id = 1; id <= 24; ++id) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    for (int id = 10001; id <= 10010; ++id) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

INSTANTIATE_TEST_SUITE_P(Levels, WordShippedLevelTest, ::testing::ValuesIn(shippedIds()));

}  // namespace
}  // namespace word
