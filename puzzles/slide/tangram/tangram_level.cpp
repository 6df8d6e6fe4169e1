/*
 * Finds a tangram level's file, reads its sizes and turns its JSON into cells and anchors.
 * parseLevel works in two passes: the anchors fix how many pieces there are, then each cell is
 * matched to one of them by its colour code and given a tag. A broken rule ends the parse through
 * reject, so a caller gets either a whole level or an empty one and has to test empty(). Sizes are
 * read apart from the level and fall back to defaults instead of failing.
 */
#include "puzzles/slide/tangram/tangram_level.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <rapidjson/document.h>

#include "puzzles/common/model_log.h"
#include "util/json_read.h"

namespace tangram {
namespace {

// The empty Level replaces whatever was parsed so far, so no half-built level reaches the caller.
Level reject(int levelId, const char* why) {
    puzzles::logWarn("tangram: level ", levelId, ": ", why, "; the level stays empty");
    return {};
}

// FindMember needs a JSON object, so callers check IsObject first.
const rapidjson::Value* member(const rapidjson::Value& obj, const char* key) {
    const auto it = obj.FindMember(key);
    return it == obj.MemberEnd() ? nullptr : &it->value;
}

double number(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = member(obj, key);
    return v && v->IsNumber() ? v->GetDouble() : 0.0;
}

// A value written as 90.0 is not an int to rapidjson and reads as 0, like a missing one.
int integer(const rapidjson::Value& obj, const char* key) {
    const rapidjson::Value* v = member(obj, key);
    return v && v->IsInt() ? v->GetInt() : 0;
}

// The limit applies after doubling and is inclusive: 540 in the file becomes 1080 and passes, 541
// does not.
bool onBoard(Point p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::abs(p.x) <= kMaxCoordinate &&
           std::abs(p.y) <= kMaxCoordinate;
}

}  // namespace

// Id 30 is the last entry (29) of file 1, id 31 is entry 0 of file 2, and id 10001 is entry 0 of
// the challenge file.
std::optional<LevelFile> levelFile(int levelId) {
    if (levelId >= 10001) return LevelFile{"Game_Tangram/qqbqz_Level_Challenge.txt", levelId - 10001};
    if (levelId < 1) return std::nullopt;
    return LevelFile{"Game_Tangram/qqbqz_Level_" + std::to_string((levelId - 1) / 30 + 1) + ".txt",
                     (levelId - 1) % 30};
}

Sizes readSizes(const std::string& board, const std::string& tray) {
    Sizes s;
    if (!board.empty()) s.boardScale = static_cast<double>(std::strtol(board.c_str(), nullptr, 10)) / 100.0;
    if (!tray.empty()) s.traySize = static_cast<double>(std::strtol(tray.c_str(), nullptr, 10)) / 100.0;
    if (!(s.boardScale > 0 && s.boardScale <= 2)) {
        puzzles::logWarn("tangram: board scale ", board, " is out of range; 0.85 is used");
        s.boardScale = 0.85;
    }
    if (s.traySize < 0 || s.traySize > 2) s.traySize = 0;
    return s;
}

// The match is exact and the row number is the class, one less than the piece number: 255, 0, 0
// gives class 1, which is piece 2.
int solutionClass(int r, int g, int b) {
    static constexpr int kCodes[10][3] = {{127, 127, 127}, {255, 0, 0},   {128, 0, 128}, {0, 0, 255},
                                          {173, 216, 230}, {0, 128, 0},   {255, 255, 0}, {255, 165, 0},
                                          {165, 42, 42},   {139, 105, 20}};
    for (int k = 0; k < 10; ++k) {
        if (kCodes[k][0] == r && kCodes[k][1] == g && kCodes[k][2] == b) return k;
    }
    return -1;
}

Level parseLevel(const std::string& json, int entry, int levelId) {
    rapidjson::Document doc;
    if (!util::parseJson(doc, json) || !doc.IsObject())
        return reject(levelId, "the file is not a JSON object");
    const rapidjson::Value* levels = member(doc, "qz_level");
    if (!levels || !levels->IsArray()) return reject(levelId, "no qz_level array");
    // The sign is tested before the cast, since a negative entry would turn into a huge unsigned
    // index.
    if (entry < 0 || static_cast<rapidjson::SizeType>(entry) >= levels->Size()) {
        return reject(levelId, "the entry is beyond the qz_level array");
    }
    const rapidjson::Value& level = (*levels)[static_cast<rapidjson::SizeType>(entry)];
    if (!level.IsObject()) return reject(levelId, "the entry is not an object");

    struct Anchor {
        int piece;
        Point pos;
    };
    std::vector<Anchor> anchors;
    if (const rapidjson::Value* nodes = member(level, "qz_nodeArray"); nodes && nodes->IsArray()) {
        if (nodes->Size() > static_cast<rapidjson::SizeType>(kMaxPieces))
            return reject(levelId, "the level does not hold 1 to 10 pieces");
        for (const auto& e : nodes->GetArray()) {
            if (!e.IsObject()) continue;
            anchors.push_back(
                {integer(e, "qz_tag") / 100000, {2 * number(e, "qz_x"), 2 * number(e, "qz_y")}});
            if (!onBoard(anchors.back().pos)) return reject(levelId, "an anchor lies off the board");
        }
    }
    const int n = static_cast<int>(anchors.size());
    if (n < 1 || n > kMaxPieces) return reject(levelId, "the level does not hold 1 to 10 pieces");
    std::sort(anchors.begin(), anchors.end(),
              [](const Anchor& a, const Anchor& b) { return a.piece < b.piece; });
    Level out;
    for (int k = 0; k < n; ++k) {
        // After sorting, anchor k must carry number k + 1, which catches gaps and duplicates
        // alike: 1, 1, 2 fails at the second anchor.
        if (anchors[static_cast<std::size_t>(k)].piece != k + 1)
            return reject(levelId, "anchor numbers are not 1..n");
        out.anchors.push_back(anchors[static_cast<std::size_t>(k)].pos);
    }
    std::vector<int> counters(static_cast<std::size_t>(n), 0);
    if (const rapidjson::Value* cells = member(level, "qz_blockArray"); cells && cells->IsArray()) {
        if (cells->Size() > static_cast<rapidjson::SizeType>(kMaxCells))
            return reject(levelId, "the level holds more than 1000 cells");
        for (const auto& e : cells->GetArray()) {
            if (!e.IsObject()) continue;
            const int k = member(e, "qz_r")
                              ? solutionClass(integer(e, "qz_r"), integer(e, "qz_g"), integer(e, "qz_b"))
                              : -1;
            // Classes run to 9 whatever the level holds; with five anchors only classes 0 to 4
            // have a piece.
            if (k >= n) return reject(levelId, "a cell's class names a piece with no anchor");
            // The pieces cover their own cells only, so such a cell would stay open.
            if (k < 0) return reject(levelId, "a cell belongs to no piece, so it cannot be covered");
            const Point pos{2 * number(e, "qz_x"), 2 * number(e, "qz_y")};
            if (!onBoard(pos)) return reject(levelId, "a cell lies off the board");
            const int rotation = integer(e, "qz_rotation");
            if (rotation != 0 && rotation != 90 && rotation != 180 && rotation != 270) {
                return reject(levelId, "a cell rotation is not 0, 90, 180 or 270");
            }
            int tag = 0;
            if (k >= 0) {
                int& serial = counters[static_cast<std::size_t>(k)];
                // Serials stop at 99 so that tag / 100 still gives the piece: 299 belongs to piece
                // 2, while 300 would read as piece 3.
                if (serial >= 100) return reject(levelId, "a piece has more than 100 cells");
                tag = 100 * (k + 1) + serial++;
            }
            out.cells.push_back({tag, rotation, pos});
        }
    }
    // This also rejects a level with no qz_blockArray, since its counters all stay at 0.
    for (int c : counters) {
        if (c == 0) return reject(levelId, "a piece has no cell");
    }
    return out;
}

}  // namespace tangram
