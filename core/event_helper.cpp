/*
 * Events pass through two structures with different rules: a mutex-guarded queue that any thread
 * may append to, and a registry without a lock, which therefore belongs to the main thread.
 * update() takes the whole queue in one swap and delivers the batch in posting order, checking
 * each target against the live registry just before calling it. An event posted by a handler waits
 * for the next update().
 */
#include "core/event_helper.h"

#include "core/app_keys.h"
#include "core/z_x_event.h"

xjqz_z_x_event_helper* xjqz_z_x_event_helper::getInstance() {
    static xjqz_z_x_event_helper helper;
    return &helper;
}

void xjqz_z_x_event_helper::resetForTests() {
    xjqz_z_x_event_helper* helper = getInstance();
    helper->registry_.clear();
    helper->networkAvailable = true;
    std::lock_guard<std::mutex> lock(helper->queueMutex_);
    helper->queue_.clear();
}

void xjqz_z_x_event_helper::localfunc_dispatchKJEvent(const std::string& name, const std::string& parameter,
                                                      int value) {
    localstc_k_j_event event{name, parameter, value};
    std::lock_guard<std::mutex> lock(queueMutex_);
    queue_.push_back(std::move(event));
}

void xjqz_z_x_event_helper::update() {
    std::vector<localstc_k_j_event> events;
    {
        // Held for the swap alone: handlers run unlocked, so they can post events without
        // deadlocking on this non-recursive mutex.
        std::lock_guard<std::mutex> lock(queueMutex_);
        events.swap(queue_);
    }
    if (events.empty()) return;

    // Layers registered during this drain hear from the next one; the copy leaves them out.
    const Registry snapshot = registry_;
    for (const localstc_k_j_event& event : events) {
        // Set before delivery, so handlers of this event already read the new state, and set even
        // when no layer is registered for it.
        if (event.name == events::kNetworkOn) networkAvailable = true;
        if (event.name == events::kNetworkOff) networkAvailable = false;

        auto byName = snapshot.find(event.name);
        if (byName == snapshot.end()) continue;
        for (const auto& [priority, layers] : byName->second) {
            for (const auto& [layer, serial] : layers) {
                // An earlier handler may have cleaned this layer up (and freed it).
                if (!isRegistered(event.name, priority, layer, serial)) continue;
                layer->localfunc_onKJEvent(event);
            }
        }
    }
}

bool xjqz_z_x_event_helper::isRegistered(const std::string& name, int priority, xjqz_z_x_event* layer,
                                         std::uint64_t serial) const {
    auto byName = registry_.find(name);
    if (byName == registry_.end()) return false;
    auto byPriority = byName->second.find(priority);
    if (byPriority == byName->second.end()) return false;
    auto entry = byPriority->second.find(layer);
    // If the snapshot holds serial 5 and the same address now carries serial 8, the old layer is
    // gone and the new one is not called.
    return entry != byPriority->second.end() && entry->second == serial;
}

void xjqz_z_x_event_helper::localfunc_addKJandler(const std::string& name, int priority,
                                                  xjqz_z_x_event* layer) {
    if (!layer) return;
    auto& layers = registry_[name][priority];
    // Registering again under the same name and priority keeps the first serial; another priority
    // makes a separate entry and a second delivery.
    if (layers.count(layer)) return;
    layers.emplace(layer, nextSerial_++);
}

void xjqz_z_x_event_helper::localfunc_delKJandler(const std::string& name, int priority,
                                                  xjqz_z_x_event* layer) {
    auto byName = registry_.find(name);
    if (byName == registry_.end()) return;
    auto byPriority = byName->second.find(priority);
    if (byPriority == byName->second.end()) return;
    byPriority->second.erase(layer);
}
