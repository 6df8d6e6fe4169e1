/*
 * Drives a single letter tile through its states: an open box, a filled tile, a wheel tile, a
 * faint hint and the reveal that replaces the hint. make() puts new tiles into the environment's
 * scene, and the tests then step its clock to just before or just after a delay to catch what the
 * tile shows at that moment. Backgrounds are looked up by tag, so a change of tag is how a test
 * sees one background give way to another.
 */
#include "puzzles/slide/word/view/character.h"

#include <gtest/gtest.h>

#include "tests/puzzles/slide/word/view/word_layer_env.h"

namespace {

using word::testing::WordLayerEnv;

// The two colours differ in every channel, so a check for one cannot pass on the other.
constexpr eng::Color3B kInner{223, 47, 126};
constexpr eng::Color3B kBase{255, 67, 148};

class CharacterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddRefOfPlist("Game_PngPlist/gmqz_pdc.plist");
    }
    // A null from the factory is handed on, so a test can assert on it.
    xjqz_character* make(const std::string& letter, bool filled, bool animate) {
        auto* t = xjqz_character::localfunc_createCharacter(letter, "gmqz_pdc04.png", filled, animate, kInner,
                                                            kBase);
        if (t) env.scene->addChild(t);
        return t;
    }
    WordLayerEnv env;
};

TEST_F(CharacterTest, AnOpenBoxHasAnEmptyLetterAndNoBackground) {
    xjqz_character* t = make("", true, true);
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->contentSet());
    EXPECT_EQ(t->localfunc_Character_getContentString(), "");
    EXPECT_EQ(t->getChildByTag(xjqz_character::kBackgroundTag), nullptr);
    EXPECT_EQ(t->getColor(), eng::Color3B::WHITE);
    EXPECT_EQ(xjqz_character::localfunc_createCharacter("A", "", true, false, kInner, kBase), nullptr);
}

TEST_F(CharacterTest, AFilledTileShowsItsLetterAtOnceOrPopsItIn) {
    xjqz_character* still = make("A", true, false);
    EXPECT_TRUE(still->contentSet());
    EXPECT_EQ(still->localfunc_Character_getContentString(), "A");
    ASSERT_NE(still->getChildByTag(xjqz_character::kBackgroundTag), nullptr);
    EXPECT_FLOAT_EQ(still->letterLabel()->getScale(), 1.0f);
    EXPECT_EQ(still->getColor(), (eng::Color3B{173, 180, 158}));
    EXPECT_EQ(still->getChildByTag(xjqz_character::kBackgroundTag)->getColor(), kBase);

    xjqz_character* popping = make("B", true, true);
    EXPECT_EQ(popping->getChildByTag(xjqz_character::kBackgroundTag), nullptr);
    // 0.04 s falls inside the wait and 0.02 s more makes 0.06 s, just past it: the letter is still
    // tiny after the first step and the background is there after the second.
    env.step(0.04f);
    EXPECT_LT(popping->letterLabel()->getScale(), 0.01f);  // waits 0.05 s
    env.step(0.02f);
    ASSERT_NE(popping->getChildByTag(xjqz_character::kBackgroundTag), nullptr);
    env.advance(1.0f);
    EXPECT_FLOAT_EQ(popping->letterLabel()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popping->getChildByTag(xjqz_character::kBackgroundTag)->getScale(), 1.0f);
}

TEST_F(CharacterTest, AWheelTileTakesTheBaseColourAndAnInnerDisc) {
    xjqz_character* t = make("P", false, false);
    EXPECT_EQ(t->getColor(), kBase);
    EXPECT_EQ(t->localfunc_Character_getContentString(), "P");
    EXPECT_EQ(t->getChildByTag(xjqz_character::kBackgroundTag), nullptr);
    // Counting the matches makes both a missing disc (0) and a doubled one (2) fail.
    int inner = 0;
    for (eng::Node* n : t->getChildren())
        if (n->getColor() == kInner) ++inner;
    EXPECT_EQ(inner, 1);
}

TEST_F(CharacterTest, AHintIsFaintAndARevealReplacesIt) {
    xjqz_character* t = make("", true, false);
    t->localfunc_Character_setHintString("G");
    EXPECT_TRUE(t->localfunc_Character_hasHint());
    EXPECT_EQ(t->localfunc_Character_getContentString(), "");
    eng::Node* faint = t->getChildByTag(xjqz_character::kBackgroundTag);
    ASSERT_NE(faint, nullptr);
    EXPECT_EQ(faint->getOpacity(), 100);
    EXPECT_EQ(faint->getChildren().front()->getOpacity(), 30);
    // A second background is never added, whatever its opacity.
    t->localfunc_Character_createZimuBg(false, 255);
    EXPECT_EQ(t->getChildByTag(xjqz_character::kBackgroundTag), faint);
    env.advance(1);

    t->localfunc_Character_setContentString("G", false);
    EXPECT_TRUE(t->contentSet());
    // The faint background is retagged at once, which leaves kBackgroundTag free for the full one
    // while the faint one is still leaving. The pointer is not used after this line, because the
    // node is gone by the end.
    EXPECT_EQ(faint->getTag(), xjqz_character::kLeavingBackgroundTag);
    env.step(0.06f);
    EXPECT_FALSE(t->localfunc_Character_hasHint());  // the hint shrinks away in 0.05 s
    EXPECT_EQ(t->getChildByTag(xjqz_character::kBackgroundTag), nullptr);
    // 0.06 s and 0.15 s make 0.21 s since the reveal, just past the delay.
    env.step(0.15f);
    ASSERT_NE(t->getChildByTag(xjqz_character::kBackgroundTag), nullptr);  // a full one after 0.2 s
    EXPECT_EQ(t->getChildByTag(xjqz_character::kBackgroundTag)->getOpacity(), 255);
    env.advance(1);
    EXPECT_EQ(t->getChildByTag(xjqz_character::kLeavingBackgroundTag), nullptr);
    EXPECT_EQ(t->localfunc_Character_getContentString(), "G");
}

}  // namespace
