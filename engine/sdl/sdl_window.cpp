/*
 * Opens a resizable window, with an SdlRenderer drawing into it and an SdlInput taking its events.
 * The constructor stops at the first failure that leaves no window or renderer and puts the
 * message in error_; input_ is not created then, so pollEvents needs a window that opened.
 */
#include "engine/sdl/sdl_window.h"

#include "engine/base/director.h"
#include "engine/base/game_view.h"
#include "engine/platform/log.h"
#include "engine/platform/message_box.h"

namespace eng::sdl {

SdlWindow::SdlWindow(const std::string& title, Size size, FontLibrary& fonts, SdlInput::Handlers handlers) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               static_cast<int>(size.width), static_cast<int>(size.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error_ = std::string("SDL_CreateWindow: ") + SDL_GetError();
        return;
    }
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl_) {
        logInfo("window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!sdl_) {
        error_ = std::string("SDL_CreateRenderer: ") + SDL_GetError();
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_, &info) == 0) logInfo("window: renderer ", info.name);
    renderer_ = std::make_unique<SdlRenderer>(sdl_, fonts);
    renderer_->setPresentOnEnd(true);
    // The caller's handler runs last, when the view or the director already has the new frame
    // size.
    auto resized = std::move(handlers.resized);
    handlers.resized = [resized](Size pixels) {
        Director& d = Director::instance();
        if (GameView* view = d.getView())
            view->setFrameSize(pixels);
        else
            d.setFrameSize(pixels);
        if (resized) resized(pixels);
    };
    input_ = std::make_unique<SdlInput>(std::move(handlers));
    SDL_StartTextInput();
}

SdlWindow::~SdlWindow() {
    if (ownsPresenter_) messageBox().setPresenter({});
    // The cached textures belong to sdl_, so they are destroyed first, then sdl_, then the window.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (window_) SDL_DestroyWindow(window_);
}

Size SdlWindow::pixelSize() const {
    int w = 0, h = 0;
    if (sdl_) SDL_GetRendererOutputSize(sdl_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlWindow::pollEvents(bool input) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // With input off the queue is still emptied, so old presses do not arrive later; only a
        // quit passes.
        if (!input && e.type != SDL_QUIT) continue;
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        input_->handle(e, {static_cast<float>(w), static_cast<float>(h)}, pixelSize());
    }
}

void SdlWindow::installMessageBox() {
    // The presenter keeps this raw pointer, so the destructor removes it before the window goes.
    SDL_Window* parent = window_;
    messageBox().setPresenter([parent](const MessageBox::Message& m) {
        if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, m.title.c_str(), m.text.c_str(), parent) !=
            0)
            logWarn("message box: ", SDL_GetError());
    });
    ownsPresenter_ = true;
}

}  // namespace eng::sdl
