/*
 * Builds a simple home scene by hand and counts taps on its button in a status label. The layout
 * is computed once from the director's window size, so that size must be set before scene() runs.
 * A touch listener tied to the button shares a counter between its callbacks, so each scene built
 * starts again from zero. registerAsHome() hands over the scene function itself, not a finished
 * scene.
 */
#include "app/placeholder_home.h"

#include <memory>
#include <string>

#include "core/app_delegate.h"
#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"

namespace {

// Palette of the placeholder art (assets/art/00-palette.art).
constexpr eng::Color4B kBackdrop{0x1E, 0x22, 0x33, 255};
constexpr eng::Color3B kGreen{0x3D, 0xDC, 0x97};
// This colour type takes channels from 0 to 1, hence the division: 0x4A is 74, and 74 / 255 is
// about 0.29.
constexpr eng::Color4F kLine{0x4A / 255.f, 0x52 / 255.f, 0x74 / 255.f, 1};
constexpr const char* kModeIcons[] = {"Game_Dialog/UI_ModeIcon/qz_gameMode_100.png",
                                      "Game_Dialog/UI_ModeIcon/qz_gameMode_200.png",
                                      "Game_Dialog/UI_ModeIcon/qz_gameMode_300.png"};

eng::Label* text(const std::string& s, const char* font, float size, eng::Vec2 at, const char* name) {
    eng::Label* l = eng::Label::createWithSystemFont(s, font, size);
    l->setPosition(at);
    l->setName(name);
    return l;
}

}  // namespace

eng::Scene* PlaceholderHome::scene() {
    eng::Scene* scene = eng::Scene::create();
    scene->setName(kName);
    const eng::Size win = eng::Director::instance().getWinSize();
    const float cx = win.width / 2;

    scene->addChild(eng::LayerColor::create(kBackdrop), -1, "backdrop");
    scene->addChild(text("Quibbletrove", "Arial-BoldMT", 110, {cx, win.height * 0.78f}, "title"), 1);
    scene->addChild(text("谜题合集 · Puzzle collection", "Arial", 56, {cx, win.height * 0.72f}, "subtitle"),
                    1);

    eng::DrawNode* rule = eng::DrawNode::create();
    rule->setName("rule");
    rule->drawSegment({cx - 380, win.height * 0.68f}, {cx + 380, win.height * 0.68f}, 4, kLine);
    scene->addChild(rule);

    for (int i = 0; i < 3; ++i) {
        eng::Sprite* icon = eng::Sprite::createWithSpriteFrameName(kModeIcons[i]);
        // i - 1 gives -1, 0 and 1, so with cx at 540 the icons stand at 260, 540 and 820.
        icon->setPosition(cx + static_cast<float>(i - 1) * 280, win.height * 0.55f);
        icon->setName("mode" + std::to_string(i + 1));
        scene->addChild(icon, 1);
    }

    eng::Sprite* play = eng::Sprite::createWithSpriteFrameName("hmqz_gbl07.png");
    play->setColor(kGreen);
    play->setScale(2);
    play->setPosition(cx, win.height * 0.32f);
    play->setName(kPlayButton);
    eng::Sprite* glyph = eng::Sprite::createWithSpriteFrameName("hmqz_gbl03.png");
    // As a child of the button, the glyph is placed in the button's unscaled space; the scale of 2
    // turns these 75 units into 150 on screen.
    glyph->setPosition(75, 75);
    play->addChild(glyph);
    scene->addChild(play, 1);

    eng::Label* status = text("Tap the button", "Arial", 48, {cx, win.height * 0.2f}, kStatus);
    scene->addChild(status, 1);

    // The callback holds a copy of this pointer, which keeps the count alive after scene()
    // returns.
    auto taps = std::make_shared<int>(0);
    eng::EventListenerTouchOneByOne* listener = eng::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [play](eng::Touch* t, eng::Event*) {
        // The button hangs directly on the scene, so its box can be compared with the touch's
        // location. The box is a rectangle, so the corners around the round art count too.
        return play->getBoundingBox().containsPoint(t->getLocation());
    };
    listener->onTouchEnded = [play, status, taps](eng::Touch* t, eng::Event*) {
        // A finger that slid off before lifting adds no tap.
        if (!play->getBoundingBox().containsPoint(t->getLocation())) return;
        ++*taps;
        status->setString("Taps: " + std::to_string(*taps));
    };
    eng::Director::instance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, play);
    return scene;
}

void PlaceholderHome::registerAsHome() {
    xjqz_app_delegate::setHomeSceneBuilder(&PlaceholderHome::scene);
}
