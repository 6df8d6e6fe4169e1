// Decisions of the home's windows as pure functions: the daily challenge rows and the done flag,
// the pop of the done icon, how the challenge window closes, and the login blocker's end.
#pragma once

#include <string>
#include <vector>

namespace home_window_rules {

inline constexpr int kChallengeRows = 3;
inline constexpr float kLoginTimeout = 30.f;  // the blocker gives up when no login result came

struct ChallengeEntry {
    int gameId = 0;
    int difficulty = 200;
    int level = 1;
    int state = 0;  // 1 done
};

struct ChallengeRow {
    int index = 0;  // tags 146 + i, 149 + i, 143 + i, 152 + i, 158 + i, 161 + i
    bool done = false;
    int gameId = 0;
    int difficulty = 0;
    int level = 0;
    const char* buttonFrame = "";
    float buttonWidth = 0;
    float buttonHeight = 0;
    int buttonText = 0;
    bool textVisible = true;
    bool touchable = true;
    bool operator==(const ChallengeRow&) const;
};

struct ChallengeView {
    std::vector<ChallengeRow> rows;  // only the entries that exist, at most three
    bool allDone = false;
    bool popDoneIcon = false;  // on close: the flag went from false to true with this opening
};
ChallengeView challengeView(const std::vector<ChallengeEntry>& entries, bool oldAllDone);

enum class ChallengeClose { FlyToButton, SlideOut };
// Without the challenge button the window closes like the others, so it never stays up.
ChallengeClose challengeClose(bool hasChallengeButton);

// The in-app events that end a social login: the blocker (tag 106) goes and the loading panel too.
bool endsSocialLogin(const std::string& event);

}  // namespace home_window_rules
