/*
 * Checks how a label breaks text into lines, derives its size from them and hands the text to the
 * renderer. The expected sizes follow from the simple headless character widths noted in the first
 * test, so they can be worked out by hand. The last test covers the UTF-8 conversion on its own,
 * without an engine.
 */
#include "engine/nodes/label.h"

#include <gtest/gtest.h>

#include "engine/nodes/font_metrics.h"
#include "engine/render/recording_renderer.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

using LabelTest = EngineTest;

TEST_F(LabelTest, MeasuredSizeAndWrapping) {
    // Headless metrics: ASCII 0.5 of the size, space 0.25, CJK 1.0, line height 1.2.
    struct Case {
        const char* what;
        std::string text;
        float size, width;
        std::vector<std::string> lines;
        Size content;
    };
    // At size 20 "aa bb" is 4 * 10 + 5 = 45 wide and fits in 50, while adding " cc" would make 70,
    // so cc wraps. The label then reports the 50 it was given, not the 45 it uses. The CJK row
    // fits two characters of 10 into 25. Empty text still has one line and its height.
    const Case cases[] = {
        {"one line", "abcd", 20, 0, {"abcd"}, {40, 24}},
        {"break", "ab\ncd", 20, 0, {"ab", "cd"}, {20, 48}},
        {"wrap between words", "aa bb cc", 20, 50, {"aa bb", "cc"}, {50, 48}},
        {"long word breaks inside", "abcdefgh", 10, 20, {"abcd", "efgh"}, {20, 24}},
        {"CJK wraps anywhere",
         "\u4f60\u597d\u4e16\u754c",
         10,
         25,
         {"\u4f60\u597d", "\u4e16\u754c"},
         {25, 24}},
        {"empty", "", 20, 0, {""}, {0, 24}},
    };
    for (const Case& c : cases) {
        Label* l = Label::createWithSystemFont(c.text, "Arial", c.size, {c.width, 0});
        EXPECT_EQ(l->getLines(), c.lines) << c.what;
        EXPECT_FLOAT_EQ(l->getContentSize().width, c.content.width) << c.what;
        EXPECT_FLOAT_EQ(l->getContentSize().height, c.content.height) << c.what;
    }
}

TEST_F(LabelTest, SettersRelayout) {
    Label* l = Label::createWithSystemFont("abc", "Arial-BoldMT", 20);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 30);
    l->setString("abcdef");
    EXPECT_FLOAT_EQ(l->getContentSize().width, 60);
    l->setSystemFontSize(40);
    EXPECT_FLOAT_EQ(l->getContentSize().width, 120);
    l->setLineHeight(100);
    l->setString("a\nb");
    // The line height set by hand replaces the one derived from the font size, so two lines give
    // 200.
    EXPECT_FLOAT_EQ(l->getContentSize().height, 200);
    // Fixed dimensions override the measured size, even where two lines of 100 do not fit into 50,
    // and no line is dropped.
    l->setDimensions(300, 50);
    EXPECT_EQ(l->getContentSize(), (Size{300, 50}));
    EXPECT_EQ(l->getStringNumLines(), 2);
    EXPECT_EQ(l->getString(), "a\nb");
}

TEST_F(LabelTest, DrawsTextWithColourAlignmentAndShadow) {
    Label* l = Label::createWithSystemFont("Hi", "Arial", 35, {}, TextHAlign::Center, TextVAlign::Center);
    scene->addChild(l);
    l->setTextColor({255, 128, 0, 255});
    l->setOpacity(128);
    l->enableShadow({0, 0, 0, 50}, {3, -3});
    // A step of zero draws the scene without advancing time.
    director().step(0);
    auto texts = static_cast<RecordingRenderer&>(director().getRenderer()).commandsOf<TextCommand>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, "Hi");
    EXPECT_EQ(texts[0]->fontName, "Arial");
    EXPECT_EQ(texts[0]->hAlign, TextHAlign::Center);
    // The node's opacity is folded into the text colour's alpha, 255 * 128 / 255 = 128, while the
    // shadow keeps its own alpha of 50.
    EXPECT_EQ(texts[0]->color, (Color4B{255, 128, 0, 128}));
    EXPECT_TRUE(texts[0]->shadow.enabled);
    EXPECT_EQ(texts[0]->shadow.offset, (Vec2{3, -3}));
    EXPECT_EQ(texts[0]->shadow.color.a, 50);
}

TEST(Utf8, MalformedBytesDecodeAsReplacement) {
    EXPECT_EQ(decodeUtf8("a\xC3\xA9"), U"a\u00e9");
    // A three-byte sequence cut off after two bytes gives one replacement character for each byte.
    // In the next check a stray byte costs only itself and the z after it survives.
    EXPECT_EQ(decodeUtf8("\xE4\xBD"), U"\ufffd\ufffd");
    EXPECT_EQ(decodeUtf8("\xFFz"), U"\ufffdz");
    // The expected literal is split in two because a hex escape takes in as many hex digits as
    // follow, and the letter a would be read as part of it.
    EXPECT_EQ(encodeUtf8(U"\u4f60a"),
              "\xE4\xBD\xA0"
              "a");
}

}  // namespace
}  // namespace eng::test
