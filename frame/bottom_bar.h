// The bottom bar's pieces: the bar with its caption and the row of round buttons (home, pause,
// video, reset) with the video button's marks, placed for the device class. The hint button takes
// the row's fifth place. `State` keeps the bar's state on its owner's fields: the video button's
// icon and badge, the hint button's sale timer and state, the video windows.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>

#include "engine/base/node.h"
#include "engine/editor/action_timeline.h"
#include "engine/nodes/label.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "frame/video_info_popup.h"
#include "frame/video_reward_popup.h"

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

// The bar's state, worked on the owner's fields and scheduled on the owner. `videoIcon` sets the
// video button's icon (the owner's overridable slot, whose default is showVideoIcon).
class State {
  public:
    struct Fields {
        eng::ui::Button*& videoButton;
        eng::Label*& videoCountLabel;
        eng::ui::Button*& hintButton;
        eng::Node*& hintNode;
        eng::ActionTimeline*& hintTimeline;
        VideoInfoPopup::Fields videoInfo;
        VideoRewardPopup::Fields videoReward;
    };
    State(eng::Node& owner, Fields fields, std::function<void(bool ready)> videoIcon)
        : owner_(owner), f_(fields), videoIcon_(std::move(videoIcon)) {}

    // After the row is built: the badge with the videos left today, or the not-ready icon at the
    // limit; while no video is ready the badge hides and the button is polled every second.
    void startVideoBadge(const std::string& fontName);
    // The badge follows the day's count; at the limit it hides and the polling stops.
    void refreshVideoBadge();
    // One poll: the badge and the icon follow whether a video is ready; polling stops once one is.
    void pollVideo();
    void showVideoIcon(bool ready);

    // The hint button's node from its editor file at (x, y) on the owner, with its reminder every
    // 10 s and its cost refreshed every second; its button (207) takes `click` and shows the cost and
    // the caption in the frame's fonts, then the sale timer starts. A missing file or button is
    // logged and leaves the fields null.
    void buildHint(float x, float y, const std::string& fontName, const std::string& boldFontName,
                   eng::ui::Widget::ClickCallback click);
    // Checks the hint sale now and then every second until it is over.
    void startHintSaleTimer();
    // The sale's timer and badge on the hint button; once no sale runs they hide, the cost shows
    // the full price and the checks stop.
    void checkHintSale();
    // The hint button usable (its lit image, highlight, gold cost and the reminder every 15 s) or
    // not (its grey image, white cost, no reminder).
    void setHintState(bool on);

    void openVideoInfo(const std::string& fontName, const std::string& boldFontName,
                       std::function<void()> showVideo);
    void openVideoReward(int coins, const std::string& fontName, const std::string& boldFontName,
                         std::function<void(int coins)> granted);

  private:
    eng::Node& owner_;
    Fields f_;
    std::function<void(bool)> videoIcon_;
};

}  // namespace BottomBar
