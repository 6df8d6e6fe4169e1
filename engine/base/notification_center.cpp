/*
 * Keeps observers in one list and delivers a post to those whose name matches. Removal only flags
 * an entry; compact() erases flagged entries once no post is running, so callbacks may add or
 * remove observers. Posts can nest, and posting_ holds their depth.
 */
#include "engine/base/notification_center.h"

#include <algorithm>
#include <memory>

namespace eng {

NotificationCenter& NotificationCenter::instance() {
    // Never deleted, so destructors that run at program exit can still reach it.
    static NotificationCenter* center = new NotificationCenter();
    return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Callback callback) {
    // An empty callback leaves an existing registration as it was.
    if (!callback) return;
    for (Observer& o : observers_) {
        if (!o.removed && o.target == target && o.name == name) {
            if (posting_) {
                // The running post may be inside this very callback; retire it and add afresh.
                o.removed = true;
                // The replacement gets a new id below, so it moves to the end of the order and the
                // running post does not call it.
                break;
            }
            o.callback = std::move(callback);
            return;
        }
    }
    observers_.push_back({target, name, std::move(callback), ++nextId_});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    for (Observer& o : observers_)
        if (o.target == target && o.name == name) o.removed = true;
    compact();
}

int NotificationCenter::removeAllObservers(const void* target) {
    int n = 0;
    for (Observer& o : observers_) {
        if (o.target == target && !o.removed) {
            o.removed = true;
            ++n;
        }
    }
    compact();
    return n;
}

void NotificationCenter::postNotification(const std::string& name, Ref* data) {
    // Ids stay valid when a callback's addObserver reallocates observers_; pointers would not. If
    // ids holds {1, 2} and callback 1 adds observer 3, this post still ends after 2.
    std::vector<std::uint64_t> ids;
    for (const Observer& o : observers_)
        if (!o.removed && o.name == name) ids.push_back(o.id);
    ++posting_;
    for (std::uint64_t id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end() || it->removed) continue;
        // A copy, since the callback may remove its own observer while it runs.
        Callback cb = it->callback;
        cb(data);
    }
    --posting_;
    compact();
}

bool NotificationCenter::hasObserver(const void* target, const std::string& name) const {
    return std::any_of(observers_.begin(), observers_.end(),
                       [&](const Observer& o) { return !o.removed && o.target == target && o.name == name; });
}

std::size_t NotificationCenter::observerCount() const {
    return static_cast<std::size_t>(
        std::count_if(observers_.begin(), observers_.end(), [](const Observer& o) { return !o.removed; }));
}

void NotificationCenter::compact() {
    // When a nested post ends, posting_ drops from 2 to 1, so erasing waits for the outer post.
    if (posting_) return;
    std::erase_if(observers_, [](const Observer& o) { return o.removed; });
}

void NotificationCenter::clear() {
    for (Observer& o : observers_) o.removed = true;
    compact();
}

}  // namespace eng
