/*
 * Models a board of pipe pieces: it turns them, follows the coloured flow from the sources and
 * judges whether the board is solved. The constructor turns a level into a flat list of pieces,
 * and those indices are what taps, hints and the trace pass around. Taps, hints and resets change
 * only states and locks, so inspect() has to follow them before colours, links and the outcome
 * match the board. The trace recurses from piece to piece, leaving colours and outflow flags on
 * each, and inspect() reads its verdict from those marks. Once a win is recorded, taps, hints and
 * resets are refused.
 */
#include "puzzles/grid/waterpipe/pipe_board.h"

#include <algorithm>
#include <cmath>

#include "puzzles/common/model_log.h"

namespace waterpipe {

namespace {

// Calls of the trace per inspection; far above what a 9 x 9 board needs, it only stops a
// pathological board from recursing without end.
constexpr long kTraceBudget = 200000;

// Up adds one to the row, so row 0 is the bottom of the board.
int rowStep(int d) {
    return d == kUp ? 1 : d == kDown ? -1 : 0;
}
int colStep(int d) {
    return d == kRight ? 1 : d == kLeft ? -1 : 0;
}

// States count from 1. Anything out of range falls back to 1, with a warning only for kinds that
// have more than one state, since for the others the number makes no difference.
int validState(int kind, int state, const char* what, int row, int col) {
    if (state >= 1 && state <= stateCount(kind)) return state;
    if (stateCount(kind) > 1) {
        puzzles::logWarn("water pipes: ", what, " ", state, " of the piece at ", row, ",", col, " read as 1");
    }
    return 1;
}

}  // namespace

// Turns a set of basic colours 1 to 3 into one code: a single colour stands for itself, the pairs
// become 4 to 6 and all three give kCycling. An empty set or an unknown colour gives 0.
int mixCode(const std::set<int>& colours) {
    if (colours.size() == 1) {
        const int c = *colours.begin();
        return c >= 1 && c <= 3 ? c : 0;
    }
    if (colours == std::set<int>{1, 2}) return 4;
    if (colours == std::set<int>{1, 3}) return 5;
    if (colours == std::set<int>{2, 3}) return 6;
    if (colours == std::set<int>{1, 2, 3}) return kCycling;
    return 0;
}

// A target takes either exactly its own colour or exactly the right pair: {1, 3} mixes to 5 and
// fills only a target of colour 5. All three colours together fill no target.
bool accepts(const std::set<int>& colours, int target) {
    if (colours.size() == 1) return *colours.begin() == target;
    const int mix = mixCode(colours);
    return mix >= 4 && mix <= 6 && mix == target;
}

PipeBoard::PipeBoard(const PipeLevel& level, int levelId) : rows_(level.rows), cols_(level.cols) {
    for (int r = 0; r < rows_ && r < static_cast<int>(level.cells.size()); ++r) {
        const auto& row = level.cells[static_cast<std::size_t>(r)];
        for (int c = 0; c < cols_ && c < static_cast<int>(row.size()); ++c) {
            const PipeCell& cell = row[static_cast<std::size_t>(c)];
            if (cell.kind < kSource) continue;
            // Empty cells are skipped before the index is taken, so startRotations is matched by
            // piece number in row order, not by cell. Pieces beyond its end start at 1.
            const std::size_t index = pieces_.size();
            Piece p;
            p.row = r;
            p.col = c;
            p.kind = cell.kind;
            p.colour = cell.colour;
            const int start = index < level.startRotations.size() ? level.startRotations[index] : 1;
            p.start = validState(p.kind, start, "start rotation", r, c);
            p.state = p.start;
            p.solution = validState(p.kind, cell.solution, "solution rotation", r, c);
            p.colours.resize(static_cast<std::size_t>(layerCount(p.kind)));
            // A junction keeps one outflow flag for each of its three openings; every other kind
            // keeps one for each layer. Code that sets a flag must use the matching index.
            p.outflow.assign(p.kind == kJunction ? 3 : p.colours.size(), false);
            if (p.kind == kSource || p.kind == kTarget) {
                p.locked = true;
                if (p.colour >= 1) p.colours[0].insert(p.colour);
                if (p.colour < 1 || p.colour > (p.kind == kSource ? 3 : 6)) {
                    puzzles::logWarn("water pipes: colour ", p.colour, " of the piece at ", r, ",", c,
                                     " is outside its range");
                }
            } else {
                ++turnable_;
            }
            if (p.kind == kSource) sources_.push_back(static_cast<int>(index));
            if (p.kind == kJunction) junctions_.push_back(static_cast<int>(index));
            pieces_.push_back(std::move(p));
        }
    }
    tutorial_ = teachesOn(levelId);
    budget_ = kTraceBudget;
    trace();
}

int PipeBoard::pieceAt(int row, int col) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].row == row && pieces_[i].col == col) return static_cast<int>(i);
    }
    return -1;
}

int PipeBoard::layerTint(int piece, int layer) const {
    if (piece < 0 || piece >= static_cast<int>(pieces_.size())) return 0;
    const Piece& p = pieces_[static_cast<std::size_t>(piece)];
    if (p.kind == kSource || p.kind == kTarget) return p.colour;
    if (layer < 0 || layer >= static_cast<int>(p.colours.size())) return 0;
    return mixCode(p.colours[static_cast<std::size_t>(layer)]);
}

// Changes the state only; the flow is not traced again here. A bridge answers Swapped with its
// state untouched.
TapResult PipeBoard::tap(int piece) {
    if (won_ || piece < 0 || piece >= static_cast<int>(pieces_.size())) return TapResult::Refused;
    if (tutorial_) {
        // The tutorial takes its pieces strictly in order: at step 1 only piece 2 is accepted, and
        // after piece 3 every tap is refused.
        if (tutorialStep_ >= 3 || piece != tutorialStep_ + 1) return TapResult::Refused;
        tutorialStep_ = piece;
    }
    Piece& p = pieces_[static_cast<std::size_t>(piece)];
    if (p.locked) return TapResult::Refused;
    if (p.kind == kBridge) return TapResult::Swapped;
    if (!turns(p.kind)) return TapResult::Ignored;
    p.state = tappedState(p.kind, p.state);
    return TapResult::Turned;
}

// Tries to pass the flow of one layer of piece p to the neighbour in direction dir. True means the
// neighbour has an opening facing back, not that the flow gets anywhere beyond it.
bool PipeBoard::judgeConnected(int p, int dir, int layer) {
    if (--budget_ < 0) {
        // The budget goes on falling below zero, so testing for -1 logs the warning once per
        // trace.
        if (budget_ == -1) puzzles::logWarn("water pipes: the trace ran out of steps, stopped");
        return false;
    }
    const Piece& from = pieces_[static_cast<std::size_t>(p)];
    const int n = pieceAt(from.row + rowStep(dir), from.col + colStep(dir));
    if (n < 0) return false;
    Piece& next = pieces_[static_cast<std::size_t>(n)];
    if (!next.enabled || next.kind == kSource) return false;
    if (next.kind == kTarget) {
        if (!judgePointsConnectedT(n, dir, p, layer)) return false;
        // Only the first satisfied contact makes a link and asks for the fill sound. The feeding
        // piece's position is kept so that inspect() can later check whether the link still holds.
        if (!next.linked && next.satisfied) {
            next.linked = true;
            next.linkRow = from.row;
            next.linkCol = from.col;
            newFill_ = true;
        }
        return true;
    }
    return judgePointsConnected(n, dir, p, layer);
}

// Looks for the opening of piece n that faces back to the sender, adds the sender's colours to
// that layer and carries on from there. Colours are merged, not replaced, so flows from several
// sources can mix.
bool PipeBoard::judgePointsConnected(int n, int dir, int from, int layer) {
    Piece& next = pieces_[static_cast<std::size_t>(n)];
    const std::vector<std::vector<int>> open = openings(next.kind, next.state);
    for (std::size_t i = 0; i < open.size(); ++i) {
        for (std::size_t j = 0; j < open[i].size(); ++j) {
            if (open[i][j] != reverseDirection(dir)) continue;
            Piece& f = pieces_[static_cast<std::size_t>(from)];
            const std::set<int> incoming = f.colours[static_cast<std::size_t>(layer)];
            next.colours[i].insert(incoming.begin(), incoming.end());
            // A junction's flags are per opening, so a layer index would mark the wrong one;
            // findOctopus() and trace() mark its exits instead.
            if (f.kind != kJunction) f.outflow[static_cast<std::size_t>(layer)] = true;
            if (next.kind == kJunction) {
                // Closing the junction on entry keeps the flow of the same source from entering it
                // again and going round in a loop.
                next.enabled = false;
                next.outflow[j] = true;
            }
            findOctopus(n, static_cast<int>(i), static_cast<int>(j));
            return true;
        }
    }
    return false;
}

// A facing target counts as connected even when the colour is wrong; only satisfied depends on the
// colour. A later source overwrites it: for a target of colour 4, {1} fails first and {1, 2} then
// passes.
bool PipeBoard::judgePointsConnectedT(int t, int dir, int from, int layer) {
    Piece& target = pieces_[static_cast<std::size_t>(t)];
    const std::vector<std::vector<int>> open = openings(target.kind, target.state);
    if (open.empty() || std::find(open[0].begin(), open[0].end(), reverseDirection(dir)) == open[0].end())
        return false;
    Piece& f = pieces_[static_cast<std::size_t>(from)];
    if (f.kind != kJunction) f.outflow[static_cast<std::size_t>(layer)] = true;
    const std::set<int>& incoming = f.colours[static_cast<std::size_t>(layer)];
    if (!incoming.empty()) target.satisfied = accepts(incoming, target.colour);
    return true;
}

// Checks, without changing anything, that piece p lies next to the target in direction dir, still
// opens towards it and carries a colour the target accepts.
bool PipeBoard::judgePointsConnectedC(int p, int dir, const Piece& target) {
    const Piece& piece = pieces_[static_cast<std::size_t>(p)];
    if (piece.row != target.row + rowStep(dir) || piece.col != target.col + colStep(dir)) return false;
    const std::vector<std::vector<int>> open = openings(piece.kind, piece.state);
    for (std::size_t i = 0; i < open.size(); ++i) {
        if (std::find(open[i].begin(), open[i].end(), reverseDirection(dir)) != open[i].end()) {
            return accepts(piece.colours[i], target.colour);
        }
    }
    return false;
}

// Sends the flow on from piece p through the first exit that connects, skipping the opening it
// came in by.
void PipeBoard::findOctopus(int p, int layer, int entry) {
    const std::vector<std::vector<int>> open =
        openings(pieces_[static_cast<std::size_t>(p)].kind, pieces_[static_cast<std::size_t>(p)].state);
    if (layer < 0 || layer >= static_cast<int>(open.size())) return;
    const std::vector<int>& exits = open[static_cast<std::size_t>(layer)];
    // A single opening is used whatever entry says. Sources start with entry 0, which the loop
    // below would skip.
    if (exits.size() == 1) {
        judgeConnected(p, exits[0], layer);
        return;
    }
    for (std::size_t i = 0; i < exits.size(); ++i) {
        if (static_cast<int>(i) == entry) continue;
        if (!judgeConnected(p, exits[i], layer)) continue;
        Piece& piece = pieces_[static_cast<std::size_t>(p)];
        if (piece.kind == kJunction) {
            for (std::size_t j = 0; j < exits.size(); ++j) {
                // The third opening is left for trace() to follow later. Entering by 0 and leaving
                // by 1 makes 2 the pending exit.
                if (j != i && static_cast<int>(j) != entry) piece.pendingExit = static_cast<int>(j);
            }
            piece.outflow[i] = true;
        }
        return;
    }
}

// Runs the sources one after another. Junctions are reopened for each source, but colours stay,
// which is how sources 1 and 2 can leave {1, 2} in a shared pipe.
void PipeBoard::trace() {
    for (int s : sources_) {
        for (int j : junctions_) {
            Piece& junction = pieces_[static_cast<std::size_t>(j)];
            junction.pendingExit = -1;
            junction.visited = false;
            junction.enabled = true;
        }
        findOctopus(s, 0, 0);
        // A pending exit may lead into a junction that stands earlier in the list, so the list is
        // walked as many times as there are junctions. The visited flag lets each pending exit be
        // followed once per source.
        for (std::size_t pass = 0; pass < junctions_.size(); ++pass) {
            for (int j : junctions_) {
                Piece& junction = pieces_[static_cast<std::size_t>(j)];
                if (junction.colours[0].empty() || junction.pendingExit < 0 || junction.visited) continue;
                junction.visited = true;
                const int exit = junction.pendingExit;
                const std::vector<std::vector<int>> open = openings(junction.kind, junction.state);
                if (judgeConnected(j, open[0][static_cast<std::size_t>(exit)], 0)) {
                    pieces_[static_cast<std::size_t>(j)].outflow[static_cast<std::size_t>(exit)] = true;
                }
            }
        }
    }
}

Inspection PipeBoard::inspect() {
    Inspection result;
    if (won_) return result;
    for (Piece& p : pieces_) {
        p.enabled = true;
        p.satisfied = false;
        p.pendingExit = -1;
        std::fill(p.outflow.begin(), p.outflow.end(), false);
        // Sources and targets keep their own colour: the trace starts from the source's set, and
        // the full check below needs both to be filled.
        if (p.kind != kSource && p.kind != kTarget) {
            for (auto& set : p.colours) set.clear();
        }
    }
    budget_ = kTraceBudget;
    trace();

    // A win needs every outflow flag set on all pieces other than targets, sources included, as
    // well as every target satisfied. One open pipe end is enough to prevent it.
    bool through = true;
    bool filled = true;
    for (const Piece& p : pieces_) {
        if (p.kind == kTarget) {
            filled = filled && p.satisfied;
        } else if (!p.outflow.empty()) {
            through = through && std::all_of(p.outflow.begin(), p.outflow.end(), [](bool b) { return b; });
        }
    }
    // An empty board (a level without records) is not a win.
    if (through && filled && !pieces_.empty()) {
        won_ = true;
        result.outcome = Outcome::Won;
        result.fillSound = true;
        return result;
    }
    // Drops links whose feeding piece has turned away or now carries another colour, so that
    // filling the target again sounds again.
    for (Piece& t : pieces_) {
        if (t.kind != kTarget || t.linkRow < 0 || t.linkCol < 0) continue;
        const int linked = pieceAt(t.linkRow, t.linkCol);
        const std::vector<std::vector<int>> open = openings(t.kind, t.state);
        if (linked < 0 || open.empty() || !judgePointsConnectedC(linked, open[0][0], t)) {
            t.linked = false;
            t.linkRow = -1;
            t.linkCol = -1;
        }
    }
    // Wrong means that every layer holds some colour and yet the board is not won.
    bool full = true;
    for (const Piece& p : pieces_) {
        for (const auto& set : p.colours) full = full && !set.empty();
    }
    if (full && !pieces_.empty()) result.outcome = Outcome::Wrong;
    if (newFill_) {
        newFill_ = false;
        result.fillSound = true;
    }
    return result;
}

// Spreads the turnable pieces over three hints. With 8, the first two hints round 2.67 up to 3 and
// the third takes the remaining 2; with 7 they give 2, 2 and 3.
int PipeBoard::hintCount(int turnable, int hint, int unlocked) {
    int k = 0;
    if (turnable % 3 == 0) {
        k = turnable / 3;
    } else if (hint < 3) {
        const float third = static_cast<float>(turnable) / 3.0f;
        k = turnable / 3 + (third - std::floor(third) >= 0.5f ? 1 : 0);
    } else {
        k = unlocked;
    }
    k = std::min(k, unlocked);
    // A paid hint always gives something.
    if (k == 0 && unlocked > 0) k = 1;
    return k;
}

bool PipeBoard::canHint() const {
    if (won_ || hintsUsed_ >= 3) return false;
    return std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return !p.locked; });
}

HintResult PipeBoard::hint(puzzles::RandomSource& random) {
    HintResult result;
    if (!canHint()) return result;
    std::vector<int> unlocked;
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (!pieces_[i].locked) unlocked.push_back(static_cast<int>(i));
    }
    // Counted before the size is worked out, because hintCount() expects hints numbered from 1 and
    // treats the third as the one that takes the rest.
    ++hintsUsed_;
    const int k = hintCount(turnable_, hintsUsed_, static_cast<int>(unlocked.size()));
    for (int n = 0; n < k; ++n) {
        const int at = random.intIn(0, static_cast<int>(unlocked.size()) - 1);
        const int index = unlocked[static_cast<std::size_t>(at)];
        // Removing the drawn piece keeps it from being picked twice. The list cannot run dry, as k
        // is never above its size.
        unlocked.erase(unlocked.begin() + at);
        Piece& p = pieces_[static_cast<std::size_t>(index)];
        p.locked = true;
        p.hintLocked = true;
        p.state = p.solution;
        result.pieces.push_back(index);
    }
    result.given = true;
    return result;
}

// Puts unlocked pieces back to their start state. Pieces fixed by a hint keep their solution, and
// the hints used are not given back.
bool PipeBoard::reset() {
    if (won_) return false;
    for (Piece& p : pieces_) {
        if (p.locked) continue;
        p.state = p.start;
        p.linked = false;
        p.linkRow = -1;
        p.linkCol = -1;
    }
    return true;
}

}  // namespace waterpipe
