/*
 * Plays the colour-link models through puzzle moves: turns a move into touches and reads the board
 * back as text. A kind's load() fetches and parses level data and hands it to start(), which has
 * to build a board before moves count. After that a drag runs as press, moves and release, and its
 * effect is found by comparing the board with a copy. The level, the model and the set of hinted
 * colours are the state the methods share. Listing moves and working out the solution use separate
 * boards, so neither changes the one in play.
 */
#include "puzzles/line/colorlink/connect_driver.h"

#include <algorithm>

#include "util/json_read.h"

namespace colorlink {
namespace {

// The first difficulty of each board kind: its level 1 runs the lesson.
constexpr int kGame = 100;
constexpr int kBridgeDifficulty = 7;
constexpr int kWrapDifficulty = 9;
constexpr int kHexDifficulty = 11;

template <class Model>
void drag(Model& model, const std::vector<CellPos>& cells) {
    if (cells.empty()) return;
    // The result of the press is not looked at: a refused press still gets its moves and release,
    // and callers compare boards to learn what happened.
    model.onTouchBegan(1, cells.front());
    for (std::size_t i = 1; i < cells.size(); ++i) model.onTouchMove(1, cells[i]);
    model.onTouchEnd(1);
}

std::vector<CellPos> cellsOf(const puzzles::Move& move) {
    std::vector<CellPos> cells;
    for (std::size_t i = 0; i + 1 < move.values.size(); i += 2)
        cells.push_back({move.values[i], move.values[i + 1]});
    return cells;
}

puzzles::Move moveOf(const std::vector<CellPos>& cells) {
    puzzles::Move m;
    for (const CellPos& c : cells) {
        m.values.push_back(c.x);
        m.values.push_back(c.y);
    }
    return m;
}

// The map is ordered by colour, so equal paths give equal text. Colour 2 over (0,0) and (0,1)
// becomes "2: 0,0 0,1; ".
std::string pathsText(const PathMap& paths) {
    std::string s;
    for (const auto& [colour, path] : paths) {
        if (path.empty()) continue;
        s += std::to_string(colour) + ":";
        for (const CellPos& c : path) s += " " + std::to_string(c.x) + "," + std::to_string(c.y);
        s += "; ";
    }
    return s;
}

// The drawn paths, the locked cells and the win.
template <class Model>
std::string stateOf(const Model& model) {
    std::string locked;
    for (const auto& cell : model.getCells()) locked += cell.locked ? '1' : '0';
    return pathsText(model.getDrawnPaths()) + locked + (model.isWon() ? " won" : "");
}

// This overload and the next let moves() read a dot's colour from either cell type with the same
// call.
int dotColourOf(const localstc_normal_mode_connect_data& cell) {
    return cell.dotColour;
}
int dotColourOf(const ModeConnectpieceData& cell) {
    return cell.colour;
}

// Equal drawn paths (an empty path counts as none), locked cells and win.
template <class Model>
bool sameBoard(const Model& a, const Model& b) {
    if (a.isWon() != b.isWon() || a.getCells().size() != b.getCells().size()) return false;
    for (std::size_t i = 0; i < a.getCells().size(); ++i)
        if (a.getCells()[i].locked != b.getCells()[i].locked) return false;
    auto covers = [](const PathMap& x, const PathMap& y) {
        for (const auto& [colour, path] : x) {
            if (path.empty()) continue;
            auto it = y.find(colour);
            if (it == y.end() || it->second != path) return false;
        }
        return true;
    };
    // Both directions are needed: if b has one path more than a, the first call still succeeds and
    // only the second finds the extra path.
    return covers(a.getDrawnPaths(), b.getDrawnPaths()) && covers(b.getDrawnPaths(), a.getDrawnPaths());
}

std::optional<std::string> recordText(const puzzles::LevelTables& tables, const char* table, int levelId) {
    const puzzles::TableRecord* r = tables.find(table, levelId);
    if (!r || r->strings.empty()) return std::nullopt;
    return r->strings[0];
}

}  // namespace

template <class Model, class LevelData>
bool ConnectDriver<Model, LevelData>::start(const LevelData& level, bool tutorial) {
    // The level is kept because reset() builds from it again and touchRoute() may need its size.
    level_ = level;
    tutorial_ = tutorial;
    hinted_.clear();
    model_ = Model();
    return model_.build(level_, tutorial_);
}

template <class Model, class LevelData>
std::vector<puzzles::Move> ConnectDriver<Model, LevelData>::moves() const {
    std::vector<puzzles::Move> out;
    if (!model_.isBuilt() || model_.isWon()) return out;
    // From the end of each drawn path, and from the dots of the colours not drawn yet.
    std::vector<CellPos> starts;
    std::set<int> drawn;
    for (const auto& [colour, path] : model_.getDrawnPaths()) {
        if (path.empty()) continue;
        starts.push_back(path.back());
        drawn.insert(colour);
    }
    // Once a colour has a path, only the end of that path is a start; its two dots are left out
    // here.
    for (const auto& cell : model_.getCells())
        if (cell.isDot && !drawn.count(dotColourOf(cell))) starts.push_back({cell.col, cell.row});
    // One scratch board, set back after a drag that changed it (after every drag in the lesson,
    // whose guide state a refused drag may move on).
    Model trial = model_;
    for (const CellPos& from : starts) {
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const CellPos to{from.x + dx, from.y + dy};
                // The offsets cover the whole 3 by 3 block, and this test picks the kind's real
                // steps. On square boards the centre (distance 0) and the diagonals (distance 2)
                // drop out. A target off the board is not filtered here; it is listed only if the
                // drag changes something.
                if (!neighbours(from, to)) continue;
                const std::vector<CellPos> cells{from, to};
                const puzzles::Move m = moveOf(cells);
                if (std::find(out.begin(), out.end(), m) != out.end()) continue;
                drag(trial, cells);
                const bool changed = !sameBoard(trial, model_);
                if (changed) out.push_back(m);
                if (changed || model_.tutorialRunning()) trial = model_;
            }
        }
    }
    if (!model_.tutorialRunning() && model_.hasHint()) out.push_back({{kHintMove}});
    return out;
}

template <class Model, class LevelData>
bool ConnectDriver<Model, LevelData>::apply(const puzzles::Move& move) {
    if (!model_.isBuilt() || model_.isWon()) return false;
    // Must come before the length test below, which would refuse a move of one value. Drags hold
    // x, y pairs, so they cannot be mistaken for the hint.
    if (move.values.size() == 1 && move.values[0] == kHintMove) {
        if (model_.tutorialRunning()) return false;
        const auto r = model_.hint();
        // Remembered for keptByReset(), which has to tell hinted paths from the others.
        if (r.given) hinted_.insert(r.colour);
        return r.given;
    }
    if (move.values.size() < 2 || move.values.size() % 2 != 0) return false;
    // drag() reports nothing, so the copy is what shows whether the move had an effect. A drag
    // that leaves paths, locks and win as they were counts as not applied.
    const Model previous = model_;
    drag(model_, cellsOf(move));
    return !sameBoard(model_, previous);
}

template <class Model, class LevelData>
std::optional<puzzles::Move> ConnectDriver<Model, LevelData>::hint() {
    if (model_.tutorialRunning() || !model_.hasHint()) return std::nullopt;
    // Only names the hint move; the board changes when that move is passed to apply().
    return puzzles::Move{{kHintMove}};
}

template <class Model, class LevelData>
std::vector<puzzles::Move> ConnectDriver<Model, LevelData>::solution() const {
    std::vector<puzzles::Move> out;
    if (tutorial_) {
        // The lesson takes its guide paths, in its order.
        Model guided;
        if (!guided.build(level_, true)) return out;
        while (!guided.getGuidePaths().empty()) {
            // Held by value because the drag below may remove this guide path from the model. The
            // first path is fetched anew each round, as the map changes between drags.
            const std::vector<CellPos> route = touchRoute(guided.getGuidePaths().begin()->second);
            out.push_back(moveOf(route));
            const std::size_t before = guided.getGuidePaths().size();
            drag(guided, route);
            // Stops when a drag uses up no guide path; otherwise the same route would be added
            // forever.
            if (guided.getGuidePaths().size() >= before) break;
        }
        return out;
    }
    for (const auto& [colour, path] : storedPaths()) out.push_back(moveOf(touchRoute(path)));
    return out;
}

template <class Model, class LevelData>
void ConnectDriver<Model, LevelData>::reset() {
    // These two cases rebuild from the stored level, which also clears the hinted colours. In
    // play, resetLevel() runs instead and hinted_ stays, since those paths survive.
    if (model_.tutorialRunning() || model_.isWon()) {
        start(level_, tutorial_);
    } else {
        model_.resetLevel();
    }
}

// The hinted colours' paths as they stand (locked, so no drag changed them); nothing else drawn.
template <class Model, class LevelData>
std::optional<std::string> ConnectDriver<Model, LevelData>::keptByReset() const {
    // The same lesson and won cases in which reset() starts over, so nothing is kept then.
    if (model_.tutorialRunning() || model_.isWon() || hinted_.empty()) return std::nullopt;
    PathMap kept;
    for (int colour : hinted_) {
        auto it = model_.getDrawnPaths().find(colour);
        if (it != model_.getDrawnPaths().end()) kept[colour] = it->second;
    }
    std::string locked;
    for (const auto& cell : model_.getCells()) {
        bool hintedCell = false;
        for (const auto& [colour, path] : kept)
            hintedCell =
                hintedCell || std::find(path.begin(), path.end(), CellPos{cell.col, cell.row}) != path.end();
        // A lock counts only on a cell of a kept path. The row still has one character for each
        // cell, so the text has the form state() gives on a board not yet won.
        locked += cell.locked && hintedCell ? '1' : '0';
    }
    return pathsText(kept) + locked;
}

template <class Model, class LevelData>
std::string ConnectDriver<Model, LevelData>::state() const {
    return stateOf(model_);
}

// The template bodies live in this source file, so other sources can link only to the combinations
// named here. A new pair of model and level type needs its own line, below the bodies.
template class ConnectDriver<ClassicConnectModel, ConnectLevel>;
template class ConnectDriver<ConnectCoreModel, ConnectLevel>;
template class ConnectDriver<WrapConnectModel, WrapLevel>;
template class ConnectDriver<HexagonConnectModel, ConnectLevel>;

bool ClassicDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const std::optional<std::string> text = recordText(tables, "LOCALSTC_ModeConnect", levelId);
    const std::optional<ConnectLevel> level =
        text ? parseConnectLevel(*text, LevelForm::Classic) : std::nullopt;
    // With no record or a malformed string, start() is not called and the board from before stays.
    // The lesson flag is set for id 1 only.
    return level && start(*level, levelId == 1);
}

bool BridgeDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const std::optional<std::string> text = recordText(tables, "LOCALSTC_ModeConnectBridge", levelId);
    const std::optional<ConnectLevel> level =
        text ? parseConnectLevel(*text, LevelForm::WithCells) : std::nullopt;
    // The lesson is the id just past the levels of earlier difficulties: with 500 before it, id
    // 501.
    return level && start(*level, levelId == tables.levelsBefore(kGame, kBridgeDifficulty) + 1);
}

bool WrapDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const std::optional<std::string> text = recordText(tables, "LOCALSTC_ModeConnectWrap", levelId);
    const std::optional<WrapLevel> level = text ? parseWrapLevel(*text) : std::nullopt;
    return level && start(*level, levelId == tables.levelsBefore(kGame, kWrapDifficulty) + 1);
}

std::vector<CellPos> WrapDriver::touchRoute(const std::vector<CellPos>& path) const {
    const int n = level().board.size;
    std::vector<CellPos> route;
    for (std::size_t i = 0; i < path.size(); ++i) {
        CellPos at = path[i];
        if (i > 0) {
            const CellPos from = path[i - 1];
            // A jump of n - 1 along a row is a step across the edge, so the finger goes one cell
            // past the side it leaves. With n = 5, (4,2) to (0,2) is touched at (5,2), and (0,2)
            // to (4,2) at (-1,2). The previous point comes from the path, not the route, so the
            // step after a crossing is measured between real cells.
            if (from.y == at.y && std::abs(from.x - at.x) == n - 1) at = {at.x == n - 1 ? -1 : n, at.y};
            if (from.x == at.x && std::abs(from.y - at.y) == n - 1) at = {at.x, at.y == n - 1 ? -1 : n};
        }
        route.push_back(at);
    }
    return route;
}

bool HexConnectDriver::load(const puzzles::LevelTables& tables, int levelId) {
    const int first = tables.levelsBefore(kGame, kHexDifficulty);
    // Files are numbered within the kind, from 1: the first hexagon level gives first + 1 - first
    // = 1.
    const std::optional<std::string> text = tables.file(hexLevelFile(levelId - first));
    const std::optional<std::vector<int>> tags = text ? hexLevelTags(*text) : std::nullopt;
    const std::optional<ConnectLevel> level = tags ? decodeHexLevel(*tags) : std::nullopt;
    return level && start(*level, levelId == first + 1);
}

std::optional<std::vector<int>> hexLevelTags(const std::string& text) {
    rapidjson::Document doc;
    // The order matters: rapidjson's [] requires the member to exist, so each HasMember test has
    // to stand before the access it guards.
    if (!util::parseJson(doc, text) || !doc.IsObject() || !doc.HasMember("root") || !doc["root"].IsObject() ||
        !doc["root"].HasMember("children") || !doc["root"]["children"].IsArray())
        return std::nullopt;
    std::vector<int> tags;
    for (const auto& child : doc["root"]["children"].GetArray()) {
        // One child without a whole-number tag rejects the file; skipping it would shift the tags
        // after it. An empty array gives an empty list, not none.
        if (!child.IsObject() || !child.HasMember("tag") || !child["tag"].IsInt()) return std::nullopt;
        tags.push_back(child["tag"].GetInt());
    }
    return tags;
}

}  // namespace colorlink
