/*
 * Ties a layer's event registrations and sprite sheet references to its life: each is recorded
 * locally as it is taken, and cleanup() walks the records to give them back.
 */
#include "core/z_x_event.h"

#include "core/game_data_ctrl.h"

xjqz_z_x_event::~xjqz_z_x_event() {
    // A layer destroyed without a cleanup must not stay registered under its address.
    unregisterAll();
}

void xjqz_z_x_event::localfunc_addKJandler(const std::string& name, int priority) {
    // A repeated name keeps its first priority, the one that unregistering passes back.
    if (!registrations_.emplace(name, priority).second) return;
    xjqz_z_x_event_helper::getInstance()->localfunc_addKJandler(name, priority, this);
}

void xjqz_z_x_event::localfunc_addPlistFile(const std::string& sheet) {
    xjqz_game_data_ctrl::getInstance()->localfunc_gdcAddRefOfPlist(sheet);
    // A sheet added twice is listed twice, so both references are released.
    sheets_.push_back(sheet);
}

void xjqz_z_x_event::localfunc_onKJEvent(const localstc_k_j_event&) {}

void xjqz_z_x_event::unregisterAll() {
    for (const auto& [name, priority] : registrations_)
        xjqz_z_x_event_helper::getInstance()->localfunc_delKJandler(name, priority, this);
    // Emptying the map makes the destructor's call after a cleanup do nothing.
    registrations_.clear();
}

void xjqz_z_x_event::cleanup() {
    unregisterAll();
    for (const std::string& sheet : sheets_)
        xjqz_game_data_ctrl::getInstance()->localfunc_gdcDecRefOfPlist(sheet);
    sheets_.clear();
    eng::Layer::cleanup();
}
