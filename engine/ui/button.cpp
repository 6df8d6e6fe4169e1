/*
 * Layers three nine-slice sprites and a title in one widget and picks the visible sprite by
 * toggling visibility. Image loads, size changes and press-state changes all end up in
 * fitRenderers(), which works out position, size and scale afresh from the current content size.
 * The press handlers rely on this: they call it first, then add any zoom to a clean base scale.
 * adaptSize() comes before it where the button's own size may have to follow the normal image.
 */
#include "engine/ui/button.h"

namespace eng::ui {

Button* Button::create() {
    auto* b = new Button();
    b->autorelease();
    return b;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* b = create();
    b->loadTextures(normal, pressed, disabled, type);
    return b;
}

Button::Button()
    : normal_(Scale9Sprite::create()),
      pressed_(Scale9Sprite::create()),
      disabled_(Scale9Sprite::create()),
      title_(Label::createWithSystemFont("", "Arial", 14, {}, TextHAlign::Center, TextVAlign::Center)) {
    // The three images share order -2 and the title has -1, so the title is drawn over whichever
    // image is visible.
    addProtectedChild(normal_, -2);
    addProtectedChild(pressed_, -2);
    addProtectedChild(disabled_, -2);
    addProtectedChild(title_, -1);
    pressed_->setVisible(false);
    disabled_->setVisible(false);
}

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type) {
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

// Only the normal image can set the button's size, so this goes through adaptSize() while the
// other two loaders just refit to the size already there.
void Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (name.empty()) return;
    normal_->setTexture(name, type);
    adaptSize();
}

void Button::loadTexturePressed(const std::string& name, TextureResType type) {
    if (name.empty()) return;
    pressed_->setTexture(name, type);
    // Tells onPressStateChangedToPressed() to swap images instead of zooming the normal one.
    // Nothing here clears it again, so a later empty name keeps the swap.
    pressedLoaded_ = true;
    fitRenderers();
}

void Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    if (name.empty()) return;
    disabled_->setTexture(name, type);
    disabledLoaded_ = true;
    fitRenderers();
}

void Button::setScale9Enabled(bool enabled) {
    scale9_ = enabled;
    for (Scale9Sprite* s : {normal_, pressed_, disabled_}) s->setScale9Enabled(enabled);
    // A nine-slice image is meant to fill a set size, so the button stops following the image.
    // adaptSize() still falls back to the image's size while customSize_ has no positive width and
    // height.
    if (enabled) ignoreSize_ = false;
    adaptSize();
}

void Button::setCapInsets(const Rect& insets) {
    for (Scale9Sprite* s : {normal_, pressed_, disabled_}) s->setCapInsets(insets);
}

void Button::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void Button::adaptSize() {
    // The qualified call goes straight to Node and bypasses any override, so a size taken from the
    // image does not pass as one the caller set.
    if (ignoreSize_ || customSize_.width <= 0 || customSize_.height <= 0)
        Node::setContentSize(normal_->getOriginalSize());
    fitRenderers();
}

void Button::onSizeChanged() {
    fitRenderers();
}

// Safe to repeat, since nothing is carried over from the last scale. A plain 100x40 image in a
// 200x60 button gets scale 2 by 1.5; an image with zero width or height keeps scale 1 on that
// axis, which avoids a division by zero.
void Button::fitRenderers() {
    const Size size = getContentSize();
    Vec2 centre(size.width / 2, size.height / 2);
    for (Scale9Sprite* s : {normal_, pressed_, disabled_}) {
        s->setPosition(centre);
        Size original = s->getOriginalSize();
        if (scale9_) {
            s->setContentSize(size);
            // The size already does the stretching here, so a scale left from plain mode or from a
            // press zoom has to go.
            s->setScale(1);
        } else {
            s->setContentSize(original);
            // Stretches the image to a size the caller set.
            s->setScale(original.width > 0 ? size.width / original.width : 1,
                        original.height > 0 ? size.height / original.height : 1);
        }
    }
    title_->setPosition(centre);
}

Scale9Sprite* Button::getShownRenderer() const {
    for (Scale9Sprite* s : {disabled_, pressed_, normal_})
        if (s->isVisible()) return s;
    return normal_;
}

void Button::onPressStateChangedToNormal() {
    fitRenderers();
    normal_->setVisible(true);
    pressed_->setVisible(false);
    disabled_->setVisible(false);
    title_->setScale(1);
}

void Button::onPressStateChangedToPressed() {
    fitRenderers();
    disabled_->setVisible(false);
    if (pressedLoaded_) {
        normal_->setVisible(false);
        pressed_->setVisible(true);
        if (pressedAction_) {
            // The zoom is added to the stretch, not multiplied: an image stretched to 2 goes to
            // 2.1 with a zoom of 0.1, while the title goes from 1 to 1.1.
            pressed_->setScale(pressed_->getScaleX() + zoomScale_, pressed_->getScaleY() + zoomScale_);
            title_->setScale(1 + zoomScale_);
        }
    } else {
        normal_->setVisible(true);
        pressed_->setVisible(false);
        normal_->setScale(normal_->getScaleX() + zoomScale_, normal_->getScaleY() + zoomScale_);
        title_->setScale(1 + zoomScale_);
    }
}

void Button::onPressStateChangedToDisabled() {
    fitRenderers();
    pressed_->setVisible(false);
    // Without a disabled image the normal one stays up, so the button never goes blank.
    normal_->setVisible(!disabledLoaded_);
    disabled_->setVisible(disabledLoaded_);
    title_->setScale(1);
}

void Button::setTitleText(const std::string& text) {
    title_->setString(text);
}
std::string Button::getTitleText() const {
    return title_->getString();
}
void Button::setTitleColor(const Color3B& color) {
    title_->setTextColor(Color4B(color, 255));
}
Color3B Button::getTitleColor() const {
    return title_->getTextColor().rgb();
}
void Button::setTitleFontSize(float size) {
    title_->setSystemFontSize(size);
}
float Button::getTitleFontSize() const {
    return title_->getSystemFontSize();
}
void Button::setTitleFontName(const std::string& name) {
    title_->setSystemFontName(name);
}
const std::string& Button::getTitleFontName() const {
    return title_->getSystemFontName();
}

}  // namespace eng::ui
