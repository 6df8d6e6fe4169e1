#include "app/runner/screen_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <variant>

#include "app/runner/scene_tree.h"
#include "engine/base/node.h"
#include "engine/base/viewport.h"
#include "engine/nodes/font_metrics.h"
#include "engine/nodes/label.h"
#include "engine/nodes/progress_timer.h"
#include "engine/render/recording_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/scroll_view.h"

namespace {

using eng::Rect;

// Slack for edges that meet exactly, in design units.
constexpr float kSlack = 1;
// Rectangles overlap when they share more than this, in design units, both ways.
constexpr float kOverlap = 2;
// An icon's frame has a clear margin round its glyph: a text must reach this far into it to overlap.
constexpr float kIconOverlap = 16;
// An image over this share of its button is a glow or a frame, not an icon a text could hide.
constexpr float kIconGlowShare = 0.8f;
// Share of a text's pixels that may stand on a poorer background (edges of a panel behind it).
constexpr double kTextLowShare = 0.1;
// Share of an icon's changed pixels that must reach the ratio (its core, not its soft edge).
constexpr double kIconCoreShare = 0.1;
// Share of a picture's pixels at either end left out of its inner contrast (soft edges).
constexpr double kPictureEdgeShare = 0.03;
// A pixel belongs to an icon when a channel changes by more than this without the icon.
constexpr int kInkDelta = 12;
// What a popup's dim or a full-screen cover hides: an image drawn later over at least this share of
// the design area with at least this opacity covers what it lies over (the player is not meant to
// read it now).
constexpr float kCoverShare = 0.5f;
constexpr std::uint8_t kCoverOpacity = 77;
// An opaque image drawn later over this share of what shows of a text or button hides it.
constexpr std::uint8_t kOpaque = 200;
constexpr float kHiddenShare = 0.5f;

// A picture drawn with its sides scaled apart by more than this is squashed.
constexpr float kSquash = 1.1f;
// A picture this thin or thinner, in pixels, is a strip made to be stretched (a bar, a line).
constexpr float kStripSide = 8;
// A picture this many times as long as it is wide is a bar.
constexpr float kBarShape = 3;

// Relative luminance of an 0xRRGGBBAA colour (alpha ignored), 0 to 1.
double luminance(std::uint32_t rgba);

bool contains(const Rect& outer, const Rect& inner) {
    return inner.minX() >= outer.minX() - kSlack && inner.maxX() <= outer.maxX() + kSlack &&
           inner.minY() >= outer.minY() - kSlack && inner.maxY() <= outer.maxY() + kSlack;
}

std::optional<Rect> intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.minX(), b.minX()), x1 = std::min(a.maxX(), b.maxX());
    const float y0 = std::max(a.minY(), b.minY()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect unite(const Rect& a, const Rect& b) {
    const float x0 = std::min(a.minX(), b.minX()), x1 = std::max(a.maxX(), b.maxX());
    const float y0 = std::min(a.minY(), b.minY()), y1 = std::max(a.maxY(), b.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

float area(const Rect& r) {
    return r.size.width * r.size.height;
}

std::string rectText(const Rect& r) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.0f,%.0f)-(%.0f,%.0f)", r.minX(), r.minY(), r.maxX(), r.maxY());
    return buf;
}

std::string colourText(std::uint32_t rgba) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%06X", rgba >> 8);
    return buf;
}

std::string ratioText(double r) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f:1", r);
    return buf;
}

std::string quotedText(const std::string& text) {
    std::string out = "text \"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

float lengthScale(const eng::AffineTransform& t) {
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

// A button: a ui::Button, or an image view that takes taps (tabs, rings, round icons).
bool isButton(const eng::Node* node) {
    if (dynamic_cast<const eng::ui::Button*>(node)) return true;
    const auto* image = dynamic_cast<const eng::ui::ImageView*>(node);
    return image && image->isTouchEnabled();
}

// Whether what a node draws carries game state: the role the node or its nearest marked ancestor
// was given, else the node kinds that show state by what they are (progress bars and timers).
bool carriesState(const eng::Node* node) {
    if (node && node->getDrawRole() == eng::DrawRole::Inherit &&
        (dynamic_cast<const eng::ui::LoadingBar*>(node) || dynamic_cast<const eng::ProgressTimer*>(node)))
        return true;
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (n->getDrawRole() == eng::DrawRole::State) return true;
        if (n->getDrawRole() == eng::DrawRole::Decoration) return false;
    }
    return false;
}

bool isDecoration(const eng::Node* node) {
    for (const eng::Node* n = node; n; n = n->getParent()) {
        if (n->getDrawRole() == eng::DrawRole::State) return false;
        if (n->getDrawRole() == eng::DrawRole::Decoration) return true;
    }
    return false;
}

// The rectangle a draw-node primitive covers, in design units.
std::optional<Rect> shapeRect(const eng::ShapeCommand& c) {
    if (c.points.empty()) return std::nullopt;
    float x0 = c.points[0].x, x1 = x0, y0 = c.points[0].y, y1 = y0;
    for (const eng::Vec2& p : c.points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    float grow = 0;
    if (c.kind == eng::ShapeKind::Dot || c.kind == eng::ShapeKind::Circle ||
        c.kind == eng::ShapeKind::Segment)
        grow = c.radius;
    if (c.kind != eng::ShapeKind::Dot) grow = std::max(grow, c.borderWidth / 2);
    const Rect r =
        c.transform.applyToRect(Rect(x0 - grow, y0 - grow, x1 - x0 + 2 * grow, y1 - y0 + 2 * grow));
    if (r.size.width <= 0 || r.size.height <= 0) return std::nullopt;
    return r;
}

const eng::Node* buttonOf(const eng::Node* node) {
    for (const eng::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (isButton(n)) return n;
    return nullptr;
}

// The button's own images are its protected children (a button's three states, an image view's
// picture); what else it holds is its caption and icons.
bool isButtonImage(const eng::Node* button, const eng::Node* node) {
    return node->getParent() == button &&
           std::find(button->getProtectedChildren().begin(), button->getProtectedChildren().end(), node) !=
               button->getProtectedChildren().end();
}

// What a node drew, merged over its commands: its rectangle in design units, the clip it was drawn
// under, and where it came in the frame.
// `clip` is everything that limits where a node shows (scrolling lists too); `cut` the clips that
// must hold it whole, with `clipNode` the innermost of them.
struct Drawn {
    const eng::Node* node = nullptr;
    Rect rect;
    std::optional<Rect> clip;
    std::optional<Rect> cut;
    const eng::Node* clipNode = nullptr;
    int order = 0;
    std::uint8_t opacity = 0;
};

struct TextItem {
    const eng::Label* node = nullptr;
    std::vector<Rect> lines;  // each line's em box in design units
    Rect ink;
    std::optional<Rect> clip;
    std::optional<Rect> cut;
    const eng::Node* clipNode = nullptr;
    eng::Color4B colour;
    float size = 0;  // design units
    int order = 0;
    bool readable = false;  // meets its contrast (or contrast is not measured)
};

// The em box of every line as the renderer places it (same alignment arithmetic), in node space.
std::vector<Rect> lineBoxes(const eng::TextCommand& c) {
    std::vector<Rect> out;
    const float lh = c.lineHeight > 0 ? c.lineHeight : c.fontSize * 1.2f;
    const std::vector<std::string> single{c.text};
    const std::vector<std::string>& lines = c.lines.empty() ? single : c.lines;
    const float textHeight = lh * static_cast<float>(lines.size());
    float top = c.box.height;
    if (c.vAlign == eng::TextVAlign::Center) top = (c.box.height + textHeight) / 2;
    if (c.vAlign == eng::TextVAlign::Bottom) top = textHeight;
    const eng::FontMetrics& metrics = eng::fontMetrics();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        float w = 0;
        for (char32_t cp : eng::decodeUtf8(lines[i])) w += metrics.advance(cp, c.fontName, c.fontSize);
        if (lines[i].find_first_not_of(" \t") == std::string::npos || w <= 0) continue;
        float x = 0;
        if (c.hAlign == eng::TextHAlign::Center) x = (c.box.width - w) / 2;
        if (c.hAlign == eng::TextHAlign::Right) x = c.box.width - w;
        const float mid = top - lh * (static_cast<float>(i) + 0.5f);
        out.emplace_back(x, mid - c.fontSize / 2, w, c.fontSize);
    }
    return out;
}

// How a node drew its picture: the number of quads (a nine-slice draws nine), and for the last the
// size of its picture and the size it was drawn at.
struct Picture {
    int quads = 0;
    eng::Size source;  // its picture's pixels
    eng::Size shown;   // the size it is drawn at, in design units
};

class Checker {
  public:
    Checker(eng::Size design, eng::Size frame)
        : design_(design),
          frame_(frame),
          viewport_(eng::showAllViewport(frame, design)),
          area_(0, 0, design.width, design.height) {}

    void record(eng::Node* scene) {
        eng::RecordingRenderer rec;
        rec.beginFrame(frame_, viewport_);
        scene->visit(rec, eng::DrawContext{});
        rec.endFrame();
        struct Clip {
            std::optional<Rect> rect;  // nothing: an inverted clip, which hides only an inside
            const eng::Node* node;
        };
        std::vector<Clip> clips;
        struct ClipState {
            std::optional<Rect> all, cut;
            const eng::Node* cutNode = nullptr;
        };
        auto meet = [](std::optional<Rect>& into, const Rect& r) {
            if (!into) {
                into = r;
            } else {
                auto both = intersection(*into, r);
                into = both ? *both : Rect(into->origin, eng::Size());
            }
        };
        auto currentClip = [&]() {
            ClipState state;
            for (const Clip& c : clips) {
                if (!c.rect) continue;
                meet(state.all, *c.rect);
                // A scrolling list shows rows partly scrolled out at its edges; only other clips cut.
                if (dynamic_cast<const eng::ui::ScrollView*>(c.node)) continue;
                meet(state.cut, *c.rect);
                state.cutNode = c.node;
            }
            return state;
        };
        int order = 0;
        for (const eng::DrawCommand& command : rec.commands()) {
            ++order;
            if (const auto* q = std::get_if<eng::QuadCommand>(&command)) {
                if (q->color.a == 0 || q->dest.size.width <= 0 || q->dest.size.height <= 0 || !q->node)
                    continue;
                const Rect r = q->transform.applyToRect(q->dest);
                const ClipState clip = currentClip();
                Picture& pic = pictures_[q->node];
                ++pic.quads;
                if (q->texture && q->source.size.width > 0 && q->source.size.height > 0) {
                    const eng::AffineTransform& m = q->transform;
                    pic.source = q->source.size;
                    pic.shown = {q->dest.size.width * std::hypot(m.a, m.b),
                                 q->dest.size.height * std::hypot(m.c, m.d)};
                }
                auto it = drawnIndex_.find(q->node);
                if (it == drawnIndex_.end()) {
                    drawnIndex_[q->node] = drawn_.size();
                    drawn_.push_back({q->node, r, clip.all, clip.cut, clip.cutNode, order, q->color.a});
                } else {
                    drawn_[it->second].rect = unite(drawn_[it->second].rect, r);
                }
            } else if (const auto* t = std::get_if<eng::TextCommand>(&command)) {
                const auto* label = dynamic_cast<const eng::Label*>(t->node);
                if (!label || t->color.a == 0) continue;
                TextItem item;
                item.node = label;
                for (const Rect& box : lineBoxes(*t)) item.lines.push_back(t->transform.applyToRect(box));
                if (item.lines.empty()) continue;
                item.ink = item.lines.front();
                for (const Rect& l : item.lines) item.ink = unite(item.ink, l);
                const ClipState clip = currentClip();
                item.clip = clip.all;
                item.cut = clip.cut;
                item.clipNode = clip.cutNode;
                item.colour = t->color;
                item.size = t->fontSize * lengthScale(t->transform);
                item.order = order;
                // A text wholly outside the design area or its clip is not on screen at all.
                if (!intersection(item.ink, area_)) continue;
                if (item.clip && !intersection(item.ink, *item.clip)) continue;
                texts_.push_back(std::move(item));
            } else if (const auto* sh = std::get_if<eng::ShapeCommand>(&command)) {
                const std::optional<Rect> r = shapeRect(*sh);
                if (!r || !sh->node || sh->opacity == 0 || !carriesState(sh->node)) continue;
                const ClipState clip = currentClip();
                auto it = shapeIndex_.find(sh->node);
                if (it == shapeIndex_.end()) {
                    shapeIndex_[sh->node] = shapes_.size();
                    shapes_.push_back({sh->node, *r, clip.all, clip.cut, clip.cutNode, order, sh->opacity});
                } else {
                    shapes_[it->second].rect = unite(shapes_[it->second].rect, *r);
                }
            } else if (const auto* c = std::get_if<eng::ClipCommand>(&command)) {
                if (c->inverted)
                    clips.push_back({std::nullopt, c->node});
                else
                    clips.push_back({c->transform.applyToRect(c->rect), c->node});
            } else if (std::holds_alternative<eng::ClipPop>(command)) {
                if (!clips.empty()) clips.pop_back();
            }
        }
        // Texts and buttons under a popup's dim are left out.
        std::vector<const Drawn*> covers;
        for (const Drawn& d : drawn_)
            if (d.opacity >= kCoverOpacity && area(d.rect) >= kCoverShare * area(area_)) covers.push_back(&d);
        auto covered = [&](const Rect& box, int drawnAt) {
            const std::optional<Rect> seen = intersection(box, area_);
            for (const Drawn* c : covers)
                if (c->order > drawnAt && (!seen || contains(c->rect, *seen))) return true;
            return false;
        };
        // So is what a later opaque image (a bar over a scrolled list) hides for the most part.
        auto hidden = [&](const Rect& box, const std::optional<Rect>& clip, int drawnAt) {
            std::optional<Rect> seen = intersection(box, area_);
            if (seen && clip) seen = intersection(*seen, *clip);
            if (!seen) return true;
            for (const Drawn& d : drawn_)
                if (d.order > drawnAt && d.opacity >= kOpaque)
                    if (auto over = intersection(*seen, d.rect);
                        over && area(*over) >= kHiddenShare * area(*seen))
                        return true;
            return false;
        };
        std::erase_if(texts_, [&](const TextItem& t) {
            return covered(t.ink, t.order) || hidden(t.ink, t.clip, t.order);
        });
        // The pictures that carry game state and are on screen: those a popup's dim or a later opaque
        // image (a piece on its cell) hides for the most part are judged by what hides them.
        auto onScreen = [&](const Drawn& d) {
            std::optional<Rect> seen = intersection(d.rect, area_);
            if (seen && d.clip) seen = intersection(*seen, *d.clip);
            return seen && !covered(d.rect, d.order) && !hidden(d.rect, d.clip, d.order);
        };
        for (const Drawn& d : drawn_)
            if (carriesState(d.node) && onScreen(d)) states_.push_back(d);
        for (const Drawn& d : shapes_)
            if (onScreen(d)) states_.push_back(d);
        // Pictures whose shape a player reads keep their aspect: game state, icons, and the picture
        // of a button without a caption (a captioned button stretches to its caption).
        // A caption is a text inside the button or written over it (drawn later, its middle on it).
        std::set<const eng::Node*> captioned;
        for (const TextItem& t : texts_) {
            if (const eng::Node* b = buttonOf(t.node)) captioned.insert(b);
            for (const Drawn& d : drawn_)
                if (isButton(d.node) || (buttonOf(d.node) && isButtonImage(buttonOf(d.node), d.node)))
                    if (t.order > d.order && d.rect.containsPoint({t.ink.midX(), t.ink.midY()}))
                        captioned.insert(isButton(d.node) ? d.node : buttonOf(d.node));
        }
        for (const Drawn& d : drawn_) {
            const auto p = pictures_.find(d.node);
            if (p == pictures_.end() || p->second.quads != 1 || isDecoration(d.node)) continue;
            const eng::Node* b = buttonOf(d.node);
            const bool icon = b && !isButtonImage(b, d.node);
            const bool picture =
                (b && !icon && !captioned.count(b)) || (isButton(d.node) && !captioned.count(d.node));
            if (!carriesState(d.node) && !icon && !picture) continue;
            if (covered(d.rect, d.order) || !intersection(d.rect, area_)) continue;
            squashed_.push_back({&d, p->second});
        }
        scene->walkInDrawOrder([&](eng::Node* n) {
            if (!isButton(n) || !n->isVisibleInTree()) return;
            if (const auto box = buttonBox(n);
                box && !covered(box->rect, box->order) && !hidden(box->rect, box->clip, box->order))
                buttons_.push_back(n);
        });
    }

    void checkGeometry() {
        for (const TextItem& t : texts_) {
            const std::string what = quotedText(t.node->getString());
            checkBounds(t.node, what, t.ink, t.cut, t.clipNode, t.order);
        }
        for (std::size_t i = 0; i < texts_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j) checkOverlap(texts_[i], texts_[j]);
        const std::set<const eng::Node*> shown(buttons_.begin(), buttons_.end());
        for (const TextItem& t : texts_)
            for (const Drawn& d : drawn_) {
                const eng::Node* b = buttonOf(d.node);
                if (!b || !shown.count(b) || isButtonImage(b, d.node)) continue;
                // The image a text is written on (a badge's disc) is not in its way, nor a glow over the
                // whole button.
                if (d.node->getParent() && d.node->getParent()->isAncestorOf(t.node)) continue;
                if (area(d.rect) >= kIconGlowShare * area(buttonBox(b)->rect)) continue;
                // A plate the whole text sits on (a level cell's face) is its ground, not in its way.
                if (contains(d.rect, t.ink)) continue;
                checkIconOverlap(t, d);
            }
        for (const eng::Node* b : buttons_) {
            const Drawn box = *buttonBox(b);
            if (!intersection(box.rect, area_)) continue;
            checkBounds(b, "button", box.rect, box.cut, box.clipNode, box.order);
        }
        for (const auto& [d, pic] : squashed_) checkAspect(*d, pic);
    }

    // Every picture that carries game state against what lies behind it: the scene without texts,
    // and without the picture. A picture drawn on a picture it belongs to (a dot's highlight, a
    // ball's face) is part of that picture: the whole is measured against what lies behind it. A
    // node marked as game state starts a whole of its own (a key on its tile). Wholes that do not
    // overlap are left out together, so a board of cells costs one draw, the dots on them another.
    void checkStates(const ScreenDrawer& draw) {
        if (states_.empty()) return;
        std::set<const eng::Node*> drawing;
        for (const Drawn& d : drawn_) {
            drawing.insert(d.node);
            // An image view or button draws its picture through a protected child: the pictures
            // drawn on it (a wall's connectors, a letter disc's face) belong to it.
            if (const eng::Node* parent = d.node->getParent(); parent && isButtonImage(parent, d.node))
                drawing.insert(parent);
        }
        for (const Drawn& d : shapes_) drawing.insert(d.node);
        auto wholeOf = [&](const eng::Node* n) {
            const eng::Node* whole = n;
            for (const eng::Node* a = n; a && (a == n || carriesState(a)); a = a->getParent()) {
                if (drawing.count(a)) whole = a;
                if (a->getDrawRole() == eng::DrawRole::State) break;
            }
            return whole;
        };
        std::vector<Drawn> wholes;
        std::map<const eng::Node*, std::size_t> wholeIndex;
        std::map<const eng::Node*, std::set<const eng::Node*>> parts;
        for (const Drawn& d : states_) {
            const eng::Node* w = wholeOf(d.node);
            parts[w].insert(d.node);
            auto it = wholeIndex.find(w);
            if (it == wholeIndex.end()) {
                wholeIndex[w] = wholes.size();
                wholes.push_back(d);
                wholes.back().node = w;
            } else {
                Drawn& into = wholes[it->second];
                into.rect = unite(into.rect, d.rect);
                into.order = std::min(into.order, d.order);
            }
        }
        // The parts of a whole that are not themselves game state (a decoration on a piece) go with it.
        for (const Drawn& d : drawn_)
            if (const eng::Node* w = wholeOf(d.node); parts.count(w) && !isDecoration(d.node))
                parts[w].insert(d.node);
        std::set<const eng::Node*> textNodes;
        for (const TextItem& t : texts_) textNodes.insert(t.node);
        ScreenImage with;
        if (!draw([&](const eng::Node* n) { return textNodes.count(n) > 0; }, with)) return;
        std::vector<std::vector<const Drawn*>> groups;
        for (const Drawn& d : wholes) {
            auto apart = [&](const std::vector<const Drawn*>& g) {
                return std::none_of(g.begin(), g.end(), [&](const Drawn* o) {
                    const auto both = intersection(o->rect, d.rect);
                    return both && both->size.width > kOverlap && both->size.height > kOverlap;
                });
            };
            auto g = std::find_if(groups.begin(), groups.end(), apart);
            if (g == groups.end())
                groups.push_back({&d});
            else
                g->push_back(&d);
        }
        for (const std::vector<const Drawn*>& g : groups) {
            std::set<const eng::Node*> nodes;
            for (const Drawn* d : g) nodes.insert(parts[d->node].begin(), parts[d->node].end());
            ScreenImage without;
            if (!draw([&](const eng::Node* n) { return textNodes.count(n) > 0 || nodes.count(n) > 0; },
                      without))
                return;
            for (const Drawn* d : g) measureState(*d, with, without);
        }
    }

    // Contrast of every text against what is drawn behind it (the scene without texts), of every
    // icon against its button (the scene without texts and icons), and, for a button without a
    // caption, within its own picture (a glyph drawn into the button's image; the scene without
    // that picture too).
    void checkContrast(const ScreenDrawer& draw) {
        std::set<const eng::Node*> textNodes, iconNodes, pictureNodes;
        std::set<const eng::Node*> captioned;
        for (const TextItem& t : texts_) {
            textNodes.insert(t.node);
            if (const eng::Node* b = buttonOf(t.node)) captioned.insert(b);
        }
        const std::set<const eng::Node*> shown(buttons_.begin(), buttons_.end());
        for (const Drawn& d : drawn_) {
            const eng::Node* b = buttonOf(d.node);
            if (!b || !shown.count(b)) continue;
            if (!isButtonImage(b, d.node))
                iconNodes.insert(d.node);
            else if (!captioned.count(b))
                pictureNodes.insert(d.node);
        }
        ScreenImage noText, noIcon, noPicture;
        auto in = [](const std::set<const eng::Node*>& set, const eng::Node* n) { return set.count(n) > 0; };
        if (!draw([&](const eng::Node* n) { return in(textNodes, n); }, noText)) return;
        if (iconNodes.empty())
            noIcon = noText;
        else if (!draw([&](const eng::Node* n) { return in(textNodes, n) || in(iconNodes, n); }, noIcon))
            return;
        if (!pictureNodes.empty() && !draw(
                                         [&](const eng::Node* n) {
                                             return in(textNodes, n) || in(iconNodes, n) ||
                                                    in(pictureNodes, n);
                                         },
                                         noPicture))
            return;
        measured_ = true;
        for (TextItem& t : texts_) measureText(t, noText);
        for (const Drawn& d : drawn_) {
            if (iconNodes.count(d.node)) measureIcon(d, noText, noIcon);
            if (pictureNodes.count(d.node)) measurePicture(d, noIcon, noPicture);
        }
    }

    // One fault per button a player cannot make out: no caption that passes and no icon that meets
    // 3:1 against it (decorations on a captioned button do not count).
    void checkButtons() {
        for (const eng::Node* b : buttons_) {
            const Drawn box = *buttonBox(b);
            if (!intersection(box.rect, area_)) continue;
            // A caption is a text inside the button, or one written over it (drawn later, its middle
            // on the button).
            bool caption = false;
            for (const TextItem& t : texts_) {
                const bool over = t.order > box.order && box.rect.containsPoint({t.ink.midX(), t.ink.midY()});
                if ((buttonOf(t.node) == b || over) && (t.readable || !measured_)) caption = true;
            }
            const IconMeasure* best = nullptr;
            bool anyIcon = false;
            for (const auto& [node, m] : icons_)
                if (buttonOf(node) == b && (!best || m.ratio > best->ratio)) best = &m;
            // Without a render only the geometry is checked: a small square button's own picture is
            // taken as its glyph (a close button's cross); a wider one is a frame that needs more.
            const bool glyphButton = box.rect.size.width <= 120 && box.rect.size.height <= 120 &&
                                     box.rect.size.width <= 1.25f * box.rect.size.height &&
                                     box.rect.size.height <= 1.25f * box.rect.size.width;
            if (!measured_)
                for (const Drawn& d : drawn_)
                    if (buttonOf(d.node) == b && (glyphButton || !isButtonImage(b, d.node) ||
                                                  !dynamic_cast<const eng::ui::Button*>(b)))
                        anyIcon = true;
            if (caption || (!measured_ && anyIcon) || (best && best->ratio >= kIconContrast)) continue;
            std::string m = "button " + rectText(box.rect) +
                            " has neither a readable caption nor an icon that meets " +
                            ratioText(kIconContrast);
            if (best) {
                m += " (best icon " + nodePath(best->node) + ": " + ratioText(best->ratio);
                if (best->samples) m += ", " + colourText(best->fg) + " on " + colourText(best->bg);
                m += ")";
            }
            add(b, m);
        }
    }

    std::vector<ScreenFinding> findings() && { return std::move(findings_); }

  private:
    void add(const eng::Node* node, std::string message) {
        findings_.push_back({nodePath(node), std::move(message)});
    }

    const Drawn* drawnOf(const eng::Node* node) const {
        auto it = drawnIndex_.find(node);
        return it == drawnIndex_.end() ? nullptr : &drawn_[it->second];
    }

    // The button's image as drawn (the state it shows); nothing when it draws no image.
    const Drawn* buttonImage(const eng::Node* b) const {
        if (const auto* button = dynamic_cast<const eng::ui::Button*>(b))
            if (const Drawn* d = drawnOf(button->getShownRenderer())) return d;
        for (const eng::Node* n : b->getProtectedChildren())
            if (const Drawn* d = drawnOf(n)) return d;
        return nullptr;
    }

    // Where a button shows: its image, or without one what it holds (an icon on a clear base).
    std::optional<Drawn> buttonBox(const eng::Node* b) const {
        if (const Drawn* image = buttonImage(b)) return *image;
        std::optional<Drawn> box;
        auto add = [&](const Drawn& d) {
            if (!box) {
                box = d;
                box->node = b;
            } else {
                box->rect = unite(box->rect, d.rect);
                box->order = std::min(box->order, d.order);
            }
        };
        for (const Drawn& d : drawn_)
            if (b->isAncestorOf(d.node)) add(d);
        for (const TextItem& t : texts_)
            if (b->isAncestorOf(t.node)) add({t.node, t.ink, t.clip, t.cut, t.clipNode, t.order, t.colour.a});
        return box;
    }

    // What holds a text or button: the nearest button above it, else the topmost image drawn before it
    // under its middle that is at least as large as it (the panel, card or bar it sits on).
    const Drawn* holderOf(const eng::Node* node, const Rect& box, int order) const {
        if (const eng::Node* b = buttonOf(node))
            if (const Drawn* d = buttonImage(b)) return d;
        const eng::Vec2 mid(box.midX(), box.midY());
        const Drawn* best = nullptr;
        for (const Drawn& d : drawn_) {
            if (d.order >= order || area(d.rect) < area(box) || !d.rect.containsPoint(mid)) continue;
            if (d.node == node || node->isAncestorOf(d.node)) continue;
            if (!best || d.order > best->order) best = &d;
        }
        return best;
    }

    void checkBounds(const eng::Node* node, const std::string& what, const Rect& box,
                     const std::optional<Rect>& clip, const eng::Node* clipNode, int order) {
        if (!contains(area_, box))
            add(node, what + " lies partly outside the design area: " + rectText(box) + " not inside " +
                          rectText(area_));
        if (clip && !contains(*clip, box))
            add(node, what + " is cut by the clip of " + nodePath(clipNode) + ": " + rectText(box) +
                          " not inside " + rectText(*clip));
        if (const Drawn* holder = holderOf(node, box, order); holder && !contains(holder->rect, box))
            add(node, what + " sticks out of " + nodePath(holder->node) + ": " + rectText(box) +
                          " not inside " + rectText(holder->rect));
    }

    void checkOverlap(const TextItem& a, const TextItem& b) {
        for (const Rect& la : a.lines)
            for (const Rect& lb : b.lines)
                if (auto both = intersection(la, lb);
                    both && both->size.width > kOverlap && both->size.height > kOverlap) {
                    add(a.node, quotedText(a.node->getString()) + " overlaps the " +
                                    quotedText(b.node->getString()) + " of " + nodePath(b.node) + " by " +
                                    rectText(*both));
                    return;
                }
    }

    void checkIconOverlap(const TextItem& t, const Drawn& icon) {
        for (const Rect& line : t.lines)
            if (auto both = intersection(line, icon.rect);
                both && both->size.width > kIconOverlap && both->size.height > kIconOverlap) {
                add(t.node, quotedText(t.node->getString()) + " overlaps the icon " + nodePath(icon.node) +
                                " by " + rectText(*both));
                return;
            }
    }

    // The pixels of a design rectangle on the image, cut to the image.
    struct PixelBox {
        int x0, y0, x1, y1;
    };
    PixelBox pixelsOf(const Rect& r, const ScreenImage& img) const {
        const float s = viewport_.scale;
        const float ox = viewport_.rect.origin.x, oy = viewport_.rect.origin.y, h = frame_.height;
        PixelBox p{static_cast<int>(std::floor(ox + r.minX() * s)),
                   static_cast<int>(std::floor(h - (oy + r.maxY() * s))),
                   static_cast<int>(std::ceil(ox + r.maxX() * s)),
                   static_cast<int>(std::ceil(h - (oy + r.minY() * s)))};
        p.x0 = std::clamp(p.x0, 0, img.width);
        p.x1 = std::clamp(p.x1, 0, img.width);
        p.y0 = std::clamp(p.y0, 0, img.height);
        p.y1 = std::clamp(p.y1, 0, img.height);
        return p;
    }

    void measureText(TextItem& t, const ScreenImage& behind) {
        const double need = t.size >= kLargeTextSize ? kLargeTextContrast : kTextContrast;
        const double alpha = t.colour.a / 255.0;
        std::vector<std::pair<double, std::uint32_t>> samples;
        for (const Rect& line : t.lines) {
            std::optional<Rect> seen = intersection(line, area_);
            if (seen && t.clip) seen = intersection(*seen, *t.clip);
            if (!seen) continue;
            const PixelBox p = pixelsOf(*seen, behind);
            for (int y = p.y0; y < p.y1; ++y)
                for (int x = p.x0; x < p.x1; ++x) {
                    const std::uint32_t bg = behind.pixels[static_cast<std::size_t>(y) * behind.width + x];
                    auto mix = [&](int shift, std::uint8_t fg) {
                        const double v = alpha * fg + (1 - alpha) * ((bg >> shift) & 0xFF);
                        return static_cast<std::uint32_t>(std::lround(v)) << shift;
                    };
                    const std::uint32_t ink =
                        mix(24, t.colour.r) | mix(16, t.colour.g) | mix(8, t.colour.b) | 0xFF;
                    samples.emplace_back(contrastRatio(ink, bg), bg);
                }
        }
        if (samples.empty()) {
            t.readable = true;
            return;
        }
        const auto at = samples.begin() +
                        static_cast<std::ptrdiff_t>(kTextLowShare * static_cast<double>(samples.size()));
        std::nth_element(samples.begin(), at, samples.end());
        t.readable = at->first >= need;
        if (t.readable) return;
        const std::uint32_t ink = (std::uint32_t{t.colour.r} << 24) | (std::uint32_t{t.colour.g} << 16) |
                                  (std::uint32_t{t.colour.b} << 8) | 0xFF;
        add(t.node, quotedText(t.node->getString()) + " has contrast " + ratioText(at->first) + " (" +
                        colourText(ink) + " on " + colourText(at->second) + "), needs " + ratioText(need));
    }

    void checkAspect(const Drawn& d, const Picture& pic) {
        if (std::min(pic.source.width, pic.source.height) <= kStripSide) return;
        if (pic.shown.width <= 0 || pic.shown.height <= 0) return;
        const float kx = pic.shown.width / pic.source.width, ky = pic.shown.height / pic.source.height;
        // A bar (a picture three or more times as long as it is wide) is made to stretch along its length.
        if (pic.source.height >= kBarShape * pic.source.width && ky >= kx) return;
        if (pic.source.width >= kBarShape * pic.source.height && kx >= ky) return;
        const float squash = std::max(kx, ky) / std::min(kx, ky);
        // Drawn three or more times longer than its shape, a picture is a bar made of it (a path
        // between two cells), not a squashed shape.
        if (squash <= kSquash || squash >= kBarShape) return;
        char buf[160];
        std::snprintf(buf, sizeof buf, "picture of %.0fx%.0f is drawn at %.0fx%.0f: squashed %.2f times",
                      pic.source.width, pic.source.height, pic.shown.width, pic.shown.height, squash);
        add(d.node, buf);
    }

    void measureState(const Drawn& d, const ScreenImage& with, const ScreenImage& without) {
        std::optional<Rect> seen = intersection(d.rect, area_);
        if (seen && d.clip) seen = intersection(*seen, *d.clip);
        if (!seen) return;
        const PixelBox p = pixelsOf(*seen, with);
        if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
        std::vector<std::pair<double, std::pair<std::uint32_t, std::uint32_t>>> samples;
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * with.width + x;
                const std::uint32_t a = with.pixels[i], b = without.pixels[i];
                int delta = 0;
                for (int shift : {24, 16, 8})
                    delta = std::max(delta, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                     static_cast<int>((b >> shift) & 0xFF)));
                if (delta > kInkDelta) samples.push_back({contrastRatio(a, b), {a, b}});
            }
        double ratio = 1;
        std::uint32_t fg, bg;
        if (samples.empty()) {
            // Nothing it draws differs from what lies behind: name the colour in its middle.
            const std::size_t mid =
                static_cast<std::size_t>((p.y0 + p.y1) / 2) * with.width + (p.x0 + p.x1) / 2;
            fg = with.pixels[mid];
            bg = without.pixels[mid];
        } else {
            const auto at = samples.begin() + static_cast<std::ptrdiff_t>(
                                                  (1 - kIconCoreShare) * static_cast<double>(samples.size()));
            std::nth_element(samples.begin(), at, samples.end());
            ratio = at->first;
            fg = at->second.first;
            bg = at->second.second;
        }
        if (ratio >= kStateContrast) return;
        add(d.node, "game-state picture " + rectText(d.rect) + " has contrast " + ratioText(ratio) + " (" +
                        colourText(fg) + " on " + colourText(bg) + ") against what lies behind it, needs " +
                        ratioText(kStateContrast));
    }

    void measureIcon(const Drawn& d, const ScreenImage& with, const ScreenImage& without) {
        std::optional<Rect> seen = intersection(d.rect, area_);
        if (seen && d.clip) seen = intersection(*seen, *d.clip);
        if (!seen) return;
        const PixelBox p = pixelsOf(*seen, with);
        std::vector<std::pair<double, std::pair<std::uint32_t, std::uint32_t>>> samples;
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * with.width + x;
                const std::uint32_t a = with.pixels[i], b = without.pixels[i];
                int delta = 0;
                for (int shift : {24, 16, 8})
                    delta = std::max(delta, std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                                     static_cast<int>((b >> shift) & 0xFF)));
                if (delta > kInkDelta) samples.push_back({contrastRatio(a, b), {a, b}});
            }
        double ratio = 1;
        std::uint32_t fg = 0, bg = 0;
        if (!samples.empty()) {
            const auto at = samples.begin() + static_cast<std::ptrdiff_t>(
                                                  (1 - kIconCoreShare) * static_cast<double>(samples.size()));
            std::nth_element(samples.begin(), at, samples.end());
            ratio = at->first;
            fg = at->second.first;
            bg = at->second.second;
        }
        icons_[d.node] = {d.node, ratio, fg, bg, !samples.empty()};
    }

    // The contrast inside a picture: between its darkest and lightest parts (a glyph on its fill),
    // leaving out the few pixels of its soft edges.
    void measurePicture(const Drawn& d, const ScreenImage& with, const ScreenImage& without) {
        std::optional<Rect> seen = intersection(d.rect, area_);
        if (seen && d.clip) seen = intersection(*seen, *d.clip);
        if (!seen) return;
        const PixelBox p = pixelsOf(*seen, with);
        std::vector<std::pair<double, std::uint32_t>> drawn;
        for (int y = p.y0; y < p.y1; ++y)
            for (int x = p.x0; x < p.x1; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * with.width + x;
                if (with.pixels[i] != without.pixels[i])
                    drawn.emplace_back(luminance(with.pixels[i]), with.pixels[i]);
            }
        if (drawn.empty()) return;
        std::sort(drawn.begin(), drawn.end());
        const auto& lo =
            drawn[static_cast<std::size_t>(kPictureEdgeShare * static_cast<double>(drawn.size()))];
        const auto& hi =
            drawn[static_cast<std::size_t>((1 - kPictureEdgeShare) * static_cast<double>(drawn.size()))];
        const double ratio = (hi.first + 0.05) / (lo.first + 0.05);
        IconMeasure& m = icons_[d.node];
        if (m.node && m.ratio >= ratio) return;
        m = {d.node, ratio, hi.second, lo.second, true};
    }

    eng::Size design_, frame_;
    eng::Viewport viewport_;
    Rect area_;
    std::vector<Drawn> drawn_;
    std::map<const eng::Node*, std::size_t> drawnIndex_;
    std::vector<Drawn> shapes_;  // draw-node primitives of game state, merged per node
    std::map<const eng::Node*, std::size_t> shapeIndex_;
    std::vector<Drawn> states_;  // what carries game state and is on screen
    std::map<const eng::Node*, Picture> pictures_;
    std::vector<std::pair<const Drawn*, Picture>> squashed_;  // candidates for the aspect check
    std::vector<TextItem> texts_;
    std::vector<const eng::Node*> buttons_;
    struct IconMeasure {
        const eng::Node* node = nullptr;
        double ratio = 1;
        std::uint32_t fg = 0, bg = 0;
        bool samples = false;
    };
    std::map<const eng::Node*, IconMeasure> icons_;
    bool measured_ = false;
    std::vector<ScreenFinding> findings_;
};

double linear(std::uint32_t channel) {
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table[channel & 0xFF];
}

double luminance(std::uint32_t rgba) {
    return 0.2126 * linear(rgba >> 24) + 0.7152 * linear(rgba >> 16) + 0.0722 * linear(rgba >> 8);
}

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string nodePath(const eng::Node* node) {
    std::vector<const eng::Node*> chain;
    for (const eng::Node* n = node; n && n->getParent(); n = n->getParent()) chain.push_back(n);
    std::string out;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!out.empty()) out += '/';
        out += nodeClassName(**it);
        if ((*it)->getTag() != eng::Node::kNoTag) out += "#" + std::to_string((*it)->getTag());
        if (!(*it)->getName().empty()) out += "\"" + (*it)->getName() + "\"";
    }
    return out.empty() && node ? nodeClassName(*node) : out;
}

std::vector<ScreenFinding> checkScreen(eng::Node* scene, eng::Size designSize, eng::Size frameSize,
                                       const ScreenDrawer& draw) {
    if (!scene) return {};
    Checker checker(designSize, frameSize);
    checker.record(scene);
    checker.checkGeometry();
    if (draw) {
        checker.checkContrast(draw);
        checker.checkStates(draw);
    }
    checker.checkButtons();
    return std::move(checker).findings();
}
