/*
 * Checks the pure rules of the pause popup: which title text a difficulty gets, and what pressing
 * each button does.
 */
#include "popups/pause_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace pause_rules;

TEST(PauseTitle, TheCurrentDifficultysTitleAndNothingForADifficultyTheGameLacks) {
    localstc_mode_info entry;
    entry.difficultySecondTexts = {631, 632, 633};
    // The difficulty indexes the three ids, so 2 gives 633; 3, 200 and -1 fall outside and give 0,
    // meaning no title.
    const struct { int difficulty, text; } cases[] = {{0, 631}, {2, 633}, {3, 0}, {200, 0}, {-1, 0}};
    for (const auto& c : cases) EXPECT_EQ(titleTextId(entry, c.difficulty), c.text) << c.difficulty;
    EXPECT_EQ(titleTextId(localstc_mode_info{}, 0), 0);
}

// Target 0 goes with the two closing buttons, which change no scene.
TEST(PauseButtons, SceneTargetsAndEveryButtonTakesOneTap) {
    const struct {
        PauseButton button;
        int target;
        bool closes;
    } cases[] = {
        {PauseButton::Home, 1, false},           {PauseButton::LevelList, 3, false},
        {PauseButton::DifficultyList, 4, false}, {PauseButton::Resume, 0, true},
        {PauseButton::Close, 0, true},
    };
    for (const auto& c : cases) {
        const ButtonPlan plan = planButton(c.button);
        EXPECT_EQ(plan.sceneTarget, c.target);
        EXPECT_EQ(plan.closes, c.closes);
        EXPECT_TRUE(plan.touchOff);
    }
}

}  // namespace
