// The in-app event bus: events posted from any thread wait in a queue and are delivered on the main
// thread, once per frame, to the layers registered for their names, lower priorities first.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

struct localstc_k_j_event {
    std::string name;
    std::string data;
    int value = 0;
};

class xjqz_z_x_event;

class xjqz_z_x_event_helper {
  public:
    static xjqz_z_x_event_helper* getInstance();
    // Forgets the registry and the queue and sets the network flag again. Tests only.
    static void resetForTests();

    // Queues the event; any thread. Delivered by the next drain.
    void localfunc_dispatchKJEvent(const std::string& name, const std::string& parameter, int value);
    // The per-frame drain; main thread.
    void update();

    // Main thread only.
    void localfunc_addKJandler(const std::string& name, int priority, xjqz_z_x_event* layer);
    void localfunc_delKJandler(const std::string& name, int priority, xjqz_z_x_event* layer);

    // Whether rewarded videos may be offered; set by "nwy20", cleared by "nwn21". Main thread.
    bool networkAvailable = true;

  private:
    xjqz_z_x_event_helper() = default;
    // Whether this registration (same layer, same serial) is still live.
    bool isRegistered(const std::string& name, int priority, xjqz_z_x_event* layer,
                      std::uint64_t serial) const;

    // name -> priority -> layer (ordered by address) -> serial of its registration. The serial tells
    // a new layer apart from a destroyed one that had the same address.
    using Registry = std::map<std::string, std::map<int, std::map<xjqz_z_x_event*, std::uint64_t>>>;
    Registry registry_;
    std::uint64_t nextSerial_ = 1;

    std::mutex queueMutex_;
    std::vector<localstc_k_j_event> queue_;
};
