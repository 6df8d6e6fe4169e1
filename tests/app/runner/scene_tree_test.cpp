/*
 * Builds a small scene and checks the text that sceneTreeText writes for it: a line for each node,
 * indented by depth and in draw order. The Director is reset before and after, so no state passes
 * between tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/runner/scene_tree.h"
#include "engine/base/director.h"
#include "engine/base/scene.h"
#include "engine/nodes/label.h"
#include "engine/nodes/sprite.h"

namespace {

class CustomPanel : public eng::Node {};

TEST(SceneTree, OneLineANodeInDrawOrderWithChildrenIndented) {
    eng::Director::reset();
    eng::Scene* scene = eng::Scene::create();
    scene->setName("root");
    auto* panel = new CustomPanel();
    panel->autorelease();
    panel->setPosition(10.5f, -3);
    panel->setContentSize({100, 40});
    panel->setVisible(false);
    scene->addChild(panel, 2, 7);
    eng::Label* text = eng::Label::createWithSystemFont("say \"hi\"\nthere", "Arial", 10);
    text->setName("line");
    panel->addChild(text, -1);
    eng::Node* front = eng::Node::create();
    front->setName("back");
    // Added last but expected first among the children, since z -5 sorts before the panel's 2.
    scene->addChild(front, -5);

    const std::string tree = sceneTreeText(scene);
    // Compares only up to the end of the panel's line; the label's line is checked in pieces that
    // leave out its size.
    EXPECT_EQ(
        tree.substr(0, tree.find('\n', tree.find("CustomPanel")) + 1),
        "Scene tag=- name=\"root\" z=0 pos=(0,0) size=(1080,1920) visible=1\n"
        "  Node tag=- name=\"back\" z=-5 pos=(0,0) size=(0,0) visible=1\n"
        "  (anonymous namespace)::CustomPanel tag=7 name=\"\" z=2 pos=(10.5,-3) size=(100,40) visible=0\n");
    EXPECT_NE(tree.find("    Label tag=- name=\"line\" z=-1 pos=(0,0)"), std::string::npos) << tree;
    // Quotes and line breaks in a text are escaped, which keeps the node on one line.
    EXPECT_NE(tree.find(" visible=1 text=\"say \\\"hi\\\"\\nthere\"\n"), std::string::npos) << tree;
    EXPECT_EQ(sceneTreeText(nullptr), "");
    eng::Director::reset();
}

}  // namespace
