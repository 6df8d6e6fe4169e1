/*
 * Turns challenge entries into the rows the window draws, and settles how that window closes and
 * which events end a social login. challengeView compares the new state with the done flag passed
 * in, so the caller has to keep that flag from before the opening.
 */
#include "menus/home_window_rules.h"

#include <algorithm>
#include <cstring>

#include "core/app_keys.h"

namespace home_window_rules {

bool ChallengeRow::operator==(const ChallengeRow& o) const {
    // buttonFrame is a char pointer, so strcmp is needed to compare the names; a defaulted
    // comparison would compare addresses.
    return index == o.index && done == o.done && gameId == o.gameId && difficulty == o.difficulty &&
           level == o.level && std::strcmp(buttonFrame, o.buttonFrame) == 0 && buttonWidth == o.buttonWidth &&
           buttonHeight == o.buttonHeight && buttonText == o.buttonText && textVisible == o.textVisible &&
           touchable == o.touchable;
}

ChallengeView challengeView(const std::vector<ChallengeEntry>& entries, bool oldAllDone) {
    ChallengeView view;
    // Entries past the third are dropped and do not count towards allDone.
    const std::size_t count = std::min<std::size_t>(entries.size(), kChallengeRows);
    bool allDone = true;
    for (std::size_t i = 0; i < count; ++i) {
        const ChallengeEntry& e = entries[i];
        ChallengeRow row;
        row.index = static_cast<int>(i);
        row.done = e.state == 1;
        row.gameId = e.gameId;
        row.difficulty = e.difficulty;
        row.level = e.level;
        if (row.done) {
            row.buttonFrame = "hmqz_gbl30.png";
            row.buttonWidth = 80;
            row.buttonHeight = 85;
            row.buttonText = 545;
            row.textVisible = false;
            row.touchable = false;
        } else {
            row.buttonFrame = "hmqz_gbl16.png";
            row.buttonWidth = 290;
            row.buttonHeight = 134;
            row.buttonText = 544;
        }
        allDone = allDone && row.done;
        view.rows.push_back(row);
    }
    // No challenges drawn (no unlocked game): nothing is done, and nothing pops.
    view.allDone = count > 0 && allDone;
    // Pops only on the change: with three done rows, an old flag of false gives true and an old
    // flag of true gives false.
    view.popDoneIcon = !oldAllDone && view.allDone;
    return view;
}

ChallengeClose challengeClose(bool hasChallengeButton) {
    return hasChallengeButton ? ChallengeClose::FlyToButton : ChallengeClose::SlideOut;
}

bool endsSocialLogin(const std::string& event) {
    return event == events::kSocialNoToken || event == events::kSocialRequestFailed ||
           event == events::kSocialBackupDone;
}

}  // namespace home_window_rules
