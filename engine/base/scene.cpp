/*
 * Builds autoreleased scenes sized to the director's window, so a caller must retain one to keep
 * it past the pool's drain.
 */
#include "engine/base/scene.h"

#include "engine/base/director.h"

namespace eng {

Scene* Scene::create() {
    auto* s = new Scene();
    s->autorelease();
    return s;
}

Scene* Scene::createWith(Node* root) {
    Scene* s = create();
    if (root) s->addChild(root);
    return s;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Director::instance().getWinSize());
}

}  // namespace eng
