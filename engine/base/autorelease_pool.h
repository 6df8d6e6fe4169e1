// The pool of references dropped at the end of each frame (or when a test drains it).
#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

class AutoreleasePool {
  public:
    static AutoreleasePool& instance();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every pending reference, also those added while draining.
    void drain();
    std::size_t pendingCount() const { return objects_.size(); }
    bool contains(const Ref* object) const;

  private:
    std::vector<Ref*> objects_;
};

}  // namespace eng
