/*
 * Draws what surrounds the grid of a wrap board and keeps it up to date. build adds the fixed
 * parts to the board node once: bars, gap markers, corners, dot arrows and a hidden partner
 * circle. show then swaps the squares and strips at each refresh and sets which arrows are
 * visible, while showPartner and hidePartner follow the finger. The nodes hang on the board node
 * and this class keeps plain pointers to those it must change later, so build has to come before
 * show has any effect.
 */
#include "puzzles/line/colorlink/view/wrap_ring_view.h"

#include <algorithm>

#include "engine/actions/composite_actions.h"
#include "engine/actions/interval_actions.h"
#include "engine/nodes/sprite.h"
#include "engine/ui/layout.h"
#include "puzzles/line/colorlink/connect_colours.h"

namespace colorlink {

namespace {

constexpr const char* kArrow = "gmqz_line05.png";
constexpr const char* kCircle = "gmqz_line01.png";
constexpr const char* kCap = "gmqz_line17.png";
constexpr const char* kDotLine = "Game_Default/qz_line_dotline.png";
constexpr const char* kCorner = "Game_Default/qz_line_frame_2.png";
constexpr const char* kSquare = "Game_Default/qz_line_colorSquare.png";
constexpr const char* kFade = "Game_Default/qz_line_fadeout.png";
constexpr float kBar = 10;

eng::Color3B toColor(Rgb c) {
    return eng::Color3B{c.r, c.g, c.b};
}

// The anchor decides which point of the bar setPosition places: {0.5, 0} centres it on a vertical
// edge and lets it grow upwards, {0, 0.5} centres it on a horizontal edge and lets it grow to the
// right.
eng::Node* solidBar(eng::Size size, eng::Color3B colour, eng::Vec2 anchor) {
    auto* bar = eng::ui::Layout::create();
    bar->setContentSize(size);
    bar->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    bar->setBackGroundColor(colour);
    bar->setAnchorPoint(anchor);
    return bar;
}

// A wrapping row or column leaves a gap in the bars along it; the marker stands where a run of
// gaps starts and where the frame starts again after it.
std::vector<int> markerSteps(const std::vector<bool>& gap) {
    // Returns the indices where the gap state changes. For {no, yes, yes, no, yes} that is 1, 3
    // and 4. A run that reaches the last index gets no closing entry, as the board ends there.
    std::vector<int> out;
    bool inGap = false;
    for (int i = 0; i < static_cast<int>(gap.size()); ++i) {
        if (gap[static_cast<size_t>(i)] != inGap) {
            out.push_back(i);
            inGap = !inGap;
        }
    }
    return out;
}

}  // namespace

// Forgets the pointers of an earlier build but does not remove its nodes, so the board passed in
// should not still hold them. board_ and geometry_ are set first because the helpers read them.
void WrapRingView::build(eng::Node* board, const WrapGeometry& geometry, const WrapConnectModel& model,
                         eng::Color3B gridColour, float dotScale) {
    board_ = board;
    geometry_ = geometry;
    arrows_.clear();
    ringNodes_.clear();
    buildBars(model, gridColour);
    buildCorners(gridColour);
    for (const RingCopy& copy : model.getVirtualCells()) {
        const ModeConnectpieceData* cell = model.getModeConnectpieceDataByPos(copy.cell);
        // Ring copies exist for plain wrap cells too; only those of dots get an arrow.
        if (cell == nullptr || !cell->isDot) continue;
        const Point at = geometry_.centre(copy.ring);
        auto* shadow = eng::Sprite::createWithSpriteFrameName(kArrow);
        shadow->setColor(toColor(getShadowColorByType(cell->colour)));
        shadow->setPosition(at.x, at.y - 5);
        shadow->setScale(dotScale);
        const int n = geometry_.n;
        // The angle follows the side of the ring the copy stands on and matches arrowRotation in
        // the model: 0 on the left, 180 on the right, -90 below, 90 above.
        shadow->setRotation(copy.ring.x == -1   ? 0.0f
                            : copy.ring.x == n  ? 180.0f
                            : copy.ring.y == -1 ? -90.0f
                                                : 90.0f);
        shadow->setOpacity(100);
        auto* main = eng::Sprite::createWithSpriteFrameName(kArrow);
        const eng::Size s = shadow->getContentSize();
        main->setPosition(s.width / 2, s.height / 2 + 5);
        main->setColor(toColor(getColorByType(cell->colour)));
        main->setOpacity(100);
        // The coloured arrow is a child of its shadow, so moving, turning, scaling or hiding the
        // shadow takes both along. That is why arrows_ stores the shadow alone.
        shadow->addChild(main);
        board_->addChild(shadow, 4);
        arrows_.push_back({copy.cell, shadow});
    }
    // One circle serves the whole board. The red is only a starting value, since showPartner sets
    // the path's colour before it makes the circle visible.
    partnerCircle_ = eng::Sprite::createWithSpriteFrameName(kCircle);
    partnerCircle_->setColor(eng::Color3B{255, 0, 0});
    partnerCircle_->setOpacity(60);
    partnerCircle_->setScale(1.4f);
    partnerCircle_->setVisible(false);
    board_->addChild(partnerCircle_, 8);
}

// Drops the pointers without removing nodes from the board. Until the next build, show and
// showPartner return at once.
void WrapRingView::clear() {
    board_ = nullptr;
    arrows_.clear();
    ringNodes_.clear();
    partnerCircle_ = nullptr;
}

void WrapRingView::buildBars(const WrapConnectModel& model, eng::Color3B colour) {
    const int n = geometry_.n;
    const float c = geometry_.cell;
    const float x0 = geometry_.left;
    const float y0 = geometry_.bottom;
    const float side = static_cast<float>(n) * c;
    // Gaps follow the pairs' orientation: a row gapes where it wraps left to right, a column where
    // it wraps bottom to top.
    std::vector<bool> rowGap(static_cast<size_t>(n), false);
    std::vector<bool> colGap(static_cast<size_t>(n), false);
    // Both cells of a pair share the row or column they wrap along, so the first cell is enough to
    // mark it.
    for (const WrapPair& pair : model.getPairs()) {
        if (pair.horizontal)
            rowGap[static_cast<size_t>(pair.first.y)] = true;
        else
            colGap[static_cast<size_t>(pair.first.x)] = true;
    }
    for (int y = 0; y < n; ++y) {
        if (rowGap[static_cast<size_t>(y)]) continue;
        // The first and last bars give up kBar at the board's corners, where buildCorners sets its
        // frames. With n = 5 and cells of 100, row 0 runs from 10 to 100 and row 4 from 400 to 490
        // above the bottom.
        float length = c;
        float rise = 0;
        if (y == 0) {
            length -= kBar;
            rise = kBar;
        }
        if (y == n - 1) length -= kBar;
        // A row wraps on both sides or on neither, so one length and height serve the left and the
        // right edge.
        for (float x : {x0, x0 + side}) {
            eng::Node* bar = solidBar({kBar, length}, colour, {0.5f, 0.0f});
            bar->setPosition(x, y0 + static_cast<float>(y) * c + rise);
            board_->addChild(bar, 8);
        }
    }
    for (int y : markerSteps(rowGap)) {
        const float at = y0 + static_cast<float>(y) * c;
        auto* left = eng::Sprite::create(kDotLine);
        // Anchored by its right end, the left marker reaches outwards from the board; the right
        // marker is anchored by its left end for the same reason. Layer 0 keeps them under the
        // bars on layer 8.
        left->setAnchorPoint({1.0f, 0.5f});
        left->setPosition(x0, at);
        left->setColor(colour);
        board_->addChild(left, 0);
        auto* right = eng::Sprite::create(kDotLine);
        right->setAnchorPoint({0.0f, 0.5f});
        right->setPosition(x0 + side, at);
        right->setColor(colour);
        board_->addChild(right, 0);
    }
    for (int x = 0; x < n; ++x) {
        if (colGap[static_cast<size_t>(x)]) continue;
        float length = c;
        float shift = 0;
        if (x == 0) {
            length -= kBar;
            shift = kBar;
        }
        if (x == n - 1) length -= kBar;
        for (float y : {y0, y0 + side}) {
            eng::Node* bar = solidBar({length, kBar}, colour, {0.0f, 0.5f});
            bar->setPosition(x0 + static_cast<float>(x) * c + shift, y);
            board_->addChild(bar, 8);
        }
    }
    for (int x : markerSteps(colGap)) {
        const float at = x0 + static_cast<float>(x) * c;
        // The marker is turned about its left end on the board's edge, so 90 degrees clockwise
        // sends it down from the bottom edge and -90 sends it up from the top edge. The rect
        // limits its length to one cell, the width of the ring.
        for (auto [y, turn] : {std::pair{y0, 90.0f}, std::pair{y0 + side, -90.0f}}) {
            auto* marker = eng::Sprite::create(kDotLine, eng::Rect{{0, 0}, {c, kBar}});
            marker->setAnchorPoint({0.0f, 0.5f});
            marker->setPosition(at, y);
            marker->setRotation(turn);
            marker->setColor(colour);
            board_->addChild(marker, 0);
        }
    }
}

void WrapRingView::buildCorners(eng::Color3B colour) {
    const float x0 = geometry_.left;
    const float y0 = geometry_.bottom;
    const float side = static_cast<float>(geometry_.n) * geometry_.cell;
    // The frame stands unturned at the top left, and each next corner clockwise adds a quarter
    // turn: 90 top right, 180 bottom right, -90 bottom left.
    const struct {
        float x, y, turn;
    } corners[4] = {{x0, y0, -90}, {x0, y0 + side, 0}, {x0 + side, y0 + side, 90}, {x0 + side, y0, 180}};
    for (const auto& k : corners) {
        auto* corner = eng::Sprite::create(kCorner);
        corner->setPosition(k.x, k.y);
        corner->setRotation(k.turn);
        corner->setColor(colour);
        board_->addChild(corner, 8);
    }
}

// Makes a square scaled to one cell and records it in ringNodes_ so that the next show can remove
// it. The caller still has to place it and add it to the board.
eng::Node* WrapRingView::createVirtualWarpChooseLayer(eng::Color3B colour) {
    auto* square = eng::Sprite::create(kSquare);
    const float w = square->getContentSize().width;
    square->setScale(w > 0 ? geometry_.cell / w : 1.0f);
    square->setAnchorPoint({0.5f, 0.5f});
    square->setColor(colour);
    ringNodes_.push_back(square);
    return square;
}

// Makes a strip one cell long and 53/193 of a cell thick, about 27.5 for a cell of 100. Its anchor
// is the middle of the left end, so show can put that end on a cell's centre and turn the strip
// towards the edge. Like the square, it is recorded for removal and left for the caller to add.
eng::Node* WrapRingView::createVirtualWarpLayout(eng::Color3B colour) {
    auto* strip = eng::Sprite::create(kFade);
    const eng::Size s = strip->getContentSize();
    const float sx = s.width > 0 ? geometry_.cell / s.width : 1.0f;
    strip->setScaleX(sx);
    strip->setScaleY(s.height > 0 ? 53.0f / 193.0f * geometry_.cell / s.height : 1.0f);
    strip->setAnchorPoint({0.0f, 0.5f});
    strip->setColor(colour);
    auto* cap = eng::Sprite::createWithSpriteFrameName(kCap);
    const float ch = cap->getContentSize().height;
    cap->setScale(ch > 0 ? s.height * sx / ch : 1.0f);
    // This is the strip's anchor point, so the cap stays on the cell's centre whatever the strip's
    // rotation.
    cap->setPosition(0, s.height / 2);
    cap->setColor(colour);
    strip->addChild(cap, 0, 1);
    ringNodes_.push_back(strip);
    return strip;
}

void WrapRingView::show(const RingView& ring) {
    if (board_ == nullptr) return;
    // The old nodes must leave the board before the list is cleared, because the list holds the
    // only pointers to them here.
    for (eng::Node* node : ringNodes_) node->removeFromParent();
    ringNodes_.clear();
    // Arrows start visible again at each refresh, so one hidden by a wrap step comes back when
    // that step is gone.
    for (const Arrow& a : arrows_) a.node->setVisible(true);
    for (const RingArrow& a : ring.arrows) {
        if (eng::Node* node = ringArrowAt(a.dot)) node->setVisible(a.shown);
    }
    for (const RingSquare& sq : ring.squares) {
        eng::Node* square = createVirtualWarpChooseLayer(toColor(getColorByType(sq.colour)));
        const Point at = geometry_.centre(sq.copy.ring);
        square->setPosition(at.x, at.y);
        square->setRotation(static_cast<float>(sq.copy.rotation));
        board_->addChild(square, 6);
    }
    for (const FadeStrip& fs : ring.strips) {
        eng::Node* strip = createVirtualWarpLayout(toColor(getColorByType(fs.colour)));
        // Strips start at the centre of a board cell, whereas the squares above are centred on a
        // ring position.
        const Point at = geometry_.centre(fs.cell);
        strip->setPosition(at.x, at.y);
        strip->setRotation(static_cast<float>(fs.rotation));
        board_->addChild(strip, 2);
    }
}

// Keep changes the colour but leaves place, opacity and visibility as they are. Show moves the
// circle by whole cells from the finger: with 5 columns and cells of 100, a shiftX of 5 puts it
// 500 to the right.
void WrapRingView::showPartner(const PartnerCircle& circle, eng::Vec2 location, int colour,
                               std::uint8_t opacity) {
    if (partnerCircle_ == nullptr) return;
    partnerCircle_->setColor(toColor(getColorByType(colour)));
    if (circle.action == PartnerCircleAction::Keep) return;
    if (circle.action == PartnerCircleAction::Hide) {
        hidePartner();
        return;
    }
    partnerCircle_->setPosition(location.x + static_cast<float>(circle.shiftX) * geometry_.cell,
                                location.y + static_cast<float>(circle.shiftY) * geometry_.cell);
    partnerCircle_->setOpacity(opacity);
    // The short swell plays only when the circle appears, not on each move of the finger. Stopping
    // older actions keeps two scalings from running at once, and the last step returns to the 1.4
    // set in build.
    if (!partnerCircle_->isVisible()) {
        partnerCircle_->setVisible(true);
        partnerCircle_->stopAllActions();
        partnerCircle_->runAction(
            eng::Sequence::create(eng::ScaleTo::create(0.15f, 1.6f), eng::ScaleTo::create(0.15f, 1.4f)));
    }
}

void WrapRingView::hidePartner() {
    if (partnerCircle_ != nullptr) partnerCircle_->setVisible(false);
}

eng::Node* WrapRingView::ringArrowAt(CellPos dot) const {
    auto it = std::find_if(arrows_.begin(), arrows_.end(), [&](const Arrow& a) { return a.dot == dot; });
    return it == arrows_.end() ? nullptr : it->node;
}

}  // namespace colorlink
