// A one-line text field over a nine-slice background, with a placeholder and a delegate. There is
// no on-screen keyboard here: a tap opens editing and text arrives through insertText() and
// pressReturn(), which a platform keyboard (or a test) calls.
#pragma once

#include <string>

#include "engine/nodes/label.h"
#include "engine/ui/widget.h"

namespace eng::ui {

class EditBox;

class EditBoxDelegate {
  public:
    enum class EditBoxEndAction { UNKNOWN, TAB_TO_NEXT, TAB_TO_PREVIOUS, RETURN };
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox*) {}
    virtual void editBoxTextChanged(EditBox*, const std::string&) {}
    virtual void editBoxEditingDidEndWithAction(EditBox*, EditBoxEndAction) {}
    virtual void editBoxReturn(EditBox*) = 0;
};

class EditBox : public Widget {
  public:
    enum class InputMode { ANY, EMAIL_ADDRESS, NUMERIC, PHONE_NUMBER, URL, DECIMAL, SINGLE_LINE };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS
    };
    enum class KeyboardReturnType { DEFAULT, DONE, SEND, SEARCH, GO, NEXT };

    static EditBox* create(const Size& size, const std::string& background,
                           TextureResType type = TextureResType::LOCAL);
    static EditBox* create(const Size& size, Scale9Sprite* background);
    EditBox();

    // Cut to the maximum length (in characters); does not call the delegate.
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& name);
    void setFontSize(float size);
    void setFont(const std::string& name, float size) {
        setFontName(name);
        setFontSize(size);
    }
    void setFontColor(const Color4B& color);
    void setPlaceholderFontName(const std::string& name);
    void setPlaceholderFontSize(float size);
    void setPlaceholderFont(const std::string& name, float size) {
        setPlaceholderFontName(name);
        setPlaceholderFontSize(size);
    }
    void setPlaceholderFontColor(const Color4B& color);
    // 0 or less: no limit.
    void setMaxLength(int length);
    int getMaxLength() const { return maxLength_; }
    void setInputMode(InputMode m) { inputMode_ = m; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag f);
    InputFlag getInputFlag() const { return inputFlag_; }
    void setReturnType(KeyboardReturnType t) { returnType_ = t; }
    KeyboardReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    // Starts editing (as a tap does): the delegate hears editBoxEditingDidBegin.
    void openKeyboard();
    // Typed text: appended (cut to the maximum length), then editBoxTextChanged.
    void insertText(const std::string& text);
    void deleteBackward();
    // The return key: editBoxEditingDidEndWithAction(RETURN), then editBoxReturn.
    void pressReturn();
    // Ends editing without the return key.
    void closeKeyboard();
    // The visible edit box under `root` being edited (the front-most one when several are), or
    // nullptr: the one that typed text goes to.
    static EditBox* editingIn(Node* root);
    bool isEditing() const { return editing_; }
    // What the field shows: the text (dots for a password) or the placeholder.
    Label* getShownLabel() const { return text_.empty() ? placeholderLabel_ : textLabel_; }

  protected:
    void onSizeChanged() override;
    void releaseUpClick();

  private:
    std::string cut(const std::string& text) const;
    void refresh();
    void changed();

    Scale9Sprite* background_ = nullptr;
    Label* textLabel_;
    Label* placeholderLabel_;
    std::string text_;
    std::string placeholder_;
    int maxLength_ = 0;
    InputMode inputMode_ = InputMode::SINGLE_LINE;
    InputFlag inputFlag_ = InputFlag::INITIAL_CAPS_ALL_CHARACTERS;
    KeyboardReturnType returnType_ = KeyboardReturnType::DEFAULT;
    EditBoxDelegate* delegate_ = nullptr;
    bool editing_ = false;
};

}  // namespace eng::ui
