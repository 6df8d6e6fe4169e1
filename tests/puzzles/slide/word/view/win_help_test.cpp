/*
 * Opens the how-to-play popup for a game and page and checks which panel it shows, how the bonus
 * page looks, how the spelling demonstration runs and how two buttons close it. Panels and buttons
 * are looked up by tag under rootNode(). The demonstration test runs on one clock: each wait
 * starts where the last one ended, so changing one wait moves all the later checks.
 */
#include "popups/win_help.h"

#include <gtest/gtest.h>

#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "tests/puzzles/slide/word/view/word_layer_env.h"

namespace {

using word::testing::WordLayerEnv;

class WinHelpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddRefOfPlist("Game_PngPlist/gmqz_pdc.plist");
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddRefOfPlist("Game_PngPlist/hmqz_gbl.plist");
    }
    // The step of zero seconds runs the environment once without using up time, so the waits in a
    // test count from the opening.
    xjqz_win_help* open(int game, int page) {
        auto* p = xjqz_win_help::create(game, page);
        if (p) env.scene->addChild(p);
        env.step(0);
        return p;
    }
    // A panel that is absent and one that is hidden both stay out of the list, which keeps the
    // order of kPanelTags.
    std::vector<int> shownPanels(xjqz_win_help* p) {
        std::vector<int> out;
        for (int tag : xjqz_win_help::kPanelTags)
            if (eng::Node* n = p->rootNode()->getChildByTag(tag); n && n->isVisible()) out.push_back(tag);
        return out;
    }
    WordLayerEnv env;
};

TEST_F(WinHelpTest, ShowsThePanelOfTheGameAndPage) {
    struct Case {
        int game, page;
        std::vector<int> panels;
    };
    // The two cases with an empty list are a page past the last panel (800/4) and a game without
    // one (900): the popup still opens and keeps its title.
    const Case cases[] = {{100, 1, {47}},  {200, 2, {40}},  {300, 1, {28}},  {400, 1, {38}}, {500, 1, {16}},
                          {800, 1, {165}}, {800, 2, {135}}, {800, 3, {105}}, {800, 4, {}},   {900, 1, {}}};
    for (const Case& c : cases) {
        xjqz_win_help* p = open(c.game, c.page);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(shownPanels(p), c.panels) << c.game << "/" << c.page;
        EXPECT_EQ(p->rootNode()->getChildByTag<eng::ui::Text>(208)->getString(), "How to play");
        p->removeFromParent();
    }
}

TEST_F(WinHelpTest, TheBonusPageCopiesItsTitleColourOntoItsText) {
    xjqz_win_help* p = open(800, 3);
    eng::Node* panel = p->rootNode()->getChildByTag(105);
    auto* title = panel->getChildByTag<eng::ui::Text>(109);
    auto* text = panel->getChildByTag<eng::ui::Text>(106);
    EXPECT_EQ(title->getString(), "Bonus words");
    EXPECT_EQ(text->getTextColor().r, title->getTextColor().r);
    EXPECT_EQ(text->getTextColor().b, title->getTextColor().b);
}

// The bonus page shows the chest the bonus words fill, as the bonus-word popup draws it: in its own
// colours (the page's tint stays on its holder) and at its own shape.
TEST_F(WinHelpTest, TheBonusPageShowsTheChestInItsOwnColoursAndShape) {
    xjqz_win_help* p = open(800, 3);
    eng::Node* holder = p->rootNode()->getChildByTag(105)->getChildByTag(210);
    ASSERT_NE(holder, nullptr);
    const eng::ui::ImageView* chest = nullptr;
    for (const eng::Node* c : holder->getChildren())
        if (const auto* image = dynamic_cast<const eng::ui::ImageView*>(c)) chest = image;
    ASSERT_NE(chest, nullptr) << "the page shows a picture";
    EXPECT_EQ(chest->getDisplayedColor(), eng::Color3B::WHITE);
    // Only the proportions are compared, so the picture may be drawn at another size but not
    // stretched: 200 x 100 shown for a 100 x 50 picture gives 2 on both sides.
    const eng::Size shown = chest->getContentSize(), own = chest->getVirtualRendererSize();
    ASSERT_GT(own.height, 0);
    EXPECT_NEAR(shown.width / shown.height, own.width / own.height, 0.01);
}

TEST_F(WinHelpTest, PageOneSpellsPlayEveryFiveSeconds) {
    xjqz_win_help* p = open(800, 1);
    ASSERT_EQ(p->tiles().size(), 4u);
    env.advance(1.0f + 1.3f + 0.05f);  // the first touch, on P
    EXPECT_EQ(p->barWord(), "P");
    std::vector<std::string> seen{"P"};
    // Reads the bar frame by frame and keeps a word only when it changes, so a word that stays for
    // many frames is listed once. The limit of 80 frames (about 1.3 s) ends the loop if the
    // spelling stalls.
    for (int i = 0; i < 80 && seen.size() < 4; ++i) {
        env.step(1.0f / 60);
        if (p->barWord() != seen.back() && !p->barWord().empty()) seen.push_back(p->barWord());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"P", "PL", "PLA", "PLAY"}));
    EXPECT_FALSE(p->lineSegments().empty());
    env.advance(1.3f);  // past the touch end and the true action
    auto* label = dynamic_cast<eng::Label*>(p->wordBar()->getChildByTag(1));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getColor(), (eng::Color3B{50, 154, 25}));
    env.advance(1.6f);  // the end action
    EXPECT_TRUE(p->lineSegments().empty());
    EXPECT_EQ(p->barWord(), "");
    // The second demonstration's first touch comes 5 s after the first one's.
    int frames = 0;
    while (p->barWord().empty() && frames < 120) {
        env.step(1.0f / 60);
        ++frames;
    }
    EXPECT_EQ(p->barWord(), "P");
    // The first touch is due at 1.0 + 1.3 = 2.3 s, so the second one is due at 7.3 s. Eight frames
    // of tolerance are about 0.13 s.
    EXPECT_NEAR(frames, 60, 8);  // at 7.3 s, one second after the end action
}

TEST_F(WinHelpTest, ConfirmAndCloseSlideThePopupOut) {
    for (int tag : {205, 207}) {
        xjqz_win_help* p = open(800, 3);
        env.advance(0.5f);
        auto* b = dynamic_cast<eng::ui::Button*>(tag == 205 ? p->rootNode()->getChildByTagPath({204, 205})
                                                            : p->rootNode()->getChildByTag(207));
        ASSERT_NE(b, nullptr);
        // Closing takes the popup out of its parent, which may drop the last reference. The extra
        // one keeps the object alive for the getParent() check.
        p->retain();
        env.tap(b);
        env.advance(1);
        EXPECT_EQ(p->getParent(), nullptr) << tag;
        p->release();
    }
}

}  // namespace
