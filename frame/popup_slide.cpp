/*
 * Moves a popup panel by one window width while its backdrop fades over the same time, so both
 * finish together.
 */
#include "frame/popup_slide.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "frame/standin/widget.h"

void PopupSlide::slideIn(eng::Node* panel, eng::Node* backdrop) {
    const float w = eng::Director::instance().getWinSize().width;
    if (panel) {
        // The panel must already stand at its final place, which the move returns it to: in a
        // window 1080 wide, a panel at 540 starts at -540 and ends at 540.
        panel->setPositionX(panel->getPositionX() - w);
        panel->runAction(eng::EaseBackOut::create(eng::MoveBy::create(kTime, {w, 0})));
    }
    if (backdrop) {
        if (auto* layout = dynamic_cast<standin::Widget*>(backdrop))
            layout->setBackgroundColour(eng::Color3B::BLACK);
        backdrop->setOpacity(0);
        backdrop->runAction(eng::FadeTo::create(kTime, kDimOpacity));
    }
}

void PopupSlide::slideOut(eng::Node* panel, eng::Node* backdrop, std::function<void()> done) {
    const float w = eng::Director::instance().getWinSize().width;
    if (backdrop) backdrop->runAction(eng::FadeTo::create(kTime, 0));
    // With no panel there is no move to wait for, so the callback runs at once, even while the
    // backdrop is still fading.
    if (!panel) {
        if (done) done();
        return;
    }
    panel->runAction(eng::Sequence::create(eng::EaseBackIn::create(eng::MoveBy::create(kTime, {w, 0})),
                                           eng::CallFunc::create(std::move(done))));
}
