/*
 * Answers two questions for the pause popup from plain values: which title text to show and what a
 * button does.
 */
#include "popups/pause_rules.h"

namespace pause_rules {

int titleTextId(const localstc_mode_info& entry, int difficulty) {
    if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= entry.difficultySecondTexts.size())
        return 0;
    // With three texts, difficulties 0 to 2 reach this line, while 3 and -1 have returned 0.
    return entry.difficultySecondTexts[static_cast<std::size_t>(difficulty)];
}

ButtonPlan planButton(PauseButton button) {
    switch (button) {
        case PauseButton::Home:
            return {1, true, false};
        case PauseButton::LevelList:
            return {3, true, false};
        case PauseButton::DifficultyList:
            return {4, true, false};
        case PauseButton::Resume:
            return {0, true, true};
        case PauseButton::Close:
            return {0, true, true};
    }
    // Reached by a value outside the enumerators.
    return {};
}

}  // namespace pause_rules
