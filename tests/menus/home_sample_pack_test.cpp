// The sample pack carries every tag the home's screens look up, the chest's timeline and the texts
// the screens show, in both languages.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "build_config.h"

namespace {

// A file that cannot be opened gives an empty string. That is no valid JSON, so the tests fail at
// their first check of the document instead of reading on.
std::string readAsset(const std::string& rel) {
    std::ifstream in(std::string(trove_build::kSourceDir) + "/assets/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Walks the node tree depth first. The multiset keeps repeated tags, which a plain set would hide,
// so the caller can tell a tag used twice from one used once. Nodes without an integer tag are
// passed over, but their children are still visited.
void collectTags(const rapidjson::Value& node, std::multiset<int>& tags) {
    if (!node.IsObject()) return;
    if (node.HasMember("tag") && node["tag"].IsInt()) tags.insert(node["tag"].GetInt());
    if (node.HasMember("children") && node["children"].IsArray())
        for (const auto& c : node["children"].GetArray()) collectTags(c, tags);
}

}  // namespace

TEST(HomeSamplePack, EditorFilesCarryTheirTagsOnce) {
    struct Case {
        const char* file;
        std::vector<int> tags;
    };
    // Each list holds only the tags that code looks up. A file may carry further tags, and those
    // may repeat without failing the test.
    const std::vector<Case> cases = {
        {"Game_Dialog/UI_Baoxiangman/qz_baoxiangman.csb", {179, 180}},
        {"Game_Dialog/UI_PlayerLevel/qz_PlayerLevel.csb", {168, 169, 165, 162, 174, 163, 52, 290, 304}},
        {"Game_Dialog/UI_RemindMe/qz_remindme.csb", {133, 134, 130, 126, 128, 135, 288, 306}},
        {"Game_Dialog/UI_LoginError/qz_loginError.csb", {146, 25, 143, 144, 148, 142, 147}},
        {"Game_Dialog/UI_DailyNews/qz_DailyNews.csb", {53, 52, 88, 90, 89, 121, 124, 125, 122, 117, 135}},
        {"Game_Dialog/UI_DailyChallenge/qz_DailyChallenge.csb",
         {140, 139, 81,  142, 141, 146, 147, 148, 149, 150, 151, 143,
          144, 145, 152, 153, 154, 158, 159, 160, 161, 162, 163}},
        {"Game_Dialog/UI_Locked_New/qz_locked_new.csb", {63, 310, 106, 112, 111, 102, 113, 108, 296, 297}},
        {"Game_Dialog/UI_Locked_LV/qz_locked_lV.csb",
         {86, 87, 77, 89, 99, 91, 341, 52, 95, 342, 100, 90, 286, 308}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        rapidjson::Document doc;
        doc.Parse(readAsset(c.file).c_str());
        ASSERT_FALSE(doc.HasParseError());
        ASSERT_TRUE(doc.IsObject() && doc.HasMember("root"));
        std::multiset<int> tags;
        collectTags(doc["root"], tags);
        // A count of 0 means the lookup would find nothing, and 2 or more would make its result
        // depend on the search order.
        for (int tag : c.tags) EXPECT_EQ(tags.count(tag), 1u) << "tag " << tag;
    }
}

TEST(HomeSamplePack, ChestTimelineCoversFramesZeroToFiftyFive) {
    rapidjson::Document doc;
    doc.Parse(readAsset("Game_Dialog/UI_Baoxiangman/qz_baoxiangman.csb").c_str());
    ASSERT_TRUE(doc.IsObject() && doc.HasMember("timeline"));
    const auto& tl = doc["timeline"];
    ASSERT_TRUE(tl["duration"].IsInt());
    // Both the declared duration and the last key frame must reach 55. A long duration alone would
    // pass even if the keys stopped early and the chest stood still for the rest of its opening.
    EXPECT_GE(tl["duration"].GetInt(), 55);
    int last = 0;
    for (const auto& track : tl["tracks"].GetArray())
        for (const auto& key : track["frames"].GetArray()) last = std::max(last, key["frame"].GetInt());
    EXPECT_GE(last, 55);
}

TEST(HomeSamplePack, TextsOfTheHomeInBothLanguages) {
    rapidjson::Document doc;
    doc.Parse(readAsset("tables/LOCALSTC_Text.json").c_str());
    ASSERT_TRUE(doc.IsArray());
    std::set<int> ids;
    for (const auto& r : doc.GetArray()) {
        ASSERT_TRUE(r.IsArray() && r.Size() == 4);
        // Field 0 is the id and fields 2 and 3 hold the two languages. An id is collected only
        // when both texts are filled in, so a missing translation fails below just like a missing
        // row.
        if (r[2].GetStringLength() > 0 && r[3].GetStringLength() > 0) ids.insert(r[0].GetInt());
    }
    const int used[] = {12, 13, 14,  18,  19,  20,  21,  23,  24,  25,  26,  32,  34, 47,
                        52, 75, 521, 538, 539, 542, 544, 545, 546, 548, 551, 552, 554};
    for (int id : used) EXPECT_TRUE(ids.count(id)) << id;
    // Thirteen consecutive ids, one for each of the thirteen games in the list.
    for (int id = 301; id <= 313; ++id) EXPECT_TRUE(ids.count(id)) << id;  // game names
}
