// The word-connecting play model: the wheel order, the letters chosen by a swipe (with step back),
// the answer check and its feedback kind, the combo counter, found answers and bonus words, the hint
// letters and the saved progress text.
//
// A layer drives it like this and keeps no rule of its own:
//   - build: Board(level, random, newest, savedText) after the record is parsed; place the wheel tiles by
//     wheel() and the boxes by layoutBoxes(...); a box shows its letter when found(answer) and a
//     faint letter when hinted(tag).
//   - touch began/moved: touchTile(index of the wheel tile under the finger); refresh the preview
//     word from chosenWord() when the count changes.
//   - touch ended: r = check(); show r.kind's colour and sound, the message r.text, reveal r.answer,
//     fly r.bonus to the button, and run the win sequence when gameOver(). Then store
//     progressText() when newest.
//   - hint button: hint() gives the tags to show; reset button: shuffle the tile positions.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "puzzles/common/random_source.h"
#include "puzzles/slide/word/word_level.h"

namespace word {

enum class Feedback {
    Wrong = 0,  // wrong word, or a length no word has
    NewAnswer = 1,
    OldAnswer = 2,
    NewBonus = 3,
    OldBonus = 4,
    Shake = 5,  // a one-letter miss: the tiles shake, no colour and no sound
};

struct Check {
    Feedback kind = Feedback::Shake;
    int text = 0;    // localised text id for the message strip, 0 for none
    int answer = 0;  // answer index (from 1) revealed by a new answer
    int sound = 0;   // "gmqz_sound%d" number, 0 for none
    bool shake = false;
};

// The wheel and the shuffle button shuffle with puzzles::shuffleWithCRandom (Fisher-Yates over the
// C library generator).

class Board {
  public:
    Board(const Level& level, puzzles::RandomSource& random, bool newest, const std::string& savedText = "",
          int levelId = 0, const std::vector<std::string>& countedBefore = {});

    bool empty() const { return level_.empty(); }
    const Level& level() const { return level_; }
    // Wheel order: wheel()[i] is the index into the level's letters shown at wheel position i.
    const std::vector<int>& wheel() const { return wheel_; }
    const std::vector<int>& chosen() const { return chosen_; }
    std::string chosenWord() const;
    int combo() const { return combo_; }
    // The combo counter lives across level builds; a new board takes over the old one's.
    void carryCombo(int combo) { combo_ = combo; }
    bool gameOver() const { return gameOver_; }
    bool found(int answer) const;
    bool hinted(int tag) const;
    const std::vector<std::string>& foundAnswers() const { return foundAnswers_; }
    const std::vector<std::string>& foundBonus() const { return foundBonus_; }
    const std::vector<int>& hintTags() const { return hintTags_; }
    int bonusCounted() const { return bonusCounted_; }

    // A touch over wheel position i: chooses it, or steps back when it is the second-to-last chosen.
    // True when the chosen count changed.
    bool touchTile(int position);
    // Ends the swipe: checks the chosen word (nothing when none is chosen) and clears the choice.
    std::optional<Check> check();
    // Drops the chosen letters without a check (the end of a demonstrated swipe).
    void clearChoice() { chosen_.clear(); }
    // The tags of the faint letters of the first answer with an open first box; empty when none is
    // left, after which hints stop until a rebuild.
    std::vector<int> hint();
    bool hintAvailable() const { return hintAvailable_; }
    // Whether hint() has a letter to show (nothing to give is not charged).
    bool canHint() const;

    // "level id|found answers|found bonus words|hint tags", the lists joined by ",".
    std::string progressText() const;

  private:
    void restore(const std::string& text);
    int nextHintAnswer() const;

    Level level_;
    bool newest_ = false;
    int levelId_ = 0;
    std::vector<int> wheel_;
    std::vector<int> chosen_;
    std::vector<std::string> foundAnswers_;
    std::vector<std::string> foundBonus_;
    std::vector<int> hintTags_;
    int combo_ = 1;
    int bonusCounted_ = 0;
    bool gameOver_ = false;
    bool hintAvailable_ = true;
};

// The record of counted bonus words: "level id:word,word;level id:word", one entry per level. An
// entry that cannot be read is skipped.
std::vector<std::string> countedBonusOf(const std::string& record, int levelId);
// The record with the entry of levelId replaced by the words (dropped when there are none).
std::string withCountedBonus(const std::string& record, int levelId, const std::vector<std::string>& words);

}  // namespace word
