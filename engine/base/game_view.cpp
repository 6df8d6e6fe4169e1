/*
 * Keeps a view's own frame size and forwards design-resolution calls to the director, which holds
 * those values for all views.
 */
#include "engine/base/game_view.h"

#include "engine/base/director.h"

namespace eng {

GameView* GameView::create(const std::string& name, Size frameSize) {
    auto* v = new GameView(name, frameSize);
    v->autorelease();
    return v;
}

void GameView::setFrameSize(Size size) {
    frameSize_ = size;
    Director& d = Director::instance();
    // A view that is not the director's current one changes only its own size.
    if (d.getView() == this) d.setFrameSize(size);
}

// The policy is unnamed because show-all is its single value.
void GameView::setDesignResolutionSize(float width, float height, ResolutionPolicy) {
    Director::instance().setDesignResolutionSize({width, height});
}

Size GameView::getDesignResolutionSize() const {
    return Director::instance().getDesignResolutionSize();
}
Size GameView::getVisibleSize() const {
    return Director::instance().getVisibleSize();
}
Vec2 GameView::getVisibleOrigin() const {
    return Director::instance().getVisibleOrigin();
}

}  // namespace eng
