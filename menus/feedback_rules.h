// The feedback screen's decisions as pure functions: the text a bubble shows, a row's height, a message's
// date text, where the thread's end lies and the ids that tie an answer to the message it is for.
#pragma once

#include <cstdint>
#include <string>

#include "engine/platform/clock.h"

namespace feedback_rules {

inline constexpr float kMinRowHeight = 235;
inline constexpr float kRowPadding = 130;

// A bubble shows at most this many characters of a message; a longer one is cut and ends in "...".
inline constexpr std::size_t kMaxShownCharacters = 500;

// The text as its bubble shows it: whole when it has at most kMaxShownCharacters characters (UTF-8
// code points), else its first kMaxShownCharacters, cut where a character starts, and "...".
std::string shownText(const std::string& text);

// Text height + 130, at least 235.
float rowHeight(float textHeight);

// "year.MM.DD  hh:mm" of the time in local time; "" for a time before 1970, which no message has.
std::string dateText(std::int64_t unixSeconds, const eng::Clock& clock);

// The vertical content offset that shows the thread's end: the newest message at the bottom when
// the thread is taller than the view, else the thread's top at the view's top.
float endOffset(float minOffset, float maxOffset);

// A new id for a message being sent, unique in the process ("fb1", "fb2", ...). Any thread.
std::string nextRequestId();

}  // namespace feedback_rules
