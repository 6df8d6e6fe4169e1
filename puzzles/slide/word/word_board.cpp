/*
 * Runs one level of the word puzzle: swiped wheel positions become a word, the word is compared
 * with the level's answers and bonus words, and the result moves the combo, the found lists and
 * the end of the game. Construction restores saved progress, adds bonus words counted earlier,
 * then shuffles the wheel. After that touchTile collects positions and check consumes them, once
 * per swipe. Hints and the saved text share one tag numbering, ten times the answer number plus
 * the letter index. The free functions at the end read and rewrite a separate record of bonus
 * words per level.
 */
#include "puzzles/slide/word/word_board.h"

#include "puzzles/common/model_log.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <numeric>

namespace word {
namespace {

std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? "," : "") + items[i];
    return out;
}

}  // namespace

// An empty level returns early with no wheel, so touchTile refuses each position and check has
// nothing to judge. The random source is used only during construction and is not kept.
Board::Board(const Level& level, puzzles::RandomSource& random, bool newest, const std::string& savedText,
             int levelId, const std::vector<std::string>& countedBefore)
    : level_(level), newest_(newest), levelId_(levelId) {
    if (level_.empty()) return;
    // This must run before the words of countedBefore are added: restore takes a bonus word
    // already in foundBonus_ for a duplicate and would discard the whole saved progress.
    restore(savedText);
    // Counted on an earlier play of this level: found before, never counted again.
    for (const std::string& w : countedBefore) {
        if (std::find(level_.bonus.begin(), level_.bonus.end(), w) != level_.bonus.end() &&
            std::find(foundBonus_.begin(), foundBonus_.end(), w) == foundBonus_.end())
            foundBonus_.push_back(w);
    }
    wheel_.resize(level_.letters.size());
    std::iota(wheel_.begin(), wheel_.end(), 0);
    // Shuffle until the letters read differently; a wheel whose letters are all the same cannot.
    const bool varied = std::adjacent_find(level_.letters.begin(), level_.letters.end(),
                                           std::not_equal_to<>()) != level_.letters.end();
    auto spelled = [&] {
        std::string s;
        for (int i : wheel_) s += level_.letters[static_cast<std::size_t>(i)];
        return s;
    };
    // Equal letters can trade places without changing the reading, so the test compares the
    // spelled text and not the indices. For AAB, swapping the two A tiles still reads AAB and the
    // loop shuffles again.
    while (varied) {
        puzzles::shuffleWithCRandom(wheel_, random);
        if (spelled() != level_.letters) break;
    }
    gameOver_ = foundAnswers_.size() >= level_.answers.size();
}

// A bad entry in one list clears all three, so no half-read progress stays behind. Text saved for
// another level is ignored without a warning.
void Board::restore(const std::string& text) {
    if (text.empty()) return;
    const std::vector<std::string> parts = splitWords(text, '|');
    if (parts.size() != 4) {
        puzzles::logWarn("word connect: saved progress \"", text, "\" is not four parts; it is discarded");
        return;
    }
    if (std::strtol(parts[0].c_str(), nullptr, 10) != levelId_) return;
    auto discard = [&](const char* why) {
        puzzles::logWarn("word connect: saved progress of level ", levelId_, " discarded: ", why);
        foundAnswers_.clear();
        foundBonus_.clear();
        hintTags_.clear();
    };
    auto listed = [](const std::vector<std::string>& list, const std::string& w) {
        return std::find(list.begin(), list.end(), w) != list.end();
    };
    for (const std::string& w : splitWords(parts[1], ',')) {
        if (!listed(level_.answers, w) || listed(foundAnswers_, w))
            return discard("an answer it names is not open");
        foundAnswers_.push_back(w);
    }
    for (const std::string& w : splitWords(parts[2], ',')) {
        if (!listed(level_.bonus, w) || listed(foundBonus_, w))
            return discard("a bonus word it names is not open");
        foundBonus_.push_back(w);
    }
    for (const std::string& piece : splitWords(parts[3], ',')) {
        char* end = nullptr;
        const long tag = std::strtol(piece.c_str(), &end, 10);
        const long a = tag / 10;
        // The range tests must come before the index into answers, which relies on them. Tag 23
        // means answer 2, letter index 3, so that answer needs at least four letters; tag 5 gives
        // answer 0 and is refused.
        if (piece.empty() || *end != '\0' || a < 1 || a > static_cast<long>(level_.answers.size()) ||
            tag % 10 >= static_cast<long>(level_.answers[static_cast<std::size_t>(a - 1)].size()) ||
            hinted(static_cast<int>(tag)))
            return discard("a hint tag is not a box of the level");
        hintTags_.push_back(static_cast<int>(tag));
    }
    // The progress of a won level (a replay from the level-complete popup) starts the level afresh:
    // restored as finished it could never end. Its bonus words stay found: they have been counted.
    if (foundAnswers_.size() >= level_.answers.size()) {
        foundAnswers_.clear();
        hintTags_.clear();
    }
}

// Each chosen position goes through the wheel to a letter index. With letters CAT and wheel
// {2,0,1}, choosing positions 1, 2, 0 gives indices 0, 1, 2 and the word CAT.
std::string Board::chosenWord() const {
    std::string w;
    for (int p : chosen_) w += level_.letters[static_cast<std::size_t>(wheel_[static_cast<std::size_t>(p)])];
    return w;
}

// Compares by text, so it relies on the answers being distinct. Numbers outside 1 to the answer
// count are simply not found.
bool Board::found(int answer) const {
    if (answer < 1 || answer > static_cast<int>(level_.answers.size())) return false;
    const std::string& w = level_.answers[static_cast<std::size_t>(answer - 1)];
    return std::find(foundAnswers_.begin(), foundAnswers_.end(), w) != foundAnswers_.end();
}

bool Board::hinted(int tag) const {
    return std::find(hintTags_.begin(), hintTags_.end(), tag) != hintTags_.end();
}

// With 3, 1, 4 chosen, touching 1 drops 4, while touching 4 or 3 changes nothing. A finger resting
// on the last tile can therefore report it again and again.
bool Board::touchTile(int position) {
    if (gameOver_ || position < 0 || position >= static_cast<int>(wheel_.size())) return false;
    const auto at = std::find(chosen_.begin(), chosen_.end(), position);
    if (at == chosen_.end()) {
        chosen_.push_back(position);
        return true;
    }
    if (chosen_.size() >= 2 && *at == chosen_[chosen_.size() - 2]) {
        chosen_.pop_back();
        return true;
    }
    return false;
}

std::optional<Check> Board::check() {
    if (gameOver_ || chosen_.empty()) return std::nullopt;
    const std::string w = chosenWord();
    // The word is built first because chosenWord reads chosen_. Clearing ahead of the branches
    // leaves an empty choice for the next swipe whatever the outcome.
    chosen_.clear();
    Check r;
    auto sameLength = [&](const std::vector<std::string>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const std::string& s) { return s.size() == w.size(); });
    };
    if (w.size() >= 2 && !sameLength(level_.answers) && !sameLength(level_.bonus)) {
        combo_ = 0;
        return Check{Feedback::Wrong, 62, 0, 56, false};
    }
    const auto answerAt = std::find(level_.answers.begin(), level_.answers.end(), w);
    // Bonus words are recognised only when newest_ is set; otherwise they fall through and end as
    // a miss.
    if (newest_) {
        if (std::find(foundBonus_.begin(), foundBonus_.end(), w) != foundBonus_.end()) {
            combo_ = 0;
            return Check{Feedback::OldBonus, 61, 0, 0, false};
        }
        if (std::find(level_.bonus.begin(), level_.bonus.end(), w) != level_.bonus.end()) {
            foundBonus_.push_back(w);
            ++bonusCounted_;
            combo_ = std::min(combo_ + 1, 5);
            return Check{Feedback::NewBonus, 0, 0, 60, false};
        }
    }
    if (answerAt != level_.answers.end()) {
        if (std::find(foundAnswers_.begin(), foundAnswers_.end(), w) != foundAnswers_.end()) {
            combo_ = 0;
            return Check{Feedback::OldAnswer, 60, 0, 0, false};
        }
        foundAnswers_.push_back(w);
        r.kind = Feedback::NewAnswer;
        r.answer = static_cast<int>(answerAt - level_.answers.begin()) + 1;
        // The combo before this answer picks the sound: 0 or 1 gives 60, 2 gives 61, and the cap
        // of 5 gives 64. It must be read before the increase below.
        r.sound = combo_ < 2 ? 60 : 59 + combo_;
        combo_ = std::min(combo_ + 1, 5);
        gameOver_ = foundAnswers_.size() >= level_.answers.size();
        return r;
    }
    r.shake = true;
    if (w.size() >= 2) {
        combo_ = 0;
        r.kind = Feedback::Wrong;
        r.sound = 56;
    }
    return r;
}

// The first box stands for the whole answer, because hint() tags every letter of an answer
// together. An answer once hinted is passed over even while it is still not found.
int Board::nextHintAnswer() const {
    if (!hintAvailable_ || gameOver_) return 0;
    for (int a = 1; a <= static_cast<int>(level_.answers.size()); ++a) {
        if (!found(a) && !hinted(10 * a)) return a;
    }
    return 0;
}

bool Board::canHint() const {
    return nextHintAnswer() != 0;
}

std::vector<int> Board::hint() {
    std::vector<int> tags;
    const int a = nextHintAnswer();
    if (a == 0) {
        // Zero also comes back when the game is over, so the flag drops only if the unfinished
        // level has run out of answers to hint.
        if (!gameOver_) hintAvailable_ = false;
        return tags;
    }
    const std::string& w = level_.answers[static_cast<std::size_t>(a - 1)];
    for (int m = 0; m < static_cast<int>(w.size()); ++m) {
        // Restored progress may hold some later letters without the first, and those are not
        // tagged twice. Untouched answer 2 with three letters gives 20, 21, 22.
        if (!hinted(10 * a + m)) {
            hintTags_.push_back(10 * a + m);
            tags.push_back(10 * a + m);
        }
    }
    return tags;
}

// Must stay readable by restore, which needs exactly four parts; an empty list still keeps its
// bars, as in "7|CAT||20,21". The combo is not saved.
std::string Board::progressText() const {
    std::string tags;
    for (std::size_t i = 0; i < hintTags_.size(); ++i) tags += (i ? "," : "") + std::to_string(hintTags_[i]);
    return std::to_string(levelId_) + "|" + join(foundAnswers_) + "|" + join(foundBonus_) + "|" + tags;
}

// The first entry whose whole id reads as levelId wins. From "12:ACE,ARC;13:OAR", level 12 gives
// ACE and ARC.
std::vector<std::string> countedBonusOf(const std::string& record, int levelId) {
    for (const std::string& entry : splitWords(record, ';')) {
        const std::size_t colon = entry.find(':');
        if (colon == std::string::npos || colon == 0) continue;
        const std::string id = entry.substr(0, colon);
        char* end = nullptr;
        const long n = std::strtol(id.c_str(), &end, 10);
        if (*end != '\0' || n != levelId) continue;
        std::vector<std::string> words;
        for (const std::string& w : splitWords(entry.substr(colon + 1), ','))
            if (!w.empty()) words.push_back(w);
        return words;
    }
    return {};
}

// Replaces the entry and does not merge it, so words must hold the full list for the level. The
// new entry goes to the end.
std::string withCountedBonus(const std::string& record, int levelId, const std::vector<std::string>& words) {
    std::vector<std::string> kept;
    const std::string own = std::to_string(levelId) + ":";
    for (const std::string& entry : splitWords(record, ';')) {
        // The colon is part of the compared prefix, so level 1 does not remove the entry of level
        // 12.
        if (entry.empty() || entry.compare(0, own.size(), own) == 0) continue;
        kept.push_back(entry);
    }
    if (!words.empty()) kept.push_back(own + join(words));
    std::string out;
    for (std::size_t i = 0; i < kept.size(); ++i) out += (i ? ";" : "") + kept[i];
    return out;
}

}  // namespace word
