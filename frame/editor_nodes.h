// Filling the nodes of an editor file found by tag path: texts, colours and buttons, each skipped
// with a log line when the file lacks the node.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/node.h"
#include "engine/editor/action_timeline.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

class EditorNodes {
  public:
    EditorNodes(eng::Node* root, std::string file) : root_(root), file_(std::move(file)) {}

    // A popup's editor file: its node tree, centred in the window and added to `parent` at z 1, with
    // its timeline playing once from the start.
    struct Placed {
        eng::Node* node = nullptr;
        eng::ActionTimeline* timeline = nullptr;
    };
    static Placed placeCentred(eng::Node* parent, const std::string& file);

    eng::Node* node(std::initializer_list<int> path) const;
    eng::ui::Text* text(std::initializer_list<int> path) const;
    eng::ui::Button* button(std::initializer_list<int> path) const;

    // Font, and the text when not empty.
    void setText(std::initializer_list<int> path, const std::string& font, const std::string& text) const;
    void setTextColour(std::initializer_list<int> path, eng::Color3B colour) const;
    void setColour(std::initializer_list<int> path, eng::Color3B colour) const;

  private:
    eng::Node* root_;
    std::string file_;
};
