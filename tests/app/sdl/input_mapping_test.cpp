/*
 * Feeds hand-made SDL events to SdlInput and checks what comes out: touches in design units, or
 * calls to its handlers. The fixture's listener records the phase and place of each touch the
 * director's dispatcher delivers, and the tests read that list. The mapping depends on the
 * director's frame and design sizes as well as on the window and pixel sizes passed with the
 * event, so these have to be set to match before an event is handled.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"
#include "engine/base/event_listener_touch.h"
#include "engine/base/scene.h"
#include "engine/sdl/sdl_input.h"

namespace {

using eng::Size;
using eng::Vec2;

// Motion and button events share storage in SDL_Event, so the fields filled in must be those of
// the given type. Positions are whole window units, which is why the mapping test allows for
// rounding.
SDL_Event mouse(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = static_cast<Sint32>(std::lround(x));
        e.motion.y = static_cast<Sint32>(std::lround(y));
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<Sint32>(std::lround(x));
        e.button.y = static_cast<Sint32>(std::lround(y));
    }
    return e;
}

SDL_Event key(SDL_Keycode sym) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    return e;
}

SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

class SdlInputTest : public ::testing::Test {
  protected:
    struct Seen {
        std::string phase;
        Vec2 at;
    };
    void SetUp() override {
        // The director is shared by the whole process. Resetting it here and in TearDown keeps
        // listeners and sizes of one test out of the next.
        eng::Director::reset();
        eng::Director::instance().runWithScene(eng::Scene::create());
        auto* l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this](eng::Touch* t, eng::Event*) {
            seen.push_back({"began", t->getLocation()});
            // True claims the touch, so that its moves and its end are delivered here as well.
            return true;
        };
        l->onTouchMoved = [this](eng::Touch* t, eng::Event*) { seen.push_back({"moved", t->getLocation()}); };
        l->onTouchEnded = [this](eng::Touch* t, eng::Event*) { seen.push_back({"ended", t->getLocation()}); };
        eng::Director::instance().getEventDispatcher().addEventListenerWithFixedPriority(l, -1);
    }
    void TearDown() override { eng::Director::reset(); }
    std::vector<Seen> seen;
};

// Press, drag and release through the letter box: for each design size of the three device classes,
// window shapes with bars on the sides, on top and bottom, or none, at one and two pixels a point.
TEST_F(SdlInputTest, MouseMapsThroughTheLetterBoxToDesignUnits) {
    const Size designs[] = {{1080, 1920}, {1125, 2436}, {1536, 2048}};
    const Size windows[] = {{540, 960}, {800, 600}, {400, 1000}, {1125, 2436}};
    const float densities[] = {1, 2};
    for (Size design : designs)
        for (Size window : windows)
            for (float density : densities) {
                // The window size is in points and the frame size in pixels. At density 2 a
                // 540x960 window has a 1080x1920 frame, while mouse positions still count in
                // points.
                const Size pixels{window.width * density, window.height * density};
                eng::Director::instance().setFrameSize(pixels);
                eng::Director::instance().setDesignResolutionSize(design);
                // Where the design area lands, in window units.
                const float s =
                    std::min(pixels.width / design.width, pixels.height / design.height) / density;
                // For a 1080x1920 design in an 800x600 window, s is min(0.741, 0.3125) = 0.3125.
                // The design is then 337.5 wide, leaving side bars of 231.25 and none on top. One
                // window unit is 3.2 design units, so the slack is about 1.61.
                const float left = (window.width - design.width * s) / 2,
                            top = (window.height - design.height * s) / 2;
                // Takes fractions of the design area, with v counted down from the top as in the
                // window. Design y counts up from the bottom, so v = 0.75 is expected at a quarter
                // of the design height.
                auto windowPoint = [&](float u, float v) {
                    return Vec2(left + u * design.width * s, top + v * design.height * s);
                };
                // Rounding to whole window units moves a point by at most this many design units.
                const float slack = 0.5f / s + 0.01f;
                const std::string what = std::to_string(static_cast<int>(design.width)) + " in " +
                                         std::to_string(static_cast<int>(window.width)) + "x" +
                                         std::to_string(static_cast<int>(window.height)) + " @" +
                                         std::to_string(static_cast<int>(density));
                seen.clear();
                // A new input for each combination, so no press is carried over from the one
                // before.
                eng::sdl::SdlInput input({});
                const Vec2 a = windowPoint(0, 0), b = windowPoint(0.25f, 0.75f), c = windowPoint(1, 1);
                input.handle(mouse(SDL_MOUSEBUTTONDOWN, a.x, a.y), window, pixels);
                input.handle(mouse(SDL_MOUSEMOTION, b.x, b.y), window, pixels);
                input.handle(mouse(SDL_MOUSEBUTTONUP, c.x, c.y), window, pixels);
                ASSERT_EQ(seen.size(), 3u) << what;
                EXPECT_EQ(seen[0].phase, "began");
                EXPECT_NEAR(seen[0].at.x, 0, slack) << what;
                EXPECT_NEAR(seen[0].at.y, design.height, slack) << what;
                EXPECT_EQ(seen[1].phase, "moved");
                EXPECT_NEAR(seen[1].at.x, design.width * 0.25f, slack) << what;
                EXPECT_NEAR(seen[1].at.y, design.height * 0.25f, slack) << what;
                EXPECT_EQ(seen[2].phase, "ended");
                EXPECT_NEAR(seen[2].at.x, design.width, slack) << what;
                EXPECT_NEAR(seen[2].at.y, 0, slack) << what;
                // A press on a bar lies outside the design area.
                if (left >= 2 || top >= 2) {
                    // Half of a bar at least 2 wide is still clear of the design area after
                    // rounding. In the 800x600 example the press lands at x = 116, which is about
                    // -369 in design units: the touch is delivered with an outside position,
                    // neither dropped nor moved to the edge.
                    seen.clear();
                    input.handle(mouse(SDL_MOUSEBUTTONDOWN, left / 2, top / 2), window, pixels);
                    input.handle(mouse(SDL_MOUSEBUTTONUP, left / 2, top / 2), window, pixels);
                    ASSERT_EQ(seen.size(), 2u) << what;
                    // With side bars x is negative; with bars on top and bottom y is above the
                    // design height, as the press is in the upper bar.
                    EXPECT_TRUE(seen[0].at.x < 0 || seen[0].at.y > design.height) << what;
                }
            }
}

TEST_F(SdlInputTest, MotionWithoutAPressAndOtherButtonsAreNoTouches) {
    eng::sdl::SdlInput input({});
    const Size w{540, 960};
    input.handle(mouse(SDL_MOUSEMOTION, 10, 10), w, w);
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    // The helper fills in the left button, so it is replaced here. Neither this press nor the
    // motion before it may start a touch.
    right.button.button = SDL_BUTTON_RIGHT;
    input.handle(right, w, w);
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(input.pressed());
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10), w, w);
    // A second press with no release between them starts no second touch; the first one stays
    // down.
    input.handle(mouse(SDL_MOUSEBUTTONDOWN, 20, 20), w, w);
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_TRUE(input.pressed());
}

TEST_F(SdlInputTest, KeysAndWindowEventsReachTheirHandlers) {
    // Declared before the input because the handlers refer to it. One list for all of them checks
    // their order as well as their number.
    std::vector<std::string> calls;
    eng::sdl::SdlInput::Handlers h;
    h.back = [&] { calls.push_back("back"); };
    h.quit = [&] { calls.push_back("quit"); };
    h.text = [&](const std::string& t) { calls.push_back("text:" + t); };
    h.background = [&] { calls.push_back("background"); };
    h.foreground = [&] { calls.push_back("foreground"); };
    eng::sdl::SdlInput input(h);
    const Size w{540, 960};
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "é中");
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Some of these events must do nothing: the A key, since typed characters arrive as text
    // events, the restore that follows no minimise, and the second minimise in a row.
    for (const SDL_Event& e :
         {key(SDLK_ESCAPE), typed, key(SDLK_BACKSPACE), key(SDLK_RETURN), key(SDLK_a),
          windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_MINIMIZED),
          windowEvent(SDL_WINDOWEVENT_MINIMIZED), windowEvent(SDL_WINDOWEVENT_RESTORED), quit})
        input.handle(e, w, w);
    // Backspace and Return come through the text handler as control characters, so one handler
    // sees all editing in order. Ten events give seven calls.
    EXPECT_EQ(calls, (std::vector<std::string>{"back", "text:é中", "text:\b", "text:\n", "background",
                                               "foreground", "quit"}));
}

}  // namespace
