/*
 * Turns the raw strings of a level record into a checked Level and works out where the answer
 * boxes go. The split helpers serve both this parsing and the saved texts of the board. parseLevel
 * enforces what the board relies on, such as distinct answers that the wheel can spell, and gives
 * back an empty level if a check fails. layoutBoxes is separate arithmetic that needs only the
 * answers and three layout values.
 */
#include "puzzles/slide/word/word_level.h"

#include <algorithm>
#include <cstdlib>

#include "puzzles/common/model_log.h"

namespace word {

// Empty pieces are kept, so "7|||" gives four parts and positions stay meaningful. Empty text and
// the word null give no parts at all.
std::vector<std::string> splitWords(const std::string& text, char separator) {
    std::vector<std::string> out;
    if (text.empty() || text == "null") return out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        out.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}

std::vector<int> splitInts(const std::string& text, char separator) {
    std::vector<int> out;
    for (const std::string& piece : splitWords(text, separator)) {
        // A piece that is not a number becomes 0 and keeps its place. Clamping comes before the
        // narrowing to int, so huge values cannot overflow it.
        const long v = std::strtol(piece.c_str(), nullptr, 10);
        out.push_back(static_cast<int>(std::clamp(v, -1000000L, 1000000L)));
    }
    return out;
}

bool spellable(const std::string& w, const std::string& letters) {
    std::string pool = letters;
    for (char c : w) {
        const std::size_t at = pool.find(c);
        if (at == std::string::npos) return false;
        // Each letter is used up once matched, so NOON cannot be spelled from a wheel with a
        // single N.
        pool.erase(at, 1);
    }
    return true;
}

Level parseLevel(const std::array<std::string, 30>& strings, int levelId) {
    auto reject = [levelId](const char* why) {
        puzzles::logWarn("word connect: level ", levelId, ": ", why, "; the level stays empty");
        return Level{};
    };
    Level level;
    level.letters = strings[0];
    if (level.letters.size() < 2 || level.letters.size() > kMaxLetters)
        return reject("the wheel needs 2 to 10 letters");
    level.bonus = splitWords(strings[1], '|');
    // Empty slots are skipped, so answer numbers follow the filled slots and not the slot index.
    for (std::size_t i = 2; i <= 28; ++i) {
        if (!strings[i].empty()) level.answers.push_back(strings[i]);
    }
    if (level.answers.empty()) return reject("there is no answer");
    for (const std::string& a : level.answers) {
        // The upper limit also keeps letter indices within 0 to 9, which the hint tags need for
        // their last digit.
        if (a.size() < 2 || a.size() > kMaxLetters) return reject("an answer is not 2 to 10 letters long");
        if (!spellable(a, level.letters)) return reject("an answer cannot be spelled from the wheel");
    }
    // The board ends the game by comparing the number of found words with the number of answers. A
    // repeated answer could be found only once, so that count would never be reached.
    for (std::size_t i = 0; i < level.answers.size(); ++i) {
        if (std::find(level.answers.begin() + static_cast<long>(i) + 1, level.answers.end(),
                      level.answers[i]) != level.answers.end())
            return reject("an answer is listed twice");
    }
    // A word listed as both answer and bonus word counts as the answer, or the level could not be won.
    const auto isAnswer = [&level](const std::string& w) {
        return std::find(level.answers.begin(), level.answers.end(), w) != level.answers.end();
    };
    const auto before = level.bonus.size();
    level.bonus.erase(std::remove_if(level.bonus.begin(), level.bonus.end(), isAnswer), level.bonus.end());
    if (level.bonus.size() != before)
        puzzles::logWarn("word connect: level ", levelId,
                         ": a bonus word is also an answer; it counts as the answer");
    return level;
}

// Gives the centre of the first box of each row, with y falling from row to row. Without a
// non-zero column count the result has no rows.
Layout layoutBoxes(const std::vector<std::string>& answers, const std::string& columns, int a, int b) {
    constexpr double kWidth = 1012;
    const double q = static_cast<double>(static_cast<long>(a * 1.68));
    const double p = b;
    Layout out;
    const std::vector<int> ints = splitInts(columns, '|');
    int k = 0;
    // Columns are then filled from the first k counts, so zeros belong at the end: "3|2|0" gives
    // two columns, holding answers 1 to 3 and 4 to 5.
    for (std::size_t i = 0; i < ints.size() && i < 3; ++i) k += ints[i] != 0 ? 1 : 0;
    if (k < 1 || k > 3) return out;
    out.columns = k;
    std::array<std::vector<int>, 3> column;  // answer indices per column
    std::size_t next = 0;
    for (int c = 0; c < k; ++c) {
        for (int n = 0; n < std::max(ints[static_cast<std::size_t>(c)], 0) && next < answers.size(); ++n) {
            column[static_cast<std::size_t>(c)].push_back(static_cast<int>(++next));
        }
    }
    const int rows = static_cast<int>(std::max(column[0].size(), column[1].size()));
    static constexpr double kY0[] = {369.8, 492.56, 564.8, 591.68, 605.12, 635.36, 635.36};
    static constexpr double kStep[] = {257.04, 257.04, 201.6, 151.2, 120.96, 114.24, 94.08};
    // Three rows start at 564.8 and step by 201.6, giving 564.8, 363.2 and 161.6.
    if (rows >= 1 && rows <= 7) {
        out.firstY = kY0[rows - 1];
        out.rowStep = kStep[rows - 1];
    }
    // The last answer stands for the width of its column, which fits when no earlier answer there
    // is longer.
    auto lastLength = [&](int c) {
        const auto& col = column[static_cast<std::size_t>(c)];
        return col.empty() ? 0.0
                           : static_cast<double>(answers[static_cast<std::size_t>(col.back() - 1)].size());
    };
    std::array<double, 3> x{0, 0, 0};
    if (k == 2) {
        const double l1 = lastLength(0), l2 = lastLength(1);
        // Solves for the box size that fills the width. With two four-letter columns, b 10 and q
        // 16, e is (1012 - 80 - 48) / 8 = 110.5; the second column starts at 524 and ends at 996,
        // leaving 16 on the right.
        const double e = (kWidth - p * (l1 + l2) - 3 * q) / (l1 + l2);
        out.scale = e / 200;
        x = {q, e * l1 + p * (l1 + 1) + 2 * q, 0};
    } else if (k == 3) {
        const double l1 = lastLength(0), l2 = lastLength(1), l3 = lastLength(2);
        const double e = (kWidth - p * (l1 + l2 + l3 + 1) - 4 * q) / (l1 + l2 + l3);
        out.scale = e / 200;
        x = {q, e * l1 + p * (l1 + 1) + 2 * q, e * (l1 + l2) + p * (l1 + l2 + 2) + 3 * q};
    }
    double e = out.scale * 200;
    out.gap = p;
    // A single column takes its scale from the row count and word length instead of the width.
    // With five or more answers the default scale and the gap b stay.
    if (k == 1) {
        const std::size_t n = column[0].size();
        const double last = lastLength(0);
        if (n == 1 || n == 2) {
            out.scale = last <= 4 ? 1 : 0.9;
            out.gap = last <= 4 ? 13 : 10;
        } else if (n == 3) {
            out.scale = last <= 5 ? 0.9 : 0.74;
            out.gap = 10;
        } else if (n == 4) {
            out.scale = 0.68;
            out.gap = 10;
        }
        e = out.scale * 200;
    }
    if (rows > 7) {
        // Shares the height left over equally above, between and below the rows. Eight rows of
        // size 54 give f = (711 - 432) / 9 = 31, a step of 85 and a first centre at 663.
        const double f = (711 - rows * e) / (rows + 1);
        out.rowStep = e + f;
        out.firstY = 726 - f - e / 2 - 5;
    }
    for (int c = 0; c < k; ++c) {
        const auto& col = column[static_cast<std::size_t>(c)];
        for (std::size_t j = 0; j < col.size(); ++j) {
            const double letters = static_cast<double>(answers[static_cast<std::size_t>(col[j] - 1)].size());
            const double y = out.firstY - static_cast<double>(j) * out.rowStep;
            // A single column centres each row on its own: three letters at size 200 and gap 13
            // start at 506 - 213 = 293. Several columns align their rows on the left edge instead.
            const double first = k == 1 ? kWidth / 2 - (letters - 1) * (e + out.gap) / 2
                                        : x[static_cast<std::size_t>(c)] + e / 2;
            out.rows.push_back({col[j], first, y});
        }
    }
    return out;
}

}  // namespace word
