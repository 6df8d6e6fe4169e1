/*
 * Plays small word levels on a Board and checks what comes back. A test builds the board from a
 * level and a seeded random source, touches wheel positions to choose letters, and submits them
 * with check(), whose feedback or effect on the board is compared. Since the wheel is shuffled,
 * most words go through spell(), which looks up the positions first. Later tests feed progress
 * text and counted-bonus records into the constructor and look at the state a new board starts
 * with.
 */
#include "puzzles/slide/word/word_board.h"

#include <gtest/gtest.h>

#include "puzzles/common/random_source.h"

namespace word {
namespace {

// RATE is listed both as an answer and as a bonus word on purpose, so the tests can see which role
// wins. The level is filled in by hand because parseLevel would drop RATE from the bonus list.
Level heart() {
    Level l;
    l.letters = "HEART";
    l.answers = {"HEAT", "RATE", "EARTH"};
    l.bonus = {"ART", "RATE"};
    return l;
}

// Chooses the wheel positions that spell the word and checks it.
std::optional<Check> spell(Board& board, const std::string& w) {
    // Marks tiles this word has already taken, so a repeated letter moves on to another tile.
    // Touching the same tile again would leave the selection unchanged or step it back.
    std::vector<bool> used(board.wheel().size(), false);
    for (char c : w) {
        for (std::size_t p = 0; p < board.wheel().size(); ++p) {
            // A wheel entry is an index into the level's letters, not a letter itself, hence the
            // double lookup.
            if (!used[p] && board.level().letters[static_cast<std::size_t>(board.wheel()[p])] == c) {
                used[p] = true;
                board.touchTile(static_cast<int>(p));
                break;
            }
        }
    }
    // Words can be spelled one after another on the same board only because check() leaves no
    // tiles chosen for the next one.
    return board.check();
}

TEST(WordBoardTest, WheelOrderAlwaysDiffersAndAllSameLettersStillBuild) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        puzzles::SeededRandom rng(seed);
        Board board(heart(), rng, false);
        std::string s;
        for (int i : board.wheel()) s += board.level().letters[static_cast<std::size_t>(i)];
        EXPECT_NE(s, "HEART");
    }
    puzzles::SeededRandom rng;
    Level same;
    // Every order of AAA reads the same, so a shuffle that insisted on a different order would
    // never finish. The constructor has to return here.
    same.letters = "AAA";
    same.answers = {"AA"};
    Board board(same, rng, false);
    EXPECT_EQ(board.wheel().size(), 3u);
}

TEST(WordBoardTest, SelectionStepsBack) {
    puzzles::SeededRandom rng;
    Board board(heart(), rng, false);
    // touchTile returns whether the selection changed, not whether the position exists.
    EXPECT_TRUE(board.touchTile(0));
    EXPECT_TRUE(board.touchTile(1));
    EXPECT_TRUE(board.touchTile(2));
    EXPECT_FALSE(board.touchTile(2));  // still on the last
    EXPECT_TRUE(board.touchTile(1));   // back onto the second-to-last
    EXPECT_EQ(board.chosen(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(board.touchTile(0));
    EXPECT_EQ(board.chosen(), (std::vector<int>{0}));
    // With one tile chosen there is no second-to-last to step back to, so touching it again
    // changes nothing.
    EXPECT_FALSE(board.touchTile(0));
    // HEART gives positions 0 to 4, so 9 is out of range and refused.
    EXPECT_FALSE(board.touchTile(9));
}

TEST(WordBoardTest, Classifier) {
    puzzles::SeededRandom rng;
    struct Case {
        bool newest;
        // Words spelled first on the same board, so that the tested word can count as already
        // found.
        std::vector<std::string> before;
        std::string word;
        Feedback kind;
        int text;
        bool shake;
    };
    const Case cases[] = {
        {false, {}, "HEAT", Feedback::NewAnswer, 0, false},
        {false, {"HEAT"}, "HEAT", Feedback::OldAnswer, 60, false},
        {false, {}, "HE", Feedback::Wrong, 62, false},  // no word of two letters
        {false, {}, "HATE", Feedback::Wrong, 0, true},  // right length, wrong word
        {false, {}, "H", Feedback::Shake, 0, true},     // one letter: shake only
        {false, {}, "ART", Feedback::Wrong, 0, true},   // bonus words count only on the newest level
        {true, {}, "ART", Feedback::NewBonus, 0, false},
        {true, {"ART"}, "ART", Feedback::OldBonus, 61, false},
        {true, {}, "RATE", Feedback::NewBonus, 0, false},  // answer and bonus: bonus on the newest
        {false, {}, "RATE", Feedback::NewAnswer, 0, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own board, so finds don't leak between cases. The shared random
        // source may give another wheel order each time, which spell() absorbs.
        Board board(heart(), rng, c.newest);
        for (const std::string& w : c.before) spell(board, w);
        const auto r = spell(board, c.word);
        // Stops here on an empty result, because the checks below dereference it.
        ASSERT_TRUE(r) << c.word;
        EXPECT_EQ(r->kind, c.kind) << c.word << " newest " << c.newest;
        EXPECT_EQ(r->text, c.text) << c.word;
        EXPECT_EQ(r->shake, c.shake) << c.word;
    }
}

TEST(WordBoardTest, ComboSoundsClimbAndAMissResetsThem) {
    puzzles::SeededRandom rng;
    Level l;
    l.letters = "ABCDEFG";
    l.answers = {"AB", "BC", "CD", "DE", "EF", "FG", "GA", "AC", "BD"};
    Board board(l, rng, false);
    std::vector<int> sounds;
    for (const char* w : {"AB", "BC", "CD", "DE", "EF", "FG"}) sounds.push_back(spell(board, w)->sound);
    // Each hit in a row raises the sound by one from 60, until it stays at 64 from the fifth hit
    // on.
    EXPECT_EQ(sounds, (std::vector<int>{60, 61, 62, 63, 64, 64}));
    // GB can be spelled and has the length of an answer but is none, so it counts as a miss.
    EXPECT_EQ(spell(board, "GB")->sound, 56);
    sounds.clear();
    for (const char* w : {"GA", "AC", "BD"}) sounds.push_back(spell(board, w)->sound);
    // The climb starts more slowly after a miss: the second hit still sounds 60 and only the third
    // reaches 61, while on a new board the second hit already gives 61.
    EXPECT_EQ(sounds, (std::vector<int>{60, 60, 61}));
}

TEST(WordBoardTest, TheLastAnswerEndsTheGame) {
    puzzles::SeededRandom rng;
    Board board(heart(), rng, false);
    EXPECT_FALSE(board.check());  // nothing chosen
    spell(board, "HEAT");
    spell(board, "RATE");
    EXPECT_FALSE(board.gameOver());
    const auto r = spell(board, "EARTH");
    // Answers are numbered from 1 in list order, so EARTH, the third, gives 3.
    EXPECT_EQ(r->answer, 3);
    EXPECT_TRUE(board.gameOver());
    // Position 0 exists on the wheel, so it is the finished game that refuses the touch.
    EXPECT_FALSE(board.touchTile(0));
}

TEST(WordBoardTest, HintsTakeTheFirstOpenAnswer) {
    puzzles::SeededRandom rng;
    Board board(heart(), rng, false);
    spell(board, "HEAT");
    // A hint tag is the answer number times ten plus the letter position from 0. HEAT is found, so
    // RATE, answer 2, is shown as 20 to 23.
    EXPECT_EQ(board.hint(), (std::vector<int>{20, 21, 22, 23}));
    EXPECT_TRUE(board.hinted(21));
    // RATE is still not found but is already shown, so the next hint passes over it to EARTH.
    EXPECT_EQ(board.hint(), (std::vector<int>{30, 31, 32, 33, 34}));
    // canHint() turns false as soon as nothing is left to show, but hintAvailable() holds until a
    // hint() call has come back empty. The order of these four checks therefore matters.
    EXPECT_TRUE(board.hintAvailable());
    EXPECT_FALSE(board.canHint()) << "nothing left to show";
    EXPECT_TRUE(board.hint().empty());
    EXPECT_FALSE(board.hintAvailable());
}

TEST(WordBoardTest, ProgressRoundTrip) {
    puzzles::SeededRandom rng;
    Board board(heart(), rng, true, "", 8);
    spell(board, "HEAT");
    spell(board, "ART");
    board.hint();
    const std::string text = board.progressText();
    // The four parts are level id, found answers, found bonus words and hint tags, with commas
    // inside a part.
    EXPECT_EQ(text, "8|HEAT|ART|20,21,22,23");

    Board back(heart(), rng, true, text, 8);
    EXPECT_TRUE(back.found(1));
    EXPECT_FALSE(back.found(2));
    EXPECT_EQ(back.foundBonus(), (std::vector<std::string>{"ART"}));
    EXPECT_TRUE(back.hinted(23));

    struct Case {
        const char* why;
        std::string text;
    };
    // In the last row, 99 names an answer 9 that does not exist, and 15 a letter 5 of HEAT, whose
    // positions end at 3.
    const Case ignored[] = {{"other level", "9|HEAT|ART|20"},
                            {"short text", "8|HEAT"},
                            {"words and tags not of this level", "8|HATE,HEAT,HEAT|TAR|99,15,-3"}};
    for (const Case& c : ignored) {
        Board b(heart(), rng, true, c.text, 8);
        EXPECT_TRUE(b.foundBonus().empty()) << c.why;
        EXPECT_FALSE(b.hinted(99)) << c.why;
        EXPECT_FALSE(b.hinted(15)) << c.why;
    }
    // A text that names anything this level does not have is discarded whole, not picked over.
    const Case discarded[] = {
        {"an answer twice", "8|HEAT,HEAT||"},      {"a word that is no answer", "8|HATE,HEAT||"},
        {"a bonus word twice", "8|HEAT|ART,ART|"}, {"a tag past its word", "8|HEAT||24"},
        {"a tag that is no number", "8|HEAT||2x"}, {"five parts", "8|HEAT|||"}};
    // Most of these texts contain a valid HEAT, which would survive if only the bad piece were
    // dropped. Tag 24 fails because the letters of RATE run from 0 to 3.
    for (const Case& c : discarded) {
        Board b(heart(), rng, true, c.text, 8);
        EXPECT_TRUE(b.foundAnswers().empty()) << c.why;
        EXPECT_TRUE(b.foundBonus().empty()) << c.why;
        EXPECT_TRUE(b.hintTags().empty()) << c.why;
    }
}

TEST(WordBoardTest, TheSavedProgressOfAWonLevelStartsItAfreshWithItsBonusWordsCounted) {
    puzzles::SeededRandom rng;
    Board replay(heart(), rng, true, "8|HEAT,RATE,EARTH|ART|20,21", 8);
    EXPECT_FALSE(replay.gameOver());
    EXPECT_TRUE(replay.foundAnswers().empty());
    EXPECT_TRUE(replay.hintTags().empty());
    EXPECT_EQ(spell(replay, "ART")->kind, Feedback::OldBonus);
    // Only bonus words new to this board are counted, so repeating ART adds nothing.
    EXPECT_EQ(replay.bonusCounted(), 0);
    spell(replay, heart().answers.front());
    EXPECT_TRUE(replay.found(1));
}

TEST(WordBoardTest, BonusWordsCountedOnAnEarlierPlayAreFoundBefore) {
    puzzles::SeededRandom rng;
    // Entries are split by semicolons, each a level id, a colon and its words. Only the entry for
    // 8 is used, giving ART and XYZ.
    Board board(heart(), rng, true, "", 8, countedBonusOf("3:ART;8:ART,XYZ;9:RATE", 8));
    EXPECT_EQ(board.foundBonus(), (std::vector<std::string>{"ART"})) << "a word not of the level is dropped";
    EXPECT_EQ(spell(board, "ART")->kind, Feedback::OldBonus);
    EXPECT_EQ(spell(board, "RATE")->kind, Feedback::NewBonus);
    EXPECT_EQ(board.bonusCounted(), 1);

    struct Case {
        std::string record;
        int level;
        std::vector<std::string> words;
        std::string after;  // the record with level 8 set to ART, RATE
    };
    // Ids 18 and 81 show that the whole id must match, not just a digit 8 in it. The rewritten
    // entry moves to the end of the record.
    const Case cases[] = {
        {"", 8, {}, "8:ART,RATE"},
        {"8:ART", 8, {"ART"}, "8:ART,RATE"},
        {"18:TAR;8:ART;81:EAR", 8, {"ART"}, "18:TAR;81:EAR;8:ART,RATE"},
        {"x:ART;:RATE;8;8:", 8, {}, "x:ART;:RATE;8;8:ART,RATE"},  // unreadable entries are kept, not read
        {"8x:ART", 8, {}, "8x:ART;8:ART,RATE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(countedBonusOf(c.record, c.level), c.words) << c.record;
        EXPECT_EQ(withCountedBonus(c.record, 8, {"ART", "RATE"}), c.after) << c.record;
    }
    // The given list replaces the old entry rather than adding to it, so an empty list removes
    // level 8.
    EXPECT_EQ(withCountedBonus("8:ART;9:TEA", 8, {}), "9:TEA");
}

}  // namespace
}  // namespace word
