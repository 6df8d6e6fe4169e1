/*
 * Plays the touch model without a screen: a move becomes a press, a drag and a release at node
 * centres, with the waits for an animation ended at once. The listed moves are found by trying
 * gestures on copies of the model, so the list and apply() share one rule. The level is kept
 * beside the model, because the solution, the hint's proposal and a full restart are read from it.
 */
#include "puzzles/line/onestroke/one_stroke_driver.h"

#include <map>

namespace onestroke {
namespace {

// Numbers first, then the hint count: a stroke 2-4-5 after one hint of three numbers reads "2 4 5
// hints 3".
std::string stateOf(const std::vector<int>& strokeNumbers, int hints, bool won) {
    std::string s;
    for (int n : strokeNumbers) s += std::to_string(n) + " ";
    return s + "hints " + std::to_string(hints) + (won ? " won" : "");
}

// The gesture of a move; whether it drew an edge.
bool gesture(OneStrokeModel& model, int a, int b) {
    const int n = static_cast<int>(model.nodes().size());
    if (a < 1 || a > n || b < 1 || b > n || model.isBusy() || model.isSolved()) return false;
    // Centres are at least 131 apart and a press reaches 88, so a centre hits its own node and no
    // other.
    model.touchBegan(model.nodes()[static_cast<std::size_t>(a - 1)].centre);
    const StrokeResult r = model.touchMoved(model.nodes()[static_cast<std::size_t>(b - 1)].centre);
    if (model.touchEnded()) model.finishRelease();
    return r.joined;
}

}  // namespace

bool OneStrokeDriver::load(const puzzles::LevelTables& tables, int levelId) {
    std::map<int, LineRow> rows;
    const std::optional<OneStrokeLevel> level =
        parseOneStrokeLevel(levelId, [&](int recordId) -> const LineRow* {
            const puzzles::TableRecord* r = tables.find("LOCALSTC_line", recordId);
            if (!r || r->strings.size() < 8) return nullptr;
            // Map entries do not move when others are added, so the pointer stays good while the
            // parser asks for more rows.
            LineRow& row = rows[recordId];
            for (std::size_t i = 0; i < 8; ++i) row[i] = r->strings[i];
            return &row;
        });
    return level && start(*level, levelId);
}

bool OneStrokeDriver::start(const OneStrokeLevel& level, int levelId) {
    level_ = level;
    levelId_ = levelId;
    return model_.build(level_, levelId_, levelId_ == 1);
}

std::vector<puzzles::Move> OneStrokeDriver::moves() const {
    std::vector<puzzles::Move> out;
    if (model_.isSolved() || model_.isBusy()) return out;
    const std::vector<Node>& nodes = model_.nodes();
    for (const Node& a : nodes) {
        // With a stroke drawn, pressing another node already counts as a drag to it and could draw
        // an edge on its own.
        if (!model_.visited().empty() && model_.currentIndex() != a.number - 1) continue;
        for (int b : a.joined) {
            OneStrokeModel trial = model_;
            if (gesture(trial, a.number, b)) out.push_back({{a.number, b}});
        }
    }
    return out;
}

bool OneStrokeDriver::apply(const puzzles::Move& move) {
    return move.values.size() == 2 && gesture(model_, move.values[0], move.values[1]);
}

std::optional<puzzles::Move> OneStrokeDriver::hint() {
    if (model_.tutorialRunning() || !model_.hasHint()) return std::nullopt;
    model_.hint();
    model_.finishHintReveal();
    if (level_.answer.size() < 2) return std::nullopt;
    return puzzles::Move{{level_.answer[0], level_.answer[1]}};
}

std::vector<puzzles::Move> OneStrokeDriver::solution() const {
    std::vector<puzzles::Move> out;
    for (std::size_t i = 0; i + 1 < level_.answer.size(); ++i)
        out.push_back({{level_.answer[i], level_.answer[i + 1]}});
    return out;
}

void OneStrokeDriver::reset() {
    // A solved model refuses resetLevel(), so it is started afresh, without its hint numbers and
    // with level 1's lesson running again.
    if (!model_.resetLevel()) start(level_, levelId_);
}

// No stroke, with the numbers the hints showed.
std::optional<std::string> OneStrokeDriver::keptByReset() const {
    if (model_.isSolved() || model_.hintCount() == 0) return std::nullopt;
    return stateOf({}, model_.hintCount(), false);
}

std::string OneStrokeDriver::state() const {
    std::vector<int> numbers;
    for (int v : model_.visited()) numbers.push_back(model_.nodes()[static_cast<std::size_t>(v)].number);
    return stateOf(numbers, model_.hintCount(), model_.isSolved());
}

}  // namespace onestroke
