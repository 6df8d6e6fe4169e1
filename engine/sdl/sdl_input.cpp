/*
 * Translates SDL events into single-finger touches for the event dispatcher and into calls to the
 * application's handlers. Mouse positions pass through toDesign, which goes from window units to
 * pixels and then to design coordinates. Two flags carry state between events: pressed_ pairs each
 * touch begin with one end, and minimized_ pairs going to the background with coming back.
 * Handlers that are not set are skipped.
 */
#include "engine/sdl/sdl_input.h"

#include "engine/base/director.h"
#include "engine/base/event_dispatcher.h"

namespace eng::sdl {

Vec2 SdlInput::toDesign(Vec2 mouse, Size windowSize, Size pixelSize) {
    // On high-density displays a window has more pixels than window units: 1600 pixels over 800
    // units scales a mouse x of 100 to 200. An empty window uses a scale of 1, which avoids
    // dividing by zero.
    const float sx = windowSize.width > 0 ? pixelSize.width / windowSize.width : 1;
    const float sy = windowSize.height > 0 ? pixelSize.height / windowSize.height : 1;
    return Director::instance().convertFromWindow({mouse.x * sx, mouse.y * sy});
}

void SdlInput::handle(const SDL_Event& e, Size windowSize, Size pixelSize) {
    EventDispatcher& touches = Director::instance().getEventDispatcher();
    auto at = [&](int x, int y) {
        return toDesign({static_cast<float>(x), static_cast<float>(y)}, windowSize, pixelSize);
    };
    switch (e.type) {
        case SDL_QUIT:
            if (handlers_.quit) handlers_.quit();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Other buttons are ignored, and so is a second press without a release, so the
            // dispatcher never sees two begins in a row from here.
            if (e.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                touches.touchBegan(kMouseTouchId, at(e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            // Movement with no button held is hovering and has no touch counterpart.
            if (pressed_) touches.touchMoved(kMouseTouchId, at(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                touches.touchEnded(kMouseTouchId, at(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // SDLK_AC_BACK is the key code SDL gives Android's back button.
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                if (handlers_.back) handlers_.back();
            } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
                // SDL sends no text input event for Backspace or Return, so they are passed on as
                // the control strings that sendKeyboardText understands.
                if (handlers_.text) handlers_.text("\b");
            } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
                if (handlers_.text) handlers_.text("\n");
            }
            break;
        case SDL_TEXTINPUT:
            // SDL has already applied keyboard layout and modifiers, and delivers the text as
            // UTF-8.
            if (handlers_.text) handlers_.text(e.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                    // The flag is tested before it is set, so repeated minimise events report the
                    // background once.
                    if (!minimized_ && handlers_.background) handlers_.background();
                    minimized_ = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Restoring from maximised is no return from the background.
                    if (minimized_ && handlers_.foreground) handlers_.foreground();
                    minimized_ = false;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // The event's own numbers are in window units; the handler gets the pixel size
                    // instead, so the caller must pass the size as it is after the change.
                    if (handlers_.resized) handlers_.resized(pixelSize);
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

}  // namespace eng::sdl
