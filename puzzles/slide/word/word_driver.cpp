/*
 * Lets a caller play the word puzzle as plain moves, with no screen. Loading parses a table record
 * and builds a board; moves and hints are then words turned into wheel positions by swipeOf, and
 * apply feeds such positions back through the board's touches and check. The level and the board
 * are set together in start, which the other methods depend on.
 */
#include "puzzles/slide/word/word_driver.h"

namespace word {

bool WordDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const puzzles::TableRecord* r = tables.find("LOCALSTC_CharacterData", levelId);
    if (!r) return false;
    std::array<std::string, 30> strings;
    // A shorter record leaves the remaining strings empty, and parseLevel skips empty answer
    // slots.
    for (std::size_t i = 0; i < strings.size() && i < r->strings.size(); ++i) strings[i] = r->strings[i];
    return start(parseLevel(strings, levelId), levelId);
}

bool WordDriver::start(const Level& level, int levelId) {
    level_ = level;
    levelId_ = levelId;
    // The generator can be local because the board uses it only while being built. With newest
    // passed as false, bonus swipes are judged as misses.
    puzzles::SeededRandom random(static_cast<std::uint32_t>(levelId));
    board_ = std::make_unique<Board>(level_, random, false, "", levelId_);
    return !board_->empty();
}

// Marks used tiles so that a repeated letter takes a second tile. On a wheel reading ONNO, NOON
// gives positions 1, 0, 3, 2.
std::vector<int> WordDriver::swipeOf(const std::string& w) const {
    std::vector<int> positions;
    const std::vector<int>& wheel = board_->wheel();
    std::vector<bool> used(wheel.size(), false);
    for (char c : w) {
        bool placed = false;
        for (std::size_t i = 0; i < wheel.size() && !placed; ++i) {
            const auto letter = static_cast<std::size_t>(wheel[i]);
            if (used[i] || letter >= level_.letters.size() || level_.letters[letter] != c) continue;
            used[i] = true;
            positions.push_back(static_cast<int>(i));
            placed = true;
        }
        if (!placed) return {};
    }
    return positions;
}

std::vector<puzzles::Move> WordDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (!board_ || board_->gameOver()) return out;
    for (const std::vector<std::string>* list : {&level_.answers, &level_.bonus}) {
        for (const std::string& w : *list) {
            std::vector<int> swipe = swipeOf(w);
            if (!swipe.empty()) out.push_back({std::move(swipe)});
        }
    }
    const int n = static_cast<int>(board_->wheel().size());
    // Both orders count as separate swipes, so five tiles add 20 pairs. A tile paired with itself
    // is left out because apply would refuse it.
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b)
            if (a != b) out.push_back({{a, b}});
    return out;
}

// True means the swipe was checked, not that its word was right. A touch that changes nothing
// rejects the move, and the choice is cleared so its letters do not leak into the next one.
bool WordDriver::apply(const puzzles::Move& move) {
    if (!board_ || board_->gameOver() || move.values.empty()) return false;
    for (int position : move.values) {
        if (!board_->touchTile(position)) {
            board_->clearChoice();
            return false;
        }
    }
    return board_->check().has_value();
}

std::optional<puzzles::Move> WordDriver::hint() {
    // Asking canHint first matters: calling the board's hint() with nothing left would switch its
    // hints off.
    if (!board_ || !board_->canHint()) return std::nullopt;
    const std::vector<int> tags = board_->hint();
    if (tags.empty()) return std::nullopt;
    // Tag 20 belongs to answer 2, which is index 1 here.
    const std::size_t answer = static_cast<std::size_t>(tags.front() / 10 - 1);
    if (answer >= level_.answers.size()) return std::nullopt;
    std::vector<int> swipe = swipeOf(level_.answers[answer]);
    if (swipe.empty()) return std::nullopt;
    return puzzles::Move{std::move(swipe)};
}

std::vector<puzzles::Move> WordDriver::solution() const {
    std::vector<puzzles::Move> out;
    for (const std::string& w : level_.answers) out.push_back({swipeOf(w)});
    return out;
}

std::string WordDriver::state() const {
    if (!board_) return "";
    std::string s;
    // Indices are written without separators; a parsed wheel has at most ten letters, so each is
    // one digit.
    for (int p : board_->wheel()) s += std::to_string(p);
    s += " answers";
    for (const std::string& w : board_->foundAnswers()) s += " " + w;
    s += " bonus";
    for (const std::string& w : board_->foundBonus()) s += " " + w;
    s += " hints";
    for (int t : board_->hintTags()) s += " " + std::to_string(t);
    s += " combo " + std::to_string(board_->combo());
    return s + (board_->gameOver() ? " won" : "");
}

}  // namespace word
