#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game_data_ctrl.h"
#include "core/game_data_hooks.h"
#include "tests/support/core_env.h"

namespace {

using Ctrl = xjqz_game_data_ctrl;

class Texts : public testsupport::CoreTest {
  protected:
    void SetUp() override {
        env.useTables({{LOCALSTC_Text::kTable,
                        {{1, 1, "甲<br>乙<br>", "A<br>B<br>"},
                         {2, 0, "甲<br>乙", "A<br>B"},
                         {3, 1, "<br><br>x<br", "<br><br>x<br"},
                         {4, 1, std::string(1500, 'z') + "<br>", std::string(1500, 'y') + "<br>"},
                         {5, 1, "", "<b<br>r>"}}}});
    }
};

TEST_F(Texts, FlaggedTextsTurnEveryBreakMarkerIntoALineFeed) {
    const struct {
        int id;
        std::string english, chinese;
    } cases[] = {
        {1, "A\nB\n", "甲\n乙\n"},   {2, "A<br>B", "甲<br>乙"},
        {3, "\n\nx<br", "\n\nx<br"}, {4, std::string(1500, 'y') + "\n", std::string(1500, 'z') + "\n"},
        {5, "<b\nr>", ""},           {99, "", ""},
    };
    Ctrl* c = Ctrl::getInstance();
    for (int language : {1, 0}) {
        c->localfunc_gdcSetLanguageType(language);
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << "text " << k.id << " language " << language);
            EXPECT_EQ(c->localfunc_gdcGetText(k.id), language == 1 ? k.english : k.chinese);
        }
    }
}

TEST(SheetReferences, TheFirstReferenceLoadsAndTheLastReleaseRemoves) {
    testsupport::CoreEnv env;
    std::vector<std::string> calls;
    GameDataHooks::current().addSpriteSheet = [&](const std::string& s) { calls.push_back("add " + s); };
    GameDataHooks::current().removeSpriteSheet = [&](const std::string& s) {
        calls.push_back("remove " + s);
    };
    Ctrl* c = Ctrl::getInstance();
    const std::string sheet = "Game_PngPlist/hmqz_gbl.plist";
    c->localfunc_gdcAddRefOfPlist(sheet);
    c->localfunc_gdcAddRefOfPlist(sheet);
    c->localfunc_gdcDecRefOfPlist(sheet);
    EXPECT_EQ(c->getPlistRefCount(sheet), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"add " + sheet});
    c->localfunc_gdcDecRefOfPlist(sheet);
    c->localfunc_gdcDecRefOfPlist(sheet);
    c->localfunc_gdcDecRefOfPlist("never_added.plist");
    EXPECT_EQ(calls, (std::vector<std::string>{"add " + sheet, "remove " + sheet}));
    EXPECT_EQ(c->getPlistRefCount(sheet), 0);
    c->localfunc_gdcAddRefOfPlist(sheet);
    EXPECT_EQ(calls.size(), 3u);
    GameDataHooks::reset();
}

}  // namespace
