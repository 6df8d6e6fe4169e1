/*
 * Turns a level's text records into a checked grid and a list of solution steps, and supplies the
 * direction and size rules for board and touch. The reader first collects the rows as written,
 * then copies them into a full rectangle, and last rejects levels that cannot be won. A rejected
 * level comes back empty, which gives a board without a player.
 */
#include "puzzles/grid/sokoban/sokoban_level.h"
#include "util/text_numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "puzzles/common/model_log.h"

namespace sokoban {

namespace {

// The leading decimal number of a cell string; a string without one reads as 0.
int leadingInt(std::string_view s) {
    return text_util::leadingInt(s).value_or(0);
}

int cellValue(std::string_view s) {
    // Just the exact text "9" is void without a warning; a 9 read from a longer string is out of
    // range and gets logged below.
    return s == "9" ? kVoid : leadingInt(s);
}

}  // namespace

int rowStep(int d) {
    return d == kUp ? 1 : d == kDown ? -1 : 0;
}

int colStep(int d) {
    return d == kRight ? 1 : d == kLeft ? -1 : 0;
}

std::vector<int> parseSokobanSolution(std::string_view text, std::vector<bool>* pushes) {
    std::vector<int> steps;
    if (pushes) pushes->clear();
    for (char ch : text) {
        int d = 0;
        switch (ch) {
            case 'u':
            case 'U':
                d = kUp;
                break;
            case 'd':
            case 'D':
                d = kDown;
                break;
            case 'l':
            case 'L':
                d = kLeft;
                break;
            case 'r':
            case 'R':
                d = kRight;
                break;
            default:
                // Skips both lists, so step i and push flag i keep belonging together.
                continue;
        }
        steps.push_back(d);
        if (pushes) pushes->push_back(ch >= 'A' && ch <= 'Z');
    }
    return steps;
}

float sokobanBoardScale(int rows, int cols) {
    // The longer side decides: a board of 5 rows and 8 columns gets 0.65.
    switch (std::max(rows, cols)) {
        case 4:
            return 0.9f;
        case 5:
            return 0.85f;
        case 6:
            return 0.8f;
        case 7:
            return 0.7f;
        case 8:
            return 0.65f;
        case 9:
            return 0.6f;
        default:
            return 1.0f;
    }
}

int swipeDirection(float dx, float dy) {
    // Example: a delta of (15, -30) is a swipe down, because 30 exceeds 15.
    if (std::fabs(dx) > std::fabs(dy)) return dx > 0 ? kRight : kLeft;
    return dy > 0 ? kUp : kDown;
}

SokobanLevel parseSokobanLevel(int levelId, const SokobanRecordLookup& lookup) {
    SokobanLevel level;
    // The upper bound keeps 9 * levelId within int.
    if (levelId <= 0 || levelId > INT_MAX / 9) {
        puzzles::logWarn("box pushing: level id ", levelId, " has no records");
        return level;
    }
    // Level 2 starts at record 18 and reads down to record 10.
    const int top = 9 * levelId;
    std::vector<std::vector<int>> rowList;
    int rows = 0;
    int cols = 0;
    for (int k = 1; k <= 9; ++k) {
        const SokobanRecord* record = lookup ? lookup(top - (k - 1)) : nullptr;
        // A missing record adds no entry to rowList, so later rows close up, while rows below
        // still counts by k. With records for k = 1 and 3 alone, rows can be 3 with two entries,
        // and the last row is padded.
        if (!record) continue;
        std::vector<int>& row = rowList.emplace_back();
        for (std::size_t j = 0; j < record->strings.size(); ++j) {
            const std::string& s = record->strings[j];
            // Skipped strings close up in the row, but the width still counts them through j.
            if (s.empty()) continue;
            row.push_back(cellValue(s));
            // Overwritten by each cell read, so the last row with a cell sets the width; longer
            // rows are cut in the copy below.
            cols = static_cast<int>(j) + 1;
            // The height is the last k whose first string is filled.
            if (j == 0) rows = k;
        }
        if (k == 1) {
            level.solutionText = record->last;
            level.solution = parseSokobanSolution(record->last, &level.solutionPushes);
        }
    }
    if (rows == 0 || cols == 0) {
        puzzles::logWarn("box pushing level ", levelId, ": no row with a first cell, level left empty");
        // Without a grid the steps could not be played, so they go too.
        level.solution.clear();
        level.solutionPushes.clear();
        return level;
    }
    level.rows = rows;
    level.cols = cols;
    bool padded = false;
    bool badCode = false;
    level.cells.assign(static_cast<std::size_t>(rows),
                       std::vector<int>(static_cast<std::size_t>(cols), kVoid));
    for (std::size_t r = 0; r < level.cells.size(); ++r) {
        if (r >= rowList.size() || rowList[r].size() < static_cast<std::size_t>(cols)) padded = true;
        if (r >= rowList.size()) continue;
        // Both limits are needed, since a row may be shorter or longer than cols.
        for (std::size_t c = 0; c < level.cells[r].size() && c < rowList[r].size(); ++c) {
            int v = rowList[r][c];
            if (v < kVoid || v > kWall) {
                badCode = true;
                v = kVoid;
            }
            level.cells[r][c] = v;
        }
    }
    if (padded) {
        puzzles::logWarn("box pushing level ", levelId, ": rows missing or shorter than ", cols,
                         " cells, padded with void cells");
    }
    if (badCode) puzzles::logWarn("box pushing level ", levelId, ": cell codes outside -1..5 read as void");
    // Every box must end on a goal: a player, a box off its goal, and a goal for every box.
    int players = 0, boxes = 0, goals = 0, loose = 0;
    for (const auto& row : level.cells) {
        for (int v : row) {
            // Comparisons add 0 or 1. A box on a goal counts as a box and as a goal, but not as
            // loose.
            players += v == kPlayer;
            boxes += v == kBox || v == kBoxOnGoal;
            goals += v == kGoal || v == kBoxOnGoal;
            loose += v == kBox;
        }
    }
    // The first reason that applies is logged. One loose box, one box on a goal and one free goal
    // give loose 1, boxes 2 and goals 2, which passes.
    const char* why = players == 0    ? "no player"
                      : loose == 0    ? "no box off a goal, nothing to push"
                      : boxes > goals ? "more boxes than goals"
                                      : nullptr;
    if (why) {
        puzzles::logWarn("box pushing level ", levelId, ": ", why,
                         ", the level cannot be won; level left empty");
        return {};
    }
    return level;
}

}  // namespace sokoban
