// The bottom bar's pieces: the bar with its caption and the row of round buttons (home, pause,
// video, reset) with the video button's marks, placed for the device class. The hint button takes
// the row's fifth place.
#pragma once

#include <array>
#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

namespace BottomBar {

inline constexpr std::size_t kRoundButtons = 4;

struct Row {
    eng::ui::Layout* bar = nullptr;
    std::array<eng::ui::Button*, kRoundButtons> buttons{};  // home, pause, video, reset
    float y = 0;                                            // the row's centre line
    float hintX = 0;                                        // the fifth place, the hint button's
};

// The bar and the round buttons on `parent`, `clicks` in the row's order. The video button carries
// "AD" and, until the first video is watched and while the network is up, the first-video mark.
Row build(eng::Node* parent, float height, const std::string& fontName, const std::string& boldFontName,
          const std::array<eng::ui::Widget::ClickCallback, kRoundButtons>& clicks);
// The video button's badge with the number of videos left today; its label (the badge is its parent).
eng::Label* addVideoBadge(eng::ui::Button* video, int left, const std::string& fontName);

}  // namespace BottomBar
