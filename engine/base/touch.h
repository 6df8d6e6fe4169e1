// One finger on the screen, in design coordinates (origin bottom-left, y up).
#pragma once

#include "engine/base/math.h"
#include "engine/base/ref.h"

namespace eng {

// Keeps a finger's first, previous and latest points; all three begin equal, so the delta is zero
// until moveTo shifts the last two.
class Touch : public Ref {
  public:
    explicit Touch(int id, Vec2 location)
        : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void moveTo(Vec2 location) {
        // Saved before the overwrite, or getDelta would give zero; going (10, 10), (13, 10), (13,
        // 14) leaves a delta of (0, 4).
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace eng
