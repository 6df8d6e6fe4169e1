// The running scene's node tree as text, one node a line, children indented under their parent:
//   Class tag=T name="N" z=Z pos=(X,Y) size=(W,H) visible=V [text="..."]
// An untagged node prints tag=-; text is printed for nodes that show text.
#pragma once

#include <string>

namespace eng {
class Node;
}

std::string sceneTreeText(const eng::Node* root);
// The class name of a node, without the engine's namespace.
std::string nodeClassName(const eng::Node& node);
