// A full-window grouping node, positioned by its bottom-left corner like a scene.
#pragma once

#include "engine/base/node.h"

namespace eng {

class Layer : public Node {
  public:
    static Layer* create();
    Layer();
};

}  // namespace eng
