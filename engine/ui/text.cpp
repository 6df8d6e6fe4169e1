/*
 * Keeps a text widget the size of the label it wraps: each setter here changes the label first and
 * then calls fit(), which measures it again. A new path that alters the string, font or area needs
 * the same order.
 */
#include "engine/ui/text.h"

#include "engine/nodes/font_metrics.h"

namespace eng::ui {

Text* Text::create() {
    auto* t = new Text();
    t->autorelease();
    return t;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    t->label_->setSystemFontName(fontName);
    t->label_->setSystemFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text() : label_(Label::createWithSystemFont("", "Arial", 20)) {
    addProtectedChild(label_, -1);
    fit();
}

std::size_t Text::getStringLength() const {
    return decodeUtf8(getString()).size();
}

void Text::setString(const std::string& text) {
    label_->setString(text);
    fit();
}

void Text::setFontName(const std::string& name) {
    label_->setSystemFontName(name);
    fit();
}

void Text::setFontSize(float size) {
    label_->setSystemFontSize(size);
    fit();
}

void Text::setTextAreaSize(const Size& size) {
    label_->setDimensions(size.width, size.height);
    fit();
}

// Goes through Node::setContentSize, not the widget's override, so customSize_ stays untouched; a
// label measuring 200 by 40 gets position (100, 20).
void Text::fit() {
    Node::setContentSize(label_->getContentSize());
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

}  // namespace eng::ui
