/*
 * Answers the frame's questions from plain arguments and keeps no state between calls. The
 * position functions read counts through levelsOf, whose 0 makes an unknown difficulty look like
 * an empty one. videoPress and videoBadge share kDailyVideoLimit, so button and badge stop at the
 * same count.
 */
#include "frame/frame_rules.h"

#include <cstdio>

namespace frame_rules {

int levelsOf(const std::vector<int>& levelCounts, int difficulty) {
    if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= levelCounts.size()) return 0;
    return levelCounts[static_cast<std::size_t>(difficulty)];
}

Position advanceLevel(Position solved, bool difficultyFinished, int classicCount,
                      const std::vector<int>& levelCounts) {
    // No check against the level count here: {2, 7} simply becomes {2, 8}.
    if (!difficultyFinished) return {solved.difficulty, solved.level + 1};
    const int next = solved.difficulty + 1;
    if (next < classicCount && levelsOf(levelCounts, next) > 0) return {next, 1};
    const int last = levelsOf(levelCounts, solved.difficulty);
    // With four classic difficulties, finishing difficulty 3 of 50 levels gives {3, 50}. Without a
    // count, the solved level stays.
    return {solved.difficulty, last > 0 ? last : solved.level};
}

bool hasNextLevel(Position solved, int classicCount, const std::vector<int>& levelCounts) {
    return solved.difficulty < classicCount - 1 || solved.level < levelsOf(levelCounts, solved.difficulty);
}

std::string levelTitle(bool challenge, const std::string& challengeText, const std::string& difficultyName,
                       int level) {
    if (challenge) return challengeText;
    return difficultyName + "-" + std::to_string(level);
}

std::string saleTimerText(int s) {
    if (s < 0) return {};
    char buf[32];
    // 3599 gives "59:59" and 3600 gives "01:00:00".
    if (s > 3599)
        std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, (s % 3600) / 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d", s / 60, s % 60);
    return buf;
}

HintPayment hintPayment(int balance, int cost) {
    if (balance < cost) return {false, true};
    return {true, false};
}

int coinStep(int amount) {
    // Whole division: 100 gives 2, and 39 gives 0, which nextCoinTick raises to 1 so the count
    // still moves.
    return amount / 40;
}

CoinTick nextCoinTick(int shown, int step, int balance) {
    // Summed in long long so a large step can't overflow int.
    const long long next = static_cast<long long>(shown) + (step > 0 ? step : 1);
    if (next < balance) return {static_cast<int>(next), false};
    // Lands exactly on the balance: 95 with step 10 and balance 100 ends at 100. A balance below
    // `shown` also ends here.
    return {balance, true};
}

float coinFontSize(const std::string& text) {
    if (text.size() == 5) return 46;
    if (text.size() == 4) return 48;
    return 50;
}

VideoPress videoPress(bool network, int firstWatch, int todayCount, bool videoReady) {
    if (!network) return VideoPress::ClickOnly;
    // Tested before the limit, so the first press explains videos even on a used-up day.
    if (firstWatch != 0) return VideoPress::FirstTimePopup;
    if (todayCount >= kDailyVideoLimit) return VideoPress::ClickOnly;
    if (videoReady) return VideoPress::ShowVideo;
    return VideoPress::NotReadyMessage;
}

VideoBadge videoBadge(int todayCount, bool videoReady) {
    if (todayCount >= kDailyVideoLimit) return {false, false, false, 0};
    return {videoReady, videoReady, true, kDailyVideoLimit - todayCount};
}

float coverBandDelay(int band) {
    // Band 9 starts at 0.36; adding kBandScaleTime gives 0.51, below kSceneChangeDelay.
    return 0.04f * static_cast<float>(band);
}
float revealBandDelay(int band) {
    return 0.1f + 0.04f * static_cast<float>(band);
}

bool listDeleteValid(int index, int count, int itemCount) {
    if (index < 0 || index >= itemCount || count <= 0) return false;
    // Widened against overflow. With 5 items, index 2 and count 2 pass, as 4 < 5.
    return static_cast<long long>(index) + count < itemCount;
}

bool listInsertValid(int index, int newItems, int itemCount) {
    return index >= 0 && index < itemCount && newItems > 0;
}

}  // namespace frame_rules
