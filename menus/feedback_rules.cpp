/*
 * Shapes feedback messages for display and numbers the outgoing ones. The functions are
 * independent of each other; only nextRequestId keeps state, a counter that starts again with each
 * process.
 */
#include "menus/feedback_rules.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace feedback_rules {

std::string shownText(const std::string& text) {
    // A character takes at least one byte, so a text of at most 500 bytes needs no counting.
    if (text.size() <= kMaxShownCharacters) return text;
    // Every byte but a continuation byte (10xxxxxx) starts a character.
    std::size_t starts = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        // True at the 501st character's first byte, so the cut never splits a character.
        if (starts++ == kMaxShownCharacters) return text.substr(0, i) + "...";
    }
    // Many bytes but few characters: 400 three-byte characters stay whole.
    return text;
}

float rowHeight(float textHeight) {
    return std::max(kMinRowHeight, textHeight + kRowPadding);
}

std::string dateText(std::int64_t unixSeconds, const eng::Clock& clock) {
    if (unixSeconds < 0) return {};
    const eng::LocalTime t = clock.toLocal(unixSeconds);
    char text[64];
    std::snprintf(text, sizeof text, "%d.%02d.%02d  %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
    return text;
}

float endOffset(float minOffset, float maxOffset) {
    return std::max(minOffset, maxOffset);
}

std::string nextRequestId() {
    static std::atomic<unsigned long long> next{0};
    return "fb" + std::to_string(++next);
}

}  // namespace feedback_rules
