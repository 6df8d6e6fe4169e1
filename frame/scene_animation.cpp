/*
 * Plays the curtain between puzzle screens with coloured bands held in one container. A cover
 * grows the bands and leaves them in place, so the screen stays hidden until a reveal replaces
 * them with full bands, shrinks those and clears the container. Each play first empties the
 * container, so the two can follow each other at any moment.
 */
#include "frame/scene_animation.h"

#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/nodes/layer_color.h"
#include "frame/frame_colours.h"
#include "frame/frame_keys.h"
#include "frame/frame_rules.h"

namespace {
constexpr int kBandEffect = 2;
}

xjqz_scene_animation* xjqz_scene_animation::create() {
    auto* layer = eng::makeAutoreleased<xjqz_scene_animation>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool xjqz_scene_animation::init() {
    themeColour = FrameColours::colour(256);
    container = eng::Node::create();
    addChild(container, kContainerZ);
    return true;
}

void xjqz_scene_animation::localfunc_sAniShowChangeSceneAction(bool cover) {
    // A stored 0 means no effect is chosen yet, and 2 is written. A cover leaves that value for
    // the reveal that follows, and the reveal sets it back to 0.
    if (xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kWordEffectIndex, 0) == 0)
        xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kWordEffectIndex, kBandEffect);
    const int effect = xjqz_game_data_ctrl::localfunc_gdcGetIntForKey(keys::kWordEffectIndex, 0);
    // The band effect is the only one there is; any stored value plays it.
    (void)effect;
    if (cover) {
        playCover();
    } else {
        playReveal();
        xjqz_game_data_ctrl::localfunc_gdcSetIntForKey(keys::kWordEffectIndex, 0);
    }
}

void xjqz_scene_animation::playCover() {
    // Also stops a clear still pending from playReveal(), which would otherwise remove the new
    // bands in the middle of the cover.
    container->stopAllActions();
    container->removeAllChildren();
    const eng::Size win = eng::Director::instance().getWinSize();
    const float band = win.height / frame_rules::kBandCount;
    for (int i = 0; i < frame_rules::kBandCount; ++i) {
        // One unit high, so the scale factor equals the height in units: with ten bands in a
        // window 1920 high, scaling to 192 makes a band 192 high.
        auto* b = eng::LayerColor::create({themeColour, 255}, win.width, 1);
        b->setIgnoreAnchorPointForPosition(false);
        // Hidden until its delay is over, or every band would show as a thin line from the start.
        b->setVisible(false);
        b->setAnchorPoint({0, 0});
        b->setPosition(0, band * static_cast<float>(i));
        container->addChild(b);
        b->runAction(eng::Sequence::create(eng::DelayTime::create(frame_rules::coverBandDelay(i)),
                                           eng::Show::create(),
                                           eng::ScaleTo::create(frame_rules::kBandScaleTime, 1, band)));
    }
}

void xjqz_scene_animation::playReveal() {
    container->stopAllActions();
    container->removeAllChildren();
    const eng::Size win = eng::Director::instance().getWinSize();
    const float band = win.height / frame_rules::kBandCount;
    // Counts from 1 because the bands hang from their top edges: with bands 192 high, the first
    // has its top at 192 and covers 0 to 192. Shrinking towards that edge opens each band from
    // below.
    for (int i = 1; i <= frame_rules::kBandCount; ++i) {
        auto* b = eng::LayerColor::create({themeColour, 255}, win.width, band);
        b->setIgnoreAnchorPointForPosition(false);
        b->setAnchorPoint({0, 1});
        b->setPosition(0, band * static_cast<float>(i));
        container->addChild(b);
        b->runAction(eng::Sequence::create(eng::DelayTime::create(frame_rules::revealBandDelay(i)),
                                           eng::ScaleTo::create(frame_rules::kBandScaleTime, 1, 0)));
    }
    // The clear time must not come before the last band has finished shrinking, or that band would
    // vanish at once.
    eng::Node* c = container;
    container->runAction(eng::delayThenCall(frame_rules::kRevealClearTime, [c] { c->removeAllChildren(); }));
}
