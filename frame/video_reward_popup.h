// The reward popup after a rewarded video, shared by the puzzle frame and the popup base. Either
// claim button grants the coins at the press (once: both buttons are disabled), then the popup
// slides out and removes itself. It works on its owner's three popup fields.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"
#include "frame/standin/timeline.h"
#include "frame/standin/widget.h"

class VideoRewardPopup {
  public:
    struct Fields {
        standin::Widget*& backdrop;
        eng::Node*& node;
        standin::Timeline*& timeline;
    };
    static constexpr int kZOrder = 201;
    static constexpr int kFirstClaim = 273;
    static constexpr int kSecondClaim = 271;

    // Replaces an open one (without a grant). `granted` runs after the coins were added.
    static void open(eng::Node* owner, Fields fields, int coins, const std::string& font,
                     const std::string& boldFont, std::function<void(int coins)> granted);
    // Removes the open one, if any, and clears the fields.
    static void close(Fields fields);
};
