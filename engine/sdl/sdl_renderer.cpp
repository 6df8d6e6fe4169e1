/*
 * Converts design-space draw commands into textured or plain triangles in target pixels and hands
 * them to SDL_RenderGeometry. Between beginFrame and endFrame, draws pass through toPixel, which
 * applies the viewport and flips y. clips_ holds pixel rectangles already cut to their outer ones,
 * so the last entry is the whole clip in force. While inverted_ is set, draws and clips are stored
 * in it, and the matching popClip sends them through replay once for each visible piece around the
 * hole. Images are cached by path and text lines by size, weight and content.
 */
#include "engine/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace eng::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Text textures kept while unused for this many frames once the cache is large.
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::size_t kTextCacheSoftLimit = 256;

std::uint8_t channel(float v) {
    // Values outside 0 to 1 saturate instead of wrapping in the byte; 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color colourOf(const Color4F& c, std::uint8_t opacity) {
    // Opacity scales alpha alone: alpha 0.5 at opacity 128 gives about 0.251, stored as 64.
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * opacity / 255.0f)};
}

// The scale a node transform applies to lengths (the root of its area scale).
float lengthScale(const AffineTransform& t) {
    // Uneven scales average geometrically: 2 across and 8 up give 4. A mirrored transform has a
    // negative determinant, hence the fabs.
    return std::sqrt(std::fabs(t.a * t.d - t.b * t.c));
}

float cross(Vec2 o, Vec2 a, Vec2 b) {
    // Twice the signed area of o, a, b: positive when they turn counter-clockwise with y up, zero
    // when they lie on one line.
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// An upright rectangle's corners moved to whole pixels. SDL fills such a quad as a rectangle whose
// position and size it cuts to whole pixels apart, so two quads meeting between pixel centres (the
// rows of a nine-slice panel on a frame of fractional scale) left a pixel line between them;
// rounded corners are shared by the neighbours and cover every pixel once. Other shapes keep theirs.
void snapUprightRect(SDL_Vertex* v, std::size_t count) {
    if (count != 4) return;
    for (std::size_t i = 0; i < 4; ++i) {
        const SDL_FPoint a = v[i].position, b = v[(i + 1) % 4].position;
        // One slanted edge is enough to leave the whole quad as it was.
        if (a.x != b.x && a.y != b.y) return;
    }
    // The cut sits a little off the half pixel: edges often fall exactly on one (odd design units
    // at half scale) and then two neighbours' slightly different sums would round apart.
    constexpr float kCut = 0.5f + 1.0f / 64;
    // With the cut at 0.515625, 10.49 and 10.5 both go to 11, while a plain half would send them
    // to 10 and 11.
    for (std::size_t i = 0; i < 4; ++i)
        v[i].position = {std::floor(v[i].position.x + kCut), std::floor(v[i].position.y + kCut)};
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    // Mixed signs mean the point is outside. A point on an edge gives a zero, which counts for
    // neither sign, so it is inside; either winding works.
    return !(neg && pos);
}

// Ear clipping of a simple polygon; triangles as index triples. Degenerate input gives a fan.
std::vector<int> triangulate(const std::vector<Vec2>& pts) {
    const int n = static_cast<int>(pts.size());
    std::vector<int> out;
    if (n < 3) return out;
    float area = 0;
    // The sum is twice the signed area. A negative one means clockwise points, and the ring is
    // then filled backwards so that convex corners have a positive cross below.
    for (int i = 0; i < n; ++i) area += cross({0, 0}, pts[i], pts[(i + 1) % n]);
    std::vector<int> ring(n);
    for (int i = 0; i < n; ++i) ring[i] = area >= 0 ? i : n - 1 - i;
    int guard = n * n;
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        const int m = static_cast<int>(ring.size());
        for (int i = 0; i < m; ++i) {
            int ia = ring[(i + m - 1) % m], ib = ring[i], ic = ring[(i + 1) % m];
            // Reflex and straight corners cannot be ears. If only such corners remain, no ear is
            // found and the fan below takes over.
            if (cross(pts[ia], pts[ib], pts[ic]) <= 0) continue;
            bool empty = true;
            // Corners are told apart by index, not position, so another point lying exactly on a
            // corner still blocks this ear.
            for (int j : ring)
                if (j != ia && j != ib && j != ic && insideTriangle(pts[j], pts[ia], pts[ib], pts[ic])) {
                    empty = false;
                    break;
                }
            if (!empty) continue;
            // The triple holds indices into pts, not into the shrinking ring, so callers can use
            // it with vertices built in the order of pts.
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) break;
    }
    if (ring.size() == 3) {
        out.insert(out.end(), {ring[0], ring[1], ring[2]});
    } else if (ring.size() > 3) {
        // The fan covers what the ring still holds: five points left give the triangles 0-1-2,
        // 0-2-3 and 0-3-4 of the ring.
        for (std::size_t i = 1; i + 1 < ring.size(); ++i)
            out.insert(out.end(), {ring[0], ring[i], ring[i + 1]});
    }
    return out;
}

// Points run counter-clockwise from the right-hand side, and the first is not repeated at the end.
std::vector<Vec2> circle(Vec2 c, float r, int segments) {
    std::vector<Vec2> pts;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, FontLibrary& fonts) : renderer_(renderer), fonts_(fonts) {
    // SDL reads this hint when a texture is created, so it has to be set before the first image or
    // text line is cached.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // Geometry drawn without a texture takes the renderer's draw blend mode, so plain polygons
    // need this for their alpha.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    clearCaches();
}

void SdlRenderer::clearCaches() {
    // Null entries stand for images that failed to load; dropping them as well lets the next draw
    // try the file again.
    for (auto& [path, tex] : images_)
        if (tex) SDL_DestroyTexture(tex);
    images_.clear();
    for (auto& [key, entry] : texts_)
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    texts_.clear();
}

SDL_FPoint SdlRenderer::toPixel(Vec2 p) const {
    // The viewport rectangle is measured from the bottom of the frame, SDL's pixels from the top.
    // With height 720, origin y 0 and scale 2, design y 100 lands at 720 - 200 = 520.
    return {viewport_.rect.origin.x + p.x * viewport_.scale,
            frame_.height - (viewport_.rect.origin.y + p.y * viewport_.scale)};
}

void SdlRenderer::beginFrame(Size frameSize, const Viewport& viewport) {
    frame_ = frameSize;
    viewport_ = viewport;
    ++frame_count_;
    // State left by an earlier frame must go before applyClip, which would otherwise take an old
    // rectangle as the current clip.
    clips_.clear();
    inverted_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    const Rect& r = viewport_.rect;
    // The top edge in SDL's terms: frame height 720, origin y 40 and height 600 give 80.
    SDL_FRect area{r.origin.x, frame_.height - r.origin.y - r.size.height, r.size.width, r.size.height};
    // Copied, not blended, so a transparent clear stays transparent in an offscreen image.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderFillRectF(renderer_, &area);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    applyClip();
}

void SdlRenderer::endFrame() {
    if (inverted_) {
        if (logOnceKey("sdl:unbalanced-clip")) logWarn("renderer: a frame ended inside an inverted clip");
        // What the open clip had stored is discarded undrawn, since only its pop would replay it.
        inverted_.reset();
    }
    if (!clips_.empty()) {
        if (logOnceKey("sdl:unbalanced-clip"))
            logWarn("renderer: a frame ended with ", clips_.size(), " open clips");
        clips_.clear();
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Entries drawn in this frame have age zero and survive, so trimming only touches text this
    // frame did not use.
    trimTextCache();
    if (present_) SDL_RenderPresent(renderer_);
}

SDL_Texture* SdlRenderer::textureOf(const Texture2D& texture) {
    if (texture.isPlaceholder()) return nullptr;
    const std::string& path = texture.getPath();
    // A null result is cached too, so an undecodable file is read and decoded once, not on every
    // draw.
    auto it = images_.find(path);
    if (it != images_.end()) return it->second;
    SDL_Texture* tex = nullptr;
    if (auto bytes = fileUtils().readBytes(path)) {
        // The stream reads straight from bytes, so decoding must finish inside this block. The 1
        // passed to the loader makes it close the stream even on failure.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
        tex = rw ? IMG_LoadTexture_RW(renderer_, rw, 1) : nullptr;
    }
    if (tex) {
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else {
        logMissingAsset("renderer: cannot decode image '", path, "' (", IMG_GetError(),
                        "); drawing a placeholder");
    }
    images_[path] = tex;
    return tex;
}

void SdlRenderer::drawQuad(const QuadCommand& c) {
    if (inverted_) {
        // Kept until the inverted clip closes. The copy is replayed through this same method, by
        // then with inverted_ empty.
        inverted_->commands.emplace_back(c);
        return;
    }
    const Rect& d = c.dest;
    // Node-space corners: top-left, top-right, bottom-right, bottom-left.
    const Vec2 corners[4] = {
        {d.minX(), d.maxY()}, {d.maxX(), d.maxY()}, {d.maxX(), d.minY()}, {d.minX(), d.minY()}};
    // Texture coordinates in the same corner order as above; v grows downwards while node y grows
    // upwards.
    const float us[4] = {0, 1, 1, 0}, vs[4] = {0, 0, 1, 1};
    SDL_Texture* tex = c.texture ? textureOf(*c.texture) : nullptr;
    SDL_Color colour{c.color.r, c.color.g, c.color.b, c.color.a};
    // A texture that cannot be had becomes a plain quad at 200/255 of its colour, so white turns
    // to grey 200. A quad that never had a texture keeps its full colour.
    if (c.texture && !tex)
        colour = {static_cast<Uint8>(colour.r * 200 / 255), static_cast<Uint8>(colour.g * 200 / 255),
                  static_cast<Uint8>(colour.b * 200 / 255), colour.a};
    // Sizes of 1 keep the divisions below valid when there is no texture.
    int tw = 1, th = 1;
    if (tex) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = toPixel(c.transform.apply(corners[i]));
        v[i].color = colour;
        // Flips are applied before the rotated case, so they follow the sprite's own axes and not
        // those of the sheet.
        float u = c.flipX ? 1 - us[i] : us[i], w = c.flipY ? 1 - vs[i] : vs[i];
        const Rect& s = c.source;
        float tx, ty;
        // The sprite lies turned a quarter clockwise in the sheet, while source.size keeps its
        // upright size. For a 30 by 20 sprite at the sheet's origin, the top-left corner reads
        // (20, 0) and the bottom-left reads (0, 0).
        if (c.rotated) {
            tx = s.origin.x + (1 - w) * s.size.height;
            ty = s.origin.y + u * s.size.width;
        } else {
            tx = s.origin.x + u * s.size.width;
            ty = s.origin.y + w * s.size.height;
        }
        v[i].tex_coord = {tx / static_cast<float>(tw), ty / static_cast<float>(th)};
    }
    snapUprightRect(v, 4);
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

const SdlRenderer::TextEntry* SdlRenderer::textOf(const std::string& line, bool bold, int pixelSize) {
    // Bold "Hi" at 24 pixels is stored under "24b|Hi". The letter ends the digits, so a line that
    // starts with a number cannot be mistaken for another size.
    std::string key = std::to_string(pixelSize) + (bold ? "b|" : "r|") + line;
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TextEntry entry;
        if (SDL_Surface* s = fonts_.renderLine(line, bold, pixelSize)) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
            entry.width = s->w;
            entry.height = s->h;
            SDL_FreeSurface(s);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
        // A line that could not be rendered is stored with a null texture and is not tried again
        // while the entry lasts. Pointers to entries survive later insertions, but not an erase.
        it = texts_.emplace(std::move(key), entry).first;
    }
    it->second.lastUsed = frame_count_;
    return it->second.texture ? &it->second : nullptr;
}

void SdlRenderer::trimTextCache() {
    if (texts_.size() <= kTextCacheSoftLimit) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        // An entry last used 120 frames ago stays and one of 121 goes. The cache may remain above
        // the limit if its lines are still in use.
        if (frame_count_ - it->second.lastUsed > kTextKeepFrames) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::drawText(const TextCommand& c) {
    if (inverted_) {
        inverted_->commands.emplace_back(c);
        return;
    }
    const float s = viewport_.scale * lengthScale(c.transform);
    // Written as a negation so that a NaN scale is refused along with zero.
    if (!(s > 0) || c.fontSize <= 0) return;
    const bool bold = FontLibrary::isBold(c.fontName);
    // Glyphs are rendered at the size they have on screen. Font size 15 at scale 1.5 gives 22.5,
    // rounded to 23, and k = 15/23 brings a texture 100 pixels wide back to about 65 node units.
    const int px = std::clamp(static_cast<int>(std::lround(c.fontSize * s)), 1, 512);
    const float k = c.fontSize / static_cast<float>(px);  // node units per text pixel
    const float lh = c.lineHeight > 0 ? c.lineHeight : c.fontSize * 1.2f;
    const std::vector<std::string> single{c.text};
    const std::vector<std::string>& lines = c.lines.empty() ? single : c.lines;
    const float textHeight = lh * static_cast<float>(lines.size());
    // Measured upwards from the bottom of the box. For a box 100 high with two lines of 24,
    // centring gives top = 74, and the lines' middles fall at 62 and 38, evenly about 50.
    float top = c.box.height;
    if (c.vAlign == TextVAlign::Center) top = (c.box.height + textHeight) / 2;
    if (c.vAlign == TextVAlign::Bottom) top = textHeight;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // An empty line draws nothing but still takes its height, because the position comes from
        // the index.
        const TextEntry* e = lines[i].empty() ? nullptr : textOf(lines[i], bold, px);
        if (!e) continue;
        const float w = static_cast<float>(e->width) * k, h = static_cast<float>(e->height) * k;
        float x = 0;
        if (c.hAlign == TextHAlign::Center) x = (c.box.width - w) / 2;
        if (c.hAlign == TextHAlign::Right) x = c.box.width - w;
        const float mid = top - lh * (static_cast<float>(i) + 0.5f);
        QuadCommand q;
        q.source = {0, 0, static_cast<float>(e->width), static_cast<float>(e->height)};
        q.dest = {x, mid - h / 2, w, h};
        q.transform = c.transform;
        // The offset is added before the transform, so a shadow scales and turns with its node.
        auto draw = [&](Color4B colour, Vec2 offset) {
            const Vec2 corners[4] = {{q.dest.minX(), q.dest.maxY()},
                                     {q.dest.maxX(), q.dest.maxY()},
                                     {q.dest.maxX(), q.dest.minY()},
                                     {q.dest.minX(), q.dest.minY()}};
            const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            SDL_Vertex v[4];
            for (int j = 0; j < 4; ++j) {
                v[j].position = toPixel(c.transform.apply(corners[j] + offset));
                v[j].color = {colour.r, colour.g, colour.b, colour.a};
                v[j].tex_coord = uv[j];
            }
            static const int indices[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(renderer_, e->texture, v, 4, indices, 6);
        };
        if (c.shadow.enabled) {
            Color4B sc = c.shadow.color;
            // The shadow fades with the text: alpha 200 under text alpha 128 becomes 100.
            sc.a = static_cast<std::uint8_t>(sc.a * c.color.a / 255);
            draw(sc, c.shadow.offset);
        }
        draw(c.color, {0, 0});
    }
}

void SdlRenderer::fillPolygon(const std::vector<Vec2>& pts, const AffineTransform& t, SDL_Color colour) {
    if (pts.size() < 3 || colour.a == 0) return;
    // Triangulated in node space; the indices stay right because the vertices keep the order of
    // pts.
    std::vector<int> idx = triangulate(pts);
    std::vector<SDL_Vertex> v(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) v[i] = {toPixel(t.apply(pts[i])), colour, {0, 0}};
    snapUprightRect(v.data(), v.size());
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::strokePolyline(const std::vector<Vec2>& pts, bool closed, float width,
                                 const AffineTransform& t, SDL_Color colour) {
    if (pts.size() < 2 || colour.a == 0) return;
    // Widths are in node units; a hairline still covers one pixel.
    const float half = std::max(0.5f, width * viewport_.scale * lengthScale(t) / 2);
    std::vector<SDL_FPoint> px;
    for (Vec2 p : pts) px.push_back(toPixel(t.apply(p)));
    // With only two points, closing would draw the same segment twice.
    if (closed && pts.size() > 2) px.push_back(px.front());
    std::vector<SDL_Vertex> v;
    for (std::size_t i = 0; i + 1 < px.size(); ++i) {
        float dx = px[i + 1].x - px[i].x, dy = px[i + 1].y - px[i].y, len = std::hypot(dx, dy);
        // Repeated points have no direction, and the division below would be by zero.
        if (len <= 0) continue;
        float nx = -dy / len * half, ny = dx / len * half;
        SDL_FPoint a{px[i].x + nx, px[i].y + ny}, b{px[i + 1].x + nx, px[i + 1].y + ny};
        SDL_FPoint c{px[i + 1].x - nx, px[i + 1].y - ny}, d{px[i].x - nx, px[i].y - ny};
        for (SDL_FPoint p : {a, b, c, a, c, d}) v.push_back({p, colour, {0, 0}});
    }
    // Without an index list, SDL takes the vertices three at a time, which is why each segment
    // pushes six.
    if (!v.empty()) SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void SdlRenderer::drawShape(const ShapeCommand& c) {
    if (inverted_) {
        inverted_->commands.emplace_back(c);
        return;
    }
    const SDL_Color fill = colourOf(c.fill, c.opacity), border = colourOf(c.border, c.opacity);
    // Ends here for a textured polygon, so its border is not drawn.
    if (c.texture && c.kind == ShapeKind::Polygon) {
        fillTexturedPolygon(c, fill);
        return;
    }
    switch (c.kind) {
        case ShapeKind::Dot:
            if (!c.points.empty()) fillPolygon(circle(c.points[0], c.radius, 32), c.transform, fill);
            break;
        case ShapeKind::Points:
            for (Vec2 p : c.points) {
                const float r = std::max(c.radius, 0.5f);
                fillPolygon({{p.x - r, p.y - r}, {p.x + r, p.y - r}, {p.x + r, p.y + r}, {p.x - r, p.y + r}},
                            c.transform, fill);
            }
            break;
        case ShapeKind::Segment:
            if (c.points.size() >= 2) {
                // The radius is half the thickness, so the round caps below match the stroke's
                // width.
                strokePolyline(c.points, false, c.radius * 2, c.transform, border);
                fillPolygon(circle(c.points[0], c.radius, 16), c.transform, border);
                fillPolygon(circle(c.points[1], c.radius, 16), c.transform, border);
            }
            break;
        case ShapeKind::Line:
            strokePolyline(c.points, c.closed, c.borderWidth, c.transform, border);
            break;
        case ShapeKind::Polygon:
        case ShapeKind::Circle:
            fillPolygon(c.points, c.transform, fill);
            if (c.borderWidth > 0) strokePolyline(c.points, true, c.borderWidth, c.transform, border);
            break;
    }
}

void SdlRenderer::applyClip() {
    const SDL_Rect rect = currentClip();
    SDL_RenderSetClipRect(renderer_, &rect);
}

// Nothing is drawn outside the design area: the letter-box bars stay clear, as a show-all viewport
// keeps them, whatever a node reaches beyond the design's edges.
SDL_Rect SdlRenderer::currentClip() const {
    if (!clips_.empty()) return clips_.back();
    const Rect& r = viewport_.rect;
    // Edges are rounded first and the size taken from them: 10.4 to 20.6 gives 10 to 21, width 11,
    // where rounding the width alone would give 10.
    const int x0 = static_cast<int>(std::lround(r.origin.x)), x1 = static_cast<int>(std::lround(r.maxX()));
    const int y0 = static_cast<int>(std::lround(frame_.height - r.maxY()));
    const int y1 = static_cast<int>(std::lround(frame_.height - r.origin.y));
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_Rect SdlRenderer::pixelRect(const ClipCommand& c) const {
    // Rotated clips clip to their bounds.
    Rect r = c.transform.applyToRect(c.rect);
    // The top-left pixel comes from the largest y, because toPixel flips the axis.
    SDL_FPoint tl = toPixel({r.minX(), r.maxY()}), br = toPixel({r.maxX(), r.minY()});
    int x0 = static_cast<int>(std::lround(tl.x)), y0 = static_cast<int>(std::lround(tl.y));
    int x1 = static_cast<int>(std::lround(br.x)), y1 = static_cast<int>(std::lround(br.y));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlRenderer::pushClip(const ClipCommand& c) {
    if (inverted_) {
        inverted_->commands.emplace_back(c);
        // Counts nested clips, so popClip can tell their ends from the end of the inverted clip
        // itself.
        ++inverted_->depth;
        return;
    }
    if (c.inverted) {
        // The clip stack is left alone here. Everything up to the matching pop is stored, so
        // popClip finds the same outer clip as at this point.
        inverted_ = std::make_unique<Inverted>();
        inverted_->clip = c;
        return;
    }
    // Without an overlap an empty rectangle is still pushed, so the matching popClip removes this
    // entry and not an outer one.
    SDL_Rect rect = pixelRect(c), outer = currentClip(), both;
    if (SDL_IntersectRect(&rect, &outer, &both))
        rect = both;
    else
        rect = {rect.x, rect.y, 0, 0};
    clips_.push_back(rect);
    applyClip();
}

void SdlRenderer::popClip() {
    if (inverted_ && inverted_->depth > 0) {
        inverted_->commands.emplace_back(ClipPop{});
        --inverted_->depth;
        return;
    }
    if (inverted_) {
        // Moved out first, so inverted_ is empty during the replay; otherwise the draws would be
        // stored again instead of drawn.
        std::unique_ptr<Inverted> done = std::move(inverted_);
        const SDL_Rect hole = pixelRect(done->clip), e = currentClip();
        const int holeBottom = hole.y + hole.h, holeRight = hole.x + hole.w;
        // Full-width strips above and below the hole, then the pieces to its left and right. For
        // an area of 100 by 100 and a hole at (40, 30) of 20 by 10, they are 100 by 30, 100 by 60,
        // 40 by 10 and 40 by 10.
        const SDL_Rect around[4] = {{e.x, e.y, e.w, hole.y - e.y},
                                    {e.x, holeBottom, e.w, e.y + e.h - holeBottom},
                                    {e.x, hole.y, hole.x - e.x, hole.h},
                                    {holeRight, hole.y, e.x + e.w - holeRight, hole.h}};
        for (const SDL_Rect& part : around) {
            SDL_Rect inside;
            // A hole reaching past the area gives strips of no or negative size, which are
            // skipped, or strips that stick out, which are cut back.
            if (part.w <= 0 || part.h <= 0 || !SDL_IntersectRect(&part, &e, &inside)) continue;
            // Pushed on the stack, so clips nested in the stored commands are cut to this piece as
            // well.
            clips_.push_back(inside);
            applyClip();
            replay(done->commands);
            clips_.pop_back();
        }
        applyClip();
        return;
    }
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderer::replay(const std::vector<DrawCommand>& commands) {
    for (const DrawCommand& command : commands) {
        std::visit(
            [this](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                // The last branch takes whatever is not named here as a clip's end, so a new
                // command type needs its own branch.
                if constexpr (std::is_same_v<T, QuadCommand>)
                    drawQuad(c);
                else if constexpr (std::is_same_v<T, TextCommand>)
                    drawText(c);
                else if constexpr (std::is_same_v<T, ShapeCommand>)
                    drawShape(c);
                else if constexpr (std::is_same_v<T, ClipCommand>)
                    pushClip(c);
                else
                    popClip();
            },
            command);
    }
}

void SdlRenderer::fillTexturedPolygon(const ShapeCommand& c, SDL_Color colour) {
    if (c.points.size() < 3) return;
    SDL_Texture* tex = textureOf(*c.texture);
    if (!tex) {
        fillPolygon(c.points, c.transform,
                    {static_cast<Uint8>(colour.r * 200 / 255), static_cast<Uint8>(colour.g * 200 / 255),
                     static_cast<Uint8>(colour.b * 200 / 255), colour.a});
        return;
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const Rect& d = c.textureDest;
    const Rect& s = c.textureSource;
    std::vector<SDL_Vertex> v(c.points.size());
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        const Vec2 p = c.points[i];
        // Where the point sits in the destination: u across, w down.
        const float u = d.size.width > 0 ? (p.x - d.minX()) / d.size.width : 0;
        const float w = d.size.height > 0 ? (d.maxY() - p.y) / d.size.height : 0;
        float tx, ty;
        // The same quarter turn as in drawQuad; the two must change together.
        if (c.textureRotated) {
            tx = s.origin.x + (1 - w) * s.size.height;
            ty = s.origin.y + u * s.size.width;
        } else {
            tx = s.origin.x + u * s.size.width;
            ty = s.origin.y + w * s.size.height;
        }
        v[i] = {toPixel(c.transform.apply(p)),
                colour,
                {tx / static_cast<float>(tw), ty / static_cast<float>(th)}};
    }
    std::vector<int> idx = triangulate(c.points);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

}  // namespace eng::sdl
