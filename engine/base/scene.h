// The root of a screen's node tree; the director runs one scene at a time.
#pragma once

#include "engine/base/node.h"

namespace eng {

// Fills the design-resolution window; its position is its bottom-left corner.
class Scene : public Node {
  public:
    static Scene* create();
    // A scene holding root as its only child; an empty scene when root is null (a failed init).
    static Scene* createWith(Node* root);
    Scene();
};

}  // namespace eng
