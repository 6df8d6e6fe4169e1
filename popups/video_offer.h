// The rewarded-video offer of the reward popups: a button with the watch-video text and, when
// asked for, a not-ready label (tag 1) that a per-frame poll shows while no video can be played.
// A press asks the host for a video or explains why there is none; the reward follows the host's
// "vo1" only for a video this offer asked for, and only once.
#pragma once

#include <functional>
#include <string>

#include "core/z_x_event.h"
#include "engine/base/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class VideoOffer {
  public:
    struct Options {
        // The not-ready label next to the button, shown by the poll while no video is ready.
        bool notReadyLabel = true;
        // Only the ready test on a press (text 509 when not ready), no network test.
        bool readyOnly = false;
        // A sound played before the press's own sounds (the challenge result plays the close sound).
        const char* pressSound = nullptr;
    };
    static constexpr int kNotReadyLabelTag = 1;
    static constexpr int kNotReadyText = 537;
    static constexpr int kNoVideoText = 509;
    static constexpr const char* kButtonFrame = "hmqz_gbl32.png";

    // Fills the button's label with the watch-video text and the button with its frame; the press
    // goes to press(). `rewarded` runs on the first "vo1" after a video this offer asked for.
    void build(eng::ui::Button* button, eng::ui::Text* label, Options options, const std::string& font,
               const std::string& boldFont, std::function<void()> rewarded);
    // The per-frame poll: refreshes the button's frame and shows the not-ready label while no
    // video can be played. Nothing without a button.
    void poll();
    void press();
    // True when the event was "vo1" (handled or ignored), false for any other event.
    bool handle(const localstc_k_j_event& event);
    // After this no press and no "vo1" has an effect (the popup is leaving).
    void close() { closed_ = true; }

    bool asked() const { return asked_; }
    bool rewarded() const { return rewarded_; }
    eng::ui::Button* button() const { return button_; }

  private:
    eng::ui::Button* button_ = nullptr;
    Options options_;
    std::function<void()> onReward_;
    bool asked_ = false;
    bool rewarded_ = false;
    bool closed_ = false;
};
