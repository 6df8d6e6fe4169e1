/*
 * Builds a letter tile from a picture, a text label and tinted discs, and animates letters and
 * hints on it. Creation runs the init, which ends in one of three states: an empty tile, a wheel
 * letter over an inner disc, or a filled box with a two-disc background. Later calls swap the
 * content: setting a letter shrinks away any hint and old background, pops the letter in and
 * builds fresh discs after a delay. The child tags are the shared state, since each method finds
 * the hint or background by tag.
 */
#include "puzzles/slide/word/view/character.h"

#include "core/game_data_ctrl.h"
#include "engine/actions/composite_actions.h"
#include "engine/actions/delayed_call.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite.h"

namespace {

constexpr char kFont[] = "Arial-BoldMT";
constexpr char kOuterDisc[] = "gmqz_pdc11.png";
constexpr char kInnerDisc[] = "gmqz_pdc12.png";
constexpr int kFontSize = 100;
// Used for both the letter and the hint, so a hint sits exactly where the real letter will appear.
constexpr float kLetterLift = 10;
constexpr std::uint8_t kLetterOpacity = 153;
constexpr std::uint8_t kHintOpacity = 140;
constexpr eng::Color3B kFilledColour{173, 180, 158};

eng::Vec2 centreOf(const eng::Node* node) {
    return {node->getContentSize().width / 2, node->getContentSize().height / 2};
}

// Pops a node in from nothing: 1.4, 0.8, 1.0 for a full letter, a softer 1.1, 0.8, 1.0 otherwise.
eng::FiniteTimeAction* popIn(float delay, bool full) {
    // After the delay the full pop takes 0.7 s and the softer one 0.5 s. Callers shrink the node
    // to 0.001 first, because the first step scales from whatever size the node has.
    if (full)
        return eng::Sequence::create(eng::DelayTime::create(delay), eng::ScaleTo::create(0.3f, 1.4f),
                                     eng::ScaleTo::create(0.2f, 0.8f), eng::ScaleTo::create(0.2f, 1.0f));
    return eng::Sequence::create(eng::DelayTime::create(delay), eng::ScaleTo::create(0.2f, 1.1f),
                                 eng::ScaleTo::create(0.15f, 0.8f), eng::ScaleTo::create(0.15f, 1.0f));
}

}  // namespace

xjqz_character* xjqz_character::localfunc_createCharacter(const std::string& letter,
                                                          const std::string& background, bool filled,
                                                          bool animate, eng::Color3B inner,
                                                          eng::Color3B base) {
    auto* tile = new xjqz_character();
    // A failed init leaves the tile outside the autorelease pool, so it is deleted here by hand.
    if (!tile->localfunc_initCharacter(letter, background, filled, animate, inner, base)) {
        delete tile;
        return nullptr;
    }
    tile->autorelease();
    return tile;
}

bool xjqz_character::localfunc_initCharacter(const std::string& letter, const std::string& background,
                                             bool filled, bool animate, eng::Color3B inner,
                                             eng::Color3B base) {
    if (background.empty() || !ImageView::init(background, eng::ui::TextureResType::PLIST)) return false;
    // The tile's colour stays on the tile: its letter and discs carry their own colours.
    setCascadeColorEnabled(false);
    // Both colours are kept because the discs may be built long after init, when a letter or hint
    // is set.
    base_ = base;
    inner_ = inner;
    contentSet_ = false;
    fontName_ = kFont;
    // The label is made before the early return for an empty letter, so an empty tile can still be
    // given one later.
    letterLabel_ = xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLocaleLabel("", fontName_, kFontSize);
    letterLabel_->setAnchorPoint({0.5f, 0.5f});
    addChild(letterLabel_, 1, kLetterTag);
    letterLabel_->setPosition(centreOf(this) + eng::Vec2{0, kLetterLift});
    letterLabel_->setColor(eng::Color3B::BLACK);
    letterLabel_->setOpacity(kLetterOpacity);
    if (letter.empty()) return true;

    contentSet_ = true;
    if (filled) {
        if (animate) {
            // The false only shortens the start delay to 0.05 s; the letter still pops in.
            localfunc_Character_setContentString(letter, false);
        } else {
            localfunc_Character_createZimuBg(false, 255);
            letterLabel_->setString(letter);
        }
        setColor(kFilledColour);
    } else {
        setColor(base_);
        letterLabel_->setString(letter);
        // This disc has no tag, so the methods that look for a background neither find nor remove
        // it.
        auto* overlay = eng::Sprite::createWithSpriteFrameName(kInnerDisc);
        overlay->setPosition(centreOf(this));
        overlay->setColor(inner_);
        addChild(overlay, 0);
    }
    return true;
}

void xjqz_character::localfunc_Character_createZimuBg(bool animate, float opacity) {
    // One background at a time: while a tagged one exists the call changes nothing, not even its
    // opacity.
    if (getChildByTag(kBackgroundTag)) return;
    auto* outer = eng::Sprite::createWithSpriteFrameName(kOuterDisc);
    addChild(outer, 0, kBackgroundTag);
    outer->setPosition(centreOf(this));
    outer->setColor(base_);
    auto* innerDisc = eng::Sprite::createWithSpriteFrameName(kInnerDisc);
    // As a child of the outer disc, the inner one follows its scaling.
    outer->addChild(innerDisc);
    innerDisc->setPosition(centreOf(outer));
    innerDisc->setColor(inner_);
    // Exactly 100 is the faint background under a hint letter.
    const bool faint = opacity == 100;
    // Clamped before the cast so that it fits a byte: 300 gives 255 and -5 gives 0.
    const auto byte = static_cast<std::uint8_t>(opacity < 0 ? 0 : opacity > 255 ? 255 : opacity);
    outer->setOpacity(faint ? 100 : byte);
    innerDisc->setOpacity(faint ? 30 : byte);
    if (!animate) return;
    outer->setScale(0.001f);
    outer->runAction(popIn(0.05f, opacity == 255));
}

void xjqz_character::localfunc_Character_setContentString(const std::string& letter, bool animate) {
    contentSet_ = true;
    float d = animate ? 0.2f : 0.05f;
    if (eng::Node* hint = getChildByTag(kHintTag)) {
        hint->runAction(eng::Sequence::create(eng::ScaleTo::create(d, 0.001f), eng::RemoveSelf::create()));
        // With a hint present the letter waits the full 0.2 s, even when the hint itself shrinks
        // in 0.05 s.
        d = 0.2f;
    }
    if (eng::Node* old = getChildByTag(kBackgroundTag)) {
        // The new tag hides the leaving background from the check in createZimuBg, which would
        // otherwise skip the new discs if the old ones were still there.
        old->setTag(kLeavingBackgroundTag);
        old->runAction(eng::Sequence::create(eng::ScaleTo::create(d, 0.0f), eng::RemoveSelf::create()));
    }
    letterLabel_->setString(letter);
    letterLabel_->setScale(0.001f);
    letterLabel_->runAction(popIn(d, true));
    // The discs wait another 0.05 s of their own, so with d at 0.2 the letter starts at 0.2 s and
    // the discs at 0.25 s.
    runAction(eng::delayThenCall(d, [this] { localfunc_Character_createZimuBg(true, 255); }));
}

void xjqz_character::localfunc_Character_setHintString(const std::string& letter) {
    // The content label and flag stay untouched, so a hint is never reported as the tile's
    // content.
    localfunc_Character_createZimuBg(true, 100);
    auto* hint =
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcGetLocaleLabel(letter, fontName_, kFontSize);
    hint->setAnchorPoint({0.5f, 0.5f});
    addChild(hint, 1, kHintTag);
    hint->setPosition(centreOf(this) + eng::Vec2{0, kLetterLift});
    hint->setOpacity(kHintOpacity);
    hint->setColor(eng::Color3B::BLACK);
    hint->setScale(0.001f);
    hint->runAction(popIn(0.05f, false));
}

bool xjqz_character::localfunc_Character_hasHint() const {
    // Stays true while a replaced hint is still shrinking, until its removal step runs.
    return getChildByTag(kHintTag) != nullptr;
}

std::string xjqz_character::localfunc_Character_getContentString() const {
    return letterLabel_ ? letterLabel_->getString() : std::string();
}
