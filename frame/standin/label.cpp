/*
 * Builds an autoreleased label with its anchor at its centre and stores the given text, font and
 * size.
 */
#include "frame/standin/label.h"

#include "engine/actions/action.h"

namespace standin {

Label* Label::create(const std::string& text, const std::string& font, float size) {
    Label* l = eng::makeAutoreleased<Label>();
    l->setString(text);
    l->setFontName(font);
    l->setFontSize(size);
    l->setAnchorPoint({0.5f, 0.5f});
    return l;
}

}  // namespace standin
