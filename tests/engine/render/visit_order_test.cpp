/*
 * Steps the director by one frame and checks the commands left in a recording renderer, so draw
 * order, opacity and geometry are tested without reading pixels. The drawing tests build nodes
 * under the fixture's scene, call draw() or drawnNodes(), then compare node pointers or command
 * fields. Each such call runs a new step, so results of an earlier call must be read before the
 * next one. The anchor test needs no frame, as it reads the bounding box directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/draw_node.h"
#include "engine/nodes/label.h"
#include "engine/nodes/layer_color.h"
#include "engine/nodes/sprite.h"
#include "engine/render/recording_renderer.h"
#include "tests/engine/base/engine_fixture.h"

namespace eng::test {
namespace {

class VisitTest : public EngineTest {
  protected:
    const std::vector<DrawCommand>& draw() {
        // A step of zero time still draws, with no time passing for the nodes.
        director().step(0);
        return recorder().commands();
    }
    RecordingRenderer& recorder() { return static_cast<RecordingRenderer&>(director().getRenderer()); }
    std::vector<const Node*> drawnNodes() {
        std::vector<const Node*> out;
        for (const DrawCommand& c : draw())
            std::visit(
                [&](const auto& cmd) {
                    // Command types without a node member drop out at compile time. A node that
                    // issues several commands appears once for each.
                    if constexpr (requires { cmd.node; }) out.push_back(cmd.node);
                },
                c);
        return out;
    }
};

TEST_F(VisitTest, DrawOrderFollowsZThenArrivalWithNegativeChildrenFirst) {
    Sprite* parent = Sprite::create("a.png");
    Sprite* under = Sprite::create("b.png");
    Sprite* over = Sprite::create("c.png");
    Sprite* over2 = Sprite::create("d.png");
    Sprite* top = Sprite::create("e.png");
    scene->addChild(top, 5);
    scene->addChild(parent, 1);
    parent->addChild(over2, 2);
    parent->addChild(over, 2);
    parent->addChild(under, -1);
    // under has a negative z, so it comes before its own parent. over2 and over tie at 2 and keep
    // the order they were added in, while top was added first but waits for its z of 5.
    EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{under, parent, over2, over, top}));
}

TEST_F(VisitTest, ProtectedChildrenDrawWithTheirSideOfTheNodeBeforeOrdinaryChildren) {
    // A widget's own parts (a scroll view's inner container, a button's images) are protected.
    Sprite* widget = Sprite::create("a.png");
    Sprite* backPart = Sprite::create("b.png");
    Sprite* frontPart = Sprite::create("c.png");
    Sprite* under = Sprite::create("d.png");
    Sprite* child = Sprite::create("e.png");
    scene->addChild(widget);
    widget->addChild(child, 0);
    widget->addChild(under, -1);
    widget->addProtectedChild(frontPart, 1);
    widget->addProtectedChild(backPart, -1);
    // The two kinds of children are not merged by z: frontPart at 1 still comes before child at 0.
    EXPECT_EQ(drawnNodes(), (std::vector<const Node*>{backPart, under, widget, frontPart, child}));
}

TEST_F(VisitTest, HiddenSubtreesAreNotDrawnAndOpacityCascades) {
    Node* group = Node::create();
    scene->addChild(group);
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(102);
    Sprite* a = Sprite::create("a.png");
    group->addChild(a);
    a->setOpacity(128);
    Node* hidden = Node::create();
    group->addChild(hidden);
    hidden->setVisible(false);
    hidden->addChild(Sprite::create("b.png"));
    // The comma operator makes the frame run before the quads are collected.
    auto quads = (draw(), recorder().commandsOf<QuadCommand>());
    ASSERT_EQ(quads.size(), 1u);
    // Integer arithmetic gives 128 * 102 / 255 = 51, the child's own opacity scaled by the
    // group's.
    EXPECT_EQ(quads[0]->color.a, 128 * 102 / 255);
}

TEST_F(VisitTest, ColourLayerDrawNodeAndLabelCommands) {
    LayerColor* dim = LayerColor::create({0, 0, 0, 179});
    scene->addChild(dim);
    EXPECT_EQ(dim->getContentSize(), director().getWinSize());
    DrawNode* d = DrawNode::create();
    scene->addChild(d);
    d->setPosition(10, 10);
    d->drawSolidRect({0, 0}, {20, 30}, {1, 0, 0, 1});
    d->drawDot({5, 5}, 3, {0, 1, 0, 1});
    d->drawSegment({0, 0}, {10, 0}, 2, {0, 0, 1, 1});
    d->drawLine({0, 0}, {1, 1}, {1, 1, 1, 1});
    d->drawCircle({0, 0}, 10, 0, 16, true, {1, 1, 1, 1});
    d->drawPolygon({{0, 0}, {1, 0}}, {1, 1, 1, 1}, 1, {1, 1, 1, 1});  // too few points: ignored
    scene->addChild(Label::createWithSystemFont("x", "Arial", 20));
    const auto& cmds = draw();
    // One layer quad, five shapes and one text make seven; the two-point polygon adds none. The
    // assertion guards the indexing below.
    ASSERT_EQ(cmds.size(), 7u);
    const auto& layer = std::get<QuadCommand>(cmds[0]);
    EXPECT_EQ(layer.texture.get(), nullptr);
    EXPECT_EQ(layer.color, (Color4B{0, 0, 0, 179}));
    const auto& rect = std::get<ShapeCommand>(cmds[1]);
    EXPECT_EQ(rect.kind, ShapeKind::Polygon);
    EXPECT_EQ(rect.points.size(), 4u);
    // Points stay in the node's own space and the transform places them: corner (20, 30) plus
    // position (10, 10) is (30, 40).
    EXPECT_EQ(rect.transform.apply(rect.points[2]), (Vec2{30, 40}));
    EXPECT_EQ(std::get<ShapeCommand>(cmds[2]).kind, ShapeKind::Dot);
    EXPECT_EQ(std::get<ShapeCommand>(cmds[3]).kind, ShapeKind::Segment);
    EXPECT_EQ(std::get<ShapeCommand>(cmds[4]).kind, ShapeKind::Line);
    EXPECT_EQ(std::get<ShapeCommand>(cmds[5]).points.size(), 17u);
    EXPECT_TRUE(std::holds_alternative<TextCommand>(cmds[6]));
    d->clear();
    // Only the layer and the label are left. This draw also renews the list that cmds, layer and
    // rect refer to.
    EXPECT_EQ(draw().size(), 2u);
}

TEST_F(VisitTest, ColourLayerAnchorCanMovePosition) {
    LayerColor* band = LayerColor::create({255, 255, 255, 255}, 100, 40);
    scene->addChild(band);
    band->setPosition(200, 200);
    band->setAnchorPoint({0.5f, 0.5f});
    EXPECT_EQ(band->getBoundingBox().origin, (Vec2{200, 200}));
    band->setIgnoreAnchorPointForPosition(false);
    // With the anchor honoured, the origin is 200 - 0.5 * 100 = 150 and 200 - 0.5 * 40 = 180.
    EXPECT_EQ(band->getBoundingBox().origin, (Vec2{150, 180}));
}

}  // namespace
}  // namespace eng::test
