// Placement hints a linear layout (a list view's) reads from its items: margins and gravity.
#pragma once

#include "engine/base/ref.h"

namespace eng::ui {

// Plain values that default to zero margins and no gravity; the setters only store them, so a
// container that is already arranged has to be asked for a new layout.
struct Margin {
    float left = 0, top = 0, right = 0, bottom = 0;
    constexpr Margin() = default;
    // Arguments run left, top, right, bottom: Margin(5, 10, 0, 0) is 5 on the left and 10 on top.
    constexpr Margin(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr bool operator==(const Margin&) const = default;
};

class LinearLayoutParameter : public Ref {
  public:
    enum class LinearGravity { NONE, LEFT, TOP, RIGHT, BOTTOM, CENTER_VERTICAL, CENTER_HORIZONTAL };
    static LinearLayoutParameter* create() {
        // Returned autoreleased, so a caller that keeps it must retain it.
        auto* p = new LinearLayoutParameter();
        p->autorelease();
        return p;
    }
    void setMargin(const Margin& m) { margin_ = m; }
    const Margin& getMargin() const { return margin_; }
    void setGravity(LinearGravity g) { gravity_ = g; }
    LinearGravity getGravity() const { return gravity_; }

  private:
    Margin margin_;
    LinearGravity gravity_ = LinearGravity::NONE;
};

}  // namespace eng::ui
