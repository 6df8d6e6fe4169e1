/*
 * Looks up nodes of a loaded editor file by tag path and fills them in. The typed getters cast
 * what `node` finds, and the setters do nothing when they get null, so a file lacking a node does
 * not stop the rest from being filled. `placeCentred` stands apart: it loads a file and puts it on
 * screen.
 */
#include "frame/editor_nodes.h"

#include "engine/base/director.h"
#include "engine/editor/editor_loader.h"
#include "engine/platform/log.h"
#include "frame/frame_widgets.h"

eng::Node* EditorNodes::node(std::initializer_list<int> path) const {
    eng::Node* n = root_ ? root_->getChildByTagPath(path) : nullptr;
    if (!n) {
        std::string where;
        // Joins the tags with slashes for the log: {3, 207} becomes "3/207".
        for (int t : path) where += (where.empty() ? "" : "/") + std::to_string(t);
        eng::logWarn("editor file ", file_, " has no node ", where);
    }
    return n;
}

// A node of another type also gives null, but without a log line, since the node itself was found.
eng::ui::Text* EditorNodes::text(std::initializer_list<int> path) const {
    return dynamic_cast<eng::ui::Text*>(node(path));
}

eng::ui::Button* EditorNodes::button(std::initializer_list<int> path) const {
    return dynamic_cast<eng::ui::Button*>(node(path));
}

void EditorNodes::setText(std::initializer_list<int> path, const std::string& font,
                          const std::string& value) const {
    if (auto* t = text(path)) {
        t->setFontName(font);
        if (!value.empty()) t->setString(value);
    }
}

void EditorNodes::setTextColour(std::initializer_list<int> path, eng::Color3B colour) const {
    if (auto* t = text(path)) t->setTextColor({colour, 255});
}

// Searches from the root directly instead of through `node`, so a missing node is passed over
// silently.
void EditorNodes::setColour(std::initializer_list<int> path, eng::Color3B colour) const {
    if (auto* n = root_ ? root_->getChildByTagPath(path) : nullptr) FrameWidgets::tintOwnImages(n, colour);
}

EditorNodes::Placed EditorNodes::placeCentred(eng::Node* parent, const std::string& file) {
    Placed p;
    p.node = eng::EditorLoader::createNode(file);
    p.timeline = eng::EditorLoader::createTimeline(file);
    // The timeline is run on the node first, so it has a target when it is told to play.
    p.node->runAction(p.timeline);
    p.timeline->gotoFrameAndPlay(0, false);
    const eng::Size win = eng::Director::instance().getWinSize();
    p.node->setPosition(win.width / 2, win.height / 2);
    parent->addChild(p.node, 1);
    return p;
}
