/*
 * Sets up widgets as centred images or solid layouts and decides whether a tap reaches the
 * handler.
 */
#include "frame/standin/widget.h"

#include "engine/actions/action.h"

namespace standin {

Widget* Widget::create(const std::string& image) {
    Widget* w = eng::makeAutoreleased<Widget>();
    w->setImage(image);
    w->setAnchorPoint({0.5f, 0.5f});
    return w;
}

Widget* Widget::createLayout(eng::Size size, eng::Color3B colour, std::uint8_t opacity) {
    Widget* w = eng::makeAutoreleased<Widget>();
    w->setContentSize(size);
    w->setBackgroundColour(colour);
    w->setOpacity(opacity);
    return w;
}

bool Widget::click() {
    if (!touchEnabled_ || !enabled_ || !isVisibleInTree()) return false;
    if (onClick_) {
        // The handler may remove this widget; keep it alive until it returns.
        retain();
        // Runs a copy, since the handler may set a new one and so destroy the function being run.
        auto handler = onClick_;
        handler();
        release();
    }
    return true;
}

}  // namespace standin
