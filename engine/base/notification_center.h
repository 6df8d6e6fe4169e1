// Named notifications between objects that do not know each other (the coin counter listens for a
// balance change). Observers are keyed by target and name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Ref;

class NotificationCenter {
  public:
    using Callback = std::function<void(Ref* data)>;

    static NotificationCenter& instance();

    // A target observes a name once; adding it again replaces the callback.
    void addObserver(const void* target, const std::string& name, Callback callback);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    int removeAllObservers(const void* target);
    // Calls the observers of `name` in the order they were added. Observers removed during the post
    // are not called; observers added during it wait for the next post.
    void postNotification(const std::string& name, Ref* data = nullptr);
    bool hasObserver(const void* target, const std::string& name) const;
    std::size_t observerCount() const;
    void clear();

  private:
    struct Observer {
        const void* target;
        std::string name;
        Callback callback;
        std::uint64_t id;
        bool removed = false;
    };
    void compact();

    std::vector<Observer> observers_;
    std::uint64_t nextId_ = 0;
    int posting_ = 0;
};

}  // namespace eng
