// Every sample level of game 100 is solved with the models: its stored solution drawn by touches,
// and the board filled by hints alone, both end in a win.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"
#include "puzzles/line/colorlink/classic_connect_model.h"
#include "puzzles/line/colorlink/connect_core_model.h"

namespace colorlink {
namespace {

struct Record {
    int id = 0;
    std::string text;
};

// Rows are [int, int, int, string], of which the first and last fields are kept as id and level
// text. A missing file leaves the text empty, which RapidJSON reports as a parse error, so the
// caller gets an empty list and a recorded failure.
std::vector<Record> readTable(const std::string& name) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/tables/" + name + ".json");
    std::stringstream text;
    text << in.rdbuf();
    rapidjson::Document doc;
    doc.Parse(text.str().c_str());
    std::vector<Record> records;
    EXPECT_FALSE(doc.HasParseError()) << name;
    if (doc.HasParseError() || !doc.IsArray()) return records;
    for (const auto& r : doc.GetArray()) {
        // The order of the checks matters: Size() and the index operator need an array, and r[3]
        // needs four elements.
        const bool shaped =
            r.IsArray() && r.Size() == 4 && r[0].IsInt() && r[1].IsInt() && r[2].IsInt() && r[3].IsString();
        EXPECT_TRUE(shaped) << name << ": fields I, I, I, S";
        if (shaped) records.push_back(Record{r[0].GetInt(), r[3].GetString()});
    }
    return records;
}

// The set alone would hide a repeated id from a later comparison, so the result of each insert is
// checked too.
std::set<int> idsOf(const std::vector<Record>& records) {
    std::set<int> ids;
    for (const Record& r : records) EXPECT_TRUE(ids.insert(r.id).second) << "id " << r.id << " twice";
    return ids;
}

std::set<int> range(int first, int last) {
    std::set<int> ids;
    for (int id = first; id <= last; ++id) ids.insert(id);
    return ids;
}

// Difficulty of a level id with five levels per difficulty.
int packOf(int id) {
    // Ids 1 to 5 give 0, 35 gives 6 and 36 gives 7. Ids above 10000 are the daily challenge and
    // share pack 200.
    return id > 10000 ? 200 : (id - 1) / 5;
}

// Runs one level through two fresh models, so nothing drawn by hand can help the hints. The caller
// supplies drawPath because the two models return different types from onTouchBegan. A failed
// ASSERT leaves just this helper, and the caller goes on to its next record.
template <typename Model, typename Draw>
void expectSolvable(const ConnectLevel& level, Draw drawPath, int id) {
    Model byHand;
    ASSERT_TRUE(byHand.build(level, false)) << id;
    for (const auto& [colour, path] : level.solutionPaths) drawPath(byHand, path);
    EXPECT_TRUE(byHand.isWon()) << "level " << id << " solved by its stored paths";

    Model byHints;
    ASSERT_TRUE(byHints.build(level, false));
    // One hint per colour must be enough. The bound also keeps a model that never reaches a win
    // from looping forever.
    for (size_t i = 0; i < level.solutionPaths.size() && !byHints.isWon(); ++i)
        EXPECT_TRUE(byHints.hint().given);
    EXPECT_TRUE(byHints.isWon()) << "level " << id << " solved by hints";
    EXPECT_FALSE(byHints.hasHint());
}

TEST(ShippedLevels, ClassicPacksAndDailyChallengeAreSolvable) {
    const std::vector<Record> records = readTable("LOCALSTC_ModeConnect");
    std::set<int> expected = range(1, 35);
    for (int id : range(10001, 10010)) expected.insert(id);
    EXPECT_EQ(idsOf(records), expected);
    std::map<int, int> largest;
    for (const Record& r : records) {
        auto level = parseConnectLevel(r.text, LevelForm::Classic);
        ASSERT_TRUE(level) << r.id;
        // One stricter than the parser, which accepts 15 colours: here the highest index is 13.
        EXPECT_LE(level->solutionPaths.size(), 14u) << r.id;
        // The map creates a 0 on first access, so the maximum builds up from there over the levels
        // of a pack.
        int& size = largest[packOf(r.id)];
        size = std::max(size, level->size);
        expectSolvable<ClassicConnectModel>(
            *level,
            [](ClassicConnectModel& m, const std::vector<CellPos>& path) {
                // The press already covers the first cell, so the moves start at index 1. The
                // finger must be lifted after each path so that the next press can begin a new
                // drag.
                ASSERT_TRUE(m.onTouchBegan(1, path.front()).tracked);
                for (size_t i = 1; i < path.size(); ++i) m.onTouchMove(1, path[i]);
                m.onTouchEnd(1);
            },
            r.id);
    }
    // Ids 1 to 35 fill packs 0 to 6, and each pack is compared with the one before it. Only the
    // largest board of a pack must not shrink; single levels may vary.
    for (int pack = 1; pack <= 6; ++pack) EXPECT_GE(largest[pack], largest[pack - 1]) << "pack " << pack;
    EXPECT_EQ(largest[0], 5);
    EXPECT_GE(largest[6], 9);
    EXPECT_GE(largest[200], 9);
}

TEST(ShippedLevels, BridgePacksAreSolvableAndHaveBridges) {
    const std::vector<Record> records = readTable("LOCALSTC_ModeConnectBridge");
    EXPECT_EQ(idsOf(records), range(36, 45));
    for (const Record& r : records) {
        auto level = parseConnectLevel(r.text, LevelForm::WithCells);
        ASSERT_TRUE(level) << r.id;
        EXPECT_FALSE(level->bridgeCells.empty()) << r.id;
        EXPECT_LE(level->solutionPaths.size(), 14u) << r.id;
        // Each bridge is crossed by exactly two paths, one each way.
        for (CellPos b : level->bridgeCells) {
            // Visits are summed over all the paths, because the two crossings belong to different
            // colours.
            int through = 0;
            for (const auto& [colour, path] : level->solutionPaths)
                through += static_cast<int>(std::count(path.begin(), path.end(), b));
            EXPECT_EQ(through, 2) << r.id;
        }
        expectSolvable<ConnectCoreModel>(
            *level,
            [](ConnectCoreModel& m, const std::vector<CellPos>& path) {
                ASSERT_TRUE(m.onTouchBegan(1, path.front()));
                for (size_t i = 1; i < path.size(); ++i) m.onTouchMove(1, path[i]);
                m.onTouchEnd(1);
            },
            r.id);
    }
}

// Ids 1 and 36 are the first levels of packs 0 and 7. Building with true turns the guides on, and
// following them alone must win the level.
TEST(ShippedLevels, TutorialLevelsPlayTheirGuidesToAWin) {
    auto classicRecords = readTable("LOCALSTC_ModeConnect");
    auto bridgeRecords = readTable("LOCALSTC_ModeConnectBridge");
    ASSERT_FALSE(classicRecords.empty());
    ASSERT_FALSE(bridgeRecords.empty());
    ASSERT_EQ(classicRecords.front().id, 1);
    ASSERT_EQ(bridgeRecords.front().id, 36);

    auto classic = parseConnectLevel(classicRecords.front().text, LevelForm::Classic);
    ASSERT_TRUE(classic);
    ClassicConnectModel c;
    ASSERT_TRUE(c.build(*classic, true));
    // A matched guide has to leave the map for this loop to end. If one does not match, the ASSERT
    // in the body ends the test instead of repeating the same guide.
    while (!c.getGuidePaths().empty()) {
        // The path is copied because the touches below change the model while its cells are still
        // being read.
        const std::vector<CellPos> guide = c.getGuidePaths().begin()->second;
        ASSERT_TRUE(c.onTouchBegan(1, guide.front()).guideTaken);
        for (size_t i = 1; i < guide.size(); ++i) c.onTouchMove(1, guide[i]);
        ASSERT_EQ(c.onTouchEnd(1).guide, ClassicGuide::Matched);
    }
    EXPECT_TRUE(c.isWon());

    auto bridge = parseConnectLevel(bridgeRecords.front().text, LevelForm::WithCells);
    ASSERT_TRUE(bridge);
    EXPECT_EQ(bridge->bridgeCells.size(), 1u);
    ConnectCoreModel b;
    ASSERT_TRUE(b.build(*bridge, true));
    while (!b.getGuidePaths().empty()) {
        const std::vector<CellPos> guide = b.getGuidePaths().begin()->second;
        // These calls take a cell without a finger id, and their results carry the guide outcome
        // that the test checks.
        ASSERT_TRUE(b.touchBegan(guide.front()).guideTaken);
        for (size_t i = 1; i < guide.size(); ++i) b.touchMove(guide[i]);
        ASSERT_EQ(b.touchEnd().guide, GuideOutcome::Matched);
    }
    EXPECT_TRUE(b.isWon());
}

}  // namespace
}  // namespace colorlink
