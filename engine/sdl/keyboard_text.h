// Typed keyboard text for the edit box being edited in the running scene (the front-most one when
// several are): text is inserted, "\b" deletes backwards, "\n" presses return.
#pragma once

#include <string>

namespace eng::ui {
class EditBox;
}

namespace eng::sdl {

// The edit box that takes typed text now, or nullptr.
ui::EditBox* editingBox();
// False when no edit box is being edited.
bool sendKeyboardText(const std::string& text);

}  // namespace eng::sdl
