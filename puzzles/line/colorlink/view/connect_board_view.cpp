/*
 * Creates the nodes of a board once and then repaints them from per-cell view records. Building
 * gives each cell a hidden segment and tint, plus a dot or bridge where the layout has one, and
 * keeps the pointers in cells_. The two show methods walk that array in the same order as the
 * records and change only the look of existing nodes, while the effect methods find their nodes by
 * cell. Building has to come first; clearing forgets the pointers but removes no node from the
 * board.
 */
#include "puzzles/line/colorlink/view/connect_board_view.h"

#include "engine/actions/composite_actions.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout.h"
#include "puzzles/line/colorlink/connect_colours.h"
#include "puzzles/line/colorlink/view/connect_effects.h"

namespace colorlink {

namespace {

constexpr const char* kCircle = "gmqz_line01.png";
constexpr const char* kBack = "gmqz_line02.png";
constexpr const char* kDotMain = "gmqz_line03.png";
constexpr const char* kDotShadow = "gmqz_line04.png";
constexpr const char* kBridge = "gmqz_line06.png";
constexpr const char* kFrame = "gmqz_line15.png";
constexpr const char* kCorner = "gmqz_line16.png";
constexpr const char* kCap = "gmqz_line17.png";
constexpr const char* kLaneImages[4] = {"gmqz_line07.png", "gmqz_line09.png", "gmqz_line10.png",
                                        "gmqz_line11.png"};

eng::Color3B toColor(Rgb c) {
    return eng::Color3B{c.r, c.g, c.b};
}

eng::Color3B mainColour(int colour) {
    return toColor(getColorByType(colour));
}

eng::ui::ImageView* nineSlice(const char* frame, eng::Size size) {
    auto* image = eng::ui::ImageView::create(frame, eng::ui::TextureResType::PLIST);
    image->setScale9Enabled(true);
    image->setContentSize(size);
    return image;
}

}  // namespace

void ConnectBoardView::build(eng::Node* board, const BoardLayout& layout) {
    board_ = board;
    layout_ = layout;
    const BoardGeometry& g = layout_.geometry;
    const int n = g.cols;
    // The array gets its full size before the loops, so the references taken into it below stay
    // valid. Pointers from an earlier build are dropped, but their nodes are not removed here.
    cells_.assign(static_cast<size_t>(n * n), CellWidgets());
    lineThickness_ = n > 7 ? 3.0f : 5.0f;
    segmentHeight_ = g.cellHeight;
    {
        // The probe is never added to the board; it only supplies the image width. A dot spans 0.7
        // of its cell, so a cell 100 wide and an image 140 wide give a scale of 0.5.
        auto* probe = eng::Sprite::createWithSpriteFrameName(kDotShadow);
        const float w = probe->getContentSize().width;
        dotScale_ = w > 0 ? 0.7f * g.cellWidth / w : 1.0f;
    }
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const CellPos p{x, y};
            CellWidgets& w = cells_[static_cast<size_t>(indexOf(p))];
            buildSegment(p, w);
            for (const auto& [cell, colour] : layout_.dots) {
                if (cell == p) {
                    buildDot(p, colour, w);
                    break;
                }
            }
            // Only classic boards mix two kinds of tint node, images in the corners and Layouts
            // elsewhere. On the other styles each tint is a Layout, and showCore casts to that
            // type without a check.
            if (layout_.style == BoardStyle::Classic && isCorner(p)) {
                w.tint = makeCornerImage(p, eng::Color3B{255, 255, 255}, 60);
            } else {
                w.tint = makeSolid({g.cellWidth, g.cellHeight}, eng::Color3B{255, 255, 255}, 60);
            }
            w.tint->setPosition(centre(p));
            w.tint->setVisible(false);
            // A see-through wash over a path's cells; the path and its dots carry the state.
            w.tint->setDrawRole(eng::DrawRole::Decoration);
            board_->addChild(w.tint, 6);
            for (CellPos b : layout_.bridges)
                if (b == p) buildBridge(p, w);
        }
    }
    buildGrid();
    // Wrap boards get neither the frame nor the back panel, since buildFrame adds both.
    if (layout_.style != BoardStyle::Wrap) buildFrame();
}

void ConnectBoardView::clear() {
    board_ = nullptr;
    cells_.clear();
}

// Cells are stored column by column: on a board of 5, (2,3) has index 13. The view records must
// follow the same order. Off the board the result is -1, which has to be tested before it is used
// as an index.
int ConnectBoardView::indexOf(CellPos p) const {
    const int n = layout_.geometry.cols;
    if (p.x < 0 || p.y < 0 || p.x >= n || p.y >= n) return -1;
    return p.x * n + p.y;
}

bool ConnectBoardView::isCorner(CellPos p) const {
    const int last = layout_.geometry.cols - 1;
    return (p.x == 0 || p.x == last) && (p.y == 0 || p.y == last);
}

eng::Vec2 ConnectBoardView::centre(CellPos p) const {
    const Point c = layout_.geometry.centre(p);
    return {c.x, c.y};
}

eng::Node* ConnectBoardView::makeSolid(eng::Size size, eng::Color3B colour, std::uint8_t opacity) const {
    auto* layout = eng::ui::Layout::create();
    layout->setContentSize(size);
    layout->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    layout->setBackGroundColor(colour);
    layout->setBackGroundColorOpacity(opacity);
    // Anchored in the middle so that a cell centre can be used as the position; segments and grid
    // lines set their own anchor afterwards.
    layout->setAnchorPoint({0.5f, 0.5f});
    return layout;
}

// The corner image is drawn for the top-left corner; the other corners turn or mirror it.
eng::Node* ConnectBoardView::makeCornerImage(CellPos p, eng::Color3B colour, std::uint8_t opacity) const {
    const BoardGeometry& g = layout_.geometry;
    const int last = g.cols - 1;
    auto* image = nineSlice(kCorner, {g.cellWidth, g.cellHeight});
    image->setColor(colour);
    image->setOpacity(opacity);
    image->setAnchorPoint({0.5f, 0.5f});
    // The corner at (0, last) has no branch because it is the top-left one and uses the image as
    // drawn. Any cell that is not a corner would fall through in the same way, so callers test
    // isCorner first.
    if (p.x == 0 && p.y == 0) {
        image->setRotation(-90);
    } else if (p.x == last && p.y == 0) {
        image->setFlippedX(true);
        image->setFlippedY(true);
    } else if (p.x == last && p.y == last) {
        image->setFlippedX(true);
    }
    return image;
}

void ConnectBoardView::buildSegment(CellPos p, CellWidgets& w) {
    const BoardGeometry& g = layout_.geometry;
    // The width follows the cell: a cell 193 wide gets a segment of 53, or 56 on bridge boards.
    const float ratio = layout_.style == BoardStyle::Bridge ? 56.0f / 193.0f : 53.0f / 193.0f;
    const float width = ratio * g.cellWidth;
    auto* segment = makeSolid({width, g.cellHeight}, eng::Color3B{255, 255, 255}, 255);
    // With the anchor at the middle of its lower end and the position at the cell centre, the
    // segment turns about that centre. One cell height long, it reaches the centre of the
    // neighbour it points at.
    segment->setAnchorPoint({0.5f, 0.0f});
    segment->setPosition(centre(p));
    segment->setVisible(false);
    for (int tag : {kCapNear, kCapFar}) {
        auto* cap = eng::Sprite::createWithSpriteFrameName(kCap);
        const float h = cap->getContentSize().height;
        // Scaled so that the cap is as high as the segment is wide. As children of the segment,
        // the caps turn and hide with it.
        cap->setScale(h > 0 ? width / h : 1.0f);
        cap->setPosition(width / 2, tag == kCapNear ? 0.0f : g.cellHeight);
        segment->addChild(cap, 0, tag);
    }
    board_->addChild(segment, 2);
    w.segment = segment;
}

void ConnectBoardView::buildDot(CellPos p, int colour, CellWidgets& w) {
    auto* shadow = eng::Sprite::createWithSpriteFrameName(kDotShadow);
    shadow->setPosition(centre(p) - eng::Vec2{0, 5});
    // The dot is a child of the shadow and inherits this scale, so scaling the shadow resizes
    // both.
    shadow->setScale(dotScale_);
    shadow->setColor(toColor(getShadowColorByType(colour)));
    auto* dot = eng::Sprite::createWithSpriteFrameName(kDotMain);
    const eng::Size s = shadow->getContentSize();
    dot->setPosition(s.width / 2, s.height / 2 + 5);
    dot->setColor(mainColour(colour));
    shadow->addChild(dot);
    board_->addChild(shadow, 4);
    // The shadow is kept as the cell's dot node, because effects on it carry the coloured dot
    // along.
    w.dot = shadow;
}

void ConnectBoardView::buildBridge(CellPos p, CellWidgets& w) {
    auto* bridge = eng::Sprite::createWithSpriteFrameName(kBridge);
    const float bw = bridge->getContentSize().width;
    // Leaves one line thickness free, so the grid lines around the bridge stay visible.
    bridge->setScale(bw > 0 ? (layout_.geometry.cellWidth - lineThickness_) / bw : 1.0f);
    bridge->setPosition(centre(p));
    struct Half {
        eng::Vec2 anchor;
        eng::Vec2 position;
        int z;
    };
    // Anchors and positions are in the bridge's own units, before scaling. In order, the halves
    // run left, right, up and down. The first two overlap between x 35 and 115 and have the higher
    // order, so the horizontal lane passes over the vertical one.
    static constexpr Half kHalves[4] = {{{1, 0.5f}, {115, 75}, 8},
                                        {{0, 0.5f}, {35, 75}, 8},
                                        {{0.5f, 0}, {75, 75}, 6},
                                        {{0.5f, 1}, {75, 75}, 6}};
    for (int i = 0; i < 4; ++i) {
        auto* half = eng::Sprite::createWithSpriteFrameName(kLaneImages[i]);
        half->setAnchorPoint(kHalves[i].anchor);
        half->setPosition(kHalves[i].position);
        half->setVisible(false);
        const eng::Size hs = half->getContentSize();
        // Each cap sits at the outer end of its half, where the lane leaves the bridge.
        const eng::Vec2 capAt[4] = {{0, 75}, {hs.width, 75}, {75, hs.height}, {75, 0}};
        auto* cap = eng::Sprite::createWithSpriteFrameName(kCap);
        const float ch = cap->getContentSize().height;
        cap->setScale(ch > 0 ? 46 / ch : 1.0f);
        cap->setPosition(capAt[i]);
        half->addChild(cap, 1, kLaneCap);
        // The tag is how showCore finds the half again, so kLaneTags, the images and laneHalves
        // must keep the same order.
        bridge->addChild(half, kHalves[i].z, kLaneTags[i]);
    }
    board_->addChild(bridge, 8);
    w.bridge = bridge;
}

void ConnectBoardView::buildGrid() {
    const BoardGeometry& g = layout_.geometry;
    const int n = g.cols;
    // Only inner lines are drawn: a board of 5 gets four in each direction, each centred on the
    // border between two cells.
    for (int k = 1; k < n; ++k) {
        auto* h = makeSolid({static_cast<float>(n) * g.cellWidth, lineThickness_}, layout_.colours.grid, 255);
        h->setAnchorPoint({0, 0.5f});
        h->setPosition(g.left, g.bottom + static_cast<float>(k) * g.cellHeight);
        board_->addChild(h, 0);
        auto* v =
            makeSolid({lineThickness_, static_cast<float>(n) * g.cellHeight}, layout_.colours.grid, 255);
        v->setAnchorPoint({0.5f, 0});
        v->setPosition(g.left + static_cast<float>(k) * g.cellWidth, g.bottom);
        board_->addChild(v, 0);
    }
}

void ConnectBoardView::buildFrame() {
    const BoardGeometry& g = layout_.geometry;
    const eng::Vec2 at{layout_.windowWidth / 2, g.bottom + static_cast<float>(g.cols) * g.cellHeight / 2};
    // The frame is 24 wider than the back panel, which leaves a rim of 12 on each side.
    const float frameSide = layout_.windowWidth - 2 * (layout_.margin - 12);
    const float backSide = layout_.windowWidth - 2 * layout_.margin;
    const bool classic = layout_.style == BoardStyle::Classic;
    auto* frame = nineSlice(classic ? kBack : kFrame, {frameSide, frameSide});
    frame->setColor(layout_.colours.frame);
    frame->setPosition(at);
    // Classic boards use a filled panel as the frame, so it has to go behind everything and be
    // added before the back panel. Elsewhere the frame image lies above segments, dots and tints.
    board_->addChild(frame, classic ? -1 : 7);
    auto* back = nineSlice(kBack, {backSide, backSide});
    back->setColor(layout_.colours.back);
    back->setPosition(at);
    board_->addChild(back, -1);
}

void ConnectBoardView::colourSegment(eng::Node* segment, int colour) const {
    const eng::Color3B c = mainColour(colour);
    // The cast is unchecked, so the node must be a segment made by makeSolid. The caps are
    // separate sprites and need the colour set on their own.
    static_cast<eng::ui::Layout*>(segment)->setBackGroundColor(c);
    for (int tag : {kCapNear, kCapFar})
        if (eng::Node* cap = segment->getChildByTag(tag)) cap->setColor(c);
}

void ConnectBoardView::showClassic(const std::vector<ClassicCellView>& views) {
    // Stops at the shorter of the two lists, so after clear nothing is touched.
    for (size_t i = 0; i < views.size() && i < cells_.size(); ++i) {
        const ClassicCellView& v = views[i];
        CellWidgets& w = cells_[i];
        w.tint->setVisible(v.tintShown);
        if (v.tintShown) {
            // A solid tint shows its background colour, while a corner tint is an image and is
            // coloured as a whole.
            if (auto* solid = dynamic_cast<eng::ui::Layout*>(w.tint))
                solid->setBackGroundColor(mainColour(v.tintColour));
            else
                w.tint->setColor(mainColour(v.tintColour));
        }
        w.segment->setVisible(v.segmentShown);
        // A hidden segment keeps its old colour and rotation; both are set again when it is next
        // shown.
        if (!v.segmentShown) continue;
        colourSegment(w.segment, v.segmentColour);
        // Towards the next cell of the path: up, down, left, right.
        const float rotation = v.segmentDir == 0   ? 0.0f
                               : v.segmentDir == 1 ? 180.0f
                               : v.segmentDir == 2 ? -90.0f
                                                   : 90.0f;
        w.segment->setRotation(rotation);
    }
}

void ConnectBoardView::showCore(const std::vector<CellView>& views) {
    for (size_t i = 0; i < views.size() && i < cells_.size(); ++i) {
        const CellView& v = views[i];
        CellWidgets& w = cells_[i];
        auto* tint = static_cast<eng::ui::Layout*>(w.tint);
        // White wins over a path colour. The opacity is set in both cases because the same node is
        // reused and may still have the other value.
        if (v.tintWhite) {
            tint->setVisible(true);
            tint->setBackGroundColor(eng::Color3B{255, 255, 255});
            tint->setBackGroundColorOpacity(25);
        } else if (v.tintColour != kNoColour) {
            tint->setVisible(true);
            tint->setBackGroundColor(mainColour(v.tintColour));
            tint->setBackGroundColorOpacity(60);
        } else {
            tint->setVisible(false);
        }
        auto* segment = static_cast<eng::ui::Layout*>(w.segment);
        segment->setVisible(v.segmentShown);
        if (v.segmentShown) {
            colourSegment(segment, v.segmentColour);
            // From the cell towards the previous cell of its path.
            switch (v.segmentDir) {
                // These direction codes differ from showClassic: here 0 is right, 1 left, 2 down
                // and 3 up, while there 0 is up.
                case 0:
                    segment->setRotation(90);
                    break;
                case 1:
                    segment->setRotation(-90);
                    break;
                case 2:
                    segment->setRotation(180);
                    break;
                case 3:
                    segment->setRotation(0);
                    break;
                default:
                    break;
            }
            // A short segment ends 5 past the edge of its cell: with a height of 100 it is 55
            // long. The full height is set again whenever the segment is not short.
            const float height = v.segmentShort ? segmentHeight_ / 2 + 5 : segmentHeight_;
            segment->setContentSize({segment->getContentSize().width, height});
            if (eng::Node* far = segment->getChildByTag(kCapFar)) {
                // The far cap does not follow the new size by itself, so it is moved to the new
                // end.
                far->setPositionY(height);
                far->setVisible(!v.segmentShort);
            }
        }
        if (w.bridge != nullptr) {
            for (int h = 0; h < 4; ++h) {
                eng::Node* half = w.bridge->getChildByTag(kLaneTags[h]);
                const int colour = v.laneHalves[static_cast<size_t>(h)];
                half->setVisible(colour != kNoColour);
                if (colour == kNoColour) continue;
                half->setColor(mainColour(colour));
                if (eng::Node* cap = half->getChildByTag(kLaneCap)) cap->setColor(mainColour(colour));
            }
        }
    }
}

eng::Node* ConnectBoardView::createFingerCircle(eng::Node* parent, int z) {
    auto* circle = eng::Sprite::createWithSpriteFrameName(kCircle);
    circle->setColor(eng::Color3B{255, 0, 0});
    circle->setOpacity(60);
    circle->setScale(2.4f);
    circle->setVisible(false);
    parent->addChild(circle, z);
    return circle;
}

// Takes a location in world coordinates and converts it to the parent's space. Opacity must not
// exceed 255, as the cast to eight bits would wrap 256 to 0.
void ConnectBoardView::showFinger(eng::Node* circle, eng::Vec2 location, int colour, int opacity) {
    if (circle == nullptr) return;
    if (opacity <= 0) {
        circle->setVisible(false);
        return;
    }
    circle->setColor(mainColour(colour));
    circle->setOpacity(static_cast<std::uint8_t>(opacity));
    circle->setPosition(circle->getParent() ? circle->getParent()->convertToNodeSpace(location) : location);
    circle->setVisible(true);
}

eng::Node* ConnectBoardView::dotAt(CellPos p) const {
    const int i = indexOf(p);
    // The size test matters after clear, when the layout still gives a valid index but the array
    // is empty. A cell without a dot gives null too.
    return i < 0 || static_cast<size_t>(i) >= cells_.size() ? nullptr : cells_[static_cast<size_t>(i)].dot;
}

eng::Node* ConnectBoardView::tintAt(CellPos p) const {
    const int i = indexOf(p);
    return i < 0 || static_cast<size_t>(i) >= cells_.size() ? nullptr : cells_[static_cast<size_t>(i)].tint;
}

eng::Node* ConnectBoardView::segmentAt(CellPos p) const {
    const int i = indexOf(p);
    return i < 0 || static_cast<size_t>(i) >= cells_.size() ? nullptr
                                                            : cells_[static_cast<size_t>(i)].segment;
}

eng::Node* ConnectBoardView::bridgeAt(CellPos p) const {
    const int i = indexOf(p);
    return i < 0 || static_cast<size_t>(i) >= cells_.size() ? nullptr : cells_[static_cast<size_t>(i)].bridge;
}

void ConnectBoardView::pulseDots(CellPos a, CellPos b) {
    for (CellPos p : {a, b}) pulseDot(dotAt(p), dotScale_);
}

void ConnectBoardView::completionRipple(CellPos at, int colour) {
    rippleFrom(board_, dotAt(at), colour);
    settleDot(at);
}

void ConnectBoardView::settleDot(CellPos at) {
    // The namespace is needed because the member of the same name hides the free function.
    colorlink::settleDot(dotAt(at), dotScale_);
}

void ConnectBoardView::addHintMarker(CellPos at) {
    if (indexOf(at) < 0) return;
    colorlink::addHintMarker(board_, centre(at), layout_.geometry.cellWidth);
}

void ConnectBoardView::blinkEmptyCells(const std::vector<CellPos>& cells) {
    if (board_ == nullptr) return;
    const BoardGeometry& g = layout_.geometry;
    for (CellPos p : cells) {
        if (indexOf(p) < 0) continue;
        // Corners use the corner image in every style here. The marks are extra nodes outside
        // cells_, so the cell's own tint keeps its state.
        eng::Node* mark = isCorner(p) ? makeCornerImage(p, kMistakeRed, 255)
                                      : makeSolid({g.cellWidth, g.cellHeight}, kMistakeRed, 255);
        mark->setPosition(centre(p));
        board_->addChild(mark, 6);
        blinkAndRemove(mark);
    }
}

}  // namespace colorlink
