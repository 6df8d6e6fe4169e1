/*
 * Runs short action sequences on nodes the caller passes in and stores nothing between calls. The
 * ripple and a blinked mark remove themselves at the end, while a hint marker stays until its
 * board drops it.
 */
#include "puzzles/line/colorlink/view/connect_effects.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite.h"
#include "puzzles/line/colorlink/connect_colours.h"

namespace colorlink {

namespace {

constexpr const char* kCircle = "gmqz_line01.png";
constexpr const char* kMarker = "gmqz_line18.png";
constexpr float kMarkerWidth = 186;

}  // namespace

// For s = 1 the dot goes to 1.1, 1, 1.05 and back to 1 in 0.5 s; the targets are absolute, so a
// full pulse ends exactly at s.
void pulseDot(eng::Node* dot, float s) {
    if (dot == nullptr || dot->getNumberOfRunningActions() > 0) return;
    dot->runAction(eng::Sequence::create(eng::ScaleTo::create(0.1f, s + 0.1f), eng::ScaleTo::create(0.15f, s),
                                         eng::ScaleTo::create(0.1f, s + 0.05f),
                                         eng::ScaleTo::create(0.15f, s)));
}

void rippleFrom(eng::Node* board, eng::Node* dot, int colour) {
    if (dot == nullptr || board == nullptr) return;
    auto* ripple = eng::Sprite::createWithSpriteFrameName(kCircle);
    const Rgb c = getColorByType(colour);
    ripple->setColor(eng::Color3B{c.r, c.g, c.b});
    ripple->setOpacity(60);
    // The dot's position is used unchanged, so the dot must be placed in the coordinates of
    // `board`.
    ripple->setPosition(dot->getPosition());
    board->addChild(ripple, 0);
    ripple->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::ScaleTo::create(0.4f, 1.5f), eng::FadeOut::create(0.4f)),
        eng::RemoveSelf::create()));
}

void settleDot(eng::Node* dot, float restScale) {
    if (dot == nullptr) return;
    // A pulse stopped midway leaves the dot at an in-between size, hence the scale set afterwards.
    dot->stopAllActions();
    dot->setScale(restScale);
}

void addHintMarker(eng::Node* board, eng::Vec2 at, float cellWidth) {
    if (board == nullptr) return;
    auto* marker = eng::Sprite::createWithSpriteFrameName(kMarker);
    marker->setPosition(at);
    // A cell 93 wide gives 0.7 * 93 / 186 = 0.35, which shows a 186 wide image 65.1 across.
    marker->setScale(0.7f * cellWidth / kMarkerWidth);
    board->addChild(marker, 6);
}

void blinkAndRemove(eng::Node* mark) {
    mark->runAction(eng::Sequence::create(eng::Blink::create(1.0f, 5), eng::RemoveSelf::create()));
}

}  // namespace colorlink
