// Filling the nodes of an editor file found by tag path: texts, colours and buttons, each skipped
// with a log line when the file lacks the node.
#pragma once

#include <initializer_list>
#include <string>

#include "engine/base/node.h"
#include "frame/standin/label.h"
#include "frame/standin/widget.h"

class EditorNodes {
  public:
    EditorNodes(eng::Node* root, std::string file) : root_(root), file_(std::move(file)) {}

    eng::Node* node(std::initializer_list<int> path) const;
    standin::Label* text(std::initializer_list<int> path) const;
    standin::Widget* button(std::initializer_list<int> path) const;

    // Font, and the text when not empty.
    void setText(std::initializer_list<int> path, const std::string& font, const std::string& text) const;
    void setTextColour(std::initializer_list<int> path, eng::Color3B colour) const;
    void setColour(std::initializer_list<int> path, eng::Color3B colour) const;

  private:
    eng::Node* root_;
    std::string file_;
};
