/*
 * Plays one FillModel through plain moves. A level has to start successfully before moves mean
 * anything; after that apply passes touches to the model, while moves, hint and state read its
 * drawn path and shown cells afresh, so the driver keeps only the level and its id, which reset
 * needs to rebuild a won board.
 */
#include "puzzles/line/cellfill/fill_driver.h"

#include <algorithm>

namespace cellfill {
namespace {

std::string stateOf(const std::vector<Cell>& path, std::size_t shown, bool won) {
    std::string s;
    for (const Cell& c : path) s += std::to_string(c.x) + "," + std::to_string(c.y) + " ";
    return s + "hint " + std::to_string(shown) + (won ? " won" : "");
}

puzzles::Move touchOf(const Cell& c) {
    return {{c.x, c.y}};
}

}  // namespace

bool FillDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const puzzles::TableRecord* r = tables.find("LOCALSTC_ModeFill", levelId);
    if (!r || r->strings.empty()) return false;
    const std::optional<FillLevel> level = parseFillLevel(r->strings[0]);
    return level && start(*level, levelId);
}

bool FillDriver::start(const FillLevel& level, int levelId) {
    level_ = level;
    levelId_ = levelId;
    // The fixed colour index 0 means the build needs no random source.
    return model_.build(level_, levelId_ == 1, 0);
}

std::vector<puzzles::Move> FillDriver::moves() const {
    std::vector<puzzles::Move> out;
    // An unbuilt model has an empty path, so this return also guards path.back() below.
    if (!model_.isBuilt() || model_.isOver()) return out;
    const std::vector<Cell>& path = model_.drawnCells();
    for (const Cell& c : model_.solution()) {
        const auto at = std::find(path.begin(), path.end(), c);
        if (at == path.end() ? getDirFromPointToPoint(c, path.back()) != 4 : at + 1 != path.end())
            out.push_back(touchOf(c));
    }
    return out;
}

bool FillDriver::apply(const puzzles::Move& move) {
    if (move.values.size() != 2 || model_.isOver()) return false;
    // The paths are compared because touching the path's end asks for a redraw yet changes
    // nothing.
    const std::vector<Cell> before = model_.drawnCells();
    model_.touch({move.values[0], move.values[1]});
    return model_.drawnCells() != before;
}

std::optional<puzzles::Move> FillDriver::hint() {
    if (model_.hasHint()) model_.hint();
    const std::vector<Cell>& path = model_.drawnCells();
    const std::vector<Cell>& shown = model_.hintCells();
    std::size_t same = 0;
    while (same < path.size() && same < shown.size() && path[same] == shown[same]) ++same;
    if (same == 0 || model_.isOver()) return std::nullopt;
    // With path A B D and shown cells A B C, two cells agree, so B is touched to cut D off; the
    // next call then proposes C.
    if (same < path.size()) return touchOf(path[same - 1]);
    if (same < shown.size()) return touchOf(shown[same]);
    return std::nullopt;
}

std::vector<puzzles::Move> FillDriver::solution() const {
    std::vector<puzzles::Move> out;
    // Starts at 1 because the start cell is already drawn.
    for (std::size_t i = 1; i < level_.solution.size(); ++i) out.push_back(touchOf(level_.solution[i]));
    return out;
}

void FillDriver::reset() {
    // The model ignores resetLevel once won, so a won board is rebuilt, which also clears the
    // shown hint cells.
    if (model_.isOver()) {
        start(level_, levelId_);
    } else {
        model_.resetLevel();
    }
}

// The start cell alone, with the cells the hint shows still shown.
std::optional<std::string> FillDriver::keptByReset() const {
    if (model_.isOver() || model_.hintCells().empty()) return std::nullopt;
    return stateOf({level_.solution.front()}, model_.hintCells().size(), false);
}

std::string FillDriver::state() const {
    return stateOf(model_.drawnCells(), model_.hintCells().size(), model_.isOver());
}

}  // namespace cellfill
