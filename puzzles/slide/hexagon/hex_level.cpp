/*
 * Maps a level id to a file and entry, then turns that entry's JSON into a Level. Anchors are read
 * and checked first, because their count decides which piece numbers the cells may name. A broken
 * rule leaves through reject, which logs the reason and returns an empty Level, so callers test
 * empty() rather than catch an error.
 */
#include "puzzles/slide/hexagon/hex_level.h"

#include <algorithm>
#include <cmath>

#include <rapidjson/document.h>

#include "puzzles/common/model_log.h"
#include "util/json_read.h"

namespace hexagon {
namespace {

Level reject(int levelId, const char* why) {
    puzzles::logWarn("hexagon pieces: level ", levelId, ": ", why, "; the level stays empty");
    return {};
}

// A missing key or a value that is not a number gives 0, so a bad coordinate reads as the centre
// line instead of failing.
double number(const rapidjson::Value& obj, const char* key) {
    const auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : 0.0;
}

// Takes JSON integers only: 101.0 is stored as a double and reads as 0.
int integer(const rapidjson::Value& obj, const char* key) {
    const auto it = obj.FindMember(key);
    return it != obj.MemberEnd() && it->value.IsInt() ? it->value.GetInt() : 0;
}

struct Element {
    int tag;
    Point pos;
};

bool onBoard(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxCoordinate &&
           std::abs(p.y) <= kMaxCoordinate;
}

// The objects of the array; nullopt when there are more than `cap` or one lies off the board.
std::optional<std::vector<Element>> elements(const rapidjson::Value& level, const char* key, int cap) {
    std::vector<Element> out;
    const auto it = level.FindMember(key);
    if (it == level.MemberEnd() || !it->value.IsArray()) return out;
    // Checked before the loop, so an oversized array costs no work. The count includes elements
    // that the loop would skip.
    if (it->value.Size() > static_cast<rapidjson::SizeType>(cap)) return std::nullopt;
    for (const auto& e : it->value.GetArray()) {
        if (!e.IsObject()) continue;
        // The file holds half units, so values are doubled before the bounds test: 540 becomes
        // 1080 and just passes.
        out.push_back({integer(e, "qz_tag"), {2.0 * number(e, "qz_x"), 2.0 * number(e, "qz_y")}});
        if (!onBoard(out.back().pos)) return std::nullopt;
    }
    return out;
}

}  // namespace

std::optional<LevelFile> levelFile(int levelId) {
    if (levelId >= 10001) return LevelFile{"Game_Hexagon/qz_hexagon_Level_Challenge.txt", levelId - 10001};
    if (levelId < 1 || levelId > 400) return std::nullopt;
    // Ids count from 1, hence the minus one: id 100 gives hundred 1 and entry 99, while id 101
    // gives hundred 2 and entry 0.
    const int hundred = (levelId - 1) / 100 + 1;
    return LevelFile{"Game_Hexagon/qz_hexagon_Level_" + std::to_string(hundred * 100) + ".txt",
                     levelId - (hundred - 1) * 100 - 1};
}

Level parseLevel(const std::string& json, int entry, int levelId) {
    rapidjson::Document doc;
    if (!util::parseJson(doc, json)) return reject(levelId, "the file is not valid JSON");
    if (!doc.IsObject()) return reject(levelId, "the file is not an object");
    const auto levels = doc.FindMember("qz_level");
    if (levels == doc.MemberEnd() || !levels->value.IsArray()) return reject(levelId, "no qz_level array");
    // The sign is tested first, since a negative entry would turn into a huge unsigned index in
    // the cast.
    if (entry < 0 || static_cast<rapidjson::SizeType>(entry) >= levels->value.Size()) {
        return reject(levelId, "the entry is beyond the qz_level array");
    }
    const rapidjson::Value& level = levels->value[static_cast<rapidjson::SizeType>(entry)];
    if (!level.IsObject()) return reject(levelId, "the entry is not an object");

    std::optional<std::vector<Element>> read = elements(level, "qz_nodeArray", kMaxPieces);
    if (!read) return reject(levelId, "the anchors are more than 10 or lie off the board");
    std::vector<Element> anchors = std::move(*read);
    const int n = static_cast<int>(anchors.size());
    // A missing or non-array anchor key arrives here as an empty list and is refused as zero
    // pieces.
    if (n < 1 || n > kMaxPieces) return reject(levelId, "the level does not hold 1 to 10 pieces");
    // Once sorted, tags must equal their position plus one, which rules out gaps and duplicates
    // together: 1, 2, 2 fails at k = 2. It also puts the anchor of piece k at index k - 1.
    std::sort(anchors.begin(), anchors.end(),
              [](const Element& a, const Element& b) { return a.tag < b.tag; });
    Level out;
    for (int k = 0; k < n; ++k) {
        if (anchors[static_cast<std::size_t>(k)].tag != k + 1)
            return reject(levelId, "anchor tags are not 1..n");
        out.anchors.push_back(anchors[static_cast<std::size_t>(k)].pos);
    }
    // One slot more than the pieces, so a piece number indexes it directly; slot 0 stays unused.
    std::vector<int> perPiece(static_cast<std::size_t>(n) + 1, 0);
    const std::optional<std::vector<Element>> cells = elements(level, "qz_blockArray", kMaxCells);
    if (!cells) return reject(levelId, "the cells are more than 1000 or one lies off the board");
    for (const Element& e : *cells) {
        const CellData cell{e.tag, e.pos};
        if (!cell.fixed()) {
            // The sign needs its own test: -50 / 100 truncates to 0, so piece() alone would not
            // show that the tag is negative. With two pieces, tag 350 names piece 3 and is
            // refused.
            if (cell.tag < 0 || cell.piece() > n)
                return reject(levelId, "a cell names a piece with no anchor");
            // The pieces cover their own cells only, so such a cell would stay open.
            if (cell.piece() == 0)
                return reject(levelId, "a cell belongs to no piece, so it cannot be covered");
            ++perPiece[static_cast<std::size_t>(cell.piece())];
        }
        out.cells.push_back(cell);
    }
    for (int k = 1; k <= n; ++k) {
        if (perPiece[static_cast<std::size_t>(k)] == 0) return reject(levelId, "a piece has no cell");
    }
    return out;
}

}  // namespace hexagon
