// The board widgets: grid lines by board size, the classic corner tints, and the bridge board's
// short segment after a bridge.
#include "puzzles/line/colorlink/view/connect_board_view.h"

#include <gtest/gtest.h>

#include "engine/base/node.h"
#include "engine/ui/layout.h"
#include "tests/puzzles/line/colorlink/view/connect_layer_env.h"

namespace colorlink::test {
namespace {

using colorlink::BoardLayout;
using colorlink::BoardStyle;
using colorlink::ConnectBoardView;

// Boards here are laid out for a window 1080 wide with a margin of 50 on both sides, so the
// playing area is 980 wide and a cell of a 3 x 3 board measures 980 / 3, the figure the bridge
// test works with. Width and margin go both into the geometry and into the layout's own fields,
// and the two pairs must agree.
BoardLayout layoutOf(BoardStyle style, int n) {
    BoardLayout l;
    l.style = style;
    l.geometry = colorlink::BoardGeometry::square(1080, 50, 569, n);
    l.windowWidth = 1080;
    l.margin = 50;
    return l;
}

// Grid lines are the solid layouts at z 0 whose thickness is the line thickness.
int gridLines(const eng::Node* board, float thickness) {
    int n = 0;
    for (const eng::Node* c : board->getChildren()) {
        const auto* l = dynamic_cast<const eng::ui::Layout*>(c);
        // A vertical line matches by its width, a horizontal one by its height. The float
        // comparison is exact, so the thickness passed in has to be the very value the view uses.
        if (l && c->getLocalZOrder() == 0 &&
            (c->getContentSize().height == thickness || c->getContentSize().width == thickness))
            ++n;
    }
    return n;
}

TEST(ConnectBoardView, GridLinesFollowTheBoardSize) {
    ConnectEnv env;
    struct Case {
        int n;
        float thickness;
        int lines;
    };
    // A board of n cells a side has n - 1 inner lines each way, 2 * (n - 1) together: 0 for 1, 4
    // for 3, 12 for 7, 14 for 8. Sizes 7 and 8 stand on the two sides of the change from thickness
    // 5 to 3.
    for (const Case& c : {Case{1, 5, 0}, Case{3, 5, 4}, Case{7, 5, 12}, Case{8, 3, 14}}) {
        SCOPED_TRACE(c.n);
        eng::RefPtr<eng::Node> board(eng::Node::create());
        ConnectBoardView view;
        view.build(board.get(), layoutOf(BoardStyle::Classic, c.n));
        EXPECT_FLOAT_EQ(view.lineThickness(), c.thickness);
        EXPECT_EQ(gridLines(board.get(), c.thickness), c.lines);
    }
}

TEST(ConnectBoardView, ClassicCornerTintsAreTurnedOrMirroredFromTheTopLeft) {
    ConnectEnv env;
    eng::RefPtr<eng::Node> board(eng::Node::create());
    ConnectBoardView view;
    view.build(board.get(), layoutOf(BoardStyle::Classic, 3));
    struct Case {
        colorlink::CellPos cell;
        float rotation;
        bool flipX;
        bool flipY;
    };
    // y grows upwards, so (0, 2) is the top left cell and shows the image as it is. The top right
    // mirrors it in x, the bottom right in both axes, and the bottom left is turned by -90 with no
    // mirroring.
    for (const Case& c : {Case{{0, 0}, -90, false, false}, Case{{2, 0}, 0, true, true},
                          Case{{2, 2}, 0, true, false}, Case{{0, 2}, 0, false, false}}) {
        const eng::Node* tint = view.tintAt(c.cell);
        ASSERT_NE(tint, nullptr);
        EXPECT_EQ(dynamic_cast<const eng::ui::Layout*>(tint), nullptr)
            << "a corner image, not a solid square";
        EXPECT_FLOAT_EQ(tint->getRotation(), c.rotation);
        EXPECT_EQ(tint->isFlippedX(), c.flipX);
        EXPECT_EQ(tint->isFlippedY(), c.flipY);
    }
    // (1, 0) lies on the bottom edge between two corners, so its tint is a plain solid layout.
    EXPECT_NE(dynamic_cast<const eng::ui::Layout*>(view.tintAt({1, 0})), nullptr);

    eng::RefPtr<eng::Node> single(eng::Node::create());
    ConnectBoardView one;
    one.build(single.get(), layoutOf(BoardStyle::Classic, 1));
    EXPECT_FLOAT_EQ(one.tintAt({0, 0})->getRotation(), -90)
        << "one cell is every corner; the first rule holds";
}

TEST(ConnectBoardView, TheCellAfterABridgeShowsAHalfSegmentWithoutItsFarCap) {
    ConnectEnv env;
    eng::RefPtr<eng::Node> board(eng::Node::create());
    ConnectBoardView view;
    BoardLayout layout = layoutOf(BoardStyle::Bridge, 3);
    layout.bridges = {{1, 1}};
    view.build(board.get(), layout);
    // Cells are stored column by column, at index x * 3 + y: cell (2, 1) is entry 7 and the bridge
    // at (1, 1) is entry 4.
    std::vector<colorlink::CellView> views(9);
    colorlink::CellView& after = views[2 * 3 + 1];
    after.segmentShown = true;
    after.segmentColour = 0;
    after.segmentDir = 1;
    after.segmentShort = true;
    // Only the right half of the bridge gets a colour; the other halves keep their default, which
    // is why the left lane must stay hidden below.
    views[1 * 3 + 1].laneHalves[colorlink::kHalfRight] = 0;
    view.showCore(views);

    const eng::Node* segment = view.segmentAt({2, 1});
    const float cell = 980.0f / 3;
    EXPECT_TRUE(segment->isVisible());
    EXPECT_FLOAT_EQ(segment->getRotation(), -90) << "pointing back to the bridge on the left";
    EXPECT_FLOAT_EQ(segment->getContentSize().height, cell / 2 + 5);
    EXPECT_FALSE(segment->getChildByTag(ConnectBoardView::kCapFar)->isVisible());
    const eng::Node* bridge = view.bridgeAt({1, 1});
    EXPECT_TRUE(bridge->getChildByTag(ConnectBoardView::kLaneTags[colorlink::kHalfRight])->isVisible());
    EXPECT_FALSE(bridge->getChildByTag(ConnectBoardView::kLaneTags[colorlink::kHalfLeft])->isVisible());
}

}  // namespace
}  // namespace colorlink::test
