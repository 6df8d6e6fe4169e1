/*
 * Checks the table packer from JSON sources to the packed bytes and back. Good input is packed,
 * loaded into ExcelData and looked up by table and key, which tests writer and reader against each
 * other. Bad input must return false with an error that names the source and, where there is one,
 * the record and field. Some tests pack whole directories, while others call the single-source
 * parser or hand ready records to the packer to reach one rule at a time.
 */
#include "tools/tablepack/table_pack.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "build_config.h"
#include "engine/platform/file_utils.h"
#include "tests/support/core_env.h"

namespace {

const std::string kSources = std::string(trove_build::kSourceDir) + "/assets/tables";

// Copies by length and not up to a terminator, so zero bytes in packed data are kept.
std::vector<unsigned char> bytesOf(const std::string& s) {
    return std::vector<unsigned char>(s.begin(), s.end());
}

TEST(TablePack, TheSampleSourcesPackToAFullFileThatLoadsBack) {
    std::string plain, error;
    ASSERT_TRUE(tablepack::packDirectory(kSources, plain, error)) << error;
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(bytesOf(plain)));
    EXPECT_EQ(data.recordCount(), static_cast<std::size_t>(tables::kTotalRecords));
    // Every table has to reach its schema count, including those whose sources hold fewer records;
    // fillers make up the difference.
    data.forEachTable(
        [](int t, const auto& table) { EXPECT_EQ(table.size(), tables::kSchema[t].count) << t; });
    const auto* mode = data.find<LOCALSTC_ModeInfo>(6);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->gameId(), 900);
    EXPECT_EQ(mode->levelsPerDifficulty(), "5|5|5");
    EXPECT_EQ(data.find<LOCALSTC_Text>(221)->text(1), "Easy");
    EXPECT_EQ(data.find<LOCALSTC_Text>(221)->text(0), "简单");
    // Fillers sit at their own keys after the real records.
    const auto& exp = data.table<LOCALSTC_Exp>().list();
    EXPECT_EQ(exp.size(), 99u);
    const auto& ball = data.table<LOCALSTC_Ball>().list();
    ASSERT_EQ(ball.size(), 2080u);
    EXPECT_EQ(ball.front().key(), 1);  // the 160 records of the ten levels and ten daily challenges
    EXPECT_EQ(ball[159].key(), 80080);
    // A filler's key is the base plus its position in the table, not its number among the fillers.
    // With 160 real records the first filler is therefore base + 160, and the last of the 2080 is
    // base + 2079.
    EXPECT_EQ(ball[160].key(), tables::kFillerKeyBase + 160);
    EXPECT_EQ(ball.back().key(), tables::kFillerKeyBase + 2079);

    // The file the build made is the same file, scrambled.
    auto built = eng::fileUtils().readBytes(std::string(trove_build::kAssetDir) + "/Game_Default/xlsx.dat");
    ASSERT_TRUE(built);
    // Works in place, so the buffer holds the plain bytes afterwards and can be compared with the
    // fresh pack. The key's length is passed as 64 instead of being found from a terminator.
    ExcelData::XOR(built->data(), static_cast<int>(built->size()),
                   std::string_view(trove_build::kTableKey, 64));
    EXPECT_EQ(*built, bytesOf(plain));
}

TEST(TablePack, SourceMismatchesNameTheFileRecordAndField) {
    const int exp = LOCALSTC_Exp::kTable;
    const int text = LOCALSTC_Text::kTable;
    // Records and fields count from 0 in the messages. The integer cases cover a string, a
    // fraction and 3000000000, which is above 2147483647. The UTF-8 cases cover a byte that cannot
    // occur, a sequence cut short, an overlong form, a surrogate, a code point above U+10FFFF and
    // a lone continuation byte. The last case has 14 well-formed records for a table of 13.
    const struct {
        int table;
        const char* json;
        const char* want;
    } cases[] = {
        {exp, "[[1,2,3],[2,3]]", "f.json: record 1: has 2 fields"},
        {exp, "[[1,2,\"3\"]]", "f.json: record 0: field 2: must be a 32-bit integer"},
        {exp, "[[1,2,3000000000]]", "f.json: record 0: field 2: must be a 32-bit integer"},
        {exp, "[[1,2.5,3]]", "f.json: record 0: field 1: must be a 32-bit integer"},
        {text, "[[1,0,5,\"b\"]]", "f.json: record 0: field 2: must be a string"},
        {text, "[[1,0,\"a\",\"b\"],[2,0,\"\xff\",\"b\"]]",
         "f.json: record 1: field 2: not UTF-8 text (table LOCALSTC_Text)"},
        {text, "[[1,0,\"\xC3\",\"b\"]]", "f.json: record 0: field 2: not UTF-8"},
        {text, "[[1,0,\"a\",\"\xC0\xAF\"]]", "f.json: record 0: field 3: not UTF-8"},
        {text, "[[1,0,\"\xED\xA0\x80\",\"b\"]]", "f.json: record 0: field 2: not UTF-8"},
        {text, "[[1,0,\"\xF4\x90\x80\x80\",\"b\"]]", "f.json: record 0: field 2: not UTF-8"},
        {text, "[[1,0,\"\x80\",\"b\"]]", "f.json: record 0: field 2: not UTF-8"},
        {text, "[[1,0,\"a\",\"b\"],7]", "f.json: record 1: must be an array"},
        {exp, "{\"a\":1}", "f.json: the root must be an array"},
        {exp, "[[1,2,3]", "f.json: not JSON"},
        {exp, "[[1000000,2,3]]", "f.json: record 0: field 0: keys from 1000000"},
        {LOCALSTC_ModeInfo::kTable,
         "[[1,1,1,1,\"\",\"\",\"\",0,0],[2,1,1,1,\"\",\"\",\"\",0,0],[3,1,1,1,\"\",\"\",\"\",0,0],"
         "[4,1,1,1,\"\",\"\",\"\",0,0],[5,1,1,1,\"\",\"\",\"\",0,0],[6,1,1,1,\"\",\"\",\"\",0,0],"
         "[7,1,1,1,\"\",\"\",\"\",0,0],[8,1,1,1,\"\",\"\",\"\",0,0],[9,1,1,1,\"\",\"\",\"\",0,0],"
         "[10,1,1,1,\"\",\"\",\"\",0,0],[11,1,1,1,\"\",\"\",\"\",0,0],[12,1,1,1,\"\",\"\",\"\",0,0],"
         "[13,1,1,1,\"\",\"\",\"\",0,0],[14,1,1,1,\"\",\"\",\"\",0,0]]",
         "f.json: 14 records, the table holds 13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Fresh for each case, so an error left by an earlier one cannot satisfy the check.
        std::vector<tables::SourceRecord> out;
        std::string error;
        EXPECT_FALSE(tablepack::parseSource(c.table, c.json, "f.json", out, error));
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(c.want, 0), 0u) << error;
    }
}

TEST(TablePack, UTF8TextOfEveryLengthIsKept) {
    std::vector<tables::SourceRecord> out;
    std::string error;
    // The first text mixes one-, two-, three- and four-byte characters, and the second spells é as
    // a JSON escape. Both have to pass the check that refuses the broken sequences above.
    ASSERT_TRUE(tablepack::parseSource(LOCALSTC_Text::kTable,
                                       "[[1,0,\"caf\xC3\xA9 \xE6\xBC\xA2 \xF0\x9F\x98\x80\",\"\\u00e9\"]]",
                                       "f.json", out, error))
        << error;
    ASSERT_EQ(out.size(), 1u);
}

TEST(TablePack, ColoursMayBeWrittenAsHexAndKeepRedInTheFirstByte) {
    std::vector<tables::SourceRecord> out;
    std::string error;
    ASSERT_TRUE(tablepack::parseSource(LOCALSTC_FillColorInfo::kTable, "[[2,\"#FF8001\"]]", "f", out, error));
    // Red FF lands in the lowest byte, green 80 in the next and blue 01 above it, which reads as
    // 0x0180FF. The field is stored as an integer although the source wrote a string.
    EXPECT_EQ(std::get<std::int32_t>(out[0][1]), 0x0180FF);
    EXPECT_FALSE(tablepack::parseSource(LOCALSTC_FillColorInfo::kTable, "[[2,\"#FF80\"]]", "f", out, error));
}

TEST(TablePack, AnUnknownSourceFileStopsThePack) {
    testsupport::TempDir dir;
    // The content is a valid empty array, so the file name alone must stop the pack. The directory
    // path is joined without a separator and has to end in one.
    ASSERT_TRUE(eng::fileUtils().writeFileAtomic(dir.path() + "LOCALSTC_Exq.json", "[]"));
    std::string plain, error;
    EXPECT_FALSE(tablepack::packDirectory(dir.path(), plain, error));
    EXPECT_NE(error.find("LOCALSTC_Exq.json: names no table"), std::string::npos) << error;
}

TEST(TablePack, DumpListsEveryTableOrTheRecordsAsked) {
    std::string plain, error;
    ASSERT_TRUE(tablepack::packTables(
        [] {
            // One slot for each table, indexed by table number. Slots left empty still come out at
            // their full count, as the totals below show.
            std::vector<std::vector<tables::SourceRecord>> r(tables::kTableCount);
            r[LOCALSTC_Text::kTable] = {{7, 1, "甲<br>乙", "a\"b"}};
            return r;
        }(),
        plain, error))
        << error;
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(bytesOf(plain)));
    const std::string all = tablepack::dump(data, std::nullopt, std::nullopt);
    EXPECT_EQ(all.rfind("0 LOCALSTC_Ball 2080\n1 LOCALSTC_CharacterCustom 62\n", 0), 0u);
    EXPECT_NE(all.find("\n38 LOCALSTC_waterpipe 3241\n39 LOCALSTC_waterpipeDirection 360\n"
                       "total 40 tables, 25998 records\n"),
              std::string::npos);
    // With a table and a key, dump prints the table number and the record as JSON. Quotes are
    // escaped, while angle brackets and non-ASCII text stay as they are.
    EXPECT_EQ(tablepack::dump(data, LOCALSTC_Text::kTable, 7), "37 [7,1,\"甲<br>乙\",\"a\\\"b\"]\n");
    // Without a table, the key is looked up in all of them, and one holds 7.
    EXPECT_EQ(tablepack::dump(data, std::nullopt, 7), "37 [7,1,\"甲<br>乙\",\"a\\\"b\"]\n");
    // This table got no source records, and its fillers do not use key 7, so nothing is printed.
    EXPECT_EQ(tablepack::dump(data, LOCALSTC_Exp::kTable, 7), "");
}

// A pack the game would refuse to read (over its 64 MiB cap) is not written.
TEST(TablePack, TablesOverTheGamesReadCapAreRefused) {
    // Records of four ints and thirty long strings, 960,000 bytes each.
    const int table = tables::tableIndex("LOCALSTC_ModeConnectback");
    // A negative index would turn into a huge one in the casts below.
    ASSERT_GE(table, 0);
    tables::SourceRecord record = {0, 0, 0, 0};
    for (int i = 0; i < 30; ++i) record.push_back(std::string(32000, 'x'));
    std::vector<std::vector<tables::SourceRecord>> r(tables::kTableCount);
    // Seventy records carry 70 * 960,000 = 67,200,000 bytes of text, just over the cap of
    // 67,108,864. Each gets its own key, and push_back stores a copy, so changing the id does not
    // alter the records already added.
    for (int id = 1; id <= 70; ++id) {
        record[0] = id;
        r[static_cast<std::size_t>(table)].push_back(record);
    }
    std::string plain, error;
    EXPECT_FALSE(tablepack::packTables(r, plain, error));
    EXPECT_NE(error.find("the game reads at most 67108864"), std::string::npos) << error;
    // A refused pack leaves no bytes behind that a caller could write out by mistake.
    EXPECT_TRUE(plain.empty());
    // Sixty records come to 57,600,000 bytes and fit, which shows that size was the reason for the
    // refusal.
    r[static_cast<std::size_t>(table)].resize(60);
    EXPECT_TRUE(tablepack::packTables(r, plain, error)) << error;
}

// A source that is not a readable file, or that nests deeper than any record, stops the pack with
// its name instead of crashing the packer.
TEST(TablePack, ADirectoryOrADeeplyNestedSourceStopsThePackWithItsName) {
    struct Case {
        const char* what;
        bool directory;
        std::string text;
        const char* error;
    };
    // The closed brackets are well-formed JSON, so that case can fail only on its depth.
    const Case cases[] = {
        {"a directory", true, "", "LOCALSTC_Exp.json: cannot be read"},
        {"200,000 open brackets", false, std::string(200000, '['), "LOCALSTC_Exp.json: too deeply nested"},
        {"brackets closed again", false, std::string(200000, '[') + std::string(200000, ']'),
         "LOCALSTC_Exp.json: too deeply nested"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new directory for each case keeps the previous source from being packed again.
        testsupport::TempDir dir;
        const std::string source = dir.path() + "LOCALSTC_Exp.json";
        if (c.directory)
            std::filesystem::create_directory(source);
        else
            ASSERT_TRUE(eng::fileUtils().writeFileAtomic(source, c.text));
        std::string plain, error;
        EXPECT_FALSE(tablepack::packDirectory(dir.path(), plain, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

}  // namespace
