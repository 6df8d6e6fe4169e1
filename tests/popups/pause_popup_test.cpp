/*
 * Opens the pause popup through the frame's pause button and checks its title, its captions and
 * where each button leads. Taps go through the event dispatcher at screen positions, and the
 * results are read from the popup's nodes, the frame's children and the recorded scene targets. A
 * button either changes the scene, with the popup left in place under the cover, or closes the
 * popup and leaves the scene alone.
 */
#include <gtest/gtest.h>

#include "core/game_data_ctrl.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "frame/frame_keys.h"
#include "popups/game_over_screens.h"
#include "popups/win_pause.h"
#include "tests/frame/frame_test_base.h"
#include "tests/support/table_sources.h"

namespace {

using testsupport::Difficulty;
using testsupport::Level;

class PausePopup : public testsupport::FrameTest {
  protected:
    // Opens level 4 of the given difficulty and lets the frame put up the popup, which is then
    // found by its tag. It may return null after a failed EXPECT, so callers check it.
    xjqz_win_pause* pause(int difficulty = 1) {
        registerGameOverAndPausePopups();
        frame = open(Difficulty(difficulty), Level(4));
        frame->onPauseButtonPress();
        auto* popup = dynamic_cast<xjqz_win_pause*>(frame->getChildByTag(frame_tags::kPause));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    eng::ui::Button* button(xjqz_win_pause* popup, int tag) {
        return dynamic_cast<eng::ui::Button*>(popup->getRootNode()->getChildByTag(tag));
    }
    // A tap at the centre of the button on screen.
    void tap(xjqz_win_pause* popup, int tag) {
        eng::ui::Button* b = button(popup, tag);
        // Ends only this helper; the calling test goes on.
        ASSERT_NE(b, nullptr) << tag;
        const eng::Size size = b->getContentSize();
        eng::Director::instance().getEventDispatcher().tap(
            b->convertToWorldSpace({size.width / 2, size.height / 2}));
    }
    std::string text(xjqz_win_pause* popup, int tag) {
        auto* t = dynamic_cast<eng::ui::Text*>(popup->getRootNode()->getChildByTag(tag));
        return t ? t->getString() : "<none>";
    }

    testsupport::TestPuzzleLayer* frame = nullptr;
};

TEST_F(PausePopup, TitleIsTheCurrentDifficultysTitleText) {
    auto tables = testsupport::frameTables();
    // Text 632 is the title of difficulty 1, the one opened below, and language 1 picks its
    // English wording.
    tables[LOCALSTC_Text::kTable].push_back({632, 0, std::string("简单模式"), std::string("Easy mode")});
    env.useTables(tables);
    gdc()->localfunc_gdcSetLanguageType(1);
    auto* popup = pause(1);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(text(popup, 69), "Easy mode");
}

// The sample pack's difficulty-list captions say what the button opens, in both languages, and
// every caption stays on its button right of the icon, however long the difficulty's name.
TEST_F(PausePopup, SampleCaptionsNameWhatTheButtonsOpenAndFitRightOfTheirIcons) {
    auto tables = testsupport::frameTables();
    for (const tables::SourceRecord& r : testsupport::jsonRecords("LOCALSTC_Text.json"))
        if (const int id = std::get<std::int32_t>(r[0]); (id >= 631 && id <= 643) || (id >= 53 && id <= 57))
            tables[LOCALSTC_Text::kTable].push_back(r);
    env.useTables(tables);
    struct Caption {
        int text, button;
    };
    const Caption captions[] = {{190, 189}, {69, 280}, {70, 169}, {71, 170}};
    for (int language : {0, 1})
        for (int difficulty = 0; difficulty < 4; ++difficulty) {
            SCOPED_TRACE("language " + std::to_string(language) + ", difficulty " +
                         std::to_string(difficulty));
            gdc()->localfunc_gdcSetLanguageType(language);
            xjqz_win_pause* popup = pause(difficulty);
            ASSERT_NE(popup, nullptr);
            const std::string title = text(popup, 69);
            // A search from position 0 that must also match at 0 is a test for the start of the
            // string.
            EXPECT_EQ(title.rfind(language == 1 ? "Difficulty: " : "难度：", 0), 0u) << title;
            for (const Caption& c : captions) {
                auto* t = dynamic_cast<eng::ui::Text*>(popup->getRootNode()->getChildByTag(c.text));
                eng::ui::Button* b = button(popup, c.button);
                ASSERT_TRUE(t && b && !b->getChildren().empty());
                const eng::Rect caption = t->getBoundingBox(), box = b->getBoundingBox();
                // The icon is a child of the button, so its box is taken into the button's parent
                // space, where the caption's box already lies.
                const eng::Rect icon =
                    b->getNodeToParentTransform().applyToRect(b->getChildren()[0]->getBoundingBox());
                EXPECT_FALSE(t->getString().empty()) << c.text;
                EXPECT_GE(caption.minX(), icon.maxX()) << c.text << " " << t->getString();
                EXPECT_LE(caption.maxX(), box.maxX()) << c.text << " " << t->getString();
            }
            // The popup goes with its frame, so the next round builds its captions anew in its own
            // language and difficulty.
            frame->removeFromParent();
            env.advance(0.1f);
        }
}

struct SceneButton {
    int tag;
    const char* target;
};

class PauseSceneButton : public PausePopup, public ::testing::WithParamInterface<SceneButton> {};

// Each case changes the scene, which ends the frame: one case per test.
TEST_P(PauseSceneButton, LeadsToItsSceneAndTakesOneTap) {
    auto* popup = pause(1);
    ASSERT_NE(popup, nullptr);
    const int tag = GetParam().tag;
    tap(popup, tag);
    // The touch is switched off at the tap itself, before any time passes, so a second tap in the
    // same frame finds the button closed.
    EXPECT_FALSE(button(popup, tag)->isTouchEnabled());
    tap(popup, tag);
    // Resume is tried too: once a scene change has begun, it must not take the popup away.
    tap(popup, 170);
    EXPECT_NE(frame->getChildByTag(frame_tags::kPause), nullptr);  // stays under the cover
    env.advance(0.7f);
    EXPECT_EQ(env.sceneTargets, std::vector<std::string>{GetParam().target});
}

INSTANTIATE_TEST_SUITE_P(Targets, PauseSceneButton,
                         ::testing::Values(SceneButton{189, "home 0 0"}, SceneButton{169, "levels 100 1"},
                                           SceneButton{280, "difficultys 100 1 1"}));

TEST_F(PausePopup, ResumeAndCloseSlideOutAndRemoveThePopupOnce) {
    for (int tag : {170, 309}) {
        SCOPED_TRACE(tag);
        auto* popup = pause(0);
        ASSERT_NE(popup, nullptr);
        tap(popup, tag);
        tap(popup, tag);
        // Home is tapped while the popup slides out; it must not start a scene change, which the
        // empty target list below confirms.
        tap(popup, 189);
        env.advance(0.5f);
        EXPECT_EQ(frame->getChildByTag(frame_tags::kPause), nullptr);
        EXPECT_TRUE(env.sceneTargets.empty());
        frame->removeFromParent();
        env.advance(0.1f);
    }
}

TEST_F(PausePopup, ADifficultyTheGameLacksGivesAnEmptyTitle) {
    auto* popup = pause(0);
    ASSERT_NE(popup, nullptr);
    frame->removeFromParent();
    env.advance(0.1f);
    // Stores difficulty 9, which the game lacks, as the current one. The popup is then created on
    // its own, since it reads its title from the stored level data and needs no frame.
    gdc()->localfunc_gdcSetCurrentLevelData(testsupport::kFrameGame, 9, 1);
    registerGameOverAndPausePopups();
    auto* alone = xjqz_win_pause::create();
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(dynamic_cast<eng::ui::Text*>(alone->getRootNode()->getChildByTag(69))->getString(), "");
}

}  // namespace
