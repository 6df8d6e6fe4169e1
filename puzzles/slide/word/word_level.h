// A word-connecting level from its `LOCALSTC_CharacterData` record (string 1 the wheel letters,
// string 2 the bonus words joined by "|", strings 3-29 the answers) and the answer-box layout from
// the `LOCALSTC_CharacterCustom` record of the answer count. A level no player could finish comes
// back empty with a log line.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace word {

inline constexpr int kMaxLetters = 10;

// Splits at every separator, empty pieces included; "" and "null" give nothing.
std::vector<std::string> splitWords(const std::string& text, char separator);
// The same, each piece read as leading base-10 digits (0 for a non-number).
std::vector<int> splitInts(const std::string& text, char separator);

struct Level {
    std::string letters;
    std::vector<std::string> bonus;
    std::vector<std::string> answers;

    bool empty() const { return answers.empty(); }
};

// Valid when there are 2 to 10 wheel letters and at least one answer, and every answer has 2 to 10
// letters and can be spelled from the wheel (each wheel letter used at most once).
Level parseLevel(const std::array<std::string, 30>& strings, int levelId);
bool spellable(const std::string& word, const std::string& letters);

struct BoxRow {
    int answer = 0;  // answer index, from 1
    double x = 0;    // centre of its first box on the answer panel
    double y = 0;
};

struct Layout {
    int columns = 0;  // k: 1, 2 or 3; 0 shows no boxes
    double scale = 1;
    double gap = 0;
    double rowStep = 0;
    double firstY = 0;
    std::vector<BoxRow> rows;  // the answers that have boxes
};

// The layout string (up to three column counts), q = trunc(A x 1.68) and p = B of the custom record.
Layout layoutBoxes(const std::vector<std::string>& answers, const std::string& columns, int a, int b);

}  // namespace word
