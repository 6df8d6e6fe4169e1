// The mistake popup ("Game_Dialog/UI_MistakeTips/qz_MistakeTip.csb") over its dim layer: a title,
// a message and two buttons, used by the frame's reset confirmation and by the puzzles' own
// wrong-board popups. A press acts once: both buttons are disabled, the handler runs, and the popup
// slides out and removes its dim layer.
#pragma once

#include <functional>
#include <string>

#include "engine/base/node.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"

class MistakePopup {
  public:
    struct Texts {
        int title = 501;
        int message = 502;
        int cancelCaption = 81;
        int confirmCaption = 21;
    };
    // Paths of the two buttons in the file.
    static constexpr int kCancelPath[] = {37, 45, 38};
    static constexpr int kConfirmPath[] = {46, 43};

    // The dim layer holding the popup (added to `parent` at `z`); null when the file is missing. The
    // cancel button plays `cancelSound` (null: the close sound), the confirm button the button sound.
    static eng::ui::Layout* open(eng::Node* parent, int z, const Texts& texts, const std::string& font,
                                 const std::string& boldFont, std::function<void()> onCancel,
                                 std::function<void()> onConfirm, const char* cancelSound = nullptr);
    static eng::ui::Button* cancelButton(eng::Node* dimLayer);
    static eng::ui::Button* confirmButton(eng::Node* dimLayer);
};
