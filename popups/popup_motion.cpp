/*
 * Animates a modal panel and its backdrop as a pair that runs for the same time. slideIn expects
 * the panel at its final place and tags its move, and slideOut stops that move by the tag before
 * it starts its own.
 */
#include "popups/popup_motion.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"

eng::ui::Layout* PopupMotion::backdrop(eng::Color3B colour, std::uint8_t opacity) {
    auto* layout = eng::ui::Layout::create();
    layout->setContentSize(eng::Director::instance().getWinSize());
    layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(colour);
    layout->setBackGroundColorOpacity(opacity);
    layout->setTouchEnabled(true);
    return layout;
}

void PopupMotion::slideIn(eng::Node* panel, eng::ui::Layout* backdrop) {
    const float width = eng::Director::instance().getWinSize().width;
    // Moved one window width left, then back by the same width: at width 1000, x 500 starts at
    // -500 and ends at 500.
    panel->setPositionX(panel->getPositionX() - width);
    auto* move = eng::EaseBackOut::create(eng::MoveBy::create(kSlideTime, {width, 0}));
    move->setTag(kSlideTag);
    panel->runAction(move);
    if (backdrop) {
        backdrop->setBackGroundColor(eng::Color3B::BLACK);
        backdrop->setOpacity(0);
        // The fill is made fully opaque so that the node's opacity alone sets the dimming, which
        // ends at 102 of 255, or 40 percent.
        backdrop->setBackGroundColorOpacity(255);
        backdrop->runAction(eng::FadeTo::create(kSlideTime, kDimOpacity));
    }
}

void PopupMotion::slideOut(eng::Node* panel, eng::ui::Layout* backdrop, std::function<void()> done) {
    const float width = eng::Director::instance().getWinSize().width;
    // Both moves are relative, so a slide-in still running would add its rest to the way out.
    panel->stopActionByTag(kSlideTag);
    panel->runAction(
        eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(kSlideTime, {width, 0})),
                              eng::CallFunc::create([done = std::move(done)] {
                                  if (done) done();
                              })));
    if (backdrop) backdrop->runAction(eng::FadeOut::create(kSlideTime));
}
