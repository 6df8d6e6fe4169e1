/*
 * Checks that sprite sheets described by plist files become named frames, and that removing or
 * failing to load a sheet leaves the cache consistent. The cache tests go through one shared
 * instance and look at the number of frames added, the looked-up frames and the count of log
 * lines. The Plist tests need no engine and call the text parsers directly, with well-formed and
 * malformed input.
 */
#include "engine/nodes/sprite_frame_cache.h"

#include <gtest/gtest.h>

#include "engine/nodes/plist.h"
#include "engine/render/texture_cache.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

class SheetTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixtureAssets();
    }
    // The instance is shared, and the tests count on finding it empty: one expects a size of zero
    // after nothing but failed loads.
    SpriteFrameCache& cache() { return SpriteFrameCache::instance(); }
};

TEST_F(SheetTest, LoadsFramesWithRotationOffsetsAndSourceSizes) {
    // The result counts only the frames that were added. The unreadable entry costs a log line but
    // does not stop the others.
    EXPECT_EQ(cache().addSpriteFramesWithFile("sheet.plist"), 3);
    EXPECT_EQ(logLines.size(), 1u);  // the one unreadable entry
    struct Case {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    const Case cases[] = {
        {"coin.png", {2, 2, 40, 40}, false, {0, 0}, {40, 40}},
        {"arrow.png", {44, 2, 30, 20}, true, {3, -2}, {40, 28}},
        {"Game_Dialog/UI_ModeIcon/qz_gameMode_1.png", {70, 2, 50, 50}, false, {0, 0}, {50, 50}},
    };
    for (const Case& c : cases) {
        SpriteFrame* f = cache().getSpriteFrameByName(c.name);
        ASSERT_NE(f, nullptr) << c.name;
        EXPECT_EQ(f->getRect(), c.rect) << c.name;
        EXPECT_EQ(f->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(f->getOffset(), c.offset) << c.name;
        EXPECT_EQ(f->getOriginalSize(), c.original) << c.name;
        EXPECT_EQ(f->getTexture()->getPath(), "sheet.png");
        EXPECT_EQ(f->getTexture()->getContentSize(), (Size{128, 64}));
    }
    // A plain lookup gives null for an unknown name. The placeholder comes only from
    // getSpriteFrameOrPlaceholder.
    EXPECT_EQ(cache().getSpriteFrameByName("broken.png"), nullptr);
    EXPECT_EQ(cache().addSpriteFramesWithFile("sheet.plist"), 0);  // already loaded
}

TEST_F(SheetTest, FormatThreeSheet) {
    EXPECT_EQ(cache().addSpriteFramesWithFile("sheet_v3.plist"), 2);
    SpriteFrame* star = cache().getSpriteFrameByName("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getRect(), (Rect{0, 40, 10, 12}));
    EXPECT_EQ(star->getOffset(), (Vec2{1, 1}));
    EXPECT_EQ(star->getOriginalSize(), (Size{14, 14}));
    // In this sheet coin.png is rotated, while in sheet.plist it is not. The next test uses that
    // to tell which sheet a frame came from.
    EXPECT_TRUE(cache().getSpriteFrameByName("coin.png")->isRotated());
}

TEST_F(SheetTest, RemovingASheetRemovesOnlyItsOwnFrames) {
    cache().addSpriteFramesWithFile("sheet.plist");
    cache().addSpriteFramesWithFile("sheet_v3.plist");  // replaces coin.png with its own
    // The name coin.png now belongs to the sheet loaded last, so removing the first sheet must
    // leave it alone and take out only names that sheet still owns, such as arrow.png.
    cache().removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(cache().getSpriteFrameByName("arrow.png"), nullptr);
    ASSERT_NE(cache().getSpriteFrameByName("coin.png"), nullptr);
    EXPECT_TRUE(cache().getSpriteFrameByName("coin.png")->isRotated());
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("sheet.plist"));
    // Removal also clears the loaded mark, otherwise this call would return 0 as it does for a
    // repeated load. All 3 frames count, although coin.png is already present from the other
    // sheet.
    EXPECT_EQ(cache().addSpriteFramesWithFile("sheet.plist"), 3);  // can load again
}

TEST_F(SheetTest, BadSheetsLogOnceAndAddNothing) {
    // The list covers a file that is absent, one that is damaged and one that is an image rather
    // than a plist.
    const char* sheets[] = {"missing.plist", "broken.plist", "sheet.png"};
    for (const char* s : sheets) {
        logLines.clear();
        EXPECT_EQ(cache().addSpriteFramesWithFile(s), 0) << s;
        EXPECT_EQ(logLines.size(), 1u) << s;
    }
    EXPECT_EQ(cache().size(), 0u);
}

TEST_F(SheetTest, MissingFrameGivesAPlaceholderAndOneLogLine) {
    SpriteFrame* a = cache().getSpriteFrameOrPlaceholder("nope.png");
    SpriteFrame* b = cache().getSpriteFrameOrPlaceholder("nope.png");
    EXPECT_TRUE(a->isPlaceholder());
    EXPECT_TRUE(b->isPlaceholder());
    EXPECT_EQ(a->getRect().size, (Size{32, 32}));
    // Both lookups use the same name, so the miss is logged once and a sprite asking repeatedly
    // does not flood the log.
    EXPECT_EQ(logLines.size(), 1u);
}

TEST(Plist, TextGeometry) {
    EXPECT_EQ(parsePlistRect("{{1,2},{3,4}}"), (Rect{1, 2, 3, 4}));
    // Spaces may stand around braces and numbers, and signs, fractions and exponents are accepted:
    // 4e1 is 40.
    EXPECT_EQ(parsePlistRect(" { { -1.5 , 2 } , { 3 , 4e1 } } "), (Rect{-1.5f, 2, 3, 40}));
    EXPECT_EQ(parsePlistPoint("{5,-6}"), (Vec2{5, -6}));
    // Rejected are empty text, a point, a missing or non-numeric value, numbers without braces, an
    // unclosed brace and text left over after a complete rectangle.
    const char* bad[] = {"",        "{1,2}",        "{{1,2},{3}}",   "{{a,2},{3,4}}",
                         "1,2,3,4", "{{1,2},{3,4}", "{{1,2},{3,4}}5"};
    for (const char* b : bad) EXPECT_FALSE(parsePlistRect(b)) << b;
    EXPECT_FALSE(parsePlistPoint("{1}"));
}

TEST(Plist, StructureErrors) {
    std::string error;
    // Inside a dict a value must follow a key, so a bare string is an error and not a nameless
    // entry.
    EXPECT_FALSE(parsePlist("<plist><dict><string>x</string></dict></plist>", &error));
    EXPECT_NE(error.find("without a key"), std::string::npos);
    EXPECT_FALSE(parsePlist("<plist><dict><key>n</key><integer>x</integer></dict></plist>", &error));
    EXPECT_FALSE(parsePlist("<plist><dict><key>n</key><weird/></dict></plist>", &error));
    // The 200 arrays are closed properly, so the only ground for refusal is how deep they go.
    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    EXPECT_FALSE(parsePlist("<plist>" + deep + "</plist>", &error));
    auto ok =
        parsePlist("<plist><dict><key>a</key><integer>7</integer><key>b</key><true/></dict></plist>", &error);
    // The same error string was filled by the failures above, so success is judged by the returned
    // value and not by the text being empty.
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->find("a")->asNumber(), 7.0);
    EXPECT_EQ(ok->find("b")->asBool(), true);
}

}  // namespace
}  // namespace eng::test
