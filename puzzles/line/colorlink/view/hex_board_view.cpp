/*
 * Creates the sprites of a hexagon board in one pass and later recolours, stretches, turns, shows
 * or hides them to match the model. build has to come before show, because it fills cells_ and
 * stores the geometry that the other methods measure with. Lookups go through widgetsAt, which
 * answers null for a place without a cell, so callers can skip it. In show, tints come from the
 * model's cell views, while the length and angle of segments come from its drawn paths. Hint
 * markers and red blinks are extra nodes laid over the board and are not recorded in cells_.
 */
#include "puzzles/line/colorlink/view/hex_board_view.h"

#include <algorithm>
#include <cmath>

#include "engine/nodes/sprite.h"
#include "engine/ui/layout.h"
#include "puzzles/line/colorlink/connect_colours.h"
#include "puzzles/line/colorlink/view/connect_effects.h"

namespace colorlink {

namespace {

constexpr const char* kFront = "Game_Default/qz_line_hexagon_1.png";
constexpr const char* kBack = "Game_Default/qz_line_hexagon_2.png";
constexpr const char* kDotMain = "gmqz_line03.png";
constexpr const char* kDotShadow = "gmqz_line04.png";
constexpr const char* kCapFrame = "gmqz_line17.png";
constexpr float kSegmentRatio = 53.3f / 193.0f;
constexpr eng::Color3B kMistakeRed{246, 53, 59};

eng::Color3B toColor(Rgb c) {
    return eng::Color3B{c.r, c.g, c.b};
}

}  // namespace

void HexBoardView::build(eng::Node* board, const HexGeometry& geometry, float cellSize,
                         const HexagonConnectModel& model) {
    board_ = board;
    geometry_ = geometry;
    cellSize_ = cellSize;
    const int n = geometry.n;
    // One slot for each place of the n by n square keeps the index x * n + y simple: with n = 5,
    // cell (2, 3) is slot 13. Places outside the hexagon field keep null pointers.
    cells_.assign(static_cast<size_t>(n * n), CellWidgets());
    {
        auto* probe = eng::Sprite::createWithSpriteFrameName(kDotShadow);
        const float w = probe->getContentSize().width;
        // A dot is sized by its hexagon as drawn: where the board is fitted to the height (the
        // tablet), the cells are smaller than the width gives them.
        auto* hexagon = eng::Sprite::create(kFront);
        // The smaller measure wins: with a cell size of 90, a drawn hexagon height of 80 and a dot
        // image 100 wide, the scale is 0.7 * 80 / 100 = 0.56. An image without width falls back to
        // 1 instead of dividing by zero.
        const float across = std::min(cellSize, hexagon->getContentSize().height * geometry.scale);
        dotScale_ = w > 0 ? 0.7f * across / w : 1.0f;
    }
    const float s = geometry.scale;
    const float segmentWidth = kSegmentRatio * cellSize;
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const CellPos p{x, y};
            if (!isHexCell(n, p)) continue;
            CellWidgets& w = cells_[static_cast<size_t>(x * n + y)];
            const eng::Vec2 at = centre(p);
            auto* front = eng::Sprite::create(kFront);
            front->setScale(s);
            front->setColor(eng::Color3B{25, 25, 25});
            front->setPosition(at);
            board_->addChild(front, 2);
            w.cellImage = front;
            auto* back = eng::Sprite::create(kBack);
            back->setScale(s);
            back->setColor(eng::Color3B{138, 138, 148});  // the rim round each cell
            back->setPosition(at);
            board_->addChild(back, 1);

            auto* segment = eng::ui::Layout::create();
            segment->setContentSize({segmentWidth, cellSize});
            segment->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
            // The middle of the bottom edge is the pivot, so this end stays on the cell's centre
            // when show changes the length and the angle.
            segment->setAnchorPoint({0.5f, 0.0f});
            segment->setPosition(at);
            segment->setVisible(false);
            auto* cap = eng::Sprite::createWithSpriteFrameName(kCapFrame);
            const float ch = cap->getContentSize().height;
            // Scales the cap so that its height equals the segment's width. As a child of the
            // segment it turns and hides with it, but its colour has to be set separately, which
            // show does through the kCap tag.
            cap->setScale(ch > 0 ? segmentWidth / ch : 1.0f);
            cap->setPosition(segmentWidth / 2, 0);
            segment->addChild(cap, 0, kCap);
            board_->addChild(segment, 5);
            w.segment = segment;

            const ModeConnectpieceData* cell = model.getModeConnectpieceDataByPos(p);
            if (cell != nullptr && cell->isDot) {
                // The shadow is the parent and is what w.dot points to, so scaling w.dot carries
                // the coloured dot along. The dot's 5 upward is in the shadow's own units: at a
                // dotScale_ of 0.6 it comes to 3 on the board.
                auto* shadow = eng::Sprite::createWithSpriteFrameName(kDotShadow);
                shadow->setPosition(at - eng::Vec2{0, 5});
                shadow->setScale(dotScale_);
                shadow->setColor(toColor(getShadowColorByType(cell->colour)));
                auto* dot = eng::Sprite::createWithSpriteFrameName(kDotMain);
                const eng::Size ds = shadow->getContentSize();
                dot->setPosition(ds.width / 2, ds.height / 2 + 5);
                dot->setColor(toColor(getColorByType(cell->colour)));
                shadow->addChild(dot);
                board_->addChild(shadow, 4);
                w.dot = shadow;
            }

            auto* tint = eng::Sprite::create(kFront);
            tint->setOpacity(60);
            tint->setDrawRole(eng::DrawRole::Decoration);  // the see-through wash of a path's cells
            tint->setAnchorPoint({0.5f, 0.5f});
            tint->setPosition(at);
            tint->setScale(1.015f * s);
            tint->setVisible(false);
            // Order 6 lays the wash over the segments at 5, which in turn cover the dots at 4.
            board_->addChild(tint, 6);
            w.tint = tint;
        }
    }
}

// Drops the pointers without taking the nodes off the board; whoever owns the board node removes
// them. geometry_ keeps its old size.
void HexBoardView::clear() {
    board_ = nullptr;
    cells_.clear();
}

eng::Vec2 HexBoardView::centre(CellPos p) const {
    const Point c = geometry_.centre(p);
    return {c.x, c.y};
}

// The test for an empty cells_ matters after clear, when geometry_ still accepts the old cells but
// there are no slots left to index.
const HexBoardView::CellWidgets* HexBoardView::widgetsAt(CellPos p) const {
    const int n = geometry_.n;
    if (!isHexCell(n, p) || cells_.empty()) return nullptr;
    return &cells_[static_cast<size_t>(p.x * n + p.y)];
}

eng::Node* HexBoardView::cellImageAt(CellPos p) const {
    const CellWidgets* w = widgetsAt(p);
    return w ? w->cellImage : nullptr;
}
eng::Node* HexBoardView::dotAt(CellPos p) const {
    const CellWidgets* w = widgetsAt(p);
    return w ? w->dot : nullptr;
}
eng::Node* HexBoardView::tintAt(CellPos p) const {
    const CellWidgets* w = widgetsAt(p);
    return w ? w->tint : nullptr;
}
eng::Node* HexBoardView::segmentAt(CellPos p) const {
    const CellWidgets* w = widgetsAt(p);
    return w ? w->segment : nullptr;
}

// Redraws from scratch in two passes. The first sets the tints and hides all segments, so a path
// that was cut or erased leaves nothing behind; the second shows the segments that the current
// paths need.
void HexBoardView::show(const HexagonConnectModel& model) {
    const int n = geometry_.n;
    const std::vector<CellView>& views = model.cellViews();
    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) {
            const CellWidgets* w = widgetsAt({x, y});
            if (w == nullptr) continue;
            const size_t i = static_cast<size_t>(x * n + y);
            // The views share the index x * n + y. A list shorter than the board, such as that of
            // a model without a level, counts as no tint.
            const CellView* v = i < views.size() ? &views[i] : nullptr;
            const bool tinted = v != nullptr && v->tintColour != kNoColour;
            w->tint->setVisible(tinted);
            if (tinted) w->tint->setColor(toColor(getColorByType(v->tintColour)));
            w->segment->setVisible(false);
        }
    }
    for (const auto& [colour, path] : model.getDrawnPaths()) {
        // Starts at 1 because the first cell has no previous cell to reach: a path of 4 cells
        // shows at most 3 segments, on its second, third and fourth cells.
        for (size_t k = 1; k < path.size(); ++k) {
            const CellWidgets* w = widgetsAt(path[k]);
            const size_t i = static_cast<size_t>(path[k].x * n + path[k].y);
            // The path and the cell's view must agree: a segment stays hidden unless the view
            // marks it shown in this path's colour.
            if (w == nullptr || i >= views.size() || !views[i].segmentShown ||
                views[i].segmentColour != colour)
                continue;
            const Point here = geometry_.centre(path[k]);
            const Point previous = geometry_.centre(path[k - 1]);
            // The cast holds because build stores a Layout in this slot; it has to change if the
            // widget type does.
            auto* segment = static_cast<eng::ui::Layout*>(w->segment);
            const eng::Color3B c = toColor(getColorByType(views[i].segmentColour));
            segment->setBackGroundColor(c);
            // Keeps the width and sets the height to the distance between the two centres: an
            // offset of 30 across and 40 up gives a length of 50.
            segment->setContentSize(
                {segment->getContentSize().width, std::hypot(here.x - previous.x, here.y - previous.y)});
            segment->setRotation(HexGeometry::segmentRotation(here, previous));
            if (eng::Node* cap = segment->getChildByTag(kCap)) cap->setColor(c);
            segment->setVisible(true);
        }
    }
}

void HexBoardView::pulseDot(CellPos dot) {
    // The qualifier is needed: inside the class the plain name finds this member and not the free
    // function. dotScale_ goes along because build gave the dots that scale rather than 1.
    colorlink::pulseDot(dotAt(dot), dotScale_);
}

void HexBoardView::completionRipple(CellPos at, int colour) {
    rippleFrom(board_, dotAt(at), colour);
    settleDot(at);
}

void HexBoardView::settleDot(CellPos at) {
    colorlink::settleDot(dotAt(at), dotScale_);
}

void HexBoardView::addHintMarker(CellPos at) {
    if (widgetsAt(at) == nullptr) return;
    colorlink::addHintMarker(board_, centre(at), cellSize_);
}

// Lays a temporary red hexagon over each listed cell instead of recolouring its own widgets, so no
// earlier colour has to be put back afterwards.
void HexBoardView::blinkEmptyCells(const std::vector<CellPos>& cells) {
    if (board_ == nullptr) return;
    for (CellPos p : cells) {
        if (widgetsAt(p) == nullptr) continue;
        auto* mark = eng::Sprite::create(kFront);
        mark->setScale(geometry_.scale);
        mark->setColor(kMistakeRed);
        mark->setPosition(centre(p));
        board_->addChild(mark, 6);
        blinkAndRemove(mark);
    }
}

}  // namespace colorlink
