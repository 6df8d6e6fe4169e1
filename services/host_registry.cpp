/*
 * Keeps the current host in one atomic pointer, so different threads may read and replace it.
 */
#include "services/host_registry.h"

#include <atomic>

namespace {

std::atomic<HostApp*>& slot() {
    static std::atomic<HostApp*> host{nullptr};
    return host;
}

}  // namespace

HostApp* HostRegistry::current() {
    return slot().load();
}

HostApp* HostRegistry::set(HostApp* host) {
    return slot().exchange(host);
}
