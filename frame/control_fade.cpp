/*
 * Shows or hides a list of controls, with a fade or at once. Both ways of hiding end invisible at
 * opacity 0, and `show` sets visibility and opacity again itself, so it can follow either.
 */
#include "frame/control_fade.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"

namespace ControlFade {

void show(const std::vector<eng::Node*>& controls, bool animate, Options options) {
    for (eng::Node* control : controls) {
        if (!control) continue;
        control->setVisible(true);
        // A fade out still running ends in a Hide, which would make the control vanish again after
        // it was shown.
        if (animate || options.alwaysStop) control->stopAllActions();
        if (!animate) {
            control->setOpacity(255);
            continue;
        }
        control->setOpacity(0);
        eng::ActionInterval* fade = eng::FadeTo::create(kFadeSeconds, 255);
        // The ease below wraps the wait as well, so by default it shapes 0.05 + 0.4 = 0.45 s.
        if (options.delay > 0) fade = eng::Sequence::create(eng::DelayTime::create(options.delay), fade);
        control->runAction(eng::EaseBackIn::create(fade));
    }
}

void hide(const std::vector<eng::Node*>& controls, bool animate, Options options) {
    for (eng::Node* control : controls) {
        if (!control) continue;
        if (options.alwaysStop) control->stopAllActions();
        if (animate) {
            control->runAction(
                eng::Sequence::create(eng::FadeTo::create(kFadeSeconds, 0), eng::Hide::create()));
        } else {
            control->setVisible(false);
            control->setOpacity(0);
        }
    }
}

}  // namespace ControlFade
