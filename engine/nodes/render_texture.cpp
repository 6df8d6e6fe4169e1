/*
 * Redirects drawing into a command list by swapping the director's renderer for a recorder, and
 * later turns that list into an image file. begin() remembers the current renderer and installs
 * recorder_, and end() puts the remembered one back. saveToFile() hands the commands and the clear
 * colour to the installed encoder, or writes a solid image. Several textures may be open at once
 * only if they end in reverse order, because each restores the renderer it found.
 */
#include "engine/nodes/render_texture.h"

#include <algorithm>
#include <cmath>

#include "engine/base/director.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/image_writer.h"

namespace eng {

namespace {
RenderTexture::Encoder& encoder() {
    static RenderTexture::Encoder e;
    return e;
}

// Rounds, then clamps: 0.5 becomes 127.5 and so 128, while 1.2 becomes 306 and so 255.
std::uint8_t unit(float v) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(v * 255), 0L, 255L));
}
}  // namespace

RenderTexture::Encoder RenderTexture::setEncoder(Encoder e) {
    Encoder old = std::move(encoder());
    encoder() = std::move(e);
    return old;
}

RenderTexture* RenderTexture::create(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("RenderTexture: size must be positive, got ", width, "x", height);
        width = std::max(1, width);
        height = std::max(1, height);
    }
    auto* r = new RenderTexture(width, height);
    r->autorelease();
    return r;
}

RenderTexture::RenderTexture(int width, int height) : width_(width), height_(height) {
    setContentSize({static_cast<float>(width), static_cast<float>(height)});
}

RenderTexture::~RenderTexture() {
    // Otherwise the director would keep pointing at recorder_, which dies with this object.
    if (active_) end();
}

void RenderTexture::begin() {
    // A second begin() would save recorder_ itself as previous_, and end() could no longer restore
    // the outer renderer.
    if (active_) return;
    active_ = true;
    Director& d = Director::instance();
    previous_ = &d.getRenderer();
    recorder_.beginFrame({static_cast<float>(width_), static_cast<float>(height_)}, {});
    d.setRenderer(&recorder_);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    clear(r, g, b, a);
    begin();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    clearColor_ = {unit(r), unit(g), unit(b), unit(a)};
    recorder_.clear();
}

void RenderTexture::end() {
    if (!active_) return;
    active_ = false;
    Director::instance().setRenderer(previous_);
    previous_ = nullptr;
}

void RenderTexture::visitNode(Node* node) {
    if (!node) return;
    DrawContext ctx;
    // visit() is given the parent's world transform to start from, so a node drawn on its own
    // lands where it would within its tree.
    if (Node* p = node->getParent()) ctx.transform = p->getNodeToWorldTransform();
    node->visit(active_ ? static_cast<Renderer&>(recorder_) : Director::instance().getRenderer(), ctx);
}

bool RenderTexture::saveToFile(const std::string& fileName, Format format, bool isRGBA,
                               SavedCallback callback) {
    std::string path = fileUtils().writablePath() + fileName;
    std::optional<std::string> drawn;
    if (encoder()) drawn = encoder()(recorder_.commands(), width_, height_, clearColor_, format, isRGBA);
    // An encoder that returns nothing is treated like no encoder at all.
    std::string data = drawn                   ? std::move(*drawn)
                       : format == Format::JPG ? encodeSolidJpeg(width_, height_, clearColor_.rgb())
                                               : encodeSolidPng(width_, height_, clearColor_, isRGBA);
    if (!fileUtils().writeFileAtomic(path, data)) {
        logError("RenderTexture: cannot write '", path, "'");
        return false;
    }
    if (callback) {
        // The queued call holds a reference, so the texture lives until the callback has run even
        // if its other owners let go.
        RefPtr<RenderTexture> keep(this);
        Director::instance().runOnMainThread([keep, callback, path] { callback(keep.get(), path); });
    }
    return true;
}

}  // namespace eng
