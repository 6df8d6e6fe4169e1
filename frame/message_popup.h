// The message box drawn inside the game: the mistake popup's panel with the message as its body
// and one "OK" button, over a dim layer that takes every touch. The desktop host shows the
// engine's message boxes this way, so a message never blocks the frame loop and the window keeps
// drawing while it is open.
#pragma once

#include <string>

#include "engine/base/node.h"
#include "engine/platform/message_box.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

class MessagePopup {
  public:
    // Above every screen's own popups.
    static constexpr int kZOrder = 100000;
    static constexpr int kOkText = 21;
    static constexpr float kBodyWidth = 780;

    // The dim layer holding the popup (added to `parent`); null without a parent or the file. The
    // body is the message's text, or its title when the text is empty (the game passes its
    // messages as titles); a title next to a text heads the panel.
    static eng::ui::Layout* open(eng::Node* parent, const eng::MessageBox::Message& message);
    static eng::ui::Button* okButton(eng::Node* dimLayer);
    // A presenter for eng::messageBox(): the popup opens on the running scene at the next frame,
    // whichever thread shows the message.
    static eng::MessageBox::Presenter presenter();
};
