/*
 * Keeps one set of hooks for the process, empty until filled.
 */
#include "core/game_data_hooks.h"

GameDataHooks& GameDataHooks::current() {
    static GameDataHooks hooks;
    return hooks;
}
