/*
 * Covers three things the game data controller does for the screen: looking up texts by id and
 * language, building a label from one, and counting the users of a sprite sheet. The text tests
 * share a small table that replaces the game's own. The sheet test works on the process-wide
 * sprite frame cache, so it has to leave that cache empty for whatever runs next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite_frame_cache.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

class Texts : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        // The columns are id, break flag, Chinese and English. Only a flag of 1 has its break
        // markers replaced, so row 2 keeps them as written. The other rows hold adjacent markers,
        // an unclosed one, one behind 1500 characters and one nested inside broken pieces of
        // another.
        env.useTables({{LOCALSTC_Text::kTable,
                        {{1, 1, "甲<br>乙<br>", "A<br>B<br>"},
                         {2, 0, "甲<br>乙", "A<br>B"},
                         {3, 1, "<br><br>x<br", "<br><br>x<br"},
                         {4, 1, std::string(1500, 'z') + "<br>", std::string(1500, 'y') + "<br>"},
                         {5, 1, "", "<b<br>r>"}}}});
    }
};

TEST_F(Texts, FlaggedTextsTurnEveryBreakMarkerIntoALineFeed) {
    // Every complete marker gives one line feed and an unclosed one stays as it is. An id without
    // a row, such as 99, gives an empty string.
    const struct {
        int id;
        std::string english, chinese;
    } cases[] = {
        {1, "A\nB\n", "甲\n乙\n"},   {2, "A<br>B", "甲<br>乙"},
        {3, "\n\nx<br", "\n\nx<br"}, {4, std::string(1500, 'y') + "\n", std::string(1500, 'z') + "\n"},
        {5, "<b\nr>", ""},           {99, "", ""},
    };
    Ctrl* c = Ctrl::getInstance();
    // The language changes on a live controller, so a text must be chosen at each call and not
    // fixed when the table loads. 1 is English and 0 Chinese.
    for (int language : {1, 0}) {
        c->localfunc_gdcSetLanguageType(language);
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << "text " << k.id << " language " << language);
            EXPECT_EQ(c->localfunc_gdcGetText(k.id), language == 1 ? k.english : k.chinese);
        }
    }
}

TEST_F(Texts, ALocaleLabelShowsTheTextInTheGivenFont) {
    eng::Director::reset();
    Ctrl* c = Ctrl::getInstance();
    eng::RefPtr<eng::Label> label = c->localfunc_gdcGetLocaleLabel(c->localfunc_gdcGetText(1), "Arial", 40);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "A\nB\n");
    EXPECT_EQ(label->getSystemFontName(), "Arial");
    EXPECT_EQ(label->getSystemFontSize(), 40.f);
    EXPECT_EQ(label->getDimensions().width, 0.f);
    EXPECT_EQ(label->getHorizontalAlignment(), eng::TextHAlign::Left);
    EXPECT_EQ(label->getVerticalAlignment(), eng::TextVAlign::Top);
    // Released before the director is reset, so that the label does not outlive it.
    label.reset();
    eng::Director::reset();
}

TEST(SheetReferences, TheFirstReferenceLoadsAndTheLastReleaseRemoves) {
    testsupport::CoreEnv env;
    eng::Director::reset();
    auto& cache = eng::SpriteFrameCache::instance();
    Ctrl* c = Ctrl::getInstance();
    const std::string sheet = std::string(trove_build::kSourceDir) + "/tests/fixtures/engine/sheet.plist";
    c->localfunc_gdcAddRefOfPlist(sheet);
    ASSERT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet));
    EXPECT_NE(cache.getSpriteFrameByName("coin.png"), nullptr);
    // Raises the count to 2 without a second load, so the release that follows must leave the
    // frames in place.
    c->localfunc_gdcAddRefOfPlist(sheet);
    c->localfunc_gdcDecRefOfPlist(sheet);
    EXPECT_EQ(c->getPlistRefCount(sheet), 1);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet));
    c->localfunc_gdcDecRefOfPlist(sheet);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(sheet));
    EXPECT_EQ(cache.getSpriteFrameByName("coin.png"), nullptr);
    EXPECT_EQ(c->getPlistRefCount(sheet), 0);
    // Surplus releases stop at 0. If the count fell to -1, the next reference would not look like
    // the first one and the sheet would stay unloaded.
    c->localfunc_gdcDecRefOfPlist(sheet);
    c->localfunc_gdcDecRefOfPlist("never_added.plist");
    EXPECT_EQ(c->getPlistRefCount(sheet), 0);
    c->localfunc_gdcAddRefOfPlist(sheet);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(sheet));
    // The last reference is never released, so the frames are removed by hand.
    cache.removeSpriteFrames();
    eng::Director::reset();
}

}  // namespace
