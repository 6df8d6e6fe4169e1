/*
 * Keeps the real text in text_ and derives both labels from it in refresh(), which shows either
 * the text or the placeholder. Typed text goes through insertText() or deleteBackward() to
 * changed(), which refreshes before telling the delegate; setText() refreshes without telling it.
 * The editing_ flag brackets a session: openKeyboard() sets it, pressReturn() and closeKeyboard()
 * clear it, and each reports only a real change of state.
 */
#include "engine/ui/edit_box.h"

#include <algorithm>

#include "engine/nodes/font_metrics.h"

namespace eng::ui {

namespace {
constexpr float kPadding = 5;
}

EditBox* EditBox::create(const Size& size, const std::string& background, TextureResType type) {
    Scale9Sprite* bg = Scale9Sprite::create(background, type);
    bg->setScale9Enabled(true);
    return create(size, bg);
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* e = new EditBox();
    e->autorelease();
    // A null background is allowed and leaves a bare field. It is attached before the size is set
    // so that onSizeChanged() finds it and can fit it.
    if (background) {
        e->background_ = background;
        e->addProtectedChild(background, -2);
    }
    e->ignoreSize_ = false;
    e->setContentSize(size);
    return e;
}

EditBox::EditBox()
    : textLabel_(Label::createWithSystemFont("", "Arial", 20, {}, TextHAlign::Left, TextVAlign::Center)),
      placeholderLabel_(
          Label::createWithSystemFont("", "Arial", 20, {}, TextHAlign::Left, TextVAlign::Center)) {
    addProtectedChild(textLabel_, -1);
    addProtectedChild(placeholderLabel_, -1);
    placeholderLabel_->setTextColor({166, 166, 166, 255});
    setTouchEnabled(true);
    addClickEventListener([this](Ref*) { releaseUpClick(); });
    refresh();
}

void EditBox::releaseUpClick() {
    openKeyboard();
}

void EditBox::onSizeChanged() {
    const Size s = getContentSize();
    if (background_) {
        background_->setContentSize(s);
        background_->setPosition(s.width / 2, s.height / 2);
    }
    for (Label* l : {textLabel_, placeholderLabel_}) {
        // Anchored at the left middle, so the text starts at the padding and is centred in height.
        // A field 200 wide gives labels 190 wide starting at 5; one narrower than 10 gives width 0
        // instead of a negative one.
        l->setAnchorPoint({0, 0.5f});
        l->setDimensions(std::max(0.f, s.width - 2 * kPadding), s.height);
        l->setPosition(kPadding, s.height / 2);
    }
}

// Counts decoded code points, not bytes, so a multi-byte character is never split. With a limit of
// 3, "añbc" (5 bytes, 4 characters) becomes "añb".
std::string EditBox::cut(const std::string& text) const {
    if (maxLength_ <= 0) return text;
    std::u32string chars = decodeUtf8(text);
    if (chars.size() <= static_cast<std::size_t>(maxLength_)) return text;
    chars.resize(static_cast<std::size_t>(maxLength_));
    return encodeUtf8(chars);
}

void EditBox::refresh() {
    std::string shown = text_;
    // One asterisk per character, not per byte. Only the label is masked; text_ and what the
    // delegate receives stay plain.
    if (inputFlag_ == InputFlag::PASSWORD) shown.assign(decodeUtf8(text_).size(), '*');
    textLabel_->setString(shown);
    placeholderLabel_->setString(placeholder_);
    textLabel_->setVisible(!text_.empty());
    placeholderLabel_->setVisible(text_.empty());
}

void EditBox::setText(const std::string& text) {
    text_ = cut(text);
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refresh();
}

void EditBox::setFontName(const std::string& name) {
    textLabel_->setSystemFontName(name);
}
void EditBox::setFontSize(float size) {
    textLabel_->setSystemFontSize(size);
}
void EditBox::setFontColor(const Color4B& color) {
    textLabel_->setTextColor(color);
}
void EditBox::setPlaceholderFontName(const std::string& name) {
    placeholderLabel_->setSystemFontName(name);
}
void EditBox::setPlaceholderFontSize(float size) {
    placeholderLabel_->setSystemFontSize(size);
}
void EditBox::setPlaceholderFontColor(const Color4B& color) {
    placeholderLabel_->setTextColor(color);
}

void EditBox::setMaxLength(int length) {
    maxLength_ = length;
    // Setting the text again applies the new limit to what is already there, without a delegate
    // call.
    setText(text_);
}

void EditBox::setInputFlag(InputFlag f) {
    inputFlag_ = f;
    refresh();
}

void EditBox::openKeyboard() {
    if (editing_) return;
    // Set before the callback, so a delegate that calls openKeyboard() or insertText() from it
    // does not start the session twice.
    editing_ = true;
    if (delegate_) delegate_->editBoxEditingDidBegin(this);
}

void EditBox::changed() {
    refresh();
    if (delegate_) delegate_->editBoxTextChanged(this, text_);
}

void EditBox::insertText(const std::string& text) {
    openKeyboard();
    std::string next = cut(text_ + text);
    // Text refused by the limit is no change: with a limit of 3, adding "d" to "abc" is cut back
    // to "abc" and editBoxTextChanged is not sent. Editing has been opened all the same.
    if (next == text_) return;
    text_ = next;
    changed();
}

void EditBox::deleteBackward() {
    if (text_.empty()) return;
    std::u32string chars = decodeUtf8(text_);
    // Removes one code point, so a letter followed by a combining accent loses the accent first.
    chars.pop_back();
    text_ = encodeUtf8(chars);
    changed();
}

void EditBox::pressReturn() {
    if (!editing_) return;
    editing_ = false;
    // Keeps the box alive if the first callback removes it from the scene. delegate_ is tested
    // again for the second call because the first may have cleared it.
    RefPtr<EditBox> keep(this);
    if (delegate_) delegate_->editBoxEditingDidEndWithAction(this, EditBoxDelegate::EditBoxEndAction::RETURN);
    if (delegate_) delegate_->editBoxReturn(this);
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    editing_ = false;
    if (delegate_)
        delegate_->editBoxEditingDidEndWithAction(this, EditBoxDelegate::EditBoxEndAction::UNKNOWN);
}

EditBox* EditBox::editingIn(Node* root) {
    if (!root) return nullptr;
    EditBox* found = nullptr;
    // Each match overwrites the one before, and later nodes are drawn on top, so the last one left
    // is the front-most.
    root->walkInDrawOrder([&found](Node* n) {
        if (auto* box = dynamic_cast<EditBox*>(n); box && box->isEditing() && box->isVisibleInTree())
            found = box;
    });
    return found;
}

}  // namespace eng::ui
