/*
 * Loads tables from bytes in memory or from the scrambled file and checks what comes back. Most
 * tests name a few rows, let plainTables fill up the rest, pass the bytes to loadPlain and read
 * records by key with find or by position with list. Records lie one after another, so one wrong
 * length shifts all that follows; that is why some tests also look at a later table. The last two
 * tests go through the shared instance and the asset root instead.
 */
#include "core/excel_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/core_env.h"

namespace {

using tables::SourceRecord;
using testsupport::plainTables;
using testsupport::TableRecords;

// Table numbers, which are also the order in the file. kText + 1, used below, is the same table as
// kWaterpipe.
constexpr int kExp = LOCALSTC_Exp::kTable;
constexpr int kText = LOCALSTC_Text::kTable;
constexpr int kWaterpipe = LOCALSTC_waterpipe::kTable;
constexpr int kDirection = LOCALSTC_waterpipeDirection::kTable;

// Takes the fields in file order: key, flag, then the strings that text(0) and text(1) return.
SourceRecord textRecord(int id, int flag, std::string zh, std::string en) {
    return {id, flag, std::move(zh), std::move(en)};
}

// The keys are 5, 3, 5. list() keeps both fives, with 100 at index 0 and 200 at index 2, while
// find(5) gives the later one with its 3 coins. The size is 99 although three rows are given,
// because each table has a fixed count and filler records make up the rest.
TEST(ExcelData, RecordsKeepFileOrderAndTheLaterDuplicateWinsByKey) {
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(plainTables({{kExp, {{5, 100, 1}, {3, 50, 2}, {5, 200, 3}}}})));
    const auto& exp = data.table<LOCALSTC_Exp>();
    ASSERT_EQ(exp.size(), 99u);
    EXPECT_EQ(exp.list()[0].expNeeded(), 100);
    EXPECT_EQ(exp.list()[2].expNeeded(), 200);
    ASSERT_NE(exp.find(5), nullptr);
    EXPECT_EQ(exp.find(5)->levelUpCoins(), 3);
    EXPECT_EQ(exp.find(3)->expNeeded(), 50);
    EXPECT_EQ(exp.find(4), nullptr);
    EXPECT_EQ(data.recordCount(), static_cast<std::size_t>(tables::kTotalRecords));
}

// An empty string is a two-byte length of 0 with nothing after it. A reader that took more or
// fewer bytes would lose its place, and the pipe record behind the texts would come out wrong.
TEST(ExcelData, ZeroLengthStringsReadAsEmptyAndTakeTwoBytes) {
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(
        plainTables({{kText, {textRecord(1, 0, "", ""), textRecord(2, 1, "甲", "")}},
                     {kText + 1, {{9, std::string(9, 'p'), "", "", "", "", "", "", "", "", 4}}}})));
    const auto* t1 = data.find<LOCALSTC_Text>(1);
    ASSERT_NE(t1, nullptr);
    EXPECT_EQ(t1->text(0), "");
    EXPECT_EQ(t1->text(1), "");
    EXPECT_EQ(data.find<LOCALSTC_Text>(2)->text(0), "甲");
    // The table after the texts starts where the empty strings said it would.
    const auto* pipe = data.find<LOCALSTC_waterpipe>(9);
    ASSERT_NE(pipe, nullptr);
    EXPECT_EQ(pipe->strAt(0), std::string(9, 'p'));
    EXPECT_EQ(pipe->strAt(8), "");
    // strAt and intAt each count fields of their own kind. The 4 comes after the key and nine
    // strings, yet it is int number 1.
    EXPECT_EQ(pipe->intAt(1), 4);
}

TEST(ExcelData, TheWaterPipeTableHolds3241RecordsBeforeTheDirections) {
    std::vector<SourceRecord> pipes;
    // The last field is twice the key, so record 3241 must give 6482; a reader that had slipped by
    // a field would show another number.
    for (int i = 1; i <= 3241; ++i) pipes.push_back({i, "a", "b", "c", "d", "e", "f", "g", "h", "i", i * 2});
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(plainTables({{kWaterpipe, pipes}, {kDirection, {{1, "0|1|2"}}}})));
    EXPECT_EQ(data.find<LOCALSTC_waterpipe>(3241)->intAt(1), 6482);
    ASSERT_NE(data.find<LOCALSTC_waterpipeDirection>(1), nullptr);
    EXPECT_EQ(data.find<LOCALSTC_waterpipeDirection>(1)->strAt(0), "0|1|2");
}

// byteAt takes an offset in bytes, with the key at 0. Field 55 starts at 55 * 4 = 220, and its low
// byte comes first: 0x11, 0x22, 0x33. The 77 fields fill 308 bytes, so offset 308 is the first one
// past the record and reads as 0.
TEST(ExcelData, ColourBytesCountFromTheRecordsFirstByte) {
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(plainTables({{LOCALSTC_ColorInfo::kTable, {[] {
                                                 // Parentheses make 77 fields of 0; braces would make
                                                 // a record of the two fields 77 and 0.
                                                 SourceRecord r(77, 0);
                                                 r[0] = 2;
                                                 r[55] = 0x00332211;
                                                 return r;
                                             }()}}})));
    const auto* c = data.find<LOCALSTC_ColorInfo>(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->byteAt(0), 2);
    EXPECT_EQ(c->byteAt(220), 0x11);
    EXPECT_EQ(c->byteAt(221), 0x22);
    EXPECT_EQ(c->byteAt(222), 0x33);
    EXPECT_EQ(c->byteAt(308), 0);
}

// Bytes left over after the last table do no harm, whereas a single missing byte fails the load in
// the next test.
TEST(ExcelData, TrailingBytesAreIgnored) {
    auto plain = plainTables({{kExp, {{2, 100, 5}}}});
    plain.insert(plain.end(), {1, 2, 3});
    ExcelData data;
    ASSERT_TRUE(data.loadPlain(plain));
    EXPECT_EQ(data.find<LOCALSTC_Exp>(2)->expNeeded(), 100);
}

// Where a file can break: each case leaves forty empty tables and reads nothing past the buffer
// (the buffer is cut to its exact size, so AddressSanitizer sees any over-read).
TEST(ExcelData, ACutFileOrANegativeStringLengthEmptiesEveryTable) {
    // One real text record with known strings: its first string's length sits at a known offset.
    const TableRecords records = {{kText, {textRecord(1, 0, "hello", "world")}}};
    const auto full = plainTables(records);
    // Finds the start of the texts by encoding the tables before them once more, each record a
    // filler with key kFillerKeyBase + r. The offset is right only while plainTables builds its
    // fillers the same way.
    std::size_t textStart = 0;
    {
        std::string before;
        for (int t = 0; t < kText; ++t)
            for (int r = 0; r < tables::kSchema[t].count; ++r)
                tables::encodeRecord(t, tables::fillerRecord(t, tables::kFillerKeyBase + r), before, nullptr);
        textStart = before.size();
    }
    const std::size_t lenAt = textStart + 8;  // after the id and the flag
    // The file's last field is the empty string of the last direction record.
    const std::size_t lastLenAt = full.size() - 2;
    struct Case {
        const char* what;
        std::size_t size;     // bytes kept
        int patchLength = 0;  // non-zero: the string length at patchAt becomes this
        std::size_t patchAt = 0;
    };
    // The cuts fall before, inside and after a length. lenAt + 4, for example, keeps the length 5
    // but only two letters of "hello". In the patched cases no byte is missing and only the length
    // is wrong.
    const std::vector<Case> cases = {
        {"empty file", 0},
        {"one byte", 1},
        {"inside the first int", 3},
        {"before a string length", lenAt},
        {"inside a string length", lenAt + 1},
        {"inside a string", lenAt + 4},
        {"last byte missing", full.size() - 1},
        {"length -1", full.size(), -1, lenAt},
        {"length -32768", full.size(), -32768, lenAt},
        {"length -1 of the last string", full.size(), -1, lastLenAt},
        {"last string one byte past the end", full.size(), 1, lastLenAt},
        {"last string far past the end", full.size(), 32767, lastLenAt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<unsigned char> cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(c.size));
        if (c.patchLength != 0) {
            // Turns the negative length into its 16-bit pattern, to be written low byte first: -1
            // becomes FF FF and -32768 becomes 00 80.
            const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(c.patchLength));
            cut[c.patchAt] = static_cast<unsigned char>(u & 0xFF);
            cut[c.patchAt + 1] = static_cast<unsigned char>(u >> 8);
        }
        cut.shrink_to_fit();
        ExcelData data;
        EXPECT_FALSE(data.loadPlain(std::move(cut)));
        EXPECT_EQ(data.recordCount(), 0u);
        EXPECT_EQ(data.find<LOCALSTC_Text>(1), nullptr);
        // Looks into a second table, since a failed load has to empty all of them and not just the
        // one that broke.
        EXPECT_EQ(data.find<LOCALSTC_Ball>(tables::kFillerKeyBase), nullptr);
    }
}

// On a buffer of zeros XOR leaves the key itself, so byte 64 equals key byte 0 again and byte 149
// equals key byte 21. A second pass brings the zeros back.
TEST(ExcelData, XorRepeatsTheKeyEvery64BytesAndUndoesItself) {
    // The length is given, so a zero byte in the key would not end the string early.
    const std::string key(trove_build::kTableKey, 64);
    std::vector<unsigned char> buf(150, 0);
    ExcelData::XOR(buf.data(), static_cast<int>(buf.size()), key);
    for (std::size_t i = 0; i < buf.size(); ++i)
        ASSERT_EQ(buf[i], static_cast<unsigned char>(key[i % 64])) << i;
    ExcelData::XOR(buf.data(), static_cast<int>(buf.size()), key);
    EXPECT_EQ(buf, std::vector<unsigned char>(150, 0));
    // The size is a signed int; 0 and negative sizes must leave the buffer as it is.
    ExcelData::XOR(buf.data(), 0, key);
    ExcelData::XOR(buf.data(), -5, key);
    EXPECT_EQ(buf, std::vector<unsigned char>(150, 0));
}

using ExcelDataInstance = testsupport::CoreTest;

TEST_F(ExcelDataInstance, LoadsTheScrambledFileUnderTheAssetRoot) {
    env.useTables({{kText, {textRecord(87, 1, "免费<br>金币", "Free<br>coins")}}});
    const auto* t = ExcelData::getInstance()->find<LOCALSTC_Text>(87);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(1), "Free<br>coins");
    EXPECT_EQ(ExcelData::getInstance()->recordCount(), static_cast<std::size_t>(tables::kTotalRecords));
}

// A missing file still gives an instance. Its tables are empty and find returns null, so callers
// have to check the result.
TEST_F(ExcelDataInstance, AMissingFileGivesFortyEmptyTables) {
    env.useNoTables();
    EXPECT_EQ(ExcelData::getInstance()->recordCount(), 0u);
    EXPECT_EQ(ExcelData::getInstance()->find<LOCALSTC_Text>(87), nullptr);
}

}  // namespace
