/*
 * Keeps the registered services in one atomic pointer; while it is null, current() hands out a
 * shared do-nothing object, so callers get a valid reference.
 */
#include "core/app_services.h"

#include <atomic>

namespace {

std::atomic<AppServices*>& slot() {
    static std::atomic<AppServices*> services{nullptr};
    return services;
}

}  // namespace

AppServices& AppServices::current() {
    static AppServices none;
    AppServices* services = slot().load();
    return services ? *services : none;
}

AppServices* AppServices::set(AppServices* services) {
    return slot().exchange(services);
}
