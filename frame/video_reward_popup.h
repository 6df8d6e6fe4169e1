// The reward popup after a rewarded video, shared by the puzzle frame and the popup base. Either
// claim button grants the coins at the press (once: both buttons are disabled), then the popup
// slides out and removes itself. A popup opened over an unclaimed one takes over its coins. It
// works on its owner's three popup fields.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/layout.h"

class VideoRewardPopup {
  public:
    struct Fields {
        eng::ui::Layout*& backdrop;
        eng::Node*& node;
        eng::ActionTimeline*& timeline;
    };
    static constexpr int kZOrder = 201;
    static constexpr int kFirstClaim = 273;
    static constexpr int kSecondClaim = 271;

    // Replaces an open one that was not claimed yet, adding its coins to the new one's, so two
    // videos pay twice. `granted` runs after the coins were added.
    static void open(eng::Node* owner, Fields fields, int coins, const std::string& font,
                     const std::string& boldFont, std::function<void(int coins)> granted);
    // Removes the open one, if any, and clears the fields.
    static void close(Fields fields);
};
