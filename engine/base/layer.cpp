/*
 * Creates a node sized to the director's design area at construction; later resolution changes do
 * not resize it.
 */
#include "engine/base/layer.h"

#include "engine/base/director.h"

namespace eng {

Layer* Layer::create() {
    auto* l = new Layer();
    l->autorelease();
    return l;
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

}  // namespace eng
