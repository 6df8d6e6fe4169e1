/*
 * Shows one nine-slice sprite as a widget and keeps it fitted to the widget's content size.
 * Loading an image, switching nine-slice and changing the ignore flag all run adaptSize(), which
 * first settles the content size and then calls onSizeChanged() to fit the sprite to it.
 */
#include "engine/ui/image_view.h"

namespace eng::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    v->autorelease();
    return v;
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* v = create();
    v->loadTexture(name, type);
    return v;
}

ImageView::ImageView() : renderer_(Scale9Sprite::create()) {
    addProtectedChild(renderer_, -1);
}

bool ImageView::init(const std::string& name, TextureResType type) {
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    // An empty name keeps the current image and size.
    if (name.empty()) return;
    renderer_->setTexture(name, type);
    adaptSize();
}

void ImageView::setScale9Enabled(bool enabled) {
    renderer_->setScale9Enabled(enabled);
    if (enabled) ignoreSize_ = false;
    adaptSize();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore) {
    Widget::ignoreContentAdaptWithSize(ignore);
    adaptSize();
}

void ImageView::adaptSize() {
    // The image's own size is used when the widget ignores set sizes or when either side of the
    // set size is not positive.
    if (ignoreSize_ || customSize_.width <= 0 || customSize_.height <= 0)
        Node::setContentSize(renderer_->getOriginalSize());
    onSizeChanged();
}

void ImageView::onSizeChanged() {
    const Size size = getContentSize();
    Size original = renderer_->getOriginalSize();
    renderer_->setPosition(size.width / 2, size.height / 2);
    if (renderer_->isScale9Enabled()) {
        renderer_->setContentSize(size);
        renderer_->setScale(1);
    } else {
        renderer_->setContentSize(original);
        // A 50x50 image in a 100x25 widget gets scale 2 by 0.5; a zero side gets 1 to avoid
        // dividing by zero.
        renderer_->setScale(original.width > 0 ? size.width / original.width : 1,
                            original.height > 0 ? size.height / original.height : 1);
    }
}

}  // namespace eng::ui
