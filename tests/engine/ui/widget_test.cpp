/*
 * Checks how widgets take touches, pick their size and choose what to draw, using images whose
 * real dimensions enter the expected numbers. Touch tests send events through the dispatcher and
 * compare a shared log, filled by buttons from loggedButton() and by listeners the tests add.
 * Entries follow the order of the callbacks, so the log shows which widget got the touch as well
 * as how it ended. Size tests mostly read the widget straight after a setter, without a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/event_dispatcher.h"
#include "engine/render/recording_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::ui {
namespace {

class WidgetTest : public eng::test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Expected values below rely on sheet.png being 128 x 64 and finger_1.png being 210 x 358.
        useFixtureAssets();
    }
    EventDispatcher& events() { return director().getEventDispatcher(); }
    // A 100 x 100 button centred at (200, 200) that logs its touch events and clicks.
    Button* loggedButton(const std::string& name, Node* parent) {
        Button* b = Button::create("sheet.png");
        // Must come before the size is set, or the button would stay at 128 x 64 and the touch
        // points used below would no longer match.
        b->ignoreContentAdaptWithSize(false);
        b->setContentSize({100, 100});
        b->setPosition(200, 200);
        b->setTouchEnabled(true);
        // The name is captured by value because the listeners outlive this call.
        b->addClickEventListener([this, name](Ref*) { log.push_back(name + ".click"); });
        b->addTouchEventListener([this, name](Ref*, Widget::TouchEventType t) {
            // Indexed by the event's value, so the order here must match the enum's.
            static const char* names[] = {"began", "moved", "ended", "canceled"};
            log.push_back(name + "." + names[static_cast<int>(t)]);
        });
        parent->addChild(b);
        return b;
    }
    std::vector<std::string> log;
};

TEST_F(WidgetTest, ClickInsideOutsideAndDraggedOff) {
    loggedButton("b", scene);
    struct Case {
        const char* what;
        Vec2 down, up;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"inside", {200, 200}, {210, 190}, {"b.began", "b.ended", "b.click"}},
        {"on the edge", {150, 250}, {150, 250}, {"b.began", "b.ended", "b.click"}},
        {"outside", {100, 100}, {200, 200}, {}},
        {"dragged off", {200, 200}, {400, 400}, {"b.began", "b.moved", "b.canceled"}},
    };
    for (const Case& c : cases) {
        log.clear();
        events().touchBegan(0, c.down);
        // Moves are sent only for long distances. "inside" travels about 14 and skips this;
        // "dragged off" travels about 283 and sends one.
        if (c.down.distance(c.up) > 100) events().touchMoved(0, c.up);
        events().touchEnded(0, c.up);
        EXPECT_EQ(log, c.expected) << c.what;
    }
}

TEST_F(WidgetTest, DisabledOrHiddenButtonTakesNoTouch) {
    Button* b = loggedButton("b", scene);
    b->loadTextureDisabled("finger_1.png");
    b->setEnabled(false);
    EXPECT_EQ(b->getShownRenderer(), b->getRendererDisabled());
    events().tap({200, 200});
    EXPECT_TRUE(log.empty());
    // Enabled again before hiding, so that invisibility alone accounts for the second ignored tap.
    b->setEnabled(true);
    EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
    b->setVisible(false);
    events().tap({200, 200});
    EXPECT_TRUE(log.empty());
}

TEST_F(WidgetTest, SwallowingLayoutBlocksWhatLiesBelow) {
    loggedButton("below", scene);
    Layout* shield = Layout::create();
    shield->setContentSize(director().getWinSize());
    shield->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
    shield->setBackGroundColor(Color3B::BLACK);
    shield->setBackGroundColorOpacity(179);
    // The higher z puts the shield above the button, so it is offered the touch first.
    scene->addChild(shield, 10);
    shield->setTouchEnabled(true);
    shield->addClickEventListener([this](Ref*) { log.push_back("shield.click"); });
    events().tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"shield.click"}));
    log.clear();
    shield->setSwallowTouches(false);
    // The shield has only a click listener, so its own start leaves no entry. At the end it is
    // served first, being on top, and its click precedes the button's end.
    events().tap({200, 200});
    // Both get the touch's start, then both its end.
    EXPECT_EQ(log, (std::vector<std::string>{"below.began", "shield.click", "below.ended", "below.click"}));
    log.clear();
    shield->setTouchEnabled(false);
    events().tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"below.began", "below.ended", "below.click"}));
}

TEST_F(WidgetTest, ClickHandlerMayRemoveTheButtonOrReplaceItself) {
    Button* b = loggedButton("b", scene);
    int calls = 0;
    // The handler replaces the callable that is running and then detaches its button, so both must
    // stay alive until the call returns.
    b->addClickEventListener([&](Ref* sender) {
        ++calls;
        static_cast<Button*>(sender)->addClickEventListener([&](Ref*) { calls += 10; });
        static_cast<Button*>(sender)->removeFromParent();
    });
    events().tap({200, 200});
    frames(1);
    // Had the replacement also run for this tap, the count would be 11.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(WidgetTest, PressZoomsTheNormalImageUnlessThereIsAPressedOne) {
    Button* b = loggedButton("b", scene);
    events().touchBegan(0, {200, 200});
    float pressed = b->getRendererNormal()->getScaleX();
    events().touchEnded(0, {200, 200});
    float released = b->getRendererNormal()->getScaleX();
    // Compared with the released scale rather than with 1, because the 128 x 64 image is shown in
    // a 100 x 100 button. The default zoom adds 0.1 to that scale.
    EXPECT_NEAR(pressed - released, 0.1f, 1e-5);
    b->setZoomScale(0);
    events().touchBegan(0, {200, 200});
    EXPECT_FLOAT_EQ(b->getRendererNormal()->getScaleX(), released);
    events().touchEnded(0, {200, 200});
    // With a pressed image loaded, pressing swaps the renderer shown, and releasing swaps it back.
    b->loadTexturePressed("finger_1.png");
    events().touchBegan(0, {200, 200});
    EXPECT_EQ(b->getShownRenderer(), b->getRendererClicked());
    events().touchEnded(0, {200, 200});
    EXPECT_EQ(b->getShownRenderer(), b->getRendererNormal());
}

TEST_F(WidgetTest, ButtonTitleAndSizeFromImage) {
    Button* b = Button::create("finger_1.png");
    EXPECT_EQ(b->getContentSize(), (Size{210, 358}));
    b->setTitleText("OK");
    b->setTitleFontSize(40);
    b->setTitleColor({1, 2, 3});
    EXPECT_EQ(b->getTitleText(), "OK");
    // The title is centred: half of 210 x 358.
    EXPECT_EQ(b->getTitleRenderer()->getPosition(), (Vec2{105, 179}));
    EXPECT_EQ(b->getTitleColor(), (Color3B{1, 2, 3}));
    EXPECT_TRUE(b->getChildren().empty());  // images and title are not callers' children
}

TEST_F(WidgetTest, SizeFollowsTheImageUntilToldOtherwise) {
    std::vector<Widget*> widgets = {ImageView::create("sheet.png"), Button::create("sheet.png")};
    for (Widget* w : widgets) {
        w->setContentSize({10, 10});
        // While the size follows the image, a requested size is only remembered as the custom
        // size. It has to be set again after the switch to take effect.
        EXPECT_EQ(w->getContentSize(), (Size{128, 64}));
        EXPECT_EQ(w->getCustomSize(), (Size{10, 10}));
        w->ignoreContentAdaptWithSize(false);
        w->setContentSize({10, 10});
        EXPECT_EQ(w->getContentSize(), (Size{10, 10}));
    }
    // A plain layout has no image to follow, so its size applies at once.
    Layout* l = Layout::create();
    l->setContentSize({10, 10});
    EXPECT_EQ(l->getContentSize(), (Size{10, 10}));
}

TEST_F(WidgetTest, NineSliceSizes) {
    // A 128 x 64 image with 20-pixel caps on every side.
    struct Case {
        Size size;
        std::vector<float> columns, rows;
    };
    // The caps take 40 on each axis. At 300 x 100 the middle gets 260 and 60; at 40 x 40 it gets
    // nothing and its slices are left out, giving 4 instead of 9. At 20 x 10 each axis shrinks
    // separately: 20 / 40 halves the columns to 10, and 10 / 40 quarters the rows to 5.
    const Case cases[] = {
        {{300, 100}, {20, 260, 20}, {20, 60, 20}},
        {{40, 40}, {20, 20}, {20, 20}},  // no room for the middle
        {{20, 10}, {10, 10}, {5, 5}},    // caps shrink in proportion
    };
    for (const Case& c : cases) {
        ImageView* v = ImageView::create("sheet.png");
        v->setScale9Enabled(true);
        // The rectangle is the stretchable middle: 128 - 20 - 88 = 20 remains on the right and 64
        // - 20 - 24 = 20 on the other side.
        v->setCapInsets({20, 20, 88, 24});
        // With nine-slice on, the size is accepted without turning off ignoreContentAdaptWithSize
        // first.
        v->setContentSize(c.size);
        EXPECT_EQ(v->getContentSize(), c.size);
        auto slices = v->getVirtualRenderer()->slices();
        ASSERT_EQ(slices.size(), c.columns.size() * c.rows.size());
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            for (std::size_t col = 0; col < c.columns.size(); ++col) {
                // Slices are stored row by row.
                const auto& s = slices[r * c.columns.size() + col];
                EXPECT_FLOAT_EQ(s.dest.size.width, c.columns[col]);
                EXPECT_FLOAT_EQ(s.dest.size.height, c.rows[r]);
            }
        }
    }
    ImageView* plain = ImageView::create("sheet.png");
    EXPECT_EQ(plain->getContentSize(), (Size{128, 64}));
    EXPECT_EQ(plain->getVirtualRenderer()->slices().size(), 1u);
}

TEST_F(WidgetTest, ImageViewFromFrameClickable) {
    ImageView* chest = ImageView::create("no_such_frame.png", TextureResType::PLIST);
    EXPECT_EQ(chest->getContentSize(), (Size{32, 32}));  // the placeholder
    // The missing frame logs one line instead of failing the creation.
    EXPECT_EQ(logLines.size(), 1u);
    scene->addChild(chest);
    chest->setPosition(50, 50);
    chest->setTouchEnabled(true);
    int clicks = 0;
    chest->addClickEventListener([&](Ref*) { ++clicks; });
    events().tap({50, 50});
    // The 32 x 32 image centred at 50 covers 34 to 66, so this tap misses.
    events().tap({80, 80});
    EXPECT_EQ(clicks, 1);
}

TEST_F(WidgetTest, TextWidgetFollowsItsLabel) {
    Text* t = Text::create("abcd", "Arial", 20);
    // At font size 20 these letters are 10 wide each; the two wide characters below take 20 each,
    // so the width is 40 again.
    EXPECT_EQ(t->getContentSize(), (Size{40, 24}));
    t->setString("\u4f60\u597d");
    EXPECT_EQ(t->getStringLength(), 2u);
    EXPECT_EQ(t->getContentSize(), (Size{40, 24}));
    t->setTextAreaSize({100, 50});
    // A set text area replaces the measured size.
    EXPECT_EQ(t->getContentSize(), (Size{100, 50}));
    t->setTextColor({9, 8, 7, 255});
    EXPECT_EQ(t->getVirtualRenderer()->getTextColor(), (Color4B{9, 8, 7, 255}));
}

TEST_F(WidgetTest, LoadingBarFillsFromEitherSideAndClamps) {
    LoadingBar* bar = LoadingBar::create("sheet.png", 25);
    // A quarter of 128 is 32. Filling from the right starts at 128 - 32 = 96.
    EXPECT_EQ(bar->getFilledRect(), (Rect{0, 0, 32, 64}));
    bar->setDirection(LoadingBar::Direction::RIGHT);
    EXPECT_EQ(bar->getFilledRect(), (Rect{96, 0, 32, 64}));
    bar->setPercent(250);
    EXPECT_EQ(bar->getPercent(), 100);
    bar->setPercent(-3);
    EXPECT_EQ(bar->getPercent(), 0);
}

TEST_F(WidgetTest, ClippingLayoutHidesTouchesAndDrawsInsideAClip) {
    Layout* clip = Layout::create();
    clip->setContentSize({100, 100});
    clip->setClippingEnabled(true);
    scene->addChild(clip);
    Button* b = loggedButton("b", clip);
    // The button now covers 50 to 150, while the clip ends at 100. The tap at 140 hits only the
    // hidden part; the tap at 60 lies in both and logs began, ended and click.
    b->setPosition(100, 100);  // half outside the clip
    events().tap({140, 140});
    EXPECT_TRUE(log.empty());
    events().tap({60, 60});
    EXPECT_EQ(log.size(), 3u);
    director().step(0);
    auto& rec = static_cast<RecordingRenderer&>(director().getRenderer());
    // The clip must open before the content is drawn and close after it, so its two commands
    // enclose the frame's list.
    ASSERT_TRUE(std::holds_alternative<ClipCommand>(rec.commands().front()));
    EXPECT_TRUE(std::holds_alternative<ClipPop>(rec.commands().back()));
}

}  // namespace
}  // namespace eng::ui
