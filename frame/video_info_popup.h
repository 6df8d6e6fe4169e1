// The first-time information window of the rewarded-video offer, shared by the puzzle frame's video
// button and the shop's offer row: what a video gives and how many a day, a watch button and a close
// button. Also the message box that says no video is ready yet.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/layout.h"

class VideoInfoPopup {
  public:
    struct Fields {
        eng::ui::Layout*& backdrop;
        eng::Node*& node;
        eng::ActionTimeline*& timeline;
    };
    static constexpr int kWatch = 291;
    static constexpr int kClose = 303;

    // Replaces an open one. The window lies on a full-window layout that swallows touches, added to
    // `owner` at `z`; with `dim` the layout darkens as the window slides in. The watch button plays
    // the press sound and, with the network on, either closes the window and runs `showVideo` (a
    // video is ready) or says that none is ready.
    static void open(eng::Node* owner, Fields fields, int z, bool dim, const std::string& font,
                     const std::string& boldFont, std::function<void()> showVideo);
    // Removes the open one, if any, and clears the fields.
    static void close(Fields fields);

    // Sets "XJ_ADS_NO" and shows the message box that the video is not ready, in the device's
    // language.
    static void showVideoNotReady();
};
