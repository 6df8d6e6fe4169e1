/*
 * Shows the rating request over a layer that takes the touches, and leads to the store by a star
 * or by the rate button. init loads the page, starts the slide-in, fills the texts and wires the
 * buttons; each way out ends in close. A star goes through a short delay first, so the lit row can
 * be seen.
 */
#include "popups/win_rate.h"

#include "core/app_keys.h"
#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "frame/frame_colours.h"
#include "frame/frame_widgets.h"
#include "frame/popup_slide.h"

namespace {

constexpr const char* kBoldFont = "Arial-BoldMT";
constexpr const char* kFont = "Arial";

// Lit stars are opaque, unlit ones drop to 100 of 255. A null star is ignored, so a tag missing
// from the editor file does no harm here.
void lightStar(eng::Node* star, bool lit) {
    if (!star) return;
    star->setColor(FrameColours::colour(lit ? 244 : 248));
    star->setOpacity(lit ? 255 : 100);
}

}  // namespace

xjqz_win_rate::xjqz_win_rate() = default;
xjqz_win_rate::~xjqz_win_rate() = default;

bool xjqz_win_rate::init() {
    const eng::Size win = eng::Director::instance().getWinSize();
    // Swallows the touches under the popup; the slide below dims it.
    dim_ = FrameWidgets::layout(win, eng::Color3B::BLACK, 0, true);
    dim_->addClickEventListener([](eng::Ref*) {});
    addChild(dim_);

    root_ = parts_.load(this, kFile, 5);
    if (root_->findDescendantByTag(54)) parts_.tint(54, 88);
    if (root_->findDescendantByTag(53)) parts_.tint(53, 92);

    PopupSlide::slideIn(root_, dim_);

    auto* gdc = xjqz_game_data_ctrl::getInstance();
    parts_.setText(57, kBoldFont, 69);
    if (eng::ui::Text* body = parts_.text(58)) {
        body->setFontName(kFont);
        body->setFontSize(45);
        body->setString(gdc->localfunc_gdcGetText(70));
        body->setTextColor({FrameColours::colour(220), 255});
    }
    if (eng::ui::Text* rate = parts_.text(59)) {
        rate->setFontName(kBoldFont);
        rate->setString(gdc->localfunc_gdcGetText(71));
        rate->setTextColor({FrameColours::colour(272), 255});
    }
    if (eng::ui::Text* later = parts_.text(49)) {
        // 204 of 255 is 80 %, which makes the later button's caption weaker than the rate
        // button's.
        later->setFontName(kBoldFont);
        later->setString(gdc->localfunc_gdcGetText(540));
        later->setOpacity(204);
    }

    for (int tag = kFirstStar; tag <= kLastStar; ++tag) {
        lightStar(root_->findDescendantByTag(tag), false);
        // The tag is captured by value, because the loop variable is gone when the tap comes.
        // Tapping star 84 lights 82, 83 and 84 and leaves 85 and 86 dim.
        parts_.wireOnce(tag, [this, tag] {
            PopupParts::play(sounds::kButton);
            for (int t = kFirstStar; t <= tag; ++t) lightStar(root_->findDescendantByTag(t), true);
            localfunc_winRateJump();
        });
    }
    if (root_->findDescendantByTag(55)) {
        parts_.tint(55, 252);
        parts_.wireOnce(55, [this] {
            PopupParts::play(sounds::kClose);
            PopupParts::play(sounds::kPopupClose);
            close();
        });
    }
    if (root_->findDescendantByTag(48)) {
        parts_.tint(48, 292);
        parts_.wireOnce(48, [this] {
            PopupParts::play(sounds::kButton);
            xjqz_game_data_ctrl::getInstance()->localfunc_gdcRate();
            close();
        });
    }
    return true;
}

// The delay and the call run in sequence on this layer, so the popup stays in the tree until the
// store has been asked for and the slide-out has begun.
void xjqz_win_rate::localfunc_winRateJump() {
    runAction(eng::Sequence::create(eng::DelayTime::create(kJumpDelay), eng::CallFunc::create([this] {
                                        xjqz_game_data_ctrl::getInstance()->localfunc_gdcRate();
                                        close();
                                    })));
}

// Removal is handed to the slide as its callback and not done at once, since root_ and dim_ are
// children of this layer and are still needed while it moves.
void xjqz_win_rate::close() {
    PopupSlide::slideOut(root_, dim_, [this] { removeFromParent(); });
}
