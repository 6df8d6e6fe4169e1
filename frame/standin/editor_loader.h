// Interim reader of editor files (".csb" holding a JSON node tree) until the engine's loader
// lands. A node is {"type": "Node"|"Button"|"Text"|"Image", "tag", "name", "x", "y", "width",
// "height", "text", "image", "children": [...]}; the root may carry "timeline": {"duration"}.
// Bad or missing data gives a log line and no node (or the part that was read).
#pragma once

#include <string>

#include "engine/base/node.h"
#include "frame/standin/timeline.h"

namespace standin {

class EditorLoader {
  public:
    // The node tree of the file; null when the file is missing or not a node tree.
    static eng::Node* createNode(const std::string& file);
    // The file's timeline; one of no frames when the file has none.
    static Timeline* createTimeline(const std::string& file);
    // As createNode, from the text itself (tests and tools).
    static eng::Node* createNodeFromText(const std::string& text, const std::string& source);
};

}  // namespace standin
