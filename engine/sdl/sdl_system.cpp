/*
 * Starts SDL, SDL_image and SDL_ttf in that order and stops at the first failure, leaving its
 * message in error_ and ok_ false.
 */
#include "engine/sdl/sdl_system.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace eng::sdl {

SdlSystem::SdlSystem(bool video) : video_(video) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(video ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
        error_ = std::string("SDL_Init: ") + SDL_GetError();
        return;
    }
    const int formats = IMG_INIT_PNG | IMG_INIT_JPG;
    // IMG_Init returns the formats that are ready, so both bits must come back.
    if ((IMG_Init(formats) & formats) != formats) {
        error_ = std::string("IMG_Init: ") + IMG_GetError();
        return;
    }
    if (TTF_Init() != 0) {
        error_ = std::string("TTF_Init: ") + TTF_GetError();
        return;
    }
    ok_ = true;
}

SdlSystem::~SdlSystem() {
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

}  // namespace eng::sdl
