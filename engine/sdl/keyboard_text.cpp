/*
 * Hands typed text to the edit box being edited, which is looked up again on every call, so no
 * pointer to a box that may have gone is kept between keystrokes.
 */
#include "engine/sdl/keyboard_text.h"

#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/ui/edit_box.h"

namespace eng::sdl {

ui::EditBox* editingBox() {
    return ui::EditBox::editingIn(Director::instance().getRunningScene());
}

bool sendKeyboardText(const std::string& text) {
    ui::EditBox* box = editingBox();
    if (!box) return false;
    if (text == "\b")
        box->deleteBackward();
    else if (text == "\n")
        box->pressReturn();
    else
        box->insertText(text);
    return true;
}

}  // namespace eng::sdl
