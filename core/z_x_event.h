// The base of every screen layer that receives in-app events. It remembers its registrations and
// the sprite sheets it loaded, and gives both back when the layer is cleaned up, so the bus never
// calls a layer that left the tree.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/event_helper.h"
#include "engine/base/layer.h"

class xjqz_z_x_event : public eng::Layer {
  public:
    ~xjqz_z_x_event() override;

    // Registers the layer for the name at the priority (lower hears first); once per name.
    void localfunc_addKJandler(const std::string& name, int priority);
    // Loads the sheet through the player data's reference counts; released at cleanup.
    void localfunc_addPlistFile(const std::string& sheet);
    virtual void localfunc_onKJEvent(const localstc_k_j_event& event);

    void cleanup() override;

  private:
    void unregisterAll();

    std::map<std::string, int> registrations_;
    std::vector<std::string> sheets_;
};
