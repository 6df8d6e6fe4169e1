// Builds node trees and timelines from editor files (".csb" names, our JSON content; see
// docs/editor_files.md).
#pragma once

#include <memory>
#include <string>

#include "engine/editor/action_timeline.h"
#include "engine/editor/editor_document.h"

namespace eng {

class Node;

class EditorLoader {
  public:
    // The file's tree. A missing or malformed file gives an empty node and one log line; fields of a
    // wrong type are left at their defaults with one log line for the file.
    static Node* createNode(const std::string& file);
    // A fresh timeline of the file, to run on the node createNode made from it. A missing or
    // malformed file gives an empty timeline.
    static ActionTimeline* createTimeline(const std::string& file);
    // The tree of a parsed node description.
    static Node* buildNode(const EditorNode& description);
    // The parsed file, cached by name; nothing when it cannot be read or parsed (logged once).
    static std::shared_ptr<const EditorDocument> load(const std::string& file);
    static void clearCache();
};

}  // namespace eng
