/*
 * Sends two groups of coin images from around the window's centre to a target node. `run` plays
 * the start sound and works out the end point once, then `flyGroup` gives each coin its own curve
 * and flight time. A coin's last action pulses the target and removes the coin, so no state is
 * kept between calls. Start and end are in window coordinates, so the layer's own space has to
 * match the window's.
 */
#include "frame/coin_burst.h"

#include "core/music_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/platform/random.h"
#include "frame/frame_keys.h"
#include "frame/frame_widgets.h"

namespace {

void flyGroup(eng::Node* layer, eng::Node* target, eng::Vec2 end, int count, bool bowLeft) {
    const eng::Size win = eng::Director::instance().getWinSize();
    const int h = static_cast<int>(win.width) / 2;
    auto& rnd = eng::random();
    for (int i = 0; i < count; ++i) {
        auto* coin = FrameWidgets::image(frame_files::kCoinIcon, eng::ui::TextureResType::LOCAL, {84, 84});
        // Braces evaluate left to right, so x is drawn before y; a seeded burst repeats only while
        // the draws for a coin keep their order.
        const eng::Vec2 start{static_cast<float>(rnd.intIn(h - 100, h + 100)),
                              static_cast<float>(rnd.realIn(win.height / 2 - 50, win.height / 2 + 50))};
        coin->setPosition(start);
        coin->setRotation(static_cast<float>(rnd.intIn(-10, 10)));
        layer->addChild(coin, CoinBurst::kZOrder);
        const float b = static_cast<float>(rnd.intIn(200, 400));
        const float c = static_cast<float>(rnd.intIn(100, 300));
        eng::BezierConfig curve;
        curve.controlPoint1 = start;
        curve.controlPoint2 = {bowLeft ? start.x - b : start.x + b, start.y + c};
        curve.endPosition = end;
        // Coins start together and land 0.05 s apart: 0.6 s for i = 0, 0.6 + 0.05 * 11 = 1.15 s
        // for the last of 12.
        const float duration = 0.6f + 0.05f * static_cast<float>(i);
        const bool first = bowLeft && i == 0;
        // Holds a reference during the flight, so the callback can still use the target after it
        // has left the scene.
        eng::RefPtr<eng::Node> keepTarget(target);
        auto arrive = eng::CallFunc::create([coin, keepTarget, first] {
            eng::Node* t = keepTarget.get();
            // A coin landing during a pulse starts no second one, so two actions never pull at the
            // scale together.
            if (t->getNumberOfRunningActions() == 0)
                t->runAction(eng::Sequence::create(eng::ScaleTo::create(0.05f, 0.8f),
                                                   eng::ScaleTo::create(0.05f, 1.0f)));
            if (first) playEffect(sounds::kCoinArrive);
            coin->removeFromParent();
        });
        coin->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::EaseIn::create(eng::BezierTo::create(duration, curve), 1.2f),
                               eng::ScaleTo::create(0.6f, 0.9f)),
            arrive));
    }
}

}  // namespace

void CoinBurst::run(eng::Node* layer, eng::Node* target) {
    if (!layer || !target) return;
    playEffect(sounds::kCoinBurst);
    const eng::Vec2 end = target->getParent()
                              ? target->getParent()->convertToWorldSpace(target->getPosition())
                              : target->getPosition();
    flyGroup(layer, target, end, kFirstGroup, true);
    flyGroup(layer, target, end, kSecondGroup, false);
}
