/*
 * Turns a level string into a checked board size, bridge cells and colour paths, or into nothing.
 * One splitter cuts the string into fields, the fields into lists and the points into numbers, and
 * parsing ends at the first fault. The size is read first because each point is checked against
 * it, and the bridge cells come before the paths because the dots are checked against them.
 */
#include "puzzles/line/colorlink/connect_level.h"

#include <charconv>

#include "puzzles/common/model_log.h"

namespace colorlink {

std::vector<std::string> splitPieces(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty() || text == "null") return pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            // After a trailing separator start equals the text's length, which substr accepts,
            // giving an empty piece: "a||b|" yields "a", "", "b", "".
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<int> readLeadingInt(std::string_view piece) {
    size_t i = 0;
    while (i < piece.size() && (piece[i] == ' ' || piece[i] == '\t')) ++i;
    // from_chars skips no blanks and takes no plus sign, so both are passed over by hand. " +12ab"
    // reads as 12.
    if (i < piece.size() && piece[i] == '+') ++i;
    int value = 0;
    auto [end, ec] = std::from_chars(piece.data() + i, piece.data() + piece.size(), value);
    if (ec != std::errc() || end == piece.data() + i) return std::nullopt;
    return value;
}

namespace {

std::optional<CellPos> readPoint(std::string_view text, int size) {
    std::vector<std::string> xy = splitPieces(text, '_');
    if (xy.size() != 2) return std::nullopt;
    std::optional<int> x = readLeadingInt(xy[0]);
    std::optional<int> y = readLeadingInt(xy[1]);
    if (!x || !y || *x < 0 || *y < 0 || *x >= size || *y >= size) return std::nullopt;
    return CellPos{*x, *y};
}

bool contains(const std::vector<CellPos>& cells, CellPos p) {
    for (const CellPos& c : cells)
        if (c == p) return true;
    return false;
}

std::optional<ConnectLevel> reject(std::string_view text, const char* why) {
    puzzles::logWarn("colour link: level rejected (", why, "): \"", text.substr(0, 80), "\"");
    return std::nullopt;
}

}  // namespace

std::optional<ConnectLevel> parseConnectLevel(std::string_view text, LevelForm form) {
    std::vector<std::string> fields = splitPieces(text, '|');
    const size_t wanted = form == LevelForm::Classic ? 3 : 4;
    if (fields.size() != wanted) return reject(text, "field count");
    ConnectLevel level;
    std::optional<int> size = readLeadingInt(fields[0]);
    if (!size || *size < 1 || *size > kMaxBoardSize) return reject(text, "board size");
    level.size = *size;

    if (form == LevelForm::WithCells) {
        for (const std::string& piece : splitPieces(fields[2], '+')) {
            std::optional<CellPos> p = readPoint(piece, level.size);
            if (!p) return reject(text, "listed cell");
            // A listed cell must have a neighbour on all four sides. On a board of size 5 only 1
            // to 3 pass for x and y.
            if (p->x == 0 || p->y == 0 || p->x == level.size - 1 || p->y == level.size - 1)
                return reject(text, "listed cell on the edge");
            if (contains(level.bridgeCells, *p)) return reject(text, "listed cell twice");
            level.bridgeCells.push_back(*p);
        }
    }

    std::vector<std::string> paths = splitPieces(fields[wanted - 1], '+');
    // The index of a path is its colour, so the limit of 15 keeps colours within 0 to 14, clear of
    // kNoColour.
    if (paths.size() > static_cast<size_t>(kMaxPaths)) return reject(text, "more paths than colours");
    std::vector<CellPos> dots;
    for (size_t k = 0; k < paths.size(); ++k) {
        std::vector<CellPos>& path = level.solutionPaths[static_cast<int>(k)];
        for (const std::string& piece : splitPieces(paths[k], ',')) {
            std::optional<CellPos> p = readPoint(piece, level.size);
            if (!p) return reject(text, "path point");
            path.push_back(*p);
        }
        if (path.size() < 2) return reject(text, "path shorter than two points");
        // Adding each end before testing the next also catches a path that closes on itself:
        // "1_1,2_1,1_1" fails at its second end. Inner points are not compared, so two paths may
        // share a bridge cell.
        for (CellPos end : {path.front(), path.back()}) {
            if (contains(dots, end) || contains(level.bridgeCells, end)) return reject(text, "shared dot");
            dots.push_back(end);
        }
    }
    return level;
}

}  // namespace colorlink
