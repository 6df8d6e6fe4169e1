/*
 * Parses sprite-sheet plists into frames and serves them by name, with a placeholder for unknown
 * names. load() reads the sheet, picks its format and texture, and turns each entry into a frame
 * through geometry(). Each loaded frame is stored twice: frames_ answers lookups, while sheets_
 * remembers what a sheet added so that it can be removed again. A later frame of the same name
 * replaces the earlier one in frames_ only.
 */
#include "engine/nodes/sprite_frame_cache.h"

#include "engine/base/director.h"
#include "engine/nodes/plist.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"
#include "engine/render/texture_cache.h"

namespace eng {

namespace {

// Keeps the trailing slash so a file name can be appended: "ui/a.plist" gives "ui/", and a bare
// "a.plist" gives an empty string.
std::string directoryOf(const std::string& path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "ui.v2/sheet" becomes "ui.v2/sheet.png"
    // and not "ui.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

struct FrameGeometry {
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
};

// A missing key and a value that is not a number both give nullopt, so callers can apply a default
// or reject the entry.
std::optional<float> number(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    if (!v) return std::nullopt;
    auto n = v->asNumber();
    if (!n) return std::nullopt;
    return static_cast<float>(*n);
}

std::optional<Rect> rectAt(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    return v && v->asString() ? parsePlistRect(*v->asString()) : std::nullopt;
}

std::optional<Vec2> pointAt(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    return v && v->asString() ? parsePlistPoint(*v->asString()) : std::nullopt;
}

bool flag(const PlistValue& d, const char* key) {
    const PlistValue* v = d.find(key);
    return v && v->asBool().value_or(false);
}

// Reads one frame entry in the layout of its format: separate numbers in 0, strings under "frame"
// in 1 and 2, and strings under "textureRect" otherwise. Only the rectangle is required. A missing
// offset becomes zero and a missing source size becomes the rectangle's size, as for an untrimmed
// frame.
std::optional<FrameGeometry> geometry(const PlistValue& d, int format) {
    FrameGeometry g;
    if (format == 0) {
        auto x = number(d, "x"), y = number(d, "y"), w = number(d, "width"), h = number(d, "height");
        if (!x || !y || !w || !h) return std::nullopt;
        g.rect = {*x, *y, *w, *h};
        g.offset = {number(d, "offsetX").value_or(0), number(d, "offsetY").value_or(0)};
        g.originalSize = {number(d, "originalWidth").value_or(*w), number(d, "originalHeight").value_or(*h)};
    } else if (format == 1 || format == 2) {
        auto r = rectAt(d, "frame");
        if (!r) return std::nullopt;
        g.rect = *r;
        // Format 1 ignores a "rotated" key even when it is present.
        g.rotated = format == 2 && flag(d, "rotated");
        g.offset = pointAt(d, "offset").value_or(Vec2{});
        auto src = pointAt(d, "sourceSize");
        g.originalSize = src ? Size(src->x, src->y) : r->size;
    } else {
        auto r = rectAt(d, "textureRect");
        if (!r) return std::nullopt;
        g.rect = *r;
        g.rotated = flag(d, "textureRotated");
        g.offset = pointAt(d, "spriteOffset").value_or(Vec2{});
        auto src = pointAt(d, "spriteSourceSize");
        g.originalSize = src ? Size(src->x, src->y) : r->size;
    }
    // A negative origin or size rejects the entry, but a zero size passes.
    if (g.rect.size.width < 0 || g.rect.size.height < 0 || g.rect.origin.x < 0 || g.rect.origin.y < 0)
        return std::nullopt;
    return g;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache* cache = [] {
        auto* c = new SpriteFrameCache();
        // A director reset empties the cache but keeps the object, so references from instance()
        // and the captured pointer stay valid.
        Director::addResetHook([c] { c->removeSpriteFrames(); });
        return c;
    }();
    return *cache;
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return sheets_.count(plist) != 0;
}

// The early returns come before the sheet is registered, so a sheet that failed to read or parse
// can be tried again. Once registered it counts as loaded, even if every entry was skipped.
int SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    if (sheets_.count(plist)) return 0;
    auto text = fileUtils().readText(plist, kMaxDataFileBytes);
    if (!text) {
        logMissingAsset("SpriteFrameCache: cannot read sheet '", plist, "'");
        return 0;
    }
    std::string error;
    auto root = parsePlist(*text, &error);
    const PlistValue* frames = root && root->isDict() ? root->find("frames") : nullptr;
    if (!frames || !frames->isDict()) {
        logWarn("SpriteFrameCache: sheet '", plist, "' is not a frame list", error.empty() ? "" : ": ",
                error);
        return 0;
    }
    int format = 0;
    std::string texturePath;
    if (const PlistValue* meta = root->find("metadata"); meta && meta->isDict()) {
        format = static_cast<int>(number(*meta, "format").value_or(0));
        // The first non-empty name wins, so "realTextureFileName" takes precedence over
        // "textureFileName".
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            const PlistValue* v = meta->find(key);
            if (v && v->asString() && !v->asString()->empty()) {
                texturePath = directoryOf(plist) + *v->asString();
                break;
            }
        }
    }
    if (format < 0 || format > 3) {
        logWarn("SpriteFrameCache: sheet '", plist, "' has unknown format ", format);
        return 0;
    }
    // The caller's path replaces the one from the metadata and is used as given, without the
    // plist's folder in front.
    if (textureFile) texturePath = *textureFile;
    if (texturePath.empty()) texturePath = withPngExtension(plist);
    Texture2D* texture = TextureCache::instance().addImage(texturePath);

    Sheet& sheet = sheets_[plist];
    int added = 0, skipped = 0;
    for (const auto& [name, entry] : frames->dict) {
        std::optional<FrameGeometry> g = entry.isDict() ? geometry(entry, format) : std::nullopt;
        if (!g) {
            ++skipped;
            continue;
        }
        RefPtr<SpriteFrame> frame(
            SpriteFrame::createWithTexture(texture, g->rect, g->rotated, g->offset, g->originalSize));
        frames_[name] = frame;
        // This second reference also keeps the frame's address from being reused, which the
        // pointer comparison on removal relies on.
        sheet.frames.emplace_back(name, frame);
        ++added;
    }
    if (skipped) logWarn("SpriteFrameCache: sheet '", plist, "' has ", skipped, " unreadable frame entries");
    return added;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) return;
    for (const auto& [name, frame] : it->second.frames) {
        auto f = frames_.find(name);
        // Compares identity, not just the name. If sheets A and B both define "x" and B was loaded
        // last, removing A leaves B's "x" in place, while removing B erases it and A's does not
        // come back.
        if (f != frames_.end() && f->second == frame) frames_.erase(f);
    }
    sheets_.erase(it);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // Such a frame belongs to no sheet, so removing a sheet leaves it alone, even when it replaced
    // one of that sheet's frames.
    if (frame) frames_[name] = RefPtr<SpriteFrame>(frame);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The sheet still counts as loaded, so loading it again does not bring this frame back unless
    // the sheet is removed first.
    frames_.erase(name);
}

// The pointer is borrowed from the cache; retain the frame if it must outlive its removal.
SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second.get();
}

// The placeholder is made anew on each call and not stored, so the real frame is found as soon as
// its sheet is loaded.
SpriteFrame* SpriteFrameCache::getSpriteFrameOrPlaceholder(const std::string& name) {
    if (SpriteFrame* f = getSpriteFrameByName(name)) return f;
    if (logOnceKey("frame:" + name))
        logMissingAsset("SpriteFrameCache: no sprite frame '", name, "', drawing a placeholder");
    Texture2D* tex = TextureCache::instance().placeholder();
    SpriteFrame* f =
        SpriteFrame::createWithTexture(tex, {0, 0, static_cast<float>(TextureCache::kPlaceholderSize),
                                             static_cast<float>(TextureCache::kPlaceholderSize)});
    f->markPlaceholder();
    return f;
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
